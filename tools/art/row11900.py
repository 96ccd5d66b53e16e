#!/usr/bin/env python3
"""The drawings of row y = -11900: platform 2 at the track, its door to platform 3 and the door's lock,
platform 3's far door, the walks over the bridges, and the green train inside: its carriage, its seats,
the cabinet and its animal lock, the door panel. Run from the repository's root:

    python3 tools/art/row11900.py

Coordinates are a view's viewBox units (1080x1300); a state picture is drawn in the same units and cut
out of the view by its rectangle, so that it lies exactly over what it replaces (docs/art.md). The script
prints each state picture's at= and size= for the scene.
"""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (  # noqa: E402  (the one palette of docs/art.md)
    NIGHT, INK, NAVY, SLATE, SLATE_L, STEEL, STEEL_L, CREAM, PAPER, AMBER, AMBER_P, WOOD, WOOD_L, RED, RED_L,
    RED_S, GREEN, BLUE, YELLOW, SLATE_M, STEEL_M, TILE_JOINT, PAPER_LINE, GLASS)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

CREAM_S = "#b8ab8c"  # cream in half shadow
WOOD_D = "#5a3520"
GREEN_D = "#1f5a30"  # the green train in shadow, its seats' moquette
GREEN_S = "#163a24"
GREEN_L = "#5cbf70"  # the green train in the lamp's light
BRASS = "#c9a040"
BRASS_D = "#8a6a2a"
FLOOR_L = "#5a6070"
FLOOR_D = "#262c3c"

W, H = 1080, 1300
LINE = 6
FINE = 3


