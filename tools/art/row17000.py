#!/usr/bin/env python3
"""Draws row y = -17000 of the station (the station office turned right: the box with the signal lock,
the desk under the signal rules, the hook over it, the staff rota, the coat hook, the fan with its three
push buttons, the corner where the plank lies) into assets/art/, and places the scene objects over what
is drawn. Run from the repository's root: python3 tools/art/row17000.py

Composed from the station kit (tools/art/station.py); coordinates are a view's viewBox (0 0 1080 1300)."""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403
import station  # noqa: E402

script(__file__)


# ------------------------------------------------------------------------------ scene lines of our own


def put_line(f, name, line, after):
    """Adds the object line `line` (named `name`) after the line of object `after`, or replaces it when
    a run before added it already."""
    lines = station.scene._load(f)
    hits = [i for i, l in enumerate(lines) if l.startswith(name + " ")]
    if hits:
        lines[hits[0]] = line
        return
    anchor = [i for i, l in enumerate(lines) if l.startswith(after + " ")]
    assert len(anchor) == 1, (f, after)
    lines.insert(anchor[0] + 1, line)


def drop_line(f, name):
    lines = station.scene._load(f)
    station.scene.files[f] = [l for l in lines if not l.startswith(name + " ")]


def seen_from(f, name, parent, rect, art, comment, draw, state, after):
    """A state seen from another view: its own small drawing (draw in that view's coordinates), shown with
    the state's picture in the thing's close-up (with=)."""
    c = Cut(*rect, comment)
    draw(c.svg)
    c.svg.end()
    save(art, c.svg)
    at, size = canvas(*rect)
    put_line(f, name, f"{name} parent={parent} at={at} size={size} art={art} with={state}", after)


def photo(n, art):
    """Photo n shows its view's drawing on a night mount, enlarged and on its thumbnail."""
    f, nn = "album.scene", f"{n:03d}"
    station.scene.patch(f, f"ScShot_panel{nn}", color="#0b1020")
    put_line(f, f"ScShot_picture{nn}", f"ScShot_picture{nn} parent=ScShot_panel{nn} size=831,1000 art={art}",
             f"ScShot_panel{nn}")
    station.scene.patch(f, f"ScShot_small{nn}", drop=("text", "font"), color="#0b1020")
    put_line(f, f"ScShot_thumb{nn}", f"ScShot_thumb{nn} parent=ScShot_small{nn} size=116,140 art={art}",
             f"ScShot_small{nn}")


PHOTO = 831 / 1080  # a view's canvas units on its photo


def photo_words(n, clue_at, size, text, font, art):
    """The clue as it stands in the photographed view (its paper and its words), on the photo at its
    scale."""
    nn = f"{n:03d}"
    x, y = clue_at
    w, h = size
    put_line("album.scene", f"ScShot_words{nn}",
             f'ScShot_words{nn} parent=ScShot_picture{nn} at={num(x * PHOTO)},{num(y * PHOTO)} '
             f'size={num(w * PHOTO)},{num(h * PHOTO)} art={art} text="{text}" font={font}', f"ScShot_picture{nn}")


# ------------------------------------------------------------------------------ the office's parts

OFFICE_WALL = "#b8ab8c"  # the office's painted wall, cream in the desk lamp's half light
WALL_DARK = "#5a5a5c"


def office_wall(s, gid, x, y, w, h, light=(540, 700), r=900):
    """The office's plaster wall, lit towards the desk lamp and dark towards the corners."""
    g = s.rad(gid, light[0], light[1], r, [(0, CREAM), (0.55, OFFICE_WALL), (1, WALL_DARK)])
    s.rect(x, y, w, h, g, ink=False)


def wainscot(s, y, h, x0=0, x1=W):
    """The wooden panelling along the foot of the wall."""
    s.rect(x0, y, x1 - x0, h, WOOD_D)
    for xx in range(int(x0) + 120, int(x1), 180):
        s.line(xx, y + 8, xx, y + h - 8, INK, FINE)
    s.rect(x0, y, x1 - x0, 14, WOOD_L, width=FINE)


def office_floor(s, gid, y, lamp_x=540):
    s.rect(0, y, W, H - y, s.lin(gid, 0, H, 0, y, [(0, FLOOR_LIT), (1, FLOOR_FAR)]), ink=False)
    floor_rows(s, y, H, 5)
    s.rect(0, y, W, H - y, s.light(gid + "Pool", lamp_x, y + 120, 520), ink=False)
    s.line(0, y, W, y, INK)


def desk_front(s, x, y, w, h):
    """A steel office desk seen straight on: its top edge and a bank of drawers on each side."""
    s.rect(x - 20, y, w + 40, 40, WOOD_L)
    s.rect(x, y + 40, w, h - 40, SLATE_L)
    dw = w * 0.3
    for dx in (x + 10, x + w - dw - 10):
        for i in range(3):
            dy = y + 60 + i * (h - 80) / 3
            s.rect(dx, dy, dw, (h - 80) / 3 - 14, STEEL_M, width=FINE, rx=6)
            s.rect(dx + dw / 2 - 30, dy + 20, 60, 14, STEEL_L, width=FINE, rx=5)
    s.rect(x + dw + 30, y + 40, w - 2 * dw - 60, h - 40, SLATE, ink=False)


