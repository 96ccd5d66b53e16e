#!/usr/bin/env python3
"""Draws row y = -3400 of the station (platform 1's far end: the lockers, the train lights, the counter,
the boxes, the machine and their close-ups) into assets/art/, and places the scene objects that show the
drawings over the things drawn. Run from the repository: python3 tools/art/row3400.py

Every picture is composed from the station's parts (tools/art/station.py), so one change of a part changes it in every view.
Coordinates are the view's viewBox (0 0 1080 1300); a prop or a state picture is drawn in the same
coordinates and cut to its rectangle with a translate, so that it lies exactly over the view's drawing."""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(__file__))
from station import *  # noqa: E402,F403  (the station's kit: drawing, parts, placing)

script(__file__)

# The items where they lie or are set down are the items' own drawings (tools/art/item_defs.py), so
# that what the player takes looks on the strip as it looked here. Each keeps the old call's place:
# (cx, cy) and the scale s of the size it had.

def juice_bottle(d, cx, cy, s=1.0):
    """The juice: its carton standing, its foot where the old bottle's was (cy + 90 s)."""
    draw_item(d, "juice", cx, cy + 10 * s, 200 * s)


def lunch_box(d, cx, cy, s=1.0):
    """The lunch: the box tied up in its cloth, its foot at cy + 55 s."""
    draw_item(d, "lunch", cx, cy - 28.6 * s, 220 * s)


def heart_token(d, cx, cy, s=1.0):
    """Item 002: the heart plate, the shape the heart sign waits for."""
    draw_item(d, "heart", cx, cy + 16 * s, 150 * s)


def lever_handle(d, cx, cy, s=1.0):
    """Item 003: the lever handle lying flat, its socket on the left and its red grip on the right."""
    draw_item(d, "lever_handle", cx - 3 * s, cy, 235 * s, rotate=50)


def cartridge(d, cx, cy, s=1.0):
    """Item 007: the fuse, lying or pushed into its socket."""
    draw_item(d, "fuse", cx, cy, 160 * s)


# ---------------------------------------------------------------------------------------------------
# (-1700, -3400): platform 1 turned right, at its far end. The end wall straight ahead carries, left to
# right, the lockers (with the box on them), the train lights over their timetable, the counter under
# the shape poster and the machine; train A stands on the track at the right. Vanishing point (460, 540).

VP = (460, 540)
WALL = (150, 250, 1080, 810)  # the end wall: left, top, right, bottom
BANK = (170, 380, 380, 810)  # the locker bank
LOCKER_COLS, LOCKER_ROWS = 3, 5
JUICE_CELL, LUNCH_CELL = (0, 2), (1, 2)


def through_vp(x, y, to_x=None, to_y=None):
    """The point where the line from the vanishing point through (x, y) meets x = to_x or y = to_y."""
    vx, vy = VP
    if to_x is not None:
        return (to_x, vy + (y - vy) * (to_x - vx) / (x - vx))
    return (vx + (x - vx) * (to_y - vy) / (y - vy), to_y)


def bank_cell(col, row):
    l, t, r, b = BANK
    w, h = (r - l) / LOCKER_COLS, (b - t) / LOCKER_ROWS
    return (l + col * w, t + row * h, w, h)


def far_locker(d, col, row, unlocked=None, open_=False):
    x, y, w, h = bank_cell(col, row)
    if open_:
        d.rect(x + 3, y + 3, w - 6, h - 6, INK, width=3)
    else:
        locker_door(d, x + 3, y + 3, w - 6, h - 6)
    if unlocked is not None:
        status_lamp(d, x + w - 16, y + 14, 7, unlocked)


TRAIN_BACK_X, TRAIN_TOP, TRAIN_BOTTOM = 900, 430, 830


def train_side(d, x_from, gid):
    """Train A's red side from x_from to the picture's edge, its roof above."""
    t0 = through_vp(TRAIN_BACK_X, TRAIN_TOP, to_x=x_from)
    b0 = through_vp(TRAIN_BACK_X, TRAIN_BOTTOM, to_x=x_from)
    t1 = through_vp(TRAIN_BACK_X, TRAIN_TOP, to_x=1080)
    b1 = through_vp(TRAIN_BACK_X, TRAIN_BOTTOM, to_x=1080)
    r0 = through_vp(TRAIN_BACK_X, TRAIN_TOP - 26, to_x=x_from)
    r1 = through_vp(TRAIN_BACK_X, TRAIN_TOP - 26, to_x=1080)
    side = d.lin(gid, x_from, 0, 1080, 0, [(0, RED_S), (1, RED_L)])
    d.poly([t0, t1, b1, b0], side)
    d.poly([r0, r1, t1, t0], STEEL)
    # The stripe and the windows, on lines through the vanishing point.
    s0 = through_vp(TRAIN_BACK_X, 720, to_x=x_from)
    s1 = through_vp(TRAIN_BACK_X, 720, to_x=1080)
    s2 = through_vp(TRAIN_BACK_X, 736, to_x=1080)
    s3 = through_vp(TRAIN_BACK_X, 736, to_x=x_from)
    d.poly([s0, s1, s2, s3], STEEL_L, ink=False)
    for wx0, wx1 in ((925, 965), (1000, 1060)):
        if wx0 < x_from + 10:
            continue
        a = through_vp(TRAIN_BACK_X, 490, to_x=wx0)
        b = through_vp(TRAIN_BACK_X, 490, to_x=wx1)
        c = through_vp(TRAIN_BACK_X, 620, to_x=wx1)
        e = through_vp(TRAIN_BACK_X, 620, to_x=wx0)
        d.poly([a, b, c, e], GLASS)


