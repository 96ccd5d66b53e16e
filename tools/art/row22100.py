#!/usr/bin/env python3
"""Draws the end of the station: rows y = -22100 (the last platform, the last train standing at it, the
ticket gate and its card reader), -23800 (the platform's far end: the puddle, the shelter, the box and its
roof lock, the picture of the town) and -25500 (the other way: the bin and the card-charging machine), the
way out that the ending uncovers (-5600, -25500) and the morning the escape's record is shown on, into
assets/art/, and places the scene objects that show them over the things drawn. Run from the repository's
root: python3 tools/art/row22100.py

Every picture is composed from the station's parts (tools/art/station.py). Coordinates are a view's
viewBox (0 0 1080 1300); a prop or state picture is drawn in the same coordinates and cut to its
rectangle, so that it lies exactly over the view's drawing. The standing views are drawn in depth: `at`
turns a point given in metres (across from the eye, up from the floor) at a depth z into the picture."""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403  (the station's kit: drawing, parts, placing)

script(__file__)

ZOOM = ("color", "text", "font")  # what a grey box of a hot spot had: the drawing shows the thing now
STATE = ("color", "text", "font")  # a state box's flat colour and its words: the drawing shows the state
F = "state_objects.scene"
PLANK, PLANK_D = WOOD_L, WOOD  # the shelter's boards
WET = "#2a3246"  # a wet floor: slate darkened towards navy
MORNING_SKY = ("#5a7aa0", "#c8b8a8", "#f0c890")  # sign blue to cream to amber pale: the sky at dawn
ROSE = "#dea894"  # signal red mixed into cream: the dawn's pink
LEAF, LEAF_D = "#5a8a50", "#3a6a3a"  # signal green lightened with cream, and in shade


# ------------------------------------------------------------------------------------- depth


def at(x, y, z, vp=(540, 560), eye=1.6, k=420):
    """The picture point of a point x metres right of the eye and y metres up from the floor, z deep (z=1
    is the picture plane)."""
    return (vp[0] + x * k / z, vp[1] + (eye - y) * k / z)


def quad(x0, x1, y0, y1, z0, z1, plane):
    """The corners of a rectangle in one of the three planes: "floor"/"ceiling" (x0..x1 across, y0 its
    height, z0..z1 deep), "side" (at x=x0, y0..y1 high, z0..z1 deep) or "front" (x0..x1, y0..y1, at z0)."""
    if plane == "side":
        return [at(x0, y0, z0), at(x0, y1, z0), at(x0, y1, z1), at(x0, y0, z1)]
    if plane == "front":
        return [at(x0, y0, z0), at(x1, y0, z0), at(x1, y1, z0), at(x0, y1, z0)]
    return [at(x0, y0, z0), at(x1, y0, z0), at(x1, y0, z1), at(x0, y0, z1)]


def sky(s, gid, y1, stars=True):
    s.rect(0, 0, W, y1, s.lin(gid, 0, 0, 0, y1, [(0, NIGHT), (1, "#1e2a44")]), ink=False)
    if stars:
        for x, y, r in ((90, 60, 3), (260, 140, 2), (430, 40, 2), (700, 90, 3), (880, 30, 2), (990, 150, 2),
                        (620, 200, 2), (180, 260, 2)):
            if y < y1 - 20:
                s.circle(x, y, r, CREAM if r == 3 else STEEL_L, ink=False)


def train_side(s, gid, x, z0, z1, colours=GREEN_TRAIN, light=None):
    """A carriage's side in depth, the train standing at x metres (its side faces the platform): the side,
    the cream stripe, lit windows and the doors, from z0 to z1 deep."""
    dark, lit, door = colours
    near, far = at(x, 0, z0), at(x, 0, z1)
    g = s.lin(gid, near[0], 0, far[0], 0, [(0, lit), (1, dark)])
    s.poly(quad(x, 0, 0.1, 3.2, z0, z1, "side"), g)
    s.poly(quad(x, 0, 3.2, 3.6, z0, z1, "side"), STEEL)  # the roof's edge
    s.poly(quad(x, 0, 1.15, 1.3, z0, z1, "side"), STEEL_L, ink=False)
    z = z0
    i = 0
    while z < z1 - 0.6:
        if i % 3 == 1:
            s.poly(quad(x, 0, 0.15, 2.5, z, z + 0.5, "side"), door, width=FINE)
            s.poly(quad(x, 0, 1.5, 2.3, z + 0.06, z + 0.22, "side"), WINDOW, width=FINE)
            s.poly(quad(x, 0, 1.5, 2.3, z + 0.28, z + 0.44, "side"), WINDOW, width=FINE)
        else:
            s.poly(quad(x, 0, 1.55, 2.6, z + 0.08, z + 0.52, "side"), WINDOW, width=FINE)
        z += 0.62 * (1 + (z - z0) * 0.18)
        i += 1
    s.poly(quad(x, 0, -0.2, 0.1, z0, z1, "side"), INK, ink=False)
    if light:
        s.poly(quad(x, 0, 0.1, 3.2, z0, z1, "side"), s.light(gid + "L", *light), ink=False)


def platform_depth(s, gid, xl, xr, z_far, pools=()):
    """The platform's floor between xl and xr metres, from under the eye to z_far: its gradient, joints,
    the yellow edge along xl, and lamp pools ((cx, cy, r) in the picture)."""
    near_l, near_r = at(xl, 0, 0.7), at(xr, 0, 0.7)
    far_l, far_r = at(xl, 0, z_far), at(xr, 0, z_far)
    floor = s.lin(gid, 0, H, 0, far_l[1], [(0, FLOOR_LIT), (1, FLOOR_FAR)])
    s.poly([near_l, near_r, far_r, far_l], floor, ink=False)
    for i in range(1, 6):
        xx = xl + (xr - xl) * i / 6
        s.line(*at(xx, 0, 0.7), *at(xx, 0, z_far), SLATE_M, FINE, cap="butt")
    z = 1.0
    while z < z_far:
        s.line(*at(xl, 0, z), *at(xr, 0, z), SLATE_M, FINE, cap="butt")
        z *= 1.35
    edge = [at(xl, 0, 0.7), at(xl + 0.4 * (1 if xr > xl else -1), 0, 0.7),
            at(xl + 0.4 * (1 if xr > xl else -1), 0, z_far), at(xl, 0, z_far)]
    s.poly(edge, YELLOW, ink=False)
    s.line(*at(xl, 0, 0.7), *at(xl, 0, z_far), INK, LW)
    for i, (cx, cy, r) in enumerate(pools):
        s.poly([near_l, near_r, far_r, far_l], s.light(f"{gid}Pool{i}", cx, cy, r), ink=False)


def canopy(s, gid, xl, xr, z0, z1, h=3.6):
    """The canopy's underside over the platform, its beams across."""
    s.poly(quad(xl, xr, h, 0, z0, z1, "ceiling"), s.lin(gid, 0, 0, 0, at(0, h, z1)[1], [(0, SLATE), (1, NIGHT)]),
           ink=False)
    z = z0
    while z < z1:
        s.line(*at(xl, h, z), *at(xr, h, z), SLATE_L, LW)
        z *= 1.5
    s.line(*at(xl, h, z1), *at(xr, h, z1), INK, LW)


def tiled_side(s, gid, x, z0, z1, top=3.4):
    """A tiled wall along the platform at x metres, in depth, lit near and dark far."""
    near, far = at(x, 0, z0), at(x, 0, z1)
    s.poly(quad(x, 0, 0, top, z0, z1, "side"), s.lin(gid, near[0], 0, far[0], 0, [(0, WALL_LIT), (1, WALL_FAR)]),
           ink=False)
    for hgt in (0.5, 1.0, 1.5, 2.0, 2.5, 3.0):
        s.line(*at(x, hgt, z0), *at(x, hgt, z1), CREAM_D, FINE, cap="butt")
    z = z0
    while z < z1:
        s.line(*at(x, 0, z), *at(x, top, z), CREAM_D, FINE, cap="butt")
        z *= 1.12
    s.poly(quad(x, 0, 0, 0.4, z0, z1, "side"), SLATE_L, ink=False)  # the skirting
    s.line(*at(x, 0.4, z0), *at(x, 0.4, z1), INK, FINE)


def lamp_post(s, gid, x, z, lit=True, h=3.0):
    """A lamp on a post standing on the platform: the post, its arm and the lamp, with its glow."""
    foot, top = at(x, 0, z), at(x, h, z)
    k = 420 / z
    s.line(*foot, *top, SLATE_L, max(4, 0.12 * k))
    lamp = (top[0] + 0.35 * k, top[1] + 0.1 * k)
    s.line(*top, lamp[0], top[1], SLATE_L, max(3, 0.08 * k))
    if lit:
        glow(s, gid, lamp[0], lamp[1] + 0.1 * k, 0.9 * k)
    s.poly([(lamp[0] - 0.16 * k, lamp[1] - 0.05 * k), (lamp[0] + 0.16 * k, lamp[1] - 0.05 * k),
            (lamp[0] + 0.1 * k, lamp[1] + 0.1 * k), (lamp[0] - 0.1 * k, lamp[1] + 0.1 * k)], SHADE, width=FINE)
    s.ellipse(lamp[0], lamp[1] + 0.1 * k, 0.08 * k, 0.03 * k, BULB if lit else SLATE_L, ink=False)
    return lamp


# ------------------------------------------------------------------------ the ticket gate's parts


def gate_cabinet(s, x, y, w, h, gid, lamp=None):
    """A ticket gate's cabinet straight on: a steel box with a dark top, a kick panel and its lamp."""
    s.rect(x, y, w, h, s.lin(gid, 0, y, 0, y + h, [(0, STEEL), (1, SLATE_L)]), rx=14)
    s.rect(x - 6, y - 14, w + 12, 34, SHADE, rx=10)
    s.rect(x + w * 0.12, y + h * 0.62, w * 0.76, h * 0.3, SLATE_L, width=FINE, rx=8)
    s.rect(x + 14, y + 30, 14, h * 0.5, STEEL_L, ink=False, opacity=0.5)


def gate_flaps(s, lane, state, k=1.0):
    """The gate's two flaps across its lane (x, y, w, h): shut, meeting in the middle, red with a cream
    no-entry bar; open, folded back into the cabinets, the lane clear and a green arrow on each side."""
    x, y, w, h = lane
    if state == "base":  # the base drawing shows the bare lane: its states lie over it
        return
    fy, fh = y + h * 0.18, h * 0.36
    if state == "closed":
        for side in (0, 1):
            fx = x if side == 0 else x + w / 2 + 2 * k
            s.rect(fx, fy, w / 2 - 2 * k, fh, RED, width=max(FINE, 4 * k), rx=10 * k)
            s.rect(fx + w * 0.08, fy + fh * 0.38, w / 2 - w * 0.16, fh * 0.24, CREAM, ink=False, rx=4 * k)
    else:
        for side in (0, 1):
            fx = x if side == 0 else x + w - w * 0.09
            s.rect(fx, fy, w * 0.09, fh, RED_S, width=max(FINE, 4 * k), rx=6 * k)
        # the green arrow on the lane's floor: the way is open
        cx, ay = x + w / 2, y + h * 0.78
        s.poly([(cx - 30 * k, ay + 26 * k), (cx, ay - 30 * k), (cx + 30 * k, ay + 26 * k), (cx + 12 * k, ay + 26 * k),
                (cx + 12 * k, ay + 56 * k), (cx - 12 * k, ay + 56 * k), (cx - 12 * k, ay + 26 * k)], GREEN,
               width=max(FINE, 3 * k))


def gate_lamp(s, cx, cy, r, opened):
    """The lamp on a gate cabinet's end: a red cross while shut, a green arrow once the card is read (shape
    as well as colour)."""
    if opened:
        s.rect(cx - r, cy - r, 2 * r, 2 * r, NIGHT, width=FINE, rx=r * 0.2)
        s.poly([(cx - r * 0.6, cy + r * 0.2), (cx, cy - r * 0.7), (cx + r * 0.6, cy + r * 0.2), (cx + r * 0.22, cy + r * 0.2),
                (cx + r * 0.22, cy + r * 0.7), (cx - r * 0.22, cy + r * 0.7), (cx - r * 0.22, cy + r * 0.2)], GREEN,
               ink=False)
    else:
        s.rect(cx - r, cy - r, 2 * r, 2 * r, NIGHT, width=FINE, rx=r * 0.2)
        s.line(cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55, RED, r * 0.3)
        s.line(cx + r * 0.55, cy - r * 0.55, cx - r * 0.55, cy + r * 0.55, RED, r * 0.3)


def card_symbol(s, cx, cy, w, colour=CREAM):
    """The pictogram on a card reader: a card and the waves of its touch."""
    h = w * 0.64
    s.rect(cx - w / 2, cy - h / 2, w, h, "none", stroke=colour, width=max(3, w * 0.06), rx=w * 0.08)
    for i, r in enumerate((0.25, 0.42, 0.6)):
        s.path(f"M{num(cx + w * 0.62 + w * r * 0.3)} {num(cy - h * r)} Q{num(cx + w * 0.62 + w * r * 0.8)} {num(cy)} "
               f"{num(cx + w * 0.62 + w * r * 0.3)} {num(cy + h * r)}", "none", stroke=colour,
               width=max(3, w * 0.05))


# ------------------------------------------------------------------------------- row -22100


GATE_FAR = (330, 596, 440, 150)  # the gate's lane and flaps at the platform's end, from afar
SIGN_FAR = (440, 436, 200, 56)  # the "Way out" sign over the gate
ZG, ZE = 4.0, 4.4  # the depth of the gate, and of the end wall behind it


def gate_far(s, state):
    """The gate across the platform's end from afar: three cabinets, the flaps in the two lanes."""
    y0 = at(0, 1.0, ZG)[1]
    y1 = at(0, 0, ZG)[1]
    xs = [at(x, 0, ZG)[0] for x in (-1.8, -1.1, -0.25, 0.45, 1.3, 2.0)]
    for i in (0, 2, 4):
        gate_cabinet(s, xs[i], y0, xs[i + 1] - xs[i], y1 - y0, f"cab{i}{state}")
    for i in (1, 3):
        gate_flaps(s, (xs[i], y0, xs[i + 1] - xs[i], y1 - y0), state, k=0.3)


def last_platform():
    s = view("The last platform, looking along it: the last train standing on the left, the tiled wall on "
             "the right, and at the end the ticket gate under its sign; the gate's states lie over it.")
    sky(s, "sky", 520)
    end_wall = quad(-3.0, 3.0, 0, 3.6, ZE, ZE, "front")
    s.poly(end_wall, s.lin("end", 0, at(0, 3.6, ZE)[1], 0, at(0, 0, ZE)[1], [(0, SLATE), (1, SLATE_L)]), ink=False)
    s.note("The way out beyond the gate: a doorway and stairs up, dark.")
    s.poly(quad(-0.6, 0.9, 0, 2.4, ZE, ZE, "front"), NIGHT)
    for i in range(5):
        yy = 0.3 + i * 0.42
        s.line(*at(-0.6, yy, ZE), *at(0.9, yy, ZE), SLATE_M, FINE)
    canopy(s, "canopy", -2.2, 3.2, 1.2, ZE)
    tiled_side(s, "wallR", 2.4, 0.8, ZE)
    s.note("The track pit on the left, under the train.")
    s.poly([(0, at(-2.0, 0, 0.7)[1]), at(-2.0, 0, 0.7), at(-2.0, 0, ZE), (0, at(-2.0, 0, ZE)[1])], INK, ink=False)
    platform_depth(s, "floor", -2.0, 2.4, ZE, pools=[(620, 1060, 520), (560, 760, 260)])
    s.note("The last train, standing where the player got off it.")
    train_side(s, "train", -2.3, 1.2, ZE - 0.2, light=(300, 600, 700))
    s.note("The gate's cabinets and sign at the end of the platform.")
    gate_far(s, "base")
    x, y, w, h = SIGN_FAR
    s.line(x + 30, y - 30, x + 30, y, SLATE_L, FINE)
    s.line(x + w - 30, y - 30, x + w - 30, y, SLATE_L, FINE)
    sign_board(s, x, y, w, h)
    s.note("Two lamps under the canopy.")
    hanging_lamp(s, "lamp0", 620, 170, top=at(0, 3.6, 1.5)[1] - 10, glow_r=160)
    hanging_lamp(s, "lamp1", 560, 420, top=at(0, 3.6, 3.0)[1], glow_r=80, size=0.55)
    view_picture("last_platform", "View_m1700_m22100", s)
    declare("views.scene", "Sign_way_out_far", "View_m1700_m22100",
            f'parent=View_m1700_m22100 at={canvas(*SIGN_FAR)[0]} size={num(SIGN_FAR[2])},{num(SIGN_FAR[3])} '
            'text="Way out" font=30 textcolor=#e8dcc0')
    scene.patch("views.scene", "Sign_way_out_far", at=canvas(*SIGN_FAR)[0])
    for state, obj, when, what in (("closed", "Far_gate_closed", "R1_155_1_close", "shut"),
                                   ("open", "Far_gate_open", "R1_155_2_open", "open")):
        declare(F, obj, when, f'parent=View_m1700_m22100 with={when} label="The ticket gate from the platform, '
                f'{what}"')
        prop(f"last_platform_gate_{state}", F, obj, GATE_FAR, f"The ticket gate at the platform's end, {what}.",
             lambda d, st=state: gate_far(d, st))
    spot("zoom_buttons.scene", "Expand133", (320, 410, 460, 340), drop=ZOOM)


LANE = (430, 640, 220, 420)  # the gate's lane between its cabinets, straight on
GATE_STATE = (420, 600, 240, 470)
READER_AREA = (170, 520, 250, 180)  # the card reader on the left cabinet's top


def exit_beyond(s):
    """Beyond the gate: the stairs up to the street doors, their glass dark with the night."""
    s.rect(0, 0, W, 1080, s.lin("hall", 0, 0, 0, 1080, [(0, NIGHT), (1, SLATE)]), ink=False)
    tiles(s, 0, 0, W, 1080, 120, 90, colour=SLATE_M)
    s.rect(300, 170, 480, 420, SLATE_L)
    for i, x in enumerate((310, 545)):
        s.rect(x, 180, 225, 400, NIGHT, width=FINE)
        s.poly([(x, 180), (x + 90, 180), (x + 20, 580), (x, 580)], NIGHT_GLASS, ink=False, fill_opacity=0.18)
    s.line(540, 180, 540, 580, SLATE_L, LW)
    for i in range(7):
        y = 590 + i * 40
        s.rect(240 - i * 20, y, 600 + i * 40, 40, "#3e4454" if i % 2 == 0 else SLATE_M, width=FINE)
    s.rect(0, 870, W, 210, s.lin("floorB", 0, 870, 0, 1080, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    s.line(0, 870, W, 870, INK)


def ticket_gate():
    s = view("The ticket gate straight on: three steel cabinets, the lane between the middle ones, the card "
             "reader on the left cabinet's top, the stairs to the street beyond; the flaps' states lie over "
             "the lane.")
    exit_beyond(s)
    s.rect(0, 1080, W, 220, s.lin("floor", 0, 1080, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    floor_lines(s, 1080, H, (540, 560), range(-540, 1700, 180))
    s.line(0, 1080, W, 1080, INK)
    s.rect(0, 0, W, H, s.light("lamp", 540, 300, 800, 0.3), ink=False)
    s.note("The 'Way out' sign over the stairs; its words are game text.")
    sign_board(s, 340, 60, 400, 90)
    s.note("The three cabinets and the lanes beside them.")
    for i, (x, w) in enumerate(((-40, 200), (160, 270), (650, 270), (920, 200))):
        gate_cabinet(s, x, 640, w, 440, f"cab{i}")
    for x in (200, 690):
        gate_lamp(s, x + 40, 720, 26, False)
    s.note("The card reader on the left cabinet: a blue pad with the card and its waves.")
    rx, ry, rw, rh = READER_AREA
    s.poly([(rx + 10, ry + rh), (rx + rw - 10, ry + rh), (rx + rw - 30, ry + 40), (rx + 30, ry + 40)], SHADE)
    s.poly([(rx + 36, ry + rh - 20), (rx + rw - 36, ry + rh - 20), (rx + rw - 50, ry + 60), (rx + 50, ry + 60)], BLUE,
           width=FINE)
    card_symbol(s, rx + rw / 2 - 20, ry + rh / 2 + 20, 70)
    s.rect(rx + rw / 2 - 50, ry, 100, 44, NIGHT, rx=8)
    gate_flaps(s, LANE, "base")
    view_picture("ticket_gate", "View_m3000_m22100", s)
    declare("views.scene", "Sign_way_out", "View_m3000_m22100",
            'parent=View_m3000_m22100 at=0,545 size=380,80 text="Way out" font=48 textcolor=#e8dcc0')

    def state_pic(d, st):
        gate_flaps(d, LANE, st)
        for x in (200, 690):
            gate_lamp(d, x + 40, 720, 26, st == "open")

    for state, obj, what in (("closed", "R1_155_1_close", "shut: the red flaps across the lane, the lamps a red cross"),
                             ("open", "R1_155_2_open", "open: the flaps folded back, the lamps green arrows")):
        rect = (170, 640, 740, 430)
        prop(f"ticket_gate_{state}", F, obj, rect, f"The ticket gate {what}.", lambda d, st=state: state_pic(d, st),
             drop=STATE)
    spot("zoom_buttons.scene", "Expand174", (430, 520, 220, 540), parent=(170, 640, 740, 430), drop=ZOOM)
    spot("zoom_buttons.scene", "Expand134", (150, 500, 270, 220), drop=ZOOM)


PAD = (300, 620, 480, 380)  # the reader's pad: touch the card here
SCREEN = (300, 230, 480, 250)  # the reader's little screen above it


def reader_screen(s, lit):
    x, y, w, h = SCREEN
    s.rect(x - 20, y - 20, w + 40, h + 40, SHADE, rx=20)
    s.rect(x, y, w, h, DARK_GREEN if lit else NIGHT, width=FINE, rx=10)
    if lit:
        s.rect(x, y, w, h, s.light("screenGlow", x + w / 2, y + h / 2, w * 0.7, 0.6, GREEN), ink=False)


def card_reader():
    s = view("The gate's card reader close: the steel top of the cabinet, the little screen, and the blue "
             "pad with the card and its waves where a card is touched; the screen's states lie over it.")
    s.rect(0, 0, W, H, s.lin("wall", 0, 0, 0, H, [(0, NIGHT), (1, SLATE)]), ink=False)
    s.rect(80, 140, 920, 1160, s.lin("top", 0, 140, 0, H, [(0, STEEL), (1, SLATE_L)]), rx=30)
    s.rect(110, 170, 30, 1100, STEEL_L, ink=False, opacity=0.4)
    reader_screen(s, False)
    x, y, w, h = PAD
    s.rect(x - 30, y - 30, w + 60, h + 60, SHADE, rx=30)
    s.rect(x, y, w, h, s.lin("pad", 0, y, 0, y + h, [(0, "#2a5080"), (1, BLUE)]), rx=20)
    card_symbol(s, x + w / 2 - 50, y + h / 2, 200)
    s.rect(0, 0, W, H, s.light("lamp", 540, 0, 900, 0.3), ink=False)
    view_picture("card_reader", "View_m4300_m22100", s)
    for obj, lit, words, what in (("R1_156_1_icOFF", False, "Touch card", "waiting for a card"),
                                  ("R1_156_2_icON", True, "Thank you", "lit green: the card is read")):
        prop(f"card_reader_{'read' if lit else 'idle'}", F, obj, (280, 210, 520, 290),
             f"The reader's screen, {what}; its words are game text.", lambda d, li=lit: reader_screen(d, li),
             drop=STATE, text=f'"{words}"', font=48, textcolor=CREAM)
    spot("items.scene", "UseSpot_Item022", PAD, drop=ZOOM)


# ------------------------------------------------------------------------------- row -23800


PUDDLE_FAR = (300, 760, 420, 170)


def puddle(s, cx, cy, rx, ry, gid, lamp=None):
    """A puddle on the platform: dark water giving back the sky and a lamp's light."""
    s.ellipse(cx, cy, rx, ry, s.lin(gid, 0, cy - ry, 0, cy + ry, [(0, "#1e2a44"), (1, WET)]), width=FINE)
    s.ellipse(cx - rx * 0.1, cy - ry * 0.1, rx * 0.85, ry * 0.7, NIGHT_GLASS, ink=False, opacity=0.18)
    if lamp:
        s.ellipse(lamp[0], lamp[1], lamp[2] * 0.4, lamp[2], s.light(gid + "L", lamp[0], lamp[1], lamp[2], 0.8, AMBER_P),
                  ink=False)


def platform_end():
    s = view("The last platform turned right: its far end under the open sky, the train on the right, a "
             "lamp on a post over a puddle, the shelter at the very end.")
    sky(s, "sky", 620)
    s.note("The night over the end of the line, the town's roofs far off.")
    s.poly([(0, 560), (120, 530), (200, 548), (320, 520), (420, 545), (520, 525), (640, 550), (760, 528),
            (880, 552), (1080, 540), (1080, 620), (0, 620)], NIGHT)
    s.poly([(0, 620), (1080, 620), (1080, at(0, 0, 9)[1]), (0, at(0, 0, 9)[1])], SLATE, ink=False)
    s.poly([at(2.2, 0, 0.7), (W, H), (W, 600), at(2.2, 0, 9)], INK, ink=False)
    platform_depth(s, "floor", 2.2, -2.4, 9, pools=[(420, 880, 420)])
    s.note("The wall on the left ends where the canopy does.")
    tiled_side(s, "wallL", -2.4, 0.8, 2.8)
    canopy(s, "canopy", -2.4, 2.6, 0.9, 2.8)
    s.note("The train on the right, its side to the platform.")
    train_side(s, "train", 2.5, 1.2, 8.0, light=(800, 600, 600))
    s.note("The shelter at the end of the platform, a lamp lit inside.")
    sx0, sx1 = at(-2.0, 0, 9)[0], at(-0.4, 0, 9)[0]
    sy0, sy1 = at(0, 2.4, 9)[1], at(0, 0, 9)[1]
    s.rect(sx0, sy0, sx1 - sx0, sy1 - sy0, WOOD_D, width=FINE)
    s.rect(sx0 + 8, sy0 + 10, (sx1 - sx0) * 0.5, (sy1 - sy0) * 0.5, WINDOW, width=FINE)
    s.poly([(sx0 - 10, sy0), (sx1 + 10, sy0), (sx1, sy0 - 16), (sx0, sy0 - 16)], WOOD, width=FINE)
    puddle(s, 470, 850, 170, 40, "puddle", lamp=(520, 852, 36))
    lamp_post(s, "post", -0.6, 3.0)
    view_picture("platform_end", "View_m1700_m23800", s)
    spot("zoom_buttons.scene", "Expand128", (280, 300, 420, 640), drop=ZOOM)


def puddle_close():
    s = view("The puddle on the last platform close: wet tiles, the flickering lamp given back in the water; "
             "the platform runs on to the shelter at its end.")
    sky(s, "sky", 420)
    s.poly([(0, 380), (200, 360), (380, 372), (600, 350), (800, 370), (1080, 356), (1080, 420), (0, 420)], NIGHT)
    s.rect(0, 420, W, 880, s.lin("floor", 0, 420, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    vp = (540, 300)
    floor_lines(s, 420, H, vp, range(-900, 2000, 200))
    floor_rows(s, 420, H, 8)
    s.note("The way on: the platform narrowing to the shelter at its end.")
    s.rect(600, 300, 170, 130, WOOD_D, width=FINE)
    s.rect(612, 314, 80, 60, WINDOW, width=FINE)
    s.poly([(590, 300), (780, 300), (770, 284), (600, 284)], WOOD, width=FINE)
    s.rect(0, 420, W, 880, s.light("pool", 540, 700, 600, 0.35), ink=False)
    s.note("The puddle, the lamp trembling in it.")
    puddle(s, 520, 900, 420, 170, "puddle", lamp=(600, 880, 120))
    for x, y, r in ((420, 860, 36), (700, 950, 24)):
        s.ellipse(x, y, r * 2, r * 0.6, "none", stroke=STEEL_L, width=FINE, opacity=0.5)
    s.note("The lamp post's foot at the side.")
    s.rect(900, 0, 36, 900, SLATE_L)
    s.rect(880, 880, 76, 40, SLATE_L)
    view_picture("puddle_close", "View_m3000_m23800", s)
    scene.patch("views.scene", "Detail_m3000_m23800", drop=("color", "text", "font"))
    spot("zoom_buttons.scene", "Expand129", (560, 250, 260, 220), drop=ZOOM)


# The shelter at the end of the platform, straight on, and its box on the bench.
SHELTER = (140, 180, 800, 900)
FAR_BOX_STATE = (430, 560, 220, 260)  # the box on the bench, its lid's room above it
FAR_BOX_FRONT = (450, 700, 180, 110)
POSTER_FAR = (360, 290, 360, 220)


def shelter(s, lamp=True):
    """The shelter's back wall and roof from inside it: boards, the framed picture of the town, the bench."""
    x, y, w, h = SHELTER
    s.rect(x - 40, y - 60, w + 80, 80, WOOD, rx=10)
    s.rect(x, y, w, h, s.lin("boards", 0, y, 0, y + h, [(0, PLANK_D), (1, PLANK)]))
    for xx in range(int(x) + 80, int(x + w), 80):
        s.line(xx, y, xx, y + h, WOOD_D, FINE, cap="butt")
    if lamp:
        wall_lamp(s, "shelterLamp", x + w / 2, y + 50, size=0.7)


def town_poster(s, x, y, w, h, gid, houses=True):
    """The framed picture of the town on the shelter wall: the paper and, under the words, the four
    houses of the town drawn in ink, each by its own shape (the words tell their roofs' colours)."""
    s.rect(x - 16, y - 16, w + 32, h + 32, WOOD_D)
    s.rect(x, y, w, h, s.lin(gid, 0, y, 0, y + h, [(0, PAPER), (1, "#e4dbbf")]), width=FINE)
    if not houses:
        return
    base = y + h * 0.92
    hw = w * 0.2
    for i in range(4):
        hx = x + w * 0.1 + i * w * 0.2 + (w * 0.2 - hw) / 2
        hh = h * (0.22 + 0.04 * (i % 2))
        s.rect(hx, base - hh, hw * 0.92, hh, "none", stroke=PAPER_D, width=max(2, w * 0.006))
        s.poly([(hx - hw * 0.06, base - hh), (hx + hw * 0.46, base - hh - h * 0.12), (hx + hw * 0.98, base - hh)],
               "none", stroke=PAPER_D, width=max(2, w * 0.006))


def shelter_view():
    s = view("The shelter at the very end of the last platform: boards, a lamp, the picture of the town "
             "on its wall and a box on its bench; the box's states lie over it.")
    sky(s, "sky", 1080)
    s.rect(0, 1000, W, 300, s.lin("floor", 0, 1000, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    floor_lines(s, 1000, H, (540, 560), range(-540, 1700, 180))
    s.line(0, 1000, W, 1000, INK)
    shelter(s)
    s.note("The glazed sides of the shelter.")
    for x in (140, 850):
        s.rect(x, 260, 90, 620, NIGHT, width=FINE)
        s.rect(x, 260, 90, 620, NIGHT_GLASS, ink=False, opacity=0.15)
    town_poster(s, *POSTER_FAR, "poster")
    s.note("The bench along the back wall.")
    bench(s, 240, 640, 600, seat_h=40, back_h=50)
    s.rect(0, 0, W, H, s.light("pool", 540, 500, 700, 0.3), ink=False)
    view_picture("shelter", "View_m4300_m23800", s)
    for state, obj, when, what in (("closed", "Far_roof_box_closed", "R1_151_1_close", "locked"),
                                   ("open", "Far_roof_box_open", "R1_151_2_open", "open, a card inside"),
                                   ("empty", "Far_roof_box_empty", "R1_151_3_cardOFF", "open and empty")):
        declare(F, obj, when, f'parent=View_m4300_m23800 with={when} label="The box in the shelter, {what}"')
        prop(f"shelter_box_{state}", F, obj, FAR_BOX_STATE, f"The box on the shelter's bench, {what}.",
             lambda d, st=state: roof_box(d, FAR_BOX_FRONT, st, 0.3,
                                          (540, 690, 90) if st == "open" else None))
    spot("zoom_buttons.scene", "Expand130", (400, 540, 280, 300), drop=ZOOM)


BOX_FRONT = (240, 730, 600, 330)
BOX_STATE = (200, 560, 680, 540)
BOX_LOCK = (370, 820, 340, 200)  # the roof lock's plate on the box's front
POSTER = (300, 80, 480, 330)
CARD_PICK = (340, 650, 400, 160)  # the card lying in the open box: its pickup, the item's own drawing


def roof_lock_small(s, x, y, w, h, opened):
    """The box's lock seen on the box: a steel plate with four dark wheel windows, its lamp."""
    s.rect(x, y, w, h, STEEL_M, rx=10 * w / 340)
    for i in range(4):
        wx = x + w * (0.1 + i * 0.2)
        s.rect(wx, y + h * 0.2, w * 0.16, h * 0.45, STEEL_L if opened else INK, width=FINE, rx=4)
    lx, ly, r = x + w / 2, y + h * 0.83, h * 0.08
    if opened:
        s.rect(lx - r, ly - r, 2 * r, 2 * r, GREEN, width=FINE)
    else:
        s.circle(lx, ly, r, RED, width=FINE)


def roof_box(s, front, state, k, card=None):
    """The box with the roof lock on its front: shut, or its lid up with the lock's lamp green, and the IC
    card lying in it (card: (cx, cy, size)) or nothing."""
    x, y, w, h = front
    crate_with_lid(s, x, y, w, h, state != "closed", lid=0.5, slant=24, depth=0.28, sunk=0.2, rim=0.14,
                   inside=(lambda d: draw_item(d, "ic_card", *card)) if card else None)
    lw, lh = w * 0.56, h * 0.6
    roof_lock_small(s, x + (w - lw) / 2, y + h * 0.28, lw, lh, state != "closed")


def box_view():
    s = view("The box on the shelter's bench close, its roof lock on its front, the picture of the town on "
             "the wall over it; the box's states lie over it.")
    s.rect(0, 0, W, H, s.lin("boards", 0, 0, 0, H, [(0, PLANK_D), (1, PLANK)]), ink=False)
    for xx in range(60, W, 120):
        s.line(xx, 0, xx, H, WOOD_D, FINE, cap="butt")
    s.rect(0, 1060, W, 240, WOOD, ink=False)  # the bench's seat
    s.line(0, 1060, W, 1060, INK)
    s.rect(0, 1100, W, 10, WOOD_D, ink=False)
    town_poster(s, *POSTER, "poster")
    s.ellipse(540, 1070, 330, 24, INK, ink=False, opacity=0.45)
    s.rect(0, 0, W, H, s.light("lamp", 540, 0, 1000, 0.35), ink=False)
    view_picture("roof_box", "View_m5600_m23800", s)
    for state, obj, what in (("closed", "R1_151_1_close", "locked, the roof lock shut"),
                             ("open", "R1_151_2_open", "open, the roof lock's lamp green, the IC card inside"),
                             ("empty", "R1_151_3_cardOFF", "open and empty")):
        prop(f"roof_box_{state}", F, obj, BOX_STATE, f"The box of the roof lock, {what}.",
             lambda d, st=state: roof_box(d, BOX_FRONT, st, 1.0), drop=STATE)
    scene.patch("items.scene", "item_bool022", at=local(CARD_PICK, BOX_STATE),
                size=f"{CARD_PICK[2]},{CARD_PICK[3]}")
    spot("zoom_buttons.scene", "Expand131", BOX_LOCK, drop=ZOOM)
    spot("zoom_buttons.scene", "Expand132", POSTER, drop=ZOOM)


ROOF_WHEELS = (240, 440, 640, 840)


def roof_lock(opened):
    s = view("The box's roof lock, straight on: four wheel windows in a steel plate on the box's wood, the "
             "bolt " + ("drawn back, its lamp green and square." if opened else "shut, its lamp red and round."))
    g = s.lin("wood", 0, 0, 0, H, [(0, WOOD_L), (1, WOOD)])
    s.rect(-10, -10, W + 20, H + 20, g, ink=False)
    for y in (200, 700, 1000):
        s.line(0, y, W, y, WOOD_D, FINE)
    steel_plate(s, "plate", 90, 230, 900, 420)
    for cx in ROOF_WHEELS:
        s.rect(cx - 100, 280, 200, 240, INK, rx=16)
        if opened:
            s.rect(cx - 88, 292, 176, 216, s.lin(f"drum{cx}", 0, 292, 0, 508, [(0, SLATE_L), (0.5, STEEL_L),
                                                                               (1, SLATE_L)]), width=FINE)
    s.note("A little roof engraved over the plate: the lock of the roofs.")
    s.poly([(470, 200), (540, 150), (610, 200)], "none", stroke=STEEL_L, width=LW)
    s.rect(360, 690, 360, 120, SLATE_L, rx=12)
    if opened:
        s.rect(380, 720, 120, 60, STEEL_L)
        s.rect(760, 710, 80, 80, GREEN)
    else:
        s.rect(380, 720, 420, 60, STEEL_L)
        s.circle(800, 750, 40, RED)
    s.rect(0, 0, W, H, s.light("lamp", 540, 0, 1000, 0.3), ink=False)
    view_picture("roof_lock_open" if opened else "roof_lock", "View_m8200_m23800" if opened else "View_m6900_m23800", s)


CLUE = (130, 330, 820, 240)  # Clue_M17_town: the picture's words


def town_picture():
    s = view("The picture of the town on the shelter wall close: its words are game text on the paper, and "
             "under them the four houses of the town, left to right, drawn in ink.")
    s.rect(0, 0, W, H, s.lin("boards", 0, 0, 0, H, [(0, PLANK_D), (1, PLANK)]), ink=False)
    for xx in range(60, W, 120):
        s.line(xx, 0, xx, H, WOOD_D, FINE, cap="butt")
    x, y, w, h = 90, 290, 900, 900
    s.rect(x - 30, y - 30, w + 60, h + 60, WOOD_D)
    s.rect(x, y, w, h, s.lin("paper", 0, y, 0, y + h, [(0, PAPER), (1, "#e4dbbf")]), width=FINE)
    s.note("The four houses, each by its own shape: the baker's chimney, the florist's window box, the "
           "fisher's fish sign, the dairy's churn at the door.")
    base = 1120
    for i in range(4):
        hx = 130 + i * 210
        hh = 250 if i % 2 == 0 else 290
        s.rect(hx, base - hh, 180, hh, PAPER, stroke=INK, width=FINE)
        s.poly([(hx - 14, base - hh), (hx + 90, base - hh - 110), (hx + 194, base - hh)], PAPER, stroke=INK,
               width=FINE)
        s.rect(hx + 66, base - 110, 48, 110, "none", stroke=INK, width=FINE)
        s.rect(hx + 20, base - hh + 40, 44, 50, "none", stroke=INK, width=FINE)
        s.rect(hx + 116, base - hh + 40, 44, 50, "none", stroke=INK, width=FINE)
    s.rect(130 + 130, base - 250 - 110, 30, 70, PAPER, stroke=INK, width=FINE)  # the baker's chimney
    for cx in (360, 385, 410):  # the florist's window box and its flowers
        s.circle(cx - 10, 1120 - 290 + 30, 10, "none", stroke=INK, width=FINE)
    s.rect(340, 1120 - 290 + 92, 80, 14, "none", stroke=INK, width=FINE)
    s.path("M560 960 Q590 930 620 960 Q590 990 560 960 Z M620 960 L640 944 L640 976 Z", "none", stroke=INK,
           width=FINE)  # the fisher's fish sign
    s.rect(760, 1060, 34, 60, "none", stroke=INK, width=FINE, rx=8)  # the dairy's churn
    s.line(550, 930, 550, 960, INK, FINE)
    s.rect(0, 0, W, H, s.light("lamp", 540, 0, 1000, 0.3), ink=False)
    view_picture("town_picture", "View_m9500_m23800", s)
    scene.patch("clues.scene", "Clue_M17_town", drop=("color",), textcolor=INK)


# ------------------------------------------------------------------------------- row -25500


MACHINE_FAR = (560, 330, 260, 560)
BIN_FAR = (330, 660, 170, 230)


def charge_machine_far(s, x, y, w, h):
    """The card-charging machine seen from along the platform: its blue body, screen and two slots."""
    s.rect(x, y, w, h, s.lin("machine", x, 0, x + w, 0, [(0, "#2a5080"), (1, BLUE)]), rx=16)
    s.rect(x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.12, BLUE_D, width=FINE, rx=6)  # the name plate
    s.rect(x + w * 0.15, y + h * 0.24, w * 0.7, h * 0.24, NIGHT, width=FINE, rx=8)
    s.rect(x + w * 0.15, y + h * 0.24, w * 0.7, h * 0.24, s.light("mscreen", x + w / 2, y + h * 0.36, w * 0.4, 0.3,
           GREEN), ink=False)
    for sx in (0.14, 0.56):
        s.rect(x + w * sx, y + h * 0.58, w * 0.3, h * 0.14, SHADE, width=FINE, rx=6)
        s.rect(x + w * sx + w * 0.04, y + h * 0.64, w * 0.22, h * 0.025, INK, ink=False)
    s.rect(x + w * 0.1, y + h * 0.82, w * 0.8, h * 0.1, BLUE_D, width=FINE, rx=6)


def ticket_bin(s, x, y, w, h, spill=True):
    """The bin spilling over with old paper tickets."""
    bin_can(s, x, y, w, h)
    if spill:
        for i, (dx, dy, r) in enumerate(((0.2, -0.04, 8), (0.5, -0.08, -12), (0.75, -0.02, 20), (0.35, 0.0, 30),
                                         (0.62, -0.1, -30))):
            cx, cy = x + w * dx, y + h * dy
            s.rect(cx - w * 0.12, cy - w * 0.06, w * 0.24, w * 0.12, PAPER, width=FINE,
                   transform=f"rotate({r} {num(cx)} {num(cy)})")


def platform_left():
    s = view("The last platform turned left: its other end walled off, a bench, the bin spilling over with "
             "old tickets and the card-charging machine against the wall.")
    s.poly(quad(-2.8, 2.8, 0, 3.6, 5.0, 5.0, "front"), s.lin("endwall", 0, at(0, 3.6, 5)[1], 0, at(0, 0, 5)[1],
           [(0, WALL_FAR), (1, WALL_LIT)]), ink=False)
    tiles(s, at(-2.8, 0, 5)[0], at(0, 3.6, 5)[1], at(2.8, 0, 5)[0] - at(-2.8, 0, 5)[0],
          at(0, 0, 5)[1] - at(0, 3.6, 5)[1], 42)
    canopy(s, "canopy", -2.8, 2.8, 1.0, 5.0)
    tiled_side(s, "wallL", -2.8, 0.8, 5.0)
    s.poly([at(2.0, 0, 0.7), (W, H), (W, at(2.0, 0, 5)[1]), at(2.0, 0, 5)], INK, ink=False)
    platform_depth(s, "floor", 2.0, -2.8, 5.0, pools=[(540, 1000, 500)])
    s.note("The train on the right, its tail end.")
    train_side(s, "train", 2.3, 1.2, 4.6, light=(900, 600, 500))
    s.poly(quad(2.3, 2.3, 0.1, 3.2, 4.6, 4.6, "front")[:2] + [at(3.0, 3.2, 4.6), at(2.3, 3.2, 4.6)], GREEN_TRAIN[0])
    s.note("A bench by the wall, the bin and the machine at the end.")
    bench(s, *at(-2.6, 0.9, 2.0), 120, seat_h=24, back_h=50)
    ticket_bin(s, *BIN_FAR)
    charge_machine_far(s, *MACHINE_FAR)
    hanging_lamp(s, "lamp", 540, 200, top=at(0, 3.6, 1.6)[1], glow_r=150)
    view_picture("platform_left", "View_m1700_m25500", s)
    declare("views.scene", "Sign_charge_far", "View_m1700_m25500",
            f'parent=View_m1700_m25500 at={canvas(MACHINE_FAR[0], MACHINE_FAR[1] + 20, MACHINE_FAR[2], 50)[0]} '
            f'size={MACHINE_FAR[2] - 20},50 text="Charge" font=30 textcolor=#e8dcc0')
    spot("zoom_buttons.scene", "Expand136", (300, 320, 540, 590), drop=ZOOM)


def bin_corner():
    s = view("The end of the last platform close: the bin spilling over with old paper tickets, a few "
             "blown across the floor, and the card-charging machine beside it.")
    tiled_wall(s, "wall", 0, 0, W, 1100, lit_y=1100, step=90)
    s.rect(0, 1040, W, 60, SLATE_L, ink=False)
    s.line(0, 1040, W, 1040, INK, FINE)
    s.rect(0, 1100, W, 200, s.lin("floor", 0, 1100, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    s.line(0, 1100, W, 1100, INK)
    ticket_bin(s, 120, 700, 360, 420)
    for x, y, r in ((200, 1180, 12), (520, 1210, -20), (640, 1160, 40), (90, 1240, -8)):
        s.rect(x, y, 90, 44, PAPER, width=FINE, transform=f"rotate({r} {x + 45} {y + 22})")
    charge_machine_far(s, 560, 150, 380, 930)
    s.rect(0, 0, W, H, s.light("lamp", 400, 100, 900, 0.35), ink=False)
    view_picture("bin_corner", "View_m3000_m25500", s)
    scene.patch("views.scene", "Detail_m3000_m25500", drop=("color", "text", "font"))
    declare("views.scene", "Sign_charge_corner", "View_m3000_m25500",
            f'parent=View_m3000_m25500 at={canvas(560, 150 + 930 * 0.06, 380, 930 * 0.12)[0]} '
            f'size=320,{num(930 * 0.12)} text="Charge" font=44 textcolor=#e8dcc0')
    spot("zoom_buttons.scene", "Expand137", (560, 150, 370, 930), drop=ZOOM)


CARD_SLOT = (200, 700, 320, 260)
NOTE_SLOT = (580, 700, 320, 260)


def machine_body(s):
    s.rect(0, 0, W, H, s.lin("wall", 0, 0, 0, H, [(0, WALL_FAR), (1, WALL_LIT)]), ink=False)
    tiles(s, 0, 0, W, H, 120)
    s.rect(100, 40, 880, 1300, s.lin("machine", 100, 0, 980, 0, [(0, "#2a5080"), (0.5, BLUE), (1, BLUE_D)]), rx=40)
    s.rect(130, 70, 30, 1200, STEEL_L, ink=False, opacity=0.25)
    s.rect(170, 80, 740, 110, BLUE_D, width=FINE, rx=14)  # the name plate
    s.rect(240, 250, 600, 340, SHADE, rx=24)
    s.rect(270, 280, 540, 280, NIGHT, width=FINE, rx=12)
    s.rect(270, 280, 540, 280, s.light("screen", 540, 420, 360, 0.35, GREEN), ink=False)
    card_symbol(s, 480, 420, 150)
    for x, y, w, h in (CARD_SLOT, NOTE_SLOT):
        s.rect(x, y, w, h, SHADE, rx=20)
        s.rect(x + 30, y + 120, w - 60, 26, INK, ink=False, rx=6)
        s.rect(x + 20, y + 20, w - 40, 60, BLUE_D, width=FINE, rx=8)  # the slot's label plate
    s.rect(200, 1040, 700, 160, BLUE_D, width=FINE, rx=16)  # the tray
    s.rect(0, 0, W, H, s.light("lamp", 540, 0, 1000, 0.3), ink=False)


CARD_OUT = (180, 690, 360, 144)  # the card standing out of its slot: the charged card's pickup, its own drawing


def card_in_slot(s, charged):
    """The card in the card slot: the plain card standing out of it, or, charged, the slot's lamp green
    (the charged card itself is its pickup's own drawing, over it)."""
    x, y, w, h = CARD_SLOT
    if charged:
        s.rect(x + w - 70, y + 180, 44, 44, GREEN, width=FINE)
    else:
        draw_item(s, "ic_card", CARD_OUT[0] + CARD_OUT[2] / 2, CARD_OUT[1] + CARD_OUT[3] / 2, 300)
        s.circle(x + w - 48, y + 202, 22, AMBER, width=FINE)


def charge_machine():
    s = view("The card-charging machine straight on: its name plate, the screen, the card slot and the "
             "banknote slot with their labels; the card's and the banknote's states lie over the slots.")
    machine_body(s)
    view_picture("charge_machine", "View_m4300_m25500", s)
    for name, at_, w_, text, font in (("Sign_charge", "0,515", 700, "Card charge", 56),
                                      ("Sign_charge_card", local((200, 720, 320, 60), (0, 0, W, H)), 280, "Card", 36),
                                      ("Sign_charge_notes", local((580, 720, 320, 60), (0, 0, W, H)), 280, "Notes",
                                       36)):
        declare("views.scene", name, "View_m4300_m25500",
                f'parent=View_m4300_m25500 at={at_} size={w_},{60 if font < 50 else 90} text="{text}" font={font} '
                'textcolor=#e8dcc0')
        scene.patch("views.scene", name, at=at_)
    holder = (0, 0, W, H)
    slot_pic = (200, 600, 320, 360)
    prop("charge_machine_card", F, "R1_161_1_cardON", slot_pic, "The IC card in the machine's card slot.",
         lambda d: card_in_slot(d, False), drop=STATE)
    scene.patch(F, "R1_161_1_cardON", at=local(slot_pic, holder))
    prop("charge_machine_card_charged", F, "R1_161_3_FullcardON", slot_pic,
         "The charged IC card in the machine's card slot, its green badge on.",
         lambda d: card_in_slot(d, True), drop=STATE)
    scene.patch(F, "R1_161_3_FullcardON", at=local(slot_pic, holder))
    note_pic = (580, 600, 320, 360)
    prop("charge_machine_banknote", F, "R1_161_2_billON", note_pic, "The banknote going into its slot.",
         lambda d: draw_item(d, "banknote", 740, 690, 240), drop=STATE)
    scene.patch(F, "R1_161_2_billON", at=local(note_pic, holder))
    scene.patch("items.scene", "item_bool025", at=local(CARD_OUT, slot_pic), size=f"{CARD_OUT[2]},{CARD_OUT[3]}")
    scene.patch(F, "Use_Item022", drop=STATE, at=local(slot_pic, holder), size=f"{slot_pic[2]},{slot_pic[3]}")
    scene.patch("items.scene", "UseSpot_Item022_2", size=f"{slot_pic[2]},{slot_pic[3]}")
    spot("items.scene", "UseSpot_Item024", note_pic, drop=ZOOM)


last_platform()
ticket_gate()
card_reader()
platform_end()
puddle_close()
shelter_view()
box_view()
roof_lock(False)
roof_lock(True)
town_picture()
platform_left()
bin_corner()
charge_machine()


# ------------------------------------------------------------------------------- the way out


DOORWAY = (250, 170, 580, 930)  # the station's front doorway, from inside the entrance hall
SUN = (560, 380)  # the sun over the town's roofs
SUN_COVER = (400, 180, 420, 420)  # the sky round the sun before it is up: the last cover to go
HORIZON = 560


def morning_sky(s, gid, h=H, horizon=HORIZON, sun=SUN):
    top, mid, low = MORNING_SKY
    s.rect(0, 0, W, h, s.lin(gid, 0, 0, 0, horizon, [(0, top), (0.55, mid), (0.85, ROSE), (1, low)]), ink=False)
    if sun:
        s.circle(sun[0], sun[1], 300, s.light(gid + "Sun", sun[0], sun[1], 300, 0.7, AMBER_P), ink=False)
        s.circle(sun[0], sun[1], 70, AMBER_P, ink=False)
        s.circle(sun[0], sun[1], 56, "#fff0c8", ink=False)


TOWN = [  # the town's roofs, left to right: the baker's brown, the florist's purple, the fisher's blue, the dairy's white
    (60, 210, "#7a4a2a", "chimney"), (290, 190, "#6a4a8a", "box"), (500, 200, "#2a5a9a", "fish"),
    (720, 190, "#e8dcc0", "churn"), (920, 160, "#6a7080", None)]


def town(s, base, k=1.0):
    """The town below the station in the morning: its houses, each roof its colour and its own mark."""
    s.poly([(0, base - 40 * k), (200, base - 90 * k), (460, base - 60 * k), (760, base - 110 * k), (1080, base - 50 * k),
            (1080, base + 10), (0, base + 10)], "#8a9a88", ink=False)  # the hill behind, in the haze
    for x, w, roof, mark in TOWN:
        w, hh = w * k, 130 * k
        y = base - hh
        s.rect(x, y, w * 0.9, hh, CREAM_S, width=FINE)
        s.poly([(x - 14 * k, y), (x + w * 0.45, y - 80 * k), (x + w * 0.9 + 14 * k, y)], roof, width=FINE)
        for wx in (x + w * 0.15, x + w * 0.55):
            s.rect(wx, y + 36 * k, w * 0.18, 40 * k, WINDOW, width=FINE)
        if mark == "chimney":
            s.rect(x + w * 0.62, y - 84 * k, 24 * k, 50 * k, roof, width=FINE)
        elif mark == "box":
            s.rect(x + w * 0.12, y + 80 * k, w * 0.26, 14 * k, LEAF, width=FINE)
        elif mark == "fish":
            fx, fy = x + w * 0.45, y - 30 * k
            s.path(f"M{num(fx - 24 * k)} {num(fy)} Q{num(fx)} {num(fy - 16 * k)} {num(fx + 20 * k)} {num(fy)} "
                   f"Q{num(fx)} {num(fy + 16 * k)} {num(fx - 24 * k)} {num(fy)} Z", CREAM, width=FINE)
        elif mark == "churn":
            s.rect(x + w * 0.7, y + hh - 40 * k, 20 * k, 40 * k, STEEL_L, width=FINE, rx=5)


def way_out_morning():
    """The base of the ending: out of the station's front doors, the morning: the sun over the town's
    roofs, the road down to them, the station's steps underfoot."""
    s = view("The way out: past the station's front doors, the morning: the sun coming up over the town's "
             "roofs, the road down to them, the station's steps underfoot. The ending's four covers lie over it.")
    morning_sky(s, "sky")
    for x, y in ((180, 200), (220, 180), (860, 140)):  # birds
        s.path(f"M{x - 18} {y} Q{x - 9} {y - 10} {x} {y} Q{x + 9} {y - 10} {x + 18} {y}", "none", stroke=SLATE_L,
               width=FINE)
    town(s, 720)
    s.note("The road from the station's forecourt down into the town.")
    s.rect(0, 720, W, 580, s.lin("ground", 0, 720, 0, H, [(0, LEAF), (1, LEAF_D)]), ink=False)
    s.poly([(470, 730), (610, 730), (900, 1050), (180, 1050)], STEEL_M, ink=False)
    s.line(540, 740, 540, 1040, CREAM, FINE, stroke_dasharray="30 30")
    s.rect(0, 720, W, 580, s.light("sunOnGround", SUN[0], 720, 700, 0.35, AMBER_P), ink=False)
    s.note("The lamp by the forecourt, out now that it is day.")
    s.rect(880, 420, 20, 640, SLATE_L)
    lamp_off(s, 890, 430, top=420, size=1.2)
    s.note("The station's steps underfoot.")
    for i, y in enumerate((1050, 1130, 1210)):
        s.rect(-10, y, W + 20, 90, "#8a8478" if i % 2 == 0 else "#6e6a62", width=FINE)
        s.line(0, y + 4, W, y + 4, CREAM, FINE, opacity=0.5)
    view_picture("way_out", "View_m5600_m25500", s)


def entrance_hall(s, gid):
    """The station's entrance hall at night seen from inside, around its front doorway (a hole: what lies
    beyond shows through)."""
    x, y, w, h = DOORWAY
    frame = f"M0 0 H{W} V{H} H0 Z M{x} {y} V{y + h} H{x + w} V{y} Z"
    s.path(frame, s.lin(gid, 0, 0, 0, H, [(0, NIGHT), (0.6, SLATE), (1, SLATE_L)]), ink=False, fill_rule="evenodd")
    tiles(s, 0, 0, x - 40, H - 200, 90, 90, colour=SLATE_M)
    tiles(s, x + w + 40, 0, W - x - w - 40, H - 200, 90, 90, colour=SLATE_M)
    s.path(f"M{x - 40} {y - 40} H{x + w + 40} V{y + h} H{x + w} V{y} H{x} V{y + h} H{x - 40} Z", SLATE_L)
    s.rect(0, H - 200, x - 40, 200, FLOOR_FAR, ink=False)
    s.rect(x + w + 40, H - 200, W - x - w - 40, 200, FLOOR_FAR, ink=False)
    s.rect(0, y + h, W, H - y - h, FLOOR_FAR, ink=False)
    s.line(0, y + h, W, y + h, INK)
    s.rect(0, y + h, W, H - y - h, s.light(gid + "Spill", x + w / 2, y + h, 500, 0.5, AMBER_P), ink=False)
    hanging_lamp(s, gid + "Lamp", x + w / 2, 90, top=0, glow_r=90, size=0.8)


def door_leaves(s):
    """The front doors shut: two glazed leaves, the first light grey in their glass."""
    x, y, w, h = DOORWAY
    for lx in (x, x + w / 2):
        s.rect(lx, y, w / 2, h, WOOD)
        s.rect(lx + 40, y + 60, w / 2 - 80, h * 0.55, "#4a5a78", width=FINE)
        s.rect(lx + 40, y + 60, w / 2 - 80, h * 0.55, s.light("dawn" + str(int(lx)), lx + w / 4, y + h * 0.4, 260,
               0.35, ROSE), ink=False)
        s.rect(lx + 40, y + h * 0.7, w / 2 - 80, h * 0.22, WOOD_L, width=FINE)
    s.rect(x + w / 2 - 50, y + h * 0.5, 30, 90, STEEL_L, width=FINE, rx=8)
    s.rect(x + w / 2 + 20, y + h * 0.5, 30, 90, STEEL_L, width=FINE, rx=8)


def ending_covers():
    """The four covers the ending fades off one after the other, the top one first: the front doors
    opening, the hall left behind, the night lifting, and the sun coming up."""
    # The covers lie on top of each other, the first to go on top: declared in the reverse order.
    lines = scene._load(F)
    names = [f"R1_162_clear{i}" for i in (1, 2, 3, 4)]
    idx = [next(i for i, l in enumerate(lines) if l.startswith(n + " ")) for n in names]
    if idx == sorted(idx):  # still in the first order: reverse it once
        block = [lines[i] for i in idx]
        for i, line in zip(idx, reversed(block)):
            lines[i] = line
    doors = drawing(DOORWAY[2], DOORWAY[3], "The ending's first cover: the station's front doors shut.")
    doors.shift(-DOORWAY[0], -DOORWAY[1])
    door_leaves(doors)
    doors.end()
    save("way_out_doors", doors)
    scene.patch(F, "R1_162_clear1", drop=("color",), at=canvas(*DOORWAY)[0], size=f"{DOORWAY[2]},{DOORWAY[3]}",
                art="way_out_doors", label='"The front doors shut"')
    hall = drawing(W, H, "The ending's second cover: the entrance hall round the open front doors, left behind.")
    entrance_hall(hall, "hall")
    save("way_out_hall", hall)
    scene.patch(F, "R1_162_clear2", drop=("color",), at="0,0", size="1080,1300", art="way_out_hall",
                label='"The entrance hall"')
    night = drawing(W, H, "The ending's third cover: the last of the night over the morning, a few stars.")
    night.rect(0, 0, W, H, night.lin("night", 0, 0, 0, H, [(0, NAVY, 0.85), (0.6, NAVY, 0.6), (1, NIGHT, 0.5)]),
               ink=False)
    for x, y in ((120, 80), (330, 150), (760, 60), (980, 210), (620, 120)):
        night.circle(x, y, 3, CREAM, ink=False)
    save("way_out_night", night)
    scene.patch(F, "R1_162_clear3", drop=("color",), at="0,0", size="1080,1300", art="way_out_night",
                label='"The last of the night"')
    sun = Cut(*SUN_COVER, "The ending's last cover: the sky over the roofs before the sun is up.")
    x, y, w, h = SUN_COVER
    top, mid, low = MORNING_SKY
    sun.svg.rect(x, y, w, h, sun.svg.lin("early", 0, 0, 0, HORIZON, [(0, top), (0.55, mid), (0.85, ROSE), (1, low)]),
                 ink=False)
    sun.svg.end()
    save("way_out_sun_down", sun.svg)
    scene.patch(F, "R1_162_clear4", drop=("color",), at=canvas(*SUN_COVER)[0], size=f"{w},{h}",
                art="way_out_sun_down", label='"Before the sun is up"')


def record_morning():
    """The morning the escape's record is shown on: the road into town, the station left behind on its
    hill with the last train at its platform, the sun up. The record's card lies over the sky."""
    s = drawing(1080, 1920, "The escape's record: the station left behind on its hill in the morning, seen "
                "from the road into town; the card with the record lies over the sky.")
    background(s, MORNING_SKY[0])
    morning_sky(s, "sky", h=1920, horizon=1150, sun=(200, 1010))
    s.poly([(0, 1150), (260, 1080), (540, 1110), (820, 1060), (1080, 1120), (1080, 1920), (0, 1920)], "#8a9a88",
           ink=False)
    s.note("The station on its hill: the building, its clock, the canopy and the last train.")
    s.rect(300, 930, 420, 180, CREAM_S, width=FINE)
    s.poly([(280, 930), (510, 850), (740, 930)], RED_S, width=FINE)
    s.circle(510, 900, 28, CREAM, width=FINE)
    s.line(510, 900, 510, 884, INK, 3)
    s.line(510, 900, 522, 904, INK, 3)
    for x in (340, 420, 600, 660):
        s.rect(x, 980, 40, 60, WINDOW, width=FINE)
    s.rect(480, 1010, 60, 100, WOOD, width=FINE)
    s.rect(720, 1040, 300, 20, SLATE_L, width=FINE)
    s.rect(730, 1000, 260, 40, GREEN, width=FINE, rx=8)
    for x in (750, 800, 850, 900, 950):
        s.rect(x, 1008, 30, 16, WINDOW, ink=False)
    s.note("The road down from the station, into the fields.")
    s.rect(0, 1150, W, 770, s.lin("fields", 0, 1150, 0, 1920, [(0, LEAF), (1, LEAF_D)]), ink=False)
    s.poly([(500, 1110), (560, 1110), (900, 1920), (160, 1920)], STEEL_M, ink=False)
    s.line(530, 1130, 530, 1920, CREAM, FINE * 2, stroke_dasharray="40 40")
    s.rect(0, 1150, W, 770, s.light("warm", 200, 1150, 800, 0.3, AMBER_P), ink=False)
    s.note("A signpost by the road: its plate left blank, the card says where you are.")
    s.rect(170, 1400, 20, 300, WOOD_D)
    s.poly([(100, 1380), (300, 1380), (330, 1420), (300, 1460), (100, 1460)], WOOD_L, width=FINE)
    save("record_morning", s)
    scene.patch("notices.scene", "Record_card", drop=("art",), at="0,0", size="1080,1920", art="record_morning")
    declare("notices.scene", "Record_panel", "Record_card", "parent=Record_card at=0,450 size=960,580 "
            "art=chrome_panel_card")
    scene.patch("notices.scene", "Record_text", parent="Record_panel")
    scene.patch("notices.scene", "Record_close", parent="Record_panel")


way_out_morning()
ending_covers()
record_morning()


def album():
    """Photo 31, the picture of the town, on its night mount (docs/art.md)."""
    f = "album.scene"
    for n, art in {31: "town_picture"}.items():
        nnn = f"{n:03d}"
        scene.patch(f, f"ScShot_panel{nnn}", color=NIGHT)
        declare(f, f"ScShot_picture{nnn}", f"ScShot_panel{nnn}", f"parent=ScShot_panel{nnn} size=831,1000")
        scene.patch(f, f"ScShot_picture{nnn}", art=art)
        scene.patch(f, f"ScShot_small{nnn}", drop=("text", "font"), color=NIGHT)
        declare(f, f"ScShot_thumb{nnn}", f"ScShot_small{nnn}", f"parent=ScShot_small{nnn} size=116,140")
        scene.patch(f, f"ScShot_thumb{nnn}", art=art)


album()
finish()
print("written:", len(written))
