#!/usr/bin/env python3
"""Draws row y = -18700 of the station (platform 3: its cafe tables and their cards, the box with the plate
lock, the box with the letter lock, the wall of riddles and the WiFi sign) into assets/art/, and places the
scene objects over what is drawn. Run from the repository's root: python3 tools/art/row18700.py

Composed from the station kit (tools/art/station.py) and the office row's helpers (row17000.py)."""

import math
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403
import station  # noqa: E402
from row17000 import put_line, seen_from, photo, PHOTO, bars  # noqa: E402

script(__file__)

CLUE = (190, 370, 700, 160)  # where every clue card of the row hangs, canvas (0, 200)


def clue_card(s, x, y, w, h, head=BLUE):
    """A card on the wall for a clue's words (game text): paper with a coloured head band, pinned."""
    s.rect(x + 10, y + 12, w - 10, h - 12, INK, ink=False, opacity=0.3)
    s.rect(x, y, w - 10, h - 12, PAPER)
    s.rect(x + 12, y + 12, w - 34, 10, head, ink=False)
    for px in (x + 22, x + w - 32):
        s.circle(px, y + 28, 8, RED, width=FINE)


def card_art(name, w, h, comment, head=BLUE):
    c = drawing(w, h, comment)
    clue_card(c, 0, 0, w, h, head)
    save(name, c)


def dress_clue(clue, art):
    station.scene.patch("clues.scene", clue, drop=("color",), art=art, textcolor="#0d1220")


def clue_photo(n, clue, art):
    """Photo n shows its view's drawing and, over it at the photo's scale, the clue's card and words."""
    line = [l for l in station.scene._load("clues.scene") if l.startswith(clue + " ")][0]
    at = [float(v) for v in re.search(r" at=(\S+)", line).group(1).split(",")]
    size = [float(v) for v in re.search(r" size=(\S+)", line).group(1).split(",")]
    text = re.search(r' text="((?:[^"\\]|\\.)*)"', line).group(1)
    nn = f"{n:03d}"
    photo(n, art_of_view(clue))
    put_line("album.scene", f"ScShot_words{nn}",
             f'ScShot_words{nn} parent=ScShot_picture{nn} at={num(at[0] * PHOTO)},{num(at[1] * PHOTO)} '
             f'size={num(size[0] * PHOTO)},{num(size[1] * PHOTO)} art={CLUE_ART[clue]} text="{text}" font=24',
             f"ScShot_picture{nn}")


VIEW_ART = {}  # view object -> its drawing
CLUE_ART = {}


def art_of_view(clue):
    line = [l for l in station.scene._load("clues.scene") if l.startswith(clue + " ")][0]
    return VIEW_ART[re.search(r" parent=(\S+)", line).group(1)]


def picture(name, obj, s):
    VIEW_ART[obj] = name
    view_picture(name, obj, s)


def cafe_table(s, cx, top, w, plates=0, gid="table"):
    """A round cafe table seen from the platform: its top, its pedestal and foot, plates left on it."""
    h = w * 0.9
    s.rect(cx - w * 0.05, top + w * 0.1, w * 0.1, h - w * 0.1, SLATE_L)
    s.ellipse(cx, top + h, w * 0.35, w * 0.07, STEEL_M)
    s.ellipse(cx, top, w / 2, w * 0.14, s.lin(gid, cx - w / 2, 0, cx + w / 2, 0, [(0, WOOD), (0.5, WOOD_L), (1, WOOD)]))
    for i in range(plates):
        px = cx + (i - (plates - 1) / 2) * w * 0.22
        s.ellipse(px, top - w * 0.01, w * 0.09, w * 0.035, CREAM, width=FINE)
        s.ellipse(px, top - w * 0.01, w * 0.05, w * 0.018, STEEL_L, ink=False)


def platform_back(s, wall_bottom=760, lamp_x=540):
    """Platform 3 seen facing its wall: the roof, the tiled wall, the floor and the yellow edge near by."""
    roof(s, "roof", 200)
    tiled_wall(s, "wall", 0, 200, W, wall_bottom - 200, step=64)
    s.rect(0, 200, W, 40, BLUE)
    s.line(0, 240, W, 240, INK)
    platform_floor(s, "floor", wall_bottom, pools=((lamp_x, wall_bottom + 200, 520),))
    s.line(0, wall_bottom, W, wall_bottom, INK)
    platform_edge(s, 1250)
    hanging_lamp(s, "lamp", lamp_x, 120, top=0)