def draw_platform_end():
    d = drawing(1080, 1300, "Platform 1 at its far end, turned right: the end wall with the lockers, the "
                "train lights, the counter and the machine; vanishing point (460, 540).")
    background(d)
    wl, wt, wr, wb = WALL
    roof = d.lin("roof", 0, 0, 0, wt, [(0, NIGHT), (1, SLATE)])
    d.poly([(0, 0), (1080, 0), (1080, wt), (wl, wt), through_vp(wl, wt, to_x=0)], roof, ink=False)
    for x in (240, 420, 600, 780, 960):
        d.line(x, wt, *through_vp(x, wt, to_y=0), SLATE_M)
    d.line(wl, wt, *through_vp(wl, wt, to_x=0), SLATE_M)
    # The end wall and the left wall, tiled.
    tiled_wall(d, "wall", wl, wt, wr - wl, wb - wt, lit_y=wb)
    left = d.lin("leftWall", 0, 0, wl, 0, [(0, "#8a8270"), (1, "#4a4c58")])
    d.poly([through_vp(wl, wt, to_x=0), (wl, wt), (wl, wb), through_vp(wl, wb, to_x=0)], left, ink=False)
    for y in (380, 510, 640):
        d.line(wl, y, *through_vp(wl, y, to_x=0), TILE_JOINT, 3, cap="butt")
    d.line(wl, wt, wl, wb, INK)
    # The floor of the platform, the track's wedge and the buffer stop at the right.
    floor = d.lin("floor", 0, 1300, 0, wb, [(0, "#5a6070"), (1, "#262c3c")])
    edge_near = through_vp(880, wb, to_x=1080)
    floor_pts = [through_vp(wl, wb, to_x=0), (wl, wb), (880, wb), edge_near, (1080, 1300), (0, 1300)]
    d.poly(floor_pts, floor, ink=False)
    for x in (300, 450, 600, 750):
        d.line(x, wb, *through_vp(x, wb, to_y=1300), "#3a4150", 3, cap="butt")
    for y in (900, 1030, 1200):
        d.line(0, y, 1080, y, "#3a4150", 3, cap="butt")
    d.poly(floor_pts, d.light("pool", 560, 960, 420), ink=False)
    d.poly([(880, wb), (1080, wb), edge_near], INK, ink=False)
    d.poly([(880, wb), edge_near, through_vp(880, wb + 14, to_x=1080), (880, wb + 6)], YELLOW, ink=False)
    d.rect(930, 740, 110, 60, RED_S)
    d.rect(950, 715, 22, 40, STEEL_M)
    d.rect(1000, 715, 22, 40, STEEL_M)
    d.rect(932, 752, 106, 14, YELLOW, width=3)
    # The lamp that lights this end.
    hanging_lamp(d, "lamp", 560, 150)
    # A: the lockers, the box standing on them.
    bl, bt, br, bb = BANK
    d.rect(bl - 8, bt - 8, br - bl + 16, bb - bt + 8, SLATE)
    # The juice and lunch lockers and the box on top are left as their bare openings and the bank's top:
    # each is drawn in its state over them, shown with its close-up's own picture.
    for col in range(LOCKER_COLS):
        for row in range(LOCKER_ROWS):
            if (col, row) in (JUICE_CELL, LUNCH_CELL):
                x, y, w, h = bank_cell(col, row)
                d.rect(x + 3, y + 3, w - 6, h - 6, INK, width=3)
            else:
                far_locker(d, col, row)
    # B: the train lights, two round lamps under a hood, and the timetable under them.
    d.rect(470, 300, 20, 40, SLATE_L)
    d.rect(425, 335, 120, 80, "#262c3c", rx=10)
    for cx in (455, 515):
        d.circle(cx, 375, 24, DARK_RED)
        d.path(f"M{cx - 30} {352} Q{cx} {336} {cx + 30} {352}", "none", width=5)
    d.rect(418, 440, 134, 160, BLUE)
    d.rect(428, 450, 114, 140, PAPER, width=3)
    for i in range(6):
        d.line(438, 470 + i * 20, 530 - (i % 2) * 20, 470 + i * 20, PAPER_LINE, 3)
    # C: the counter under the shape poster, its two trays and the small box, shut as a fresh game has it:
    # what is set down on the trays and the box opened are drawn over it with the counter's own pictures.
    d.rect(592, 392, 136, 120, PAPER)
    for i, shape in enumerate(("sq", "star", "circ", "tri")):
        cx, cy = 612 + i * 32, 470
        if shape == "sq":
            d.rect(cx - 10, cy - 10, 20, 20, BLUE, width=3)
        elif shape == "circ":
            d.circle(cx, cy, 11, BLUE, width=3)
        elif shape == "tri":
            d.poly([(cx, cy - 12), (cx + 12, cy + 10), (cx - 12, cy + 10)], BLUE, width=3)
        else:
            d.poly([(cx, cy - 13), (cx + 4, cy - 3), (cx + 13, cy - 3), (cx + 6, cy + 4), (cx + 9, cy + 13),
                    (cx, cy + 7), (cx - 9, cy + 13), (cx - 6, cy + 4), (cx - 13, cy - 3), (cx - 4, cy - 3)],
                   BLUE, width=3)
    for i in range(2):
        d.line(604, 412 + i * 16, 716, 412 + i * 16, PAPER_LINE, 3)
    d.rect(588, 640, 144, 26, WOOD_L)
    d.rect(596, 666, 12, 144, WOOD)
    d.rect(712, 666, 12, 144, WOOD)
    d.ellipse(620, 636, 22, 6, STEEL_M, width=3)
    d.ellipse(668, 636, 22, 6, STEEL_M, width=3)
    d.rect(694, 604, 34, 34, WOOD, width=3)
    # D: the machine, its monitor dark, the cover's recess low on its front: the cover and the lit monitor
    # are state pictures over it, shown with the machine's own.
    d.rect(762, 380, 108, 430, SLATE_L)
    d.rect(766, 384, 18, 422, STEEL_M, ink=False)
    far_monitor(d, False)
    for i in range(3):
        d.line(784, 520 + i * 14, 848, 520 + i * 14, INK, 3)
    d.rect(776, 626, 80, 98, SLATE_M, rx=4)
    # The service hatch high on the wall between the lights and the poster (M6 opens it).
    d.rect(572, 300, 72, 60, STEEL_M)
    # Train A's track, empty, and the bench-free platform: the train is a state picture over it.
    return d
HATCH = (572, 300, 72, 60)
FAR_BOX = (199, 290, 122, 86)  # the locked box on the lockers, with room for its lid raised
FAR_TRAY_JUICE = (598, 576, 44, 64)
FAR_TRAY_LUNCH = (644, 600, 48, 40)
FAR_COUNTER_BOX = (686, 580, 50, 62)


def locker_state(d, cell_rect, what, state, inset, lamp, label, item_scale):
    """The juice or lunch locker as a view further back sees it, in its close-up's state: shut, its lamp red;
    open with its item on the shelf, or open and empty, its lamp green. The juice locker hangs on
    its left, the lunch locker on its right, as close up."""
    x, y, w, h = cell_rect
    lx, ly, lr = lamp
    if state == "closed":
        locker_door(d, x + inset, y + inset, w - 2 * inset, h - 2 * inset)
        status_lamp(d, x + lx, y + ly, lr, False)
        d.rect(x + label[0], y + label[1], label[2], label[3], BLUE, width=3)
        return
    d.rect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, INK, width=3)
    shelf = y + h * 0.66
    d.rect(x + inset + 3, shelf, w - 2 * inset - 6, max(3, h * 0.03), STEEL_M, ink=False)
    if state == "open":
        if what == "juice":
            juice_bottle(d, x + w / 2, shelf - 90 * item_scale, item_scale)
        else:
            lunch_box(d, x + w / 2, shelf - 55 * item_scale, item_scale)
    # The door swung open towards the viewer, seen nearly edge on at its hinge.
    leaf = w * 0.16
    if what == "juice":
        xa, xb = x + inset, x + inset + leaf
    else:
        xa, xb = x + w - inset, x + w - inset - leaf
    d.poly([(xa, y + inset), (xb, y + inset + h * 0.06), (xb, y + h - inset - h * 0.06), (xa, y + h - inset)],
           STEEL_M, width=3)
    status_lamp(d, x + lx, y + ly, lr, True)


def far_locker_state(d, cell, what, state):
    d.lw = 3
    locker_state(d, bank_cell(*cell), what, state, 3, (bank_cell(*cell)[2] - 16, 14, 7),
                 (12, bank_cell(*cell)[3] - 26, bank_cell(*cell)[2] - 30, 14), 0.28 if what == "juice" else 0.22)


def far_box(d, state):
    """The locked box on the lockers (M2) from the lockers' end: shut, or its lid up with the lever handle
    showing over its rim, or open and empty."""
    d.lw = 3
    if state == "closed":
        d.rect(205, 322, 110, 50, WOOD, rx=4)
        d.rect(205, 322, 110, 16, WOOD_L, rx=4)
        d.rect(245, 342, 30, 18, STEEL_L)
        return
    d.poly([(209, 328), (311, 328), (303, 296), (217, 296)], WOOD)
    d.rect(205, 328, 110, 44, WOOD, rx=4)
    d.rect(211, 328, 98, 7, INK, ink=False)
    if state == "open":
        lever_handle(d, 262, 328, 0.2)
    d.rect(245, 344, 30, 16, STEEL_L)


def far_counter(d, what):
    """What the counter's close-up shows, from the lockers' end: the juice or the lunch on its tray, the
    small box opened with the heart plate in it or empty."""
    d.lw = 3
    if what == "juice":
        juice_bottle(d, 620, 636 - 25, 0.28)
    elif what == "lunch":
        lunch_box(d, 668, 636 - 12, 0.2)
    else:
        d.poly([(694, 612), (728, 612), (733, 584), (689, 584)], WOOD)
        d.rect(694, 612, 34, 26, WOOD)
        d.rect(697, 612, 28, 5, INK, ink=False)
        if what == "box_open":
            heart_token(d, 711, 600, 0.2)
FAR_MONITOR = (774, 402, 84, 70)
FAR_COVER = (780, 630, 72, 90)