def f(v):
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Svg:
    def __init__(self, w, h, comment):
        self.w, self.h, self.comment = w, h, comment
        self.defs, self.body, self.ids = [], [], set()

    def _stops(self, stops):
        out = []
        for s in stops:
            op = f' stop-opacity="{f(s[2])}"' if len(s) > 2 else ""
            out.append(f'      <stop offset="{f(s[0])}" stop-color="{s[1]}"{op}/>')
        return "\n".join(out)

    def lin(self, gid, x1, y1, x2, y2, stops):
        assert gid not in self.ids, gid
        self.ids.add(gid)
        self.defs.append(
            f'    <linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" y1="{f(y1)}" '
            f'x2="{f(x2)}" y2="{f(y2)}">\n{self._stops(stops)}\n    </linearGradient>')
        return f"url(#{gid})"

    def rad(self, gid, cx, cy, r, stops):
        assert gid not in self.ids, gid
        self.ids.add(gid)
        self.defs.append(
            f'    <radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" cy="{f(cy)}" '
            f'r="{f(r)}">\n{self._stops(stops)}\n    </radialGradient>')
        return f"url(#{gid})"

    def glow(self, gid, cx, cy, r, colour=AMBER, opacity=0.5):
        return self.rad(gid, cx, cy, r, [(0, colour, opacity), (1, colour, 0)])

    def raw(self, s):
        self.body.append("  " + s)

    @staticmethod
    def _paint(fill, stroke, sw, extra):
        s = f' fill="{fill}"'
        if stroke:
            s += f' stroke="{stroke if isinstance(stroke, str) else INK}" stroke-width="{f(sw)}"'
            s += ' stroke-linejoin="round"'
        return s + extra

    def rect(self, x, y, w, h, fill, stroke=True, sw=LINE, rx=0, extra=""):
        r = f' rx="{f(rx)}"' if rx else ""
        self.raw(f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r}'
                 f'{self._paint(fill, stroke, sw, extra)}/>')

    def poly(self, points, fill, stroke=True, sw=LINE, extra=""):
        self.raw(f'<polygon points="{pts(points)}"{self._paint(fill, stroke, sw, extra)}/>')

    def circle(self, cx, cy, r, fill, stroke=True, sw=LINE, extra=""):
        self.raw(f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{self._paint(fill, stroke, sw, extra)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=True, sw=LINE, extra=""):
        self.raw(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"'
                 f'{self._paint(fill, stroke, sw, extra)}/>')

    def path(self, d, fill, stroke=True, sw=LINE, extra=""):
        self.raw(f'<path d="{d}"{self._paint(fill, stroke, sw, extra)}/>')

    def line(self, x1, y1, x2, y2, colour=INK, sw=LINE, cap="round"):
        self.raw(f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{colour}" '
                 f'stroke-width="{f(sw)}" stroke-linecap="{cap}"/>')

    def group(self, dx, dy):
        self.raw(f'<g transform="translate({f(dx)} {f(dy)})">')

    def end(self):
        self.raw("</g>")

    def render(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {f(self.w)} {f(self.h)}">',
               f"  <!-- {self.comment} -->",
               "  <!-- Written by tools/art/row11900.py: change the script and run it again. -->"]
        if self.defs:
            out += ["  <defs>"] + self.defs + ["  </defs>"]
        out += self.body
        out.append("</svg>")
        return "\n".join(out) + "\n"


LAYOUT = []


def write(name, svg):
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(svg.render())


def at_size(x, y, w, h):
    """The scene's at= and size= of a rectangle given in a view's viewBox units."""
    return f"at={f(x + w / 2 - 540)},{f(650 - y - h / 2)} size={f(w)},{f(h)}"


def place(what, x, y, w, h):
    LAYOUT.append(f"{what}: {at_size(x, y, w, h)}")


class Cut:
    """A state picture cut out of a view: drawn in the view's units, shifted by its rectangle."""

    def __init__(self, rect, comment):
        self.x, self.y, self.w, self.h = rect
        self.svg = Svg(self.w, self.h, comment)
        self.svg.group(-self.x, -self.y)

    def done(self, name):
        self.svg.end()
        write(name, self.svg)
        place(name, self.x, self.y, self.w, self.h)


def view_svg(comment):
    s = Svg(W, H, comment)
    s.rect(0, 0, W, H, NAVY, stroke=False)
    return s


# ---------------------------------------------------------------------------------------------------
# Shared parts


def lamp(s, gid, x, y, cord_top=0, r=120):
    """A sodium lamp hanging from the canopy: cord, shade, bulb and its glow."""
    s.line(x, cord_top, x, y - 40)
    s.circle(x, y, r, s.rad(gid, x, y, r, [(0, AMBER_P, 0.9), (1, AMBER, 0)]), stroke=False)
    s.path(f"M{x - 40} {y - 40} L{x + 40} {y - 40} L{x + 25} {y - 10} L{x - 25} {y - 10} Z", SLATE_L)
    s.ellipse(x, y - 16, 22, 8, AMBER_P, stroke=False)


def tiles(s, x, y, w, h, step_x, step_y, colour=TILE_JOINT):
    xx = x + step_x
    while xx < x + w - 1:
        s.line(xx, y, xx, y + h, colour, FINE, cap="butt")
        xx += step_x
    yy = y + step_y
    while yy < y + h - 1:
        s.line(x, yy, x + w, yy, colour, FINE, cap="butt")
        yy += step_y


def tiled_wall(s, gid, x, y, w, h, light=(540, 300), step=60):
    s.rect(x, y, w, h, s.lin(gid, 0, y, 0, y + h, [(0, CREAM), (1, CREAM_S)]), stroke=False)
    tiles(s, x, y, w, h, step, step * 0.75)
    s.rect(x, y, w, h, s.glow(gid + "L", light[0], light[1], 700, AMBER, 0.25), stroke=False)


def floor(s, gid, top, vp=(540, 560), light=(540, 1100)):
    s.rect(0, top, W, H - top, s.lin(gid, 0, H, 0, top, [(0, FLOOR_L), (1, FLOOR_D)]), stroke=False)
    vx, vy = vp
    for x in range(-1500, 2700, 300):
        t = (H - top) / (H - vy)
        s.line(x, H, x + (vx - x) * t, top, SLATE_M, FINE, cap="butt")
    for i in range(1, 5):
        yy = top + (H - top) * (i / 5) ** 1.8
        s.line(0, yy, W, yy, SLATE_M, FINE, cap="butt")
    s.rect(0, top, W, H - top, s.glow(gid + "P", light[0], light[1], 460), stroke=False)


def canopy(s, bottom=180, vp=(540, 560)):
    s.rect(0, 0, W, bottom, s.lin("roof", 0, 0, 0, bottom, [(0, NIGHT), (1, SLATE)]), stroke=False)
    vx, vy = vp
    for x in (-400, -100, 180, 420, 660, 900, 1180, 1480):
        s.line(x, 0, x + (vx - x) * bottom / vy, bottom, SLATE_M, LINE)
    s.line(0, bottom, W, bottom, INK, LINE)


def edge(s, y, h=22):
    s.rect(0, y, W, h, YELLOW, stroke=False)
    s.line(0, y, W, y, INK, LINE)


TRAINS = {
    # side shadow, side lit, door, stripe
    "red": (RED_S, RED_L, "#8a2828", STEEL_L),
    "green": (GREEN_S, GREEN, GREEN_D, CREAM),
}


def train_car(s, x0, x1, top, bottom, colours, gid, doors=(), windows=(), light=300, door_w=120):
    """One carriage broadside: steel roof, side lit towards the lamp, windows, doors, bogies."""
    dark, lit, door, stripe = TRAINS[colours]
    side = s.lin(gid, light - 520, 0, light + 520, 0, [(0, dark), (0.45, lit), (0.55, lit), (1, dark)])
    s.path(f"M{x0} {top + 24} Q{x0} {top} {x0 + 24} {top} L{x1 - 24} {top} Q{x1} {top} {x1} {top + 24} Z",
           STEEL)
    s.rect(x0, top + 22, x1 - x0, bottom - top - 22, side)
    band = top + (bottom - top) * 0.66
    s.rect(x0, band, x1 - x0, 20, stripe, stroke=False)
    s.line(x0, band, x1, band, INK, FINE)
    s.line(x0, band + 20, x1, band + 20, INK, FINE)
    for wx, ww in windows:
        s.rect(wx, top + 70, ww, 120, GLASS, rx=8)
        s.line(wx + 6, top + 130, wx + ww - 6, top + 130, "#d9c088", FINE)
    for dx in doors:
        s.rect(dx, top + 50, door_w, bottom - top - 66, door)
        s.line(dx + door_w / 2, top + 50, dx + door_w / 2, bottom - 16, INK, FINE)
        s.rect(dx + 12, top + 80, door_w / 2 - 24, 90, GLASS, sw=FINE, rx=4)
        s.rect(dx + door_w / 2 + 12, top + 80, door_w / 2 - 24, 90, GLASS, sw=FINE, rx=4)
    s.rect(x0 + 4, bottom, x1 - x0 - 8, 14, SLATE_L, stroke=False)
    for bx in (x0 + 100, x1 - 100):
        s.rect(bx - 70, bottom + 4, 140, 28, SLATE, sw=FINE)
        s.circle(bx - 38, bottom + 32, 17, SLATE_L)
        s.circle(bx + 38, bottom + 32, 17, SLATE_L)


def door_leaf(s, x, y, w, h, fill=WOOD_L, window=True):
    """A staff door straight on: its leaf, a window, the handle and a kick plate."""
    s.rect(x, y, w, h, fill)
    s.rect(x + 4, y + 4, 16, h - 8, WOOD, stroke=False)
    if window:
        s.rect(x + w * 0.22, y + h * 0.1, w * 0.56, h * 0.24, NAVY, sw=FINE, rx=4)
    s.rect(x + 10, y + h - h * 0.1, w - 20, h * 0.07, STEEL, sw=FINE)
    s.rect(x + w - w * 0.2, y + h * 0.5, w * 0.1, h * 0.12, STEEL_L, sw=FINE, rx=4)


def doorway(s, x, y, w, h, beyond=SLATE, glow_at=None, gid="beyond"):
    """An open doorway: the dark beyond, lit a little from a lamp on the other side."""
    s.rect(x, y, w, h, beyond)
    if glow_at:
        s.rect(x, y, w, h, s.glow(gid, glow_at[0], glow_at[1], max(w, h) * 0.8, AMBER, 0.45), stroke=False)


def frame(s, x, y, w, h, t=22, fill=STEEL_M):
    s.rect(x - t, y - t, w + 2 * t, h + t, fill)


def steel_plate(s, gid, x, y, w, h, rx=30):
    s.rect(x, y, w, h, s.lin(gid, x, y, x + w, y + h, [(0, STEEL_L), (0.5, STEEL), (1, STEEL_M)]), rx=rx)
    for bx, by in ((x + 40, y + 40), (x + w - 40, y + 40), (x + 40, y + h - 40), (x + w - 40, y + h - 40)):
        s.circle(bx, by, 13, STEEL_M, sw=FINE)


def lamp_square(s, cx, cy, r, lit):
    """The lock's lamp: square, green; lit it throws rays, dark it shows its socket."""
    if lit:
        s.circle(cx, cy, r * 2.6, s.glow("lampsq", cx, cy, r * 2.6, GREEN_L, 0.7), stroke=False)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            s.line(cx + dx * r * 1.5, cy + dy * r * 1.5, cx + dx * r * 2.2, cy + dy * r * 2.2, GREEN_L, LINE)
        s.rect(cx - r, cy - r, 2 * r, 2 * r, GREEN_L, rx=6)
    else:
        s.rect(cx - r, cy - r, 2 * r, 2 * r, GREEN_S, rx=6)
        s.rect(cx - r * 0.5, cy - r * 0.5, r, r, NIGHT, stroke=False, rx=4)


def wheel_window(s, x, y, w, h, centres, ww):
    """The window the wheels of a combination lock turn in; the wheels are the puzzle's own drawings."""
    s.rect(x, y, w, h, INK, rx=20)
    for cx in centres:
        s.rect(cx - ww / 2, y + 10, ww, h - 20, NIGHT, stroke=False)


def shackle(s, x0, x1, top, bottom, open_=False):
    """A padlock's shackle, shut in the body or sprung open to one side."""
    if open_:
        x0, x1, bottom = x0, x1, bottom - 90
        d = f"M{x0} {bottom - 10} L{x0} {top} Q{x0} {top - 150} {(x0 + x1) / 2} {top - 150} " \
            f"Q{x1} {top - 150} {x1} {top} L{x1} {top + 40}"
        s.group(0, -90)
    else:
        d = f"M{x0} {bottom} L{x0} {top} Q{x0} {top - 150} {(x0 + x1) / 2} {top - 150} " \
            f"Q{x1} {top - 150} {x1} {top} L{x1} {bottom}"
    s.path(d, "none", stroke=INK, sw=78)
    s.path(d, "none", stroke=STEEL, sw=62)
    s.path(d, "none", stroke=STEEL_L, sw=24)
    if open_:
        s.end()


# ---------------------------------------------------------------------------------------------------
# The walks over the bridges, shown while the screen fades from one side to the other: (-1700, -11900)
# from the back passage to platform 2, and (-32900, -11900) from platform 3 to the last platform.


def walk(name, comment, lamp_colour, far_floor, gates=False):
    s = view_svg(comment)
    vp = (540, 600)
    # the far side: a lit platform beyond the gap, its lamp
    s.rect(0, 0, W, 620, s.lin("far", 0, 0, 0, 620, [(0, NIGHT), (1, SLATE)]), stroke=False)
    s.rect(0, 0, W, 900, s.glow("farglow", 540, 420, 520, lamp_colour, 0.45), stroke=False)
    if gates:  # the last platform's ticket gates, the way out beyond them
        s.rect(300, 300, 480, 120, BLUE, rx=10)
        for gx in (300, 430, 560, 690):
            s.rect(gx, 470, 90, 150, STEEL_M, sw=FINE, rx=10)
            s.rect(gx + 20, 490, 50, 24, GREEN_L, sw=FINE)
    else:  # platform 2's staff block, its door and a lit window
        s.rect(330, 330, 420, 300, SLATE_L, sw=FINE)
        s.rect(380, 380, 140, 250, NAVY, sw=FINE)
        s.rect(560, 380, 140, 90, GLASS, sw=FINE)
    lamp(s, "walklamp", 540, 240, cord_top=0, r=140)
    s.rect(0, 620, W, 80, far_floor, stroke=False)
    s.rect(0, 620, W, 14, YELLOW, stroke=False)
    s.line(0, 620, W, 620, INK, FINE)
    # the gap: the track pit between
    s.rect(0, 700, W, 600, s.lin("pit", 0, 700, 0, 1300, [(0, INK), (1, NIGHT)]), stroke=False)
    for y in (760, 900, 1100):
        s.line(0, y, W, y, SLATE, FINE)
    # the plank over it, receding to the far edge
    s.poly([(470, 634), (610, 634), (800, 1300), (280, 1300)], WOOD_L)
    for t in (0.25, 0.5, 0.75):
        y = 634 + (1300 - 634) * t
        xl = 470 + (280 - 470) * t
        xr = 610 + (800 - 610) * t
        s.line(xl + 8, y, xr - 8, y, WOOD_D, FINE)
    s.line(540, 634, 540, 1300, WOOD_D, FINE)
    s.rect(0, 634, W, 666, s.glow("plankglow", 540, 900, 420, lamp_colour, 0.3), stroke=False)
    # the doorway we walk out of, its frame round the whole picture
    s.rect(0, 0, 120, H, SLATE_L)
    s.rect(W - 120, 0, 120, H, SLATE_L)
    s.rect(0, 0, W, 90, SLATE_L)
    s.line(120, 90, 120, H, INK, LINE)
    s.line(W - 120, 90, W - 120, H, INK, LINE)
    write(name, s)


# ---------------------------------------------------------------------------------------------------
# (-3000, -11900): platform 2 at the track. The trains stand on the left; on the right the staff block
# with the door to platform 3 and the torn calendar pinned beside it; the ice-cream stand in front.

P2_TRAIN = (0, 240, 650, 615)  # the trains' state pictures: the track to the block
P2_TRAIN_DOOR = (370, 300, 150, 530)  # its door, the way on
P2_DOOR = (700, 500, 150, 480)  # the door to platform 3
P2_CAL = (868, 300, 130, 180)  # the torn calendar
P2_STAND = (40, 890, 400, 280)  # the ice-cream stand
P2_EDGE = 850


def p2_far(s):
    wall = s.lin("farwall", 0, 180, 0, 620, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 180, W, 440, wall, stroke=False)
    for x in range(40, W, 180):
        s.rect(x, 270, 120, 60, NAVY, sw=FINE)
    s.rect(0, 560, W, 14, SLATE_L, stroke=False)
    s.rect(0, 620, W, P2_EDGE - 620, NIGHT, stroke=False)
    s.rect(0, 620, W, 40, SLATE, stroke=False)
    s.line(0, 770, W, 770, STEEL, LINE)
    s.line(0, 820, W, 820, STEEL, LINE)
    for x in range(20, W, 90):
        s.rect(x, 776, 50, 38, SLATE, stroke=False)


def p2_train(s, colours):
    train_car(s, -80, 640, 300, 790, colours, "car" + colours, doors=(385,),
              windows=((-30, 150), (150, 170), (540, 90)), light=330)


def ice_stand(s):
    x, y, w, h = P2_STAND
    # the counter, its striped awning and the glass of its freezer
    s.rect(x + 20, y + 110, w - 40, h - 110, CREAM_S)
    for i in range(6):
        s.rect(x + 20 + i * (w - 40) / 6, y + 110, (w - 40) / 12, h - 110, PAPER, stroke=False)
    s.rect(x + 20, y + 110, w - 40, h - 110, "none")
    s.rect(x + 60, y + 150, w - 120, 60, NAVY, sw=FINE, rx=8)
    for i in range(3):
        s.circle(x + 120 + i * 80, y + 180, 18, (PAPER, RED_L, GREEN_L)[i], sw=FINE)
    s.line(x + 40, y + 20, x + 40, y + 110)
    s.line(x + w - 40, y + 20, x + w - 40, y + 110)
    pts_ = []
    n = 6
    for i in range(n + 1):
        pts_.append((x + i * w / n, y + 70 + (0 if i % 2 == 0 else 20)))
    s.poly([(x, y), (x + w, y)] + list(reversed(pts_)), RED_L)
    for i in range(0, n, 2):
        s.poly([(x + i * w / n, y), (x + (i + 1) * w / n, y), (x + (i + 1) * w / n, y + 90),
                (x + i * w / n, y + 70)], PAPER, sw=FINE)
    # the order ticket clipped to the awning's pole
    s.rect(x + w - 70, y + 60, 56, 70, PAPER, sw=FINE, rx=4)
    s.line(x + w - 60, y + 84, x + w - 24, y + 84, PAPER_LINE, FINE)
    s.line(x + w - 60, y + 104, x + w - 30, y + 104, PAPER_LINE, FINE)


def calendar_small(s):
    x, y, w, h = P2_CAL
    s.rect(x, y, w, h, PAPER, rx=4)
    s.rect(x, y, w, 34, BLUE, sw=FINE)
    for i in range(5):
        s.poly([(x + 8 + i * 24, y), (x + 20 + i * 24, y - 14), (x + 30 + i * 24, y)], PAPER, sw=FINE)
    for r in range(4):
        for c in range(5):
            s.rect(x + 12 + c * 22, y + 56 + r * 28, 16, 18, CREAM_S, stroke=False)
    s.circle(x + w / 2, y - 4, 7, RED, sw=FINE)


def platform2_track():
    s = view_svg("Platform 2 at the track: the track on the left, the staff block with the door to "
                 "platform 3 and the calendar, the ice-cream stand in front.")
    canopy(s)
    p2_far(s)
    # the staff block
    bx = 660
    s.rect(bx - 30, 110, 30, 890, SLATE_L)
    tiled_wall(s, "block", bx, 110, W - bx, 890, light=(800, 400), step=56)
    s.rect(bx, 110, W - bx, 890, "none")
    s.rect(bx - 30, 980, W - bx + 30, 24, SLATE_L, stroke=False)
    x, y, w, h = P2_DOOR
    frame(s, x, y, w, h, t=16)
    door_leaf(s, x, y, w, h)
    calendar_small(s)
    # the floor, its edge, the lamp
    fl = s.lin("floor", 0, H, 0, P2_EDGE, [(0, FLOOR_L), (1, FLOOR_D)])
    s.rect(0, P2_EDGE, W, H - P2_EDGE, fl, stroke=False)
    for xx in range(-1500, 2700, 300):
        t = (H - P2_EDGE) / (H - 560)
        s.line(xx, H, xx + (540 - xx) * t, P2_EDGE, SLATE_M, FINE, cap="butt")
    edge(s, P2_EDGE)
    s.rect(0, P2_EDGE, W, H - P2_EDGE, s.glow("pool", 420, 1060, 480), stroke=False)
    lamp(s, "lamp", 470, 150, cord_top=0, r=130)
    ice_stand(s)
    write("platform2_track", s)

    c = Cut(P2_TRAIN, "The track at platform 2, empty.")
    p2_far(c.svg)
    c.done("platform2_track_empty")
    for colours, what in (("red", "The red train at platform 2, its door by the platform's staff block."),
                          ("green", "The green train at platform 2, its door by the platform's staff block.")):
        c = Cut(P2_TRAIN, what)
        p2_far(c.svg)
        p2_train(c.svg, colours)
        c.done(f"platform2_track_{colours}_train")
    c = Cut(P2_DOOR, "The door to platform 3 from the platform, open.")
    x, y, w, h = P2_DOOR
    doorway(c.svg, x, y, w, h, glow_at=(x + w / 2, y + h * 0.7), gid="p3")
    c.svg.rect(x + w - 20, y, 20, h, WOOD, sw=FINE)
    c.done("platform2_track_door_open")
    place("Expand094 (train door, on each train)", *P2_TRAIN_DOOR)
    place("Expand080 (door)", x - 16, y - 16, w + 32, h + 16)
    place("Expand068 (calendar)", P2_CAL[0] - 5, P2_CAL[1] - 20, P2_CAL[2] + 10, P2_CAL[3] + 25)
    place("Expand114 (ice-cream stand)", *P2_STAND)


# ---------------------------------------------------------------------------------------------------
# (-4300, -11900): the torn calendar close up. Its words are the clue's game text on the page.

CAL_TEXT = (150, 310, 780, 280)  # where the clue's words go


def platform2_calendar():
    s = view_svg("The torn calendar on the staff block's tiles, close up: its torn pages, its page.")
    tiled_wall(s, "wall", 0, 0, W, H, light=(540, 500), step=90)
    s.rect(0, 0, W, H, s.glow("lampglow", 300, 200, 900, AMBER, 0.2), stroke=False)
    x0, y0, x1, y1 = 110, 170, 970, 1120
    s.rect(x0 + 14, y0 + 14, x1 - x0, y1 - y0, TILE_JOINT, stroke=False, rx=10)  # its shadow
    s.rect(x0, y0, x1 - x0, y1 - y0, PAPER, rx=10)
    s.rect(x0, y0, x1 - x0, 110, BLUE)
    # the stubs of the torn-off months under the binding
    for i in range(12):
        xx = x0 + 30 + i * 68
        s.poly([(xx, y0 + 110), (xx + 20, y0 + 150), (xx + 40, y0 + 118), (xx + 58, y0 + 110)], PAPER, sw=FINE)
    for i in range(9):
        s.circle(x0 + 70 + i * 90, y0 + 40, 14, STEEL_L, sw=FINE)
    s.circle(540, y0 - 20, 16, RED)
    # the day grid, its one ringed day
    gx, gy, cw, ch = x0 + 50, 640, (x1 - x0 - 100) / 7, 80
    for r in range(5):
        for c in range(7):
            s.rect(gx + c * cw + 6, gy + r * ch + 6, cw - 12, ch - 12, CREAM, sw=FINE, rx=6)
    s.ellipse(gx + 4.5 * cw, gy + 1.5 * ch, cw * 0.62, ch * 0.6, "none", stroke=RED, sw=LINE)
    s.path(f"M{x1 - 120} {y1} L{x1} {y1 - 90} L{x1} {y1} Z", TILE_JOINT, sw=FINE)
    write("platform2_calendar", s)
    place("Clue_M11_calendar", *CAL_TEXT)


# ---------------------------------------------------------------------------------------------------
# (-5600, -11900): the door to platform 3 straight on, its number lock on the wall beside it.

D_DOOR = (300, 250, 400, 890)
D_LOCK = (760, 560, 150, 220)


def platform3_door_open_picture(s, x, y, w, h):
    doorway(s, x, y, w, h, glow_at=(x + w / 2, y + h * 0.75), gid="p3open")
    # platform 3 beyond: its edge and a lamp's pool
    s.rect(x, y + h * 0.72, w, 12, YELLOW, stroke=False)
    s.rect(x, y + h * 0.72 + 12, w, h * 0.28 - 12, SLATE_L, stroke=False)
    s.rect(x, y, w, h, "none")
    # the leaf swung in against the frame
    s.poly([(x, y), (x + 60, y + 40), (x + 60, y + h - 30), (x, y + h)], WOOD)


def lock_box(s, x, y, w, h, gid, open_=False):
    s.rect(x, y, w, h, s.lin(gid, x, y, x + w, y, [(0, STEEL_L), (1, STEEL_M)]), rx=16)
    s.rect(x + 18, y + 24, w - 36, 60, INK, rx=8)
    for i in range(4):
        s.rect(x + 24 + i * (w - 48) / 4, y + 30, (w - 48) / 4 - 6, 48, SLATE_L, stroke=False)
    lamp_square(s, x + w / 2, y + 130, 18, open_)
    s.rect(x + 40, y + h - 50, w - 80, 20, NIGHT, stroke=False, rx=6)


def platform2_door():
    s = view_svg("The door from platform 2 to platform 3, straight on, its number lock on the wall beside it.")
    tiled_wall(s, "wall", 0, 0, W, 1140, light=(500, 300), step=90)
    floor(s, "floor", 1140, light=(500, 1250))
    lamp(s, "lamp", 500, 110, cord_top=0, r=120)
    s.rect(240, 150, 520, 70, BLUE, rx=10)  # the sign over the door: its words are game text
    x, y, w, h = D_DOOR
    frame(s, x, y, w, h, t=26)
    door_leaf(s, x, y, w, h)
    lx, ly, lw, lh = D_LOCK
    lock_box(s, lx, ly, lw, lh, "lockbox")
    write("platform2_door", s)
    c = Cut((x - 26, y - 26, w + 52, h + 26), "The door to platform 3, shut.")
    frame(c.svg, x, y, w, h, t=26)
    door_leaf(c.svg, x, y, w, h)
    c.done("platform2_door_closed")
    c = Cut((x - 26, y - 26, w + 52, h + 26), "The door to platform 3, open: platform 3 beyond.")
    frame(c.svg, x, y, w, h, t=26)
    platform3_door_open_picture(c.svg, x, y, w, h)
    c.done("platform2_door_open")
    place("Expand082 (doorway)", x, y, w, h)
    place("Expand081 (lock)", lx - 10, ly - 10, lw + 20, lh + 20)
    place("Sign (Platform 3)", 240, 150, 520, 70)


def platform2_lock(opened):
    s = view_svg("The number lock beside platform 2's door, close up: four wheels in their window." if not opened
                 else "The number lock beside platform 2's door, open: its bolt drawn back, its lamp lit.")
    tiled_wall(s, "wall", 0, 0, W, H, light=(540, 400), step=120)
    steel_plate(s, "plate", 90, 200, 900, 960)
    wheel_window(s, 140, 290, 800, 220, (240, 440, 640, 840), 170)
    lamp_square(s, 540, 660, 40, opened)
    # the bolt: in its keeper, or drawn back
    bx = 300 if not opened else 180
    s.rect(160, 860, 760, 110, SLATE, rx=16)
    s.rect(bx, 880, 600, 70, STEEL_L, rx=10)
    s.rect(bx + 20, 892, 120, 46, STEEL, stroke=False, rx=6)
    write("platform2_lock_open" if opened else "platform2_lock", s)


# ---------------------------------------------------------------------------------------------------
# (-9500, -11900): platform 3 at its edge. Across the gap, the door to the last platform; the WiFi sign
# on its post on the right.

F_DOOR = (380, 370, 240, 390)
F_PLANK = (360, 740, 280, 260)
F_WIFI = (760, 240, 180, 250)
F_EDGE = 980


def far_door_closed(s):
    x, y, w, h = F_DOOR
    frame(s, x, y, w, h, t=18)
    door_leaf(s, x, y, w, h, fill=STEEL_M)


def platform3_far_door():
    s = view_svg("Platform 3 at its edge: across the gap the door to the last platform; the WiFi sign.")
    canopy(s, 150)
    s.rect(0, 150, W, 610, s.lin("wall", 0, 150, 0, 760, [(0, NIGHT), (1, SLATE_L)]), stroke=False)
    for xx in range(0, W, 120):
        s.line(xx, 150, xx, 760, SLATE_M, FINE)
    s.rect(0, 760, W, 20, SLATE_L, stroke=False)
    far_door_closed(s)
    s.rect(0, 780, W, F_EDGE - 780, s.lin("pit", 0, 780, 0, F_EDGE, [(0, INK), (1, NIGHT)]), stroke=False)
    s.line(0, 860, W, 860, STEEL, LINE)
    s.line(0, 930, W, 930, STEEL, LINE)
    fl = s.lin("floor", 0, H, 0, F_EDGE, [(0, FLOOR_L), (1, FLOOR_D)])
    s.rect(0, F_EDGE, W, H - F_EDGE, fl, stroke=False)
    edge(s, F_EDGE)
    s.rect(0, F_EDGE, W, H - F_EDGE, s.glow("pool", 540, 1150, 460), stroke=False)
    lamp(s, "lamp", 250, 120, cord_top=0, r=120)
    # the WiFi sign on its post: a blue board, its waves
    x, y, w, h = F_WIFI
    s.rect(x + w / 2 - 12, y + h, 24, F_EDGE + 60 - y - h, SLATE_L)
    s.rect(x, y, w, h - 60, BLUE, rx=14)
    cx, cy = x + w / 2, y + h - 100
    for r in (30, 60, 90):
        s.path(f"M{cx - r * 0.8} {cy - r * 0.6} Q{cx} {cy - r * 1.1} {cx + r * 0.8} {cy - r * 0.6}", "none",
               stroke=CREAM, sw=LINE)
    s.circle(cx, cy, 10, CREAM, stroke=False)
    s.rect(x + 20, y + h - 50, w - 40, 40, PAPER, sw=FINE, rx=4)
    write("platform3_far_door", s)
    c = Cut((F_DOOR[0] - 18, F_DOOR[1] - 18, F_DOOR[2] + 36, F_DOOR[3] + 18), "The far door, shut.")
    far_door_closed(c.svg)
    c.done("platform3_far_door_closed")
    c = Cut((F_DOOR[0] - 18, F_DOOR[1] - 18, F_DOOR[2] + 36, F_DOOR[3] + 18),
            "The far door, open: the last platform's light beyond.")
    x, y, w, h = F_DOOR
    frame(c.svg, x, y, w, h, t=18)
    doorway(c.svg, x, y, w, h, glow_at=(x + w / 2, y + h * 0.8), gid="last")
    c.svg.poly([(x + w, y), (x + w - 50, y + 30), (x + w - 50, y + h - 20), (x + w, y + h)], STEEL_M)
    c.done("platform3_far_door_open")
    c = Cut(F_PLANK, "The plank laid over the gap to the far door.")
    g = c.svg
    g.poly([(430, 760), (570, 760), (620, 996), (380, 996)], WOOD_L)
    for t in (0.33, 0.66):
        yy = 760 + 236 * t
        g.line(430 - 50 * t + 8, yy, 570 + 50 * t - 8, yy, WOOD_D, FINE)
    g.line(500, 760, 500, 996, WOOD_D, FINE)
    c.done("platform3_far_door_plank")
    place("Use_Item021 (gap)", *F_PLANK)
    place("Expand127 (door and plank)", F_DOOR[0] - 18, F_DOOR[1] - 18, F_DOOR[2] + 36, 996 - F_DOOR[1] + 18)
    place("Expand120 (WiFi sign)", x=F_WIFI[0] - 10, y=F_WIFI[1] - 10, w=F_WIFI[2] + 20, h=F_WIFI[3] + 20)


# ---------------------------------------------------------------------------------------------------
# (-10800, -11900): the train's door from the platform's edge, standing open; MIND THE GAP is game text
# on the yellow edge. The green train is the base drawing; the red one lies over it while it stands there.

T_DOORWAY = (330, 240, 420, 720)
T_TRAIN = (0, 0, W, 990)
T_EDGE = 1020


def train_door_close(s, colours):
    dark, lit, door, stripe = TRAINS[colours]
    side = s.lin("side" + colours, 0, 0, W, 0, [(0, dark), (0.5, lit), (1, dark)])
    s.rect(0, 0, W, 40, STEEL, stroke=False)
    s.rect(0, 40, W, 950, side, stroke=False)
    s.line(0, 40, W, 40, INK, LINE)
    s.rect(0, 720, W, 30, stripe, stroke=False)
    s.rect(30, 150, 220, 260, NAVY, rx=14)
    s.rect(830, 150, 220, 260, NAVY, rx=14)
    x, y, w, h = T_DOORWAY
    # the open doorway: the lit carriage inside, a seat, a grab pole
    s.rect(x - 20, y - 20, w + 40, h + 20, STEEL_M)
    s.rect(x, y, w, h, CREAM_S)
    s.rect(x, y + h * 0.55, w, h * 0.45, GREEN_D, stroke=False)
    s.rect(x, y + h * 0.86, w, h * 0.14, SLATE, stroke=False)
    s.rect(x, y, w, h, s.glow("inside" + colours, x + w / 2, y + 80, h, AMBER, 0.5), stroke=False)
    s.rect(x + 60, y + h * 0.55, w - 120, 60, GREEN_S, sw=FINE, rx=10)
    s.line(x + w / 2, y, x + w / 2, y + h * 0.86, STEEL_L, 14)
    s.rect(x, y, w, h, "none")
    # the leaves slid back into the side, their edges showing
    s.rect(x - 60, y - 10, 40, h + 10, door)
    s.rect(x + w + 20, y - 10, 40, h + 10, door)
    s.rect(0, 990, W, 30, NIGHT, stroke=False)  # the gap


def train_door():
    s = view_svg("The green train's door from the platform's edge, standing open, the gap below it.")
    train_door_close(s, "green")
    s.rect(0, T_EDGE, W, H - T_EDGE, s.lin("floor", 0, H, 0, T_EDGE, [(0, FLOOR_L), (1, FLOOR_D)]),
           stroke=False)
    s.rect(0, T_EDGE, W, 120, YELLOW)
    s.rect(0, T_EDGE, W, H - T_EDGE, s.glow("pool", 540, 1100, 500, AMBER, 0.35), stroke=False)
    write("train_door", s)
    c = Cut(T_TRAIN, "The red train's door from the platform's edge, standing open.")
    train_door_close(c.svg, "red")
    c.done("train_door_red")
    place("Expand095 (doorway)", *T_DOORWAY)
    place("Detail_m10800 MIND THE GAP", 90, T_EDGE + 20, 900, 80)


# ---------------------------------------------------------------------------------------------------
# The green train inside. (-12100): across the carriage to the doors the player came in by, a bench each
# side, the door panel; (-13400) and (-17300): along the carriage to either end.

I_DOOR = (390, 250, 290, 800)
I_PANEL = (705, 470, 130, 210)
I_SEAT_L = (20, 750, 350, 260)
I_SEAT_R = (850, 750, 220, 260)


def carriage_wall(s, gid):
    s.rect(0, 0, W, 190, s.lin(gid + "c", 0, 0, 0, 190, [(0, CREAM_S), (1, CREAM)]), stroke=False)
    s.rect(60, 60, 960, 50, AMBER_P, rx=20)  # the light strip
    s.rect(0, 0, W, 700, s.glow(gid + "g", 540, 80, 800, AMBER, 0.35), stroke=False)
    s.rect(0, 190, W, 560, CREAM, stroke=False)
    s.rect(0, 750, W, 260, GREEN_D, stroke=False)
    s.line(0, 190, W, 190, INK, LINE)
    s.line(0, 750, W, 750, INK, FINE)
    s.rect(0, 1010, W, 290, s.lin(gid + "f", 0, 1010, 0, H, [(0, SLATE), (1, SLATE_L)]), stroke=False)
    s.line(0, 1010, W, 1010, INK, LINE)


def bench_seat(s, x, y, w, h):
    """A bench seat along the carriage's side, straight on: its back, its cushion, its moquette."""
    s.rect(x, y, w, h * 0.55, GREEN_D, rx=14)
    s.rect(x, y + h * 0.5, w, h * 0.3, GREEN, rx=14)
    for i in range(int(w // 50)):
        s.circle(x + 25 + i * 50, y + h * 0.25, 5, GREEN_L, stroke=False)
    s.rect(x + 20, y + h * 0.8, 20, h * 0.2, STEEL_M, sw=FINE)
    s.rect(x + w - 40, y + h * 0.8, 20, h * 0.2, STEEL_M, sw=FINE)


def door_panel(s, x, y, w, h, fitted):
    s.rect(x, y, w, h, STEEL_L, rx=12)
    s.circle(x + w / 2, y + h * 0.28, 26, GREEN_L)
    if fitted:
        s.circle(x + w / 2, y + h * 0.7, 26, RED)
    else:
        s.circle(x + w / 2, y + h * 0.7, 26, NIGHT)


def train_inside():
    s = view_svg("Inside the green train, across the carriage to its doors, a bench each side, the door panel.")
    carriage_wall(s, "w")
    x, y, w, h = I_DOOR
    s.rect(x - 20, y - 20, w + 40, h + 20, STEEL_M)
    s.rect(x, y, w / 2, h, STEEL_L)
    s.rect(x + w / 2, y, w / 2, h, STEEL_L)
    for dx in (x + 24, x + w / 2 + 24):
        s.rect(dx, y + 60, w / 2 - 48, 320, NIGHT, rx=10)
        s.line(dx + 16, y + 90, dx + 50, y + 60 + 40, SLATE_M, FINE)
    for gx in (200, 880):
        s.rect(gx - 110, 260, 220, 300, NIGHT, rx=18)
    bench_seat(s, *I_SEAT_L)
    bench_seat(s, *I_SEAT_R)
    door_panel(s, *I_PANEL, fitted=False)
    s.line(380, 240, 380, 1010, STEEL_L, 14)
    s.line(690, 240, 690, 1010, STEEL_L, 14)
    write("train_inside", s)
    c = Cut(I_PANEL, "The door panel from across the carriage, its button fitted.")
    door_panel(c.svg, *I_PANEL, fitted=True)
    c.done("train_inside_panel_fitted")
    place("Expand098 (seat 2)", *I_SEAT_L)
    place("Expand100 (seat 4)", *I_SEAT_R)
    place("Expand104 (panel)", I_PANEL[0] - 5, I_PANEL[1] - 10, I_PANEL[2], I_PANEL[3] + 20)
    # the alarm's light: the game tints it red and flashes it
    a = Svg(W, H, "The alarm's light over the carriage: the game tints it red and flashes it.")
    a.rect(0, 0, W, H, a.rad("alarm", 540, 200, 1100, [(0, AMBER_P, 1), (0.5, AMBER_P, 0.6), (1, AMBER_P, 0.3)]),
           stroke=False)
    a.circle(540, 200, 60, AMBER_P, stroke=False)
    write("train_inside_alarm", a)


END = (300, 290, 480, 520)  # the end wall of the carriage, far away


def carriage_along(s, gid):
    """The carriage seen along its length: ceiling, both sides with windows, the end wall."""
    ex, ey, ew, eh = END
    s.poly([(0, 0), (W, 0), (ex + ew, ey), (ex, ey)], s.lin(gid + "c", 0, 0, 0, ey, [(0, CREAM), (1, CREAM_S)]))
    s.poly([(430, 30), (650, 30), (ex + ew / 2 + 40, ey - 20), (ex + ew / 2 - 40, ey - 20)], AMBER_P, sw=FINE)
    s.poly([(0, 0), (ex, ey), (ex, ey + eh), (0, 1150)], CREAM_S)
    s.poly([(W, 0), (ex + ew, ey), (ex + ew, ey + eh), (W, 1150)], CREAM_S)
    s.poly([(0, 1150), (ex, ey + eh), (ex + ew, ey + eh), (W, 1150), (W, H), (0, H)], SLATE)
    s.rect(0, 0, W, H, s.glow(gid + "g", 540, 150, 900, AMBER, 0.3), stroke=False)
    # the windows down each side, black with the night
    for t0, t1 in ((0.05, 0.35), (0.45, 0.65), (0.72, 0.85)):
        for side in (0, 1):
            xa = (0 + (ex - 0) * t0) if side == 0 else (W + (ex + ew - W) * t0)
            xb = (0 + (ex - 0) * t1) if side == 0 else (W + (ex + ew - W) * t1)
            ya_top, yb_top = 230 + (ey + 60 - 230) * t0, 230 + (ey + 60 - 230) * t1
            ya_bot, yb_bot = 560 + (ey + 240 - 560) * t0, 560 + (ey + 240 - 560) * t1
            s.poly([(xa, ya_top), (xb, yb_top), (xb, yb_bot), (xa, ya_bot)], NIGHT, sw=FINE)
    s.rect(ex, ey, ew, eh, CREAM)
    s.rect(ex + 140, ey + 130, 200, eh - 130, STEEL_L)
    s.rect(ex + 180, ey + 170, 120, 140, NIGHT, sw=FINE, rx=8)


def seat_bay(s, x, y, w, h, facing_left):
    """A pair of seats seen from the aisle, near the viewer: the backrest's edge and the cushion."""
    s.rect(x, y, w, h * 0.5, GREEN_D, rx=20)
    s.rect(x + w * 0.1, y + h * 0.05, w * 0.8, h * 0.12, CREAM, sw=FINE, rx=8)
    s.rect(x, y + h * 0.45, w, h * 0.3, GREEN, rx=16)
    for i in range(int(w // 60)):
        s.circle(x + 30 + i * 60, y + h * 0.3, 6, GREEN_L, stroke=False)
    s.rect(x + w * 0.1, y + h * 0.75, 24, h * 0.25, STEEL_M, sw=FINE)
    s.rect(x + w * 0.9 - 24, y + h * 0.75, 24, h * 0.25, STEEL_M, sw=FINE)


def far_seats(s, left):
    ex, ey, ew, eh = END
    for t in (0.45, 0.62, 0.76):
        if left:
            xa = ex * t
            s.rect(xa - 40 * (1 - t), 700 + (ey + eh - 180 - 700) * t, 160 * (1 - t) + 50,
                   260 * (1 - t) + 60, GREEN_D, sw=FINE, rx=8)
        else:
            xa = W + (ex + ew - W) * t
            s.rect(xa - 160 * (1 - t) - 10, 700 + (ey + eh - 180 - 700) * t, 160 * (1 - t) + 50,
                   260 * (1 - t) + 60, GREEN_D, sw=FINE, rx=8)


R_SEAT1 = (30, 750, 360, 390)
R_ROWS = (700, 750, 350, 390)
R_MAP = (320, 300, 440, 110)


def line_map(s, x, y, w, h):
    s.rect(x, y, w, h, PAPER, sw=FINE, rx=6)
    s.line(x + 30, y + h / 2, x + w - 30, y + h / 2, GREEN, 10)
    for i in range(5):
        s.circle(x + 30 + i * (w - 60) / 4, y + h / 2, 12, PAPER, sw=FINE)


def train_right():
    s = view_svg("The green train turned right: along the carriage to its end door, the line map above it.")
    carriage_along(s, "a")
    far_seats(s, True)
    far_seats(s, False)
    line_map(s, *R_MAP)
    seat_bay(s, *R_SEAT1, facing_left=False)
    seat_bay(s, *R_ROWS, facing_left=True)
    write("train_right", s)
    place("Expand097 (seat 1)", *R_SEAT1)
    place("Expand111 (rows of seats)", R_ROWS[0] - 180, R_ROWS[1], R_ROWS[2] + 180, R_ROWS[3])
    place("Expand117 (map)", R_MAP[0], R_MAP[1] - 10, R_MAP[2], R_MAP[3] + 20)


L_CAB = (150, 430, 250, 690)
L_SEAT3 = (700, 750, 350, 390)
L_RULE = (640, 330, 130, 150)


def cabinet_small(s, x, y, w, h):
    s.rect(x, y, w, h, SLATE_L)
    s.rect(x + 16, y + 16, w / 2 - 20, h - 32, STEEL_M, sw=FINE)
    s.rect(x + w / 2 + 4, y + 16, w / 2 - 20, h - 32, STEEL_M, sw=FINE)
    s.rect(x + w / 2 - 24, y + h * 0.42, 48, 60, BRASS, sw=FINE, rx=8)


def train_left():
    s = view_svg("The green train turned left: along the carriage to its other end, the staff cabinet, "
                 "the carriage's rule on the end wall.")
    carriage_along(s, "a")
    far_seats(s, False)
    x, y, w, h = L_RULE
    s.rect(x, y, w, h, BLUE, rx=8)
    s.rect(x + 14, y + 14, w - 28, h - 28, PAPER, stroke=False, rx=4)
    for i in range(4):
        s.line(x + 26, y + 40 + i * 24, x + w - 26, y + 40 + i * 24, PAPER_LINE, FINE)
    cabinet_small(s, *L_CAB)
    seat_bay(s, *L_SEAT3, facing_left=True)
    write("train_left", s)
    place("Expand102 (cabinet)", *L_CAB)
    place("Expand099 (seat 3)", *L_SEAT3)
    place("Expand101 (rule)", x - 10, y - 10, w + 20, h + 20)


# ---------------------------------------------------------------------------------------------------
# The seats close up (-14700, -16000, -18600, -19900), each with its card on the backrest; the rule's
# notice (-21200). The cards' words are the clues' game text.

CARD = (190, 370, 700, 160)


def seat_close(name, comment, window_left, extra):
    s = view_svg(comment)
    s.rect(0, 0, W, H, CREAM_S, stroke=False)
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.35), stroke=False)
    wx = 20 if window_left else 860
    s.rect(wx, 120, 200, 520, NIGHT, rx=20)
    s.line(wx + 30, 160, wx + 90, 260, SLATE_M, FINE)
    # the backrest, its head cover, the cushion
    s.rect(120, 260, 840, 640, GREEN_D, rx=50)
    for r in range(9):
        for c in range(13):
            s.circle(170 + c * 62, 580 + r * 36, 5, GREEN, stroke=False)
    s.rect(80, 860, 920, 260, GREEN, rx=40)
    for c in range(14):
        s.circle(130 + c * 62, 960, 6, GREEN_L, stroke=False)
    s.rect(80, 1120, 920, 180, SLATE, stroke=False)
    s.line(80, 1120, 1000, 1120, INK, LINE)
    extra(s)
    write(name, s)


def card(s, x, y, w, h):
    s.rect(x + 10, y + 10, w, h, CREAM_S, stroke=False, rx=6)
    s.rect(x, y, w, h, PAPER, sw=FINE, rx=6)
    s.circle(x + 24, y + 24, 9, RED, sw=FINE)
    s.circle(x + w - 24, y + 24, 9, RED, sw=FINE)


def seat_card():
    c = Svg(CARD[2], CARD[3], "The card on a seat's backrest; its words are the clue's game text.")
    card(c, 0, 0, CARD[2], CARD[3])
    write("train_seat_card", c)


def train_rule():
    s = view_svg("The carriage's rule: an enamel notice screwed to the carriage wall.")
    s.rect(0, 0, W, 760, CREAM, stroke=False)
    s.rect(0, 760, W, 540, GREEN_D, stroke=False)
    s.line(0, 760, W, 760, INK, LINE)
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.35), stroke=False)
    s.rect(130, 290, 820, 330, BLUE, rx=24)
    s.rect(160, 320, 760, 270, PAPER, rx=12)
    for bx in (150, 930):
        s.circle(bx, 300 + 155, 10, STEEL_L, sw=FINE)
    s.rect(60, 840, 960, 300, GREEN, rx=30)
    write("train_rule", s)


# ---------------------------------------------------------------------------------------------------
# The cabinet (-25100), its animal lock (-22500) and the lock open (-23800).

CAB = (200, 180, 680, 960)
CAB_LOCK = (590, 500, 150, 230)
CAB_SHELF = 790


def cabinet_body(s):
    x, y, w, h = CAB
    s.rect(x, y, w, h, s.lin("cab", x, 0, x + w, 0, [(0, STEEL_M), (0.5, STEEL), (1, STEEL_M)]), rx=10)


def cabinet_doors_shut(s):
    x, y, w, h = CAB
    s.rect(x + 20, y + 20, w / 2 - 24, h - 40, STEEL_L, rx=6)
    s.rect(x + w / 2 + 4, y + 20, w / 2 - 24, h - 40, STEEL_L, rx=6)
    for vx in range(x + 80, x + w - 40, 90):
        s.line(vx, y + 60, vx, y + 160, STEEL_M, FINE)
    s.rect(x + w / 2 - 60, y + h * 0.35, 120, 60, SLATE, sw=FINE, rx=8)  # the hasp
    padlock_small(s, CAB_LOCK, False)


def padlock_small(s, rect, open_):
    x, y, w, h = rect
    shackle(s, x + 30, x + w - 30, y + 80, y + 100, open_)
    s.rect(x, y + 70, w, h - 70, BRASS, rx=20)
    s.rect(x + 12, y + 100, w - 24, 40, INK, rx=6)
    for i in range(4):
        s.rect(x + 16 + i * (w - 32) / 4, y + 104, (w - 32) / 4 - 4, 32, PAPER, stroke=False)


def cabinet_open(s, toy, button):
    x, y, w, h = CAB
    s.rect(x + 20, y + 20, w - 40, h - 40, SLATE, rx=6)
    s.rect(x + 20, y + 20, w - 40, h - 40, s.glow("in", 540, 300, 700, AMBER, 0.3), stroke=False)
    for sy in (CAB_SHELF, 480):
        s.rect(x + 20, sy, w - 40, 24, STEEL_L, sw=FINE)
    # the doors swung out, their edges at either side; the lock hangs open on the hasp
    s.poly([(x - 10, y + 10), (x + 40, y + 40), (x + 40, y + h - 40), (x - 10, y + h - 10)], STEEL_L)
    s.poly([(x + w + 10, y + 10), (x + w - 40, y + 40), (x + w - 40, y + h - 40), (x + w + 10, y + h - 10)],
           STEEL_L)
    padlock_small(s, (x + w - 110, y + 560, 110, 180), True)
    # an old rag and a spare bulb on the upper shelf, to show the shelves are real
    s.rect(x + 80, 400, 160, 80, CREAM_S, sw=FINE, rx=20)
    s.circle(x + w - 200, 440, 36, AMBER_P, sw=FINE)


def cabinet_wall(s):
    s.rect(0, 0, W, 800, CREAM, stroke=False)
    s.rect(0, 800, W, 500, GREEN_D, stroke=False)
    s.rect(0, 1120, W, 180, SLATE, stroke=False)
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.35), stroke=False)


