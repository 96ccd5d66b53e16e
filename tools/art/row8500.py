#!/usr/bin/env python3
"""Draws rows y = -8500 (the concourse turned left: the priority seats and their sign, the staff door and
its seat lock, the lever room behind it) and -10200 (the back passage turned left: the bin notice, the box
and its bin lock), and the title's backdrop (-1700, 2200), into assets/art/, and places the scene objects
that show them over the things drawn. Run from the repository's root: python3 tools/art/row8500.py

Every picture is composed from the station's parts (tools/art/station.py). Coordinates are a view's
viewBox (0 0 1080 1300); a prop or state picture is drawn in the same coordinates and cut to its
rectangle, so that it lies exactly over the view's drawing."""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403  (the station's kit: drawing, parts, placing)

script(__file__)

ZOOM = ("color", "text", "font")  # what a grey box of a hot spot had: the drawing shows the thing now
SEAT, SEAT_D = "#2a4a78", "#1a2f50"  # the priority seats' blue moquette, lit and in shadow
PLASTER, PLASTER_D = "#8a8878", "#4a4c58"  # the back passage's painted walls
OIL = "#1a1a20"


# ------------------------------------------------------------------------------------ shared here


def concourse_wall(s, floor_y=900, lamps=(300, 820), step=90):
    """The concourse's tiled wall straight on, its lamps and the floor in front of it."""
    tiled_wall(s, "wall", 0, 0, W, floor_y, lit_y=floor_y, step=step)
    s.rect(0, floor_y - 60, W, 60, SLATE_L, ink=False)  # the skirting
    s.line(0, floor_y - 60, W, floor_y - 60, INK, FINE)
    platform_floor(s, "floor", floor_y, vp=(540, 560), rows=5,
                   pools=[(x, floor_y + 140, 380) for x in lamps])
    s.line(0, floor_y, W, floor_y, INK)
    for i, x in enumerate(lamps):
        hanging_lamp(s, f"lamp{i}", x, 150, top=0)


def seat(s, x, y, w, h, gid):
    """A priority seat straight on: its blue back, the cream band that marks it, the seat and its leg."""
    s.rect(x, y, w, h * 0.62, s.lin(gid, 0, y, 0, y + h * 0.62, [(0, SEAT), (1, SEAT_D)]), rx=w * 0.12)
    s.rect(x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.07, CREAM, width=FINE, rx=6)
    s.rect(x - w * 0.04, y + h * 0.62, w * 1.08, h * 0.14, SEAT_D, rx=10)
    s.rect(x + w * 0.44, y + h * 0.76, w * 0.12, h * 0.24, SLATE_L, width=FINE)


def sign_plate(s, x, y, w, h, rules=0):
    """A part of the priority-seat sign: sign blue, a cream rim, the seated figure at its left; its words
    are game text, or faint rules where it is seen too far off to read."""
    sign_board(s, x, y, w, h)
    r = min(h * 0.3, 60)
    s.circle(x + r + 26, y + r + 26, r, CREAM, ink=False)
    pictogram(s, x + r + 26, y + r + 26, r * 0.8, BLUE)
    for i in range(rules):
        yy = y + h * (0.3 + 0.5 * i / max(1, rules - 1))
        s.line(x + w * 0.32, yy, x + w * (0.9 - 0.15 * (i % 2)), yy, CREAM_S, FINE * 2)


def wheel_lock(s, centres, win_w, opened, plate=(90, 230, 900, 420), wood=False):
    """A wheel lock straight on: a steel plate with a window for each wheel (the wheels are the puzzle's
    own drawings over them), the bolt under it and its lamp: round and red shut, square and green open."""
    if wood:
        g = s.lin("wood", 0, 0, 0, H, [(0, WOOD_L), (1, WOOD)])
        s.rect(-10, -10, W + 20, H + 20, g, ink=False)
        for y in (200, 700, 1000):
            s.line(0, y, W, y, WOOD_D, FINE)
    else:
        wall_and_floor(s, 1180)
    steel_plate(s, "plate", *plate)
    px, py, pw, ph = plate
    for cx in centres:
        s.rect(cx - win_w / 2, 280, win_w, 240, INK, rx=16)
        if opened:
            s.rect(cx - win_w / 2 + 12, 292, win_w - 24, 216, s.lin(f"drum{cx}", 0, 292, 0, 508,
                   [(0, SLATE_L), (0.5, STEEL_L), (1, SLATE_L)]), width=FINE)
            for k in range(4):
                s.line(cx - win_w / 2 + 24, 320 + k * 50, cx + win_w / 2 - 24, 320 + k * 50, STEEL_M, FINE)
    # the bolt: out into its keeper, or drawn back
    s.rect(360, py + ph + 40, 360, 120, SLATE_L, rx=12)
    if opened:
        s.rect(380, py + ph + 70, 120, 60, STEEL_L)
        s.rect(760, py + ph + 60, 80, 80, GREEN)
    else:
        s.rect(380, py + ph + 70, 420, 60, STEEL_L)
        s.circle(800, py + ph + 100, 40, RED)


# ---------------------------------------------------------------------------- the title's backdrop


def title_backdrop():
    s = view("The night over the station while the title slides in: stars, the moon, the town's roofs and "
             "the line running in towards the station front.")
    s.rect(0, 0, W, 900, s.lin("sky", 0, 0, 0, 900, [(0, NIGHT), (1, SLATE)]), ink=False)
    for x, y, r in ((120, 90, 3), (300, 210, 2), (470, 70, 2), (640, 260, 3), (760, 120, 2), (980, 200, 2),
                    (200, 420, 2), (880, 380, 2), (560, 470, 2), (60, 300, 2)):
        s.circle(x, y, r, CREAM if r == 3 else STEEL_L, ink=False)
    s.circle(820, 230, 150, s.light("moonGlow", 820, 230, 150, 0.25, AMBER_P), ink=False)
    s.circle(820, 230, 62, CREAM)
    s.circle(846, 214, 54, SLATE, ink=False, opacity=0.35)
    # the town's roofs, one with a chimney, one with a lit window
    roofs = [(0, 720), (90, 680), (160, 700), (240, 640), (330, 690), (420, 660), (520, 700), (600, 620),
             (700, 680), (790, 650), (880, 700), (980, 660), (1080, 690)]
    s.poly([(0, 900)] + roofs + [(1080, 900)], NIGHT)
    s.rect(262, 600, 24, 50, NIGHT)
    for x, y in ((120, 760), (450, 740), (720, 760), (930, 770)):
        s.rect(x, y, 34, 44, WINDOW if x in (450, 930) else SLATE_L, width=FINE)
    # the line running in: rails to the vanishing point at the foot of the roofs
    s.rect(0, 900, W, 400, s.lin("ground", 0, 900, 0, 1300, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    vp = (620, 880)
    for x in (260, 520, 760, 1020):
        s.line(x, 1300, *lerp((x, 1300), vp, 0.92), STEEL, LW)
    for j in range(1, 7):
        t = 1 - (1 - j / 7) ** 2
        y = 1300 + (884 - 1300) * t
        xl, xr = lerp((220, 1300), vp, t)[0], lerp((1060, 1300), vp, t)[0]
        s.line(xl, y, xr, y, SLATE_M, FINE * 2)
    # a signal by the line, its lamp green
    s.rect(150, 760, 16, 300, SLATE_L)
    s.rect(118, 700, 80, 110, SLATE, rx=12)
    s.rect(140, 722, 36, 36, GREEN)
    s.rect(0, 900, W, 400, s.light("glowIn", 1000, 1300, 600, 0.3), ink=False)
    view_picture("title_backdrop", "View_m1700_2200", s)


# ------------------------------------------------------------------------------- row -8500


SEATS = [(156 + i * 118, 640, 104, 250) for i in range(4)]  # the four priority seats, left to right
SIGN = (146, 400, 474, 170)
DOOR = (660, 360, 250, 540)  # the staff door's opening in the concourse turned left
DOOR_STATE = (640, 340, 290, 560)


def far_door(s, state):
    x, y, w, h = DOOR
    if state == "closed":
        hinged_door(s, x, y, w, h, fill=SLATE_L, lit=STEEL_M)
        s.circle(x + w / 2, y + h * 0.24, 30, RED, width=FINE)
        s.rect(x + w / 2 - 20, y + h * 0.24 - 6, 40, 12, CREAM, ink=False)
    else:
        door_open(s, x, y, w, h, beyond=lambda d: lever_frame_far(d, x + 40, y + h * 0.45, w - 80),
                  swing="left")


def lever_frame_far(s, x, y, w):
    """The lever frame seen through the open door, far off in the dark."""
    s.rect(x, y, w, 140, WOOD_D, width=FINE)
    for i in range(5):
        lx = x + w * (i + 0.5) / 5
        s.line(lx, y + 20, lx, y - 40, RED if i != 2 else SLATE_L, FINE * 2)


def concourse_left():
    s = view("The concourse turned left: four priority seats under their sign, and the staff door; the "
             "door's states lie over its opening.")
    concourse_wall(s)
    x, y, w, h = SIGN
    sign_board(s, x, y, w, h)
    for i in range(3):
        sign_plate(s, x + 14 + i * (w - 28) / 3, y + 18, (w - 28) / 3 - 8, h - 36, rules=2)
    for i, r in enumerate(SEATS):
        seat(s, *r, f"seat{i}")
    doorway(s, *DOOR)
    view_picture("concourse_left", "View_m1700_m8500", s)
    f = "state_objects.scene"
    for state, obj, when in (("closed", "Far_concourse_door_closed", "R1_36_1_dClose"),
                             ("open", "Far_concourse_door_open", "R1_36_2_dOpen")):
        declare(f, obj, when, f'parent=View_m1700_m8500 with={when} label="The staff door from the seats, '
                f'{state}"')
        prop(f"concourse_left_door_{state}", f, obj, DOOR_STATE, f"The staff door seen from the seats, {state}.",
             lambda d, st=state: far_door(d, st))
    spot("zoom_buttons.scene", "Expand023", (146, 380, 480, 520), drop=ZOOM)
    spot("zoom_buttons.scene", "Expand031", DOOR_STATE, drop=ZOOM)


BIG_SIGN = (170, 300, 740, 300)
SIDE_SIGNS = {"Expand024": (8, 320, 150, 220), "Expand025": (922, 320, 150, 220)}


def sign_close(name, obj, clue, comment, seats, sides=False):
    s = view(comment)
    concourse_wall(s, floor_y=1120, lamps=(540,), step=120)
    x, y, w, h = BIG_SIGN
    sign_board(s, x, y, w, h)
    if sides:
        for r in SIDE_SIGNS.values():
            sign_plate(s, *r, rules=3)
    for i, (sx, sw) in enumerate(seats):
        seat(s, sx, 700, sw, 420, f"seat{i}")
    view_picture(name, obj, s)
    scene.patch("clues.scene", clue, drop=("color",), at="0,200", size="700,200", textcolor=CREAM)
    return s


def priority_signs():
    sign_close("priority_sign1", "View_m3000_m8500", "Clue_M4_sign1",
               "The priority-seat sign over seats 1 and 2, straight on; its words are game text. Its other "
               "two parts hang at the sides, over seats 3 and 4.", [(200, 300), (580, 300)], sides=True)
    for obj, r in SIDE_SIGNS.items():
        spot("zoom_buttons.scene", obj, (r[0] - 8, r[1] - 20, 166, 260), drop=ZOOM)
    sign_close("priority_sign2", "View_m4300_m8500", "Clue_M4_sign2",
               "The second part of the priority-seat sign, over seat 3; its words are game text.", [(390, 300)])
    sign_close("priority_sign3", "View_m5600_m8500", "Clue_M4_sign3",
               "The third part of the priority-seat sign, over seat 4; its words are game text.", [(390, 300)])


BIG_DOOR = (230, 180, 420, 970)
BIG_DOOR_STATE = (210, 160, 460, 990)
LOCK_BOX = (730, 470, 190, 250)


def lever_room_beyond(s):
    x, y, w, h = BIG_DOOR
    s.rect(x, y, w, h, s.lin("dark", 0, y, 0, y + h, [(0, NIGHT), (1, SLATE)]), ink=False)
    s.rect(x + 60, y + h * 0.52, w - 120, 200, WOOD_D)
    for i in range(5):
        lx = x + 60 + (w - 120) * (i + 0.5) / 5
        s.line(lx, y + h * 0.52 + 20, lx - (30 if i != 2 else 0), y + h * 0.52 - 120 + (100 if i == 2 else 0),
               RED if i != 2 else SLATE_L, LW * 2)
    s.rect(x, y + h * 0.8, w, h * 0.2, SLATE_M, ink=False)
    s.rect(x, y, w, h, s.light("roomLamp", x + w / 2, y + h * 0.4, 300, 0.25), ink=False)


def concourse_door():
    s = view("The staff door in the concourse, straight on, its seat lock on the wall beside it; the door's "
             "states lie over its opening.")
    concourse_wall(s, floor_y=1150, lamps=(440,), step=120)
    doorway(s, *BIG_DOOR)
    x, y, w, h = LOCK_BOX
    s.rect(x, y, w, h, SLATE_L, rx=12)
    for i in range(4):
        s.rect(x + 18 + i * 40, y + 50, 30, 60, INK, rx=4)
    s.circle(x + w / 2 - 40, y + 180, 24, CREAM, ink=False)
    pictogram(s, x + w / 2 - 40, y + 180, 20, BLUE)
    s.circle(x + w - 40, y + 180, 14, RED, width=FINE)
    view_picture("concourse_door", "View_m6900_m8500", s)
    f = "state_objects.scene"

    def shut(d):
        bx, by, bw, bh = BIG_DOOR
        hinged_door(d, bx, by, bw, bh, fill=SLATE_L, lit=STEEL_M)
        d.circle(bx + bw / 2, by + bh * 0.22, 64, RED)
        d.rect(bx + bw / 2 - 44, by + bh * 0.22 - 12, 88, 24, CREAM, ink=False)

    prop("concourse_door_closed", f, "R1_36_1_dClose", BIG_DOOR_STATE,
         "The staff door shut: grey steel, a no-entry disc.", shut, drop=ZOOM)
    prop("concourse_door_open", f, "R1_36_2_dOpen", BIG_DOOR_STATE,
         "The staff door open on the lever room, dark but for a lamp.",
         lambda d: door_open(d, *BIG_DOOR, beyond=lever_room_beyond), drop=ZOOM)
    bx, by, bw, bh = BIG_DOOR
    spot("zoom_buttons.scene", "Expand033", (bx + bw * 0.25, by + 20, bw * 0.75, bh - 40), parent=BIG_DOOR_STATE,
         drop=ZOOM)
    spot("zoom_buttons.scene", "Expand032", (x - 15, y - 20, w + 30, h + 40), drop=ZOOM)


SEAT_WHEELS = (240, 440, 640, 840)
BIN_WHEELS = (180, 360, 540, 720, 900)


def seat_locks():
    for name, obj, opened, comment in (
            ("concourse_seat_lock", "View_m8200_m8500", False,
             "The staff door's seat lock, straight on: four wheel windows in a steel plate, the bolt shut."),
            ("concourse_seat_lock_open", "View_m9500_m8500", True,
             "The seat lock clicks open: the bolt drawn back, its lamp green and square.")):
        s = view(comment)
        wheel_lock(s, SEAT_WHEELS, 200, opened)
        view_picture(name, obj, s)


LEVERS = [(300, RED), (420, RED), (540, None), (660, "#1e5a9c"), (780, RED)]  # the middle one lacks its handle


def lever_frame(s, x, y, w, h, k, stub_state="bare"):
    """The points lever frame straight on: a wooden frame with five levers in their slots; the middle one is
    a bare stub until its handle is fitted."""
    s.rect(x, y, w, h, WOOD, rx=10 * k)
    s.rect(x + 20 * k, y + 20 * k, w - 40 * k, h * 0.3, WOOD_L, ink=False)
    for i, (lx, colour) in enumerate(LEVERS):
        cx = x + w * (i + 0.5) / 5
        s.rect(cx - 12 * k, y + 20 * k, 24 * k, h * 0.6, INK, ink=False, rx=6 * k)
        if colour:
            s.line(cx, y + h * 0.4, cx - 40 * k, y - 260 * k, colour, 26 * k)
            s.circle(cx - 40 * k, y - 260 * k, 22 * k, STEEL_L)
        else:
            s.rect(cx - 22 * k, y + h * 0.1, 44 * k, 90 * k, STEEL, width=FINE, rx=8 * k)
            s.circle(cx, y + h * 0.1 + 20 * k, 12 * k, INK, ink=False)


def lever_room():
    s = view("Behind the staff door: the small lever room, the points lever frame against its far wall.")
    box_room(s, (540, 560), (240, 260, 840, 980), (NIGHT, SLATE, SLATE_M, FLOOR_FAR))
    s.rect(240, 260, 600, 720, s.lin("far", 0, 260, 0, 980, [(0, WALL_FAR), (1, PLASTER)]))
    window(s, 620, 330, 160, 140, lit=False)
    s.rect(240, 260, 600, 720, s.light("roomLamp", 540, 320, 520, 0.3), ink=False)
    hanging_lamp(s, "lamp", 540, 200, top=0, glow_r=120)
    lever_frame(s, 330, 720, 420, 200, 0.7)
    s.ellipse(540, 1060, 220, 50, OIL, ink=False, opacity=0.5)
    view_picture("lever_room", "View_m10800_m8500", s)
    spot("zoom_buttons.scene", "Expand034", (310, 500, 460, 440), drop=ZOOM)


def points_lever():
    s = view("The points lever frame close: five levers in their slots, the middle one a bare stub where its "
             "handle goes; oil stains on the floor round it.")
    s.rect(0, 0, W, 1000, s.lin("wall", 0, 0, 0, 1000, [(0, WALL_FAR), (1, PLASTER)]), ink=False)
    s.rect(0, 1000, W, 300, s.lin("floor", 0, 1000, 0, 1300, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
    s.line(0, 1000, W, 1000, INK)
    for cx, cy, rx, ry in ((420, 1120, 160, 40), (700, 1170, 120, 30), (560, 1060, 90, 20)):
        s.ellipse(cx, cy, rx, ry, OIL, ink=False, opacity=0.7)
    s.rect(0, 0, W, 1300, s.light("pool", 540, 500, 700, 0.3), ink=False)
    lever_frame(s, 120, 660, 840, 330, 1.4)
    view_picture("points_lever", "View_m12100_m8500", s)
    spot("items.scene", "UseSpot_Item003", (400, 560, 280, 300), drop=ZOOM)
    scene.patch("views.scene", "Detail_m12100_m8500", drop=("color", "text", "font"))


# The middle lever's handle once it is fitted: half way over as the player pulls it, then thrown for
# train A's ride. Each is a state picture over the bare stub, close up and in the lever room beyond the
# door, so that neither view shows the stub once the handle is in.
HANDLE_CLOSE = (440, 255, 200, 640)  # over lever_frame(s, 120, 660, 840, 330, 1.4)
HANDLE_ROOM = (490, 515, 100, 345)  # over lever_frame(s, 330, 720, 420, 200, 0.7)


def fitted_handle(s, x, y, w, h, k, lean):
    """The middle lever of lever_frame(s, x, y, w, h, k) with its handle in: its slot as the others' are,
    the stub hidden, the handle leaning `lean` (0 upright, 1 as far over the other way as the rest lean)."""
    cx = x + w * 2.5 / 5
    band = y + 20 * k + h * 0.3
    s.rect(cx - 24 * k, y + h * 0.1 - 2, 48 * k, band - (y + h * 0.1) + 2, WOOD_L, ink=False)
    s.rect(cx - 24 * k, band, 48 * k, y + h * 0.1 + 90 * k + 4 - band, WOOD, ink=False)
    s.rect(cx - 12 * k, y + 20 * k, 24 * k, h * 0.6, INK, ink=False, rx=6 * k)
    top = (cx + 40 * k * lean, y - 260 * k)
    s.line(cx, y + h * 0.4, top[0], top[1], RED, 26 * k)
    s.circle(top[0], top[1], 22 * k, STEEL_L)


def lever_handles():
    scene.patch("state_objects.scene", "R1_40_1_leverOFF", drop=("color",), parent="View_m12100_m8500",
                at=canvas(*HANDLE_CLOSE)[0], size=canvas(*HANDLE_CLOSE)[1],
                label='"The lever without its handle: the stub in the drawing"')
    for obj, name, lean, what in (("R1_40_2_leverON", "points_lever_handle_half", 0, "half way over"),
                                  ("R1_40_3_leverON", "points_lever_handle_thrown", 0.6, "thrown")):
        scene.patch("state_objects.scene", obj, parent="View_m12100_m8500")
        prop(name, "state_objects.scene", obj, HANDLE_CLOSE, f"The middle lever with its handle in, {what}.",
             lambda d, lean=lean: fitted_handle(d, 120, 660, 840, 330, 1.4, lean))
        far = "Far_room_" + obj
        declare("state_objects.scene", far, "R1_40_3_leverON",
                f'parent=View_m10800_m8500 with={obj} label="The lever frame from the door, the handle {what}"')
        prop(name.replace("points_lever", "lever_room"), "state_objects.scene", far, HANDLE_ROOM,
             f"The middle lever from the lever room's door, its handle in, {what}.",
             lambda d, lean=lean: fitted_handle(d, 330, 720, 420, 200, 0.7, lean))


# ------------------------------------------------------------------------------- row -10200


NOTICE = (140, 320, 800, 270)


def passage_wall(s, floor_y=1000):
    """The back passage's side wall straight on: painted plaster, a pipe along the top, its lamp."""
    s.rect(0, 0, W, floor_y, s.lin("wall", 0, 0, 0, floor_y, [(0, PLASTER_D), (1, PLASTER)]), ink=False)
    s.rect(0, floor_y - 140, W, 140, SLATE_L, ink=False)
    s.line(0, floor_y - 140, W, floor_y - 140, INK, FINE)
    s.rect(0, 70, W, 36, STEEL_M)
    for x in (180, 900):
        s.rect(x, 60, 30, 56, STEEL, width=FINE)
    wall_lamp(s, "lamp", 540, 200)
    s.rect(0, floor_y, W, H - floor_y, s.lin("floor", 0, floor_y, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]),
           ink=False)
    floor_lines(s, floor_y, H, (540, 560), range(-540, 1700, 180))
    s.line(0, floor_y, W, floor_y, INK)
    s.rect(0, 0, W, H, s.light("pool", 540, 300, 800, 0.28), ink=False)


FAR_BOX = (380, 720, 320, 330)  # the box on the passage's floor, with room for its lid raised
FAR_FRONT = (400, 850, 280, 180)


def bin_box(s, front, state, k, fuse=None):
    """The box of the bin lock straight on: shut with its padlock on the hasp, or its lid up, the padlock
    hanging open, and the fuse in it (fuse: (cx, cy, size)) or nothing."""
    x, y, w, h = front
    cx = x + w / 2
    crate_with_lid(s, x, y, w, h, state != "closed", lid=0.55, slant=20, depth=0.3, sunk=0.25, rim=0.16,
                   inside=(lambda d: draw_item(d, "fuse", *fuse)) if fuse else None)
    s.rect(cx - 40 * k, y + 10 * k, 80 * k, 40 * k, STEEL_M, width=FINE)
    if state == "closed":
        padlock(s, cx, y + 60 * k, k=k)
    else:  # undone and hung on the hasp's staple at the side, its shackle swung open
        padlock(s, x + w * 0.78, y + h * 0.42, open_=True, k=k * 0.8)


def back_passage_left():
    s = view("The back passage turned left: the bin notice on the wall, the box of the bin lock on the "
             "floor under it; the box's states lie over it.")
    passage_wall(s)
    notice(s, *NOTICE, pins=True)
    s.ellipse(540, 1045, 200, 24, INK, ink=False, opacity=0.5)  # the box's shadow
    view_picture("back_passage_left", "View_m1700_m10200", s)
    scene.patch("clues.scene", "Clue_M6_bins", drop=("color",))
    f = "state_objects.scene"
    for state, obj, when, what in (("closed", "Far_bin_box_closed", "R1_54_1_close", "locked"),
                                   ("open", "Far_bin_box_open", "R1_54_2_cON", "open, the fuse inside"),
                                   ("empty", "Far_bin_box_empty", "R1_54_3_cOFF", "open and empty")):
        declare(f, obj, when, f'parent=View_m1700_m10200 with={when} label="The bin-lock box from the passage, '
                f'{what}"')
        fuse = (540, 865, 110) if state == "open" else None
        prop(f"back_passage_left_box_{state}", f, obj, FAR_BOX, f"The box of the bin lock from the passage, {what}.",
             lambda d, st=state, fu=fuse: bin_box(d, FAR_FRONT, st, 0.45, fu))
    spot("zoom_buttons.scene", "Expand044", FAR_BOX, drop=ZOOM)


BOX_FRONT = (200, 770, 680, 360)
BOX_STATE = (180, 560, 720, 580)
FUSE_PICK = (375, 700, 330, 132)  # the fuse lying in the open box: its pickup, the item's own drawing
BOX_LOCK = (400, 840, 280, 290)


def bin_box_close():
    s = view("The box of the bin lock close, on the passage floor, the collection days pinned on the wall "
             "over it; the box's states lie over it.")
    passage_wall(s, floor_y=1060)
    notice(s, *NOTICE, pins=True)
    s.ellipse(540, 1140, 380, 30, INK, ink=False, opacity=0.5)
    view_picture("bin_box", "View_m3000_m10200", s)
    scene.patch("clues.scene", "Clue_M6_days", drop=("color",))
    f = "state_objects.scene"
    for state, obj, what in (("closed", "R1_54_1_close", "locked, its padlock on the hasp"),
                             ("open", "R1_54_2_cON", "open, the padlock hanging open"),
                             ("empty", "R1_54_3_cOFF", "open and empty")):
        prop(f"bin_box_{state}", f, obj, BOX_STATE, f"The box of the bin lock, {what}.",
             lambda d, st=state: bin_box(d, BOX_FRONT, st, 1.0), drop=ZOOM)
    at = local(FUSE_PICK, BOX_STATE)
    scene.patch("items.scene", "item_bool007", at=at, size=f"{FUSE_PICK[2]},{FUSE_PICK[3]}")
    spot("zoom_buttons.scene", "Expand045", BOX_LOCK, drop=ZOOM)


def bin_locks():
    for name, obj, opened, comment in (
            ("bin_lock", "View_m4300_m10200", False,
             "The bin lock on the box's front, straight on: five wheel windows in a steel plate, the bolt shut."),
            ("bin_lock_open", "View_m5600_m10200", True,
             "The bin lock clicks open: the bolt drawn back, its lamp green and square.")):
        s = view(comment)
        wheel_lock(s, BIN_WHEELS, 170, opened, plate=(50, 230, 980, 420), wood=True)
        view_picture(name, obj, s)


# ------------------------------------------------------------------------------------ the album

PHOTOS = {0: "platform1_pillar_note", 3: "concourse_marks", 4: "priority_sign1", 5: "priority_sign2",
          6: "priority_sign3", 7: "restroom_lock", 8: "bin_box", 9: "back_passage_left"}


def album():
    """Each photo of a drawn view shows the view's drawing on a night mount (docs/art.md)."""
    f = "album.scene"
    for n, art in PHOTOS.items():
        nnn = f"{n:03d}"
        scene.patch(f, f"ScShot_panel{nnn}", color=NIGHT)
        declare(f, f"ScShot_picture{nnn}", f"ScShot_panel{nnn}", f"parent=ScShot_panel{nnn} size=831,1000")
        scene.patch(f, f"ScShot_picture{nnn}", art=art)
        scene.patch(f, f"ScShot_small{nnn}", drop=("text", "font"), color=NIGHT)
        declare(f, f"ScShot_thumb{nnn}", f"ScShot_small{nnn}", f"parent=ScShot_small{nnn} size=116,140")
        scene.patch(f, f"ScShot_thumb{nnn}", art=art)


title_backdrop()
concourse_left()
priority_signs()
concourse_door()
seat_locks()
lever_room()
points_lever()
lever_handles()
back_passage_left()
bin_box_close()
bin_locks()
album()
finish()
print("written:", len(written))