def lock_box(s, x, y, w, h, state, gid, n=4, mark="plate"):
    """A wooden box with its lock on its front: n small windows in a steel plate over a hasp (plates
    in them, or letter tiles). Locked, the lid shut and the hasp over it; open, the lid up behind it, the
    hasp down and a green square lamp lit; its inside dark (what lies in it is its own pickup)."""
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
    for i in range(n):
        lx = px + pw * (i + 0.5) / n
        if mark == "plate":
            s.circle(lx, py + ph * 0.5, ph * 0.26, INK, width=FINE)
            s.ellipse(lx, py + ph * 0.5, ph * 0.18, ph * 0.08, CREAM, ink=False)
        else:
            s.rect(lx - ph * 0.22, py + ph * 0.22, ph * 0.44, ph * 0.56, CREAM, width=FINE, rx=4)
    if state == "locked":
        s.rect(cx - w * 0.06, y - 4, w * 0.12, h * 0.5, STEEL, width=FINE)
    else:
        s.rect(cx - w * 0.06, py + ph + 6, w * 0.12, h * 0.16, STEEL, width=FINE)
        s.rect(px + pw + w * 0.03, py + ph * 0.25, ph * 0.5, ph * 0.5, GREEN, width=FINE)


# ------------------------------------------------------------------------------ (-1700, -18700)
# Platform 3 turned left: the cafe's wall with table 1's card, the box of the plate lock on one table and
# the box of the letter lock on another, table 1 in front with its plate.

SV12 = (140, 800, 200, 130)
SV14 = (700, 800, 200, 130)


def box_state_rect(b):
    x, y, w, h = b
    return (x - 14, y - h * 0.42 - 10, w + 28, h * 1.42 + 16)


def cafe_left():
    s = view("Platform 3 turned left: the cafe's wall with table 1's card, two tables with a locked box each, "
             "table 1 in front with its one plate.")
    platform_back(s)
    cafe_table(s, 240, 930, 300, gid="t12")
    cafe_table(s, 800, 930, 300, gid="t14")
    cafe_table(s, 540, 1110, 260, plates=1, gid="t1")
    picture("platform3_cafe_left", "View_m1700_m18700", s)
    f, v = "state_objects.scene", "View_m1700_m18700"
    for box, n, mark, objs in ((SV12, 4, "plate", ("R1_102_1_close", "R1_102_2_open", "R1_102_3_spaOFF")),
                               (SV14, 4, "letter", ("R1_123_1_close", "R1_123_2_open", "R1_123_3_lightOFF"))):
        for obj, state in zip(objs, ("locked", "open", "open")):
            art = f"platform3_far_{mark}_box_{state}"
            seen_from(f, f"{obj}_far", v, box_state_rect(box), art, f"The {mark} lock's box seen from afar, {state}.",
                      lambda s, box=box, state=state, mark=mark: lock_box(s, *box, state, "far" + mark + state,
                                                                          mark=mark), obj, objs[2])
    z = "zoom_buttons.scene"
    spot(z, "Expand083", (110, 745, 270, 395), drop=("color", "text", "font"), label='"the plate lock\'s box, zoom 83"')
    spot(z, "Expand105", (670, 720, 260, 420), drop=("color", "text", "font"), label='"the letter lock\'s box, zoom 105"')


# ------------------------------------------------------------------------------ (-3000, -6900, -18700)
# The two boxes, close, each on its table under that table's card.

BOX = (250, 720, 580, 380)
BOX_STATE = box_state_rect(BOX)
BOX_LOCK = (350, 880, 380, 160)
TAKE = (315, 680, 450, 180)