def desk_lamp(s, gid, x, y, k=1.0):
    """A desk lamp standing at (x, y), its shade lit; the light falls to its right."""
    s.ellipse(x, y, 60 * k, 16 * k, SLATE_L)
    s.line(x, y - 6 * k, x + 30 * k, y - 150 * k, SHADE, 12 * k)
    s.line(x + 30 * k, y - 150 * k, x + 100 * k, y - 190 * k, SHADE, 12 * k)
    glow(s, gid, x + 120 * k, y - 140 * k, 200 * k)
    s.path(f"M{num(x + 70 * k)} {num(y - 220 * k)} L{num(x + 150 * k)} {num(y - 200 * k)} "
           f"L{num(x + 170 * k)} {num(y - 130 * k)} L{num(x + 70 * k)} {num(y - 150 * k)} Z", GREEN)
    s.ellipse(x + 122 * k, y - 140 * k, 44 * k, 12 * k, BULB, ink=False, transform=None)


def rules_card(s, x, y, w, h):
    """A card pinned to the wall: paper for the rules' words (game text)."""
    s.rect(x + 10, y + 12, w, h, INK, ink=False, opacity=0.3)
    s.rect(x, y, w, h, PAPER)
    s.rect(x + 14, y + 14, w - 28, 10, RED, ink=False)
    for px in (x + 24, x + w - 24):
        s.circle(px, y + 30, 9, RED, width=FINE)


def fan_star(s, cx, cy, r):
    """The gold star plate at the fan's hub, its screw at its heart."""
    import math
    p = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        p.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.poly(p, BRASS, width=max(3, r * 0.08))
    s.circle(cx, cy, r * 0.14, STEEL_L, width=max(2, r * 0.05))


def electric_fan(s, cx, cy, r, turning=True, star=True, gid="fan"):
    """A desk fan seen from the front: its caged blades round (cx, cy), the neck and the round foot below.
    Turning, the blades blur into a disc with the sweep of their motion; stopped, three blades show."""
    import math
    foot_y = cy + r * 1.55
    s.rect(cx - r * 0.09, cy + r * 0.8, r * 0.18, foot_y - cy - r * 0.8, SLATE_L)
    s.ellipse(cx, foot_y, r * 0.7, r * 0.16, STEEL_M)
    s.ellipse(cx - r * 0.25, foot_y - r * 0.03, r * 0.2, r * 0.05, STEEL_L, ink=False, opacity=0.6)
    s.circle(cx, cy, r, NIGHT, width=LW)
    if turning:
        s.circle(cx, cy, r * 0.9, s.rad(gid + "Blur", cx, cy, r * 0.9,
                                        [(0, STEEL_L, 0.9), (0.7, STEEL, 0.5), (1, STEEL, 0.15)]), ink=False)
        for a0 in (0, 120, 240):
            a, b = math.radians(a0), math.radians(a0 + 70)
            r1 = r * 0.72
            s.path(f"M{num(cx + r1 * math.cos(a))} {num(cy + r1 * math.sin(a))} A{num(r1)} {num(r1)} 0 0 1 "
                   f"{num(cx + r1 * math.cos(b))} {num(cy + r1 * math.sin(b))}", "none", stroke=CREAM,
                   width=max(3, r * 0.03), opacity=0.7)
    else:
        for a0 in (20, 140, 260):
            a = math.radians(a0)
            bx, by = cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a)
            s.ellipse(bx, by, r * 0.4, r * 0.2, STEEL, width=max(3, r * 0.03),
                      transform=f"rotate({a0} {num(bx)} {num(by)})")
    # the cage: rings and spokes
    for rr in (0.45, 0.75):
        s.circle(cx, cy, r * rr, "none", stroke=STEEL_L, width=max(2, r * 0.02))
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + r * 0.2 * math.cos(a), cy + r * 0.2 * math.sin(a), cx + r * math.cos(a),
               cy + r * math.sin(a), STEEL_L, max(2, r * 0.02))
    s.circle(cx, cy, r, "none", stroke=STEEL_L, width=max(4, r * 0.05))
    s.circle(cx, cy, r * 0.24, SLATE_L, width=max(3, r * 0.03))
    if star:
        fan_star(s, cx, cy, r * 0.2)
    else:
        s.circle(cx, cy, r * 0.05, INK, ink=False)