def far_monitor(d, on):
    x, y, w, h = FAR_MONITOR
    d.rect(x, y, w, h, INK)
    if on:
        d.rect(x + 8, y + 8, w - 16, h - 16, "#2a4a6c", ink=False)
        d.rect(x + 8, y + 8, w - 16, h - 16, d.rad("farScr", x + w / 2, y + h / 2, w / 2,
                                                   [(0, AMBER, 0.35), (1, AMBER, 0)]), ink=False)
        for i in range(3):
            d.line(x + 16, y + 20 + i * 12, x + w - 20 - (i % 2) * 16, y + 20 + i * 12, CREAM, 3)
    else:
        d.rect(x + 8, y + 8, w - 16, h - 16, "#262c3c", ink=False)


def far_cover(d, state):
    """The machine's cover as the lockers' end sees it: screwed on, off, or off with the cartridge in."""
    x, y, w, h = FAR_COVER
    if state == "on":
        d.rect(x, y, w, h, STEEL_M)
        for sx, sy in ((x + 8, y + 8), (x + w - 8, y + 8), (x + 8, y + h - 8), (x + w - 8, y + h - 8)):
            d.circle(sx, sy, 4, STEEL_L, ink=False)
        return
    d.rect(x, y, w, h, NIGHT, rx=4)
    d.rect(x + w * 0.25, y + h * 0.4, w * 0.5, h * 0.3, SLATE_L, width=3)
    if state == "plugged":
        cartridge(d, x + w / 2, y + h * 0.52, 0.28)
        d.rect(x + w - 18, y + 8, 10, 10, GREEN, width=3)


def hatch(d, state):
    """The service hatch M6 opens: its cover, or the cover let down and what lies inside."""
    x, y, w, h = HATCH
    if state == "closed":
        d.rect(x, y, w, h, STEEL_M)
        d.rect(x + 6, y + 6, w - 12, 10, STEEL, ink=False)
        d.circle(x + w - 12, y + h / 2, 5, STEEL_L, width=3)
        return
    d.rect(x + 4, y + 4, w - 8, h - 22, INK)
    d.poly([(x + 4, y + h - 18), (x + w - 4, y + h - 18), (x + w, y + h - 2), (x, y + h - 2)], STEEL_M, width=3)
    if state == "item":
        cartridge(d, x + w / 2, y + h / 2 - 2, 0.3)


def platform_end():
    view_picture("platform1_end", "View_m1700_m3400", draw_platform_end())
    f = "state_objects.scene"
    for cell, what, ids in ((JUICE_CELL, "juice", ("Far_end_juice_locker_closed", "Far_end_juice_locker_open",
                                                   "R1_2_1_dClosejOFF")),
                            (LUNCH_CELL, "lunch", ("Far_end_lunch_locker_closed", "Far_end_lunch_locker_open",
                                                   "R1_2_2_dClosefOFF"))):
        for obj, state, how in zip(ids, ("closed", "open", "empty"),
                                   ("shut, its lamp red", "open, its item on the shelf, its lamp green",
                                    "open and empty once its item is taken, its lamp green")):
            prop(f"platform1_end_{what}_locker_{state}", f, obj, bank_cell(*cell),
                 f"The {what} locker seen from the lockers' end, {how}.",
                 lambda d, c=cell, w=what, s=state: far_locker_state(d, c, w, s))
    for obj, state, how in (("Far_end_box_closed", "closed", "shut"),
                            ("Far_end_box_open", "open", "open, the lever handle inside"),
                            ("Far_end_box_empty", "empty", "open and empty")):
        prop(f"platform1_end_box_{state}", f, obj, FAR_BOX, f"The locked box on the lockers seen from their end, {how}.",
             lambda d, s=state: far_box(d, s))
    for obj, what, rect, how in (("Far_counter_juice", "juice", FAR_TRAY_JUICE, "the juice set down on its tray"),
                                 ("Far_counter_lunch", "lunch", FAR_TRAY_LUNCH, "the lunch set down on its tray"),
                                 ("Far_counter_box_open", "box_open", FAR_COUNTER_BOX,
                                  "the small box open, the heart plate inside"),
                                 ("Far_counter_box_empty", "box_empty", FAR_COUNTER_BOX, "the small box open and empty")):
        prop(f"platform1_end_counter_{what}", f, obj, rect, f"The counter seen from the lockers' end: {how}.",
             lambda d, w=what: far_counter(d, w))
    train = (880, 300, 200, 700)
    prop("platform1_end_train_a", f, "R1_2_3_a_trainA", train,
         "Train A standing at platform 1, seen from its far end: its side runs to the buffers.",
         lambda d: train_side(d, TRAIN_BACK_X, "side"))

    def leaving(d):
        x0 = 1000
        train_side(d, x0, "side")
        t = through_vp(TRAIN_BACK_X, TRAIN_TOP, to_x=x0)
        b = through_vp(TRAIN_BACK_X, TRAIN_BOTTOM, to_x=x0)
        d.line(x0, t[1], x0, b[1])
        d.circle(x0 + 16, b[1] - 70, 9, RED, width=3)
    prop("platform1_end_train_a_leaving", f, "R1_2_4_b_trainA", train,
         "Train A on its first move: it has drawn away from the buffers, its tail lamp red.", leaving)
    at, size = canvas(*train)
    scene.patch(f, "R1_2_5_c_trainA", drop=("color",), at=at, size=size)
    for obj, state, what in (("R1_2_6_coON", "closed", "closed"), ("R1_2_7_coOFF", "item", "open with the cartridge"),
                             ("R1_2_8_typeON", "empty", "open and empty")):
        prop(f"platform1_end_hatch_{state}", f, obj, HATCH, f"The service hatch on the end wall, {what}.",
             lambda d, s=state: hatch(d, s))
    for obj, state, what in (("Far_machine_cover_on", "on", "screwed on"),
                             ("Far_machine_cover_off", "off", "off, the socket bare"),
                             ("Far_machine_cover_plugged", "plugged", "off, the cartridge in its socket")):
        prop(f"platform1_end_machine_cover_{state}", f, obj, FAR_COVER,
             f"The machine's cover seen from the lockers' end, {what}.", lambda d, s=state: far_cover(d, s))
    prop("platform1_end_machine_monitor_on", f, "Far_machine_monitor_on", FAR_MONITOR,
         "The machine's monitor seen from the lockers' end, switched on.", lambda d: far_monitor(d, True))
    z = "zoom_buttons.scene"
    for obj, rect, label in (("Expand002", (160, 315, 230, 500), "the lockers, zoom 2"),
                             ("Expand008", (405, 322, 160, 290), "the train lights and their timetable, zoom 8"),
                             ("Expand011", (575, 385, 165, 430), "the counter under the shape poster, zoom 11"),
                             ("Expand047", (752, 372, 126, 446), "the machine, zoom 47")):
        spot(z, obj, rect, drop=("color", "text", "font"), label=f'"{label}"')


platform_end()
# ---------------------------------------------------------------------------------------------------

# ---------------------------------------------------------------------------------------------------
# Close-ups: straight on, the thing square to the viewer and filling most of the picture.

COLUMNS = (240, 440, 640, 840)  # the four wheels or lamps of a lock, canvas x -300 ... 300


def locker_face(d, gid):
    """A locker door filling the close-up: its steel, the vents high up and the hinges."""
    g = d.lin(gid, 0, 0, 1080, 0, [(0, SLATE_L), (0.5, "#5a6070"), (1, SLATE_L)])
    d.rect(-10, -10, 1100, 1320, g, ink=False)
    for i in range(4):
        d.line(300, 40 + i * 26, 780, 40 + i * 26, INK, 6)
    for i in range(5):
        d.line(300, 1150 + i * 26, 780, 1150 + i * 26, INK, 6)
    d.rect(30, 200, 26, 120, STEEL_M)
    d.rect(30, 900, 26, 120, STEEL_M)


