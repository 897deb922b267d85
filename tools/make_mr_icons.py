#!/usr/bin/env python3
"""Draws the icons of the multi-resolution editing plug-ins: a 32 x 32 XPM
picture, two characters per pixel, written as a C++ header of a static array
(the file named by the first argument) for the curve editor ("Crv") or the
surface editor ("Srf", the second argument), with the drawing of the surfaces
plug-in's icons. Each is the shape with one point pulled out of it and the
spread of the pull marked; nothing is read from anywhere."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_surface_icons import Icon, write_header  # noqa: E402


def bump(x, c=16.0, w=6.0):
    return math.exp(-((x - c) / w) ** 2)


def curve_icon():
    i = Icon()
    pts = [(2 + 28 * k / 60, 24 - 14 * bump(2 + 28 * k / 60)) for k in range(61)]
    i.poly([(2, 24), (30, 24)], "kk")
    i.poly(pts, "bb")
    i.line(16, 24, 16, 10, "rr")
    i.line(16, 10, 13, 13, "rr")
    i.line(16, 10, 19, 13, "rr")
    i.line(6, 28, 26, 28, "gg")
    return i


def surface_icon():
    i = Icon()
    i.wire(lambda u, v: (2 * u - 1, 2 * v - 1, 0.9 * bump(u, 0.5, 0.25) * bump(v, 0.5, 0.25) - 0.3), "bb")
    i.line(16, 19, 16, 5, "rr")
    i.line(16, 5, 13, 8, "rr")
    i.line(16, 5, 19, 8, "rr")
    return i


def main():
    kind = sys.argv[2]
    icon = curve_icon() if kind == "Crv" else surface_icon()
    write_header(sys.argv[1], "make_mr_icons.py", f"TARVEX_DLL_MR{kind.upper()}S_ICONS_H", f"VrnMdlrMR{kind}Icon",
                 {"Edit": icon})


if __name__ == "__main__":
    main()