def fan_fallen(s, cx, cy, r):
    """The fan knocked over on its back, seen from the front: its cage tipped up towards the viewer
    (an ellipse), the foot sticking out to one side, the star gone from its hub."""
    s.ellipse(cx + r * 1.35, cy + r * 0.35, r * 0.16, r * 0.62, STEEL_M)  # the foot, on its edge
    s.rect(cx + r * 0.85, cy + r * 0.25, r * 0.45, r * 0.18, SLATE_L)
    s.ellipse(cx, cy + r * 0.5, r * 1.02, r * 0.22, INK, ink=False, opacity=0.35)  # its shadow
    s.ellipse(cx, cy, r, r * 0.55, NIGHT)
    for rr in (0.45, 0.75):
        s.ellipse(cx, cy, r * rr, r * 0.55 * rr, "none", stroke=STEEL_L, width=max(2, r * 0.02))
    s.ellipse(cx, cy, r, r * 0.55, "none", stroke=STEEL_L, width=max(4, r * 0.05))
    s.ellipse(cx - r * 0.3, cy - r * 0.05, r * 0.35, r * 0.12, STEEL, width=FINE)
    s.ellipse(cx + r * 0.32, cy + r * 0.08, r * 0.35, r * 0.12, STEEL, width=FINE)
    s.ellipse(cx, cy, r * 0.22, r * 0.13, SLATE_L, width=FINE)
    s.circle(cx, cy, r * 0.04, INK, ink=False)


def bars(s, cx, base, n, k=1.0, fill=CREAM):
    """n signal bars rising left to right, as on the WiFi sign: the buttons' marks."""
    w, gap = 26 * k, 14 * k
    x0 = cx - (n * w + (n - 1) * gap) / 2
    for i in range(n):
        h = (34 + 26 * i) * k
        s.rect(x0 + i * (w + gap), base - h, w, h, fill, width=FINE, rx=3)


def button_box(s, x, y, w, h, k=1.0):
    """The small steel box of three push buttons by the fan, seen from afar: three red domes, each over
    its bars."""
    s.rect(x, y, w, h, STEEL_M, rx=12 * k)
    s.rect(x + 10 * k, y + 10 * k, w - 20 * k, 10 * k, STEEL_L, ink=False, opacity=0.5)
    for i in range(3):
        by = y + h * (0.2 + 0.3 * i)
        s.circle(x + w * 0.35, by, min(w, h) * 0.11, RED, width=FINE)
        bars(s, x + w * 0.72, by + 18 * k, i + 1, 0.45 * k)


def signal_box(s, x, y, w, h, state, gid):
    """The wooden box with the signal lock on its front: five small lamp windows on a steel plate over a
    hasp. Locked, the lid shut; open, the lid raised behind it, the hasp swung down and a green lamp lit;
    the inside dark (what lies in it is its own pickup drawing)."""
    cx = x + w / 2
    if state == "locked":
        crate(s, x, y, w, h)
        s.rect(x - 10, y - 8, w + 20, h * 0.14, WOOD)
    else:
        lid_h = h * 0.42
        s.poly([(x - 8, y), (x + w + 8, y), (x + w - 14, y - lid_h), (x + 14, y - lid_h)], WOOD)
        s.poly([(x + 14, y - 10), (x + w - 14, y - 10), (x + w - 30, y - lid_h + 14), (x + 30, y - lid_h + 14)],
               WOOD_L, ink=False)
        s.rect(x, y, w, h * 0.3, NIGHT)
        crate(s, x, y + h * 0.24, w, h * 0.76)
    pw, ph = w * 0.62, h * 0.34
    px, py = cx - pw / 2, y + h * 0.46
    steel_plate(s, gid, px, py, pw, ph, screws=False)
    for i in range(5):
        lx = px + pw * (0.14 + 0.18 * i)
        s.circle(lx, py + ph * 0.5, ph * 0.2, INK, width=FINE)
    if state == "locked":
        s.rect(cx - w * 0.06, y - 4, w * 0.12, h * 0.5, STEEL, width=FINE)  # the hasp over the lid
    else:
        s.rect(cx - w * 0.06, py + ph + 6, w * 0.12, h * 0.16, STEEL, width=FINE)  # hanging down
        s.rect(px + pw + w * 0.03, py + ph * 0.25, ph * 0.5, ph * 0.5, GREEN, width=FINE)


def folding_fan(s, cx, top, r):
    """The paper fan hung open from its hook: a half disc of paper with waves over wooden ribs."""
    import math
    s.line(cx, top, cx, top + r * 0.25, INK, max(3, r * 0.03))
    py = top + r * 0.25 + r  # the pivot, at the bottom
    pts_ = [(cx + r * math.cos(math.radians(a)), py - r * math.sin(math.radians(a))) for a in range(20, 161, 10)]
    s.poly([(cx, py)] + pts_, PAPER, width=max(3, r * 0.03))
    for a in range(20, 161, 20):
        s.line(cx, py, cx + r * math.cos(math.radians(a)), py - r * math.sin(math.radians(a)), WOOD_L,
               max(2, r * 0.025))
    for k in (0.6, 0.8):
        d = "M" + " L".join(f"{num(cx + r * k * math.cos(math.radians(a)))} "
                            f"{num(py - r * k * math.sin(math.radians(a)) + (8 if (a // 10) % 2 else -8) * r / 200)}"
                            for a in range(25, 156, 10))
        s.path(d, "none", stroke=BLUE, width=max(3, r * 0.04))
    s.circle(cx, py, r * 0.06, WOOD, width=FINE)


