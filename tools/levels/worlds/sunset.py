"""Sunset Heights, levels 41-50: everything met so far, mixed, on shaped boards; six kinds from 45."""

from layout import Level

LEVELS = [
    Level(41, moves=16, target="o19-all o9-6 e4-25", colours=5, teaches="the setting sun: thick jam under fences",
          board="""
        ---------
        ---...---
        -.......-
        -.JJJJJ.-
        ..J...J..
        .........
        .........
        .........
        .........""", fences=[(4, c, "top", False) for c in (2, 3, 4, 6, 7, 8)]),

    Level(42, moves=17, target="o1-all o7-all", colours=5, teaches="a frozen heart held by vines", board="""
        -...-...-
        .f.f.f.f.
        .........
        .v.fvf.v.
        -.......-
        --.fvf.--
        ---...---
        ----.----
        ---------"""),

    Level(43, moves=12, target="e50-2 o18-3", colours=5, teaches="frogs and jars across the gates", board="""
        .h.....h.
        ...M.M...
        .........
        ---------
        .........
        ....M....
        .........
        .........
        ---------""", gates=[((7, c), (5, c)) for c in range(1, 10)]),

    Level(44, moves=17, target="o23-12 o12-4 e3-35", colours=5, teaches="crystals around the changers", board="""
        ---...---
        -yy...yy-
        .yc...cy.
        .........
        ....y....
        .........
        .yc...cy.
        -yy...yy-
        ---...---"""),

    Level(45, moves=23, target="e1-30 e4-30", colours=6, teaches="six kinds of berry: fewer easy lines",
          board="""
        ---...---
        -.......-
        -.......-
        .........
        .........
        .........
        -.......-
        -.......-
        ---...---""", pieces={(5, 3): (1, 1), (5, 7): (4, 2)}),

    Level(46, moves=24, target="o2-15 e2-25", colours=5, teaches="an hourglass of thick jam", board="""
        .........
        -JJJJJJJ-
        --.....--
        ---...---
        ---JJJ---
        ---...---
        --.....--
        -jjjjjjj-
        ........."""),

    Level(47, moves=18, target="o6-4 o3-all o20-8", colours=5, teaches="crates, rocks and bubbles", board="""
        .........
        .d.d.d.d.
        .........
        r.K...K.r
        .........
        r.K...K.r
        .........
        .d.d.d.d.
        ........."""),

    Level(48, moves=34, target="e50-5 e3-20", colours=5, teaches="jars down fenced lanes", board="""
        h...h...h
        .........
        .........
        .........
        .........
        .........
        .........
        .........
        .........""", fences=[(r, c, "right", True) for r in range(3, 8) for c in (3, 6)]),

    Level(49, moves=17, target="o18-4 o1-all", colours=5, teaches="frogs on frozen ground beyond the gates",
          board="""
        -.......-
        -.M...M.-
        -.......-
        ---------
        .........
        .f.f.f.f.
        ..f...f..
        .f.M.M.f.
        .........""", gates=[((7, c), (5, c)) for c in range(2, 9)]),

    Level(50, moves=13, target="o2-16 o7-all o22-4", colours=6, teaches="the heights' keeper", board="""
        ---...---
        -.......-
        .jjvjvjj.
        .jFj.jFj.
        .v.....v.
        .jFj.jFj.
        .jjvjvjj.
        -.......-
        ---...---"""),
]