def letter_lock(d, opened=False):
    """The juice locker's letter lock: four wheels in their windows, an up and a down key for each."""
    steel_plate(d, "plate", 110, 150, 860, 540)
    for cx in COLUMNS:
        d.rect(cx - 90, 160, 180, 140, SLATE, rx=14)  # the up key's well
        d.rect(cx - 92, 292, 184, 216, INK, rx=10)  # the wheel's window
        d.rect(cx - 90, 500, 180, 140, SLATE, rx=14)  # the down key's well
        if opened:
            d.rect(cx - 80, 300, 160, 200, d.lin(f"wheel{cx}", 0, 300, 0, 500,
                                                 [(0, SLATE_L), (0.5, STEEL_L), (1, SLATE_L)]), width=3)
            for k in range(5):
                d.line(cx - 70, 320 + k * 40, cx + 70, 320 + k * 40, STEEL_M, 3)
            d.poly([(cx, 190), (cx + 40, 250), (cx - 40, 250)], STEEL_M, width=3)
            d.poly([(cx, 610), (cx + 40, 550), (cx - 40, 550)], STEEL_M, width=3)
    if opened:
        # The lamp turned green and square, and the door come free of its frame: open.
        d.rect(490, 720, 100, 100, GREEN, ink=True)
        d.rect(1030, -10, 60, 1320, INK, ink=False)
        d.rect(1040, -10, 50, 1320, d.lin("gap", 1040, 0, 1080, 0, [(0, AMBER, 0.6), (1, AMBER, 0)]), ink=False)


def lamp_panel(d, lit=(), numbered=False):
    """The lunch locker's panel of four lamp keys."""
    steel_plate(d, "plate", 110, 230, 860, 360)
    for i, cx in enumerate(COLUMNS):
        d.rect(cx - 100, 300, 200, 200, INK, rx=16)
        if i in lit:
            d.circle(cx, 400, 120, d.rad(f"lit{i}", cx, 400, 120, [(0, AMBER_P, 0.9), (1, AMBER, 0)]), ink=False)
            d.circle(cx, 400, 70, AMBER_P)
        elif lit != () or numbered:
            d.circle(cx, 400, 70, "#6a6458")
        # Marks under the keys, one to four dots: the lamps' numbers without words.
        for k in range(i + 1):
            d.circle(cx - (i * 14) + k * 28, 540, 9, CREAM, width=3)


def caption_plaque(d):
    """A paper label across the top where the puzzle's instruction is written (game text)."""
    d.rect(90, 62, 900, 96, PAPER, rx=10)


def lock_close_up(name, obj, comment, body, caption=True):
    d = drawing(1080, 1300, comment)
    background(d)
    locker_face(d, "door")
    if caption:
        caption_plaque(d)
    body(d)
    view_picture(name, obj, d)


def shape_lock(d, opened=False):
    """The box's shape lock: four wheels in a wooden front."""
    g = d.lin("wood", 0, 0, 0, 1300, [(0, WOOD_L), (1, WOOD)])
    d.rect(-10, -10, 1100, 1320, g, ink=False)
    for y in (180, 640, 980):
        d.line(0, y, 1080, y, "#5a3a20", 3)
    steel_plate(d, "plate", 110, 220, 860, 360)
    for cx in COLUMNS:
        d.rect(cx - 100, 280, 200, 240, INK, rx=16)
        if opened:
            d.rect(cx - 88, 292, 176, 216, d.lin(f"wheel{cx}", 0, 292, 0, 508,
                                                 [(0, SLATE_L), (0.5, STEEL_L), (1, SLATE_L)]), width=3)
            for k in range(4):
                d.line(cx - 76, 320 + k * 50, cx + 76, 320 + k * 50, STEEL_M, 3)
    # The hasp that the lock holds: shut, or swung up once it is open.
    if opened:
        d.rect(460, 620, 160, 60, STEEL_L)
        d.rect(490, 640, 100, 40, INK, ink=False)
        d.poly([(470, 720), (610, 720), (640, 900), (440, 900)], STEEL, ink=True)
        d.rect(500, 760, 80, 80, GREEN, ink=True)
    else:
        d.rect(460, 600, 160, 240, STEEL)
        d.rect(500, 780, 80, 40, INK, ink=False)


def closeups():
    lock_close_up("platform1_letter_lock", "View_m5600_m3400",
                  "The juice locker's letter lock, straight on: four wheel windows with their keys.",
                  lambda d: letter_lock(d))
    lock_close_up("platform1_letter_lock_open", "View_m6900_m3400",
                  "The letter lock clicks open: its lamp green, the door free of its frame.",
                  lambda d: letter_lock(d, opened=True), caption=False)
    lock_close_up("platform1_lamp_panel", "View_m9500_m3400",
                  "The lunch locker's panel of four lamp keys, straight on.", lambda d: lamp_panel(d))
    lock_close_up("platform1_lamp_panel_lit", "View_m10800_m3400",
                  "The lamp panel once it is solved: all four lamps alight.",
                  lambda d: lamp_panel(d, lit=(0, 1, 2, 3)), caption=False)
    lock_close_up("platform1_lamp_panel_still", "View_m22500_m3400",
                  "The lamp panel behind its answer: four lamps, dark.", lambda d: lamp_panel(d, numbered=True),
                  caption=False)
    for name, obj, opened, comment in (
            ("platform1_shape_lock", "View_m14700_m3400", False, "The box's shape lock, straight on."),
            ("platform1_shape_lock_open", "View_m16000_m3400", True, "The shape lock opens: the hasp swings up.")):
        d = drawing(1080, 1300, comment)
        background(d)
        shape_lock(d, opened)
        if not opened:
            caption_plaque(d)
        view_picture(name, obj, d)


closeups()

# ---------------------------------------------------------------------------------------------------
# (-3000, -3400): the locker bank, nearer, with the box on it.

BANK2 = (330, 330, 750, 1190)
BOX2 = (400, 215, 220, 118)


def bank2_cell(col, row):
    l, t, r, b = BANK2
    w, h = (r - l) / LOCKER_COLS, (b - t) / LOCKER_ROWS
    return (l + col * w, t + row * h, w, h)


def near_locker(d, cell, unlocked=None):
    x, y, w, h = bank2_cell(*cell)
    locker_door(d, x + 5, y + 5, w - 10, h - 10)
    if unlocked is not None:
        status_lamp(d, x + w - 30, y + 28, 14, unlocked)
        d.rect(x + 22, y + h - 48, w - 60, 26, BLUE)


def near_locker_state(d, cell, what, state):
    x, y, w, h = bank2_cell(*cell)
    locker_state(d, (x, y, w, h), what, state, 5, (w - 30, 28, 14), (22, h - 48, w - 60, 26),
                 0.55 if what == "juice" else 0.45)


BOX2_STATE = (390, 130, 240, 210)  # the box and its lid raised


def near_box(d, state):
    """The locked box on the lockers (M2), nearer: shut with its shape lock, or its lid up with the lever
    handle over its rim, or open and empty."""
    x, y, w, h = BOX2
    if state == "closed":
        d.rect(x, y, w, h, WOOD, rx=8)
        d.rect(x, y, w, 34, WOOD_L, rx=8)
    else:
        d.poly([(x + 6, y + 20), (x + w - 6, y + 20), (x + w - 22, y - 76), (x + 22, y - 76)], WOOD)
        d.rect(x + 30, y - 60, w - 60, 50, WOOD_L, width=3)
        d.rect(x, y + 14, w, h - 14, WOOD, rx=8)
        d.rect(x + 12, y + 14, w - 24, 14, INK, ink=False)
        if state == "open":
            lever_handle(d, x + w / 2 + 8, y + 16, 0.45)
    d.rect(x + w / 2 - 40, y + 50, 80, 44, STEEL_L)
    for i in range(4):
        d.rect(x + w / 2 - 32 + i * 17, y + 60, 12, 24, INK if state == "closed" else STEEL_M, ink=False)


