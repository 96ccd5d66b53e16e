#!/usr/bin/env python3
"""The drawings of row y = -5100: platform 1 turned left, its signs, boards, the train's coupling, the
rest room and what lies in it. Composes shared parts (tiles, lamps, benches, boards, trains) into each
view's SVG in assets/art/, so that the row keeps one hand. Run from the repository's root:

    python3 tools/art/row5100.py

Coordinates are a view's viewBox units (1080x1300); a state picture is drawn in the same units and cut
out of the view by its rectangle, so that it lies exactly over what it replaces (docs/art.md).
"""

import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

# The palette of docs/art.md, and the few mixes along its gradients used here.
NIGHT = "#0b1020"
INK = "#0d1220"
NAVY = "#141b2d"
SLATE = "#1c2438"
SLATE_L = "#3a4150"
STEEL = "#6a7080"
STEEL_L = "#c8c2b0"
CREAM = "#e8dcc0"
PAPER = "#f3ecd2"
AMBER = "#f0b040"
AMBER_P = "#ffd98a"
WOOD = "#7a4a2a"
WOOD_L = "#94603a"
RED = "#c8302c"
RED_L = "#a83030"
RED_D = "#3a1c24"
GREEN = "#2f9a4a"
BLUE = "#1e3a5c"
YELLOW = "#e0b030"
# mixes
SLATE_M = "#2c3448"  # slate to slate light: beams, joints in shadow
STEEL_M = "#4d5566"  # slate light to steel: the lit side of a pillar
CREAM_D = "#8c8270"  # tile joints on cream
CREAM_S = "#b8ab8c"  # cream in half shadow
WOOD_D = "#5a3520"  # wood in shadow
PAPER_D = "#6a6458"  # writing lines on paper
WINDOW = "#f3dca0"  # a lit window: paper tinted amber
GREEN_D = "#1f5a30"
GREEN_L = "#5cbf70"
BLUE_D = "#142840"
BRASS = "#c9a040"  # amber to steel light: brass and the coin
BRASS_D = "#8a6a2a"

W, H = 1080, 1300
LINE = 6
FINE = 3


def f(v):
    """A number as short as it stays exact enough."""
    if isinstance(v, float):
        s = f"{v:.1f}"
        return s[:-2] if s.endswith(".0") else s
    return str(v)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Svg:
    def __init__(self, w, h, comment):
        self.w, self.h = w, h
        self.comment = comment
        self.defs = []
        self.body = []
        self.ids = set()

    # gradients ---------------------------------------------------------------------------------
    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = f' stop-opacity="{f(s[2])}"' if len(s) > 2 else ""
            out.append(f'      <stop offset="{f(off)}" stop-color="{col}"{op}/>')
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
        """A soft pool of lamp light, from `opacity` at the centre to nothing."""
        return self.rad(gid, cx, cy, r, [(0, colour, opacity), (1, colour, 0)])

    # shapes ------------------------------------------------------------------------------------
    def note(self, text):
        self.body.append(f"  <!-- {text} -->")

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

    def polyline(self, points, colour=INK, sw=LINE):
        self.raw(f'<polyline points="{pts(points)}" fill="none" stroke="{colour}" stroke-width="{f(sw)}" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')

    def group(self, dx, dy):
        self.raw(f'<g transform="translate({f(dx)} {f(dy)})">')

    def end(self):
        self.raw("</g>")

    def render(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {f(self.w)} {f(self.h)}">',
               f"  <!-- {self.comment} -->"]
        if self.defs:
            out += ["  <defs>"] + self.defs + ["  </defs>"]
        out += self.body
        out.append("</svg>")
        return "\n".join(out) + "\n"


WRITTEN = {}


def write(name, svg):
    WRITTEN[name] = (svg.w, svg.h)
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(svg.render())


def at_size(x, y, w, h):
    """The scene's at= and size= of a rectangle given in a view's viewBox units."""
    return f"at={f(x + w / 2 - 540)},{f(650 - y - h / 2)} size={f(w)},{f(h)}"


