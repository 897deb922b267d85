#!/usr/bin/env python3
"""Draws the icons of the curves plug-in's functions and groups: 32 x 32 XPM
pictures, two characters per pixel, written as a C++ header of static arrays
(the file named by the only argument), with the drawing of the surfaces
plug-in's icons. Each picture is a small curve with its control polygon or
a mark of the operation; nothing is read from anywhere."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_surface_icons import Icon, mark_dot, mark_minus, mark_plus, mark_times, write_header  # noqa: E402

TWO_PI = 2 * math.pi


def sampled(f, n=40):
    return [f(k / n) for k in range(n + 1)]


def bezier(pts, t):
    pts = list(pts)
    while len(pts) > 1:
        pts = [((1 - t) * a[0] + t * b[0], (1 - t) * a[1] + t * b[1]) for a, b in zip(pts, pts[1:])]
    return pts[0]


POLYGON = [(3, 27), (8, 5), (22, 6), (29, 26)]


def make():
    icons = {}

    def icon(name, draw):
        i = Icon()
        draw(i)
        icons[name] = i

    icon("Hermite", lambda i: (i.poly(sampled(lambda t: bezier([(3, 24), (10, 4), (22, 28), (29, 8)], t)), "bb"),
                               i.line(3, 24, 9, 12, "rr"), i.line(29, 8, 24, 18, "rr")))
    icon("Bezier", lambda i: (i.poly(POLYGON, "kk"), i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb")))
    icon("Bspline", lambda i: (i.poly([(2, 26), (7, 6), (16, 26), (25, 6), (30, 26)], "kk"),
                               i.poly(sampled(lambda t: (2 + 28 * t, 16 + 7 * math.cos(TWO_PI * t))), "bb")))
    icon("Interpol", lambda i: (i.poly(sampled(lambda t: (3 + 26 * t, 16 - 10 * math.sin(TWO_PI * t))), "bb"),
                                [mark_dot(i, x, y, "rr") for x, y in ((3, 16), (9, 6), (22, 26), (29, 16))]))
    icon("Spiral", lambda i: i.poly(sampled(lambda t: (16 + 14 * t * math.cos(3 * TWO_PI * t),
                                                       16 + 14 * t * math.sin(3 * TWO_PI * t)), 120), "bb"))
    icon("Sine", lambda i: i.poly(sampled(lambda t: (2 + 28 * t, 16 - 10 * math.sin(2 * TWO_PI * t)), 80), "bb"))
    icon("Helix", lambda i: i.poly(sampled(lambda t: (16 + 10 * math.cos(3 * TWO_PI * t),
                                                      28 - 24 * t + 4 * math.sin(3 * TWO_PI * t)), 120), "bb"))
    icon("Divide", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, 0.5 * t)), "bb"),
                              i.poly(sampled(lambda t: bezier(POLYGON, 0.5 + 0.5 * t)), "gg"), i.line(16, 2, 16, 30, "rr")))
    icon("Raise", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), i.line(26, 12, 26, 2, "rr"),
                             i.line(26, 2, 23, 5, "rr"), i.line(26, 2, 29, 5, "rr")))
    icon("Reparam", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), i.line(2, 30, 30, 30, "gg"),
                               mark_dot(i, 4, 30, "rr"), mark_dot(i, 28, 30, "rr")))
    icon("Region", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "kk"),
                              i.poly(sampled(lambda t: bezier(POLYGON, 0.25 + 0.5 * t)), "bb")))
    icon("Refine", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"),
                              [mark_dot(i, *bezier(POLYGON, k / 6), "rr") for k in range(1, 6)]))
    icon("EditPt", lambda i: (i.poly(POLYGON, "kk"), i.poly(sampled(lambda t: bezier(POLYGON, t)), "gg"),
                              mark_dot(i, 8, 5, "rr"), i.line(8, 5, 14, 2, "rr")))
    icon("EditCrv", lambda i: (i.poly(POLYGON, "kk"), i.poly(sampled(lambda t: bezier(POLYGON, t)), "gg"),
                               [mark_dot(i, x, y, "rr") for x, y in POLYGON]))
    icon("FromSrf", lambda i: (i.poly([(3, 24), (13, 29), (29, 8), (19, 3), (3, 24)], "kk"),
                               i.poly(sampled(lambda t: (8 + 16 * t, 26.5 - 21 * t + 3 * math.sin(math.pi * t))),
                                      "rr")))
    icon("FromMesh", lambda i: ([i.line(3 + 8 * k, 26, 11 + 8 * k, 4, "kk") for k in range(3)],
                                [i.line(3 + 3 * k, 26 - 7 * k, 27 + 3 * k, 26 - 7 * k, "kk") for k in range(4)],
                                i.line(11, 26, 19, 4, "rr")))
    icon("Offset", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "kk"),
                              i.poly(sampled(lambda t: bezier([(p[0], p[1] + 4) for p in POLYGON], t)), "gg")))
    icon("Merge", lambda i: (i.poly(sampled(lambda t: (2 + 13 * t, 24 - 14 * math.sin(math.pi * t / 2))), "kk"),
                             i.poly(sampled(lambda t: (15 + 15 * t, 10 + 14 * math.sin(math.pi * t / 2))), "gg"),
                             mark_dot(i, 15, 10, "rr")))
    icon("RoundChamfer", lambda i: (i.line(4, 4, 4, 20, "kk"), i.line(12, 28, 28, 28, "kk"),
                                    i.poly(sampled(lambda t: (12 - 8 * math.cos(math.pi * t / 2),
                                                              20 + 8 * math.sin(math.pi * t / 2))), "rr")))
    # The symbolic operations: a curve and the mark of the operation.
    small = [(3, 28), (8, 12), (18, 14), (28, 28)]
    for name, mark in (("Derive", lambda i: i.line(20, 2, 28, 10, "rr")),
                       ("Integrate", lambda i: i.poly(sampled(lambda t: (22 + 3 * math.sin(TWO_PI * t), 2 + 10 * t)),
                                                      "rr")),
                       ("Add", lambda i: mark_plus(i, "rr")), ("Sub", mark_minus), ("Mult", mark_times),
                       ("DotProd", lambda i: mark_dot(i, 24, 6, "rr")),
                       ("CrossProd", mark_times),
                       ("CrvCompose", lambda i: (i.line(18, 6, 30, 6, "rr"), mark_dot(i, 24, 6, "rr"))),
                       ("SrfCompose", lambda i: i.poly([(18, 10), (22, 2), (30, 4), (26, 12), (18, 10)], "rr")),
                       ("Curvature", lambda i: [i.line(*bezier(small, k / 4), bezier(small, k / 4)[0],
                                                       bezier(small, k / 4)[1] - 6, "rr") for k in (1, 2, 3)])):
        icon(name, lambda i, mark=mark: (i.poly(sampled(lambda t: bezier(small, t)), "gg"), mark(i)))
    # The evaluations: a curve and what is evaluated on it.
    at = bezier(POLYGON, 0.5)
    for name, mark in (("EvalDomain", lambda i: (mark_dot(i, 3, 27, "rr"), mark_dot(i, 29, 26, "rr"))),
                       ("Eval", lambda i: mark_dot(i, *at, "rr")),
                       ("EvalTan", lambda i: i.line(at[0], at[1], at[0] + 10, at[1], "rr")),
                       ("EvalNrml", lambda i: i.line(at[0], at[1], at[0], at[1] + 12, "rr")),
                       ("EvalBinrml", lambda i: (i.line(at[0], at[1], at[0] - 7, at[1] + 7, "rr"),
                                                 mark_dot(i, at[0] - 7, at[1] + 7, "rr"))),
                       ("EvalCrvtr", lambda i: i.poly(sampled(lambda t: (at[0] + 8 * math.sin(TWO_PI * t),
                                                                         at[1] + 8 - 8 * math.cos(TWO_PI * t))), "rr")),
                       ("EvalInter", lambda i: (i.line(3, 6, 29, 28, "gg"), mark_dot(i, 12.5, 14, "rr"),
                                                mark_dot(i, 25.5, 25, "rr"))),
                       ("EvalBlend", lambda i: i.poly(sampled(lambda t: (3 + 26 * t, 29 - 3 * math.sin(math.pi * t))),
                                                      "gg"))):
        icon(name, lambda i, mark=mark: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), mark(i)))
    # Group icons.
    icon("GroupConstructors", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), mark_plus(i, "gg")))
    icon("GroupEdit", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), i.line(20, 2, 30, 12, "yy"),
                                 i.line(21, 2, 31, 12, "yy")))
    icon("GroupEval", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), mark_dot(i, *at, "rr"),
                                 i.line(at[0], at[1], at[0] + 10, at[1], "rr")))
    icon("GroupSymbolic", lambda i: (i.poly(sampled(lambda t: bezier(small, t)), "gg"), mark_plus(i, "rr")))
    hexagon = [(16 + 13 * math.cos(math.pi * k / 3), 16 + 13 * math.sin(math.pi * k / 3)) for k in range(7)]
    icon("GroupTiling", lambda i: (i.poly(hexagon, "bb"), i.line(3, 16, 29, 16, "gg")))
    return icons


def main():
    write_header(sys.argv[1], "make_curve_icons.py", "TARVEX_DLL_CURVES_ICONS_H", "VrnMdlrCrvIcon", make())


if __name__ == "__main__":
    main()
