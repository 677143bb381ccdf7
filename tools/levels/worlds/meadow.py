"""Berry Meadow, levels 1-10: the moves and specials, then the first covers and blockers."""

from layout import Level

LEVELS = [
    Level(1, moves=10, target="e1-20", colours=4, teaches="a line of three", board="""
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        ---------
        ---------""", pieces={(6, 3): 1, (7, 3): 1, (9, 3): 1, (8, 3): 2}),

    Level(2, moves=10, target="e2-22 e4-22", colours=4, teaches="a line of four makes a line special", board="""
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        --.....--
        ---------""", pieces={(9, 3): 2, (9, 4): 2, (9, 6): 2, (8, 5): 2, (9, 5): 3}),

    Level(3, moves=12, target="e3-28 e1-28", colours=4, teaches="an L or T of two lines makes an area bomb",
          board="""
        --.....--
        -.......-
        .........
        .........
        .........
        .........
        -.......-
        --.....--
        ---------""", pieces={(8, 4): 3, (8, 5): 3, (6, 3): 3, (7, 3): 3, (9, 3): 3, (8, 3): 1}),

    Level(4, moves=16, target="e5-20 e2-20", colours=5, teaches="a line of five makes a colour bomb", board="""
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        -.......-
        --.....--
        ---...---
        ---------""", pieces={(5, 2): 5, (6, 2): 5, (8, 2): 5, (9, 2): 5, (7, 3): 5, (7, 2): 1}),

    Level(5, moves=18, target="e4-24 e5-24", colours=5, teaches="two line specials swapped strike a cross",
          board="""
        ---...---
        --.....--
        -.......-
        .........
        .........
        .........
        -.......-
        --.....--
        ---...---""", pieces={(7, 4): (4, 1), (8, 4): (5, 2)}),

    Level(6, moves=27, target="e2-36", colours=5, teaches="a colour bomb swapped with a line special",
          board="""
        -...-...-
        .........
        .........
        .........
        -.......-
        --.....--
        ---...---
        ----.----
        ---------""", pieces={(8, 5): 100, (8, 6): (2, 1)}),

    Level(7, moves=19, target="o2-16", colours=5, teaches="berry jam: clear the piece on it to wipe it off",
          board="""
        --.....--
        -.......-
        ..jj.jj..
        ..jj.jj..
        .........
        ..jj.jj..
        ..jj.jj..
        -.......-
        --.....--"""),

    Level(8, moves=27, target="o1-all", colours=5, teaches="frost: a frozen piece cannot move; match it",
          board="""
        --.....--
        -...f...-
        ..f...f..
        .f.....f.
        ....f....
        .f.....f.
        ..f...f..
        -...f...-
        --.....--"""),

    Level(9, moves=24, target="o3-all", colours=5, teaches="rocks: blockers broken by a match beside them",
          board="""
        .........
        .........
        .........
        .r.r.r.r.
        .........
        r.r.r.r.r
        .........
        ..r...r..
        ---------"""),

    Level(10, moves=14, target="o4-all o5-all", colours=5, teaches="two area bombs swapped blast a wide block",
          board="""
        .........
        .........
        .........
        .bbb.bbb.
        .BbB.BbB.
        .........
        .........
        .........
        ---------""", pieces={(5, 5): (1, 3), (6, 5): (4, 3)}),
]
