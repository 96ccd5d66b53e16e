#!/usr/bin/env python3
"""Draws the views of rows y -1700 and -6800 (platform 1's close-ups, the stairs, the concourse, the back
passage) and their state pictures into assets/art/, from shared parts, so that the station keeps one look.

    python3 tools/art/row1700.py        # writes every drawing of the two rows

The rules are docs/art.md's: the palette and its mixes, ink outlines of width 6 in a 1080-wide viewBox,
gradients in user space declared before use, no text. A view is 1080x1300; a state picture takes its
object's size as its viewBox, so its coordinates are the view's canvas units.
"""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403  (the station's kit: drawing, parts, placing)

script(__file__)

# Mixes used only in this row.
GREEN_D = "#17402a"
JOINT, JOINT_DARK = CREAM_D, SLATE_M
PILLAR_HI = STEEL_M
CREASE, BAG = PAPER_D, "#c9a878"


# ---------------------------------------------------------------- row -1700


def pillar_note():
    s = view("Close-up of the pillar on platform 1 with the note pinned to it, straight on; the note's "
             "words are game text over the paper (Clue_M0_note).")
    wall = s.rad("wall", 540, 120, 900, [(0, WALL_LIT), (1, WALL_FAR)])
    pillar = s.lin("pillar", 150, 0, 930, 0, [(0, PILLAR_HI), (0.45, SLATE_L), (1, SLATE)])
    light = s.rad("light", 540, 60, 520, [(0, AMBER, 0.45), (1, AMBER, 0)])
    floor = s.lin("floor", 0, 1160, 0, 1300, [(0, FLOOR_FAR), (1, FLOOR_LIT)])
    s.note("The tiled wall behind the pillar.")
    s.rect(0, 0, 1080, 1160, wall, ink=False)
    tiles(s, 0, 0, 1080, 1160, 120, 80)
    s.note("The platform floor at the pillar's foot.")
    s.rect(0, 1160, 1080, 140, floor, ink=False)
    s.note("The pillar, close: painted iron with a collar at the top and a plinth.")
    s.rect(150, -10, 780, 1190, pillar, ink=True)
    s.rect(170, -10, 26, 1190, "#5a6274", ink=False)
    s.rect(130, 60, 820, 50, SLATE_L, ink=True)
    s.rect(130, 1080, 820, 90, SLATE_L, ink=True)
    s.note("The joints of the iron casing and its rivets.")
    for x in (400, 680):
        s.line(x, 110, x, 1080, "#2c3448", FINE, cap="butt")
    for x in range(210, 880, 67):
        s.circle(x, 140, 6, STEEL, True, width=FINE)
        s.circle(x, 1050, 6, STEEL, True, width=FINE)
    s.note("The lamp's light falling on the pillar.")
    s.rect(150, 0, 780, 1080, light, ink=False)
    s.note("The note: paper pinned at the top, its shadow on the iron.")
    s.poly([(184, 346), (926, 340), (930, 586), (190, 592)], "#141a28", ink=False)
    s.poly([(170, 330), (910, 326), (912, 570), (172, 574)], PAPER, True)
    s.poly([(870, 570), (912, 570), (912, 532)], STEEL_L, True, width=FINE)
    s.circle(540, 348, 11, RED, True, width=FINE)
    return s


def pillar_note_close():
    s = view("The note on the pillar up close, straight on: the paper fills the picture; its words are game "
             "text over it (Clue_M0_note_close).")
    pillar = s.lin("pillar", 0, 0, 1080, 0, [(0, PILLAR_HI), (0.5, SLATE_L), (1, SLATE)])
    paper = s.lin("paper", 0, 150, 0, 1100, [(0, PAPER), (1, "#e4dbbf")])
    light = s.rad("light", 540, 200, 700, [(0, AMBER, 0.25), (1, AMBER, 0)])
    s.note("The iron of the pillar all round the paper.")
    s.rect(0, 0, 1080, 1300, pillar, ink=False)
    for y in (80, 1220):
        s.line(0, y, 1080, y, JOINT_DARK, FINE, cap="butt")
    s.note("The paper, a little crooked, with its shadow and a curled corner.")
    s.poly([(134, 178), (990, 160), (1000, 1108), (150, 1124)], "#141a28", ink=False)
    s.poly([(110, 150), (966, 140), (972, 1084), (118, 1096)], paper, True)
    s.rect(110, 140, 862, 956, light, ink=False)
    s.poly([(880, 1086), (972, 1084), (970, 1000)], STEEL_L, True)
    s.note("A fold across the middle.")
    s.line(117, 900, 970, 892, "#d8ceb0", FINE, cap="butt")
    s.note("The red pin.")
    s.circle(540, 182, 20, RED, True)
    s.circle(534, 176, 6, "#e87068", False)
    return s


def stairs():
    s = view("The stairs at the far end of platform 1, looking up towards the concourse in one-point "
             "perspective (vanishing point 540, 260); the sign's word is game text.")
    vp = (540, 260)
    wall_l = s.lin("wallL", 0, 0, 400, 0, [(0, WALL_LIT), (1, WALL_FAR)])
    wall_r = s.lin("wallR", 1080, 0, 680, 0, [(0, WALL_LIT), (1, WALL_FAR)])
    opening = s.rad("opening", 540, 330, 200, [(0, AMBER_P), (1, "#b07020")])
    step_lit = s.lin("stepLit", 0, 1300, 0, 420, [(0, "#6a6a70"), (1, "#8a6a3a")])
    light = s.rad("spill", 540, 420, 520, [(0, AMBER, 0.55), (1, AMBER, 0)])
    s.note("The ceiling over the stairs, rising towards the concourse.")
    s.poly([(0, 0), (1080, 0), (700, 200), (380, 200)], SLATE, ink=False)
    for x in (0, 300, 780, 1080):
        s.line(x, 0, *lerp((x, 0), vp, 0.82), JOINT_DARK, LW)
    s.note("Side walls: cream tiles, darker up the stairs.")
    s.poly([(0, 0), (380, 200), (380, 470), (0, 1300)], wall_l, ink=False)
    s.poly([(1080, 0), (700, 200), (700, 470), (1080, 1300)], wall_r, ink=False)
    for t in (0.25, 0.5, 0.75):
        s.line(0, 1300 * t, 380, 200 + 270 * t, JOINT, FINE, cap="butt")
        s.line(1080, 1300 * t, 700, 200 + 270 * t, JOINT, FINE, cap="butt")
    for x in (120, 240):
        ytop = 200 * x / 380
        s.line(x, ytop, x, 1300 - (1300 - 470) * x / 380, JOINT, FINE, cap="butt")
        s.line(1080 - x, ytop, 1080 - x, 1300 - (1300 - 470) * x / 380, JOINT, FINE, cap="butt")
    s.note("The lit concourse at the top of the stairs.")
    s.rect(380, 200, 320, 270, opening, ink=True)
    s.note("The sign above the stairs; its word 'Concourse' is game text.")
    s.rect(400, 214, 280, 72, BLUE, ink=True)
    s.note("The flight of steps: treads lit from the top, risers in shadow.")
    n = 11
    prev_y, prev_l, prev_r = 1300, 60, 1020
    for i in range(1, n + 1):
        t = 1 - (1 - i / n) ** 1.6
        y = 1300 - (1300 - 470) * t
        l = 60 + (380 - 60) * t
        r = 1020 - (1020 - 700) * t
        riser = prev_y - (prev_y - y) * 0.45
        s.poly([(prev_l, prev_y), (prev_r, prev_y), (r, riser), (l, riser)], step_lit, ink=False)
        s.poly([(l, riser), (r, riser), (r, y), (l, y)], "#3a3a44", ink=False)
        s.line(l, riser, r, riser, YELLOW, FINE, cap="butt")
        prev_y, prev_l, prev_r = y, l, r
    s.poly([(60, 1300), (1020, 1300), (700, 470), (380, 470)], light, ink=False)
    s.polyline([(60, 1300), (380, 470)])
    s.polyline([(1020, 1300), (700, 470)])
    s.note("The handrails along both walls.")
    s.line(0, 760, 380, 330, STEEL, 10)
    s.line(1080, 760, 700, 330, STEEL, 10)
    for x, y in ((80, 670), (250, 478)):
        s.line(x, y, x, y + 36, STEEL, LW)
        s.line(1080 - x, y, 1080 - x, y + 36, STEEL, LW)
    return s


def concourse():
    s = view("The concourse at the top of the stairs, looking across the hall in one-point perspective "
             "(vanishing point 540, 600); the big screen on the far wall is what can be tapped.")
    vp = (540, 600)
    far_box = (250, 160, 830, 780)
    far = s.lin("far", 0, 160, 0, 780, [(0, "#b8ab8e"), (1, "#8c8270")])
    side_l = s.lin("sideL", 0, 0, 250, 0, [(0, "#6a6458"), (1, "#4a4c58")])
    side_r = s.lin("sideR", 1080, 0, 830, 0, [(0, "#6a6458"), (1, "#4a4c58")])
    floor = s.lin("floor", 0, 1300, 0, 780, [(0, FLOOR_LIT), (1, FLOOR_FAR)])
    screen = s.lin("screen", 0, 330, 0, 560, [(0, "#1e2a44"), (1, NIGHT)])
    s.note("The hall: roof, side walls in shadow (the turns left and right), the tiled floor.")
    box_room(s, vp, far_box, (NIGHT, side_l, side_r, floor))
    room_floor_joints(s, vp, far_box, 6, 6, "#3a4150")
    for x in (400, 540, 680):
        s.line(*through(vp, (x, 160), y=0), x, 160, JOINT_DARK, LW)
    for t in (0.35, 0.6):
        y = 160 + 620 * t
        s.line(*through(vp, (250, y), x=0), 250, y, "#3a3f4c", FINE, cap="butt")
        s.line(*through(vp, (830, y), x=1080), 830, y, "#3a3f4c", FINE, cap="butt")
    s.note("High windows in the side walls: the night outside.")
    for xa, xb in ((20, 110), (150, 220)):
        for side in (0, 1):
            def at(x, h):
                wall_x = 250 if side == 0 else 830
                x = x if side == 0 else 1080 - x
                return through(vp, (wall_x, h), x=x)
            s.poly([at(xa, 190), at(xb, 190), at(xb, 330), at(xa, 330)], NIGHT, True)
            s.line(*at((xa + xb) / 2, 190), *at((xa + xb) / 2, 330), SLATE_L, FINE)
    s.note("The far wall of the hall, cream tiles in the lamps' light.")
    s.rect(250, 160, 580, 620, far, ink=True)
    tiles(s, 250, 160, 580, 620, 97, 62, "#8c8270")
    s.note("The big screen on the far wall, and the control desk under it: the thing to tap here.")
    s.rect(330, 320, 420, 250, SLATE_L, ink=True)
    s.rect(348, 336, 384, 218, screen, ink=True)
    s.poly([(360, 350), (470, 350), (400, 540), (360, 540)], "#6a80b0", ink=False, fill_opacity=0.18)
    s.line(540, 570, 540, 620, SLATE_L, 10)
    s.poly([(420, 620), (660, 620), (680, 700), (400, 700)], SLATE_L, True)
    s.rect(440, 640, 160, 16, "#1a2030", ink=False)
    for x in (460, 520, 580):
        s.rect(x, 668, 40, 16, STEEL, ink=False)
    s.note("Lamps hanging in the hall, and their pools on the floor.")
    pool(s, "poolL", 330, 1010, 300, 0.35)
    pool(s, "poolR", 760, 900, 260, 0.35)
    pool(s, "poolScreen", 540, 560, 260, 1.0, 0.2)
    hanging_lamp(s, "lampL", 330, 124, top=0, glow_r=130, size=1.0)
    hanging_lamp(s, "lampR", 760, 87, top=0, glow_r=104, size=0.8)
    return s


def concourse_screen():
    s = view("The concourse screen close, straight on: the screen and, under it, the desk that carries the "
             "player's controls (drawn with the controls) and the time window.")
    wall = s.rad("wall", 540, 0, 1000, [(0, WALL_LIT), (1, WALL_FAR)])
    screen = s.lin("screen", 0, 95, 0, 545, [(0, "#1e2a44"), (1, NIGHT)])
    desk = s.lin("desk", 0, 630, 0, 990, [(0, "#4d5566"), (1, SLATE_L)])
    s.note("The tiled wall.")
    s.rect(0, 0, 1080, 1300, wall, ink=False)
    tiles(s, 0, 0, 1080, 1300, 135, 90)
    s.note("The screen: a steel bezel, the dark glass and a glint across it.")
    s.rect(110, 65, 860, 510, SLATE_L, ink=True, rx=14)
    s.rect(140, 95, 800, 450, screen, ink=True)
    s.poly([(160, 110), (420, 110), (260, 530), (160, 530)], "#6a80b0", ink=False, fill_opacity=0.15)
    s.note("Its bracket to the desk.")
    s.rect(500, 575, 80, 60, SLATE, ink=True)
    s.note("The desk: a steel panel with the slot of the seek bar, the time window and three button wells.")
    s.rect(100, 630, 880, 360, desk, ink=True, rx=18)
    s.rect(140, 685, 660, 110, SLATE, ink=True, rx=10)
    s.rect(800, 715, 150, 80, STEEL_L, ink=True, rx=8)
    for x in (160, 420, 680):
        s.rect(x, 815, 240, 130, SLATE, ink=True, rx=12)
    s.note("The light of the lamp above on the wall and desk.")
    light = s.rad("light", 540, 0, 700, [(0, AMBER, 0.35), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1300, light, ink=False)
    return s


def bench_bag():
    s = view("The bench on platform 1 close, straight on, with the paper bag left on it.")
    wall = s.rad("wall", 540, 100, 950, [(0, WALL_LIT), (1, WALL_FAR)])
    floor = s.lin("floor", 0, 1000, 0, 1300, [(0, FLOOR_FAR), (1, FLOOR_LIT)])
    bag = s.lin("bag", 470, 0, 720, 0, [(0, "#d8bc8a"), (1, "#a88450")])
    s.note("The tiled wall behind the bench, and the floor.")
    s.rect(0, 0, 1080, 1000, wall, ink=False)
    tiles(s, 0, 0, 1080, 1000, 120, 80)
    s.rect(0, 1000, 1080, 300, floor, ink=False)
    s.line(0, 1000, 1080, 1000, INK, LW)
    pool(s, "pool", 540, 1090, 460, 0.3)
    s.note("The bench: two back slats, the seat, iron legs.")
    for x in (150, 890):
        s.rect(x, 420, 40, 640, SLATE_L, ink=True)
    s.rect(110, 470, 860, 70, WOOD, ink=True, rx=8)
    s.rect(110, 570, 860, 70, WOOD, ink=True, rx=8)
    s.rect(90, 760, 900, 60, WOOD_L, ink=True, rx=8)
    s.rect(90, 820, 900, 36, WOOD, ink=True, rx=6)
    for x in (130, 910):
        s.poly([(x, 856), (x + 40, 856), (x + 60, 1060), (x - 20, 1060)], SLATE_L, True)
    for y in (495, 595, 780):
        s.line(130, y, 950, y, "#5e3820", FINE, cap="butt")
    s.note("The paper bag on the seat, its top folded over.")
    s.poly([(476, 780), (700, 780), (690, 520), (486, 520)], bag, True)
    s.poly([(486, 520), (690, 520), (684, 478), (650, 462), (612, 480), (574, 458), (536, 478),
            (500, 466)], "#c9a878", True)
    s.line(520, 560, 530, 760, "#8a6a3a", FINE)
    s.line(650, 560, 640, 760, "#8a6a3a", FINE)
    s.line(500, 520, 690, 520, "#8a6a3a", FINE)
    s.note("The lamp's glow on the wall above.")
    light = s.rad("light", 540, 0, 600, [(0, AMBER, 0.35), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1000, light, ink=False)
    return s


def back_door():
    s = view("The door from platform 1 to the back passage, straight on, set in the tiled wall; the plate "
             "above it carries game text.")
    wall = s.rad("wall", 540, 140, 950, [(0, WALL_LIT), (1, WALL_FAR)])
    floor = s.lin("floor", 0, 1130, 0, 1300, [(0, FLOOR_FAR), (1, FLOOR_LIT)])
    door = s.lin("door", 330, 0, 750, 0, [(0, WOOD_L), (1, WOOD)])
    s.rect(0, 0, 1080, 1130, wall, ink=False)
    tiles(s, 0, 0, 1080, 1130, 120, 80)
    s.rect(0, 1130, 1080, 170, floor, ink=False)
    s.line(0, 1130, 1080, 1130, INK, LW)
    s.note("The frame and the door: wood, two panels, a brass handle and push plate.")
    s.rect(300, 200, 480, 936, SLATE_L, ink=True)
    s.rect(330, 230, 420, 900, door, ink=True)
    s.rect(380, 290, 320, 330, WOOD_L, ink=True)
    s.rect(380, 680, 320, 380, WOOD_L, ink=True)
    s.line(395, 305, 395, 605, "#b07a4a", FINE)
    s.line(395, 695, 395, 1045, "#b07a4a", FINE)
    s.circle(690, 650, 22, "#b07020", True)
    s.rect(600, 640, 96, 22, AMBER, ink=True, rx=10)
    s.circle(690, 720, 9, INK, False)
    s.note("The plate above the door: its words are game text.")
    s.rect(380, 110, 320, 70, BLUE, ink=True)
    s.note("A lamp over the door, and its light.")
    wall_lamp(s, "lamp", 540, 60, 0.9)
    pool(s, "pool", 540, 1200, 380, 0.25)
    light = s.rad("light", 540, 60, 520, [(0, AMBER, 0.3), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1130, light, ink=False)
    return s


# The back passage: the doorway in its far wall, and what lies beyond it.
DOOR = (390, 380, 300, 520)  # the doorway in the view: x, y, width, height
GAP = (390, 790, 300, 110)  # the gap before platform 2, where the plank goes
TRAIN = (436, 400, 254, 320)  # the slice of platform 2's track seen through the open door


def beyond_door(s, ox, oy, with_edge=True):
    """What the open door shows: the night, platform 2 across a gap, lit by its lamps. (ox, oy) is where
    the doorway's top left lies in this drawing."""
    x, y, w, h = DOOR
    x, y = x - ox, y - oy
    night = s.lin("night", 0, y, 0, y + h, [(0, NIGHT), (1, SLATE)])
    s.rect(x, y, w, h, night, ink=False)
    s.note("Platform 2 beyond the gap, its yellow edge, and the dark gap itself.")
    s.poly([(x, y + 340), (x + w, y + 340), (x + w, y + 410), (x, y + 410)], "#3a4150", ink=False)
    s.rect(x, y + 400, w, 12, YELLOW, ink=False)
    s.rect(x, y + 412, w, h - 412, INK, ink=False)
    s.line(x, y + 470, x + w, y + 470, "#262c3c", FINE, cap="butt")
    if with_edge:
        s.note("The lamp light of platform 2 through the doorway.")
        lit = s.rad("beyondLit", x + w / 2, y + 330, 220, [(0, AMBER, 0.35), (1, AMBER, 0)])
        s.rect(x, y, w, h, lit, ink=False)


def back_passage():
    s = view("The back passage behind platform 1, looking along it in one-point perspective (vanishing "
             "point 540, 600) to the door into platform 2 at its end; on the right wall, the track diagram.")
    vp = (540, 600)
    far_box = (250, 230, 830, 900)
    fx0, fy0, fx1, fy1 = far_box
    wall_l = s.lin("wallL", 0, 0, fx0, 0, [(0, "#5a6070"), (1, "#262c3c")])
    wall_r = s.lin("wallR", 1080, 0, fx1, 0, [(0, "#6a7080"), (1, "#2c3448")])
    far = s.lin("far", 0, fy0, 0, fy1, [(0, "#4a4c58"), (1, "#5a6070")])
    floor = s.lin("floor", 0, 1300, 0, fy1, [(0, "#4a5060"), (1, "#262c3c")])
    s.note("The passage: a dark ceiling, plain painted walls, worn concrete underfoot.")
    box_room(s, vp, far_box, (NIGHT, wall_l, wall_r, floor))
    room_floor_joints(s, vp, far_box, 3, 1, "#1c2438")
    s.note("A dado line along both walls.")
    s.line(*through(vp, (fx0, 700), x=0), fx0, 700, JOINT_DARK, LW)
    s.line(*through(vp, (fx1, 700), x=1080), fx1, 700, JOINT_DARK, LW)
    s.note("The far wall around the door.")
    s.rect(fx0, fy0, fx1 - fx0, fy1 - fy0, far, ink=True)
    x, y, w, h = DOOR
    s.note("The doorway, seen through when the door is open (the door's state pictures lie over it).")
    beyond_door(s, 0, 0)
    s.rect(x - 20, y - 20, w + 40, h + 20, "none", ink=True)
    s.rect(x - 14, y - 14, w + 28, 14, SLATE_L, ink=False)
    s.rect(x - 14, y, 14, h, SLATE_L, ink=False)
    s.rect(x + w, y, 14, h, SLATE_L, ink=False)
    s.rect(x, y, w, h, "none", ink=True)
    s.note("A yellow warning plate over the door.")
    s.rect(470, 300, 140, 50, YELLOW, ink=True)
    s.poly([(540, 308), (562, 344), (518, 344)], INK, ink=False)
    s.note("A pipe along the top of the right wall.")
    s.line(fx1, fy0 + 40, *through(vp, (fx1, fy0 + 40), y=0), STEEL, 18)
    s.line(fx1, fy0 + 40, *through(vp, (fx1, fy0 + 40), y=0), INK, 3)
    s.note("The track diagram on the right wall: a framed board to look at closer.")
    top_n, top_f = through(vp, (fx1, 330), x=1020), through(vp, (fx1, 330), x=880)
    bot_n, bot_f = through(vp, (fx1, 560), x=1020), through(vp, (fx1, 560), x=880)
    s.poly([top_f, top_n, bot_n, bot_f], WOOD, True)
    s.poly([lerp(top_f, bot_n, 0.06), lerp(top_n, bot_f, 0.06), lerp(bot_n, top_f, 0.06),
            lerp(bot_f, top_n, 0.06)], SLATE, True, width=FINE)
    for h_ in (400, 490):
        s.line(*through(vp, (fx1, h_), x=900), *through(vp, (fx1, h_), x=1000), STEEL_L, FINE)
    s.circle(*through(vp, (fx1, 445), x=950), 9, RED, False)
    s.note("A bare lamp in the ceiling, and its light on the floor and the door.")
    pool(s, "pool", 540, 1040, 420, 0.35)
    hanging_lamp(s, "lamp", 540, 164, top=0, glow_r=130, size=1.0)
    return s


def door_part(comment, w, h):
    return drawing(w, h, comment)


def back_passage_door_closed():
    x, y, w, h = DOOR
    s = door_part("The door at the end of the back passage, shut: wood, a wired window, a push bar.", w, h)
    door = s.lin("door", 0, 0, w, 0, [(0, WOOD_L), (1, WOOD)])
    s.rect(0, 0, w, h, WOOD, ink=False)
    s.rect(3, 3, w - 6, h - 6, door, ink=True)
    s.note("The wired window, dark: night beyond.")
    s.rect(90, 60, 120, 150, NIGHT, ink=True)
    s.line(90, 110, 210, 110, STEEL, FINE)
    s.line(90, 160, 210, 160, STEEL, FINE)
    s.line(150, 60, 150, 210, STEEL, FINE)
    s.note("The push bar and the kick plate.")
    s.rect(30, 280, 240, 26, STEEL_L, ink=True, rx=10)
    s.rect(30, 430, 240, 70, STEEL, ink=True)
    s.line(22, 120, 22, 150, INK, LW)
    s.line(22, 360, 22, 390, INK, LW)
    return s


def back_passage_door_open():
    x, y, w, h = DOOR
    s = door_part("The door at the end of the back passage, open: the night and platform 2 beyond the gap, "
                  "the door swung outwards on its left hinges.", w, h)
    s.rect(0, 0, w, h, NIGHT, ink=False)
    beyond_door(s, x, y)
    s.note("The door leaf, swung out and seen nearly edge on at the hinge side.")
    s.poly([(0, 0), (44, 26), (44, h - 40), (0, h)], WOOD, True)
    s.poly([(6, 12), (38, 32), (38, 120), (6, 110)], NIGHT, False)
    s.note("The light of platform 2 falling on the threshold.")
    s.rect(0, h - 12, w, 12, "#5a6070", ink=False)
    return s


def back_passage_ramp():
    x, y, w, h = GAP
    s = door_part("The boarding ramp unfolded across the gap between the back passage and platform 2, in "
                  "perspective: the item's aluminium, its diamond tread and its yellow and black edges.", w, h)
    near, far = (88, h - 4), (122, 6)  # its left edge's ends; the right edge mirrors them about x 150
    body = s.lin("ramp", 0, h, 0, 0, [(0, "#86898e"), (0.45, STEEL), (1, SLATE_L)])
    s.poly([near, (300 - near[0], near[1]), (300 - far[0], far[1]), far], body, True)

    def across(t, dx=0.0):
        """A point t of the way from the near end to the far one, dx of the width out from the middle."""
        y_ = near[1] + (far[1] - near[1]) * t
        half = (150 - near[0]) + ((near[0] - far[0]) * t)
        return 150 + dx * half, y_

    s.note("The diamond tread, rows closing up towards platform 2.")
    for row in range(5):
        t = 0.12 + row * 0.19
        for col in (-0.6, -0.2, 0.2, 0.6):
            cx, cy = across(t, col)
            k = 1 - 0.5 * t
            s.poly([(cx - 5 * k, cy), (cx, cy - 3 * k), (cx + 5 * k, cy), (cx, cy + 3 * k)], "#494e5e", False)  # steel in shadow, as on the item
    s.note("The hinge across its middle, where it folds.")
    a_, b_ = across(0.5, -1), across(0.5, 1)
    s.line(a_[0], a_[1], b_[0], b_[1], INK, FINE)
    s.note("The yellow and black bands along both edges.")
    for side in (-1, 1):
        pts = [across(0, side), across(1, side), across(1, side * 0.8), across(0, side * 0.8)]
        s.poly(pts, YELLOW, True, width=FINE)
        for i in range(6):
            t0, t1 = i / 6, i / 6 + 1 / 12
            s.poly([across(t0, side), across(t1, side), across(t1, side * 0.8), across(t0, side * 0.8)], INK,
                   False)
    return s


def train_slice(colour):
    """A train at platform 2 seen side on through the doorway. The red train has round-cornered windows
    and one stripe, the green one square windows and two stripes, so they differ by shape as well."""
    x, y, w, h = TRAIN
    red = colour == "red"
    s = door_part(f"The {'red train E' if red else 'green train F'} standing at platform 2, seen side on "
                  "through the open door of the back passage.", w, h)
    body = s.lin("body", 0, 0, 0, h, [(0, RED_L if red else GREEN), (1, RED_S if red else GREEN_D)])
    s.rect(0, 0, w, h, RED_L if red else GREEN, ink=False)
    s.rect(-10, 20, w + 20, h + 10, body, ink=True)
    s.rect(-10, 4, w + 20, 28, STEEL, ink=True)
    s.note("The windows, lit from inside.")
    for wx in (18, 138):
        if red:
            s.rect(wx, 70, 96, 90, WINDOW, ink=True, rx=22)
        else:
            s.rect(wx, 70, 96, 90, WINDOW, ink=True)
    s.note("The stripe (two on the green train).")
    s.rect(-10, 200, w + 20, 18, STEEL_L, ink=False)
    if not red:
        s.rect(-10, 232, w + 20, 18, STEEL_L, ink=False)
    s.note("A door of the car.")
    s.rect(116, 60, 22, 260, RED_S if red else GREEN_D, ink=True)
    return s


def track_diagram():
    s = view("The track diagram on the wall of the back passage, straight on: the two platforms and their "
             "tracks, the passage between them, a red pin where the viewer stands.")
    wall = s.rad("wall", 540, 100, 950, [(0, "#6a7080"), (1, "#2c3448")])
    board = s.lin("board", 0, 140, 0, 1100, [(0, "#26304a"), (1, SLATE)])
    s.rect(0, 0, 1080, 1300, wall, ink=False)
    s.note("The frame and the board.")
    s.rect(80, 130, 920, 980, WOOD, ink=True)
    s.rect(110, 160, 860, 920, board, ink=True)
    s.note("Platform 1 and its track at the bottom, platform 2 and its track at the top.")
    s.rect(170, 800, 740, 70, STEEL_L, ink=True)
    s.line(170, 930, 910, 930, STEEL, LW)
    s.line(170, 960, 910, 960, STEEL, LW)
    s.rect(170, 380, 740, 70, STEEL_L, ink=True)
    s.line(170, 300, 910, 300, STEEL, LW)
    s.line(170, 330, 910, 330, STEEL, LW)
    s.note("The back passage between them, and the stairs off platform 1.")
    s.rect(470, 450, 110, 350, "#4a4c58", ink=True)
    s.rect(790, 700, 100, 100, "#4a4c58", ink=True)
    for yy in (720, 745, 770):
        s.line(800, yy, 880, yy, STEEL_L, FINE)
    s.note("The doors at each end of the passage.")
    s.rect(490, 440, 70, 20, WOOD_L, ink=True, width=FINE)
    s.rect(490, 790, 70, 20, WOOD_L, ink=True, width=FINE)
    s.note("The red pin: the viewer is in the passage.")
    s.circle(525, 600, 22, RED, True)
    s.circle(518, 593, 7, "#e87068", False)
    s.note("The lamp's light on the glass of the board.")
    s.poly([(110, 160), (360, 160), (160, 1080), (110, 1080)], "#6a80b0", ink=False, fill_opacity=0.12)
    return s


# ---------------------------------------------------------------- row -6800


def marks_small(s, x, y, size):
    """The seven scratched marks, ^ ^ v v v ^ v, small."""
    for i, up in enumerate([True, True, False, False, False, True, False]):
        cx = x + i * size * 1.25
        if up:
            s.polyline([(cx - size / 2, y + size / 2), (cx, y - size / 2), (cx + size / 2, y + size / 2)],
                       "#5e5442", FINE)
        else:
            s.polyline([(cx - size / 2, y - size / 2), (cx, y + size / 2), (cx + size / 2, y - size / 2)],
                       "#5e5442", FINE)


def shutter_slats(s, x, y, w, h, step=34):
    """A roller shutter's steel slats, straight on."""
    sl = s.lin(f"slats{x}{y}", x, 0, x + w, 0, [(0, "#8a909c"), (0.5, STEEL), (1, "#4a5060")])
    s.rect(x, y, w, h, sl, ink=True)
    yy = y + step
    while yy < y + h - 4:
        s.line(x + 3, yy, x + w - 3, yy, "#3a4150", FINE, cap="butt")
        s.line(x + 3, yy + 5, x + w - 3, yy + 5, "#9aa0ac", 2, cap="butt")
        yy += step


FAR_SHUTTER = (354, 322, 372, 490)  # the kiosk's shutter in the concourse turned right
MARKS_SHUTTER = (990, 140, 90, 1010)  # the shutter's edge beside the marks


def far_shutter(rect, state, lock_at=None):
    """The kiosk's shutter as a view that is not the kiosk's close-up sees it, in the close-up's state: down
    (locked at its foot), or rolled up with the shelf inside, the key on it or taken."""
    x, y, w, h = rect
    s = drawing(w, h, {"down": "The kiosk's shutter down, seen from the concourse.",
                   "key": "The kiosk's shutter rolled up, seen from the concourse: the key on the shelf inside.",
                   "up": "The kiosk's shutter rolled up, seen from the concourse: the shelf inside."}[state])
    if state == "down":
        shutter_slats(s, 0, 0, w, h)
        if lock_at:
            s.rect(lock_at[0] - x, lock_at[1] - y, 44, 18, AMBER, ink=True, width=FINE)
        return s
    inside = s.lin("inside", 0, 0, 0, h, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 0, w, h, inside, ink=True)
    shutter_slats(s, 0, 0, w, min(44, h * 0.05), 22)
    shelf = h * 0.74
    s.rect(w * 0.05, h * 0.14, w * 0.9, shelf - h * 0.22, "#262c3c", ink=True, width=FINE)
    s.rect(0, shelf, w, h * 0.06, WOOD_L, ink=True)
    s.rect(0, shelf + h * 0.06, w, h - shelf - h * 0.06, WOOD, ink=True)
    lit = s.rad("lit", w / 2, shelf, w * 0.6, [(0, AMBER, 0.55), (1, AMBER, 0)])
    s.rect(0, shelf - h * 0.3, w, h * 0.3, lit, ink=False)
    if state == "key":
        draw_item(s, "key", w / 2, shelf - h * 0.06, w * 0.62)
    return s


def concourse_right():
    s = view("The concourse turned right, in one-point perspective (vanishing point 540, 640): the kiosk "
             "with its shutter down, the marks scratched on the wall beside it, the ticket machine.")
    vp = (540, 640)
    wall = s.lin("wall", 0, 120, 0, 900, [(0, "#b8ab8e"), (1, WALL_LIT)])
    floor = s.lin("floor", 0, 1300, 0, 900, [(0, FLOOR_LIT), (1, FLOOR_FAR)])
    fascia = s.lin("fascia", 330, 0, 750, 0, [(0, "#2a4a70"), (1, BLUE)])
    machine = s.lin("machine", 780, 0, 930, 0, [(0, "#5a6274"), (1, SLATE_L)])
    s.note("The roof of the hall.")
    s.rect(0, 0, 1080, 120, NIGHT, ink=False)
    for x in (-200, 200, 540, 880, 1280):
        s.line(x, 0, *lerp((x, 0), vp, 120 / 640), JOINT_DARK, LW)
    s.line(0, 120, 1080, 120, JOINT_DARK, LW)
    s.note("The wall of the hall, cream tiles, square on.")
    s.rect(0, 120, 1080, 780, wall, ink=False)
    tiles(s, 0, 120, 1080, 780, 120, 78)
    s.note("The floor, its tiles running to the wall.")
    s.rect(0, 900, 1080, 400, floor, ink=False)
    s.line(0, 900, 1080, 900, INK, LW)
    floor_perspective(s, vp, -900, 1980, 1300, 900, 4, 12, "#3a4150")
    s.note("The scratches on the wall left of the kiosk: the seven marks in a scraped patch.")
    s.rect(150, 470, 170, 110, "#d2c4a2", ink=False)
    marks_small(s, 170, 525, 18)
    for (x0, y0), (x1, y1) in (((158, 478), (300, 486)), ((166, 570), (290, 562))):
        s.line(x0, y0, x1, y1, "#a89a7c", 2)
    s.note("The kiosk: a blue fascia, the opening of its roller shutter (the shutter down or rolled up lies "
           "over it, shown with the kiosk close-up's own pictures), the counter under it.")
    s.rect(330, 230, 420, 670, SLATE_L, ink=True)
    s.rect(330, 230, 420, 84, fascia, ink=True)
    x, y, w, h = FAR_SHUTTER
    s.rect(x, y, w, h, NIGHT, ink=True)
    s.rect(354, 812, 372, 20, SLATE, ink=True)
    s.rect(330, 832, 420, 68, WOOD, ink=True)
    s.note("The ticket machine right of the kiosk.")
    s.rect(780, 370, 150, 530, machine, ink=True, rx=10)
    s.rect(780, 370, 150, 44, BLUE, ink=True, rx=10)
    s.rect(800, 436, 110, 100, "#1e2a44", ink=True)
    s.poly([(806, 442), (850, 442), (822, 530), (806, 530)], "#6a80b0", ink=False,
           fill_opacity=0.18)
    s.rect(800, 570, 110, 150, "#4a5060", ink=True, width=FINE)
    s.rect(800, 760, 110, 70, NIGHT, ink=True)
    s.note("Lamps and their pools.")
    pool(s, "poolK", 540, 1030, 380, 0.3)
    pool(s, "poolW", 540, 460, 440, 1.0, 0.25)
    hanging_lamp(s, "lampK", 540, 71, top=0, glow_r=117, size=0.9)
    hanging_lamp(s, "lampL", 140, 44, top=0, glow_r=91, size=0.7)
    return s


def marks_close():
    s = view("Close-up of the wall beside the kiosk's shutter, straight on: the plaster patch where the "
             "marks are scratched (their words are game text, Clue_M3_marks), the shutter's edge on the "
             "right.")
    wall = s.rad("wall", 420, 120, 950, [(0, WALL_LIT), (1, WALL_FAR)])
    floor = s.lin("floor", 0, 1150, 0, 1300, [(0, FLOOR_FAR), (1, FLOOR_LIT)])
    s.rect(0, 0, 1080, 1150, wall, ink=False)
    tiles(s, 0, 0, 960, 1150, 120, 80)
    s.rect(0, 1150, 1080, 150, floor, ink=False)
    s.line(0, 1150, 1080, 1150, INK, LW)
    s.note("The plaster patch, a calm band for the marks; a few stray scratches round its edge.")
    s.rect(130, 320, 800, 260, CREAM, ink=True)
    for x0, y0, x1, y1 in ((150, 340, 260, 352), (780, 560, 900, 548), (860, 336, 910, 380),
                           (150, 560, 200, 520)):
        s.line(x0, y0, x1, y1, "#a89a7c", 2)
    s.note("The shutter's edge and its rail at the right, its opening dark: the shutter down or rolled up "
           "lies over it with the kiosk close-up's own pictures.")
    s.rect(960, 0, 120, 1150, SLATE_L, ink=True)
    s.rect(990, 140, 100, 1010, NIGHT, ink=True)
    s.rect(960, 0, 120, 140, BLUE, ink=True)
    light = s.rad("light", 420, 0, 700, [(0, AMBER, 0.3), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1150, light, ink=False)
    return s


# The kiosk front straight on: the shutter on the left, the blind's window and its arrows on the right.
SHUTTER = (70, 200, 330, 700)  # x, y, w, h of the shutter's state pictures


def kiosk_front(s, with_blind_frame=True):
    wall = s.rad("kwall", 540, 0, 1000, [(0, "#5a6274"), (1, SLATE_L)])
    s.note("The kiosk's front: painted steel.")
    s.rect(0, 0, 1080, 1300, wall, ink=False)
    s.note("The fascia along the top: cream, the caption's words are game text on it.")
    s.rect(0, 20, 1080, 80, CREAM, ink=True)
    s.rect(0, 100, 1080, 12, BLUE, ink=False)
    x, y, w, h = SHUTTER
    s.note("The shutter's box over it and its rails.")
    s.rect(x - 14, y - 70, w + 28, 70, SLATE, ink=True)
    s.rect(x - 14, y, 14, h, SLATE, ink=True)
    s.rect(x + w, y, 14, h, SLATE, ink=True)
    s.note("The counter under the shutter and the kiosk's base.")
    s.rect(x - 20, y + h, w + 40, 60, WOOD, ink=True)
    s.rect(0, 1100, 1080, 200, "#262c3c", ink=False)
    s.line(0, 1100, 1080, 1100, INK, LW)
    if with_blind_frame:
        s.note("The window with the blind (the blind itself is the puzzle's picture), and the plate "
               "that carries its two arrows.")
        s.rect(415, 155, 590, 390, SLATE, ink=True)
        s.rect(430, 170, 560, 360, "#26304a", ink=True)
        s.rect(470, 615, 480, 190, STEEL_L, ink=True, rx=16)
        s.rect(490, 630, 220, 160, "#8a8478", ink=True, rx=12)
        s.rect(710, 630, 220, 160, "#8a8478", ink=True, rx=12)
    s.note("The lamp's light on the kiosk.")
    pool(s, "kpool", 540, 1180, 460, 0.25)
    light = s.rad("klight", 540, 0, 800, [(0, AMBER, 0.3), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1100, light, ink=False)


def shutter_view():
    s = view("The kiosk straight on: its roller shutter (whose states lie over it), and the window with "
             "the blind and its arrows (M3).")
    kiosk_front(s)
    x, y, w, h = SHUTTER
    s.note("Behind the shutter, the kiosk's inside (shown while the shutter's state changes).")
    s.rect(x, y, w, h, NIGHT, ink=True)
    return s


def shutter_down():
    x, y, w, h = SHUTTER
    s = drawing(w, h, "The kiosk's roller shutter down, locked at its foot.")
    s.rect(0, 0, w, h, STEEL, ink=False)
    shutter_slats(s, 0, 0, w, h, 40)
    s.rect(0, h - 40, w, 40, SLATE_L, ink=True)
    s.rect(w / 2 - 26, h - 34, 52, 28, AMBER, ink=True, rx=6)
    s.rect(w / 2 - 6, h - 28, 12, 14, INK, ink=False)
    return s


def shutter_up(key):
    x, y, w, h = SHUTTER
    s = drawing(w, h, "The kiosk's shutter rolled up: the shelf inside lit by a small lamp"
            + (", with the key lying on it." if key else ", empty: the key is taken."))
    inside = s.lin("inside", 0, 0, 0, h, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 0, w, h, NAVY, ink=False)
    s.rect(0, 0, w, h, inside, ink=True)
    s.note("The last slats of the rolled-up shutter.")
    shutter_slats(s, 0, 0, w, 44, 22)
    s.note("The shelf and the back of the kiosk.")
    s.rect(20, 80, w - 40, 300, "#262c3c", ink=True, width=FINE)
    s.rect(0, 520, w, 40, WOOD_L, ink=True)
    s.rect(0, 560, w, h - 560, WOOD, ink=True)
    lit = s.rad("lit", w / 2, 500, 220, [(0, AMBER, 0.55), (1, AMBER, 0)])
    s.rect(0, 300, w, 260, lit, ink=False)
    if key:
        s.note("The key on the shelf, as the item strip shows it: brass, on its ring, its paper tag.")
        draw_item(s, "key", w / 2, 470, 230, shadow=True)
    return s


def shutter_rolling():
    s = view("The kiosk's shutter rolling up once the blind has been set right: light spills out from "
             "under it.")
    kiosk_front(s, with_blind_frame=True)
    x, y, w, h = SHUTTER
    s.note("The inside, lit, under the rising shutter.")
    inside = s.lin("inside", 0, y, 0, y + h, [(0, NIGHT), (1, "#5a4a30")])
    s.rect(x, y, w, h, inside, ink=True)
    lit = s.rad("lit", x + w / 2, y + h, 300, [(0, AMBER_P, 0.8), (1, AMBER, 0)])
    s.rect(x, y + 300, w, h - 300, lit, ink=False)
    shutter_slats(s, x, y, w, 300, 40)
    s.rect(x, y + 300, w, 30, SLATE_L, ink=True)
    s.note("The blind, raised, in its window.")
    s.rect(430, 170, 560, 360, "#26304a", ink=True)
    s.rect(430, 170, 560, 70, STEEL_L, ink=True)
    s.note("Light falling out on the floor.")
    pool(s, "spill", x + w / 2, 1150, 360, 0.3, 0.7)
    return s


def blind_answer():
    s = view("The answer to the blind: the seven presses as arrows on a plate over the kiosk, up up down "
             "down down up down (the answer panel covers the rest).")
    kiosk_front(s)
    x, y, w, h = SHUTTER
    shutter_slats(s, x, y, w, h, 40)
    s.note("The plate with the seven arrows.")
    s.rect(40, 20, 1000, 230, PAPER, ink=True, rx=18)
    for i, up in enumerate([True, True, False, False, False, True, False]):
        cx = 120 + i * 140
        if up:
            s.poly([(cx, 50), (cx + 50, 130), (cx + 20, 130), (cx + 20, 220), (cx - 20, 220), (cx - 20, 130),
                    (cx - 50, 130)], INK, True)
        else:
            s.poly([(cx, 220), (cx + 50, 140), (cx + 20, 140), (cx + 20, 50), (cx - 20, 50), (cx - 20, 140),
                    (cx - 50, 140)], INK, True)
    return s


def ticket_machine():
    s = view("The ticket machine in the concourse, straight on: its screen at the top, the ticket tray at "
             "the bottom; the word on its header is game text.")
    wall = s.rad("wall", 540, 0, 1000, [(0, WALL_LIT), (1, WALL_FAR)])
    body = s.lin("body", 190, 0, 890, 0, [(0, "#5a6274"), (1, SLATE_L)])
    screen = s.lin("screen", 0, 220, 0, 520, [(0, "#1e2a44"), (1, NIGHT)])
    s.rect(0, 0, 1080, 1300, wall, ink=False)
    tiles(s, 0, 0, 1080, 1300, 135, 90)
    s.rect(0, 1180, 1080, 120, FLOOR_FAR, ink=True)
    s.note("The machine's body and its blue header.")
    s.rect(180, 60, 720, 1130, body, ink=True, rx=24)
    s.rect(180, 60, 720, 110, BLUE, ink=True, rx=24)
    s.rect(180, 140, 720, 30, BLUE, ink=False)
    s.note("The screen, glowing faintly.")
    s.rect(280, 200, 520, 340, SLATE, ink=True, rx=12)
    s.rect(300, 220, 480, 300, screen, ink=True)
    s.poly([(312, 232), (450, 232), (360, 508), (312, 508)], "#6a80b0", ink=False, fill_opacity=0.18)
    s.note("A plain panel with a grille between them.")
    s.rect(280, 590, 520, 200, "#4a5060", ink=True, rx=12)
    for yy in range(620, 770, 24):
        s.line(320, yy, 760, yy, "#2c3448", FINE)
    s.note("The ticket tray: a recess with a clear flap.")
    s.rect(340, 810, 400, 220, SLATE, ink=True, rx=16)
    s.rect(370, 840, 340, 160, NIGHT, ink=True, rx=10)
    s.rect(370, 840, 340, 60, "#3a4a68", ink=True, rx=10)
    light = s.rad("light", 540, 0, 800, [(0, AMBER, 0.3), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1180, light, ink=False)
    return s


def ticket_screen():
    s = view("The ticket machine's screen close, straight on: resting on its route map (two lines, their "
             "stations, a ring on this one).")
    screen = s.lin("screen", 0, 150, 0, 1050, [(0, "#1e2a44"), (1, NIGHT)])
    s.rect(0, 0, 1080, 1300, SLATE_L, ink=False)
    s.rect(80, 120, 920, 960, SLATE, ink=True, rx=24)
    s.rect(120, 160, 840, 880, screen, ink=True)
    s.note("The route map, dim.")
    s.polyline([(200, 420), (420, 420), (540, 600), (880, 600)], AMBER, 14)
    s.polyline([(200, 820), (540, 820), (540, 600), (700, 420), (880, 420)], STEEL_L, 14)
    for cx, cy in ((200, 420), (420, 420), (880, 600), (720, 600), (200, 820), (380, 820), (880, 420)):
        s.circle(cx, cy, 18, CREAM, True)
    s.circle(540, 600, 30, NAVY, True)
    s.circle(540, 600, 30, "none", True, width=10, stroke=RED)
    s.poly([(130, 170), (380, 170), (200, 1030), (130, 1030)], "#6a80b0", ink=False, fill_opacity=0.15)
    return s


def ticket_tray():
    s = view("The ticket machine's tray close, straight on: the flap lifted, the tray empty.")
    body = s.lin("body", 0, 0, 1080, 0, [(0, "#5a6274"), (1, SLATE_L)])
    inside = s.lin("inside", 0, 300, 0, 1000, [(0, NIGHT), (1, "#262c3c")])
    s.rect(0, 0, 1080, 1300, body, ink=False)
    s.rect(100, 200, 880, 880, SLATE, ink=True, rx=30)
    s.rect(160, 300, 760, 700, inside, ink=True, rx=20)
    s.note("Inside the recess: its back, sides and scuffed floor.")
    s.poly([(160, 300), (300, 420), (300, 820), (160, 1000)], "#1c2438", True)
    s.poly([(920, 300), (780, 420), (780, 820), (920, 1000)], "#262c3c", True)
    s.poly([(160, 1000), (300, 820), (780, 820), (920, 1000)], "#3a4150", True)
    s.rect(300, 420, 480, 400, NIGHT, ink=True)
    s.line(360, 900, 520, 930, "#4d5566", FINE)
    s.line(600, 950, 820, 910, "#4d5566", FINE)
    s.note("The flap, lifted.")
    s.poly([(160, 300), (920, 300), (900, 200), (180, 200)], "#3a4a68", True)
    s.line(200, 240, 880, 240, "#5a6a88", FINE)
    light = s.rad("light", 540, 0, 900, [(0, AMBER, 0.25), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1300, light, ink=False)
    return s


DRAWINGS = {
    # row -1700
    "platform1_pillar_note": pillar_note,
    "platform1_pillar_note_close": pillar_note_close,
    "platform1_stairs": stairs,
    "concourse_standing": concourse,
    "concourse_screen": concourse_screen,
    "platform1_bench_bag": bench_bag,
    "platform1_back_door": back_door,
    "back_passage_standing": back_passage,
    "back_passage_door_closed": back_passage_door_closed,
    "back_passage_door_open": back_passage_door_open,
    "back_passage_ramp": back_passage_ramp,
    "back_passage_train_e": lambda: train_slice("red"),
    "back_passage_train_f": lambda: train_slice("green"),
    "back_passage_track_diagram": track_diagram,
    # row -6800
    "concourse_right": concourse_right,
    "concourse_right_shutter_down": lambda: far_shutter(FAR_SHUTTER, "down", lock_at=(518, 792)),
    "concourse_right_shutter_up_key": lambda: far_shutter(FAR_SHUTTER, "key"),
    "concourse_right_shutter_up": lambda: far_shutter(FAR_SHUTTER, "up"),
    "concourse_marks": marks_close,
    "concourse_marks_shutter_down": lambda: far_shutter(MARKS_SHUTTER, "down"),
    "concourse_marks_shutter_up": lambda: far_shutter(MARKS_SHUTTER, "up"),
    "kiosk_shutter": shutter_view,
    "kiosk_shutter_down": shutter_down,
    "kiosk_shutter_up_key": lambda: shutter_up(True),
    "kiosk_shutter_up": lambda: shutter_up(False),
    "kiosk_shutter_rolling": shutter_rolling,
    "kiosk_blind_answer": blind_answer,
    "concourse_ticket_machine": ticket_machine,
    "concourse_ticket_screen": ticket_screen,
    "concourse_ticket_tray": ticket_tray,
}


def main(argv):
    names = argv[1:] or list(DRAWINGS)
    for name in names:
        save(name, DRAWINGS[name]())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