def plank(s, x0, y0, x1, y1, t=60):
    """A long board leaning or lying from (x0, y0) to (x1, y1), t thick: its grain, a knot, two nails."""
    import math
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a) * t / 2, math.cos(a) * t / 2
    s.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], WOOD_L)
    for f_ in (0.3, 0.65):
        s.line(x0 + nx * (1 - 2 * f_) + (x1 - x0) * 0.05, y0 + ny * (1 - 2 * f_) + (y1 - y0) * 0.05,
               x1 + nx * (1 - 2 * f_) - (x1 - x0) * 0.05, y1 + ny * (1 - 2 * f_) - (y1 - y0) * 0.05, WOOD_D, FINE)


# ------------------------------------------------------------------------------ (-1700, -17000)
# The office turned right: the far wall with the cupboard and its box on the left, the desk under the
# rules card in the middle, the coat hook on the right wall and the plank in the right corner.

FAR = (190, 300, 890, 880)
OVP = (540, 600)
SV_BOX = (236, 560, 150, 110)  # the box on the cupboard, as its close-up's box seen from here
SV_BOX_STATE = (224, 500, 174, 176)
SV_FAN = (720, 560, 110, 170)
SV_HOOK = (578, 300, 90, 140)
SV_PLANK = (880, 740, 190, 480)


def standing(s, with_states=False):
    x0, y0, x1, y1 = FAR
    box_room(s, OVP, FAR, ("#24293a", s.lin("wl", 0, 0, x0, 0, [(0, SLATE), (1, "#6a6458")]),
                           s.lin("wr", 1080, 0, x1, 0, [(0, SLATE_L), (1, "#8a8270")]),
                           s.lin("fl", 0, 1300, 0, y1, [(0, FLOOR_LIT), (1, FLOOR_FAR)])))
    office_wall(s, "farwall", x0, y0, x1 - x0, y1 - y0, light=(560, 700), r=520)
    s.rect(x0, y0, x1 - x0, y1 - y0, "none")
    wainscot(s, y1 - 60, 60, x0, x1)
    room_floor_joints(s, OVP, FAR, 6, 5, SLATE_M)
    s.rect(0, y1, W, H - y1, s.light("floorPool", 600, 1000, 560), ink=False)
    # the ceiling lamp, and the window in the left wall (the way back to the lamp panel's side)
    hanging_lamp(s, "ceilLamp", 420, 160, top=0, glow_r=170)
    s.poly([(40, 330), (150, 370), (150, 640), (40, 660)], SLATE_L)
    s.poly([(56, 350), (134, 382), (134, 626), (56, 642)], NIGHT, width=FINE)
    # the cupboard with the box on it, left on the far wall
    s.rect(210, 670, 200, 210, WOOD)
    s.rect(222, 684, 84, 180, WOOD_L, width=FINE)
    s.rect(314, 684, 84, 180, WOOD_L, width=FINE)
    s.circle(300, 780, 6, STEEL_L, width=FINE)
    s.circle(320, 780, 6, STEEL_L, width=FINE)
    # the rules card over the desk, the rota beside it, the hook in the ceiling
    rules_card(s, 470, 450, 200, 110)
    for i in range(3):
        s.line(490, 490 + i * 20, 650 - 30 * (i % 2), 490 + i * 20, PAPER_D, FINE)
    notice(s, 420, 600, 70, 90, lines=4)
    s.line(SV_HOOK[0] + 45, 300, SV_HOOK[0] + 45, 350, INK, 4)
    s.path(f"M{SV_HOOK[0] + 45} 350 q0 18 -12 18 q-10 0 -10 -10", "none", stroke=STEEL_L, width=4)
    # the desk, its lamp and the button box beside the fan
    desk_front(s, 450, 740, 380, 150)
    desk_lamp(s, "deskLamp", 500, 742, 0.6)
    button_box(s, 660, 640, 50, 100, 0.5)
    # the coat hook and its shelf on the right wall
    s.poly([(950, 380), (1050, 340), (1050, 366), (950, 402)], WOOD_L)
    s.line(990, 420, 990, 470, STEEL_L, 8)
    s.path("M990 470 q0 18 14 18", "none", stroke=STEEL_L, width=8)
    if with_states:
        signal_box(s, *SV_BOX, "locked", "svBox")
        electric_fan(s, 775, 610, 48, gid="svFan")
        plank(s, 930, 1180, 1010, 780)


def box_seen(state):
    def draw(s):
        signal_box(s, *SV_BOX, state, "svBox" + state)
    return draw


