"""Bluewater Lake, levels 21-30: warp gates, crystals, honey jars and baskets, triple crates."""

from layout import Level

LEVELS = [
    Level(21, moves=22, target="e1-18 e5-18", colours=5, teaches="warp gates: pieces that fall into a gate "
          "come out of its partner", board="""
        .....----
        .....----
        .....----
        .....----
        ---------
        ----.....
        ----.....
        ----.....
        ----.....""", gates=[((6, c), (4, c + 4)) for c in range(1, 6)]),

    Level(22, moves=16, target="o2-all e1-25", colours=5, teaches="jam beyond the gates", board="""
        -.......-
        -.......-
        -.......-
        ---------
        -.......-
        -.jjjjj.-
        -.jjjjj.-
        -.jjjjj.-
        -.......-""", gates=[((7, c), (5, c)) for c in range(2, 9)]),

    Level(23, moves=16, target="o23-all e2-30", colours=5, teaches="rainbow crystals: blockers that shatter beside "
          "a match", board="""
        ---...---
        --.....--
        -.yy.yy.-
        ..yy.yy..
        .........
        ..yy.yy..
        -.yy.yy.-
        --.....--
        ---...---"""),

    Level(24, moves=15, target="o20-12 e4-20", colours=5, teaches="bubbles on the lake, gates between", board="""
        ...---...
        ...---...
        ...---...
        ---------
        .........
        .ddd.ddd.
        .d.....d.
        .ddd.ddd.
        .........""", gates=[((7, c), (5, c)) for c in (1, 2, 3, 7, 8, 9)]),

    Level(25, moves=9, target="e50-3", colours=5, teaches="honey jars: bring them down into the baskets",
          board="""
        -.......-
        -.......-
        -..h.h..-
        -.......-
        -.......-
        -.......-
        ---------
        ---------
        ---------"""),

    Level(26, moves=29, target="e50-4 o2-12", colours=5, teaches="jars over jam", board="""
        --.h.h.--
        -.......-
        .........
        .........
        .........
        .jjjjjjj.
        ..jjjjj..
        -.......-
        --.....--"""),

    Level(27, moves=10, target="o1-all", colours=5, teaches="frozen pools behind the gates", board="""
        ....-....
        ....-....
        ....-....
        ---------
        .........
        .f..f..f.
        ...f.f...
        .f..f..f.
        .........""", gates=[((7, c), (5, c)) for c in (1, 2, 3, 4, 6, 7, 8, 9)]),

    Level(28, moves=12, target="o4-9 o6-4", colours=5, teaches="triple crates take three blows",
          board="""
        .-.-.-.-.
        .........
        .........
        ...BKB...
        ...KbK...
        ...BKB...
        .........
        .........
        ---------"""),

    Level(29, moves=22, target="e50-2", colours=5, teaches="jars through the gates", board="""
        -.h.-.h.-
        -...-...-
        -...-...-
        ---------
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-""", gates=[((7, c), (5, c)) for c in (2, 3, 4, 6, 7, 8)]),

    Level(30, moves=17, target="o20-all o22-4 e5-20", colours=5, teaches="the lake's keeper: gates, bubbles "
          "and thick frost", board="""
        .........
        .d.d.d.d.
        .........
        ---------
        .........
        ..fF.Ff..
        .d.....d.
        ..fF.Ff..
        .........""", gates=[((7, c), (5, c)) for c in range(1, 10)]),
]