def locker_bank():
    d = drawing(1080, 1300, "The locker bank at the end of platform 1, straight on, with the locked box on it.")
    background(d)
    wall_and_floor(d, 1190, lamp_x=700)
    l, t, r, b = BANK2
    d.rect(l - 14, t - 14, r - l + 28, b - t + 14, SLATE)
    # The juice and lunch lockers are their bare openings and the box is left off the bank's top: their
    # states lie over them, shown with their close-ups' own pictures.
    for col in range(LOCKER_COLS):
        for row in range(LOCKER_ROWS):
            cell = (col, row)
            if cell in (JUICE_CELL, LUNCH_CELL):
                x, y, w, h = bank2_cell(*cell)
                d.rect(x + 5, y + 5, w - 10, h - 10, INK)
            else:
                near_locker(d, cell)
    view_picture("platform1_locker_bank", "View_m3000_m3400", d)
    f = "state_objects.scene"
    for cell, what, ids in ((JUICE_CELL, "juice", ("Far_bank_juice_locker_closed", "Far_bank_juice_locker_open",
                                                   "R1_5_1_dClosejOFF")),
                            (LUNCH_CELL, "lunch", ("Far_bank_lunch_locker_closed", "Far_bank_lunch_locker_open",
                                                   "R1_5_2_dClosefOFF"))):
        for obj, state, how in zip(ids, ("closed", "open", "empty"),
                                   ("shut, its lamp red and round",
                                    "open, its item on the shelf, its lamp green and square",
                                    "open and empty once its item is taken, its lamp green and square")):
            prop(f"platform1_locker_bank_{what}_{state}", f, obj, bank2_cell(*cell), f"The {what} locker, {how}.",
                 lambda d, c=cell, w=what, s=state: near_locker_state(d, c, w, s))
    for obj, state, how in (("Far_bank_box_closed", "closed", "shut"),
                            ("Far_bank_box_open", "open", "open, the lever handle inside"),
                            ("Far_bank_box_empty", "empty", "open and empty")):
        prop(f"platform1_locker_bank_box_{state}", f, obj, BOX2_STATE, f"The locked box on the lockers, {how}.",
             lambda d, s=state: near_box(d, s))
    z = "zoom_buttons.scene"
    jx, jy, jw, jh = bank2_cell(*JUICE_CELL)
    spot(z, "Expand003", (jx - 6, jy - 6, 2 * jw + 12, jh + 12), drop=("color", "text", "font"),
         label='"the juice and lunch lockers, zoom 3"')
    spot(z, "Expand018", (BOX2[0] - 10, BOX2[1] - 10, BOX2[2] + 20, BOX2[3] + 20), drop=("color", "text", "font"),
         label='"the locked box on the lockers, zoom 18"')


locker_bank()

# ---------------------------------------------------------------------------------------------------
# (-4300, -3400): the juice locker and the lunch locker, close, each with its lock under its door.

DOORS = {"juice": (150, 130, 360, 560), "lunch": (570, 130, 360, 560)}
PLATES = {"juice": (170, 730, 320, 190), "lunch": (590, 730, 320, 190)}


def two_lockers():
    d = drawing(1080, 1300, "The juice locker and the lunch locker, straight on, their locks under their doors.")
    background(d)
    g = d.lin("frame", 0, 0, 0, 1300, [(0, SLATE_L), (1, "#262c3c")])
    d.rect(-10, -10, 1100, 1320, g, ink=False)
    d.line(540, 0, 540, 1300, INK)
    for what, (x, y, w, h) in DOORS.items():
        inside = d.lin(f"in_{what}", 0, y, 0, y + h, [(0, NIGHT), (1, SLATE)])
        d.rect(x, y, w, h, inside)
        d.rect(x + 20, y + h * 0.62, w - 40, 12, STEEL_M, width=3)  # the shelf inside
    # The letter lock under the juice locker, the lamp keys under the lunch locker.
    x, y, w, h = PLATES["juice"]
    steel_plate(d, "plateJ", x, y, w, h, screws=False)
    for i in range(4):
        d.rect(x + 30 + i * 68, y + 40, 56, 110, PAPER, ink=True)
    x, y, w, h = PLATES["lunch"]
    steel_plate(d, "plateL", x, y, w, h, screws=False)
    for i in range(4):
        d.rect(x + 26 + i * 70, y + 50, 58, 58, INK, rx=6)
        d.circle(x + 55 + i * 70, y + 79, 20, "#6a6458", width=3)
        for k in range(i + 1):
            d.circle(x + 55 + i * 70 - i * 6 + k * 12, y + 140, 5, CREAM, ink=False)
    for what, (x, y, w, h) in DOORS.items():
        status_lamp(d, x + w / 2, y - 50, 22, False)
    d.rect(0, 1040, 1080, 260, d.lin("floor", 0, 1300, 0, 1040, [(0, "#5a6070"), (1, "#262c3c")]), ink=False)
    d.line(0, 1040, 1080, 1040, INK)
    view_picture("platform1_two_lockers", "View_m4300_m3400", d)

    f = "state_objects.scene"
    for what, hinge in (("juice", "left"), ("lunch", "right")):
        x, y, w, h = DOORS[what]
        # The open door swings out on its hinge side, drawn narrow in perspective beside the frame.
        rect = (x - 100, y - 100, w + 100, h + 120) if hinge == "left" else (x, y - 100, w + 100, h + 120)
        ids = {"juice": ("R1_6_1_dClosejON", "R1_6_2_dOpenjON", "R1_6_3_dOpenjOFF"),
               "lunch": ("R1_6_4_dClosefON", "R1_6_5_dOpenfON", "R1_6_6_dOpenfOFF")}[what]

        def closed(d, x=x, y=y, w=w, h=h, what=what):
            locker_door(d, x, y, w, h)

        def opened(d, x=x, y=y, w=w, h=h, what=what, hinge=hinge, item=True):
            if hinge == "left":
                pts = [(x, y), (x - 90, y - 60), (x - 90, y + h + 60), (x, y + h)]
            else:
                pts = [(x + w, y), (x + w + 90, y - 60), (x + w + 90, y + h + 60), (x + w, y + h)]
            d.poly(pts, STEEL_M)
            status_lamp(d, x + w / 2, y - 50, 22, True)
            if item and what == "juice":
                juice_bottle(d, x + w / 2, y + h * 0.62 - 95, 1.0)
            elif item:
                lunch_box(d, x + w / 2, y + h * 0.62 - 55, 1.1)

        prop(f"platform1_{what}_locker_closed", f, ids[0], rect, f"The {what} locker, shut.", closed)
        prop(f"platform1_{what}_locker_open", f, ids[1], rect, f"The {what} locker open, its item inside.", opened)
        prop(f"platform1_{what}_locker_open_empty", f, ids[2], rect, f"The {what} locker open and empty.",
             lambda d, o=opened: o(d, item=False))
        parent = rect
        if what == "juice":
            spot("items.scene", "item_bool000", (x + w / 2 - 80, y + h * 0.62 - 200, 160, 220), parent=parent,
                 label='"the juice in its locker"')
        else:
            spot("items.scene", "item_bool001", (x + w / 2 - 130, y + h * 0.62 - 150, 260, 150), parent=parent,
                 label='"the lunch in its locker"')
    z = "zoom_buttons.scene"
    spot(z, "Expand004", PLATES["juice"], drop=("color", "text", "font"), label='"the letter lock, zoom 4"')
    spot(z, "Expand009", PLATES["lunch"], drop=("color", "text", "font"), label='"the lamp keys, zoom 9"')


two_lockers()

# ---------------------------------------------------------------------------------------------------
# (-8200, -3400): the train lights, close: two round lamps under their hoods, the timetable under them.

LAMPS = {"L": (340, 245), "R": (580, 245)}
TIMETABLE = (90, 420, 900, 420)


def red_lamp(d, cx, cy, lit, gid=None):
    if lit:
        d.circle(cx, cy, 150, d.rad(gid, cx, cy, 150, [(0, "#ff8060", 0.9), (1, RED, 0)]), ink=False)
        d.circle(cx, cy, 72, "#ff8060")
        d.circle(cx - 22, cy - 22, 18, "#ffd0b0", ink=False)
    else:
        d.circle(cx, cy, 72, DARK_RED)
        d.circle(cx - 22, cy - 22, 14, RED_S, ink=False)


