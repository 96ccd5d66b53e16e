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

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403  (the station's kit: drawing, parts, placing)

script(__file__)

# Mixes used only in this row.
GREEN_D = "#1f5a30"
GREEN_L = "#5cbf70"


def main():
    for name, fn in sorted(VIEWS.items()):
        fn()
    print("\n".join(sorted(LAYOUT)))


LAYOUT = []
VIEWS = {}


def row_view(fn):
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
L_BINS = (24, 930, 400, 236)


def left_far_side(s):
    """What lies beyond the near track: the far wall, the far track."""
    wall = s.lin("farwall", 0, 180, 0, 640, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 180, W, 440, wall, ink=False)
    # the far wall's panels and a dark window strip, all far and dim
    for x in range(40, W, 180):
        s.rect(x, 260, 120, 60, NAVY, width=FINE)
    s.rect(0, 560, W, 14, SLATE_L, ink=False)
    # the far track's pit and rails
    s.rect(0, 620, W, 70, INK, ink=False)
    s.line(0, 640, W, 640, STEEL, 4)
    s.line(0, 668, W, 668, STEEL, 4)
    # the near track's pit and rails, under where the train stands
    s.rect(0, 690, W, L_EDGE - 690, NIGHT, ink=False)
    s.rect(0, 690, W, 40, SLATE, ink=False)
    s.line(0, 780, W, 780, STEEL, LW)
    s.line(0, 828, W, 828, STEEL, LW)
    for x in range(20, W, 90):
        s.rect(x, 786, 50, 36, SLATE, ink=False)


def left_canopy(s):
    roof = s.lin("roof", 0, 0, 0, 180, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 0, W, 180, roof, ink=False)
    vx, vy = L_VP
    for x in (-400, -100, 180, 420, 660, 900, 1180, 1480):
        t = 180 / vy
        s.line(x, 0, x + (vx - x) * t, 180, SLATE_M, LW)
    s.line(0, 180, W, 180, INK, LW)


def left_floor(s):
    fl = s.lin("floor", 0, 1300, 0, L_EDGE, [(0, "#5a6070"), (1, "#262c3c")])
    s.rect(0, L_EDGE, W, H - L_EDGE, fl, ink=False)
    floor_lines(s, L_EDGE + 20, H, L_VP, range(-1500, 2700, 300))
    floor_rows(s, L_EDGE + 20, H, 5)
    s.rect(0, L_EDGE, W, 20, YELLOW, ink=False)
    s.line(0, L_EDGE, W, L_EDGE, INK, LW)
    s.rect(0, L_EDGE, W, H - L_EDGE, s.light("pool", 330, 1040, 420, opacity=0.5), ink=False)
    s.rect(0, L_EDGE, W, H - L_EDGE, s.light("poolR", 860, 1120, 300, opacity=0.35), ink=False)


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
    s.line(x, 180, W, 180, INK, LW)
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
    s.rect(dx, dy + dh - 70, dw, 70, "#4a4640", ink=False)
    s.rect(dx + 28, dy - 92, dw - 56, 70, BLUE, rx=8)
    pictogram(s, dx + dw / 2, dy - 57, 26)
    if not door_open:
        door_leaf(s, dx, dy, dw, dh)


# Five bins in a row, as many as the back passage's sign (Clue_M6_bins) gives days for, left to right.
# They are alike: what goes in each is told by the two signs together, not by the bins (M6).
BIN_COUNT = 5


def left_bins(s):
    x, y, w, h = L_BINS
    for i in range(BIN_COUNT):
        bin_can(s, x + 8 + i * 78, y + 20, 66, h - 24)


def left_train(s, state):
    """Train A: two cars coupled ('ab'), or pulling away to the left with the far car gone ('c1')."""
    if state == "ab":
        train_car(s, -30, 270, gid="car1", windows=((40, 90),), doors=(150,))
        # the gangway and the coupling between the cars
        s.rect(268, 340, 30, 360, SLATE, width=FINE)
        for yy in range(360, 700, 30):
            s.line(270, yy, 296, yy, INK, FINE)
        s.rect(262, 700, 42, 26, STEEL, width=FINE)
        train_car(s, 298, 640, gid="car2", windows=((330, 100), (490, 90)), doors=())
    else:
        # the cars have parted: the near car is pulling out to the left, only its rear shows
        train_car(s, -30, 150, gid="car1", windows=((20, 90),), tail=128)
        s.rect(150, 690, 18, 26, STEEL, width=FINE)


@row_view
def platform1_left():
    s = drawing(W, H, "Platform 1 turned left: train A across the track, the rest-room block on the right; "
                  "vanishing point (540, 560).")
    background(s)
    left_canopy(s)
    left_far_side(s)
    left_floor(s)
    left_block(s)
    hanging_lamp(s, "lampL", 300, 230, top=0, glow_r=130)
    left_bins(s)
    save("platform1_left", s)

    c = Cut(*L_TRAIN, "Train A coupled: its two cars broadside on the near track.")
    left_train(c.svg, "ab")
    place("R1_13_1_ab_trainA platform1_left_train_a", c.done("platform1_left_train_a"))
    c = Cut(*L_TRAIN, "Train A pulling away: the cars have parted, the near one leaves to the left.")
    left_train(c.svg, "c1")
    place("R1_13_2_c1_trainA platform1_left_train_a_leaving", c.done("platform1_left_train_a_leaving"))
    x, y, w, h = L_DOOR
    c = Cut(x, y, w, h, "The rest-room door slid open: the lit doorway, the leaf in its pocket.")
    door_open_picture(c.svg, x, y, w, h)
    place("R1_13_4_dOpen platform1_left_restroom_open", c.done("platform1_left_restroom_open"))
    # The sign panel's sockets lit as the signs close up (-4300, -5100) have them, shown with their pictures.
    sign_cuts("platform1_left_signs", *L_SIGNS, ("Far_left_heart_lit", "Far_left_clover_lit"))
    for name, r in (("Expand013 signs", L_SIGNS), ("Expand026 bench", L_BENCH), ("Expand035 door", (x, y - 100, w, h + 100)),
                    ("Expand046 bins", L_BINS)):
        place(name, at_size(*r))


def door_open_picture(s, x, y, w, h):
    inner = s.lin("litInner", 0, y, 0, y + h, [(0, AMBER_P), (1, "#b07020")])
    s.rect(x, y, w, h, inner)
    s.rect(x, y + h - 70, w, 70, "#8a6a3a", ink=False)
    s.rect(x + 20, y + 60, 40, h - 150, "#d9b870", ink=False)
    s.line(x, y + h - 70, x + w, y + h - 70, INK, FINE)
    # the leaf slid into its pocket: its edge and pull still show at the side of the doorway
    door_leaf(s, x, y, w, h, shift=w - 48)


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
        s.circle(px, py, r * 0.78, NIGHT, width=FINE)
        if i == 0:
            s.path(heart_path(px, py + r * 0.04, r * 0.42), SLATE, width=FINE)
        else:
            clover(s, px, py - r * 0.04, r * 0.48, SLATE, width=FINE, stem=False)
    # four bolts hold the board to the wall
    for bx, by in ((x + 20 * k, y + 20 * k), (x + w - 20 * k, y + 20 * k), (x + 20 * k, y + h - 20 * k),
                   (x + w - 20 * k, y + h - 20 * k)):
        s.circle(bx, by, 4 * k, STEEL, ink=False)


def sign_lit(s, gid, px, py, r, which):
    """A socket lit: the plate set in it lit from behind, its rim lit."""
    s.circle(px, py, r * 1.25, s.rad(gid, px, py, r * 1.25, [(0, AMBER_P, 0.8), (0.6, AMBER, 0.35),
                                                                 (1, AMBER, 0)]), ink=False)
    s.circle(px, py, r, STEEL_L)
    s.circle(px, py, r * 0.78, "#3a2a10", width=FINE)
    s.circle(px, py, r * 0.74, s.rad(gid + "In", px, py, r * 0.74, [(0, AMBER_P, 0.9), (1, AMBER, 0.5)]),
             ink=False)
    # the plate the player set in it, as the item strip showed it
    if which == "heart":
        draw_item(s, "heart", px, py + r * 0.04, r * 1.45)
    else:
        draw_item(s, "clover", px, py + r * 0.06, r * 1.6)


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


# ---------------------------------------------------------------------------------------------------
# (-3000, -5100): the signs from further back, and (-4300, -5100): the signs close up.

SF_PANEL = (395, 170, 290, 700)
SF_DOOR = (990, 330, 90, 790)  # the rest-room door's edge, at the picture's right
SC_PANEL = (300, 40, 480, 1100)


@row_view
def platform1_signs_far():
    s = drawing(W, H, "The heart and clover signs on the rest-room block, seen from a few steps back.")
    background(s)
    plain_wall(s, 0, 110, W, 1000, step=92, light=(480, 300))
    s.rect(0, 0, W, 110, BLUE, ink=False)
    s.line(0, 110, W, 110, INK, LW)
    hanging_lamp(s, "lampS", 820, 60, top=-40, glow_r=110)
    sign_panel(s, *SF_PANEL)
    # the bench's backrest below, the skirting and the platform's floor
    s.rect(0, 1110, W, 40, SLATE_L)
    fl = s.lin("floor", 0, 1300, 0, 1150, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1150, W, 150, fl, ink=False)
    s.rect(210, 960, 560, 60, WOOD_L)
    s.rect(210, 1040, 560, 60, WOOD_L)
    s.rect(0, 1150, W, 150, s.light("pool", 480, 1200, 500, opacity=0.4), ink=False)
    # the edge of the rest-room door's frame at the right, its doorway dark: the door shut or slid open
    # lies over it, shown with the door's own pictures (-12100, -5100)
    s.rect(960, 300, 140, 820, SLATE_L)
    s.rect(990, 330, 100, 790, NIGHT)
    save("platform1_signs_far", s)
    c = Cut(*SF_DOOR, "The edge of the rest-room door, shut.")
    c.svg.rect(990, 330, 100, 790, WOOD)
    c.svg.rect(1004, 344, 90, 762, WOOD_L, ink=False)
    place("Far_signs_door_closed platform1_signs_far_door_closed", c.done("platform1_signs_far_door_closed"))
    c = Cut(*SF_DOOR, "The edge of the rest-room door slid open: the lit room beyond.")
    inner = c.svg.lin("litInner", 0, 330, 0, 1120, [(0, AMBER_P), (1, "#b07020")])
    c.svg.rect(990, 330, 100, 790, inner)
    c.svg.rect(990, 1000, 100, 120, "#8a6a3a", ink=False)
    c.svg.line(990, 1000, 1090, 1000, INK, FINE)
    place("Far_signs_door_open(ing) platform1_signs_far_door_open", c.done("platform1_signs_far_door_open"))
    cuts = sign_cuts("platform1_signs_far", *SF_PANEL, ("R1_14_1_heartON", "R1_14_2_cloverON"))
    place("Expand014 panel", at_size(*SF_PANEL))


@row_view
def platform1_signs():
    s = drawing(W, H, "The sign panel straight on: the heart socket over the clover socket.")
    background(s)
    plain_wall(s, 0, 0, W, H, step=138, light=(540, 200))
    sign_panel(s, *SC_PANEL)
    save("platform1_signs", s)
    cuts = sign_cuts("platform1_signs", *SC_PANEL, ("R1_15_2_heatON", "R1_15_3_cloverON"))
    place("Use_Item002 heart", at_size(*cuts["heart"]))
    place("Use_Item008 clover", at_size(*cuts["clover"]))


# ---------------------------------------------------------------------------------------------------
# The departure board, shown by (-5600, -5100), (-9500, -5100) and (-25100, -5100) while a train leaves:
# the time of the next departure is game text on its own state picture in the first row's window.

BOARD_TIME = (120, 430, 300, 170)


@row_view
def platform1_board():
    s = drawing(W, H, "The departure board under the canopy, straight on; its words are game text.")
    background(s)
    roof = s.lin("roof", 0, 0, 0, 260, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 0, W, 260, roof, ink=False)
    for x in range(-60, W + 100, 180):
        s.line(x, 0, x, 260, SLATE_M, LW)
    s.rect(0, 1100, W, 200, SLATE, ink=False)
    # hanging rods
    for x in (250, 830):
        s.line(x, 0, x, 200, STEEL, 10)
        s.line(x, 0, x, 200, INK, 2)
    s.rect(60, 180, 960, 880, s.light("boardGlow", 540, 600, 700, colour=AMBER, opacity=0.12), ink=False)
    board_frame(s, 70, 190, 940, 860)
    # the header band, its word is game text
    s.rect(94, 214, 892, 120, BLUE_D, ink=False)
    s.circle(160, 274, 38, STEEL_L)
    s.line(160, 274, 160, 248, INK, FINE)
    s.line(160, 274, 180, 284, INK, FINE)
    # the first row: the time window (its time is the state picture), the destination, the platform
    tx, ty, tw, th = BOARD_TIME
    s.rect(tx, ty, tw, th, NIGHT, width=FINE, rx=6)
    flap_row(s, 450, 455, 420, 120)
    s.rect(890, 455, 90, 120, SLATE, width=FINE, rx=4)
    for i, y in enumerate((640, 790, 940)):
        s.line(100, y - 20, 980, y - 20, SLATE, FINE)
        flap_row(s, 130, y, 270, 80)
        flap_row(s, 450, y, 420, 80)
        s.rect(890, y, 90, 80, SLATE, width=FINE, rx=4)
    save("platform1_board", s)

    t = drawing(tw, th, "The time of the next departure on the board: a lit window, the time is game text.")
    t.rect(0, 0, tw, th, "#1a1a20", ink=False)
    t.rect(6, 6, tw - 12, th - 12, "#1a1a20", stroke="#3a2a10", width=FINE, rx=6)
    t.rect(6, 6, tw - 12, th - 12, t.light("lit", tw / 2, th / 2, tw * 0.6, opacity=0.18), ink=False)
    t.line(14, th / 2, tw - 14, th / 2, NIGHT, FINE)
    save("platform1_board_time", t)
    place("board time", at_size(*BOARD_TIME))


# ---------------------------------------------------------------------------------------------------
# (-6900, -5100): the bench by the rest room, with a sticker above it; (-8200, -5100): the sticker.

STICKER = (610, 300, 200, 200)


def seated_figure(s, cx, cy, r, colour=CREAM):
    """The priority-seat pictogram: a figure sitting, leaning on a cane."""
    s.circle(cx - r * 0.1, cy - r * 0.95, r * 0.24, colour, ink=False)
    s.poly([(cx - r * 0.38, cy - r * 0.62), (cx + r * 0.12, cy - r * 0.62), (cx + r * 0.1, cy + r * 0.05),
            (cx - r * 0.3, cy + r * 0.05)], colour, ink=False)
    s.poly([(cx - r * 0.3, cy - r * 0.05), (cx + r * 0.45, cy - r * 0.05), (cx + r * 0.45, cy + r * 0.75),
            (cx + r * 0.25, cy + r * 0.75), (cx + r * 0.25, cy + r * 0.15), (cx - r * 0.3, cy + r * 0.15)],
           colour, ink=False)
    s.line(cx + r * 0.1, cy - r * 0.4, cx + r * 0.6, cy - r * 0.1, colour, r * 0.1)
    s.line(cx + r * 0.6, cy - r * 0.2, cx + r * 0.6, cy + r * 0.75, colour, r * 0.09)
    # the seat it sits on
    s.rect(cx - r * 0.55, cy + r * 0.12, r * 0.7, r * 0.14, colour, ink=False)
    s.line(cx - r * 0.5, cy + r * 0.26, cx - r * 0.5, cy + r * 0.75, colour, r * 0.09)


def sticker(s, x, y, w, h):
    s.rect(x, y, w, h, BLUE, rx=w * 0.1)
    s.rect(x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.88, BLUE, stroke=STEEL_L, width=FINE, rx=w * 0.07)
    seated_figure(s, x + w * 0.47, y + h * 0.47, w * 0.3)


@row_view
def platform1_bench():
    s = drawing(W, H, "The bench against the rest-room block, straight on; a sticker on the tiles above it.")
    background(s)
    plain_wall(s, 0, 0, W, 1040, step=92, light=(500, 420))
    s.rect(0, 1010, W, 40, SLATE_L)
    fl = s.lin("floor", 0, 1300, 0, 1050, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1050, W, 250, fl, ink=False)
    s.rect(0, 1050, W, 250, s.light("pool", 500, 1120, 520, opacity=0.45), ink=False)
    sticker(s, *STICKER)
    bench(s, 110, 620, 860, seat_h=70, back_h=220)
    save("platform1_bench", s)
    place("Expand027 sticker", at_size(*STICKER))


@row_view
def platform1_bench_sticker():
    s = drawing(W, H, "The priority-seat sticker above the bench, close up.")
    background(s)
    plain_wall(s, 0, 0, W, H, step=276, light=(540, 400))
    sticker(s, 190, 170, 700, 700)
    save("platform1_bench_sticker", s)


# ---------------------------------------------------------------------------------------------------
# (-10800, -5100): between the two cars of train A, the coupling. The view shows it undone; the state
# picture shows it closed, as it stays until the second ride parts the cars.

COUPLING = (300, 100, 480, 920)


def car_end(s, x0, x1, gid, face_right):
    side = s.lin(gid, x0, 0, x1, 0, [(0, RED_S if face_right else RED_L), (1, RED_L if face_right else RED_S)])
    s.rect(x0, 60, x1 - x0, 960, side)
    s.rect(x0, 60, x1 - x0, 50, STEEL)
    s.rect(x0, 760, x1 - x0, 34, STEEL_L, ink=False)
    s.line(x0, 760, x1, 760, INK, FINE)
    s.line(x0, 794, x1, 794, INK, FINE)
    # the end door's window and the buffers' beam
    wx = x1 - 190 if face_right else x0 + 60
    s.rect(wx, 230, 130, 240, WINDOW, rx=10)
    s.rect(x0, 1000, x1 - x0, 60, SLATE_L)


@row_view
def train_a_coupling():
    s = drawing(W, H, "Between two cars of train A, straight on from platform 1: the gangway and the coupler, "
                      "undone; through the gap the far wall and its lamp, the track under the cars, the platform's "
                      "edge at the foot.")
    background(s, NIGHT)
    s.note("Through the gap: the far side's tiled wall, its lamp, the track pit.")
    tiled_wall(s, "farWall", 300, 0, 480, 1060, lit_y=700, step=60)
    s.rect(300, 0, 480, 1060, NIGHT, ink=False, opacity=0.35)
    wall_lamp(s, "farLamp", 540, 300, size=0.8)
    s.rect(0, 1040, W, 150, INK, ink=False)
    for x in range(0, W, 90):
        s.rect(x + 10, 1080, 60, 40, SLATE, ink=False)
    s.line(0, 1100, W, 1100, STEEL, LW)
    s.line(0, 1150, W, 1150, STEEL, LW)
    car_end(s, -10, 360, "carL", True)
    car_end(s, 720, 1090, "carR", False)
    s.rect(360, 60, 360, 960, s.light("gap", 540, 400, 420, colour=AMBER, opacity=0.15), ink=False)
    s.note("Platform 1's edge at the foot of the picture, lit by its lamp.")
    s.rect(0, 1190, W, 110, s.lin("platform", 0, 1190, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    platform_edge(s, 1190)
    s.rect(0, 1190, W, 110, s.light("platformPool", 540, 1300, 600, 0.45), ink=False)
    s.rect(0, 0, W, 1190, s.light("carsLit", 540, 1200, 900, 0.22), ink=False)
    # the gangway's bellows, folded back against each car end
    for x in (360, 672):
        s.rect(x, 160, 48, 640, SLATE)
        for y in range(190, 800, 40):
            s.line(x + 4, y, x + 44, y, INK, FINE)
    # the couplers, parted: a gap between the knuckles
    for x, d in ((360, 1), (720, -1)):
        s.rect(min(x, x + d * 110), 860, 110, 70, STEEL)
        s.rect(min(x + d * 110, x + d * 150), 840, 40, 110, STEEL_L)
    s.line(510, 895, 570, 895, STEEL, FINE)
    save("train_a_coupling", s)

    c = Cut(*COUPLING, "The coupling closed: the knuckles locked together, the gangway joined.")
    g = c.svg
    g.rect(360, 160, 360, 640, SLATE)
    for y in range(190, 800, 40):
        g.line(364, y, 716, y, INK, FINE)
    g.rect(470, 160, 140, 640, SLATE_M, ink=False)
    for y in range(190, 800, 40):
        g.line(474, y, 606, y, INK, FINE)
    g.rect(360, 860, 360, 70, STEEL)
    g.rect(500, 830, 80, 130, STEEL_L)
    g.circle(540, 895, 16, SLATE_L)
    g.rect(530, 790, 20, 50, YELLOW, width=FINE)
    place("R1_42_1_b_renketu train_a_coupling_closed", c.done("train_a_coupling_closed"))


# ---------------------------------------------------------------------------------------------------
# (-12100, -5100): the rest-room door, straight on; the lock beside it on the wall.

RD_DOOR = (330, 260, 360, 880)
RD_LOCK = (760, 590, 120, 170)
RD_STATE = (330, 260, 360, 880)  # the doorway: the leaf slides into the wall


def lock_plate(s, x, y, w, h):
    """The steel plate of the rest-room door's lock; its key switch, empty or with the key in it, is drawn
    over it with the lock close-up's own pictures (-13400, -5100)."""
    s.rect(x, y, w, h, SLATE_L, rx=10)
    s.circle(x + w / 2, y + h * 0.82, w * 0.07, RED, width=FINE)


RD_SWITCH = (RD_LOCK[0] + RD_LOCK[2] / 2, RD_LOCK[1] + RD_LOCK[3] * 0.42)
RD_SWITCH_STATE = (RD_SWITCH[0] - 40, RD_SWITCH[1] - 40, 80, 80)


def restroom_inside(s, x, y, w, h, gid):
    inner = s.lin(gid, 0, y, 0, y + h, [(0, AMBER_P), (1, "#b07020")])
    s.rect(x, y, w, h, inner)
    s.rect(x + w * 0.08, y + h * 0.1, w * 0.84, h * 0.62, "#e8d090", ink=False)
    tiles(s, x + w * 0.08, y + h * 0.1, w * 0.84, h * 0.62, w * 0.14, w * 0.14, "#c8a860")
    s.rect(x, y + h * 0.8, w, h * 0.2, "#8a6a3a", ink=False)
    s.line(x, y + h * 0.8, x + w, y + h * 0.8, INK, FINE)


@row_view
def restroom_door():
    s = drawing(W, H, "The rest-room door straight on, a sliding door in the tiled block; its lock on the wall.")
    background(s)
    plain_wall(s, 0, 0, W, 1140, step=92, light=(540, 300))
    s.rect(0, 0, W, 80, BLUE, ink=False)
    s.line(0, 80, W, 80, INK, LW)
    s.rect(0, 1120, W, 40, SLATE_L)
    fl = s.lin("floor", 0, 1300, 0, 1160, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1160, W, 140, fl, ink=False)
    s.rect(0, 1160, W, 140, s.light("pool", 540, 1180, 500, opacity=0.4), ink=False)
    x, y, w, h = RD_DOOR
    s.rect(x - 20, y - 20, w + 40, h + 20, SLATE_L)
    restroom_inside(s, x, y, w, h, "inside")
    s.rect(x + 70, 120, w - 140, 120, BLUE, rx=12)
    pictogram(s, x + w / 2, 182, 46)
    lock_plate(s, *RD_LOCK)
    save("restroom_door", s)
    for name, obj, key, note in (
            ("restroom_door_lock_keyhole", "Far_door_lock_keyhole", False, "The lock beside the door, its slot empty."),
            ("restroom_door_lock_key", "Far_door_lock_key", True, "The lock beside the door, the key turned in it.")):
        c = Cut(*RD_SWITCH_STATE, note)
        key_switch(c.svg, key=key, at=RD_SWITCH, k=0.46)
        place(f"{obj} {name}", c.done(name))

    for name, obj, shift, note in (
            ("restroom_door_closed", "R1_43_1_b_key", 0, "The rest-room door shut and locked."),
            ("restroom_door_opening", "R1_43_2_open1", w * 0.5, "The rest-room door half slid into the wall."),
            ("restroom_door_open", "R1_43_3_open2", w - 48, "The rest-room door open, slid into the wall.")):
        c = Cut(*RD_STATE, note)
        if shift:
            restroom_inside(c.svg, x, y, w, h, "inside")
        door_leaf(c.svg, x, y, w, h, shift=shift)
        place(f"{obj} {name}", c.done(name))
    place("Expand038 door", at_size(*RD_DOOR))
    place("Expand036 lock", at_size(*RD_LOCK))


# ---------------------------------------------------------------------------------------------------
# (-14700, -5100): inside the rest room. The figure-button panel and the staff cabinet it opens, the
# box with the number lock on its shelf, the coin on the bench.

RR_PANEL = (30, 330, 390, 130)  # the four buttons in a row, as close up
RR_CAB = (430, 200, 350, 700)  # the cabinet and the swing of its door
RR_CAB_BODY = (430, 240, 230, 640)
RR_BOX = (812, 408, 196, 146)
RR_COIN = (257, 823, 130, 130)
RR_COIN_AT = (322, 888)
RR_RAMP_AT, RR_RAMP_SIZE = (545, 770), 200  # the ramp's design square in the cabinet
COIN_FACE = "#d6c596"  # the coin's own colour (item_defs: steel light to amber)


FIGURES = ("window", "square", "stack", "frame")  # the order of the puzzle's buttons 0 to 3


def figure(s, kind, cx, cy, r, colour, sw):
    """A figure of closed rooms: the square one, the frame (a square in a square) two, the stack three, the
    window four."""
    if kind == "square":
        s.rect(cx - r, cy - r, 2 * r, 2 * r, "none", stroke=colour, width=sw)
    elif kind == "frame":
        s.rect(cx - r, cy - r, 2 * r, 2 * r, "none", stroke=colour, width=sw)
        s.rect(cx - r * 0.45, cy - r * 0.45, r * 0.9, r * 0.9, "none", stroke=colour, width=sw)
    elif kind == "window":
        s.rect(cx - r, cy - r, 2 * r, 2 * r, "none", stroke=colour, width=sw)
        s.line(cx, cy - r, cx, cy + r, colour, sw, cap="butt")
        s.line(cx - r, cy, cx + r, cy, colour, sw, cap="butt")
    else:
        q = r * 0.46
        s.rect(cx - q, cy - r, 2 * q, 2 * q * 0.9, "none", stroke=colour, width=sw)
        s.rect(cx - r, cy + r * 0.08, 2 * q * 0.95, r * 0.92, "none", stroke=colour, width=sw)
        s.rect(cx + r - 2 * q * 0.95, cy + r * 0.08, 2 * q * 0.95, r * 0.92, "none", stroke=colour, width=sw)


def figure_panel(s, x, y, w, h, lit=False, row=False, gid="figs"):
    """The panel of four figure buttons in a row, on the wall as close up; two by two with row=False."""
    s.rect(x, y, w, h, SLATE_L, rx=w * 0.04)
    s.rect(x + w * 0.03, y + h * 0.04, w * 0.94, h * 0.92, STEEL, width=FINE, rx=w * 0.03)
    if row:
        # the spacing of the puzzle's own buttons, 200 apart
        size = min(w / 5, h * 0.6)
        centres = [(x + w / 2 + (i - 1.5) * w * 0.222, y + h / 2) for i in range(4)]
    else:
        size = min(w, h) * 0.36
        centres = [(x + w * (0.3 + 0.4 * (i % 2)), y + h * (0.3 + 0.4 * (i // 2))) for i in range(4)]
    sw = max(FINE, size * 0.06)
    if lit:
        s.rect(x, y, w, h, s.light(gid, x + w / 2, y + h / 2, max(w, h) * 0.7, opacity=0.3), ink=False)
    for i, ((cx, cy), kind) in enumerate(zip(centres, FIGURES)):
        if lit:
            s.circle(cx, cy, size * 0.9, s.light(f"{gid}{i}", cx, cy, size * 0.9, colour=AMBER_P, opacity=0.7),
                     ink=False)
    for (cx, cy), kind in zip(centres, FIGURES):
        face = AMBER_P if lit else SLATE
        s.rect(cx - size / 2, cy - size / 2, size, size, face, rx=size * 0.1, width=max(FINE, size * 0.04))
        figure(s, kind, cx, cy, size * 0.3, INK if lit else CREAM, sw)


def cabinet(s, state):
    """The staff cabinet: shut, or open with the boarding plate inside, or open and empty."""
    x, y, w, h = RR_CAB_BODY
    if state == "closed":
        s.rect(x, y, w, h, STEEL_M)
        s.rect(x + 16, y + 16, w - 32, h - 32, STEEL, width=FINE)
        for yy in (y + 60, y + 80, y + 100):
            s.line(x + 50, yy, x + w - 50, yy, STEEL_M, FINE)
        s.rect(x + w - 50, y + h * 0.42, 20, 90, SLATE_L, width=FINE, rx=6)
        s.circle(x + w - 40, y + h * 0.38, 9, RED, width=FINE)
    else:
        s.rect(x, y, w, h, SLATE_L)
        s.rect(x + 16, y + 16, w - 32, h - 32, NIGHT, width=FINE)
        s.line(x + 16, y + 260, x + w - 16, y + 260, SLATE_L, LW)
        s.rect(x + 16, y + 16, w - 32, h - 32, s.light("cabIn", x + w / 2, y + 80, 300, opacity=0.2),
               ink=False)
        if state == "open":
            # the boarding ramp folded, standing on the cabinet's floor by its handle
            draw_item(s, "ramp", RR_RAMP_AT[0], RR_RAMP_AT[1], RR_RAMP_SIZE)
        # the door swung open on its right hinge
        s.poly([(x + w, y), (x + w + 110, y - 30), (x + w + 110, y + h + 30), (x + w, y + h)], STEEL_M)
        s.poly([(x + w + 14, y + 16), (x + w + 96, y - 8), (x + w + 96, y + h + 8), (x + w + 14, y + h - 16)],
               STEEL, width=FINE)
        s.circle(x + w + 80, y + h * 0.4, 9, GREEN, width=FINE)


@row_view
def restroom():
    s = drawing(W, H, "Inside the rest room, straight on: the figure buttons, the staff cabinet, the box on its "
                  "shelf, the bench.")
    background(s)
    wall = s.rad("wall", 540, 150, 1000, [(0, "#f0e6cc"), (0.6, "#d9cba8"), (1, "#a09478")])
    s.rect(0, 0, W, 990, wall, ink=False)
    tiles(s, 0, 0, W, 990, 60, 60, "#b0a488")
    s.rect(0, 970, W, 30, SLATE_L)
    fl = s.lin("floor", 0, 1300, 0, 1000, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1000, W, 300, fl, ink=False)
    floor_lines(s, 1000, H, (540, 600), range(-1400, 2600, 240))
    floor_rows(s, 1000, H, 4)
    s.rect(0, 1000, W, 300, s.light("pool", 540, 1080, 560, opacity=0.45), ink=False)
    # the ceiling lamp
    s.rect(380, 0, 320, 30, SLATE_L)
    s.rect(400, 30, 280, 26, AMBER_P, width=FINE, rx=8)
    s.rect(200, 0, 680, 300, s.light("lampGlow", 540, 40, 380, colour=AMBER_P, opacity=0.45), ink=False)
    # a pipe along the wall
    s.rect(0, 150, W, 22, STEEL, width=FINE)
    figure_panel(s, *RR_PANEL, row=True)
    # the cabinet, drawn shut here as the fresh game shows it; its states lie over it
    cabinet(s, "closed")
    # the shelf with the box
    bx, by, bw, bh = RR_BOX
    # (the box itself, shut or open, lies over the shelf with the box close-up's own pictures)
    s.rect(bx - 30, by + bh, bw + 60, 22, WOOD)
    s.line(bx, by + bh + 22, bx + 20, by + bh + 70)
    s.line(bx + bw, by + bh + 22, bx + bw - 20, by + bh + 70)
    # the bench along the left wall, the coin on its seat
    restroom_bench(s)
    s.ellipse(RR_COIN_AT[0], RR_COIN_AT[1], 22, 10, COIN_FACE, width=FINE)
    s.ellipse(RR_COIN_AT[0], RR_COIN_AT[1] - 2, 12, 5, PAPER, ink=False, fill_opacity=0.6)
    save("restroom", s)

    for name, obj, state, note in (
            ("restroom_cabinet_closed", "R1_46_1_dClose", "closed", "The staff cabinet shut."),
            ("restroom_cabinet_open", "R1_46_2_keyON", "open", "The staff cabinet open, the boarding plate inside."),
            ("restroom_cabinet_empty", "R1_46_3_keyOFF", "empty", "The staff cabinet open and empty.")):
        c = Cut(*RR_CAB, note)
        cabinet(c.svg, state)
        place(f"{obj} {name}", c.done(name))
    x, y, w, h = RR_CAB_BODY
    place("item_bool005 (world)", at_size(RR_RAMP_AT[0] - 90, RR_RAMP_AT[1] - 80, 180, 170))
    c = Cut(RR_COIN_AT[0] - 30, RR_COIN_AT[1] - 16, 60, 32, "The bench's seat where the coin lay.")
    c.svg.rect(RR_COIN_AT[0] - 40, RR_COIN_AT[1] - 20, 80, 40, WOOD_L, ink=False)
    place("R1_46_4_500OFF restroom_coin_taken", c.done("restroom_coin_taken"))
    for name, obj, state, note in (
            ("restroom_shelf_box_closed", "Far_shelf_box_closed", "closed", "The box on the shelf, shut and locked."),
            ("restroom_shelf_box_open", "Far_shelf_box_open", "open", "The box on the shelf open, the clover inside."),
            ("restroom_shelf_box_empty", "Far_shelf_box_empty", "empty", "The box on the shelf open and empty.")):
        c = Cut(*RR_BOX_STATE, note)
        shelf_box(c.svg, state)
        place(f"{obj} {name}", c.done(name))
    place("Expand039 panel", at_size(*RR_PANEL))
    place("Expand040 coin", at_size(*RR_COIN))
    place("Expand054 box", at_size(bx, by, bw, bh))


RR_BOX_STATE = (RR_BOX[0] - 6, RR_BOX[1] - 66, RR_BOX[2] + 12, RR_BOX[3] + 70)  # with room for the raised lid


def shelf_box(s, state):
    """The box of the number lock (M7) on the rest room's shelf: shut, its padlock locked; or its lid up,
    the padlock hanging open and the clover showing over the rim, or open and empty."""
    bx, by, bw, bh = RR_BOX
    cx = bx + bw / 2
    if state != "closed":
        s.poly([(bx + 4, by + 44), (bx + bw - 4, by + 44), (bx + bw - 18, by - 56), (bx + 18, by - 56)], WOOD_D)
        s.rect(cx - 12, by - 44, 24, 34, STEEL_L, width=FINE)
        if state == "open":
            draw_item(s, "clover", cx, by + 22, 70)
    s.rect(bx + 6, by + 40, bw - 12, bh - 40, WOOD)
    if state == "closed":
        s.rect(bx, by + 24, bw, 30, WOOD_L)
        s.rect(cx - 12, by + 46, 24, 34, STEEL_L, width=FINE)
    else:
        s.rect(bx + 16, by + 40, bw - 32, 10, NIGHT, ink=False)
        s.path(f"M{num(cx - 12)} {num(by + 82)} L{num(cx - 12)} {num(by + 60)} Q{num(cx - 12)} {num(by + 46)} {num(cx + 4)} "
               f"{num(by + 46)} Q{num(cx + 20)} {num(by + 46)} {num(cx + 20)} {num(by + 60)}", "none", stroke=STEEL_L, width=LW)
    s.rect(cx - 22, by + 82, 44, 50, BRASS, width=FINE, rx=6)
    s.rect(cx - 14, by + 96, 28, 20, INK, ink=False)


def restroom_bench(s):
    s.rect(60, 870, 360, 40, WOOD_L, ink=False)
    s.line(60, 870, 420, 870, INK, LW)
    s.rect(60, 910, 360, 26, WOOD)
    for lx in (90, 390):
        s.rect(lx - 10, 936, 20, 60, SLATE_L)


# ---------------------------------------------------------------------------------------------------
# (-17300, -5100) the figures light up as M5 opens; (-27700, -5100) the same panel unlit, behind the
# answer. The figures are drawn, not written: closed rooms are what the clue counts.

@row_view
def restroom_figures_lit():
    s = drawing(W, H, "The figure buttons close up, all four lit: the lock of the staff cabinet opens.")
    background(s)
    plain_wall(s, 0, 0, W, H, step=180, light=(540, 500))
    figure_panel(s, 90, 260, 900, 280, lit=True, row=True)
    save("restroom_figures_lit", s)


@row_view
def restroom_figures():
    s = drawing(W, H, "The figure buttons close up, unlit.")
    background(s)
    plain_wall(s, 0, 0, W, H, step=180, light=(540, 500))
    figure_panel(s, 90, 260, 900, 280, lit=False, row=True)
    save("restroom_figures", s)


# ---------------------------------------------------------------------------------------------------
# (-18600, -5100): the coin on the bench's seat, close up.

COIN = (380, 470, 320, 320)


def planks(s, y0, y1, n, gid):
    g = s.lin(gid, 0, y0, 0, y1, [(0, WOOD), (1, WOOD_L)])
    s.rect(0, y0, W, y1 - y0, g, ink=False)
    step = (y1 - y0) / n
    for i in range(n + 1):
        y = y0 + i * step
        s.line(0, y, W, y, INK, LW, cap="butt")
        if i < n:
            s.line(0, y + step * 0.35, W, y + step * 0.35, WOOD_D, FINE, cap="butt")


@row_view
def restroom_coin():
    s = drawing(W, H, "The seat of the rest room's bench, close up, seen from above.")
    background(s)
    planks(s, 120, 1180, 4, "seat")
    for x in (160, 920):
        s.circle(x, 250, 12, SLATE_L, width=FINE)
        s.circle(x, 1050, 12, SLATE_L, width=FINE)
    s.rect(0, 0, W, 1300, s.light("pool", 540, 560, 700, opacity=0.35), ink=False)
    save("restroom_coin", s)

    c = Cut(*COIN, "A 500-yen coin lying on the seat.")
    g = c.svg
    cx, cy = COIN[0] + COIN[2] / 2, COIN[1] + COIN[3] / 2
    g.circle(cx + 10, cy + 14, 122, "#3a2212", ink=False, fill_opacity=0.5)
    # the coin as the item strip shows it; its 500 is game text, as on the strip
    draw_item(g, "coin", cx, cy, 320)
    place("R1_49_1_500ON restroom_coin_lying", c.done("restroom_coin_lying"))


# ---------------------------------------------------------------------------------------------------
# (-19900, -5100): the platform's five bins, close up, in their row.

def bin_close(s, x, y, w, h, n, gid):
    """One of the five bins, close up: its lid's wide mouth and, on its band, n dots for its place in the
    row (1 on the left), so that "left to right" on the sign reads at a glance."""
    body = s.lin(gid, x, 0, x + w, 0, [(0, STEEL_M), (0.4, STEEL), (1, SLATE_L)])
    s.rect(x, y + 70, w, h - 70, body, rx=16)
    s.rect(x - 14, y, w + 28, 90, STEEL, rx=12)
    cx = x + w / 2
    s.rect(cx - w * 0.32, y + 24, w * 0.64, 44, INK, ink=False, rx=10)
    s.rect(x + 24, y + 200, w - 48, 170, BLUE, rx=12)
    for i in range(n):
        # the dots in two rows, three over two, as dice-like marks
        row, col = divmod(i, 3)
        in_row = min(3, n - row * 3)
        s.circle(cx + (col - (in_row - 1) / 2) * 34, y + 255 + row * 60, 12, CREAM, ink=False)


@row_view
def platform1_bins():
    s = drawing(W, H, "The platform's five bins close up, alike, a dot for each one's place in the row on its "
                  "band.")
    background(s)
    plain_wall(s, 0, 0, W, 1000, step=92, light=(540, 300))
    s.rect(0, 980, W, 30, SLATE_L)
    fl = s.lin("floor", 0, 1300, 0, 1010, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1010, W, 290, fl, ink=False)
    s.rect(0, 1010, W, 290, s.light("pool", 540, 1080, 560, opacity=0.45), ink=False)
    for i in range(BIN_COUNT):
        bin_close(s, 58 + i * 200, 330, 164, 760, i + 1, f"bin{i}")
    save("platform1_bins", s)


# ---------------------------------------------------------------------------------------------------
# (-21200, -5100): the box on the rest room's shelf, close up, its number lock hanging in front.

BX = (170, 520, 740, 420)  # the box's front
BX_STATE = (150, 130, 780, 830)
BX_LOCK = (450, 650, 180, 260)
BX_CLOVER = (400, 250, 280, 320)


def box_front(s):
    x, y, w, h = BX
    s.rect(x, y, w, h, WOOD)
    s.rect(x + 18, y + 18, w - 36, h - 36, WOOD_L, ink=False)
    for xx in (x + w * 0.25, x + w * 0.5, x + w * 0.75):
        s.line(xx, y + 18, xx, y + h - 18, WOOD, FINE)
    # metal corners
    for cx in (x, x + w - 50):
        s.rect(cx, y + h - 50, 50, 50, STEEL, width=FINE)
    # the staple the hasp closes over
    s.rect(x + w / 2 - 20, y + 40, 40, 60, STEEL_L, width=FINE)


@row_view
def restroom_box():
    s = drawing(W, H, "The box on the rest room's shelf close up, seen a little from above; its number lock.")
    background(s)
    plain_wall(s, 0, 0, W, H, step=138, light=(540, 200))
    s.rect(80, 940, 920, 50, WOOD)
    s.line(160, 990, 200, 1140)
    s.line(920, 990, 880, 1140)
    box_front(s)
    save("restroom_box", s)
    x, y, w, h = BX
    for name, obj, state, note in (
            ("restroom_box_closed", "R1_62_1_close", "closed", "The box shut, its number lock locked."),
            ("restroom_box_open", "R1_62_2_open", "open", "The box open, a clover standing inside."),
            ("restroom_box_empty", "R1_62_3_cloverOFF", "empty", "The box open and empty.")):
        c = Cut(*BX_STATE, note)
        g = c.svg
        if state == "closed":
            g.rect(x - 14, y - 70, w + 28, 80, WOOD)
            g.rect(x - 14, y - 70, w + 28, 24, WOOD_L, ink=False)
            g.line(x - 14, y - 46, x + w + 14, y - 46, INK, FINE)
            g.rect(x + w / 2 - 34, y - 20, 68, 150, STEEL, width=LW, rx=8)
            g.rect(x + w / 2 - 14, y + 60, 28, 50, INK, ink=False, rx=6)
            padlock(g, x + w / 2, y + 130, open_=False)
        else:
            # the lid raised behind, its underside in shadow; the inside seen over the front's rim
            g.poly([(x - 10, y - 20), (x + w + 10, y - 20), (x + w - 20, y - 330), (x + 20, y - 330)], WOOD_D)
            g.poly([(x + 20, y - 300), (x + w - 20, y - 300), (x + w - 30, y - 320), (x + 30, y - 320)], WOOD,
                   width=FINE)
            g.rect(x, y - 20, w, 30, NIGHT)
            if state == "open":
                draw_item(g, "clover", 540, 390, 320)
            # the hasp, raised with the lid, sticks up from its far edge
            g.rect(x + w / 2 - 34, y - 400, 68, 84, STEEL, width=LW, rx=8)
            padlock(g, x + w / 2, y + 130, open_=True)
        place(f"{obj} {name}", c.done(name))
    place("Expand055 lock", at_size(*BX_LOCK))
    place("item_bool008 (world)", at_size(*BX_CLOVER))


@row_view
def restroom_padlock_open():
    s = drawing(W, H, "The number lock close up, sprung open.")
    background(s)
    planks(s, 0, H, 5, "wood")
    s.rect(0, 0, W, H, s.light("pool", 540, 600, 700, opacity=0.3), ink=False)
    padlock(s, 540, 330, open_=True, k=3.2)
    save("restroom_padlock_open", s)


# ---------------------------------------------------------------------------------------------------
# (-13400, -5100): the rest-room door's lock close up, the card about the figures taped above it. The
# card's words and the key's use spot are the scene's; the drawing gives them paper and a keyhole.

LK_CARD = (160, 320, 760, 200)  # Clue_M5_card
LK_PLATE = (380, 540, 320, 420)
LK_HOLE = (540, 610)  # the key switch, under the use spot
LK_STATE = (430, 520, 220, 180)  # R1_44: the keyhole, empty or with the key in it


def key_switch(s, key=False, at=LK_HOLE, k=1.0):
    """The lock's brass key switch (k 1 is the close-up's size): its slot empty, or the key's bow standing
    out of it."""
    cx, cy = at
    line = LW if k == 1 else FINE
    s.circle(cx, cy, 78 * k, BRASS, width=line)
    s.circle(cx, cy, 54 * k, BRASS_D, width=FINE)
    if key:
        # the key as the item strip shows it, its blade up in the slot, its ring and tag hanging below;
        # the slot's mouth is drawn over the blade's tip, so that the tip is inside the lock
        size = 160 * k
        draw_item(s, "key", cx + (0.5 - 0.34) * size, cy - 10 * k + (0.5 - 0.30) * size, size, rotate=-90,
                  outline=4.6 * k)
        s.rect(cx - 9 * k, cy - 34 * k, 18 * k, 26 * k, NIGHT, ink=False, rx=4 * k)
    else:
        s.rect(cx - 9 * k, cy - 34 * k, 18 * k, 68 * k, NIGHT, ink=False, rx=4 * k)
        s.circle(cx, cy - 30 * k, 13 * k, NIGHT, ink=False)


def clue_card(s, x, y, w, h):
    """A paper card taped to the tiles; its lines of writing are the clue's game text."""
    s.rect(x + 10, y + 12, w, h, SLATE_M, ink=False, fill_opacity=0.5)
    s.rect(x, y, w, h, PAPER, rx=6)
    s.rect(x + 8, y + 8, w - 16, h - 16, "none", stroke=STEEL_L, width=FINE, rx=4)
    for tx in (x + 40, x + w - 100):
        s.poly([(tx, y - 16), (tx + 64, y - 10), (tx + 60, y + 20), (tx - 4, y + 14)], STEEL_L, width=FINE,
               fill_opacity=0.8)


@row_view
def restroom_lock():
    s = drawing(W, H, "The rest-room door's lock close up: the key switch on its plate, a card taped above.")
    background(s)
    plain_wall(s, 0, 0, W, 1140, step=138, light=(540, 420))
    s.rect(0, 1120, W, 40, SLATE_L)
    fl = s.lin("floor", 0, 1300, 0, 1160, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1160, W, 140, fl, ink=False)
    s.rect(0, 1160, W, 140, s.light("pool", 540, 1180, 500, opacity=0.4), ink=False)
    # the door's edge on the left, as the door view shows it beside the lock
    s.rect(-20, 0, 150, 1140, SLATE_L)
    s.rect(0, 0, 110, 1140, STEEL_M, width=FINE)
    x, y, w, h = LK_PLATE
    s.rect(x, y, w, h, SLATE_L, rx=22)
    s.rect(x + 16, y + 16, w - 32, h - 32, STEEL_M, width=FINE, rx=16)
    for bx, by in ((x + 36, y + 36), (x + w - 36, y + 36), (x + 36, y + h - 36), (x + w - 36, y + h - 36)):
        s.circle(bx, by, 10, STEEL_L, width=FINE)
    s.circle(LK_HOLE[0], LK_HOLE[1], 96, s.light("holeGlow", LK_HOLE[0], LK_HOLE[1], 96, opacity=0.35),
             ink=False)
    key_switch(s)
    s.circle(x + w / 2, y + h - 110, 22, RED, width=FINE)
    clue_card(s, *LK_CARD)
    save("restroom_lock", s)

    for name, obj, key, note in (
            ("restroom_lock_keyhole", "R1_44_1_b_key", False, "The key switch, its slot empty."),
            ("restroom_lock_key", "R1_44_2_a_key", True, "The key switch with the key turned in it.")):
        c = Cut(*LK_STATE, note)
        c.svg.rect(LK_STATE[0], LK_STATE[1], LK_STATE[2], LK_STATE[3], STEEL_M, ink=False)
        key_switch(c.svg, key=key)
        place(f"{obj} {name}", c.done(name))
    place("UseSpot_Item004_1 keyhole", at_size(LK_HOLE[0] - 120, LK_HOLE[1] - 75, 240, 150))

    c = drawing(LK_CARD[2], LK_CARD[3], "The card about the figures: paper for the clue's words.")
    clue_card(c, 0, 0, LK_CARD[2], LK_CARD[3])
    save("restroom_clue_card", c)
    place("Clue_M5_card restroom_clue_card", at_size(*LK_CARD))


# ---------------------------------------------------------------------------------------------------
# (-16000, -5100): the figure buttons' puzzle, and (-22500, -5100): the number lock's. Their buttons
# and wheels are the puzzles' own drawings (tools/art/chrome.py); these give them a plate to sit in.

@row_view
def restroom_figure_puzzle():
    s = drawing(W, H, "The figure buttons' puzzle: their steel panel on the rest room's wall, the buttons in it.")
    background(s)
    plain_wall(s, 0, 0, W, H, step=180, light=(540, 500))
    s.rect(90, 260, 900, 280, SLATE_L, rx=36)
    s.rect(117, 271, 846, 258, STEEL, width=FINE, rx=27)
    for i in range(4):
        cx = 240 + 200 * i  # the puzzle's buttons, 200 apart
        s.rect(cx - 100, 300, 200, 200, SLATE, rx=20)
    for bx, by in ((120, 290), (960, 290), (120, 510), (960, 510)):
        s.circle(bx, by, 10, STEEL_L, width=FINE)
    s.rect(0, 0, W, H, s.light("pool", 540, 400, 600, opacity=0.25), ink=False)
    save("restroom_figure_puzzle", s)


@row_view
def restroom_number_puzzle():
    s = drawing(W, H, "The number lock's puzzle: the padlock close up, its three wheels in their window.")
    background(s)
    planks(s, 0, H, 5, "wood")
    s.rect(0, 0, W, H, s.light("pool", 540, 500, 700, opacity=0.3), ink=False)
    # the shackle, shut, above the body
    d = "M380 420 L380 300 Q380 170 540 170 Q700 170 700 300 L700 420"
    s.path(d, "none", stroke=STEEL, width=70)
    s.path(d, "none", stroke=STEEL_L, width=32)
    s.rect(200, 260, 680, 560, BRASS, rx=60)
    s.rect(230, 290, 60, 500, AMBER_P, ink=False, fill_opacity=0.5)
    s.rect(240, 290, 600, 220, INK, rx=20)  # the wheels' window
    for cx in (340, 540, 740):
        s.rect(cx - 90, 290, 180, 220, NIGHT, ink=False)
        s.line(cx - 90, 300, cx - 90, 500, SLATE_M, FINE)
    # rivets, not a keyhole: only the wheels open it
    for rx in (300, 780):
        s.circle(rx, 720, 14, BRASS_D, width=FINE)
    save("restroom_number_puzzle", s)


# ---------------------------------------------------------------------------------------------------
# (-26400, -5100): across the tracks, the far track, where train D stands until its ride.

TD = (0, 250, 1080, 560)


@row_view
def platform1_far_track():
    s = drawing(W, H, "Across the tracks from platform 1: the far track and the far wall, at night.")
    background(s)
    roof = s.lin("roof", 0, 0, 0, 200, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 0, W, 200, roof, ink=False)
    for x in (-300, 0, 270, 540, 810, 1080, 1380):
        s.line(x, 0, x + (540 - x) * 200 / 560, 200, SLATE_M, LW)
    wall = s.lin("farwall", 0, 200, 0, 760, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 200, W, 560, wall, ink=False)
    for x in range(30, W, 210):
        s.rect(x, 300, 150, 90, NAVY, width=FINE)
    hanging_lamp(s, "lampF", 540, 170, top=0, glow_r=110)
    # the far track
    s.rect(0, 760, W, 110, INK, ink=False)
    s.line(0, 790, W, 790, STEEL, LW)
    s.line(0, 840, W, 840, STEEL, LW)
    for x in range(10, W, 80):
        s.rect(x, 798, 46, 34, SLATE, ink=False)
    # the near track and platform 1's edge
    s.rect(0, 870, W, 220, NIGHT, ink=False)
    s.line(0, 960, W, 960, STEEL, LW)
    s.line(0, 1040, W, 1040, STEEL, LW)
    fl = s.lin("floor", 0, 1300, 0, 1100, [(0, "#5a6070"), (1, "#3a4150")])
    s.rect(0, 1100, W, 200, fl, ink=False)
    s.rect(0, 1100, W, 24, YELLOW, ink=False)
    s.line(0, 1100, W, 1100, INK, LW)
    s.rect(0, 1100, W, 200, s.light("pool", 540, 1160, 500, opacity=0.35), ink=False)
    save("platform1_far_track", s)

    c = Cut(*TD, "Train D on the far track, about to leave: silver, a blue stripe, the clover on its side.")
    g = c.svg
    for x0, x1, gid in ((-40, 520, "d1"), (545, 1120, "d2")):
        side = g.lin(gid, x0, 0, x1, 0, [(0, STEEL), (0.5, STEEL_L), (1, STEEL)])
        g.path(f"M{x0} {324} Q{x0} {300} {x0 + 24} {300} L{x1 - 24} {300} Q{x1} {300} {x1} {324} Z", SLATE_L)
        g.rect(x0, 322, x1 - x0, 430, side)
        g.rect(x0, 600, x1 - x0, 34, BLUE, ink=False)
        g.line(x0, 600, x1, 600, INK, FINE)
        g.line(x0, 634, x1, 634, INK, FINE)
        for wx in range(x0 + 50, x1 - 100, 170):
            g.rect(wx, 390, 110, 130, WINDOW, rx=8)
        g.rect(x0 + 4, 752, x1 - x0 - 8, 14, SLATE_L, ink=False)
        for bx in (x0 + 100, x1 - 100):
            g.rect(bx - 70, 756, 140, 30, SLATE, width=FINE)
            g.circle(bx - 38, 786, 18, SLATE_L)
            g.circle(bx + 38, 786, 18, SLATE_L)
    g.rect(520, 350, 25, 380, SLATE, width=FINE)
    g.circle(330, 680, 44, STEEL_L, width=FINE)
    clover(g, 330, 676, 30, GREEN, width=FINE, stem=False)
    place("R1_66_1_trainD_OFF platform1_far_track_train_d", c.done("platform1_far_track_train_d"))


if __name__ == "__main__":
    main()
