"""Bramble Woods, levels 11-20: layered covers, vines, fences, bubbles, stumps."""

from layout import Level

LEVELS = [
    Level(11, moves=20, target="o2-14", colours=5, teaches="thick jam: two layers, wiped one per match",
          board="""
        -.......-
        -.JJ.JJ.-
        -.j...j.-
        .........
        ...jjj...
        .........
        -.j...j.-
        -.JJ.JJ.-
        -.......-"""),

    Level(12, moves=17, target="o7-all e1-20", colours=5, teaches="vine locks: the piece neither moves nor matches "
          "until a match beside it cuts the vine", board="""
        ---...---
        --.v.v.--
        -.......-
        .v.v.v.v.
        .........
        .v.v.v.v.
        -.......-
        --.v.v.--
        ---...---"""),

    Level(13, moves=20, target="o7-all o2-all e4-20", colours=5, teaches="vines and jam together", board="""
        ..-----..
        ...---...
        .j.....j.
        .vj...jv.
        ..v.-.v..
        .vj...jv.
        .j.....j.
        ...---...
        ..-----.."""),

    Level(14, moves=20, target="o8-12 e5-30", colours=5, teaches="loose vines travel with their piece; "
          "gift pieces drop an item", board="""
        --.....--
        -...G...-
        ..m...m..
        .m.m.m.m.
        G...m...G
        .m.m.m.m.
        ..m...m..
        -...G...-
        --.....--"""),

    Level(15, moves=13, target="o9-8 e3-20", colours=5, teaches="fences: no swap or fall crosses them; "
          "a match on the far side breaks them", board="""
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        .........""", fences=[(5, c, "top", False) for c in (1, 2, 3, 4, 6, 7, 8, 9)]),

    Level(16, moves=22, target="e1-36 e4-36 o7-6", colours=5, teaches="fixed fences make three lanes",
          board="""
        .........
        .........
        ...v.v...
        .........
        ...v.v...
        .........
        ...v.v...
        .........
        .........""",
          fences=[(r, 3, "right", True) for r in range(2, 9)] + [(r, 7, "left", True) for r in range(2, 9)]),

    Level(17, moves=19, target="o20-14 e3-24", colours=5, teaches="dew bubbles: the piece still moves; "
          "its first match pops the bubble", board="""
        ---...---
        --.ddd.--
        -.d...d.-
        .d.....d.
        .d..d..d.
        .d.....d.
        -.d...d.-
        --.ddd.--
        ---...---"""),

    Level(18, moves=25, target="e2-36 e3-36", colours=5, teaches="tree stumps stand for good; "
          "pieces slide around them", board="""
        -...-...-
        .........
        ..x...x..
        .........
        -...x...-
        .........
        ..x...x..
        .........
        -...-...-"""),

    Level(19, moves=18, target="o22-all o1-14", colours=5, teaches="thick frost: two layers of ice",
          board="""
        -.......-
        .........
        ..ff.ff..
        ..fF.Ff..
        .........
        ..fF.Ff..
        ..ff.ff..
        .........
        -.......-"""),

    Level(20, moves=24, target="o7-6 o4-10 o1-all e5-40", colours=5, teaches="the woods' keeper: vines, crates and frost",
          board="""
        .........
        .f.....f.
        ..v...v..
        .bbb.bbb.
        .f.v.v.f.
        .bbb.bbb.
        ..v...v..
        .f.....f.
        ........."""),
]
