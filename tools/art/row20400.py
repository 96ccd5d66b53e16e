#!/usr/bin/env python3
"""Draws row y = -20400 of the station (platform 2's ice-cream kiosk with the first order ticket, the signal
lamp with the second and the ice-cream lock under it) into assets/art/, and places the scene objects over
what is drawn. Run from the repository's root: python3 tools/art/row20400.py

Composed from the station kit (tools/art/station.py) and the helpers of rows -17000 and -18700."""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from station import *  # noqa: E402,F403
import row18700  # noqa: E402
from row17000 import seen_from  # noqa: E402
from row18700 import card_art, dress_clue, clue_photo, picture, lock_face, CLUE_ART  # noqa: E402

script(__file__)

HEAD = (300, 640, 300, 470)  # the signal head at (-3000, -20400): a round red lamp over a square green one
HEAD_FAR = (800, 600, 120, 190)  # the same head seen from the kiosk
LOCK = (680, 760, 320, 300)  # the ice-cream lock's box on the signal post, zoom 116


def signal_head(s, x, y, w, h, lit, gid):
    """The signal head: a dark plate with its hood; red lamp round at the top, green square under it.
    lit: "red", "green" or None (both dark, their empty sockets)."""
    s.rect(x, y, w, h, NIGHT, rx=w * 0.2)
    s.rect(x + w * 0.08, y + h * 0.06, w * 0.84, h * 0.88, SLATE, rx=w * 0.16, width=FINE)
    rx_, ry_ = x + w / 2, y + h * 0.3
    r = w * 0.28
    gx, gy = x + w / 2, y + h * 0.72
    if lit == "red":
        glow(s, gid + "R", rx_, ry_, r * 2.6)
        s.circle(rx_, ry_, r, RED, width=max(FINE, w * 0.02))
        s.circle(rx_ - r * 0.3, ry_ - r * 0.3, r * 0.25, "#f08070", ink=False, opacity=0.7)
    else:
        s.circle(rx_, ry_, r, RED_S, width=max(FINE, w * 0.02))
    if lit == "green":
        s.circle(gx, gy, r * 2.6, s.rad(gid + "G", gx, gy, r * 2.6, [(0, GREEN, 0.7), (1, GREEN, 0)]), ink=False)
        s.rect(gx - r, gy - r, 2 * r, 2 * r, GREEN, width=max(FINE, w * 0.02), rx=r * 0.1)
        s.rect(gx - r * 0.7, gy - r * 0.7, r * 0.5, r * 0.5, "#7ad08a", ink=False, opacity=0.7)
    else:
        s.rect(gx - r, gy - r, 2 * r, 2 * r, DARK_GREEN, width=max(FINE, w * 0.02), rx=r * 0.1)
    s.path(f"M{num(x - w * 0.04)} {num(ry_ - r * 1.2)} Q{num(rx_)} {num(ry_ - r * 1.9)} {num(x + w * 1.04)} "
           f"{num(ry_ - r * 1.2)}", "none", stroke=INK, width=max(FINE, w * 0.05))


def kiosk():
    s = view("Platform 2's ice-cream kiosk, close: its shutter down, the first order ticket pinned to it; "
             "the signal on its post beyond.")
    roof(s, "roof", 260)
    s.rect(0, 260, W, 560, SLATE, ink=False)
    s.rect(760, 260, 40, 1000, SLATE_L)  # the signal's post, beyond
    signal_head(s, *HEAD_FAR, None, "far")
    s.rect(60, 200, 680, 900, s.lin("kiosk", 0, 200, 0, 1100, [(0, "#d9cba8"), (1, CREAM_S)]))
    s.rect(60, 200, 680, 110, RED_L)
    for i in range(6):
        s.rect(60 + i * 113, 200, 56, 110, CREAM, ink=False, opacity=0.9)
    s.line(60, 310, 740, 310)
    s.rect(100, 330, 600, 420, STEEL_M)
    for y in range(350, 750, 40):
        s.line(100, y, 700, y, SLATE_L, FINE)
    # the kiosk's cone on its roof sign, and its counter
    s.poly([(400, 190), (440, 190), (420, 120)], WOOD_L, width=FINE)
    s.circle(420, 110, 28, "#f3c0c8", width=FINE)
    s.rect(40, 760, 720, 40, WOOD_L)
    platform_floor(s, "floor", 1100, pools=((420, 1200, 500),))
    s.rect(0, 1100, W, 20, YELLOW, ink=False)
    hanging_lamp(s, "lamp", 900, 150, top=0)
    picture("platform2_kiosk", "View_m1700_m20400", s)
    f, v = "state_objects.scene", "View_m1700_m20400"
    for obj, lit in (("R1_134_1_red", "red"), ("R1_134_2_blue", "green")):
        seen_from(f, f"{obj}_far", v, (HEAD_FAR[0] - 60, HEAD_FAR[1] - 60, HEAD_FAR[2] + 120, HEAD_FAR[3] + 120),
                  f"platform2_far_signal_{lit}", f"The signal seen from the kiosk, {lit}.",
                  lambda s, lit=lit: signal_head(s, *HEAD_FAR, lit, "farLit"), obj, "R1_134_2_blue")
    spot("zoom_buttons.scene", "Expand115", (735, 540, 200, 420), drop=("color", "text", "font"),
         label='"the signal lamp, zoom 115"')


