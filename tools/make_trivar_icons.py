#!/usr/bin/env python3
"""Draws the icons of the trivariates plug-in's functions: 32 x 32 XPM
pictures, two characters per pixel, written as a C++ header of static arrays
(the file named by the only argument). Each picture is the wire frame of a
small volume seen from above at an angle (a box, a bent block or a slab),
with a mark of the operation drawn over it; nothing is read from anywhere."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_surface_icons import (Icon, mark_arrow_up, mark_dot, mark_minus, mark_plus, mark_times,  # noqa: E402
                                write_header)


def proj(p):
    x, y, z = p
    return (15 + 9 * (x + 0.5 * y), 17 - 9 * (z + 0.45 * y))


def volume(i, f, c="bb", n=2, steps=12):
    """The edges and inner isolines of the volume f(u, v, w) -> (x, y, z)."""
    for a in range(n + 1):
        for b in range(n + 1):
            s, t = a / n, b / n
            for g in (lambda r: (r, s, t), lambda r: (s, r, t), lambda r: (s, t, r)):
                i.poly([proj(f(*g(k / steps))) for k in range(steps + 1)], c)


def box(u, v, w):
    return (2 * u - 1, 2 * v - 1, 1.4 * w - 0.7)


def bent(u, v, w):
    a = 0.5 * math.pi * u
    r = 0.6 + 0.9 * v
    return (r * math.cos(a) - 0.9, r * math.sin(a) - 0.6, 1.2 * w - 0.6)


def slab(u, v, w):
    return (2 * u - 1, 2 * v - 1, 0.5 * w - 0.8 + 0.3 * math.sin(math.pi * u))


def make():
    icons = {}

    def icon(name, draw):
        i = Icon()
        draw(i)
        icons[name] = i

    icon("Ruled", lambda i: (i.wire(lambda u, v: (2 * u - 1, 2 * v - 1, -0.7), "gg", 3),
                             i.wire(lambda u, v: (2 * u - 1, 2 * v - 1, 0.7), "gg", 3), volume(i, box, "bb", 1)))
    icon("Extrude", lambda i: (volume(i, box, "bb", 1), mark_arrow_up(i)))
    icon("Morph", lambda i: (volume(i, box, "bb", 1), volume(i, bent, "gg", 1)))
    icon("FromSrfs", lambda i: [i.wire(lambda u, v, z=z: (2 * u - 1, 2 * v - 1, z), "gg", 3)
                                for z in (-0.7, 0.0, 0.7)])
    icon("BoolOne", lambda i: (volume(i, bent, "bb", 1), mark_dot(i, 26, 5)))
    icon("BoolSum", lambda i: (volume(i, box, "bb", 1), mark_plus(i)))
    icon("Rev", lambda i: (volume(i, bent, "bb", 2), i.line(6, 2, 6, 30, "rr")))
    icon("AlgSum", lambda i: (volume(i, slab, "bb", 1), mark_plus(i), mark_times(i)))
    icon("LoadVol", lambda i: (volume(i, box, "bb", 2), mark_dot(i, 24, 6, "yy")))
    icon("Eval", lambda i: (volume(i, box, "bb", 1), mark_dot(i, 15, 17)))
    icon("Gradient", lambda i: (volume(i, box, "bb", 1), mark_dot(i, 15, 17, "kk"), i.line(15, 17, 27, 5, "rr")))
    icon("Hessian", lambda i: (volume(i, box, "bb", 1), i.line(15, 17, 27, 5, "rr"), i.line(15, 17, 28, 17, "gg")))
    icon("Curvature", lambda i: (volume(i, box, "bb", 1),
                                 i.poly([(8 + 16 * k / 12, 12 - 6 * math.sin(math.pi * k / 12)) for k in range(13)],
                                        "rr")))
    icon("Domain", lambda i: (volume(i, box, "bb", 2), i.line(2, 30, 30, 30, "rr")))
    icon("EditTV", lambda i: (volume(i, bent, "bb", 2), mark_dot(i, 22, 8), mark_dot(i, 10, 14)))
    icon("Divide", lambda i: (volume(i, box, "bb", 1), i.line(16, 1, 16, 31, "rr")))
    icon("Reparam", lambda i: (volume(i, box, "bb", 1), i.line(3, 30, 12, 30, "rr"), i.line(18, 30, 30, 30, "gg")))
    icon("Region", lambda i: (volume(i, box, "kk", 1), volume(i, lambda u, v, w: box(0.3 + 0.4 * u, v, w), "rr", 1)))
    icon("Refine", lambda i: (volume(i, box, "bb", 3), mark_plus(i)))
    icon("Raise", lambda i: (volume(i, box, "bb", 1), mark_arrow_up(i), mark_plus(i, "gg")))
    icon("Derive", lambda i: (volume(i, slab, "bb", 1), i.line(4, 4, 12, 4, "rr"), i.line(8, 1, 8, 8, "rr")))
    icon("SrfFromTV", lambda i: (volume(i, box, "kk", 1),
                                 i.wire(lambda u, v: (2 * u - 1, 2 * v - 1, 0.0), "rr", 3)))
    icon("SrfFromMesh", lambda i: (volume(i, box, "kk", 2), mark_minus(i),
                                   i.wire(lambda u, v: (2 * u - 1, 0.0, 1.4 * v - 0.7), "rr", 2)))
    icon("EditPt", lambda i: (volume(i, box, "bb", 1), mark_dot(i, 24, 8), i.line(24, 8, 29, 2, "rr")))
    icon("ZeroJacob", lambda i: (volume(i, bent, "bb", 1), mark_times(i)))
    icon("VolVisual", lambda i: (volume(i, box, "kk", 1),
                                 i.wire(lambda u, v: (2 * u - 1, 2 * v - 1, 0.0), "rr", 2),
                                 i.wire(lambda u, v: (2 * u - 1, 0.0, 1.4 * v - 0.7), "yy", 2),
                                 i.wire(lambda u, v: (0.0, 2 * u - 1, 1.4 * v - 0.7), "gg", 2)))
    return icons


def main():
    write_header(sys.argv[1], "make_trivar_icons.py", "TARVEX_DLL_TRIVARS_ICONS_H", "VrnMdlrTVIcon", make())


if __name__ == "__main__":
    main()
