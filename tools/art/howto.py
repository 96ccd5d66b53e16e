#!/usr/bin/env python3
"""Writes the drawings of the "How to play" cards (assets/art/howto_*.svg): one gesture a card, shown by a
cream hand on the game's own chrome, in the palette of docs/art.md. Run from the repository's root."""

from svgkit import (  # the one palette of docs/art.md
    INK, NAVY, SLATE, SLATE_L as SLATE_LIGHT, STEEL, CREAM, PAPER, AMBER, BLUE as SIGN_BLUE, WOOD,
    WOOD_L as WOOD_LIGHT)
W, H = 800, 520
LINE = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round"'

# A pointing hand, its fingertip at (0, 0), the wrist below in a sign-blue cuff.
HAND = (
    f'<rect x="-34" y="212" width="146" height="70" rx="12" fill="{SIGN_BLUE}" {LINE}/>'
    f'<path d="M -18 100 L -18 14 A 18 18 0 0 1 18 14 L 18 88 C 22 74 46 74 50 92 C 54 80 76 80 80 98 '
    f'C 86 88 104 92 104 112 L 104 170 C 104 200 86 218 56 218 L 6 218 C -18 218 -32 202 -40 182 '
    f'L -62 130 C -68 112 -50 102 -38 114 L -18 140 Z" fill="{CREAM}" {LINE}/>'
    f'<path d="M 50 92 L 50 118 M 80 98 L 80 122" fill="none" stroke="#b8ad94" stroke-width="3" '
    f'stroke-linecap="round"/>'
)


def hand(x, y, scale=1.0):
    return f'<g transform="translate({x} {y}) scale({scale})">{HAND}</g>'


def rings(x, y, count=1):
    """The rings of a tap around a fingertip; two sets for a double tap."""
    out = ""
    for n in range(count):
        r = 30 + 26 * n
        out += (f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{AMBER}" stroke-width="6" '
                f'stroke-opacity="{0.9 - 0.3 * n}"/>')
    return out


def arrow_plate(x, y, w, h, direction):
    """A side or back arrow as the chrome draws it: a see-through plate with a cream head."""
    cx, cy = x + w / 2, y + h / 2
    if direction == "right":
        head = f"{cx + 20},{cy} {cx - 14},{cy + 24} {cx - 14},{cy - 24}"
    elif direction == "left":
        head = f"{cx - 20},{cy} {cx + 14},{cy + 24} {cx + 14},{cy - 24}"
    else:
        head = f"{cx},{cy + 16} {cx - 26},{cy - 12} {cx + 26},{cy - 12}"
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="12" fill="{NAVY}" fill-opacity="0.7" '
            f'{LINE}/><polygon points="{head}" fill="{CREAM}" {LINE}/>')


def screen(x, y, w, h):
    """A phone's view of the station: the navy night over a slate floor."""
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="16" fill="{NAVY}" {LINE}/>'
            f'<rect x="{x + 6}" y="{y + h * 0.62}" width="{w - 12}" height="{h * 0.38 - 6}" fill="{SLATE}"/>')


def strip(x, y, slots, chosen=None, item=None):
    """The item strip: a row of slots, the chosen one with an amber rim."""
    out = f'<rect x="{x}" y="{y}" width="{slots * 90 + 20}" height="110" rx="14" fill="{SLATE_LIGHT}" {LINE}/>'
    for n in range(slots):
        sx = x + 10 + n * 90
        rim = AMBER if n == chosen else INK
        out += f'<rect x="{sx + 5}" y="{y + 15}" width="80" height="80" rx="10" fill="{SLATE}" stroke="{rim}" stroke-width="{8 if n == chosen else 4}"/>'
        if n == 0 and item:
            out += item(sx + 45, y + 55, 0.8)
    return out


def key(x, y, scale=1.0):
    """The item of the cards: a brass-coloured key, told by its shape."""
    return (f'<g transform="translate({x} {y}) scale({scale})">'
            f'<circle cx="-22" cy="0" r="20" fill="{AMBER}" {LINE}/><circle cx="-22" cy="0" r="7" fill="{SLATE}"/>'
            f'<path d="M -2 -7 L 38 -7 L 38 7 L 30 7 L 30 17 L 20 17 L 20 7 L -2 7 Z" fill="{AMBER}" {LINE}/></g>')


def door(x, y, w, h):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="6" fill="{WOOD}" {LINE}/>'
            f'<rect x="{x + 14}" y="{y + 14}" width="{w - 28}" height="{h * 0.4}" rx="4" fill="{WOOD_LIGHT}"/>'
            f'<circle cx="{x + w - 22}" cy="{y + h * 0.58}" r="9" fill="{CREAM}" {LINE}/>')


def dashed(d):
    return (f'<path d="{d}" fill="none" stroke="{AMBER}" stroke-width="6" stroke-dasharray="16 12" '
            f'stroke-linecap="round"/>')