def train_cabinet():
    s = view_svg("The staff cabinet in the green train, straight on, its animal lock on the hasp.")
    cabinet_wall(s)
    cabinet_body(s)
    cabinet_doors_shut(s)
    write("train_cabinet", s)
    box = (CAB[0] - 20, CAB[1] - 10, CAB[2] + 40, CAB[3] + 20)
    for name, comment, toy, button in (
            ("train_cabinet_closed", "The cabinet shut, the animal lock on its hasp.", None, None),
            ("train_cabinet_open", "The cabinet open: the lock hangs open, the shelves inside.", True, True)):
        c = Cut(box, comment)
        cabinet_wall(c.svg)
        cabinet_body(c.svg)
        if toy is None:
            cabinet_doors_shut(c.svg)
        else:
            cabinet_open(c.svg, toy, button)
        c.done(name)
    place("Expand103 (lock)", CAB_LOCK[0] - 10, CAB_LOCK[1] - 10, CAB_LOCK[2] + 20, CAB_LOCK[3] + 20)
    place("item on shelf", 390, CAB_SHELF - 120, 300, 120)


def train_animal_lock(opened):
    s = view_svg("The cabinet's animal lock close up: four wheels in its brass body." if not opened
                 else "The cabinet's animal lock, sprung open.")
    s.rect(0, 0, W, H, STEEL_M, stroke=False)
    for vx in range(60, W, 120):
        s.line(vx, 0, vx, H, STEEL, FINE)
    s.rect(0, 0, W, H, s.glow("light", 540, 300, 900, AMBER, 0.35), stroke=False)
    s.rect(420, 900, 240, 260, SLATE, rx=12)  # the hasp it hangs on
    shackle(s, 260, 820, 300, 340, opened)
    s.rect(90, 250, 900, 700, BRASS, rx=60)
    s.rect(120, 280, 60, 620, AMBER_P, stroke=False, extra=' fill-opacity="0.45"')
    wheel_window(s, 130, 280, 820, 240, (240, 440, 640, 840), 190)
    if opened:  # the wheels left where they opened it: plain drums, their faces turned away
        for cx in (240, 440, 640, 840):
            s.rect(cx - 80, 300, 160, 200, CREAM_S, sw=FINE, rx=10)
            s.line(cx - 70, 400, cx + 70, 400, TILE_JOINT, FINE)
    for rx in (220, 860):
        s.circle(rx, 830, 16, BRASS_D, sw=FINE)
    write("train_animal_lock_open" if opened else "train_animal_lock", s)