def train_lights():
    d = drawing(1080, 1300, "The train lights over their timetable: two round lamps that blink in turn.")
    background(d)
    wall_and_floor(d, 1120, lamp_x=460)
    d.rect(445, 0, 30, 110, SLATE_L)
    d.rect(200, 100, 520, 290, "#262c3c", rx=40)
    for key, (cx, cy) in LAMPS.items():
        d.circle(cx, cy, 96, INK)
        red_lamp(d, cx, cy, False)
        d.path(f"M{cx - 110} {cy - 40} Q{cx} {cy - 150} {cx + 110} {cy - 40} L{cx + 96} {cy - 20} "
               f"Q{cx} {cy - 120} {cx - 96} {cy - 20} Z", "#262c3c")
    x, y, w, h = TIMETABLE
    d.rect(x - 14, y - 14, w + 28, h + 28, BLUE, rx=8)
    view_picture("platform1_train_lights", "View_m8200_m3400", d)
    f = "state_objects.scene"
    for obj, key, side in (("R1_9_1_L_ON", "L", "left"), ("R1_9_2_R_ON", "R", "right")):
        cx, cy = LAMPS[key]
        prop(f"platform1_train_lights_{side}_lit", f, obj, (cx - 150, cy - 150, 300, 300),
             f"The {side} train light alight.", lambda d, cx=cx, cy=cy: red_lamp(d, cx, cy, True, "glow"))
    # The timetable is the clue's own board: paper in its blue frame, its words game text over it.
    prop("platform1_timetable", "clues.scene", "Clue_M1_timetable", TIMETABLE, "The arrivals timetable's paper.",
         lambda d: (d.rect(x, y, w, h, PAPER), d.rect(x + 20, y + 20, w - 40, 6, "#e0d4b0", ink=False)),
         font="36")


train_lights()

# ---------------------------------------------------------------------------------------------------
# (-12100, -3400): the counter under the shape poster, close: two trays marked for a carton and a cloth bundle,
# and the box they open.

POSTER = (80, 150, 680, 250)
TRAYS = {"juice": (160, 520, 250, 190), "lunch": (440, 520, 250, 190)}
BOX12 = (730, 380, 280, 330)
COUNTER_Y = 700


def small_box(d, x, y, w, h, state):
    """The box on the counter: shut, or its lid up and what it holds."""
    body_y = y + h * 0.45
    d.rect(x, body_y, w, y + h - body_y, WOOD)
    d.rect(x + 10, body_y + 10, w * 0.25, y + h - body_y - 20, WOOD_L, ink=False, opacity=0.5)
    d.circle(x + w / 2, body_y + (y + h - body_y) / 2, 22, AMBER if state == "closed" else STEEL_L)
    # The lid stays inside the box's rectangle and the raised lid covers where the shut one lay, so that
    # the open pictures hide the shut lid of the view's drawing.
    if state == "closed":
        d.poly([(x, body_y + 6), (x + w, body_y + 6), (x + w - 10, body_y - 50), (x + 10, body_y - 50)], WOOD_L)
        return
    d.poly([(x, body_y), (x + w, body_y), (x + w - 16, y + 4), (x + 16, y + 4)], WOOD)
    d.poly([(x + 30, body_y - 4), (x + w - 30, body_y - 4), (x + w - 40, body_y - 50), (x + 40, body_y - 50)], INK)
    if state == "item":
        heart_token(d, x + w / 2, body_y - 46, 0.8)


def counter():
    d = drawing(1080, 1300, "The counter at the end of platform 1, close: the shape poster, two marked trays and a box.")
    background(d)
    wall_and_floor(d, 1180, lamp_x=420)
    x, y, w, h = POSTER
    d.rect(x - 12, y - 12, w + 24, h + 24, BLUE, rx=6)
    d.rect(x, y, w, h, PAPER)
    # The counter's top and front.
    d.rect(40, COUNTER_Y, 1000, 40, WOOD_L)
    front = d.lin("front", 0, COUNTER_Y + 40, 0, 1180, [(0, WOOD), (1, "#4a2e1c")])
    d.rect(60, COUNTER_Y + 40, 960, 1180 - COUNTER_Y - 40, front)
    for xx in (300, 540, 780):
        d.line(xx, COUNTER_Y + 60, xx, 1160, "#5a3a20", 3)
    # The trays, each marked with the outline of what it is for.
    for what, (tx, ty, tw, th) in TRAYS.items():
        d.ellipse(tx + tw / 2, COUNTER_Y - 12, tw / 2, 30, STEEL_M)
        d.ellipse(tx + tw / 2, COUNTER_Y - 16, tw / 2 - 24, 18, SLATE_L, width=3)
        cx = tx + tw / 2
        # Dashed outlines of the juice's carton, gable on top, and of the lunch's tied-up cloth.
        if what == "juice":
            mark = [(cx - 40, ty + 150), (cx - 40, ty + 50), (cx, ty + 12), (cx + 40, ty + 50), (cx + 40, ty + 150)]
        else:
            mark = [(cx - 90, ty + 160), (cx - 90, ty + 84), (cx - 28, ty + 84), (cx - 52, ty + 40), (cx - 22, ty + 46),
                    (cx, ty + 72), (cx + 22, ty + 46), (cx + 52, ty + 40), (cx + 28, ty + 84), (cx + 90, ty + 84),
                    (cx + 90, ty + 160)]
        d.poly(mark, "none", stroke=CREAM, width=5, stroke_dasharray="12 8")
    small_box(d, *BOX12, "closed")
    view_picture("platform1_counter", "View_m12100_m3400", d)
    f = "state_objects.scene"
    juice = (TRAYS["juice"][0], 470, 250, 250)
    lunch = (TRAYS["lunch"][0], 520, 250, 200)
    prop("platform1_counter_juice", f, "R1_12_2_jON", juice, "The juice set down on its tray.",
         lambda d: juice_bottle(d, juice[0] + 125, COUNTER_Y - 110, 1.0))
    prop("platform1_counter_lunch", f, "R1_12_3_fON", lunch, "The lunch set down on its tray.",
         lambda d: lunch_box(d, lunch[0] + 125, COUNTER_Y - 70, 1.1))
    prop("platform1_counter_box_open", f, "R1_12_4_open_bON", BOX12, "The box open, the heart plate inside.",
         lambda d: small_box(d, *BOX12, "item"))
    prop("platform1_counter_box_empty", f, "R1_12_5_open_bOFF", BOX12, "The box open and empty.",
         lambda d: small_box(d, *BOX12, "empty"))
    bx, by, bw, bh = BOX12
    spot("items.scene", "item_bool002", (bx + bw / 2 - 80, by + bh * 0.45 - 110, 160, 130), parent=BOX12,
         label='"the heart plate in the box"')
    holder = (0, 0, 1080, 1300)
    for use, what in (("Use_Item000", "juice"), ("Use_Item001", "lunch")):
        tx, ty, tw, th = TRAYS[what]
        rect = (tx, ty, tw, COUNTER_Y + 20 - ty)
        spot(f, use, rect, parent=holder)
        scene.patch("items.scene", "UseSpot_Item" + use[-3:], size=f"{num(rect[2])},{num(rect[3])}")
    prop("platform1_shape_poster", "clues.scene", "Clue_M2_poster", POSTER, "The shape poster's paper.",
         lambda d: d.rect(POSTER[0], POSTER[1], POSTER[2], POSTER[3], PAPER), font="34")


counter()

# ---------------------------------------------------------------------------------------------------
# (-13400, -3400): the locked box on the lockers, close; its shape lock on its front.

BOX13_LID = (150, 200, 780, 420)
BOX13_LOCK = (380, 720, 320, 200)


def big_box_lid(d, state):
    x, y, w, h = BOX13_LID
    top = y + h - 80  # the box's rim
    if state == "closed":
        d.poly([(x + 20, top - 40), (x + w - 20, top - 40), (x + w, top + 60), (x, top + 60)], WOOD_L)
        d.rect(x, top + 40, w, 40, WOOD)
        return
    d.poly([(x + 40, top), (x + w - 40, top), (x + w - 80, y), (x + 80, y)], WOOD)
    d.poly([(x + 50, top), (x + w - 50, top), (x + w - 20, top + 70), (x + 20, top + 70)], INK)
    if state == "item":
        lever_handle(d, x + w / 2, top + 30, 1.2)