def signal():
    s = view("The signal, close: its head on the post, the second order ticket pinned to the post, the "
             "ice-cream lock's box fixed beside it.")
    s.rect(0, 0, W, H, s.lin("night", 0, 0, 0, H, [(0, NIGHT), (1, SLATE)]), ink=False)
    s.rect(420, 0, 60, 1300, SLATE_L)
    s.rect(430, 0, 14, 1300, STEEL_M, ink=False)
    signal_head(s, *HEAD, None, "head")
    s.rect(LOCK[0] - 260, LOCK[1] + 100, 260, 30, STEEL_M)  # its bracket on the post
    s.rect(*LOCK, s.lin("box", 0, LOCK[1], 0, LOCK[1] + LOCK[3], [(0, STEEL), (1, SLATE_L)]), rx=16)
    for i in range(3):
        s.rect(LOCK[0] + 30 + i * 90, LOCK[1] + 60, 70, 100, INK, rx=10)
        s.circle(LOCK[0] + 65 + i * 90, LOCK[1] + 110, 24, STEEL_L, width=FINE)
    s.rect(LOCK[0] + 110, LOCK[1] + 200, 100, 60, SLATE, width=FINE)
    s.rect(0, 1180, W, 120, FLOOR_FAR, ink=False)
    s.rect(0, 1180, W, 16, YELLOW, ink=False)
    picture("platform2_signal", "View_m3000_m20400", s)
    f = "state_objects.scene"
    for obj, lit in (("R1_134_1_red", "red"), ("R1_134_2_blue", "green")):
        rect = (HEAD[0] - 120, HEAD[1] - 40, HEAD[2] + 240, HEAD[3] + 120)
        prop(f"platform2_signal_{lit}", f, obj, rect, f"The signal lit {lit}.",
             lambda s, lit=lit: signal_head(s, *HEAD, lit, "lit"), drop=("color", "text", "font"))
    spot("zoom_buttons.scene", "Expand116", LOCK, drop=("color", "text", "font"), label='"the ice-cream lock, zoom 116"')


XS3 = (340, 540, 740)


def ice_lock():
    for obj, name, opened, comment in (
            ("View_m4300_m20400", "platform2_ice_lock", False,
             "The ice-cream lock, straight on: three wheel windows in a steel plate on its box."),
            ("View_m5600_m20400", "platform2_ice_lock_open", True,
             "The ice-cream lock opens: its hasp down, its lamp green and square.")):
        s = view(comment)
        old = row18700.XS
        row18700.XS = XS3
        lock_face(s, opened, (180, 220))
        row18700.XS = old
        picture(name, obj, s)


def main():
    card_art("platform2_order_ticket", 780, 200, "An order ticket of the ice-cream kiosk: paper for its words.",
             head=RED)
    for c in ("Clue_M15_ticket1", "Clue_M15_ticket2"):
        CLUE_ART[c] = "platform2_order_ticket"
        dress_clue(c, "platform2_order_ticket")
    kiosk()
    signal()
    ice_lock()
    clue_photo(28, "Clue_M15_ticket1", "platform2_order_ticket")
    clue_photo(29, "Clue_M15_ticket2", "platform2_order_ticket")
    finish()


if __name__ == "__main__":
    main()