def icon_plate(x, y, inner):
    return (f'<rect x="{x}" y="{y}" width="110" height="110" rx="18" fill="{SIGN_BLUE}" {LINE}/>'
            f'<rect x="{x + 9}" y="{y + 9}" width="92" height="92" rx="12" fill="none" stroke="{CREAM}" '
            f'stroke-width="3" stroke-opacity="0.8"/>' + inner)


def card_turn():
    s = screen(150, 40, 500, 380)
    s += arrow_plate(162, 170, 60, 90, "left") + arrow_plate(578, 170, 60, 90, "right")
    s += arrow_plate(360, 352, 80, 56, "back")
    # The turn itself: a curved arrow over the view.
    s += (f'<path d="M 300 130 Q 400 70 500 130" fill="none" stroke="{CREAM}" stroke-width="8" '
          f'stroke-linecap="round"/><polygon points="516,142 486,140 502,114" fill="{CREAM}" {LINE}/>')
    return s + rings(608, 215) + hand(608, 215, 0.95)


def card_look():
    s = screen(40, 60, 330, 400) + door(150, 150, 110, 200)
    s += dashed("M 390 260 L 450 260") + f'<polygon points="470,260 446,276 446,244" fill="{AMBER}"/>'
    # The close-up: the door's handle and lock, square on.
    s += f'<rect x="490" y="60" width="270" height="400" rx="16" fill="{WOOD}" {LINE}/>'
    s += f'<rect x="510" y="80" width="230" height="150" rx="8" fill="{WOOD_LIGHT}"/>'
    s += f'<circle cx="700" cy="300" r="34" fill="{CREAM}" {LINE}/><rect x="690" y="350" width="22" height="46" rx="6" fill="{SLATE}" {LINE}/>'
    return s + rings(205, 230) + hand(205, 230, 0.85)


def card_take():
    s = screen(40, 30, 500, 300) + key(300, 260, 1.3)
    s += strip(430, 390, 3)
    s += dashed("M 340 280 Q 420 360 470 420") + f'<polygon points="486,440 456,430 478,408" fill="{AMBER}"/>'
    s += key(485, 445, 0.8)
    return s + rings(290, 250) + hand(290, 250, 0.8)


def card_use():
    s = screen(250, 20, 510, 340) + door(430, 60, 130, 250)
    s += strip(40, 390, 3, chosen=0, item=key)
    s += dashed("M 150 380 Q 250 200 520 200")
    return s + rings(538, 200) + hand(538, 200, 0.8)


def card_examine():
    s = strip(40, 370, 3, item=key)
    # The item's own panel, enlarged.
    s += f'<rect x="370" y="30" width="390" height="300" rx="18" fill="{PAPER}" {LINE}/>' + key(585, 180, 3.2)
    s += dashed("M 150 360 Q 200 200 350 180")
    return s + rings(95, 425, 2) + hand(95, 425, 0.75)


def card_menu():
    s = f'<rect x="30" y="40" width="740" height="170" rx="18" fill="{SLATE}" {LINE}/>'
    bars = "".join(f'<rect x="88" y="{y}" width="64" height="14" rx="7" fill="{CREAM}"/>' for y in (88, 112, 136))
    s += icon_plate(65, 70, bars)
    s += icon_plate(245, 70, f'<rect x="275" y="92" width="50" height="66" rx="4" fill="{PAPER}" {LINE}/>'
                    f'<path d="M 285 112 L 315 112 M 285 128 L 315 128" stroke="#b8ad94" stroke-width="3"/>')
    s += icon_plate(425, 70, f'<polygon points="448,95 470,88 492,95 514,88 514,150 492,157 470,150 448,157" fill="{PAPER}" {LINE}/>')
    s += icon_plate(605, 70, f'<rect x="628" y="95" width="64" height="52" rx="6" fill="{STEEL}" {LINE}/>'
                    f'<circle cx="660" cy="121" r="14" fill="{CREAM}" {LINE}/>')
    # A hint as a lit lamp: the menu is where help waits.
    s += (f'<circle cx="400" cy="380" r="70" fill="{AMBER}" fill-opacity="0.25"/>'
          f'<circle cx="400" cy="380" r="40" fill="#ffd98a" {LINE}/>'
          f'<rect x="384" y="418" width="32" height="30" rx="4" fill="{STEEL}" {LINE}/>')
    return s + rings(120, 125) + hand(120, 125, 0.8)


CARDS = {
    "howto_turn": card_turn,
    "howto_look": card_look,
    "howto_take": card_take,
    "howto_use": card_use,
    "howto_examine": card_examine,
    "howto_menu": card_menu,
}

for name, draw in CARDS.items():
    body = draw()
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}">\n'
           f'  <!-- A "How to play" card: {name[6:]}. -->\n'
           f'  <!-- Written by tools/art/howto.py; change the script and run it again. -->\n'
           f'  <rect x="0" y="0" width="{W}" height="{H}" rx="24" fill="{SLATE}"/>\n'
           f'  {body}\n</svg>\n')
    with open(f"assets/art/{name}.svg", "w") as f:
        f.write(svg)
