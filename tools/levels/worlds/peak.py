"""Snowberry Peak, levels 51-60: the hardest climb, iced and crowded, to the summit."""

from layout import Level

LEVELS = [
    Level(51, moves=16, target="o1-17", colours=5, teaches="a snowflake of frost", board="""
        ....f....
        .f..f..f.
        ..f.f.f..
        ...fff...
        fffffffff
        ...fff...
        ..f.f.f..
        .f..f..f.
        ....f...."""),

    Level(52, moves=22, target="o22-8 o7-all", colours=5, teaches="thick ice and vines", board="""
        --.....--
        -F.v.v.F-
        .........
        .v.F.F.v.
        .........
        .v.F.F.v.
        .........
        -F.....F-
        --.....--"""),

    Level(53, moves=21, target="o22-all o1-all", colours=5, teaches="an ice bridge of gates", board="""
        ...---...
        ...---...
        ...---...
        ---------
        ....F....
        .f.f.f.f.
        ..F...F..
        .f.f.f.f.
        .........""", gates=[((7, c), (5, c)) for c in (1, 2, 3, 7, 8, 9)]),

    Level(54, moves=25, target="e50-3 o1-all", colours=5, teaches="jars in the snow", board="""
        h.h...h.h
        .........
        .f.f.f.f.
        .........
        ..f...f..
        .........
        .f.f.f.f.
        .........
        ---------"""),

    Level(55, moves=22, target="o23-10 o6-2 e6-30", colours=6, teaches="crystal caves", board="""
        ---...---
        --.....--
        -.yy.yy.-
        .y.....y.
        .y..K..y.
        .y.....y.
        -.yy.yy.-
        --..K..--
        ---...---"""),

    Level(56, moves=18, target="o18-4 o12-4 o1-all e2-30", colours=5, teaches="frogs and changers on the ice", board="""
        ---...---
        -M.....M-
        ..c.f.c..
        .f.....f.
        ....f....
        .f.....f.
        ..c.f.c..
        -M.....M-
        ---...---"""),

    Level(57, moves=33, target="o23-all e2-24 e5-24", colours=6, teaches="the stairs to the summit", board="""
        --------.
        -------..
        ------.y.
        -----....
        ----.y...
        ---......
        --.y...y.
        -........
        ...y....."""),

    Level(58, moves=17, target="o19-10 o22-6 o7-6", colours=5, teaches="jam, ice and vines everywhere", board="""
        .........
        .JJ.v.JJ.
        .JF...FJ.
        ..v...v..
        .F..v..F.
        ..v...v..
        .JF...FJ.
        .JJ.v.JJ.
        ........."""),

    Level(59, moves=22, target="o6-4 o18-all e1-40", colours=5, teaches="crates and frogs beyond the gates",
          board="""
        .........
        .M.....M.
        .........
        ---------
        .........
        .K.....K.
        .........
        .K..M..K.
        .........""", gates=[((7, c), (5, c)) for c in range(1, 10)]),

    Level(60, moves=22, target="o2-all o1-all o18-2 e50-3", colours=5, teaches="the summit: every trick of the "
          "trek", board="""
        .h.....h.
        .........
        .jjf.fjj.
        .j.M.M.j.
        .f.....f.
        .j.....j.
        .jjf.fjj.
        .........
        ---------"""),
]