def locked_box():
    d = drawing(1080, 1300, "The locked box on the lockers, close: its lid, and the shape lock on its front.")
    background(d)
    d.rect(0, 0, 1080, 1300, d.lin("wall", 0, 0, 0, 1300, [(0, "#4a4c58"), (1, "#8a8270")]), ink=False)
    tiles(d, 0, 0, 1080, 1300, 96)
    d.rect(0, 1030, 1080, 270, SLATE)  # the top of the locker bank it stands on
    d.rect(0, 1030, 1080, 20, SLATE_L, ink=False)
    x, y, w, h = BOX13_LID
    body = d.lin("body", 0, y + h, 0, 1040, [(0, WOOD_L), (1, WOOD)])
    d.rect(x, y + h - 20, w, 1040 - (y + h - 20), body)
    for yy in (y + h + 80, 980):
        d.line(x + 10, yy, x + w - 10, yy, "#5a3a20", 3)
    lx, ly, lw, lh = BOX13_LOCK
    steel_plate(d, "plate", lx, ly, lw, lh, screws=False)
    for i in range(4):
        d.rect(lx + 24 + i * 72, ly + 50, 56, 100, INK, rx=6)
        d.rect(lx + 32 + i * 72, ly + 60, 40, 80, STEEL_M, ink=False)
    view_picture("platform1_locked_box", "View_m13400_m3400", d)
    f = "state_objects.scene"
    prop("platform1_locked_box_closed", f, "R1_21_1_close", BOX13_LID, "The box's lid, shut.",
         lambda d: big_box_lid(d, "closed"))
    prop("platform1_locked_box_open", f, "R1_21_2_openLON", BOX13_LID, "The box open, the lever handle inside.",
         lambda d: big_box_lid(d, "item"))
    prop("platform1_locked_box_empty", f, "R1_21_3_openLOFF", BOX13_LID, "The box open and empty.",
         lambda d: big_box_lid(d, "empty"))
    top = BOX13_LID[1] + BOX13_LID[3] - 80
    spot("items.scene", "item_bool003", (330, top - 40, 420, 140), parent=BOX13_LID,
         label='"the lever handle in the box"')
    spot("zoom_buttons.scene", "Expand019", BOX13_LOCK, drop=("color", "text", "font"),
         label='"the shape lock on the box, zoom 19"')


locked_box()

# ---------------------------------------------------------------------------------------------------
# The machine: (-17300, -3400) the whole machine, (-18600, -3400) its cover, (-21200, -3400) the cover's
# screws, (-19900, -3400) its monitor.

MACHINE = (130, 80, 640, 1060)
MONITOR = (190, 140, 520, 320)
COVER = (250, 640, 400, 340)


def screen(d, x, y, w, h, on, gid):
    d.rect(x, y, w, h, INK, rx=14)
    if on:
        d.rect(x + 16, y + 16, w - 32, h - 32, d.lin(gid, 0, y, 0, y + h, [(0, "#1e3a5c"), (1, "#2a4a6c")]), ink=False)
        d.rect(x + 16, y + 16, w - 32, h - 32, d.rad(gid + "g", x + w / 2, y + h / 2, w / 2,
                                                     [(0, AMBER, 0.25), (1, AMBER, 0)]), ink=False)
    else:
        d.rect(x + 16, y + 16, w - 32, h - 32, "#262c3c", ink=False)
        d.line(x + 40, y + 40, x + 120, y + 40, SLATE_L, 4)


def cover_plate(d, x, y, w, h, gid, screws=True, r=16):
    steel_plate(d, gid, x, y, w, h, screws=False)
    if screws:
        for sx, sy in ((x + 40, y + 40), (x + w - 40, y + 40), (x + 40, y + h - 40), (x + w - 40, y + h - 40)):
            coin_screw(d, sx, sy, r)


def coin_screw(d, cx, cy, r):
    """A coin-slot screw: its wide slot takes the edge of a coin."""
    d.circle(cx, cy, r, STEEL_L)
    d.rect(cx - r * 0.75, cy - r * 0.16, r * 1.5, r * 0.32, STEEL_M, ink=False)


def socket(d, x, y, w, h, plugged):
    """The cavity behind the cover: a socket, empty or with the cartridge pushed in."""
    d.rect(x, y, w, h, NIGHT, rx=10)
    sx, sy = x + w / 2, y + h / 2
    d.rect(sx - w * 0.3, sy - h * 0.2, w * 0.6, h * 0.4, SLATE_L)
    d.rect(sx - w * 0.24, sy - h * 0.08, w * 0.48, h * 0.16, INK, ink=False)
    if plugged:
        cartridge(d, sx, sy - h * 0.05, w / 260)
        d.rect(x + w - 50, y + 20, 30, 30, GREEN, width=3)


# The socket sits low and right behind the cover, as a part of the cover's rectangle.
SOCKET_IN_COVER = (450 / 740, 300 / 600, 240 / 740, 200 / 600)


def socket_rect(cover):
    x, y, w, h = cover
    a, b, c, e = SOCKET_IN_COVER
    return (x + a * w, y + b * h, c * w, e * h)


def machine_state(d, state, rect, gid):
    x, y, w, h = rect
    if state == "on":
        cover_plate(d, x, y, w, h, gid, r=max(8, w / 24))
    else:
        d.rect(x, y, w, h, NIGHT, rx=10)
        socket(d, *socket_rect(rect), state == "plugged")


def machine():
    d = drawing(1080, 1300, "The machine at the end of platform 1: its monitor, its vents and the cover low on its front.")
    background(d)
    wall_and_floor(d, 1140, lamp_x=760)
    x, y, w, h = MACHINE
    body = d.lin("body", x, 0, x + w, 0, [(0, STEEL_M), (0.3, "#5a6070"), (1, SLATE_L)])
    d.rect(x, y, w, h, body, rx=20)
    d.rect(x + 20, y + 20, 30, h - 40, STEEL, ink=False, opacity=0.4)
    screen(d, *MONITOR, False, "scr")
    for i in range(5):
        d.line(x + 120, 520 + i * 22, x + w - 120, 520 + i * 22, INK, 5)
    d.rect(x + 60, y + h - 60, w - 120, 40, SLATE, width=3)
    cx, cy, cw, ch = COVER
    d.rect(cx - 10, cy - 10, cw + 20, ch + 20, SLATE_M, rx=8)
    view_picture("platform1_machine", "View_m17300_m3400", d)
    f = "state_objects.scene"
    prop("platform1_machine_monitor_on", f, "R1_58_4_moniON", MONITOR, "The machine's monitor, switched on.",
         lambda d: screen(d, *MONITOR, True, "scr"))
    for obj, state, what in (("R1_58_1_coON", "on", "screwed on"), ("R1_58_2_coOFF", "off", "off, the socket bare"),
                             ("R1_58_3_typeON", "plugged", "off, the cartridge in its socket")):
        prop(f"platform1_machine_cover_{state}", f, obj, COVER, f"The machine's cover {what}.",
             lambda d, s=state: machine_state(d, s, COVER, "cov"))
    z = "zoom_buttons.scene"
    spot(z, "Expand048", COVER, drop=("color", "text", "font"), label='"the machine cover, zoom 48"')
    spot(z, "Expand049", MONITOR, drop=("color", "text", "font"), label='"the monitor, zoom 49"')


machine()

BIG_COVER = (170, 260, 740, 600)
BIG_SOCKET = socket_rect(BIG_COVER)


def machine_cover():
    d = drawing(1080, 1300, "The machine's cover, close: four coin-slot screws hold it over a socket.")
    background(d)
    d.rect(0, 0, 1080, 1300, d.lin("body", 0, 0, 1080, 0, [(0, STEEL_M), (0.5, "#5a6070"), (1, SLATE_L)]), ink=False)
    for i in range(4):
        d.line(200, 100 + i * 30, 880, 100 + i * 30, INK, 6)
        d.line(200, 1000 + i * 30, 880, 1000 + i * 30, INK, 6)
    x, y, w, h = BIG_COVER
    d.rect(x - 16, y - 16, w + 32, h + 32, SLATE_M, rx=12)
    d.rect(x, y, w, h, NIGHT, rx=10)
    view_picture("platform1_machine_cover_close", "View_m18600_m3400", d)
    f = "state_objects.scene"

    def state(d, s):
        if s == "on":
            cover_plate(d, x, y, w, h, "cov", r=30)
            return
        machine_state(d, s, BIG_COVER, "cov")

    for obj, s, what in (("R1_59_1_coON", "on", "screwed on"), ("R1_59_2_coOFF", "off", "off, the socket bare"),
                         ("R1_59_3_typeON", "plugged", "off, the cartridge in its socket")):
        prop(f"platform1_machine_cover_close_{s}", f, obj, BIG_COVER, f"The cover {what}.",
             lambda d, s=s: state(d, s))
    it = "items.scene"
    spot(it, "UseSpot_Item006_1", BIG_COVER, parent=BIG_COVER, label='"the cover\'s coin-slot screws (the coin)"')
    spot(it, "UseSpot_Item007", BIG_SOCKET, parent=BIG_COVER, label='"the socket behind the cover (the fuse)"')