class Cut:
    """A state picture cut out of a view: drawn in the view's units, shifted by its rectangle."""

    def __init__(self, x, y, w, h, comment):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.svg = Svg(w, h, comment)
        self.svg.group(-x, -y)

    def done(self, name):
        self.svg.end()
        write(name, self.svg)
        return at_size(self.x, self.y, self.w, self.h)


# ---------------------------------------------------------------------------------------------------
# Shared parts


def background(s, fill=NAVY):
    s.rect(0, 0, s.w, s.h, fill, stroke=False)


def lamp(s, gid, x, y, cord_top=0, r=120):
    """A sodium lamp hanging from the canopy: cord, shade, bulb and its glow."""
    s.line(x, cord_top, x, y - 40)
    s.circle(x, y, r, s.rad(gid, x, y, r, [(0, AMBER_P, 0.9), (1, AMBER, 0)]), stroke=False)
    s.path(f"M{x - 40} {y - 40} L{x + 40} {y - 40} L{x + 25} {y - 10} L{x - 25} {y - 10} Z", SLATE_L)
    s.ellipse(x, y - 16, 22, 8, "#ffe6a8", stroke=False)


def tiles(s, x, y, w, h, step_x, step_y, colour=CREAM_D):
    """Tile joints, in the wall's darker shade, at the fine weight."""
    xx = x + step_x
    while xx < x + w - 1:
        s.line(xx, y, xx, y + h, colour, FINE, cap="butt")
        xx += step_x
    yy = y + step_y
    while yy < y + h - 1:
        s.line(x, yy, x + w, yy, colour, FINE, cap="butt")
        yy += step_y


def floor_lines(s, y_top, y_bottom, vp, xs, colour=SLATE_M):
    """Joints of a floor receding to the vanishing point, from the bottom edge up to y_top."""
    vx, vy = vp
    for x in xs:
        t = (y_bottom - y_top) / (y_bottom - vy)
        s.line(x, y_bottom, x + (vx - x) * t, y_top, colour, FINE, cap="butt")


def floor_rows(s, y_top, y_bottom, n, x0=0, x1=W, colour=SLATE_M):
    """Cross joints of a receding floor, closer together towards the far end."""
    for i in range(1, n):
        t = (i / n) ** 1.8
        y = y_top + (y_bottom - y_top) * t
        s.line(x0, y, x1, y, colour, FINE, cap="butt")


def bench(s, x, y, w, seat_h=40, back_h=90, legs=True):
    """A wooden platform bench seen straight on: backrest slats over the seat, two legs."""
    # backrest
    s.rect(x + 10, y, w - 20, back_h * 0.42, WOOD_L)
    s.rect(x + 10, y + back_h * 0.52, w - 20, back_h * 0.42, WOOD_L)
    s.line(x + 30, y + back_h, x + 30, y + back_h + 6)
    s.line(x + w - 30, y + back_h, x + w - 30, y + back_h + 6)
    # seat
    s.rect(x, y + back_h + 6, w, seat_h, WOOD)
    s.line(x + 6, y + back_h + 6 + seat_h * 0.5, x + w - 6, y + back_h + 6 + seat_h * 0.5, WOOD_D, FINE)
    if legs:
        for lx in (x + 30, x + w - 30):
            s.rect(lx - 9, y + back_h + 6 + seat_h, 18, seat_h * 1.4, SLATE_L)


def bin_can(s, x, y, w, h, mark):
    """A platform rubbish bin; its mouth tells what goes in: a round hole, a slot, a wide flap."""
    s.rect(x, y + 20, w, h - 20, SLATE_L, rx=8)
    s.rect(x + 8, y + 28, 16, h - 40, STEEL_M, stroke=False)
    s.rect(x - 6, y, w + 12, 34, STEEL, rx=6)
    cx = x + w / 2
    band = y + h * 0.45
    s.rect(x + 10, band, w - 20, 26, BLUE, sw=FINE)
    if mark == "round":
        s.ellipse(cx, y + 17, w * 0.2, 9, INK, stroke=False)
    elif mark == "slot":
        s.rect(cx - w * 0.32, y + 12, w * 0.64, 10, INK, stroke=False)
    else:
        s.rect(cx - w * 0.3, y + 8, w * 0.6, 18, INK, stroke=False, rx=4)