def office_standing():
    s = view("The station office turned right: the cupboard with the locked box, the desk under the signal "
             "rules, the coat hook and shelf on the right wall, a plank in the corner.")
    standing(s)
    view_picture("office_east", "View_m1700_m17000", s)
    f, v = "state_objects.scene", "View_m1700_m17000"
    for state, obj in (("locked", "R1_73_1_close"), ("open", "R1_73_2_open"), ("empty", "R1_73_3_hasamiOFF")):
        seen_from(f, f"{obj}_far", v, SV_BOX_STATE, f"office_east_far_box_{state}",
                  f"The box on the cupboard seen from the door, {state}.", box_seen(state), obj, "R1_73_3_hasamiOFF")
    seen_from(f, "R1_141_3_sensuOki_far", v, SV_FAN, "office_east_far_fan_turning",
              "The fan on the desk seen from the door, turning.",
              lambda s: electric_fan(s, 775, 610, 48, gid="svFanT"), "R1_141_3_sensuOki", "R1_141_3_sensuOki")
    seen_from(f, "R1_141_1_sensuTao_far", v, SV_FAN, "office_east_far_fan_down",
              "The fan on the desk seen from the door, knocked over.",
              lambda s: fan_fallen(s, 770, 705, 42), "R1_141_1_sensuTao", "R1_141_3_sensuOki_far")
    put_line(f, "R1_141_2_hosiOFF_far", "R1_141_2_hosiOFF_far parent=View_m1700_m17000 "
             f"{at_size(*SV_FAN)} art=office_east_far_fan_down with=R1_141_2_hosiOFF", "R1_141_1_sensuTao_far")
    seen_from(f, "R1_81_1_sensuON_far", v, (560, 360, 130, 110), "office_east_far_paper_fan",
              "The paper fan on its hook, seen from the door.", lambda s: folding_fan(s, 623, 362, 50),
              "R1_81_1_sensuON", "R1_81_2_sensuOFF")
    seen_from(f, "R1_145_1_itaON_far", v, SV_PLANK, "office_east_far_plank",
              "The plank leaning in the corner, seen from the door.", lambda s: plank(s, 930, 1180, 1010, 780),
              "R1_145_1_itaON", "R1_145_2_itaOFF")
    z = "zoom_buttons.scene"
    spot(z, "Expand060", (200, 480, 230, 400), drop=("color", "text", "font"), label='"the box on the cupboard, zoom 60"')
    spot(z, "Expand066", (440, 430, 400, 470), drop=("color", "text", "font"), label='"the desk, zoom 66"')
    spot(z, "Expand088", (900, 300, 170, 240), drop=("color", "text", "font"), label='"the coat hook, zoom 88"')
    spot(z, "Expand126", (870, 745, 200, 475), drop=("color", "text", "font"), label='"the plank in the corner, zoom 126"')


# ------------------------------------------------------------------------------ (-3000, -17000)
# The box on the cupboard, close: the signal lock on its front.

BOX = (250, 600, 580, 440)
BOX_STATE = (220, 400, 640, 660)
BOX_LOCK = (360, 790, 360, 170)  # the lock plate, zoom 61


def cupboard_top(s):
    office_wall(s, "wall", 0, 0, W, 1040, light=(540, 500), r=900)
    s.rect(0, 1040, W, 260, WOOD)
    s.rect(0, 1040, W, 30, WOOD_L)
    s.rect(40, 1090, 480, 210, WOOD_L, width=FINE)
    s.rect(560, 1090, 480, 210, WOOD_L, width=FINE)
    s.rect(0, 0, W, 1040, s.light("lamp", 540, 0, 700, 0.3), ink=False)


def box_closeup():
    s = view("The box on the cupboard, close: the signal lock's five lamp windows on its front.")
    cupboard_top(s)
    s.ellipse(540, 1046, 330, 22, INK, ink=False, opacity=0.35)
    view_picture("office_east_box", "View_m3000_m17000", s)
    f = "state_objects.scene"
    prop("office_east_box_locked", f, "R1_73_1_close", BOX_STATE, "The box shut, the signal lock's hasp over the lid.",
         lambda s: signal_box(s, *BOX, "locked", "plate"), drop=("color", "text", "font"))
    for obj in ("R1_73_2_open", "R1_73_3_hasamiOFF"):
        prop("office_east_box_open", f, obj, BOX_STATE, "The box open: its lid up, the hasp down, the lamp green.",
             lambda s: signal_box(s, *BOX, "open", "plate"), drop=("color", "text", "font"))
    spot("items.scene", "item_bool009", (315, 535, 450, 180), parent=BOX_STATE, label='"Take: Scissors"')
    spot("zoom_buttons.scene", "Expand061", BOX_LOCK, drop=("color", "text", "font"),
         label='"the signal lock, zoom 61"')


# ------------------------------------------------------------------------------ (-4300, -5600, -17000)
# The signal lock, straight on: five lamp wheels in a steel plate on the box's front; and opened.

def lock_face(s, opened):
    g = s.lin("wood", 0, 0, 0, 1300, [(0, WOOD_L), (1, WOOD)])
    s.rect(0, 0, W, H, g, ink=False)
    for y in (200, 700, 1080):
        s.line(0, y, W, y, WOOD_D, FINE)
    steel_plate(s, "plate", 50, 250, 980, 320)
    for i in range(5):
        cx = 180 + 180 * i
        s.rect(cx - 84, 284, 168, 232, INK, rx=14)
        if opened:
            s.rect(cx - 72, 296, 144, 208, s.lin(f"w{i}", 0, 296, 0, 504, [(0, SLATE_L), (0.5, STEEL_L), (1, SLATE_L)]),
                   width=FINE)
    if opened:
        s.rect(470, 610, 140, 60, STEEL_L)
        s.poly([(480, 700), (600, 700), (630, 900), (450, 900)], STEEL)
        s.rect(490, 960, 100, 100, GREEN)
    else:
        s.rect(470, 600, 140, 300, STEEL)
        s.rect(505, 830, 70, 40, INK, ink=False)
        s.circle(540, 990, 34, RED, width=FINE)


