#!/usr/bin/env python3
"""Draws the icons of the surfaces plug-in's functions and groups: 32 x 32 XPM
pictures, two characters per pixel, written as a C++ header of static arrays
(the file named by the only argument). Each picture is the wire frame of a
small parametric surface seen from above at an angle, with a mark of the
operation drawn over it; nothing is read from anywhere."""
import math
import sys

N = 32
# XPM colours: key -> value (two characters per pixel).
COLOURS = {"  ": "None", "kk": "#282828", "bb": "#3264C8", "rr": "#C83228", "gg": "#289640", "yy": "#DCAA28",
           "ww": "#F0F0E6"}


class Icon:
    def __init__(self, n=N, cpp=2):
        self.n = n
        self.cpp = cpp
        self.px = [["  "] * n for _ in range(n)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = max(int(abs(x1 - x0)), int(abs(y1 - y0)), 1)
        for i in range(n + 1):
            self.dot(x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n, c)

    def poly(self, pts, c):
        for a, b in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], c)

    def wire(self, f, c="bb", n=5, steps=24, urange=(0, 1), vrange=(0, 1)):
        """Isolines of f(u, v) -> (x, y, z) in [-1, 1]^3, seen obliquely."""
        def proj(p):
            x, y, z = p
            return (16 + 10 * (x + 0.5 * y), 16 - 10 * (z + 0.45 * y))

        u0, u1 = urange
        v0, v1 = vrange
        for i in range(n + 1):
            u = u0 + (u1 - u0) * i / n
            self.poly([proj(f(u, v0 + (v1 - v0) * k / steps)) for k in range(steps + 1)], c)
            v = v0 + (v1 - v0) * i / n
            self.poly([proj(f(u0 + (u1 - u0) * k / steps, v)) for k in range(steps + 1)], c)

    def xpm(self, name):
        used = sorted({p for row in self.px for p in row})
        # One character per pixel: each colour's key is its first letter.
        key = (lambda k: k) if self.cpp == 2 else (lambda k: k[0])
        rows = [f'"{self.n} {self.n} {len(used)} {self.cpp}"'] + [f'"{key(k)} c {COLOURS[k]}"' for k in used]
        rows += ['"' + "".join(key(p) for p in row) + '"' for row in self.px]
        return f"inline const char *{name}[] = {{\n    " + ",\n    ".join(rows) + "};\n"


TWO_PI = 2 * math.pi


def plane(u, v):
    return (2 * u - 1, 2 * v - 1, 0)


def sphere(u, v):
    t, p = TWO_PI * u, math.pi * (v - 0.5)
    return (0.9 * math.cos(p) * math.cos(t), 0.9 * math.cos(p) * math.sin(t), 0.9 * math.sin(p))


def cylinder(u, v):
    t = TWO_PI * u
    return (0.7 * math.cos(t), 0.7 * math.sin(t), 1.4 * v - 0.7)


def cone(u, v):
    t = TWO_PI * u
    return (0.8 * (1 - v) * math.cos(t), 0.8 * (1 - v) * math.sin(t), 1.5 * v - 0.7)


def tcone(u, v):
    t, r = TWO_PI * u, 0.85 - 0.45 * v
    return (r * math.cos(t), r * math.sin(t), 1.4 * v - 0.7)


def torus(u, v):
    t, p = TWO_PI * u, TWO_PI * v
    return ((0.7 + 0.28 * math.cos(p)) * math.cos(t), (0.7 + 0.28 * math.cos(p)) * math.sin(t), 0.28 * math.sin(p))


def wavy(u, v):
    return (2 * u - 1, 2 * v - 1, 0.35 * math.sin(math.pi * 2 * u) * math.cos(math.pi * v))


def twisted(u, v):
    z = [[0.8, 0], [0, 0.8]]
    return (2 * u - 1, 2 * v - 1, (1 - u) * (1 - v) * z[0][0] + u * v * z[1][1] - 0.4)


def swept(u, v):
    t = math.pi * v
    return (0.9 * math.cos(t) + 0.2 * math.cos(TWO_PI * u), 0.9 * math.sin(t) - 0.3, 0.2 * math.sin(TWO_PI * u))


def mark_plus(i, c="rr"):
    i.line(24, 2, 24, 10, c)
    i.line(20, 6, 28, 6, c)


def mark_minus(i):
    i.line(20, 6, 28, 6, "rr")


def mark_times(i):
    i.line(21, 3, 27, 9, "rr")
    i.line(27, 3, 21, 9, "rr")


def mark_arrow_up(i):
    i.line(26, 12, 26, 2, "rr")
    i.line(26, 2, 23, 5, "rr")
    i.line(26, 2, 29, 5, "rr")


def mark_dot(i, x, y, c="rr"):
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            i.dot(x + dx, y + dy, c)


def curve(i, pts, c="rr"):
    i.poly(pts, c)


