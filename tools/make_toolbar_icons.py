#!/usr/bin/env python3
"""Draws the toolbar icons the shipped configuration binds (24 x 24 RGBA PNG
files) into the directory given as the only argument. Each icon is a small
pictogram made of rectangles, lines and discs; nothing is read from anywhere."""
import math
import os
import struct
import sys
import zlib

N = 24


class Icon:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * N for _ in range(N)]

    def dot(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c + (255,) if len(c) == 3 else c

    def rect(self, x0, y0, x1, y1, c, fill=True):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if fill or x in (x0, x1) or y in (y0, y1):
                    self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, w=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = x0 + (x1 - x0) * i / n
            y = y0 + (y1 - y0) * i / n
            for dx in range(w):
                for dy in range(w):
                    self.dot(round(x) + dx, round(y) + dy, c)

    def disc(self, cx, cy, r, c):
        for y in range(N):
            for x in range(N):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.dot(x, y, c)

    def png(self):
        raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in self.px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


INK, PAPER, BLUE, RED, GREEN, GOLD = (40, 40, 40), (250, 250, 245), (50, 100, 200), (200, 50, 40), (40, 150, 60), (220, 170, 40)


def page(i):
    i.rect(5, 2, 18, 21, PAPER)
    i.rect(5, 2, 18, 21, INK, fill=False)
    i.line(14, 2, 18, 6, INK)


def new_scene(i):
    page(i)
    i.disc(16, 17, 5, GOLD)
    i.line(16, 13, 16, 21, INK)
    i.line(12, 17, 20, 17, INK)


def load(i):
    i.rect(2, 7, 21, 19, GOLD)
    i.rect(2, 5, 9, 7, GOLD)
    i.rect(2, 5, 21, 19, INK, fill=False)
    i.line(12, 16, 12, 9, BLUE, 2)
    i.line(9, 12, 12, 9, BLUE, 2)
    i.line(15, 12, 12, 9, BLUE, 2)


def save(i):
    i.rect(3, 3, 20, 20, BLUE)
    i.rect(7, 3, 16, 9, PAPER)
    i.rect(6, 13, 17, 20, PAPER)
    i.rect(3, 3, 20, 20, INK, fill=False)


def exit_(i):
    i.line(5, 5, 18, 18, RED, 3)
    i.line(18, 5, 5, 18, RED, 3)


def views(cols, rows):
    def draw(i):
        i.rect(2, 3, 21, 20, PAPER)
        i.rect(2, 3, 21, 20, INK, fill=False)
        for c in range(1, cols):
            x = 2 + 19 * c // cols
            i.line(x, 3, x, 20, INK)
        for r in range(1, rows):
            y = 3 + 17 * r // rows
            i.line(2, y, 21, y, INK)
    return draw


def cube(face):
    def draw(i):
        front = [(6, 9), (17, 9), (17, 20), (6, 20)]
        i.rect(6, 9, 17, 20, BLUE if face == "front" else PAPER)
        i.rect(6, 9, 17, 20, INK, fill=False)
        for (x, y) in front[:2]:
            i.line(x, y, x + 4, y - 5, INK)
        i.line(10, 4, 21, 4, INK)
        i.line(21, 4, 21, 15, INK)
        i.line(17, 20, 21, 15, INK)
        if face == "top":
            for y in range(5, 9):
                i.line(6 + (9 - y), y, 17 + (9 - y), y, GREEN)
    return draw


def isometric(i):
    cx, cy = 12, 12
    for k in range(3):
        a = math.radians(90 + 120 * k)
        i.line(cx, cy, round(cx + 9 * math.cos(a)), round(cy + 9 * math.sin(a)), (RED, GREEN, BLUE)[k], 2)


def help_(i):
    i.disc(12, 12, 10, BLUE)
    i.rect(11, 16, 12, 18, PAPER)
    i.line(9, 8, 12, 6, PAPER, 2)
    i.line(12, 6, 15, 8, PAPER, 2)
    i.line(15, 8, 11, 13, PAPER, 2)


ICONS = {
    "NewScene.png": new_scene,
    "LoadGeom.png": load,
    "SaveScene.png": save,
    "Exit.png": exit_,
    "ViewOne.png": views(1, 1),
    "ViewTwoVertical.png": views(1, 2),
    "ViewTwoHorizontal.png": views(2, 1),
    "ViewFour.png": views(2, 2),
    "ViewFront.png": cube("front"),
    "ViewUp.png": cube("top"),
    "ViewIsometric.png": isometric,
    "HelpBuiltins.png": help_,
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS.items():
        icon = Icon()
        draw(icon)
        data = icon.png()
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