# ---------------------------------------------------------------------------------------------------
# The door panel close up (-26400), its missing button's socket; the button fitted.

PN = (240, 230, 600, 900)
PN_SOCKET = (420, 535, 240, 150)


def panel_button(s, cx, cy, r, fill, mark):
    s.circle(cx, cy, r + 18, STEEL_M)
    s.circle(cx, cy, r, fill)
    if mark == "close":  # two arrows meeting: the doors close
        s.poly([(cx - 12, cy), (cx - 40, cy - 22), (cx - 40, cy + 22)], CREAM, sw=FINE)
        s.poly([(cx + 12, cy), (cx + 40, cy - 22), (cx + 40, cy + 22)], CREAM, sw=FINE)
    elif mark == "open":  # two arrows parting: the doors open
        s.poly([(cx - 40, cy), (cx - 12, cy - 22), (cx - 12, cy + 22)], CREAM, sw=FINE)
        s.poly([(cx + 40, cy), (cx + 12, cy - 22), (cx + 12, cy + 22)], CREAM, sw=FINE)
    elif mark == "bell":
        s.path(f"M{cx - 26} {cy + 16} Q{cx - 22} {cy - 30} {cx} {cy - 30} Q{cx + 22} {cy - 30} {cx + 26} "
               f"{cy + 16} Z", CREAM, sw=FINE)


