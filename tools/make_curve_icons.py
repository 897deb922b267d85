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
from make_surface_icons import Icon, mark_dot, mark_plus, write_header  # noqa: E402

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
    # Group icons.
    icon("GroupConstructors", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), mark_plus(i, "gg")))
    icon("GroupEdit", lambda i: (i.poly(sampled(lambda t: bezier(POLYGON, t)), "bb"), i.line(20, 2, 30, 12, "yy"),
                                 i.line(21, 2, 31, 12, "yy")))
    return icons


def main():
    write_header(sys.argv[1], "make_curve_icons.py", "TARVEX_DLL_CURVES_ICONS_H", "VrnMdlrCrvIcon", make())


if __name__ == "__main__":
    main()
