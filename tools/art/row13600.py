#!/usr/bin/env python3
"""The drawings of rows y = -13600 (the station office: its desk and floor plan, the box with the footprint
lock, the bottle stand, the panel of eight lamps and its key) and y = -15300 (platform 2's length: the
vending machine and its coin slot, the tea box and its screwed panel, the step, the points lever and the
star's sign, the departure board, the last ride's train, the toy train's lamp and track). Composed from the
station kit (tools/art/station.py); places each drawing's object and the hot spots over what they stand
for. Run from the repository's root:

    python3 tools/art/row13600.py
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403
import station  # noqa: E402

script(__file__)

_gradient = Svg._gradient


def _gradient_once(self, kind, gid, coords, stops):
    """A part drawn twice into one picture (a view's base under its state) declares its gradient once."""
    if gid in self.ids:
        return f"url(#{gid})"
    return _gradient(self, kind, gid, coords, stops)


Svg._gradient = _gradient_once

# Mixes of this row's own things.
DESK, DESK_L = "#6a4026", "#8a5a36"  # the office desk's top in shadow and in the lamp's light
CORK, CORK_D = "#a07a4a", "#7a5a34"  # the notice board
OFFICE_WALL, OFFICE_FAR = "#c8bea4", "#3a3c48"  # the office's painted wall lit and towards the ceiling
TEA_GREEN = "#4a8a3a"


# ------------------------------------------------------------------------------------ scene lines


def put_line(f, after, line):
    """Adds an object's line to scene file f after the line of object `after`, or replaces the line of
    the same name where it is there already (the script runs again)."""
    lines = station.scene._load(f)
    name = line.split()[0]
    have = [i for i, l in enumerate(lines) if l.startswith(name + " ")]
    if have:
        lines[have[0]] = line
        return
    at = [i for i, l in enumerate(lines) if l.startswith(after + " ")]
    assert len(at) == 1, (f, after)
    lines.insert(at[0] + 1, line)


def cut(name, rect, comment, draw):
    """A state picture in the view's coordinates; gives its at= and size= (two strings)."""
    c = Cut(*rect, comment)
    draw(c.svg)
    c.svg.end()
    save(name, c.svg)
    return canvas(*rect)


def state(f, obj, name, rect, comment, draw, drop=("color", "text", "font")):
    """A state object over rect: its own drawing, its words dropped (the drawing shows the state)."""
    prop(name, f, obj, rect, comment, draw, drop=drop)


def far_copy(obj, parent, of, rect, name, comment, draw, after=None):
    """A state seen from another view: a small drawing on its own object shown `with=` the state."""
    at, size = cut(name, rect, comment, draw)
    put_line("state_objects.scene", after or of,
             f'{obj} parent={parent} with={of} label="{comment}" at={at} size={size} art={name}')


def album(n, art):
    """Photo n shows the view's drawing on its night mount, large on its panel and small on its thumbnail."""
    p = f"{n:03d}"
    scene.patch("album.scene", f"ScShot_panel{p}", color="#0b1020")
    put_line("album.scene", f"ScShot_panel{p}", f"ScShot_picture{p} parent=ScShot_panel{p} size=831,1000 art={art}")
    scene.patch("album.scene", f"ScShot_small{p}", drop=("text", "font"), color="#0b1020")
    put_line("album.scene", f"ScShot_small{p}", f"ScShot_thumb{p} parent=ScShot_small{p} size=116,140 art={art}")


def detail(obj, rect, comment, draw, name):
    """A close-up's detail (Detail_...) is the thing itself, drawn where it lies: the view's drawing cut to
    the rectangle, no words over it."""
    def full(s):
        s.rect(0, 0, W, H, NAVY, ink=False)
        draw(s)
    prop(name, "views.scene", obj, rect, comment, full, drop=("color", "text", "font"))


# ------------------------------------------------------------------------------------ office parts


def office_wall(s, gid, y0, y1, lamp=(540, 0)):
    """The office's painted wall seen straight on, lit from the ceiling lamp and dark in its corners,
    with a wooden dado rail."""
    s.rect(0, y0, W, y1 - y0, s.rad(gid, lamp[0], lamp[1], 1100, [(0, OFFICE_WALL), (0.55, "#9a927e"),
                                                                   (1, OFFICE_FAR)]), ink=False)
    s.rect(0, y1 - 60, W, 24, WOOD, ink=False)
    s.line(0, y1 - 60, W, y1 - 60, INK, FINE)
    s.line(0, y1 - 36, W, y1 - 36, INK, FINE)


def desk_top(s, gid, y, lamp_x=540):
    """The desk's top from y to the picture's foot, lit from above, its front edge out of sight."""
    s.rect(0, y, W, H - y, s.lin(gid, 0, y, 0, H, [(0, DESK), (1, DESK_L)]), ink=False)
    for i, yy in enumerate((y + 90, y + 230, y + 420)):
        s.line(0, yy, W, yy + (12 if i % 2 else -8), WOOD_D, FINE)
    s.rect(0, y, W, H - y, s.light(gid + "Pool", lamp_x, y + 200, 560, 0.35), ink=False)
    s.line(0, y, W, y, INK)


def paper(s, x, y, w, h, tilt=0, pins=True):
    """A sheet of paper pinned flat; its words are game text."""
    s.rect(x + 8, y + 10, w, h, NIGHT, ink=False, opacity=0.35)
    s.rect(x, y, w, h, PAPER, transform=f"rotate({tilt} {num(x + w / 2)} {num(y + h / 2)})" if tilt else None)
    if pins:
        for px in (x + 24, x + w - 24):
            s.circle(px, y + 22, 9, RED, width=FINE)


def box_closed(s, x, y, w, h):
    """The office's steel cash box, shut: its lid's seam, the lock plate with four small wheels."""
    s.rect(x, y, w, h, s.lin(f"boxc{x}{y}", 0, y, 0, y + h, [(0, STEEL), (1, SLATE_L)]), rx=10 * w / 700)
    s.line(x, y + h * 0.22, x + w, y + h * 0.22, INK, max(FINE, s.lw / 2))
    s.rect(x + w * 0.04, y + h * 0.05, w * 0.92, h * 0.1, STEEL_L, ink=False, opacity=0.4)
    plate(s, x + w * 0.2, y + h * 0.38, w * 0.6, h * 0.36)
    for hx in (x + w * 0.1, x + w * 0.9):
        s.rect(hx - w * 0.04, y + h * 0.86, w * 0.08, h * 0.1, SHADE, width=FINE, rx=4)


def plate(s, x, y, w, h, open_=False):
    """The footprint lock's brass plate: four wheel windows; when open, its bolt drawn back."""
    s.rect(x, y, w, h, BRASS, rx=min(w, h) * 0.1)
    s.rect(x + w * 0.03, y + h * 0.08, w * 0.05, h * 0.84, AMBER_P, ink=False, fill_opacity=0.45)
    ww = w * 0.17
    for i in range(4):
        wx = x + w * 0.1 + i * w * 0.215
        s.rect(wx, y + h * 0.18, ww, h * 0.64, NIGHT, width=max(FINE, s.lw / 2), rx=ww * 0.12)
        foot(s, wx + ww / 2, y + h * 0.5, min(ww, h * 0.64) * 0.32, STEEL_M)
    by = y - h * 0.18
    s.rect(x + w * 0.42, by, w * 0.16, h * 0.18 + 2, STEEL_L if not open_ else SLATE_L, width=max(FINE, s.lw / 2))


def foot(s, cx, cy, r, fill, turn=0):
    """A footprint: a sole and five toes, pointing up unless turned."""
    t = f"rotate({turn} {num(cx)} {num(cy)})" if turn else None
    s.ellipse(cx, cy + r * 0.25, r * 0.42, r * 0.75, fill, ink=False, transform=t)
    for i, (dx, dy, rr) in enumerate(((-0.32, -0.72, 0.17), (-0.1, -0.86, 0.15), (0.1, -0.88, 0.14),
                                      (0.28, -0.8, 0.12), (0.42, -0.66, 0.1))):
        s.circle(cx + dx * r, cy + dy * r, rr * r, fill, ink=False, transform=t)


def box_open(s, x, y, w, h, inside=None):
    """The cash box open: its lid raised behind it, its dark inside, the lock plate's bolt drawn back."""
    lid = h * 0.5
    s.poly([(x, y + h * 0.22), (x + w, y + h * 0.22), (x + w - w * 0.04, y + h * 0.22 - lid),
            (x + w * 0.04, y + h * 0.22 - lid)], s.lin(f"boxl{x}{y}", 0, y - lid, 0, y + h * 0.22,
                                                        [(0, SLATE_L), (1, STEEL)]))
    s.rect(x + w * 0.03, y + h * 0.14, w * 0.94, h * 0.2, NIGHT, width=max(FINE, s.lw / 2))
    if inside:
        inside(s)
    s.rect(x, y + h * 0.3, w, h * 0.7, s.lin(f"boxo{x}{y}", 0, y, 0, y + h, [(0, STEEL), (1, SLATE_L)]),
           rx=10 * w / 700)
    plate(s, x + w * 0.2, y + h * 0.42, w * 0.6, h * 0.3, open_=True)
    for hx in (x + w * 0.1, x + w * 0.9):
        s.rect(hx - w * 0.04, y + h * 0.86, w * 0.08, h * 0.1, SHADE, width=FINE, rx=4)


def bottle(s, cx, bottom, h, tilt=0):
    """The green tea bottle standing: its cap, shoulder and leaf label."""
    w = h * 0.36
    t = f"rotate({tilt} {num(cx)} {num(bottom)})" if tilt else None
    top = bottom - h
    d = (f"M{num(cx - w / 2)} {num(bottom)} L{num(cx - w / 2)} {num(top + h * 0.32)} "
         f"Q{num(cx - w / 2)} {num(top + h * 0.16)} {num(cx - w * 0.2)} {num(top + h * 0.1)} "
         f"L{num(cx + w * 0.2)} {num(top + h * 0.1)} Q{num(cx + w / 2)} {num(top + h * 0.16)} "
         f"{num(cx + w / 2)} {num(top + h * 0.32)} L{num(cx + w / 2)} {num(bottom)} Z")
    s.path(d, "#9ac08a", transform=t, fill_opacity=0.9)
    s.rect(cx - w * 0.2, top, w * 0.4, h * 0.1, TEA_GREEN, transform=t)
    s.rect(cx - w / 2, top + h * 0.45, w, h * 0.3, TEA_GREEN, width=max(FINE, s.lw / 2), transform=t)
    s.ellipse(cx, top + h * 0.6, w * 0.16, w * 0.08, CREAM, ink=False, transform=t)


def stand(s, cx, top, w, h, pressed=False):
    """The bottle stand: a round steel dish on a spring column, over a wooden base with its drawer.
    Pressed (a bottle's weight on it), the dish has sunk into the column."""
    dip = h * 0.12 if pressed else 0
    base_y = top + h * 0.62
    s.rect(cx - w * 0.12, top + h * 0.14 + dip, w * 0.24, base_y - top - h * 0.14 - dip, STEEL_M)
    for i in range(4):
        yy = top + h * 0.2 + dip + i * (base_y - top - h * 0.2 - dip) / 4
        s.line(cx - w * 0.1, yy, cx + w * 0.1, yy + 8, STEEL_L, FINE)
    s.ellipse(cx, top + h * 0.12 + dip, w * 0.42, h * 0.06, STEEL)
    s.ellipse(cx, top + h * 0.11 + dip, w * 0.32, h * 0.035, STEEL_L, ink=False)
    s.rect(cx - w / 2, base_y, w, h * 0.38, WOOD)
    s.rect(cx - w / 2 + 10, base_y + 10, w - 20, h * 0.06, WOOD_L, ink=False)


def drawer(s, cx, y, w, h, open_):
    """The stand's drawer in the desk's edge: shut, a slot and a pull; open, pulled out towards the
    viewer with its dark inside."""
    if not open_:
        s.rect(cx - w / 2, y, w, h, WOOD_D)
        s.rect(cx - w * 0.12, y + h * 0.4, w * 0.24, h * 0.22, STEEL_L, width=FINE, rx=6)
    else:
        s.poly([(cx - w / 2, y), (cx + w / 2, y), (cx + w / 2 + 30, y + h * 0.9), (cx - w / 2 - 30, y + h * 0.9)],
               NIGHT)
        s.rect(cx - w / 2 - 30, y + h * 0.9, w + 60, h * 0.55, WOOD)
        s.rect(cx - w * 0.12, y + h * 1.05, w * 0.24, h * 0.2, STEEL_L, width=FINE, rx=6)


def lamp_panel(s, gid, x, y, w, h, sockets, lit=None):
    """The panel of eight lamps: a steel plate screwed to the wall, its wiring conduit, a recess at each
    lamp's place (the lamps are the puzzle's own drawings), or, with lit given, the lamps drawn in it."""
    s.rect(x + w * 0.5 - 20, 0, 40, y, SLATE_L)
    steel_plate(s, gid, x, y, w, h)
    for i, (cx, cy, r) in enumerate(sockets):
        s.rect(cx - r, cy - r, 2 * r, 2 * r, SLATE, rx=r * 0.2)
        if lit is not None:
            on = lit[i]
            s.circle(cx, cy, r * 0.8, STEEL)
            if on:
                s.circle(cx, cy, r * 0.62, s.rad(f"{gid}L{i}", cx, cy, r * 0.62, [(0, PAPER), (0.5, AMBER_P),
                                                                                    (1, AMBER)]), width=FINE)
            else:
                s.circle(cx, cy, r * 0.62, "#4a3c2c", width=FINE)
                s.path(f"M{num(cx - r * 0.35)} {num(cy - r * 0.1)} Q{num(cx - r * 0.2)} {num(cy - r * 0.4)} "
                       f"{num(cx + r * 0.05)} {num(cy - r * 0.42)}", "none", stroke=STEEL_L, width=FINE,
                       stroke_opacity=0.4)


# ------------------------------------------------------------------------------------ row -13600

V = "views.scene"
ST = "state_objects.scene"
Z = "zoom_buttons.scene"
IT = "items.scene"

# The office seen from its door (-3000, -13600): the far wall's rectangle and the vanishing point.
O_VP = (540, 560)
O_FAR = (250, 260, 830, 820)
O_DESK = (390, 600, 420, 240)  # the desk against the far wall, with the box and the stand on it
O_BOARD = (60, 300, 170, 330)  # the notice board on the left wall


def office_room(s):
    x0, y0, x1, y1 = O_FAR
    wall = s.lin("farWall", 0, y0, 0, y1, [(0, "#5a5a60"), (1, OFFICE_WALL)])
    side = s.lin("sideWall", 0, 0, x0, 0, [(0, "#4a4a52"), (1, "#8a8474")])
    side_r = s.lin("sideWallR", 1080, 0, x1, 0, [(0, "#4a4a52"), (1, "#8a8474")])
    floor = s.lin("floor", 0, 1300, 0, y1, [(0, "#5a5a62"), (1, "#2c3040")])
    box_room(s, O_VP, O_FAR, (SLATE, side, side_r, floor))
    s.rect(x0, y0, x1 - x0, y1 - y0, wall)
    room_floor_joints(s, O_VP, O_FAR, 6, 6, SLATE_M)
    s.rect(0, y1, W, H - y1, s.light("floorPool", 540, 1000, 520, 0.4), ink=False)
    # the dado rail along the far wall
    s.rect(x0, y1 - 150, x1 - x0, 12, WOOD, ink=False)


ROWS = []


@ROWS.append
def row13600():
    # (-1700, -13600): platform 2 turned left, the station office's front across the platform.
    s = view("Platform 2 turned left: the station office's front across the platform, its door with the "
             "sign over it and its lit window; the platform runs away on the left. Vanishing point (150, 600).")
    vp = (150, 600)
    roof(s, "roof", 240, vp, beams=(-200, 200, 600, 1000, 1400))
    # the office front, straight on
    front = s.lin("front", 0, 200, 0, 900, [(0, WALL_FAR), (1, WALL_LIT)])
    s.rect(300, 200, 780, 700, front)
    tiles(s, 300, 560, 780, 340, 56, 56)
    s.rect(300, 200, 780, 60, BLUE, ink=False)
    s.line(300, 260, W, 260, INK)
    # the platform running away on the left: its far end, the edge and the track
    s.poly([(0, 240), (300, 240), (300, 900), (0, 900)], s.lin("far", 0, 0, 300, 0, [(0, NIGHT), (1, SLATE)]),
           ink=False)
    s.poly([(0, 700), (300, 640), (300, 900), (0, 900)], FLOOR_FAR, ink=False)
    s.poly([(0, 790), (300, 690), (300, 700), (0, 810)], YELLOW, ink=False)
    s.poly([(0, 810), (300, 700), (300, 712), (0, 860)], INK, ink=False)
    s.line(300, 200, 300, 900, INK)
    # the door, its sign board above it (the words are game text), and the window
    doorway(s, 420, 400, 220, 480, NIGHT)
    hinged_door(s, 420, 400, 220, 480, panels=2)
    window(s, 440, 440, 180, 120, lit=True, bars=1)
    sign_board(s, 380, 300, 300, 76)
    s.rect(720, 380, 300, 240, SLATE_L, rx=6)
    s.rect(734, 394, 272, 212, WINDOW, width=FINE)
    for i in range(7):
        s.line(740, 410 + i * 28, 1000, 410 + i * 28, "#d9c088", FINE)
    s.line(870, 394, 870, 606, SLATE_L, FINE * 2)
    s.rect(700, 620, 340, 18, SLATE_L)
    platform_floor(s, "pf", 900, vp=(540, 560), pools=((540, 1050, 520),))
    hanging_lamp(s, "lamp", 760, 170, top=0)
    s.rect(0, 900, W, 400, s.light("glowDoor", 530, 900, 300, 0.3), ink=False)
    view_picture("office_platform", "View_m1700_m13600", s)
    spot(Z, "Expand059", (400, 290, 260, 600), drop=("color", "text", "font"))
    put_line(V, "View_m1700_m13600", 'Sign_office parent=View_m1700_m13600 at=-10,312 size=280,60 '
             'text="Station Office" font=32 textcolor=#e8dcc0 label="the sign over the office door"')

    # (-3000, -13600): inside the office, from its door.
    s = view("The station office from its door: the desk against the far wall with the cash box and the "
             "bottle stand on it, the panel of eight lamps above it, the notice board on the left wall; "
             "vanishing point (540, 560).")
    office_room(s)
    x, y, w, h = O_DESK
    lamp_panel(s, "panelFar", 470, 330, 260, 150,
               [(520 + 55 * (i % 4), 375 + 60 * (i // 4), 18) for i in range(8)])
    s.rect(x, y, w, 30, DESK_L)
    s.rect(x + 10, y + 30, w - 20, h - 30, DESK)
    s.rect(x + 30, y + 60, w * 0.35, h - 100, WOOD_D, width=FINE)
    s.rect(x + 70, y + 130, 60, 16, STEEL_L, width=FINE, rx=4)
    # papers and a tray on the desk; the box and the stand are seen close up, where their states show
    paper(s, x + 60, y - 30, 110, 34, pins=False)
    s.rect(x + 250, y - 40, 120, 44, SLATE_L, width=FINE)
    s.rect(x + 262, y - 52, 96, 20, PAPER, width=FINE)
    # the notice board on the left wall, in perspective
    bx, by, bw, bh = O_BOARD
    s.poly([(bx, by), (bx + bw, by + 40), (bx + bw, by + bh - 40), (bx, by + bh)], WOOD)
    s.poly([(bx + 14, by + 16), (bx + bw - 12, by + 52), (bx + bw - 12, by + bh - 52), (bx + 14, by + bh - 16)],
           CORK, ink=False)
    s.poly([(bx + 40, by + 60), (bx + 140, by + 80), (bx + 140, by + 190), (bx + 40, by + 200)], PAPER, width=FINE)
    hanging_lamp(s, "lamp", 540, 150, top=0)
    view_picture("office_standing", "View_m3000_m13600", s)
    spot(Z, "Expand069", (x - 20, y - 130, w + 40, h + 130), drop=("color", "text", "font"))
    spot(Z, "Expand085", (bx - 20, by - 20, bw + 40, 275), drop=("color", "text", "font"))

    # (-4300, -13600): the desk close up, the floor plan pinned on the wall over it.
    DESK_Y = 640
    BOX = (150, 700, 300, 210)
    STAND = (450, 560, 200, 300)
    RING = (700, 760, 300, 170)

    def desk_base(s):
        office_wall(s, "wall", 0, DESK_Y)
        paper(s, 130, 320, 820, 260)
        # the plan's outline of the office, faint behind its words
        s.rect(170, 370, 740, 180, "none", stroke=PAPER_D, width=FINE, stroke_opacity=0.35)
        desk_top(s, "desk", DESK_Y)
        s.ellipse(850, 845, 95, 40, "none", stroke=WOOD_D, width=10, stroke_opacity=0.8)

    s = view("The desk close up: the floor plan pinned over it (its words are game text), the cash box on the "
             "left, the bottle stand in the middle and an old coffee ring on the right.")
    desk_base(s)
    s.rect(STAND[0] + 40, DESK_Y + 40, 120, 60, NIGHT, ink=False, opacity=0.3)
    view_picture("office_desk", "View_m4300_m13600", s)
    scene.patch("clues.scene", "Clue_M9_plan", drop=("color",), textcolor="#0d1220", font="36")
    spot(Z, "Expand070", BOX, drop=("color", "text", "font"))
    spot(Z, "Expand075", STAND, drop=("color", "text", "font"))
    spot(Z, "Expand086", RING, drop=("color", "text", "font"))
    album(12, "office_desk")

    # the box and the stand seen from the desk, in each of their states
    bx, by, bw, bh = BOX
    box_rect = (bx, by - 90, bw, bh + 90)
    far_copy("Desk_box_closed", "View_m4300_m13600", "R1_84_1_close", box_rect, "office_desk_box_closed",
             "The cash box on the desk, shut", lambda s: box_closed(s, bx + 20, by + 40, bw - 40, bh - 60),
             after="R1_84_3_driverOFF")
    far_copy("Desk_box_open", "View_m4300_m13600", "R1_84_2_open", box_rect, "office_desk_box_open",
             "The cash box on the desk, open, the screwdriver in it",
             lambda s: box_open(s, bx + 20, by + 40, bw - 40, bh - 60,
                                lambda s: draw_item(s, "screwdriver", bx + bw / 2, by + 70, 120, rotate=80)),
             after="Desk_box_closed")
    far_copy("Desk_box_empty", "View_m4300_m13600", "R1_84_3_driverOFF", box_rect, "office_desk_box_empty",
             "The cash box on the desk, open and empty", lambda s: box_open(s, bx + 20, by + 40, bw - 40, bh - 60),
             after="Desk_box_open")
    sx, sy, sw, sh = STAND
    stand_rect = (sx, sy - 100, sw, sh + 100)
    for obj, of, name, comment, bottle_on, open_ in (
            ("Desk_stand_empty", "R1_90_1_petOFF", "office_desk_stand_empty", "The bottle stand on the desk, empty",
             False, False),
            ("Desk_stand_bottle", "R1_90_2_petON", "office_desk_stand_bottle", "The bottle on its stand", True, False),
            ("Desk_stand_step", "R1_90_3_petONdaiON", "office_desk_stand_step",
             "The bottle on its stand, the drawer open with the step", True, "step"),
            ("Desk_stand_taken", "R1_90_4_petONdaiOFF", "office_desk_stand_taken",
             "The bottle on its stand, the drawer open and empty", True, True)):
        def draw(s, bottle_on=bottle_on, open_=open_):
            stand(s, sx + sw / 2, sy + 60, sw * 0.8, sh - 70, pressed=bottle_on)
            if bottle_on:
                bottle(s, sx + sw / 2, sy + 75 + (sh - 70) * 0.12, 170)
            if open_:
                drawer(s, sx + sw / 2, sy + sh - 10, sw * 0.7, 50, True)
                if open_ == "step":
                    draw_item(s, "step", sx + sw / 2, sy + sh + 20, 80)
        far_copy(obj, "View_m4300_m13600", of, stand_rect, name, comment, draw,
                 after="R1_90_4_petONdaiOFF" if obj == "Desk_stand_empty" else prev)
        prev = obj

    # (-5600, -13600): the cash box close up, on the desk under the plan.
    BOXR = (140, 200, 800, 860)  # the state pictures: the box with room for its raised lid
    bx, by, bw, bh = 200, 470, 680, 520

    def box_base(s):
        office_wall(s, "wall", 0, 620)
        notice(s, 150, 40, 780, 150, lines=3)
        desk_top(s, "desk", 620)

    s = view("The cash box close up on the desk; its states are pictures of their own over it.")
    box_base(s)
    s.ellipse(540, 1000, 380, 40, NIGHT, ink=False, opacity=0.35)
    view_picture("office_box", "View_m5600_m13600", s)
    state(ST, "R1_84_1_close", "office_box_locked", BOXR, "The cash box shut, the footprint lock on it.",
          lambda s: (box_base(s), box_closed(s, bx, by, bw, bh)))
    state(ST, "R1_84_2_open", "office_box_open", BOXR, "The cash box open: the lid up, the lock's bolt drawn "
          "back; the screwdriver in it is the pickup's own drawing.",
          lambda s: (box_base(s), box_open(s, bx, by, bw, bh)))
    state(ST, "R1_84_3_driverOFF", "office_box_empty", BOXR, "The cash box open and empty.",
          lambda s: (box_base(s), box_open(s, bx, by, bw, bh)))
    spot(IT, "item_bool013", (bx + 90, by + 40, 500, 200), parent=BOXR, drop=())
    # the lock's close-up is reached from the shut box only: once open there is nothing more to turn
    lock = (bx + bw * 0.2 - 20, by + bh * 0.3, bw * 0.6 + 40, bh * 0.5)
    scene.patch(Z, "Expand071", parent="R1_84_1_close")
    spot(Z, "Expand071", lock, parent=BOXR, drop=("color", "text", "font"))

    # (-6900, -13600): the footprint lock: four wheels (the puzzle's own drawings) in the box's plate.
    def lock_face(s, open_):
        s.rect(0, 0, W, H, s.lin("steel", 0, 0, 0, H, [(0, SLATE_L), (0.5, STEEL), (1, SLATE_L)]), ink=False)
        s.line(0, 180, W, 180, INK)
        s.rect(0, 170, W, 20, SLATE_M, ink=False)
        s.rect(90, 240, 900, 440, BRASS, rx=30)
        s.rect(110, 260, 40, 400, AMBER_P, ink=False, fill_opacity=0.4)
        for i in range(4):
            s.rect(140 + i * 200, 280, 200, 240, NIGHT, rx=14)
        for sx, sy in ((130, 280), (950, 280), (130, 640), (950, 640)):
            screw(s, sx, sy, 14)
        # a compass rose under the wheels: north is up, as the plan says
        cx, cy = 540, 600
        s.poly([(cx, cy - 50), (cx + 16, cy), (cx, cy + 30), (cx - 16, cy)], INK, ink=False)
        s.poly([(cx, cy - 50), (cx + 16, cy), (cx, cy)], CREAM, width=FINE)
        s.line(cx - 44, cy, cx + 44, cy, BRASS_D, FINE)
        # the bolt the lock holds: shot into the lid, or drawn back
        if open_:
            s.rect(470, 150, 140, 70, NIGHT, width=FINE)
            s.rect(470, 200, 140, 40, STEEL_L)
            s.rect(0, 0, W, 170, s.light("crack", 540, 170, 500, 0.35), ink=False)
        else:
            s.rect(470, 130, 140, 110, STEEL_L)
        pool(s, "pool", 540, 900, 500, 0.5, 0.25)

    s = view("The footprint lock straight on: the brass plate of the cash box with four wheel windows and a "
             "compass rose, the bolt shot into the lid.")
    lock_face(s, False)
    view_picture("office_footprint_lock", "View_m6900_m13600", s)
    s = view("The footprint lock opens: the bolt drawn back out of the lid, lamp light in the crack.")
    lock_face(s, True)
    for i, turn in enumerate((-90, 90, 180, 0)):
        foot(s, 240 + i * 200, 400, 70, STEEL_L, turn)
    view_picture("office_footprint_lock_open", "View_m8200_m13600", s)

    # (-9500, -13600): the bottle stand under the panel of eight lamps.
    STANDR = (300, 300, 480, 790)
    cx = 540
    sockets = [(240 + 200 * (i % 4), 180 + 150 * (i // 4), 50) for i in range(8)]
    small = [(300 + 160 * (i % 4), 90 + 110 * (i // 4), 34) for i in range(8)]

    def stand_base(s):
        office_wall(s, "wall", 0, 840, lamp=(540, 200))
        lamp_panel(s, "panel", 180, 30, 720, 300, small, lit=[True] * 8)
        desk_top(s, "desk", 840)

    def stand_state(s, bottle_on, open_):
        stand_base(s)
        stand(s, cx, 560 if not bottle_on else 560, 320, 300, pressed=bottle_on)
        if bottle_on:
            bottle(s, cx, 560 + 300 * 0.12 + 36, 250)
        if open_:
            drawer(s, cx, 860, 300, 110, True)
        else:
            drawer(s, cx, 860, 300, 110, False)

    s = view("The bottle stand close up on the desk, the panel of eight lamps on the wall above it.")
    stand_state(s, False, False)
    view_picture("office_bottle_stand", "View_m9500_m13600", s)
    for obj, name, comment, b, o in (
            ("R1_90_1_petOFF", "office_stand_empty", "The bottle stand, its dish up and empty.", False, False),
            ("R1_90_2_petON", "office_stand_bottle", "The tea bottle on the stand, its dish pressed down.", True,
             False),
            ("R1_90_3_petONdaiON", "office_stand_open", "The bottle on the stand and its drawer open; the step in "
             "it is the pickup's own drawing.", True, True),
            ("R1_90_4_petONdaiOFF", "office_stand_taken", "The bottle on the stand, its drawer open and empty.",
             True, True)):
        state(ST, obj, name, STANDR, comment, lambda s, b=b, o=o: stand_state(s, b, o))
    spot(IT, "item_bool015", (cx - 175, 960, 350, 140), parent=STANDR, drop=())
    spot(IT, "UseSpot_Item014", (cx - 170, 480, 340, 400), drop=("color", "text", "font"))
    # the lamps as the panel's close-up shows them: lit, and dark once the lamps have gone out
    spot(Z, "Expand077", (180, 30, 720, 300), drop=("color", "text", "font"))

    # (-12100, -13600): the panel of eight lamps; the lamps are the puzzle's own drawings over the
    # recesses. (-13400, -13600): the same panel as the lamps go out. (-17300, -13600): the panel
    # behind the answer's board.
    big = [(240 + 200 * (i % 4), 280 + 200 * (i // 4), 92) for i in range(8)]

    def panel_view(s, lit):
        office_wall(s, "wall", 0, 1200, lamp=(540, 300))
        lamp_panel(s, "panel", 110, 160, 860, 440, big, lit=lit)
        s.rect(0, 1140, W, 160, WOOD, ink=False)
        s.line(0, 1140, W, 1140, INK)
        s.rect(520, 600, 40, 540, SLATE_L)

    s = view("The panel of eight lamps straight on: a steel plate with eight recesses in two rows, the lamps "
             "themselves the puzzle's drawings over them.")
    panel_view(s, None)
    view_picture("office_lamp_panel", "View_m12100_m13600", s)
    s = view("The panel of eight lamps as they go out: every glass dark, no light left in them.")
    panel_view(s, [False] * 8)
    view_picture("office_lamp_panel_dark", "View_m13400_m13600", s)
    s = view("The panel of eight lamps, all lit, as the answer's board shows it.")
    panel_view(s, [True] * 8)
    view_picture("office_lamp_panel_lit", "View_m17300_m13600", s)

    # (-14700, -13600): the notice board with the lamp key pinned on it (its words are game text).
    s = view("The notice board close up: cork in a wooden frame, the lamp key pinned in the middle, an old "
             "rota under it.")
    office_wall(s, "wall", 0, H)
    s.rect(50, 130, 980, 960, WOOD, rx=10)
    s.rect(80, 160, 920, 900, s.lin("cork", 0, 160, 0, 1060, [(0, CORK_D), (0.4, CORK), (1, CORK_D)]), ink=False)
    paper(s, 120, 320, 840, 280)
    notice(s, 170, 700, 320, 300, lines=5)
    notice(s, 580, 680, 300, 240, lines=4)
    view_picture("office_notice_board", "View_m14700_m13600", s)
    scene.patch("clues.scene", "Clue_M10_key", drop=("color",), textcolor="#0d1220", font="36")
    album(13, "office_notice_board")

    # (-16000, -13600): the coffee ring close up; the detail is the drawing, no words.
    def ring(s):
        office_wall(s, "wall", 0, 360)
        desk_top(s, "desk", 360)
        s.ellipse(540, 800, 260, 120, "none", stroke=WOOD_D, width=26, stroke_opacity=0.85)
        s.ellipse(540, 800, 232, 104, "none", stroke="#4a2a18", width=8, stroke_opacity=0.6)
        s.ellipse(780, 700, 30, 14, WOOD_D, ink=False, opacity=0.7)
        s.rect(160, 560, 300, 22, YELLOW, transform="rotate(-12 310 571)")
    s = view("The desk close up at its right end: the brown ring an old cup left, a pencil, the wood's grain.")
    ring(s)
    view_picture("office_coffee_ring", "View_m16000_m13600", s)
    detail("Detail_m16000_m13600", (200, 620, 680, 360), "The coffee ring on the desk.", ring,
           "office_coffee_ring_detail")


# ------------------------------------------------------------------------------------ row -15300

PF_VP = (540, 560)


def machine(s, x, y, w, h):
    """The ice machine straight on: a steel cabinet, its lit window of frosted blocks, the coin panel on
    the right and the tray at the foot (the tray's states are pictures of their own)."""
    s.rect(x, y, w, h, s.lin(f"mach{x}", x, 0, x + w, 0, [(0, SLATE_L), (0.5, STEEL), (1, SLATE_L)]), rx=16)
    s.rect(x + w * 0.08, y + h * 0.06, w * 0.6, h * 0.5, "#b8d0e0", rx=10)
    for i in range(3):
        for j in range(2):
            bx, by = x + w * (0.13 + 0.18 * i), y + h * (0.12 + 0.22 * j)
            s.rect(bx, by, w * 0.14, h * 0.16, CREAM, width=FINE, rx=6, fill_opacity=0.8)
    s.rect(x + w * 0.74, y + h * 0.1, w * 0.2, h * 0.44, SLATE_L, width=FINE, rx=8)
    s.rect(x + w * 0.8, y + h * 0.2, w * 0.08, h * 0.1, NIGHT, width=FINE, rx=4)
    s.circle(x + w * 0.84, y + h * 0.42, w * 0.045, STEEL_L, width=FINE)
    s.rect(x + w * 0.15, y + h * 0.7, w * 0.7, h * 0.2, NIGHT, rx=10)


def tea_box(s, x, y, w, h, state):
    """The tea box on the wall: a green steel box, screwed shut at its corners; open, its door swung
    down with its dark inside; the tea is the pickup's own drawing."""
    if state == "shut":
        s.rect(x, y, w, h, DARK_GREEN, rx=12)
        s.rect(x + 14, y + 14, w - 28, h * 0.2, GREEN, ink=False, opacity=0.5)
        for sx, sy in ((x + 30, y + 30), (x + w - 30, y + 30), (x + 30, y + h - 30), (x + w - 30, y + h - 30)):
            screw(s, sx, sy, max(8, w * 0.04))
        s.ellipse(x + w / 2, y + h * 0.55, w * 0.14, h * 0.1, CREAM, width=FINE)
        s.path(f"M{num(x + w / 2)} {num(y + h * 0.47)} Q{num(x + w * 0.58)} {num(y + h * 0.55)} "
               f"{num(x + w / 2)} {num(y + h * 0.63)}", "none", stroke=GREEN, width=FINE)
    else:
        s.rect(x, y, w, h, DARK_GREEN, rx=12)
        s.rect(x + 16, y + 16, w - 32, h - 32, NIGHT)
        s.rect(x + 16, y + h - 40, w - 32, 24, SLATE, ink=False)
        s.poly([(x, y + h), (x + w, y + h), (x + w + 20, y + h + h * 0.3), (x - 20, y + h + h * 0.3)], GREEN)
        for sx in (x + 30, x + w - 30):
            screw(s, sx, y + h + h * 0.2, max(8, w * 0.04))


def lamp_post(s, gid, x, top, bottom, lit):
    """The little platform lamp by the toy track, on its post: lit, it throws its glow; dark, its empty
    socket shows."""
    s.rect(x - 10, top + 40, 20, bottom - top - 40, SLATE_L)
    s.rect(x - 40, bottom - 20, 80, 20, SLATE_L)
    if lit:
        glow(s, gid, x, top + 20, 130)
        s.circle(x, top + 20, 26, BULB, width=FINE)
    else:
        s.circle(x, top + 20, 26, NIGHT, width=FINE)
        s.circle(x, top + 20, 10, SLATE_L, ink=False)
    s.path(f"M{num(x - 40)} {num(top - 10)} L{num(x + 40)} {num(top - 10)} L{num(x + 26)} {num(top + 8)} "
           f"L{num(x - 26)} {num(top + 8)} Z", SHADE)


def toy_track(s, x0, x1, y):
    """The toy train's track on the platform: two thin rails on little sleepers, buffers at each end."""
    for xx in range(int(x0), int(x1), 40):
        s.rect(xx, y - 6, 24, 34, WOOD, width=FINE)
    s.line(x0, y, x1, y, STEEL_L, 5)
    s.line(x0, y + 22, x1, y + 22, STEEL_L, 5)
    for bx in (x0 - 20, x1):
        s.rect(bx, y - 30, 20, 56, RED, width=FINE)


def toy_train(s, x, y, k=1.0):
    """The little red tin engine on the track, its wheels on the rails at y."""
    draw_item(s, "toy_train", x, y - 40 * k, 120 * k)


@ROWS.append
def row15300():
    # (-1700, -15300): platform 2 turned right, along its length.
    def along(s):
        vx, vy = PF_VP
        roof(s, "roof", 300)
        # the wall on the right, in perspective, with the things along it
        s.poly([(720, 300), (W, 120), (W, 1050), (720, 700)], s.lin("wallR", 720, 0, W, 0,
                                                                    [(0, WALL_FAR), (1, WALL_LIT)]), ink=False)
        s.poly([(0, 300), (720, 300), (720, 700), (0, 700)], s.lin("far", 0, 300, 0, 700, [(0, NIGHT), (1, SLATE)]),
               ink=False)
        # the track pit on the left, receding
        s.poly([(0, 760), (500, 600), (520, 600), (0, 1020)], INK, ink=False)
        s.line(0, 860, 505, 600, STEEL, LW)
        s.line(0, 960, 512, 600, STEEL, LW)
        platform_floor_poly = [(0, 1020), (520, 600), (720, 600), (720, 700), (W, 1050), (W, H), (0, H)]
        s.poly(platform_floor_poly, s.lin("pf", 0, H, 0, 600, [(0, FLOOR_LIT), (1, FLOOR_FAR)]), ink=False)
        s.poly([(0, 1020), (520, 600), (528, 600), (0, 1060)], YELLOW, ink=False)
        for xx in (200, 420, 640, 860, 1080, 1300):
            p = through(PF_VP, (xx, H), y=620)
            s.line(xx, H, *p, SLATE_M, FINE)
        s.rect(0, 600, W, 700, s.light("pool", 620, 1060, 500), ink=False)
        # along the wall: the ice machine near, benches, the tea box and trolleys further, a lamp post
        s.poly([(880, 330), (1010, 270), (1010, 960), (880, 880)], STEEL)
        s.poly([(895, 380), (990, 340), (990, 560), (895, 580)], "#b8d0e0", width=FINE)
        s.poly([(780, 560), (860, 560), (860, 720), (780, 700)], WOOD_L)
        s.poly([(740, 420), (800, 400), (800, 480), (740, 490)], DARK_GREEN, width=FINE)
        s.poly([(735, 560), (790, 555), (790, 640), (735, 635)], SLATE_L, width=FINE)
        # the departure board hanging at the far end
        s.line(560, 300, 560, 400, STEEL, 6)
        s.rect(470, 400, 180, 90, BLUE, width=FINE, rx=6)
        s.rect(484, 414, 152, 62, NIGHT, ink=False)
        hanging_lamp(s, "lamp", 380, 240, top=0)
        # the gum on the platform's edge, and the scratched tiles in front
        s.ellipse(260, 1000, 30, 12, "#8a8a90", width=FINE)
        for i in range(4):
            s.line(720 + i * 30, 990, 800 + i * 30, 1050, SLATE_L, FINE)
    s = view("Platform 2 turned right: the platform's length, the track on the left, the ice machine, the "
             "benches, the tea box and the trolleys along the wall on the right; vanishing point (540, 560).")
    along(s)
    view_picture("platform2_right", "View_m1700_m15300", s)
    spot(Z, "Expand062", (170, 930, 200, 140), drop=("color", "text", "font"))
    spot(Z, "Expand063", (790, 250, 145, 680), drop=("color", "text", "font"))
    spot(Z, "Expand072", (660, 390, 125, 340), drop=("color", "text", "font"))
    spot(Z, "Expand076", (660, 950, 270, 150), drop=("color", "text", "font"))

    # (-3000, -15300): the gum on the platform's edge.
    def gum(s):
        s.rect(0, 0, W, 700, INK, ink=False)
        s.line(0, 300, W, 300, STEEL, 10)
        s.line(0, 560, W, 560, STEEL, 10)
        s.rect(0, 700, W, 120, YELLOW)
        s.rect(0, 820, W, 480, s.lin("pf", 0, 820, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
        s.rect(0, 700, W, 600, s.light("pool", 540, 900, 600, 0.4), ink=False)
        s.path("M470 760 Q520 720 590 745 Q650 770 610 810 Q540 840 480 815 Q440 795 470 760 Z", "#8a8a90")
        s.ellipse(530, 765, 30, 10, "#b0b0b4", ink=False)
    s = view("The platform's edge close up: the yellow line, a grey spot of old gum on it, the track below.")
    gum(s)
    view_picture("platform2_gum", "View_m3000_m15300", s)
    detail("Detail_m3000_m15300", (380, 680, 320, 200), "The gum on the yellow line.", gum, "platform2_gum_detail")

    # (-4300, -15300): the benches under the peeling posters, the ice machine beside them.
    MACH = (560, 160, 470, 940)

    def benches(s):
        wall_and_floor(s, 1000, lamp_x=400)
        for i, (px, col) in enumerate(((70, BLUE), (300, RED_L))):
            s.rect(px, 200, 200, 300, col, transform=f"rotate({(-3, 4)[i]} {px + 100} 350)")
            s.rect(px + 20, 230, 160, 120, CREAM, ink=False, transform=f"rotate({(-3, 4)[i]} {px + 100} 350)")
            s.poly([(px + 200, 470), (px + 150, 500), (px + 200, 500)], PAPER, width=FINE)
        bench(s, 40, 700, 480, seat_h=44, back_h=100)
        machine(s, *MACH)
    s = view("Two benches under day-trip posters peeling from the wall, the ice machine on the right.")
    benches(s)
    view_picture("platform2_benches", "View_m4300_m15300", s)
    detail("Detail_m4300_m15300", (60, 180, 480, 350), "The posters peeling from the wall.", benches,
           "platform2_posters")
    mx, my, mw, mh = MACH
    spot(Z, "Expand065", (mx, my, mw * 0.7, mh * 0.62), drop=("color", "text", "font"))
    spot(Z, "Expand064", (mx + mw * 0.72, my + mh * 0.06, mw * 0.26, 330), drop=("color", "text", "font"))
    spot(Z, "Expand118", (150, 700, 380, 260), drop=("color", "text", "font"))

    # (-5600, -15300): the coin slot close up.
    SLOT = (390, 380, 300, 420)

    def slot_panel(s):
        s.rect(0, 0, W, H, s.lin("steel", 0, 0, W, 0, [(0, SLATE_L), (0.5, STEEL), (1, SLATE_L)]), ink=False)
        s.rect(240, 160, 600, 900, SLATE_L, rx=24)
        s.rect(390, 380, 300, 420, SLATE, rx=20)
        s.rect(515, 430, 50, 220, NIGHT, rx=12)
        s.circle(540, 720, 40, STEEL_L)
        s.line(510, 720, 570, 720, SLATE_L, 8)
        s.rect(300, 880, 480, 100, NIGHT, rx=12)
        s.rect(0, 0, W, H, s.light("pool", 540, 300, 700, 0.2), ink=False)
    s = view("The ice machine's coin panel close up: the slot, the return button, the return cup.")
    slot_panel(s)
    view_picture("platform2_coin_slot", "View_m5600_m15300", s)
    state(ST, "R1_78_1_500ON", "platform2_coin_in", SLOT, "The coin going into the slot.",
          lambda s: (slot_panel(s), draw_item(s, "coin", 540, 470, 120, rotate=90)))
    spot(ST, "Use_Item006_2", SLOT, parent=(0, 0, W, H), drop=("color", "text", "font"))
    spot(IT, "UseSpot_Item006_2", SLOT, parent=SLOT, drop=())

    # (-6900, -15300): the ice machine straight on; its tray and its lamp are the states.
    IM = (190, 60, 700, 1100)
    TRAY = (290, 800, 500, 260)
    x, y, w, h = IM

    def ice_machine(s, lamp_lit=None):
        wall_and_floor(s, 1160, lamp_x=540)
        machine(s, *IM)
        if lamp_lit is not None:
            cx, cy = x + w * 0.84, y + h * 0.6
            if lamp_lit:
                s.rect(cx - 26, cy - 26, 52, 52, GREEN, width=FINE)
                glow(s, "ready", cx, cy, 60, 0.6)
            else:
                s.rect(cx - 26, cy - 26, 52, 52, DARK_GREEN, width=FINE)
    s = view("The ice machine straight on: its window of frosted blocks, the coin panel and the tray.")
    ice_machine(s)
    view_picture("platform2_ice_machine", "View_m6900_m15300", s)
    put_line(V, "View_m6900_m15300", 'Sign_ice parent=View_m6900_m15300 at=-115,530 size=400,70 text="ICE" '
             'font=48 textcolor=#e8dcc0 label="the word over the ice machine\'s window"')
    MLAMP = (x + w * 0.7, y + h * 0.52, w * 0.28, h * 0.16)
    TRAYR = (x + w * 0.1, MLAMP[1], w * 0.88, y + h * 0.95 - MLAMP[1])
    state(ST, "R1_79_1_b500", "platform2_ice_waiting", TRAYR, "The machine waiting for a coin: its green lamp "
          "lit, the tray empty.", lambda s: ice_machine(s, True))
    state(ST, "R1_79_2_a500", "platform2_ice_out", TRAYR, "The ice in the tray; the lamp dark. The ice is the "
          "pickup's own drawing.", lambda s: ice_machine(s, False))
    state(ST, "R1_79_3_iceOFF", "platform2_ice_taken", TRAYR, "The tray empty, the lamp dark.",
          lambda s: ice_machine(s, False))
    spot(IT, "item_bool010", (x + w * 0.15 + 25, y + h * 0.7 + 40, 400, 160), parent=TRAYR, drop=())

    # (-8200, -15300): the trolleys chained, the tea box on the wall, the lamp post, the platform's end.
    TEA = (80, 230, 260, 240)

    def trolleys_view(s, draw_trolleys=True):
        wall_and_floor(s, 980, lamp_x=300)
        tea_box(s, *TEA, "shut")
        # the platform's end on the right: the gap in the wall to the points lever and the sign
        s.rect(760, 120, 320, 860, s.lin("end", 0, 120, 0, 980, [(0, NIGHT), (1, SLATE)]))
        s.rect(800, 200, 220, 90, BLUE, width=FINE, rx=6)
        s.line(910, 290, 910, 980, STEEL, 10)
        s.rect(950, 700, 24, 220, SLATE_L)
        s.line(962, 700, 1010, 560, STEEL_L, 12)
        lamp_post(s, "post", 590, 240, 980, True)
        if draw_trolleys:
            for i in range(3):
                tx = 70 + i * 120
                s.rect(tx, 700, 220, 200, "none", stroke=STEEL, width=10)
                s.rect(tx + 10, 860, 200, 20, SLATE_L)
                s.circle(tx + 30, 930, 22, SLATE)
                s.circle(tx + 190, 930, 22, SLATE)
            s.polyline([(80, 800), (200, 830), (320, 800), (440, 830), (520, 800)], STEEL_L, 8)
    s = view("Luggage trolleys chained together, the green tea box on the wall, the toy track's lamp post and "
             "the platform's end on the right.")
    trolleys_view(s)
    view_picture("platform2_trolleys", "View_m8200_m15300", s)
    detail("Detail_m8200_m15300", (50, 680, 490, 300), "The trolleys chained together.", trolleys_view,
           "platform2_trolleys_detail")
    spot(Z, "Expand073", (TEA[0] - 20, TEA[1] - 20, TEA[2] + 40, TEA[3] + 40), drop=("color", "text", "font"))
    spot(Z, "Expand135", (510, 150, 160, 500), drop=("color", "text", "font"))
    spot(Z, "Expand079", (760, 120, 175, 860), drop=("color", "text", "font"))

    # (-9500, -15300): the tea box close up.
    TB = (240, 260, 600, 560)
    TBR = (180, 200, 720, 820)

    def tea_wall(s):
        wall_and_floor(s, 1150, lamp_x=540)
    s = view("The tea box close up on the tiled wall.")
    tea_wall(s)
    view_picture("platform2_tea_box", "View_m9500_m15300", s)
    state(ST, "R1_88_1_close", "platform2_tea_box_shut", TBR, "The tea box screwed shut at its four corners.",
          lambda s: (tea_wall(s), tea_box(s, *TB, "shut")))
    state(ST, "R1_88_2_open", "platform2_tea_box_open", TBR, "The tea box open; the tea in it is the pickup's own "
          "drawing.", lambda s: (tea_wall(s), tea_box(s, *TB, "open")))
    state(ST, "R1_88_3_teaOFF", "platform2_tea_box_empty", TBR, "The tea box open and empty.",
          lambda s: (tea_wall(s), tea_box(s, *TB, "open")))
    spot(IT, "item_bool014", (TB[0] + 80, TB[1] + 260, 440, 176), parent=TBR, drop=())
    scene.patch(IT, "UseSpot_Item013", parent="R1_88_1_close")
    spot(IT, "UseSpot_Item013", TB, parent=TBR, drop=("color", "text", "font"))

    # (-10800, -15300): the screwed panel on the tea box's way.
    PANEL = (160, 260, 760, 720)

    def screwed(s, out):
        wall_and_floor(s, 1150, lamp_x=540)
        s.rect(PANEL[0], PANEL[1], PANEL[2], PANEL[3], DARK_GREEN, rx=16)
        s.rect(PANEL[0] + 20, PANEL[1] + 20, PANEL[2] - 40, 120, GREEN, ink=False, opacity=0.5)
        for sx, sy in ((220, 320), (860, 320), (220, 920), (860, 920)):
            if out:
                s.circle(sx, sy, 22, NIGHT)
            else:
                screw(s, sx, sy, 26)
        if out:
            s.rect(380, 1040, 70, 22, STEEL_L, transform="rotate(20 415 1051)")
            s.circle(372, 1030, 20, STEEL_L)
    s = view("The tea box's panel close up, screwed on at its four corners.")
    screwed(s, False)
    view_picture("platform2_screwed_panel", "View_m10800_m15300", s)
    state(ST, "R1_87_1_nejiOFF", "platform2_screws_out", (140, 240, 800, 860), "The screws out, one lying "
          "loose below.", lambda s: screwed(s, True))

    # (-12100, -15300): the scratched tiles.
    def scratches(s):
        s.rect(0, 0, W, H, s.lin("pf", 0, 0, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
        tiles(s, 0, 0, W, H, 180, 180, SLATE_M)
        s.rect(0, 0, W, H, s.light("pool", 540, 640, 700, 0.35), ink=False)
        for i, (x1, y1, x2, y2) in enumerate(((300, 520, 700, 600), (320, 570, 760, 640), (360, 640, 640, 690),
                                              (420, 700, 820, 760))):
            s.line(x1, y1, x2, y2, STEEL_L, 5)
    s = view("The platform's tiles close up, long scratches across them.")
    scratches(s)
    view_picture("platform2_scratches", "View_m12100_m15300", s)
    detail("Detail_m12100_m15300", (260, 480, 600, 320), "The scratches on the tiles.", scratches,
           "platform2_scratches_detail")


    # (-13400, -15300): the platform's end: the sign board high on its post (the star goes in it), the
    # place at its foot where the step stands, the points lever by the track (the spanner fits it).
    SIGN = (110, 130, 560, 260)
    FOOT = (200, 860, 340, 240)
    LEVER = (700, 420, 300, 640)

    def end_view(s, step=False, spanner=False, star=False):
        s.rect(0, 0, W, 700, s.lin("night", 0, 0, 0, 700, [(0, NIGHT), (1, SLATE)]), ink=False)
        track(s, 640, 760)
        s.rect(0, 760, W, 540, s.lin("pf", 0, 760, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
        platform_edge(s, 760)
        s.rect(0, 760, W, 540, s.light("pool", 420, 1000, 560), ink=False)
        # the sign board and its post
        s.rect(375, 390, 30, 600, STEEL)
        sign_board(s, *SIGN)
        cx, cy = SIGN[0] + SIGN[2] - 90, SIGN[1] + SIGN[3] / 2
        if star:
            draw_item(s, "star", cx, cy, 130)
        else:
            s.circle(cx, cy, 56, BLUE_D, stroke=CREAM, width=FINE, stroke_dasharray="10 8")
        if step:
            draw_item(s, "step", FOOT[0] + FOOT[2] / 2, FOOT[1] + 120, 230)
        # the points lever: its frame by the track, the square nut the spanner turns
        lx, ly, lw, lh = LEVER
        s.rect(lx + 40, ly + 460, 220, 120, SLATE_L)
        s.line(lx + 150, ly + 470, lx + 230, ly + 60, STEEL, 22)
        s.line(lx + 150, ly + 470, lx + 230, ly + 60, STEEL_L, 8)
        s.circle(lx + 230, ly + 60, 30, RED)
        s.rect(lx + 120, ly + 500, 60, 60, STEEL_L, width=FINE)
        if spanner:
            draw_item(s, "spanner", lx + 150, ly + 520, 200, rotate=-30)
        hanging_lamp(s, "lamp", 540, 90, top=0)

    s = view("The platform's end: the sign board on its post with an empty star-shaped place, the spot at "
             "its foot, the points lever by the track on the right.")
    end_view(s)
    view_picture("platform2_end", "View_m13400_m15300", s)
    state(ST, "R1_95_2_daiON", "platform2_end_step", FOOT, "The step set down at the sign post's foot.",
          lambda s: end_view(s, step=True), drop=("color", "text", "font"))
    state(ST, "R1_95_3_spaON", "platform2_end_spanner", (LEVER[0] + 20, LEVER[1] + 380, 270, 240),
          "The spanner fitted on the points lever's nut.", lambda s: end_view(s, spanner=True))
    state(ST, "R1_95_4_staON", "platform2_end_star", (SIGN[0] + SIGN[2] - 190, SIGN[1] + 10, 180, SIGN[3] - 20),
          "The star in its place on the sign board.", lambda s: end_view(s, star=True))
    spot(ST, "Use_Item015", FOOT, parent=(0, 0, W, H), drop=("color", "text", "font"))
    spot(IT, "UseSpot_Item015", FOOT, parent=FOOT, drop=())
    spot(Z, "Expand125", SIGN, drop=("color", "text", "font"))
    spot(Z, "Expand090", (LEVER[0], LEVER[1], 235, LEVER[3]), drop=("color", "text", "font"))

    # (-16000, -15300): the points lever close up, the nut the spanner fits.
    def lever_view(s):
        s.rect(0, 0, W, 800, s.lin("night", 0, 0, 0, 800, [(0, NIGHT), (1, SLATE)]), ink=False)
        track(s, 760, 900)
        s.rect(0, 900, W, 400, s.lin("pf", 0, 900, 0, H, [(0, FLOOR_FAR), (1, FLOOR_LIT)]), ink=False)
        s.rect(240, 760, 600, 260, SLATE_L, rx=10)
        s.line(540, 800, 760, 120, STEEL, 50)
        s.line(540, 800, 760, 120, STEEL_L, 18)
        s.circle(760, 120, 64, RED)
        s.rect(440, 830, 200, 140, STEEL_M, width=LW)
        s.rect(490, 860, 100, 80, STEEL_L)
        s.rect(0, 700, W, 600, s.light("pool", 540, 900, 600, 0.45), ink=False)
    s = view("The points lever close up: its red knob, its frame by the track and the square nut at its foot.")
    lever_view(s)
    view_picture("platform2_lever", "View_m16000_m15300", s)
    spot(IT, "UseSpot_Item016", (420, 810, 240, 180), drop=("color", "text", "font"))
    spot(Z, "Expand091", (560, 60, 280, 560), drop=("color", "text", "font"))

    # (-17300, -15300): the bench's loose slat.
    def slat(s):
        wall_and_floor(s, 1050, lamp_x=540)
        s.rect(60, 300, 960, 120, WOOD_L)
        s.rect(60, 470, 960, 120, WOOD_L, transform="rotate(3 540 530)")
        s.rect(40, 660, 1000, 150, WOOD)
        s.line(50, 735, 1030, 735, WOOD_D, FINE)
        for x in (150, 930):
            s.rect(x - 20, 810, 40, 240, SLATE_L)
        s.circle(110, 530, 12, STEEL_L)
        s.circle(972, 558, 12, NIGHT)
    s = view("The bench close up: its back slats, the lower one loose and out of line, one screw gone.")
    slat(s)
    view_picture("platform2_bench_slat", "View_m17300_m15300", s)
    detail("Detail_m17300_m15300", (50, 440, 980, 180), "The loose slat of the bench.", slat,
           "platform2_bench_slat_detail")

    # (-18600, -15300): the sign board close up, the star's place in it.
    def sign_close(s):
        roof(s, "roof", 300)
        s.rect(0, 300, W, 1000, s.lin("night", 0, 300, 0, H, [(0, SLATE), (1, NAVY)]), ink=False)
        for x in (300, 780):
            s.line(x, 0, x, 300, STEEL, 10)
        sign_board(s, 80, 300, 920, 420)
        for fx, fy in ((100, 320), (960, 320), (100, 690), (960, 690)):
            s.poly([(fx, fy), (fx + 40, fy + 6), (fx + 10, fy + 30)], BLUE_D, ink=False)
        s.circle(540, 510, 130, BLUE_D, stroke=CREAM, width=FINE, stroke_dasharray="16 12")
        s.rect(0, 300, W, 500, s.light("glow", 540, 300, 600, 0.25), ink=False)
    s = view("The sign board over the platform close up, its paint flaking at the corners, an empty round "
             "place in the middle.")
    sign_close(s)
    view_picture("platform2_sign_board", "View_m18600_m15300", s)
    detail("Detail_m18600_m15300", (80, 300, 920, 80), "The flaking top of the sign board.", sign_close,
           "platform2_sign_board_detail")
    spot(IT, "UseSpot_Item020", (390, 360, 300, 300), drop=("color", "text", "font"))

    # (-14700, -15300): the departure board of train E's ride; the same board as platform 1's.
    scene.patch(V, "View_m14700_m15300", drop=("color",), art="platform1_board")
    put_line(V, "View_m14700_m15300", 'Board_m14700_m15300_title parent=View_m14700_m15300 at=40,376 '
             'size=700,100 text="Departures" font=60 textcolor=#e8dcc0')
    scene.patch(ST, "R1_96_1_t1820", drop=("color",), at="-270,135", size="300,170", art="platform1_board_time")

    # (-19900, -15300): the last ride's train at platform 2, about to leave; gone, the track is empty.
    TRAIN = (0, 250, W, 620)

    def ride(s, train):
        roof(s, "roof", 250)
        s.rect(0, 250, W, 450, s.lin("far", 0, 250, 0, 700, [(0, NIGHT), (1, SLATE)]), ink=False)
        track(s, 700, 860)
        platform_floor(s, "pf", 880, pools=((540, 1100, 520),))
        platform_edge(s, 860)
        if train:
            train_car(s, -40, 520, top=300, bottom=800, gid="carA", windows=((40, 180), (260, 120)),
                      doors=(400,))
            s.rect(518, 420, 44, 300, SLATE, width=FINE)
            train_car(s, 560, 1120, top=300, bottom=800, gid="carB", windows=((600, 160), (800, 180)),
                      doors=(990,), light=800)
        hanging_lamp(s, "lamp", 300, 180, top=0)
    s = view("Platform 2 where the last ride leaves from: the track empty once the train has gone.")
    ride(s, False)
    view_picture("platform2_ride", "View_m19900_m15300", s)
    state(ST, "R1_144_1_trainOFF", "platform2_ride_train", TRAIN, "The red train at the platform, about to "
          "leave; it fades as it pulls away.", lambda s: ride(s, True))

    # (-21200, -15300): the lamp post by the toy track, the toy station where the toy train comes back.
    LAMP = (620, 100, 300, 760)
    TOY = (150, 620, 370, 300)

    def toy_station(s, lit, train=False):
        wall_and_floor(s, 900, lamp_x=770 if lit else 540, lamp=lit)
        if not lit:
            s.rect(0, 0, W, H, NIGHT, ink=False, opacity=0.35)
        toy_track(s, 60, 560, 860)
        s.rect(100, 640, 300, 200, WOOD_L)
        s.poly([(80, 640), (250, 560), (420, 640)], RED_L)
        s.rect(200, 720, 100, 120, NIGHT)
        if train:
            toy_train(s, 460, 860)
        lamp_post(s, "post", 770, 200, 900, lit)
    s = view("The lamp post by the toy track, its socket empty and dark; the toy station on the left.")
    toy_station(s, False)
    view_picture("platform2_toy_lamp", "View_m21200_m15300", s)
    ALL = (0, 0, W, H)
    state(ST, "R1_157_1_lightOFF", "platform2_toy_lamp_dark", ALL, "The lamp dark.", lambda s: toy_station(s, False))
    state(ST, "R1_157_2_lightON", "platform2_toy_lamp_lit", ALL, "The lamp lit.", lambda s: toy_station(s, True))
    state(ST, "R1_157_3_Comp", "platform2_toy_lamp_done", ALL, "The lamp lit, the toy train back at its station.",
          lambda s: toy_station(s, True, True))
    state(ST, "R1_157_4_kaisyu", "platform2_toy_lamp_back", ALL, "The lamp lit, the toy train back; the purse by "
          "it is the pickup's own drawing.", lambda s: toy_station(s, True, True))
    spot(IT, "item_bool023", (140, 960, 350, 140), parent=ALL, drop=())
    spot(IT, "UseSpot_Item017", TOY, drop=("color", "text", "font"))
    spot(IT, "UseSpot_Item019", (LAMP[0] + 70, LAMP[1] + 20, 160, 240), drop=("color", "text", "font"))

    # (-22500, -15300): the toy train on its track, at the start, half way and at the end.
    TRK = (0, 500, W, 400)

    def toy_run(s, at=None):
        wall_and_floor(s, 640, lamp_x=540)
        toy_track(s, 60, 1020, 760)
        if at is not None:
            toy_train(s, at, 760, 1.5)
    s = view("The toy track along the platform's foot, buffers at each end.")
    toy_run(s)
    view_picture("platform2_toy_track", "View_m22500_m15300", s)
    for obj, name, x_, comment in (("R1_158_1", "platform2_toy_start", 180, "The toy train at the start."),
                                   ("R1_158_2", "platform2_toy_half", 540, "The toy train half way."),
                                   ("R1_158_3", "platform2_toy_end", 900, "The toy train at the end.")):
        state(ST, obj, name, TRK, comment, lambda s, x_=x_: toy_run(s, x_))


if __name__ == "__main__":
    for fn in ROWS:
        fn()
    finish()
    print(f"{len(written)} drawings written")