def signal_lock():
    s = view("The signal lock, straight on: five wheel windows in a steel plate on the box's front, its hasp "
             "shut and its lamp red.")
    lock_face(s, False)
    view_picture("office_east_signal_lock", "View_m4300_m17000", s)
    s = view("The signal lock opens: its hasp swung down, its lamp turned green and square.")
    lock_face(s, True)
    view_picture("office_east_signal_lock_open", "View_m5600_m17000", s)


# ------------------------------------------------------------------------------ (-6900, -17000)
# The desk, close: the signal rules pinned over it, the hook in the ceiling above, the rota on the wall,
# the desk lamp, and the fan at its right end with its button box.

DESK_Y = 860
CARD = (140, 340, 800, 220)  # Clue_M8_rules
D_HOOK = (150, 20, 240, 300)  # zoom 67
D_ROTA = (145, 600, 200, 240)  # zoom 87
D_FAN = (560, 580, 375, 300)  # zoom 122: the fan and its buttons
D_FAN_STATE = (700, 560, 300, 320)
D_HOOK_STATE = (160, 100, 220, 230)


def desk_scene(s):
    office_wall(s, "wall", 0, 0, W, DESK_Y, light=(540, 700), r=900)
    s.rect(0, 0, W, 50, "#24293a")
    s.line(0, 50, W, 50, INK)
    notice(s, 70, 620, 250, 200, lines=6)
    for i in range(6):  # every shift crossed out
        yy = 620 + 200 * (i + 1) / 7
        s.line(95, yy - 6, 290, yy + 6, RED, FINE)
    s.line(270, 50, 270, 170, INK, 6)
    s.path("M270 170 q0 34 -22 34 q-18 0 -18 -18", "none", stroke=STEEL_L, width=8)
    s.rect(0, DESK_Y, W, 50, WOOD_L)
    s.rect(0, DESK_Y + 50, W, H - DESK_Y - 50, SLATE_L)
    for dx in (40, 700):
        for i in range(3):
            dy = DESK_Y + 80 + i * 120
            s.rect(dx, dy, 340, 100, STEEL_M, width=FINE, rx=8)
            s.rect(dx + 130, dy + 40, 80, 18, STEEL_L, width=FINE, rx=6)
    s.rect(400, DESK_Y + 50, 280, H - DESK_Y - 50, SLATE, ink=False)
    desk_lamp(s, "lamp", 440, DESK_Y + 8, 1.0)
    s.rect(0, DESK_Y + 50, W, H - DESK_Y - 50, s.light("deskPool", 560, DESK_Y, 420, 0.3), ink=False)
    button_box(s, 590, 640, 100, 220, 1.0)


def fan_on_desk(state):
    def draw(s):
        if state == "turning":
            electric_fan(s, 850, 660, 100, gid="dFan")
        else:
            fan_fallen(s, 840, 810, 110)
    return draw


def desk():
    s = view("The desk, close: the signal rules pinned over it, the hook in the ceiling, the crossed-out "
             "rota, the desk lamp, the fan at its end with its three push buttons.")
    desk_scene(s)
    view_picture("office_east_desk", "View_m6900_m17000", s)
    c = drawing(CARD[2], CARD[3], "The card of the signal rules: paper for its words.")
    rules_card(c, 0, 0, CARD[2] - 10, CARD[3] - 12)
    save("office_east_rules_card", c)
    station.scene.patch("clues.scene", "Clue_M8_rules", drop=("color",), art="office_east_rules_card",
                        at=canvas(*CARD)[0], textcolor="#0d1220")
    f, v = "state_objects.scene", "View_m6900_m17000"
    seen_from(f, "R1_141_3_sensuOki_desk", v, D_FAN_STATE, "office_east_desk_fan_turning",
              "The fan at the desk's end, turning.", fan_on_desk("turning"), "R1_141_3_sensuOki",
              "R1_141_2_hosiOFF_far")
    seen_from(f, "R1_141_1_sensuTao_desk", v, D_FAN_STATE, "office_east_desk_fan_down",
              "The fan at the desk's end, knocked over.", fan_on_desk("down"), "R1_141_1_sensuTao",
              "R1_141_3_sensuOki_desk")
    put_line(f, "R1_141_2_hosiOFF_desk", f"R1_141_2_hosiOFF_desk parent={v} {at_size(*D_FAN_STATE)} "
             "art=office_east_desk_fan_down with=R1_141_2_hosiOFF", "R1_141_1_sensuTao_desk")
    seen_from(f, "R1_81_1_sensuON_desk", v, D_HOOK_STATE, "office_east_desk_paper_fan",
              "The paper fan hung on the hook, seen from the desk.", lambda s: folding_fan(s, 270, 200, 90),
              "R1_81_1_sensuON", "R1_141_2_hosiOFF_desk")
    z = "zoom_buttons.scene"
    spot(z, "Expand067", D_HOOK, drop=("color", "text", "font"), label='"the hook in the ceiling, zoom 67"')
    spot(z, "Expand087", D_ROTA, drop=("color", "text", "font"), label='"the staff rota, zoom 87"')
    spot(z, "Expand122", D_FAN, drop=("color", "text", "font"), label='"the fan and its buttons, zoom 122"')
    photo(11, "office_east_desk")
    photo_words(11, (0, 200), (800, 220),
                "Signal rules: stop = red,\\ncaution = amber, go = green\\nToday's five signals:\\n"
                "caution, go, go, stop, caution", 24, "office_east_rules_card")


