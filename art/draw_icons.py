#!/usr/bin/env python3
"""Paints the toolbar and About-box pictures on a 32 x 32 grid and writes them as XPM.

Run from any folder; the XPM files are written next to this script.  Every picture uses
only the sixteen standard colours and a transparent background, one character a pixel.
"""

import math
import os

SIZE = 32

# One character per colour; '.' is the transparent background.
PALETTE = {
    ".": "None",
    "k": "#000000",  # black
    "m": "#800000",  # maroon
    "g": "#008000",  # green
    "o": "#808000",  # olive
    "n": "#000080",  # navy
    "p": "#800080",  # purple
    "t": "#008080",  # teal
    "s": "#C0C0C0",  # silver
    "a": "#808080",  # grey
    "r": "#FF0000",  # red
    "l": "#00FF00",  # lime
    "y": "#FFFF00",  # yellow
    "b": "#0000FF",  # blue
    "f": "#FF00FF",  # fuchsia
    "c": "#00FFFF",  # cyan
    "w": "#FFFFFF",  # white
}


class Canvas:
    def __init__(self):
        self.px = [["."] * SIZE for _ in range(SIZE)]

    def set(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = c

    def get(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            return self.px[y][x]
        return "."

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def bitmap(self, x0, y0, rows, colours):
        """Copies a small picture given as strings; characters missing from colours are skipped."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.set(x0 + dx, y0 + dy, colours[ch])

    def blob(self, inside, fill, edge="k"):
        """Fills the pixels whose centres lie inside a shape and draws its edge in one colour.

        fill is a colour or a function (x, y) -> colour, for shading.
        """
        mask = [[inside(x + 0.5, y + 0.5) for x in range(SIZE)] for y in range(SIZE)]

        def m(x, y):
            return 0 <= x < SIZE and 0 <= y < SIZE and mask[y][x]

        for y in range(SIZE):
            for x in range(SIZE):
                if not mask[y][x]:
                    continue
                on_edge = not (m(x - 1, y) and m(x + 1, y) and m(x, y - 1) and m(x, y + 1))
                if on_edge and edge:
                    self.set(x, y, edge)
                else:
                    self.set(x, y, fill(x, y) if callable(fill) else fill)
        return mask

    def xpm(self, name):
        used = sorted({c for row in self.px for c in row}, key=lambda c: list(PALETTE).index(c))
        lines = ["/* XPM */", "static const char *%s[] = {" % name]
        lines.append('"%d %d %d 1",' % (SIZE, SIZE, len(used)))
        for c in used:
            lines.append('"%s c %s",' % (c, PALETTE[c]))
        rows = ['"%s"' % "".join(row) for row in self.px]
        lines.append(",\n".join(rows))
        lines.append("};")
        return "\n".join(lines) + "\n"


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def polygon(points):
    """Even-odd test against a closed polygon given as (x, y) corners."""

    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y):
                if x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                    hit = not hit
        return hit

    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def lit_from_top_left(cx, cy, rx, ry, light, mid, dark):
    """Shading for a round body lit from the upper left."""

    def shade(x, y):
        u, v = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
        d = (u + 0.45) ** 2 + (v + 0.45) ** 2
        if d < 0.12:
            return light
        if d < 1.25:
            return mid
        return dark

    return shade


# ---------------------------------------------------------------------------
# The pictures


def money_bag():
    cv = Canvas()
    # Gathered cloth above the string, fanning out into a ruffled top.
    top = polygon([(12, 10), (9, 5), (10, 3), (12, 4), (14, 2), (16, 4), (18, 2), (20, 4), (22, 3),
                   (23, 5), (20, 10)])
    cv.blob(top, lambda x, y: "o" if x >= 18 else "y")
    cv.line(14, 5, 15, 9, "o")
    cv.line(18, 5, 17, 9, "o")
    # The round body of the bag.
    body = union(ellipse(16, 21.5, 12.5, 9.5), polygon([(11, 11), (21, 11), (25, 15), (7, 15)]))
    cv.blob(body, lit_from_top_left(16, 21, 12.5, 9.5, "w", "y", "o"))
    # Red string round the neck, with its two loose ends.
    cv.rect(10, 10, 22, 11, "r")
    cv.frame(9, 9, 23, 12, "k")
    cv.rect(10, 10, 22, 11, "r")
    cv.bitmap(21, 12, ["kk...",
                       "krrk.",
                       ".krrk",
                       "..krk",
                       "...kk"], {"k": "k", "r": "r"})
    cv.bitmap(23, 6, ["..kk",
                      ".krk",
                      "krrk",
                      "krk.",
                      "kk.."], {"k": "k", "r": "r"})
    # Green dollar sign on the front.
    cv.bitmap(12, 15, ["...gg...",
                       ".gggggg.",
                       "gg.gg..g",
                       "gg.gg...",
                       ".ggggg..",
                       "..ggggg.",
                       "...gg.gg",
                       "g..gg.gg",
                       ".gggggg.",
                       "...gg..."], {"g": "g"})
    return cv


def coins():
    cv = Canvas()
    # A stack of dark coins, each an edge-on disc; the top one shows its face.
    left, right = 1, 15
    cx = (left + right + 1) / 2
    rx = (right - left + 1) / 2
    for i in range(7):
        base = 29 - 3 * i
        disc = union(ellipse(cx, base - 0.5, rx, 2.2),
                     polygon([(left, base - 3.5), (right + 1, base - 3.5), (right + 1, base - 0.5),
                              (left, base - 0.5)]),
                     ellipse(cx, base - 3.5, rx, 2.2))
        cv.blob(disc, lambda x, y: "a" if x < cx + 3 else "k")
    face = ellipse(cx, 29 - 3 * 6 - 3.5, rx, 2.2)
    cv.blob(face, lambda x, y: "s" if x < cx - 2 and y < 9 else "a")
    for i in range(6):
        y = 29 - 3 * i - 2
        cv.line(left + 2, y, left + 4, y, "s")
    # The large silver coin, face on, with a raised rim and a star in the middle.
    big = ellipse(22.5, 17.5, 9.5, 9.5)
    cv.blob(big, lit_from_top_left(22.5, 17.5, 9.5, 9.5, "w", "s", "a"))
    ring = lambda x, y: 6.2 <= math.hypot(x - 22.5, y - 17.5) <= 7.0
    for y in range(SIZE):
        for x in range(SIZE):
            if ring(x + 0.5, y + 0.5):
                cv.set(x, y, "a" if (x + y) > 38 else "w")
    cv.bitmap(18, 13, ["....a....",
                       "...aaa...",
                       "aaaaaaaaa",
                       ".aaaaaaa.",
                       "..aaaaa..",
                       "..aaaaa..",
                       ".aaa.aaa.",
                       ".aa...aa.",
                       "........."], {"a": "a"})
    return cv


def gold_ingots():
    cv = Canvas()

    def ingot(x0, y0):
        # Seen from the front: a sloped top face over a trapezoid front face.
        top = polygon([(x0 + 3, y0), (x0 + 11, y0), (x0 + 13, y0 + 3), (x0 + 1, y0 + 3)])
        front = polygon([(x0 + 1, y0 + 2), (x0 + 13, y0 + 2), (x0 + 14, y0 + 8), (x0, y0 + 8)])
        cv.blob(front, lambda x, y: "o" if y >= y0 + 6 else "y")
        cv.blob(top, lambda x, y: "w" if x < x0 + 6 and y == y0 + 1 else "y")
        cv.line(x0 + 2, y0 + 4, x0 + 3, y0 + 4, "w")

    ingot(1, 22)
    ingot(16, 22)
    ingot(8, 15)
    # Shine rays spreading upwards from the top of the pile.
    cv.line(15, 12, 15, 3, "y")
    cv.line(16, 12, 16, 3, "y")
    cv.line(11, 12, 6, 5, "y")
    cv.line(20, 12, 25, 5, "y")
    cv.line(8, 14, 2, 11, "y")
    cv.line(23, 14, 29, 11, "y")
    # Small sparkles.
    for sx, sy in ((4, 3), (27, 2), (9, 1), (28, 17), (3, 17)):
        cv.set(sx, sy, "w")
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            cv.set(sx + dx, sy + dy, "y")
    return cv


def pocket_calculator():
    cv = Canvas()
    body = polygon([(7, 1), (25, 1), (25, 31), (7, 31)])
    cv.blob(body, lambda x, y: "a" if x >= 23 or y >= 29 else "s")
    cv.line(8, 2, 23, 2, "w")
    cv.line(8, 2, 8, 28, "w")
    # The display across the top, with a number on it.
    cv.frame(9, 4, 22, 10, "a")
    cv.rect(10, 5, 21, 9, "t")
    cv.line(9, 10, 22, 10, "w")
    cv.line(22, 4, 22, 10, "w")
    cv.bitmap(10, 5, ["lll.lll.l.l",
                      "l.l...l.l.l",
                      "lll.lll.lll",
                      "..l.l.....l",
                      "lll.lll...l"], {"l": "l"})
    # Four columns by five rows of black keys.
    for row in range(5):
        for col in range(4):
            kx, ky = 9 + 4 * col, 13 + 3 * row
            cv.rect(kx, ky, kx + 2, ky + 1, "k")
            cv.set(kx, ky, "a")
    return cv


def desk_calculator():
    cv = Canvas()
    # A wide, low body seen slightly from above: a sloped top and a front edge.
    top = polygon([(3, 6), (29, 6), (31, 22), (1, 22)])
    cv.blob(top, "s")
    front = polygon([(1, 21), (31, 21), (31, 26), (1, 26)])
    cv.blob(front, "a")
    cv.line(2, 22, 30, 22, "s")
    cv.line(5, 7, 27, 7, "w")
    cv.line(2, 25, 30, 25, "k")
    # Cyan display at the back, showing a figure.
    cv.frame(4, 8, 18, 14, "k")
    cv.rect(5, 9, 17, 13, "c")
    cv.bitmap(9, 9, ["t.t.ttt",
                     "t.t.t.t",
                     "ttt.t.t",
                     "..t.t.t",
                     "..t.ttt"], {"t": "n"})
    # Black keys: a few beside the display, two long rows in front.
    for ky in (9, 12):
        for kx in (20, 23, 26):
            cv.rect(kx, ky, kx + 1, ky + 1, "k")
            cv.set(kx, ky, "a")
    for ky, x0, n in ((16, 5, 8), (19, 3, 9)):
        for i in range(n):
            kx = x0 + 3 * i
            cv.rect(kx, ky, kx + 1, ky + 1, "k")
            cv.set(kx, ky, "a")
    return cv


def cash_register():
    cv = Canvas()
    # The display pod at the top, with its red figures.
    pod = polygon([(17, 3), (29, 3), (29, 11), (17, 11)])
    cv.blob(pod, lambda x, y: "a" if x >= 27 else "s")
    cv.rect(19, 5, 27, 8, "k")
    cv.rect(20, 6, 26, 7, "r")
    cv.bitmap(20, 6, ["rrmrmrr", "rmrrrmr"], {"m": "m"})
    cv.rect(21, 12, 25, 13, "a")
    cv.frame(20, 11, 26, 13, "k")
    cv.rect(21, 12, 25, 12, "a")
    # The sloped keyboard body.
    body = polygon([(6, 13), (28, 13), (30, 24), (2, 24)])
    cv.blob(body, lambda x, y: "a" if x >= 27 else "s")
    cv.line(6, 14, 27, 14, "w")
    for row in range(3):
        y = 16 + 3 * row
        x = 7 - row
        while x <= 24 + row:
            cv.rect(x, y, x + 1, y + 1, "k")
            cv.set(x, y, "w")
            x += 3
    # The cash drawer below, with its handle.
    drawer = polygon([(1, 23), (31, 23), (31, 31), (1, 31)])
    cv.blob(drawer, lambda x, y: "a" if y >= 29 or x >= 29 else "s")
    cv.line(2, 24, 29, 24, "w")
    cv.rect(12, 26, 20, 27, "k")
    cv.line(13, 26, 19, 26, "a")
    # A sales slip coming out of the top left.
    slip = polygon([(8, 5), (13, 5), (13, 13), (8, 13)])
    cv.blob(slip, "w")
    cv.line(9, 7, 12, 7, "a")
    cv.line(9, 9, 11, 9, "a")
    cv.line(9, 11, 12, 11, "a")
    return cv


def question_mark():
    cv = Canvas()
    cx, cy = 15.5, 9.5

    def glyph(ox, oy):
        def hook(x, y):
            x, y = x - ox, y - oy
            r = math.hypot(x - cx, y - cy)
            if not (3.6 <= r <= 8.6):
                return False
            # The arc leaves out its lower left quarter, where the hook turns in.
            return not (x < cx + 0.5 and y > cy)

        def stem(x, y):
            x, y = x - ox, y - oy
            return cx - 2.5 <= x <= cx + 2.5 and cy + 3 <= y <= cy + 12.5

        def dot(x, y):
            x, y = x - ox, y - oy
            return abs(x - cx) <= 3 and abs(y - (cy + 17)) <= 3 and abs(x - cx) + abs(y - (cy + 17)) <= 5

        def left_end(x, y):
            x, y = x - ox, y - oy
            return math.hypot(x - (cx - 6.1), y - cy) <= 2.55

        return union(hook, stem, dot, left_end)

    cv.blob(glyph(2, 2), "a", edge="a")
    cv.blob(glyph(0, 0), "y")
    # A little shine on the upper left of the arc.
    cv.bitmap(10, 3, ["..ww", ".w..", "w..."], {"w": "w"})
    cv.set(13, 25, "w")
    cv.set(14, 24, "w")
    return cv


def exit_door():
    cv = Canvas()
    # Cyan door frame.
    cv.rect(1, 1, 19, 30, "k")
    cv.rect(2, 2, 18, 30, "c")
    cv.line(18, 2, 18, 30, "t")
    cv.line(2, 30, 18, 30, "t")
    cv.rect(5, 5, 15, 30, "k")
    # Light falling in through the opening.
    cv.rect(6, 6, 14, 30, "w")
    cv.rect(6, 28, 14, 30, "s")
    # The dark door, swung inwards on its left hinge.
    door = polygon([(6, 6), (11, 8.5), (11, 28), (6, 31)])
    cv.blob(door, lambda x, y: "n" if x >= 8 else "k")
    cv.set(10, 18, "y")
    cv.set(10, 19, "y")
    cv.line(1, 31, 19, 31, "k")
    # EXIT written downwards beside the frame.
    letters = {
        "E": ["rrrrr", "r....", "rrrr.", "r....", "rrrrr"],
        "X": ["r...r", ".r.r.", "..r..", ".r.r.", "r...r"],
        "I": ["rrrrr", "..r..", "..r..", "..r..", "rrrrr"],
        "T": ["rrrrr", "..r..", "..r..", "..r..", "..r.."],
    }
    for i, ch in enumerate("EXIT"):
        cv.bitmap(24, 2 + 7 * i, letters[ch], {"r": "r"})
    return cv


def mailbox():
    cv = Canvas()
    # Wooden post.
    cv.blob(polygon([(15, 20), (20, 20), (20, 32), (15, 32)]), lambda x, y: "m" if x >= 18 else "o")
    # The long body of the box, a half cylinder lying on its side, seen from the front left.
    body = union(polygon([(8, 7), (25, 7), (25, 22), (8, 22)]), ellipse(25, 13, 5, 6),
                 polygon([(25, 13), (30, 13), (30, 22), (25, 22)]))
    cv.blob(body, lambda x, y: "w" if y == 8 else ("a" if y >= 19 else "s"))
    # The round-topped front door.
    door = union(ellipse(8, 12.5, 5.5, 5.5), polygon([(2.5, 12.5), (13.5, 12.5), (13.5, 22), (2.5, 22)]))
    cv.blob(door, "a")
    rim = lambda x, y: 3.6 <= math.hypot(x - 8, y - 12.5) <= 4.4 and y < 12.5
    for y in range(SIZE):
        for x in range(SIZE):
            if rim(x + 0.5, y + 0.5):
                cv.set(x, y, "s")
    cv.line(4, 12, 4, 16, "s")
    cv.line(12, 12, 12, 16, "s")
    cv.rect(7, 10, 9, 11, "k")
    # Red flag on its arm, raised.
    cv.bitmap(20, 1, ["kkkkkkkkkk",
                      "krrrrrrrrk",
                      "krrrrrrrrk",
                      "krrrrrrrmk",
                      "kkrrkkkkkk",
                      ".krrk.....",
                      ".krrk.....",
                      ".krrk.....",
                      ".krrk.....",
                      ".krrk.....",
                      ".krmk.....",
                      ".kkkk....."], {"k": "k", "r": "r", "m": "m"})
    # A yellow letter going into the box, its flap showing.
    letter = polygon([(0, 17), (12, 17), (12, 26), (0, 26)])
    cv.blob(letter, "y")
    cv.line(1, 18, 5, 21, "o")
    cv.line(11, 18, 7, 21, "o")
    cv.set(6, 21, "o")
    return cv


PICTURES = [
    ("Image1", money_bag),
    ("Image2", coins),
    ("Image3", gold_ingots),
    ("Image4", pocket_calculator),
    ("Image5", desk_calculator),
    ("Image6", cash_register),
    ("Image7", question_mark),
    ("Image8", exit_door),
    ("Mailbox", mailbox),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, paint in PICTURES:
        with open(os.path.join(here, name + ".xpm"), "w", encoding="ascii") as out:
            out.write(paint().xpm(name.lower() + "_xpm"))


if __name__ == "__main__":
    main()