def board_frame(s, x, y, w, h):
    """A departure board: sign-blue frame, dark face."""
    s.rect(x, y, w, h, BLUE, rx=10)
    s.rect(x + 24, y + 24, w - 48, h - 48, NIGHT)


def flap_row(s, x, y, w, h, lit=False):
    """A row of blank split-flap tiles; its words, where it has any, are game text."""
    n = int(w // (h * 0.62))
    gap = 8
    tw = (w - gap * (n - 1)) / n
    for i in range(n):
        tx = x + i * (tw + gap)
        s.rect(tx, y, tw, h, SLATE if not lit else SLATE_L, sw=FINE, rx=4)
        s.line(tx + 2, y + h / 2, tx + tw - 2, y + h / 2, NIGHT, FINE, cap="butt")


def heart_path(cx, cy, r):
    """A heart about 2r wide, its point down."""
    return (f"M{f(cx)} {f(cy + r)} C{f(cx - r * 1.6)} {f(cy)} {f(cx - r * 1.1)} {f(cy - r * 1.25)} "
            f"{f(cx)} {f(cy - r * 0.45)} C{f(cx + r * 1.1)} {f(cy - r * 1.25)} {f(cx + r * 1.6)} {f(cy)} "
            f"{f(cx)} {f(cy + r)} Z")


def clover(s, cx, cy, r, fill, stroke=True, sw=LINE, stem=True):
    """A four-leaf clover: four round leaves and a stem."""
    lr = r * 0.5
    if stem:
        s.path(f"M{f(cx)} {f(cy)} Q{f(cx + r * 0.2)} {f(cy + r * 0.8)} {f(cx + r * 0.55)} {f(cy + r * 1.15)}",
               "none", stroke=INK if stroke else fill, sw=sw * 1.6 if stroke else sw)
    leaves = ((0, -1), (1, 0), (0, 1), (-1, 0))
    # outlines first, then the fills over them: one silhouette, not four rings
    if stroke:
        for dx, dy in leaves:
            s.circle(cx + dx * lr, cy + dy * lr, lr, fill, stroke=stroke, sw=sw)
    for dx, dy in leaves:
        s.circle(cx + dx * lr, cy + dy * lr, lr - (sw / 2 if stroke else 0), fill, stroke=False)
    s.circle(cx, cy, lr * 0.8, fill, stroke=False)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn in sorted(VIEWS.items()):
        fn()
    print("\n".join(sorted(LAYOUT)))


LAYOUT = []
VIEWS = {}


def view(fn):
    VIEWS[fn.__name__] = fn
    return fn


def place(name, rect_attrs):
    LAYOUT.append(f"{name}: {rect_attrs}")


# ---------------------------------------------------------------------------------------------------
# (-1700, -5100): platform 1 turned left, facing the track. Train A stands broadside on the near
# track; on the right, the rest-room block stands on the platform with the sign panel, the bench and
# its sliding door; the bins stand in the left foreground.

L_VP = (540, 560)
L_EDGE = 850  # the platform's yellow edge
L_BLOCK = 620  # the rest-room block's front face starts here
L_TRAIN = (0, 270, 590, 550)  # the state pictures of train A: left of the block's side face
L_DOOR = (790, 540, 140, 456)  # the sliding door's opening
L_SIGNS = (646, 470, 136, 320)
L_BENCH = (628, 848, 144, 150)
L_BINS = (36, 930, 214, 236)


def train_car(s, x0, x1, top=300, bottom=760, gid="car", doors=(), windows=(), tail=None, light=300):
    """One car of train A broadside: steel roof, red side lit towards the lamp, windows, doors, bogies."""
    side = s.lin(gid, light - 500, 0, light + 500, 0,
                 [(0, RED_D), (0.45, RED_L), (0.55, RED_L), (1, RED_D)])
    s.path(f"M{x0} {top + 24} Q{x0} {top} {x0 + 24} {top} L{x1 - 24} {top} Q{x1} {top} {x1} {top + 24} Z",
           STEEL)
    s.rect(x0, top + 22, x1 - x0, bottom - top - 22, side)
    s.rect(x0, top + 300, x1 - x0, 22, STEEL_L, stroke=False)
    s.line(x0, top + 300, x1, top + 300, INK, FINE)
    s.line(x0, top + 322, x1, top + 322, INK, FINE)
    for wx, ww in windows:
        s.rect(wx, top + 80, ww, 130, WINDOW, rx=8)
        s.line(wx + 6, top + 150, wx + ww - 6, top + 150, "#d9c088", FINE)
    for dx in doors:
        s.rect(dx, top + 60, 110, bottom - top - 80, "#8a2828")
        s.line(dx + 55, top + 60, dx + 55, bottom - 20, INK, FINE)
        s.rect(dx + 14, top + 90, 30, 90, WINDOW, sw=FINE, rx=4)
        s.rect(dx + 66, top + 90, 30, 90, WINDOW, sw=FINE, rx=4)
    if tail is not None:
        s.circle(tail, bottom - 60, 11, RED, sw=FINE)
    # skirt and bogies
    s.rect(x0 + 4, bottom, x1 - x0 - 8, 16, SLATE_L, stroke=False)
    for bx in (x0 + 90, x1 - 90):
        if x0 - 40 < bx < x1 + 40:
            s.rect(bx - 70, bottom + 6, 140, 30, SLATE, sw=FINE)
            s.circle(bx - 38, bottom + 36, 18, SLATE_L)
            s.circle(bx + 38, bottom + 36, 18, SLATE_L)


def left_far_side(s):
    """What lies beyond the near track: the far wall, the far track."""
    wall = s.lin("farwall", 0, 180, 0, 640, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 180, W, 440, wall, stroke=False)
    # the far wall's panels and a dark window strip, all far and dim
    for x in range(40, W, 180):
        s.rect(x, 260, 120, 60, NAVY, sw=FINE)
    s.rect(0, 560, W, 14, SLATE_L, stroke=False)
    # the far track's pit and rails
    s.rect(0, 620, W, 70, INK, stroke=False)
    s.line(0, 640, W, 640, STEEL, 4)
    s.line(0, 668, W, 668, STEEL, 4)
    # the near track's pit and rails, under where the train stands
    s.rect(0, 690, W, L_EDGE - 690, NIGHT, stroke=False)
    s.rect(0, 690, W, 40, SLATE, stroke=False)
    s.line(0, 780, W, 780, STEEL, LINE)
    s.line(0, 828, W, 828, STEEL, LINE)
    for x in range(20, W, 90):
        s.rect(x, 786, 50, 36, SLATE, stroke=False)


def left_canopy(s):
    roof = s.lin("roof", 0, 0, 0, 180, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 0, W, 180, roof, stroke=False)
    vx, vy = L_VP
    for x in (-400, -100, 180, 420, 660, 900, 1180, 1480):
        t = 180 / vy
        s.line(x, 0, x + (vx - x) * t, 180, SLATE_M, LINE)
    s.line(0, 180, W, 180, INK, LINE)


def left_floor(s):
    fl = s.lin("floor", 0, 1300, 0, L_EDGE, [(0, "#5a6070"), (1, "#262c3c")])
    s.rect(0, L_EDGE, W, H - L_EDGE, fl, stroke=False)
    floor_lines(s, L_EDGE + 20, H, L_VP, range(-1500, 2700, 300))
    floor_rows(s, L_EDGE + 20, H, 5)
    s.rect(0, L_EDGE, W, 20, YELLOW, stroke=False)
    s.line(0, L_EDGE, W, L_EDGE, INK, LINE)
    s.rect(0, L_EDGE, W, H - L_EDGE, s.glow("pool", 330, 1040, 420, opacity=0.5), stroke=False)
    s.rect(0, L_EDGE, W, H - L_EDGE, s.glow("poolR", 860, 1120, 300, opacity=0.35), stroke=False)


def left_block(s, door_open=False):
    """The rest-room block: its side face towards the track, its tiled front with signs, bench, door."""
    x = L_BLOCK
    vx, vy = L_VP
    # side face, receding to the vanishing point
    t = 30 / (x - vx)
    s.poly([(x, 100), (x - 30, 100 + (vy - 100) * t), (x - 30, 1000 - (1000 - vy) * t), (x, 1000)], SLATE_L)
    front = s.lin("front", 1080, 0, x, 0, [(0, "#b8ab8c"), (0.55, CREAM), (1, "#d9cba8")])
    s.rect(x, 100, W - x + 10, 900, front)
    tiles(s, x, 180, W - x, 820, 46, 46)
    s.rect(x, 100, W - x + 10, 80, BLUE)
    s.line(x, 180, W, 180, INK, LINE)
    # skirting and the block's foot on the platform
    s.rect(x, 970, W - x + 10, 30, SLATE_L)
    sign_panel(s, *L_SIGNS)
    # the bench against the block, under the signs
    bx, by, bw, bh = L_BENCH
    bench(s, bx, by, bw, seat_h=30, back_h=70)
    # the sliding door, its pictogram plate above it
    dx, dy, dw, dh = L_DOOR
    s.rect(dx - 10, dy - 10, dw + 20, dh + 10, SLATE_L)
    inner = s.lin("restInner", 0, dy, 0, dy + dh, [(0, "#6a5a3a"), (1, "#2c2a2c")])
    s.rect(dx, dy, dw, dh, inner)
    s.rect(dx, dy + dh - 70, dw, 70, "#4a4640", stroke=False)
    s.rect(dx + 28, dy - 92, dw - 56, 70, BLUE, rx=8)
    pictogram(s, dx + dw / 2, dy - 57, 26)
    if not door_open:
        door_leaf(s, dx, dy, dw, dh)


def door_leaf(s, x, y, w, h, window=True):
    """A wooden sliding door leaf with its long handle and a frosted window."""
    s.rect(x, y, w, h, WOOD)
    s.rect(x + 12, y + 12, w - 24, h - 24, WOOD_L, stroke=False)
    if window:
        s.rect(x + w * 0.22, y + h * 0.12, w * 0.56, h * 0.24, STEEL_L, sw=FINE)
    s.rect(x + w - 30, y + h * 0.45, 12, h * 0.18, SLATE_L, sw=FINE, rx=5)


def pictogram(s, cx, cy, r):
    """The rest-room pictogram, a figure in cream: a round head and a body."""
    s.circle(cx, cy - r * 0.7, r * 0.34, CREAM, stroke=False)
    s.poly([(cx - r * 0.55, cy + r * 0.95), (cx - r * 0.35, cy - r * 0.25), (cx + r * 0.35, cy - r * 0.25),
            (cx + r * 0.55, cy + r * 0.95)], CREAM, stroke=False)


def left_bins(s):
    x, y, w, h = L_BINS
    bin_can(s, x + 4, y + 20, 96, h - 24, "round")
    bin_can(s, x + 112, y + 20, 96, h - 24, "slot")


def left_train(s, state):
    """Train A: two cars coupled ('ab'), or pulling away to the left with the far car gone ('c1')."""
    if state == "ab":
        train_car(s, -30, 270, gid="car1", windows=((40, 90),), doors=(150,))
        # the gangway and the coupling between the cars
        s.rect(268, 340, 30, 360, SLATE, sw=FINE)
        for yy in range(360, 700, 30):
            s.line(270, yy, 296, yy, INK, FINE)
        s.rect(262, 700, 42, 26, STEEL, sw=FINE)
        train_car(s, 298, 640, gid="car2", windows=((330, 100), (490, 90)), doors=())
    else:
        # the cars have parted: the near car is pulling out to the left, only its rear shows
        train_car(s, -30, 150, gid="car1", windows=((20, 90),), tail=128)
        s.rect(150, 690, 18, 26, STEEL, sw=FINE)


@view
def platform1_left():
    s = Svg(W, H, "Platform 1 turned left: train A across the track, the rest-room block on the right; "
                  "vanishing point (540, 560).")
    background(s)
    left_canopy(s)
    left_far_side(s)
    left_floor(s)
    left_block(s)
    lamp(s, "lampL", 300, 230, cord_top=0, r=130)
    left_bins(s)
    write("platform1_left", s)

    c = Cut(*L_TRAIN, "Train A coupled: its two cars broadside on the near track.")
    left_train(c.svg, "ab")
    place("R1_13_1_ab_trainA platform1_left_train_a", c.done("platform1_left_train_a"))
    c = Cut(*L_TRAIN, "Train A pulling away: the cars have parted, the near one leaves to the left.")
    left_train(c.svg, "c1")
    place("R1_13_2_c1_trainA platform1_left_train_a_leaving", c.done("platform1_left_train_a_leaving"))
    x, y, w, h = L_DOOR
    c = Cut(x - 10, y - 10, w + 160, h + 10, "The rest-room door slid open: the lit doorway, the leaf aside.")
    door_open_picture(c.svg, x, y, w, h)
    place("R1_13_4_dOpen platform1_left_restroom_open", c.done("platform1_left_restroom_open"))
    for name, r in (("Expand013 signs", L_SIGNS), ("Expand026 bench", L_BENCH), ("Expand035 door", (x, y - 100, w, h + 100)),
                    ("Expand046 bins", L_BINS)):
        place(name, at_size(*r))


def door_open_picture(s, x, y, w, h):
    inner = s.lin("litInner", 0, y, 0, y + h, [(0, AMBER_P), (1, "#b07020")])
    s.rect(x, y, w, h, inner)
    s.rect(x, y + h - 70, w, 70, "#8a6a3a", stroke=False)
    s.rect(x + 20, y + 60, 40, h - 150, "#d9b870", stroke=False)
    s.line(x, y + h - 70, x + w, y + h - 70, INK, FINE)
    # the leaf slid to the right, over the wall
    door_leaf(s, x + w - 10, y, w, h)




def sign_housings(x, y, w, h):
    """The centres and radius of the heart's and the clover's housings on a sign panel."""
    r = min(w * 0.4, h * 0.18)
    cx = x + w / 2
    return (cx, y + h * 0.27, r), (cx, y + h * 0.72, r)


def sign_panel(s, x, y, w, h):
    """The sign panel: a sign-blue board with two round housings, a heart socket over a clover one."""
    k = w / 136
    s.rect(x + 8 * k, y + 8 * k, w - 16 * k, h - 16 * k, BLUE, rx=10 * k)
    s.line(x + w / 2, y + h * 0.495 - 10 * k, x + w / 2, y + h * 0.495 + 10 * k, BLUE_D, FINE)
    (hx, hy, r), (cx, cy, _) = sign_housings(x, y, w, h)
    for i, (px, py) in enumerate(((hx, hy), (cx, cy))):
        s.circle(px, py, r, SLATE_L)
        s.circle(px, py, r * 0.78, NIGHT, sw=FINE)
        if i == 0:
            s.path(heart_path(px, py + r * 0.04, r * 0.42), SLATE, sw=FINE)
        else:
            clover(s, px, py - r * 0.04, r * 0.48, SLATE, sw=FINE, stem=False)
    # four bolts hold the board to the wall
    for bx, by in ((x + 20 * k, y + 20 * k), (x + w - 20 * k, y + 20 * k), (x + 20 * k, y + h - 20 * k),
                   (x + w - 20 * k, y + h - 20 * k)):
        s.circle(bx, by, 4 * k, STEEL, stroke=False)


def sign_lit(s, gid, px, py, r, which):
    """A socket lit: the piece set in it glows amber, its rim lit."""
    s.circle(px, py, r * 1.25, s.rad(gid, px, py, r * 1.25, [(0, AMBER_P, 0.8), (0.6, AMBER, 0.35),
                                                                 (1, AMBER, 0)]), stroke=False)
    s.circle(px, py, r, STEEL_L)
    s.circle(px, py, r * 0.78, "#3a2a10", sw=FINE)
    if which == "heart":
        s.path(heart_path(px, py + r * 0.04, r * 0.5), AMBER_P, sw=LINE)
    else:
        clover(s, px, py - r * 0.04, r * 0.56, AMBER_P, sw=LINE, stem=False)


def sign_cuts(prefix, x, y, w, h, names):
    """The heart and clover lit pictures of a sign panel drawn at (x, y, w, h)."""
    out = {}
    for (px, py, r), which, obj in zip(sign_housings(x, y, w, h), ("heart", "clover"), names):
        e = r * 1.25
        c = Cut(px - e, py - e, 2 * e, 2 * e, f"The {which} sign lit: the {which} set in its socket glows.")
        sign_lit(c.svg, "lit", px, py, r, which)
        place(f"{obj} {prefix}_{which}_lit", c.done(f"{prefix}_{which}_lit"))
        out[which] = (px - e, py - e, 2 * e, 2 * e)
    return out


def plain_wall(s, x, y, w, h, step=46, light=(540, 300)):
    """Cream tiles, lit towards a point and darker away from it."""
    g = s.rad("wallLight", light[0], light[1], 900, [(0, CREAM), (0.6, "#d9cba8"), (1, CREAM_S)])
    s.rect(x, y, w, h, g, stroke=False)
    tiles(s, x, y, w, h, step, step)


# ---------------------------------------------------------------------------------------------------
# (-3000, -5100): the signs from further back, and (-4300, -5100): the signs close up.

SF_PANEL = (395, 170, 290, 700)
SC_PANEL = (300, 40, 480, 1100)


@view
def platform1_signs_far():
    s = Svg(W, H, "The heart and clover signs on the rest-room block, seen from a few steps back.")
    background(s)
    plain_wall(s, 0, 110, W, 1000, step=92, light=(480, 300))
    s.rect(0, 0, W, 110, BLUE, stroke=False)
    s.line(0, 110, W, 110, INK, LINE)
    lamp(s, "lampS", 820, 60, cord_top=-40, r=110)
    sign_panel(s, *SF_PANEL)
    # the bench's backrest below, the skirting and the platform's floor
    s.rect(0, 1110, W, 40, SLATE_L)
    fl = s.lin("floor", 0, 1300, 0, 1150, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1150, W, 150, fl, stroke=False)
    s.rect(210, 960, 560, 60, WOOD_L)
    s.rect(210, 1040, 560, 60, WOOD_L)
    s.rect(0, 1150, W, 150, s.glow("pool", 480, 1200, 500, opacity=0.4), stroke=False)
    # the edge of the door frame at the right
    s.rect(960, 300, 140, 820, SLATE_L)
    s.rect(990, 330, 100, 790, WOOD)
    write("platform1_signs_far", s)
    cuts = sign_cuts("platform1_signs_far", *SF_PANEL, ("R1_14_1_heartON", "R1_14_2_cloverON"))
    place("Expand014 panel", at_size(*SF_PANEL))


@view
def platform1_signs():
    s = Svg(W, H, "The sign panel straight on: the heart socket over the clover socket.")
    background(s)
    plain_wall(s, 0, 0, W, H, step=138, light=(540, 200))
    sign_panel(s, *SC_PANEL)
    write("platform1_signs", s)
    cuts = sign_cuts("platform1_signs", *SC_PANEL, ("R1_15_2_heatON", "R1_15_3_cloverON"))
    place("Use_Item002 heart", at_size(*cuts["heart"]))
    place("Use_Item008 clover", at_size(*cuts["clover"]))


if __name__ == "__main__":
    main()