def train_panel():
    s = view_svg("The door panel by the green train's doors, close up: its buttons, one socket empty.")
    s.rect(0, 0, W, H, CREAM_S, stroke=False)
    s.rect(0, 0, 180, H, STEEL_L)
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.35), stroke=False)
    x, y, w, h = PN
    steel_plate(s, "plate", x, y, w, h)
    s.rect(x + 60, y + 40, w - 120, 100, BLUE, rx=10)  # its label plate: the words are game text
    panel_button(s, 540, 420, 70, GREEN, "close")
    sx, sy, sw_, sh = PN_SOCKET
    s.circle(540, sy + sh / 2, 88, STEEL_M)
    s.circle(540, sy + sh / 2, 66, NIGHT)
    s.circle(540, sy + sh / 2, 20, SLATE, stroke=False)
    panel_button(s, 540, 930, 70, BLUE, "bell")
    write("train_panel", s)
    c = Cut(PN_SOCKET, "The red button fitted in the door panel's empty socket.")
    panel_button(c.svg, 540, sy + sh / 2, 54, RED, "open")
    c.done("train_panel_button")
    place("Detail_m26400 label", x + 60, y + 40, w - 120, 100)


# ---------------------------------------------------------------------------------------------------
# The bay of seats (-27700), its luggage rack (-29000), its window (-30300), the line map (-31600).

