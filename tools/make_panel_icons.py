#!/usr/bin/env python3
"""Draws the page icons of the program's own panels: 16 x 16 XPM pictures, two
characters per pixel, written as a C++ header of static arrays (the file named
by the only argument), with the drawing of the surfaces plug-in's icons.
Nothing is read from anywhere."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_surface_icons import Icon, write_header  # noqa: E402

N = 16


def rect(i, x0, y0, x1, y1, c, fill=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                i.dot(x, y, c)


def ogl_window(i):
    """A view window: its frame and title bar, a small wire cube inside."""
    rect(i, 0, 1, 15, 14, "kk")
    rect(i, 1, 2, 14, 3, "bb", fill=True)
    rect(i, 1, 4, 14, 13, "ww", fill=True)
    rect(i, 4, 7, 9, 12, "rr")
    rect(i, 6, 5, 11, 10, "rr")
    for x, y in ((4, 7), (9, 7), (4, 12), (9, 12)):
        i.line(x, y, x + 2, y - 2, "rr")


def make():
    icons = {}
    for name, draw in (("OglWindow", ogl_window),):
        i = Icon(N)
        draw(i)
        icons[name] = i
    return icons


def main():
    write_header(sys.argv[1], "make_panel_icons.py", "VRN_DSP_PANEL_ICONS_H", "VrnDspPanelIcon", make())


if __name__ == "__main__":
    main()