# ------------------------------------------------------------------------------ (-8200, -17000)
# The hook in the ceiling over the desk, close; the paper fan hangs from it once it is used.

HOOK_SPOT = (360, 150, 360, 560)
HUNG = (250, 380, 500, 440)


def hook_view():
    s = view("The hook in the ceiling over the desk, close, grey with dust.")
    s.rect(0, 0, W, 260, s.lin("ceil", 0, 0, 0, 260, [(0, NIGHT), (1, "#4a4c58")]), ink=False)
    for x in range(0, W, 180):
        s.line(x, 0, x, 260, SLATE_M, FINE)
    s.line(0, 260, W, 260, INK)
    office_wall(s, "wall", 0, 260, W, 1040, light=(540, 1300), r=1100)
    s.rect(0, 1100, W, 200, WOOD_L)
    s.rect(0, 1150, W, 150, SLATE_L)
    s.rect(460, 236, 160, 40, STEEL_M, rx=10)
    s.line(540, 276, 540, 360, STEEL_L, 14)
    s.path("M540 360 q0 60 -40 60 q-34 0 -34 -34", "none", stroke=STEEL_L, width=14)
    for x, y in ((480, 248), (520, 244), (580, 250), (600, 246)):
        s.ellipse(x, y, 12, 4, "#8c8270", ink=False, opacity=0.6)
    view_picture("office_east_hook", "View_m8200_m17000", s)
    i = "items.scene"
    spot(i, "UseSpot_Item012", HOOK_SPOT, drop=("color", "text", "font"), label='"the hook: hang the fan here"')
    f = "state_objects.scene"
    station.scene.patch(f, "Pic_R1_81", drop=("color",), parent="View_m8200_m17000", at="0,0",
                        label='"the hook over the desk"')
    prop("office_east_hook_paper_fan", f, "R1_81_1_sensuON", HUNG, "The paper fan hung open on the hook.",
         lambda s: folding_fan(s, 500, 410, 230))
    station.scene.patch(f, "R1_81_2_sensuOFF", drop=("color",), at="0,0", size="1080,1300")
    drop_line("views.scene", "Detail_m8200_m17000")


# ------------------------------------------------------------------------------ (-9500, -10800, -17000)

def rota_view():
    s = view("The staff rota pinned to the wall, close: every shift crossed out in red.")
    office_wall(s, "wall", 0, 0, W, H, light=(540, 600), r=1000)
    x, y, w, h = 170, 180, 740, 940
    s.rect(x + 14, y + 16, w, h, INK, ink=False, opacity=0.3)
    s.rect(x, y, w, h, PAPER)
    s.rect(x + 40, y + 60, w - 80, 60, BLUE, ink=False)
    for r_ in range(8):
        yy = y + 170 + r_ * 95
        s.line(x + 40, yy, x + w - 40, yy, PAPER_D, FINE)
        for c_ in range(4):
            cx = x + 150 + c_ * 150
            s.rect(cx, yy + 20, 110, 50, "none", stroke=PAPER_D, width=FINE)
            s.line(cx - 6, yy + 60, cx + 116, yy + 28, RED, LW)
    for px in (x + 30, x + w - 30):
        s.circle(px, y + 30, 14, RED, width=FINE)
    view_picture("office_east_rota", "View_m9500_m17000", s)
    drop_line("views.scene", "Detail_m9500_m17000")


def coat_hook_view():
    s = view("An empty coat hook over a dusty shelf, close.")
    office_wall(s, "wall", 0, 0, W, H, light=(540, 400), r=1000)
    s.rect(0, 1000, W, 300, WOOD_D)
    s.rect(120, 300, 840, 50, WOOD)
    s.rect(120, 300, 840, 14, WOOD_L, ink=False)
    s.line(540, 350, 540, 520, STEEL_L, 16)
    s.path("M540 520 q0 60 60 60 q30 0 30 -40", "none", stroke=STEEL_L, width=16)
    s.rect(140, 760, 800, 40, WOOD_L)
    s.rect(180, 800, 30, 90, WOOD)
    s.rect(870, 800, 30, 90, WOOD)
    for x in range(170, 930, 70):
        s.ellipse(x, 756, 26, 5, "#8c8270", ink=False, opacity=0.7)
    view_picture("office_east_coat_hook", "View_m10800_m17000", s)
    drop_line("views.scene", "Detail_m10800_m17000")


# ------------------------------------------------------------------------------ (-12100, -17000)
# The fan, close, at the desk's end, and its box of three push buttons on the wall beside it.

FAN_STATE = (60, 160, 700, 880)
FAN_BUTTONS = (725, 420, 210, 470)  # zoom 124
STAR_SPOT = (560, 900, 350, 140)