BAY_RACK = (60, 150, 960, 170)
BAY_WINDOW = (180, 360, 720, 330)


def rack(s, x, y, w, h):
    s.rect(x, y, w, 24, STEEL_L)
    for i in range(6):
        s.line(x + 20, y + 40 + i * 22, x + w - 20, y + 40 + i * 22, STEEL, FINE)
    s.rect(x, y + h - 24, w, 24, STEEL_L)
    for bx in (x + 30, x + w - 30):
        s.line(bx, y, bx, y + h, STEEL_L, 12)


def train_bay():
    s = view_svg("Two rows of seats in the green train, the window over them, the luggage rack above.")
    s.rect(0, 0, W, 720, CREAM, stroke=False)
    s.rect(0, 720, W, 580, GREEN_D, stroke=False)
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.35), stroke=False)
    rack(s, *BAY_RACK)
    x, y, w, h = BAY_WINDOW
    s.rect(x - 16, y - 16, w + 32, h + 32, STEEL_M, rx=30)
    s.rect(x, y, w, h, NIGHT, rx=20)
    s.line(x + 40, y + 40, x + 160, y + 200, SLATE_M, FINE)
    for sx in (80, 560):
        s.rect(sx, 700, 440, 360, GREEN_D, rx=40)
        s.rect(sx + 40, 720, 360, 120, CREAM, sw=FINE, rx=14)
        for c in range(7):
            s.circle(sx + 40 + c * 60, 950, 6, GREEN, stroke=False)
    s.rect(40, 1040, 1000, 140, GREEN, rx=30)
    s.rect(0, 1180, W, 120, SLATE, stroke=False)
    s.rect(640, 860, 320, 70, PAPER, sw=FINE, rx=8)  # a sticker on the seat back: its words are game text
    write("train_bay", s)
    place("Expand112 (rack)", *BAY_RACK)
    place("Expand113 (window)", x - 16, y - 16, w + 32, h + 32)
    place("Detail_m27700 sticker", 640, 860, 320, 70)