machine_cover()

SCREWS = {"R1_61_1_nejiON": (220, 250), "R1_61_2_nejiON": (860, 250), "R1_61_3_nejiON": (220, 850),
          "R1_61_4_nejiON": (860, 850)}


def machine_face(d, gid, lamp_x=540):
    """The machine's front close, as it stands at the end of platform 1: its painted steel cabinet filling
    the picture, the tiled wall at its sides, the platform lamp's light falling on it from above."""
    wall_and_floor(d, 1220, lamp_x=lamp_x)
    body = d.lin(gid, 60, 0, 1020, 0, [(0, STEEL_M), (0.35, "#5a6070"), (1, SLATE_L)])
    d.rect(60, -20, 960, 1250, body, rx=28)
    d.rect(84, 0, 34, 1200, STEEL, ink=False, opacity=0.4)
    d.line(60, 1150, 1020, 1150, INK, FINE)
    for sx in (100, 980):
        for sy in (40, 1110):
            d.circle(sx, sy, 10, STEEL_L, width=FINE)
    d.rect(0, 0, 1080, 1300, d.light(gid + "Lamp", lamp_x, -100, 900, 0.35), ink=False)


def cover_screws():
    d = view("The machine's cover, closer, on the cabinet's front under the platform lamp: four coin-slot "
             "screws hold it; they come out one by one.")
    machine_face(d, "body", lamp_x=700)
    d.note("The gap round the cover, and its shadow on the cabinet.")
    d.rect(96, 136, 888, 828, SLATE, rx=24)
    d.rect(128, 176, 860, 800, INK, ink=False, opacity=0.35, rx=18)
    cover_plate(d, 110, 150, 860, 800, "cov", screws=False)
    d.note("The cover's vent and the warning strip across it.")
    for i in range(5):
        d.line(380, 420 + i * 34, 700, 420 + i * 34, STEEL_M, FINE * 2)
    d.rect(300, 700, 480, 60, YELLOW, width=FINE, rx=8)
    for x in range(320, 780, 60):
        d.poly([(x, 756), (x + 28, 704), (x + 52, 704), (x + 24, 756)], INK, ink=False)
    d.note("The bare screw holes: the screws' states lie over them.")
    for cx, cy in SCREWS.values():
        d.circle(cx, cy, 34, INK)
        d.circle(cx, cy, 16, NIGHT, ink=False)
    d.rect(110, 150, 860, 800, d.light("shine", 700, 150, 700, 0.2), ink=False)
    view_picture("platform1_cover_screws", "View_m21200_m3400", d)
    for obj, (cx, cy) in SCREWS.items():
        prop(f"platform1_cover_screw{obj[7]}", "state_objects.scene", obj, (cx - 60, cy - 60, 120, 120),
             "One coin-slot screw of the cover.", lambda d, cx=cx, cy=cy: coin_screw(d, cx, cy, 50))


cover_screws()

MONITOR_SCREEN = (140, 180, 800, 560)
PAGE_ARROWS = {"R1_60_leftArrow": (160, 800, 150, 150), "R1_60_rightArrow": (770, 800, 150, 150)}


def page(d, n):
    x, y, w, h = MONITOR_SCREEN
    d.rect(x, y, w, h, d.lin("page", 0, y, 0, y + h, [(0, "#1e3a5c"), (1, "#2a4a6c")]), ink=False)
    d.rect(x, y, w, h, d.rad("pageGlow", x + w / 2, y + h / 2, w / 2, [(0, AMBER, 0.2), (1, AMBER, 0)]), ink=False)
    for k in range(3):
        cx = x + w / 2 - 40 + k * 40
        if k == n:
            d.circle(cx, y + h - 36, 12, AMBER_P, width=3)
        else:
            d.circle(cx, y + h - 36, 8, SLATE_L, width=3)


def page_arrow(d, rect, left):
    x, y, w, h = rect
    d.rect(x, y, w, h, SLATE_L, rx=24)
    cx, cy = x + w / 2, y + h / 2
    s = -1 if left else 1
    d.poly([(cx + s * 40, cy), (cx - s * 30, cy - 44), (cx - s * 30, cy + 44)], AMBER_P)


def dark_screen(d):
    x, y, w, h = MONITOR_SCREEN
    d.rect(x, y, w, h, "#262c3c", ink=False)
    d.poly([(x + 60, y + h), (x + 300, y), (x + 380, y), (x + 140, y + h)], SLATE_L, ink=False, opacity=0.18)
    d.line(x + 40, y + 40, x + 160, y + 40, SLATE_L, 4)


def monitor():
    d = view("The machine's monitor close, on the cabinet's front under the platform lamp: its screen in a "
             "black bezel, the two keys under it that turn its pages, the speaker grille below.")
    machine_face(d, "body")
    x, y, w, h = MONITOR_SCREEN
    d.rect(x - 56, y - 56, w + 112, h + 112, SLATE, rx=40)
    d.rect(x - 40, y - 40, w + 80, h + 80, INK, rx=30)
    d.rect(x, y, w, h, "#262c3c", ink=False)
    d.circle(x + w + 18, y + h + 18, 7, SLATE_L, ink=False)  # the power lamp's socket in the bezel
    d.note("The key panel: a recess for the two page keys.")
    d.rect(120, 780, 840, 190, SLATE, rx=30)
    d.rect(136, 796, 808, 20, INK, ink=False, opacity=0.4)
    d.note("The speaker grille.")
    d.rect(220, 1030, 640, 120, SLATE, rx=20)
    for i in range(4):
        d.line(240, 1050 + i * 26, 840, 1050 + i * 26, INK, 6)
    d.rect(0, 0, 1080, 1300, d.light("shine", 540, 180, 640, 0.18), ink=False)
    view_picture("platform1_monitor", "View_m19900_m3400", d)
    f = "state_objects.scene"
    scene.patch(f, "Pic_R1_60", parent="View_m19900_m3400")
    for n in range(3):
        obj = f"R1_60_{n + 1}_moniON"
        prop(f"platform1_monitor_page{n + 1}", f, obj, MONITOR_SCREEN, f"The monitor showing page {n + 1} of 3.",
             lambda d, n=n: page(d, n))
        mx, my, mw, mh = MONITOR_SCREEN
        scene.patch("clues.scene", f"Clue_M7_page{n + 1}", drop=("color",), size=f"{mw - 80},{mh - 120}",
                    at="0,20", font="48", textcolor="#ffd98a")
    for obj, rect in PAGE_ARROWS.items():
        left = "left" in obj
        prop(f"platform1_monitor_{'back' if left else 'next'}", f, obj, rect,
             f"The key that turns the monitor {'back' if left else 'on'} a page.",
             lambda d, r=rect, l=left: page_arrow(d, r, l), drop=("color", "text", "font"))
        scene.patch("zoom_buttons.scene", "Expand05" + ("0" if left else "1"), size=f"{rect[2]},{rect[3]}")
    # Until item 007 powers the machine its monitor stays dark, as the machine's own picture shows it.
    for obj in ("Monitor_dark_cover_on", "Monitor_dark_socket_empty"):
        prop("platform1_monitor_dark", f, obj, MONITOR_SCREEN, "The monitor without power: a dark glass.", dark_screen)


monitor()
finish()
print("written:", len(written))