def fan_view():
    s = view("The fan at the desk's end, close, and the box of three push buttons beside it.")
    office_wall(s, "wall", 0, 0, W, 940, light=(400, 500), r=900)
    s.rect(0, 940, W, 60, WOOD_L)
    s.rect(0, 1000, W, 300, SLATE_L)
    s.rect(0, 1000, W, 300, s.light("pool", 400, 1000, 500, 0.3), ink=False)
    button_box(s, 740, 450, 180, 440, 2.0)
    view_picture("office_east_fan", "View_m12100_m17000", s)
    f = "state_objects.scene"
    prop("office_east_fan_turning", f, "R1_141_3_sensuOki", FAN_STATE, "The fan turning, the gold star at its hub.",
         lambda s: electric_fan(s, 410, 450, 260), drop=("color", "text", "font"))
    for obj in ("R1_141_1_sensuTao", "R1_141_2_hosiOFF"):
        prop("office_east_fan_fallen", f, obj, FAN_STATE, "The fan knocked over on the desk, stopped, its star gone.",
             lambda s: fan_fallen(s, 330, 790, 250), drop=("color", "text", "font"))
    spot("items.scene", "item_bool020", STAR_SPOT, parent=FAN_STATE, label='"Take: Star"')
    spot("zoom_buttons.scene", "Expand124", FAN_BUTTONS, drop=("color", "text", "font"),
         label='"the three push buttons, zoom 124"')


# ------------------------------------------------------------------------------ (-13400, -16000, -17000)
# The three push buttons, straight on: red domes in their collars, each over its bars, one to three.

def button_panel(s, pressed):
    office_wall(s, "wall", 0, 0, W, H, light=(540, 500), r=1000)
    steel_plate(s, "plate", 90, 220, 900, 560)
    for i, cx in enumerate((290, 540, 790)):
        s.rect(cx - 100, 560, 200, 100, NIGHT, rx=12)
        bars(s, cx, 640, i + 1, 1.0)
        if pressed:
            s.circle(cx, 400, 92, SLATE_L)
            s.circle(cx, 402, 70, DARK_RED, width=FINE)
    s.rect(490, 850, 100, 100, GREEN if pressed else SLATE_L)
    if not pressed:
        s.rect(505, 865, 70, 70, INK, ink=False, opacity=0.4)


def buttons():
    s = view("The three push buttons, straight on: a steel plate, each button over its one, two or three bars.")
    button_panel(s, False)
    view_picture("office_east_buttons", "View_m13400_m17000", s)
    s = view("The push buttons click home: all three sunk in their collars, the lamp under them green and "
             "square.")
    button_panel(s, True)
    view_picture("office_east_buttons_home", "View_m16000_m17000", s)
    p = "puzzles.scene"
    for i in range(3):
        station.scene.patch(p, f"M16_Button{i}", drop=("text", "font", "textcolor"))
        station.scene.patch(p, f"m16_Pass{i}_Obj_osu", drop=("text", "font", "textcolor"))


# ------------------------------------------------------------------------------ (-14700, -17000)
# The corner behind the door, close: the plank lies on the floor; once taken, the bare corner.

PLANK_SPOT = (90, 740, 900, 360)


def corner_view():
    s = view("The office's corner, close: two walls meeting over a dusty floor.")
    s.poly([(0, 0), (560, 0), (560, 760), (0, 880)], s.lin("wl", 0, 0, 560, 0, [(0, WALL_DARK), (1, OFFICE_WALL)]),
           ink=False)
    s.poly([(560, 0), (W, 0), (W, 880), (560, 760)], s.lin("wr", 560, 0, W, 0, [(0, OFFICE_WALL), (1, WALL_DARK)]),
           ink=False)
    s.line(560, 0, 560, 760)
    s.poly([(0, 820), (560, 710), (560, 760), (0, 880)], WOOD_D)
    s.poly([(560, 710), (W, 820), (W, 880), (560, 760)], WOOD_D)
    s.poly([(0, 880), (560, 760), (W, 880), (W, H), (0, H)], s.lin("fl", 0, H, 0, 760, [(0, FLOOR_LIT), (1, FLOOR_FAR)]))
    for x in range(100, 1000, 130):
        s.ellipse(x, 1000 + (x % 3) * 60, 30, 6, "#8c8270", ink=False, opacity=0.5)
    s.rect(0, 760, W, 540, s.light("pool", 540, 900, 600, 0.3), ink=False)
    view_picture("office_east_corner", "View_m14700_m17000", s)
    f = "state_objects.scene"
    for obj in ("R1_145_1_itaON", "R1_145_2_itaOFF"):
        station.scene.patch(f, obj, drop=("color", "text", "font"), at="0,0", size="1080,1300")
    spot("items.scene", "item_bool021", PLANK_SPOT, parent=(0, 0, 1080, 1300), label='"Take: Plank"')


def main():
    office_standing()
    box_closeup()
    signal_lock()
    desk()
    hook_view()
    rota_view()
    coat_hook_view()
    fan_view()
    buttons()
    corner_view()
    finish()


if __name__ == "__main__":
    main()