def train_rack():
    s = view_svg("The luggage rack close up: empty but for a sweet wrapper.")
    s.rect(0, 0, W, H, CREAM_S, stroke=False)
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.35), stroke=False)
    s.rect(40, 300, 1000, 50, STEEL_L)
    for i in range(9):
        s.line(70, 380 + i * 50, 1010, 380 + i * 50, STEEL, LINE)
    s.rect(40, 820, 1000, 50, STEEL_L)
    for bx in (100, 980):
        s.rect(bx - 20, 250, 40, 700, STEEL_L)
    # the wrapper: a twist of foil
    s.poly([(470, 560), (520, 520), (640, 530), (690, 580), (640, 620), (520, 610)], RED_L)
    s.poly([(470, 560), (420, 520), (430, 600)], RED_L, sw=FINE)
    s.poly([(690, 580), (740, 540), (740, 620)], RED_L, sw=FINE)
    s.rect(240, 960, 600, 90, BLUE, rx=10)  # the rack's sign: its words are game text
    write("train_rack", s)
    place("Detail_m29000 sign", 240, 960, 600, 90)


def train_window():
    s = view_svg("A window of the green train close up: black, only the carriage's own light in it.")
    s.rect(0, 0, W, H, CREAM, stroke=False)
    s.rect(60, 80, 960, 1040, STEEL_M, rx=50)
    s.rect(100, 120, 880, 960, NIGHT, rx=36)
    # the reflection: the light strip and a head, faint
    s.rect(160, 180, 760, 30, SLATE_M, stroke=False, rx=14)
    s.ellipse(540, 620, 150, 190, SLATE, stroke=False)
    s.path("M320 1080 Q340 840 540 840 Q740 840 760 1080 Z", SLATE, stroke=False)
    s.rect(680, 950, 260, 90, PAPER, sw=FINE, rx=8)  # a sticker in the corner: its words are game text
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.25), stroke=False)
    write("train_window", s)
    place("Detail_m30300 sticker", 640, 940, 340, 110)


def train_map():
    s = view_svg("The line map over the carriage's end door, faded by the sun.")
    s.rect(0, 0, W, H, CREAM, stroke=False)
    s.rect(0, 0, W, H, s.glow("light", 540, 0, 1000, AMBER, 0.35), stroke=False)
    s.rect(40, 240, 1000, 440, STEEL_M, rx=20)
    s.rect(70, 270, 940, 380, PAPER, rx=10)
    s.rect(90, 290, 900, 80, CREAM, stroke=False, rx=6)  # the line's name: game text
    s.line(140, 420, 940, 420, GREEN_L, 18)
    for i in range(5):
        s.circle(140 + i * 200, 420, 22, PAPER, sw=LINE)
    s.circle(940, 420, 30, RED_L, sw=LINE)
    s.rect(240, 760, 600, 540, STEEL_L)  # the end door under it
    s.rect(300, 820, 480, 300, NIGHT, sw=FINE, rx=14)
    write("train_map", s)
    place("Detail_m31600 names", 90, 290, 900, 80)


def main():
    os.makedirs(OUT, exist_ok=True)
    walk("platform2_walk_in", "Over the bridge from the back passage to platform 2, its lamp ahead.", AMBER,
         SLATE_L)
    walk("platform3_walk_out", "Over the plank from platform 3 to the last platform, its gates ahead.", AMBER_P,
         STEEL_M, gates=True)
    platform2_track()
    platform2_calendar()
    platform2_door()
    platform2_lock(False)
    platform2_lock(True)
    platform3_far_door()
    train_door()
    train_inside()
    train_right()
    train_left()
    seat_card()
    for name, side, extra in (("train_seat1", True, lambda s: None), ("train_seat2", False, lambda s: None),
                              ("train_seat3", True, lambda s: None), ("train_seat4", False, lambda s: None)):
        seat_close(name, f"Seat {name[-1]} of the animal carriage close up, its card on the backrest.", side,
                   extra)
    train_rule()
    train_cabinet()
    train_animal_lock(False)
    train_animal_lock(True)
    train_panel()
    train_bay()
    train_rack()
    train_window()
    train_map()
    wire()
    print("\n".join(LAYOUT))



# ---------------------------------------------------------------------------------------------------
# The scene: each view's drawing, its state pictures, its hot spots over what they stand for.

VIEWS = {
    -1700: "platform2_walk_in", -3000: "platform2_track", -4300: "platform2_calendar",
    -5600: "platform2_door", -6900: "platform2_lock", -8200: "platform2_lock_open",
    -9500: "platform3_far_door", -10800: "train_door", -12100: "train_inside", -13400: "train_right",
    -14700: "train_seat1", -16000: "train_seat2", -17300: "train_left", -18600: "train_seat3",
    -19900: "train_seat4", -21200: "train_rule", -22500: "train_animal_lock",
    -23800: "train_animal_lock_open", -25100: "train_cabinet", -26400: "train_panel", -27700: "train_bay",
    -29000: "train_rack", -30300: "train_window", -31600: "train_map", -32900: "platform3_walk_out",
}
PHOTOS = {14: "platform2_calendar", 19: "train_seat1", 20: "train_seat2", 21: "train_seat3",
          22: "train_seat4", 23: "train_rule"}