def box_closeup(obj, name, mark, objs, take, zooms):
    s = view(f"The box with the {mark} lock, close, on its cafe table under the table's card.")
    tiled_wall(s, "wall", 0, 0, W, 1100, step=96)
    s.rect(0, 0, W, 1100, s.light("glow", 540, 200, 700, 0.3), ink=False)
    s.rect(0, 1100, W, 200, FLOOR_FAR, ink=False)
    s.ellipse(540, 1110, 520, 70, s.lin("top", 0, 0, 1080, 0, [(0, WOOD), (0.5, WOOD_L), (1, WOOD)]))
    picture(name, obj, s)
    f = "state_objects.scene"
    prop(f"{name}_locked", f, objs[0], BOX_STATE, f"The box shut, its {mark} lock's hasp over the lid.",
         lambda s: lock_box(s, *BOX, "locked", "plate", mark=mark), drop=("color", "text", "font"))
    for o in objs[1:]:
        prop(f"{name}_open", f, o, BOX_STATE, "The box open: its lid up, the hasp down, the lamp green.",
             lambda s: lock_box(s, *BOX, "open", "plate", mark=mark), drop=("color", "text", "font"))
    spot("items.scene", take, TAKE, parent=BOX_STATE)
    z = "zoom_buttons.scene"
    if len(zooms) == 1:
        spot(z, zooms[0], BOX_LOCK, drop=("color", "text", "font"), label=f'"the {mark} lock"')
    else:
        x, y, w, h = BOX_LOCK
        spot(z, zooms[0], (x, y, w / 2, h), drop=("color", "text", "font"), label=f'"the {mark} lock, left"')
        spot(z, zooms[1], (x + w / 2, y, w / 2, h), drop=("color", "text", "font"), label=f'"the {mark} lock, right"')


# ------------------------------------------------------------------------------ the two locks, close

XS = (240, 440, 640, 840)


def lock_face(s, opened, win):
    g = s.lin("wood", 0, 0, 0, 1300, [(0, WOOD_L), (1, WOOD)])
    s.rect(0, 0, W, H, g, ink=False)
    for y in (200, 700, 1080):
        s.line(0, y, W, y, WOOD_D, FINE)
    steel_plate(s, "plate", 110, 250, 860, 320)
    ww, wh = win
    for i, cx in enumerate(XS):
        s.rect(cx - ww / 2 - 6, 400 - wh / 2 - 6, ww + 12, wh + 12, INK, rx=14)
        if opened:
            s.rect(cx - ww / 2 + 6, 400 - wh / 2 + 6, ww - 12, wh - 12,
                   s.lin(f"w{i}", 0, 300, 0, 500, [(0, SLATE_L), (0.5, STEEL_L), (1, SLATE_L)]), width=FINE)
    if opened:
        s.rect(470, 610, 140, 60, STEEL_L)
        s.poly([(480, 700), (600, 700), (630, 900), (450, 900)], STEEL)
        s.rect(490, 960, 100, 100, GREEN)
    else:
        s.rect(470, 600, 140, 300, STEEL)
        s.rect(505, 830, 70, 40, INK, ink=False)
        s.circle(540, 990, 34, RED, width=FINE)


def locks():
    for obj, name, win, opened, comment in (
            ("View_m4300_m18700", "platform3_plate_lock", (180, 220), False,
             "The plate lock, straight on: four wheel windows in a steel plate on the box's front."),
            ("View_m5600_m18700", "platform3_plate_lock_open", (180, 220), True,
             "The plate lock clicks open: its hasp down, its lamp green and square."),
            ("View_m8200_m18700", "platform3_letter_lock", (160, 200), False,
             "The letter lock, straight on: four letter wheels in a steel plate on the box's front."),
            ("View_m9500_m18700", "platform3_letter_lock_open", (160, 200), True,
             "The letter lock clicks open: its hasp down, its lamp green and square.")):
        s = view(comment)
        lock_face(s, opened, win)
        picture(name, obj, s)


# ------------------------------------------------------------------------------ (-10800, -18700)
# Platform 3 turned right: table 4's card on the wall, the board of riddles, table 4 with its two plates.

RIDDLES = (600, 560, 400, 330)


def riddle_board(s, x, y, w, h, cards=3):
    """A cork notice board in a wooden frame with riddle cards pinned on it."""
    s.rect(x, y, w, h, WOOD)
    s.rect(x + 16, y + 16, w - 32, h - 32, "#8a6a4a", width=FINE)
    cw = (w - 32) / cards
    for i in range(cards):
        cx = x + 16 + cw * i + cw * 0.12
        cy = y + 40 + (i % 2) * 30
        s.rect(cx, cy, cw * 0.76, h * 0.5, PAPER, width=FINE)
        s.rect(cx + 6, cy + 6, cw * 0.76 - 12, 8, "#5a3a8a", ink=False)
        for k in range(3):
            s.line(cx + 12, cy + 34 + k * 24, cx + cw * 0.66, cy + 34 + k * 24, PAPER_D, FINE)
        s.circle(cx + cw * 0.38, cy + 10, 7, RED, width=FINE)


