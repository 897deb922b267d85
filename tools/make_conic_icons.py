#!/usr/bin/env python3
"""Draws the icons of the conics and the Hermite-curve plug-ins: 32 x 32 XPM
pictures written as a C++ header of static arrays. The first argument names
the set ("conics" or "hrmt"), the second the header. Each picture is an arc,
circle, ellipse or conic with the points that define it; nothing is read
from anywhere."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_surface_icons import Icon, mark_dot, write_header  # noqa: E402
from make_curve_icons import bezier, sampled  # noqa: E402


def arc(cx, cy, r, a0, a1, sx=1.0):
    """Samples of the arc about (cx, cy) from a0 to a1 degrees (y up)."""
    return sampled(lambda t: (cx + sx * r * math.cos(math.radians(a0 + (a1 - a0) * t)),
                              cy - r * math.sin(math.radians(a0 + (a1 - a0) * t))))


def dots(i, pts, c="rr"):
    for x, y in pts:
        mark_dot(i, round(x), round(y), c)


def make_conics():
    icons = {}

    def icon(name, draw):
        i = Icon()
        draw(i)
        icons[name] = i

    icon("ArcCntr", lambda i: (i.poly(arc(10, 24, 18, 0, 90), "bb"), dots(i, [(28, 24), (10, 6), (10, 24)])))
    icon("ArcRadius", lambda i: (i.poly(arc(16, 26, 13, 0, 180), "bb"), dots(i, [(29, 26), (3, 26)]),
                                 i.line(16, 26, 25, 17, "gg")))
    icon("Arc3Pts", lambda i: (i.poly(arc(16, 26, 13, 0, 180), "bb"), dots(i, [(29, 26), (3, 26), (16, 13)])))
    icon("ArcTan", lambda i: (i.line(2, 28, 30, 28, "kk"), i.line(2, 28, 2, 2, "kk"),
                              i.poly(arc(12, 18, 10, 270, 180, -1.0), "bb")))
    icon("ArcAngles", lambda i: (i.poly(arc(6, 26, 20, 10, 80), "bb"), i.line(6, 26, 26, 22, "gg"),
                                 i.line(6, 26, 9, 6, "gg"), dots(i, [(6, 26)])))
    icon("BiArcs", lambda i: (i.poly(arc(9, 20, 7, 180, 0), "bb"), i.poly(arc(23, 12, 7, 180, 360), "gg")))
    icon("CircCntrRad", lambda i: (i.poly(arc(16, 16, 12, 0, 360), "bb"), i.line(16, 16, 28, 16, "gg"),
                                   dots(i, [(16, 16)])))
    icon("Circ3Pts", lambda i: (i.poly(arc(16, 16, 12, 0, 360), "bb"), dots(i, [(28, 16), (16, 4), (6, 23)])))
    icon("CircLstSqr", lambda i: (i.poly(arc(16, 16, 11, 0, 360), "bb"),
                                  dots(i, [(16 + r * math.cos(a), 16 + r * math.sin(a))
                                           for r, a in ((13, 0.3), (9, 1.5), (12, 2.6), (10, 3.9), (13, 5.1))])))
    icon("CircDiam", lambda i: (i.poly(arc(16, 16, 12, 0, 360), "bb"), i.line(7, 24, 25, 8, "gg"),
                                dots(i, [(7, 24), (25, 8)])))
    icon("Circ2PtsRad", lambda i: (i.poly(arc(16, 18, 12, 0, 360), "bb"), dots(i, [(4, 18), (16, 6)]),
                                   i.line(16, 18, 26, 11, "gg")))
    icon("CircTan2", lambda i: (i.line(2, 29, 30, 29, "kk"), i.line(2, 29, 2, 2, "kk"),
                                i.poly(arc(12, 19, 10, 0, 360), "bb")))
    icon("CircTan3", lambda i: (i.poly([(2, 29), (30, 29), (16, 3), (2, 29)], "kk"),
                                i.poly(arc(16, 21, 8, 0, 360), "bb")))
    icon("ElpsDiams", lambda i: (i.poly(arc(16, 16, 9, 0, 360, 14 / 9), "bb"), i.line(2, 16, 30, 16, "gg"),
                                 i.line(16, 7, 16, 25, "gg")))
    icon("Elps3Pts", lambda i: (i.poly(arc(16, 16, 9, 0, 360, 14 / 9), "bb"), dots(i, [(30, 16), (16, 7), (9, 24)])))
    icon("Elps4Pts", lambda i: (i.poly(arc(16, 16, 9, 0, 360, 14 / 9), "bb"),
                                dots(i, [(30, 16), (16, 7), (2, 16), (16, 25)])))
    icon("Conic", lambda i: (i.poly(sampled(lambda t: (30 - 26 * math.cosh(2 * t - 1) / math.cosh(1),
                                                       16 + 14 * math.sinh(2 * t - 1) / math.sinh(1))), "bb"),
                             i.poly(sampled(lambda t: (2 + 26 * math.cosh(2 * t - 1) / math.cosh(1),
                                                       16 + 14 * math.sinh(2 * t - 1) / math.sinh(1))), "gg")))
    return icons


def make_hrmt():
    i = Icon()
    pts = [(3, 24), (10, 4), (22, 28), (29, 8)]
    i.poly(sampled(lambda t: bezier(pts, t)), "bb")
    i.line(3, 24, 9, 12, "rr")
    i.line(29, 8, 24, 18, "rr")
    dots(i, [(3, 24), (29, 8), (16, 16)], "gg")
    return {"Edit": i}


def main():
    if sys.argv[1] == "conics":
        write_header(sys.argv[2], "make_conic_icons.py", "TARVEX_DLL_CONICS_ICONS_H", "VrnMdlrConicsIcon",
                     make_conics())
    else:
        write_header(sys.argv[2], "make_conic_icons.py", "TARVEX_DLL_HRMT_CRVS_ICONS_H", "VrnMdlrHrmtCrvIcon",
                     make_hrmt())


if __name__ == "__main__":
    main()