def wire():
    import station
    sc = station.scene
    canvas, local = station.canvas, station.local
    FLAT = ("color", "text", "font")

    def put(f, obj, rect, parent=None, drop=FLAT, **extra):
        at, size = canvas(*rect)
        if parent:
            at = local(rect, parent)
        sc.patch(f, obj, drop=drop, at=at, size=size, **extra)

    for x, art in VIEWS.items():
        sc.patch("views.scene", f"View_m{-x}_m11900", drop=("color",), art=art)
    # platform 2 at the track
    put("state_objects.scene", "R1_68_1_trainEOFF", P2_TRAIN, art="platform2_track_empty")
    put("state_objects.scene", "R1_68_2_trainEON", P2_TRAIN, art="platform2_track_red_train")
    put("state_objects.scene", "R1_68_3_trainFON", P2_TRAIN, art="platform2_track_green_train")
    x, y, w, h = P2_DOOR
    put("zoom_buttons.scene", "Expand080", (x - 16, y - 16, w + 32, h + 16), label='"the door to platform 3, zoom 80"')
    put("zoom_buttons.scene", "Expand068", (P2_CAL[0] - 5, P2_CAL[1] - 20, P2_CAL[2] + 10, P2_CAL[3] + 24),
        label='"the torn calendar, zoom 68"')
    put("zoom_buttons.scene", "Expand114", P2_STAND, label='"the ice-cream stand, zoom 114"')
    put("state_objects.scene", "Far_p2_door_open", P2_DOOR, drop=())
    # the door to platform 3 and its lock
    dr = (D_DOOR[0] - 26, D_DOOR[1] - 26, D_DOOR[2] + 52, D_DOOR[3] + 26)
    put("state_objects.scene", "R1_97_1_close", dr, art="platform2_door_closed")
    put("state_objects.scene", "R1_97_2_open", dr, art="platform2_door_open")
    put("zoom_buttons.scene", "Expand082", D_DOOR, parent=dr, label='"through the door to platform 3, zoom 82"')
    lx, ly, lw, lh = D_LOCK
    put("zoom_buttons.scene", "Expand081", (lx - 10, ly - 10, lw + 20, lh + 20), label='"the door\'s number lock, zoom 81"')
    put("views.scene", "Sign_m5600_m11900", (240, 150, 520, 70), drop=())
    # platform 3's far door, its plank, the WiFi sign
    fr = (F_DOOR[0] - 18, F_DOOR[1] - 18, F_DOOR[2] + 36, F_DOOR[3] + 18)
    put("state_objects.scene", "R1_100_1_dClose", fr, art="platform3_far_door_closed")
    put("state_objects.scene", "R1_100_2_dOpen", fr, art="platform3_far_door_open")
    put("state_objects.scene", "R1_100_3_bridgeON", F_PLANK, art="platform3_far_door_plank")
    put("state_objects.scene", "Use_Item021", F_PLANK, parent=fr)
    put("zoom_buttons.scene", "Expand127", (fr[0], fr[1], fr[2], 996 - fr[1]), parent=F_PLANK,
        label='"over the plank to the last platform, zoom 127"')
    put("zoom_buttons.scene", "Expand120", (F_WIFI[0] - 10, F_WIFI[1] - 10, F_WIFI[2] + 20, F_WIFI[3] + 20),
        label='"the WiFi sign, zoom 120"')
    # the train's door
    put("zoom_buttons.scene", "Expand095", T_DOORWAY, label='"board the train, zoom 95"')
    put("state_objects.scene", "Near_train_door_red", T_TRAIN, drop=())
    put("views.scene", "Detail_m10800_m11900", (90, T_EDGE + 20, 900, 80), drop=("color",),
        text='"MIND THE GAP"', font="56", textcolor="#0d1220")
    # inside the train
    put("zoom_buttons.scene", "Expand098", I_SEAT_L, label='"seat 2, zoom 98"')
    put("zoom_buttons.scene", "Expand100", I_SEAT_R, label='"seat 4, zoom 100"')
    put("zoom_buttons.scene", "Expand104", (I_PANEL[0] - 5, I_PANEL[1] - 10, I_PANEL[2], I_PANEL[3] + 20),
        label='"the door panel, zoom 104"')
    put("state_objects.scene", "R1_111_2_buttonON", I_PANEL, art="train_inside_panel_fitted")
    sc.patch("state_objects.scene", "R1_111_1_Red", art="train_inside_alarm")
    put("zoom_buttons.scene", "Expand097", R_SEAT1, label='"seat 1, zoom 97"')
    put("zoom_buttons.scene", "Expand111", R_ROWS,
        label='"the rows of seats, zoom 111"')
    put("zoom_buttons.scene", "Expand117", (R_MAP[0], R_MAP[1] - 10, R_MAP[2], R_MAP[3] + 20),
        label='"the line map over the door, zoom 117"')
    put("zoom_buttons.scene", "Expand102", L_CAB, label='"the staff cabinet, zoom 102"')
    put("zoom_buttons.scene", "Expand099", L_SEAT3, label='"seat 3, zoom 99"')
    put("zoom_buttons.scene", "Expand101", (L_RULE[0] - 10, L_RULE[1] - 10, L_RULE[2] + 20, L_RULE[3] + 20),
        label='"the carriage rule, zoom 101"')
    # the clues: the calendar's words on its page, the seats' cards, the rule's notice
    put("clues.scene", "Clue_M11_calendar", CAL_TEXT, drop=("color",), font="40",
        text='"The station closed\\nthe day after the 11th,\\nin the month after July.\\nDoor code: day, then month"')
    for n, x in ((1, -14700), (2, -16000), (3, -18600), (4, -19900)):
        put("clues.scene", f"Clue_M13_seat{n}", CARD, drop=("color",), art="train_seat_card", font="36")
    put("clues.scene", "Clue_M13_rule", (160, 320, 760, 270), drop=("color",), font="40")
    # the cabinet, its lock, what lies in it
    box = (CAB[0] - 20, CAB[1] - 10, CAB[2] + 40, CAB[3] + 20)
    put("state_objects.scene", "R1_121_1_close", box, art="train_cabinet_closed")
    for o in ("R1_121_2_open", "R1_121_3_trainOFF", "R1_121_4_buttonOFF"):
        put("state_objects.scene", o, box, art="train_cabinet_open")
    shelf = (390, CAB_SHELF - 120, 300, 120)
    put("items.scene", "item_bool017", shelf, parent=box, drop=())
    put("items.scene", "item_bool018", shelf, parent=box, drop=())
    put("zoom_buttons.scene", "Expand103", (CAB_LOCK[0] - 10, CAB_LOCK[1] - 10, CAB_LOCK[2] + 20, CAB_LOCK[3] + 20),
        label='"the cabinet\'s animal lock, zoom 103"')
    # the button's socket; the button fitted shows there
    for o in ("R1_121_1_buttonOFF", "R1_121_2_buttonON"):
        sc.patch("state_objects.scene", o, drop=FLAT)
    put("items.scene", "UseSpot_Item018", PN_SOCKET)
    put("state_objects.scene", "R1_110_1_buttonON", PN_SOCKET, drop=("color",), parent=None,
        art="train_panel_button")
    sc.patch("state_objects.scene", "R1_110_1_buttonON", parent="View_m26400_m11900")
    put("views.scene", "Detail_m26400_m11900", (PN[0] + 60, PN[1] + 40, PN[2] - 120, 100), drop=("color",),
        text='"Doors"', font="48", textcolor="#e8dcc0")
    # the seats' bay, the rack, the window, the map
    put("zoom_buttons.scene", "Expand112", BAY_RACK, label='"the luggage rack, zoom 112"')
    x, y, w, h = BAY_WINDOW
    put("zoom_buttons.scene", "Expand113", (x - 16, y - 16, w + 32, h + 32), label='"the window, zoom 113"')
    put("views.scene", "Detail_m27700_m11900", (640, 860, 320, 70), drop=("color",),
        text='"Feet off the seats"', font="28")
    put("views.scene", "Detail_m29000_m11900", (240, 960, 600, 90), drop=("color",),
        text='"Light luggage only"', font="44", textcolor="#e8dcc0")
    put("views.scene", "Detail_m30300_m11900", (640, 940, 340, 110), drop=("color",),
        text='"This window\\ndoes not open"', font="30")
    put("views.scene", "Detail_m31600_m11900", (90, 290, 900, 80), drop=("color",),
        text='"The Green Line"', font="48")
    sc.save()
    # the train door's hot spot stands on each train's picture under one shared name
    from svgkit import patch_line
    path = os.path.join(station.ROOT, "assets", "scene", "zoom_buttons.scene")
    with open(path) as fh:
        lines = fh.read().split("\n")
    for i, ln in enumerate(lines):
        if ln.startswith("Expand094 "):
            lines[i] = patch_line(ln, {"at": local(P2_TRAIN_DOOR, P2_TRAIN), "size": "150,530"}, drop=FLAT)
    with open(path, "w") as fh:
        fh.write("\n".join(lines))


if __name__ == "__main__":
    main()