def make():
    icons = {}

    def icon(name, draw, cpp=2):
        i = Icon(cpp=cpp)
        draw(i)
        icons[name] = i

    icon("Plane", lambda i: i.wire(plane))
    icon("Sphere", lambda i: i.wire(sphere, n=6))
    icon("Cylin", lambda i: i.wire(cylinder, n=6))
    icon("Cone", lambda i: i.wire(cone, n=6))
    icon("TCone", lambda i: i.wire(tcone, n=6))
    icon("Torus", lambda i: i.wire(torus, n=8))
    icon("Hermite", lambda i: (i.wire(wavy), curve(i, [(4, 26), (10, 28), (16, 27)], "gg")))
    icon("Bezier", lambda i: (i.wire(wavy, c="kk", n=3, steps=3), i.wire(wavy, n=4)))
    icon("Bspline", lambda i: (i.wire(wavy, c="kk", n=4, steps=4), i.wire(wavy, n=6)))
    icon("Interpol", lambda i: (i.wire(wavy), [mark_dot(i, x, y, "gg") for x, y in ((6, 20), (16, 14), (26, 20))]))
    icon("Bilinear", lambda i: i.wire(twisted))
    icon("Extrude", lambda i: (i.wire(lambda u, v: (1.6 * u - 0.8, 0.3 * math.sin(TWO_PI * u), 1.2 * v - 0.6)),
                              mark_arrow_up(i)))
    icon("Ruled", lambda i: (i.wire(lambda u, v: (2 * u - 1, 2 * v - 1, 0.5 * v * math.sin(TWO_PI * u))),
                            curve(i, [(2, 24), (16, 24), (30, 24)], "gg")))
    icon("SRev", lambda i: (i.wire(lambda u, v: ((0.3 + 0.5 * v) * math.cos(TWO_PI * u),
                                                (0.3 + 0.5 * v) * math.sin(TWO_PI * u), 1.4 * v - 0.7), n=6),
                           i.line(16, 1, 16, 31, "kk")))
    icon("BoolSum", lambda i: (i.wire(wavy, n=3), i.poly([(5, 26), (27, 26)], "gg"), i.poly([(5, 8), (27, 8)], "gg")))
    icon("BoolOne", lambda i: (i.wire(wavy, n=3), mark_dot(i, 16, 17, "gg")))
    icon("FromCrvs", lambda i: [curve(i, [(3 + k, 6 + 7 * k), (16 + k, 2 + 7 * k), (29 + k, 6 + 7 * k)], "bb")
                                for k in range(4)])
    icon("AlgCrvCrv", lambda i: (i.wire(lambda u, v: (2 * u - 1, 2 * v - 1, 0.3 * (math.sin(3 * u) + math.sin(3 * v)))),
                                mark_plus(i)))
    icon("Sweep", lambda i: i.wire(swept))
    icon("Trim", lambda i: (i.wire(plane, n=4), curve(i, [(8 + 6 * math.cos(t / 8 * TWO_PI), 18 + 4 * math.sin(t / 8 * TWO_PI))
                                                         for t in range(9)])))
    icon("EditPt", lambda i: (i.wire(wavy, c="kk", n=3, steps=3), mark_dot(i, 16, 12), i.line(16, 12, 24, 4, "rr")))
    icon("EditSrf", lambda i: (i.wire(wavy, c="kk", n=3, steps=3), i.wire(wavy, n=6),
                              [mark_dot(i, x, 28, "gg") for x in (6, 12, 20, 26)], i.line(2, 28, 30, 28, "gg")))
    icon("Divide", lambda i: (i.wire(plane, n=4), i.line(16, 2, 16, 30, "rr")))
    icon("Raise", lambda i: (i.wire(wavy, n=6), mark_arrow_up(i)))
    icon("Reparam", lambda i: (i.wire(plane, n=4), i.line(2, 29, 30, 29, "gg"), mark_dot(i, 4, 29, "rr"),
                              mark_dot(i, 28, 29, "rr")))
    icon("Region", lambda i: (i.wire(wavy, c="kk", n=3), i.wire(wavy, urange=(0.25, 0.75), vrange=(0.25, 0.75), n=3)))
    icon("Refine", lambda i: i.wire(plane, n=8))
    icon("Reverse", lambda i: (i.wire(plane, n=3), i.line(6, 4, 26, 4, "rr"), i.line(6, 4, 9, 1, "rr"),
                              i.line(6, 4, 9, 7, "rr")))
    icon("Offset", lambda i: (i.wire(wavy, n=4), i.wire(lambda u, v: tuple(a + b for a, b in zip(wavy(u, v), (0, 0, 0.5)))
                                                                             , c="gg", n=4)))
    icon("Shell", lambda i: (i.wire(lambda u, v: tuple(a + b for a, b in zip(wavy(u, v), (0, 0, -0.25))), c="gg", n=4),
                            i.wire(lambda u, v: tuple(a + b for a, b in zip(wavy(u, v), (0, 0, 0.25))), n=4)))
    icon("Domain", lambda i: (i.wire(plane, n=4), i.poly([(2, 30), (2, 22), (10, 22), (10, 30), (2, 30)], "rr")))
    icon("Eval", lambda i: (i.wire(wavy, n=4), mark_dot(i, 16, 15)))
    icon("EvalTan", lambda i: (i.wire(wavy, n=4), mark_dot(i, 16, 15, "kk"), i.line(16, 15, 28, 13, "rr")))
    icon("EvalNrml", lambda i: (i.wire(wavy, n=4), mark_dot(i, 16, 15, "kk"), i.line(16, 15, 16, 2, "rr")))
    icon("EvalCrvtr", lambda i: (i.wire(cylinder, n=5), curve(i, [(16 + 6 * math.cos(t / 12 * TWO_PI),
                                                                   8 + 6 * math.sin(t / 12 * TWO_PI)) for t in range(13)])))
    icon("EvalSilh", lambda i: (i.wire(sphere, c="kk", n=4), curve(i, [(16 + 11 * math.cos(t / 16 * TWO_PI),
                                                                        16 + 11 * math.sin(t / 16 * TWO_PI))
                                                                       for t in range(17)])))
    icon("EvalBndry", lambda i: (i.wire(wavy, c="kk", n=2), i.wire(wavy, c="rr", n=1)))
    icon("EvalPlgnTess", lambda i: (i.wire(plane, c="gg", n=4, steps=4),
                                   [i.line(6 + 5 * k, 22 - 2 * k, 11 + 5 * k, 17 - 2 * k, "gg") for k in range(4)]))
    icon("EvalPllnTess", lambda i: i.wire(wavy, c="gg", n=6, steps=6), cpp=1)
    icon("Visualize", lambda i: (i.wire(wavy, c="bb", n=6, vrange=(0, 0.5)), i.wire(wavy, c="yy", n=6, vrange=(0.5, 1)),
                                i.wire(wavy, c="rr", n=3, vrange=(0.8, 1))))
    icon("EvalInter", lambda i: (i.wire(plane, c="kk", n=3), i.wire(lambda u, v: (2 * u - 1, 0, 2 * v - 1), n=3),
                                i.line(6, 16, 26, 16, "rr")))
    icon("EvalBlend", lambda i: (i.wire(plane, c="kk", n=3), i.wire(wavy, c="gg", n=3),
                                i.wire(lambda u, v: tuple(0.5 * a for a in wavy(u, v)), n=3)))
    icon("Derive", lambda i: (i.wire(wavy, n=4), i.line(20, 4, 28, 4, "rr"), i.line(24, 1, 24, 8, "rr")))
    icon("Integrate", lambda i: (i.wire(wavy, n=4), i.poly([(26, 1), (24, 2), (24, 10), (22, 11)], "rr")))
    icon("NrmlSrf", lambda i: (i.wire(sphere, n=5), i.line(16, 16, 24, 4, "rr")))
    icon("Gauss", lambda i: (i.wire(sphere, c="yy", n=5), mark_dot(i, 16, 16)))
    icon("ParabLines", lambda i: (i.wire(torus, n=6), curve(i, [(16 + 12 * math.cos(t / 12 * TWO_PI),
                                                                  12 + 4 * math.sin(t / 12 * TWO_PI)) for t in range(13)],
                                                          "yy")))
    icon("Add", lambda i: (i.wire(wavy, n=4), mark_plus(i)))
    icon("Sub", lambda i: (i.wire(wavy, n=4), mark_minus(i)))
    icon("Mult", lambda i: (i.wire(wavy, n=4), mark_times(i)))
    icon("DotProd", lambda i: (i.wire(wavy, n=4), mark_dot(i, 24, 6)))
    icon("CrossProd", lambda i: (i.wire(wavy, n=4), mark_times(i), i.line(20, 10, 28, 10, "rr")))
    # Group icons.
    icon("GroupPrimitives", lambda i: (i.wire(sphere, n=4), i.wire(cylinder, c="gg", n=4)))
    icon("GroupConstructors", lambda i: (i.wire(swept, n=4), mark_plus(i, "gg")))
    icon("GroupEdit", lambda i: (i.wire(wavy, n=4), i.line(20, 2, 30, 12, "yy"), i.line(21, 2, 31, 12, "yy")))
    icon("GroupEval", lambda i: (i.wire(wavy, n=4), mark_dot(i, 16, 15, "kk"), i.line(16, 15, 16, 2, "rr"),
                                i.line(16, 15, 28, 13, "gg")))
    icon("GroupSymbolic", lambda i: (i.wire(wavy, n=4), mark_plus(i), mark_times(i)))
    return icons


def write_header(path, script, guard, prefix, icons):
    """Writes icons as a C++ header of arrays named prefix + icon name."""
    out = [f"/* Drawn by tools/{script} at build time. */\n#ifndef {guard}\n#define {guard}\n"]
    for name, i in icons.items():
        out.append(i.xpm(prefix + name))
    out.append("#endif\n")
    with open(path, "w") as f:
        f.write("\n".join(out))


def main():
    write_header(sys.argv[1], "make_surface_icons.py", "TARVEX_DLL_SURFACES_ICONS_H", "VrnMdlrSrfIcon", make())


if __name__ == "__main__":
    main()