def cafe_right():
    s = view("Platform 3 turned right: table 4's card on the wall, the board of riddles, table 4 with its two "
             "plates.")
    platform_back(s, lamp_x=600)
    riddle_board(s, *RIDDLES)
    cafe_table(s, 300, 1000, 320, plates=2, gid="t4")
    picture("platform3_cafe_right", "View_m10800_m18700", s)
    spot("zoom_buttons.scene", "Expand107", (580, 540, 355, 380), drop=("color", "text", "font"),
         label='"the board of riddles, zoom 107"')


# ------------------------------------------------------------------------------ the riddles, close

POSTER_L = (90, 620, 420, 440)
POSTER_R = (570, 620, 420, 440)


def board_wall(s):
    tiled_wall(s, "wall", 0, 0, W, H, step=96)
    s.rect(0, 0, W, H, s.light("glow", 540, 300, 800, 0.3), ink=False)
    s.rect(50, 300, 980, 880, WOOD)
    s.rect(70, 320, 940, 840, "#8a6a4a", width=FINE)


def small_card(s, x, y, w, h):
    s.rect(x, y, w, h, PAPER)
    s.rect(x + 10, y + 10, w - 20, 12, "#5a3a8a", ink=False)
    for k in range(4):
        s.line(x + 24, y + 60 + k * (h - 90) / 4, x + w - 24 - 40 * (k % 2), y + 60 + k * (h - 90) / 4,
               PAPER_D, FINE)
    s.circle(x + w / 2, y + 16, 10, RED, width=FINE)


def riddles():
    s = view("The board of riddles, close: riddle 1 at its top, two more pinned under it.")
    board_wall(s)
    small_card(s, *POSTER_L)
    small_card(s, *POSTER_R)
    picture("platform3_riddles", "View_m12100_m18700", s)
    z = "zoom_buttons.scene"
    spot(z, "Expand109", (145, 620, 365, 440), drop=("color", "text", "font"), label='"riddle 2, zoom 109"')
    spot(z, "Expand110", (570, 620, 365, 440), drop=("color", "text", "font"), label='"riddle 3, zoom 110"')
    for obj, name, comment in (("View_m13400_m18700", "platform3_riddle_2", "Riddle 2, close, pinned on the board."),
                               ("View_m14700_m18700", "platform3_riddle_3", "Riddle 3, close, pinned on the board.")):
        s = view(comment)
        board_wall(s)
        picture(name, obj, s)


# ------------------------------------------------------------------------------ the WiFi sign

SIGN = (240, 640, 600, 440)  # its states at (-17300, -18700)
SIGN_FAR = (650, 760, 300, 220)  # the same sign seen from riddle 4's board, zoom 121


def wifi_sign(s, x, y, w, h, lit, gid):
    """The WiFi sign: a dark steel box, a dot and three bars rising left to right; lit shows how many
    are on (0 the dot alone, 1 to 3 the bars; None dark)."""
    s.rect(x, y, w, h, SLATE_L, rx=h * 0.08)
    s.rect(x + w * 0.05, y + h * 0.08, w * 0.9, h * 0.84, NIGHT, rx=h * 0.05)
    base = y + h * 0.8
    k = h / 440
    items = [(x + w * 0.2, 40 * k)] + [(x + w * (0.38 + 0.17 * i), (100 + 90 * i) * k) for i in range(3)]
    for i, (cx, bh) in enumerate(items):
        on = lit is not None and i <= lit
        bw = 70 * k
        if on:
            glow(s, f"{gid}{i}", cx, base - bh / 2, max(bw, bh) * 0.9, 0.5)
        s.rect(cx - bw / 2, base - bh, bw, bh, AMBER_P if on else SLATE_M, width=max(FINE, 4 * k), rx=6 * k)


