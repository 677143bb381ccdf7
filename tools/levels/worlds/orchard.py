"""Orchard Hills, levels 31-40: jumping frogs, the colour changer, and the mixes they make."""

from layout import Level

LEVELS = [
    Level(31, moves=18, target="o18-3 e2-26", colours=5, teaches="jumping frogs: each hops onto a neighbour "
          "after every move; its piece cannot match; a match beside it catches it", board="""
        --.....--
        -.......-
        ..M...M..
        .........
        -...M...-
        --.....--
        ---...---
        ---...---
        ---...---"""),

    Level(32, moves=16, target="o18-4 o2-all e3-25", colours=5, teaches="frogs in the jam", board="""
        .........
        .M.....M.
        ..jjjjj..
        ..j...j..
        ..j...j..
        ..jjjjj..
        .M.....M.
        .........
        ---------"""),

    Level(33, moves=19, target="e50-3 o4-all", colours=5, teaches="jars behind crates", board="""
        -..h.h..-
        -.......-
        -bb...bb-
        -.......-
        -...b...-
        -..bbb..-
        -.......-
        -.......-
        ---------"""),

    Level(34, moves=13, target="o7-all o10-4 o13-4 e1-25", colours=5, teaches="fences on the sides of cells",
          board="""
        .........
        .v.....v.
        .........
        ..v...v..
        .........
        ..v...v..
        .........
        .v.....v.
        .........""", fences=[(r, 4, "right", False) for r in (3, 5, 7, 9)]
          + [(r, 6, "left", False) for r in (3, 5, 7, 9)]),

    Level(35, moves=9, target="o12-all e5-25", colours=5, teaches="the colour changer turns its piece into "
          "another kind after every move; match it to pick it", board="""
        ---...---
        --.c.c.--
        -.c...c.-
        .c.....c.
        ....c....
        .c.....c.
        -.c...c.-
        --.c.c.--
        ---...---"""),

    Level(36, moves=24, target="o12-6 o1-all", colours=5, teaches="changers among frost", board="""
        --.....--
        -f.....f-
        ..fc.cf..
        .........
        .f.c.c.f.
        .........
        ..fc.cf..
        -f.....f-
        --.....--"""),

    Level(37, moves=34, target="e50-3 o18-3", colours=5, teaches="frogs guard the jars", board="""
        -h.....h-
        -.......-
        -...M...-
        -.......-
        -.M...M.-
        -.......-
        -.......-
        -.......-
        ---------"""),

    Level(38, moves=18, target="o23-all e5-40", colours=5, teaches="an orchard path between stumps", board="""
        ....x....
        ...y.y...
        ..y...y..
        .x.....x.
        ..y...y..
        ...y.y...
        ....x....
        .........
        ........."""),

    Level(39, moves=19, target="o22-all o4-8 o8-all", colours=5, teaches="ice, crates and loose vines", board="""
        .........
        .m.....m.
        ..F...F..
        .bbm.mbb.
        ...F.F...
        .bbm.mbb.
        .........
        .........
        ---------"""),

    Level(40, moves=14, target="o18-4 o12-4 o2-all e1-45", colours=5, teaches="the orchard's keeper: frogs, changers "
          "and jam", board="""
        .........
        .M.....M.
        .jjj.jjj.
        .jcj.jcj.
        .jjj.jjj.
        .........
        .M.c.c.M.
        .........
        ---------"""),
]