WIFI = (("R1_140_4_wifiStart", 0, "dot"), ("R1_140_3_wifiS", 1, "one"), ("R1_140_2_wifiM", 2, "two"),
        ("R1_140_1_wifiL", 3, "three"))
PHOTO_WIFI = {"R1_140_4_wifiStart": "Sci030_4_wifiStart", "R1_140_3_wifiS": "Sci030_3_wifiS",
              "R1_140_2_wifiM": "Sci030_2_wifiM", "R1_140_1_wifiL": "Sci030_1_wifiL"}


def wifi():
    s = view("Riddle 4 on its board, close, and under it the WiFi sign on the wall.")
    board_wall(s)
    wifi_sign(s, *SIGN_FAR, None, "farSign")
    picture("platform3_riddle_4", "View_m16000_m18700", s)
    spot("zoom_buttons.scene", "Expand121", (630, 740, 340, 260), drop=("color", "text", "font"),
         label='"the WiFi sign, zoom 121"')
    f = "state_objects.scene"
    s = view("The WiFi sign, close, dark: its dot and three bars; the key's card on the wall over it.")
    tiled_wall(s, "wall", 0, 0, W, H, step=96)
    s.rect(0, 0, W, H, s.light("glow", 540, 300, 800, 0.3), ink=False)
    wifi_sign(s, *SIGN, None, "sign")
    picture("platform3_wifi_sign", "View_m17300_m18700", s)
    station.scene.patch(f, "R1_140_5_wifiOFF", drop=("color", "text", "font"), at=canvas(*SIGN)[0],
                        size=canvas(*SIGN)[1])
    pat, psize = canvas(*SIGN)
    px, py = [float(v) * PHOTO for v in pat.split(",")]
    for obj, n, word in WIFI:
        prop(f"platform3_wifi_{word}", f, obj, SIGN, f"The WiFi sign lit: {word}.",
             lambda s, n=n: wifi_sign(s, *SIGN, n, "lit"), drop=("color", "text", "font"))
        seen_from(f, f"{obj}_far", "View_m16000_m18700", SIGN_FAR, f"platform3_far_wifi_{word}",
                  f"The WiFi sign seen from riddle 4's board, lit: {word}.",
                  lambda s, n=n: wifi_sign(s, *SIGN_FAR, n, "farLit"), obj, "R1_140_5_wifiOFF")
        station.scene.patch(f, PHOTO_WIFI[obj], drop=("color",), art=f"platform3_wifi_{word}",
                            at=f"{num(px)},{num(py)}", size=f"{num(SIGN[2] * PHOTO)},{num(SIGN[3] * PHOTO)}")


def main():
    card_art("platform3_table_card", 700, 160, "A cafe table's card: paper for its words.")
    card_art("platform3_riddle_card", 700, 160, "A riddle's card: paper for its words.", head="#5a3a8a")
    card_art("platform3_wifi_key_card", 780, 200, "The WiFi key's card: paper for its words.", head=GREEN)
    for i in range(1, 5):
        CLUE_ART[f"Clue_M12_table{i}"] = "platform3_table_card"
        CLUE_ART[f"Clue_M14_riddle{i}"] = "platform3_riddle_card"
    CLUE_ART["Clue_M16_key"] = "platform3_wifi_key_card"
    for c, a in CLUE_ART.items():
        dress_clue(c, a)
    cafe_left()
    box_closeup("View_m3000_m18700", "platform3_plate_box", "plate",
                ("R1_102_1_close", "R1_102_2_open", "R1_102_3_spaOFF"), "item_bool016", ("Expand084",))
    box_closeup("View_m6900_m18700", "platform3_letter_box", "letter",
                ("R1_123_1_close", "R1_123_2_open", "R1_123_3_lightOFF"), "item_bool019", ("Expand106", "Expand108"))
    locks()
    cafe_right()
    riddles()
    wifi()
    for n, clue in ((15, "Clue_M12_table1"), (16, "Clue_M12_table2"), (17, "Clue_M12_table3"),
                    (18, "Clue_M12_table4"), (24, "Clue_M14_riddle1"), (25, "Clue_M14_riddle2"),
                    (26, "Clue_M14_riddle3"), (27, "Clue_M14_riddle4"), (30, "Clue_M16_key")):
        clue_photo(n, clue, CLUE_ART[clue])
    finish()


if __name__ == "__main__":
    main()
