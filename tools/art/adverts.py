#!/usr/bin/env python3
"""Writes the house adverts' cards into assets/art/: the game's own things (the album, the hints in the
menu, the maker's journal, the Brambleton app, the maker's social page) in the station's style, each as a
banner strip and as a full-screen card. The words ("Advert", the line of each card) are game text that
the advert overlay draws over them (src/platform/draw_list.cpp). Run from the repository's root:
python3 tools/art/adverts.py. The drawings follow docs/art.md.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (  # noqa: E402
    NAVY, SLATE, SLATE_L, STEEL, STEEL_L, CREAM, PAPER, AMBER, AMBER_P, WOOD, WOOD_L, RED, GREEN, BLUE,
    YELLOW, PAPER_LINE, Drawing)

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Banner strips are drawn at the 1080-pixel screen's banner height and stretched to the banner's size;
# the full-screen card is the card rectangle of a 1080x1920 screen.
BANNER = (1080, 160)
CARD = (864, 692)


def album(d, cx, cy, s):
    """The photo album open, a photo with a mountain and a sun on its right page."""
    d.rect(cx - 60 * s, cy - 42 * s, 120 * s, 84 * s, WOOD, rx=6 * s)
    d.rect(cx - 54 * s, cy - 36 * s, 52 * s, 72 * s, PAPER, ink=3 * s)
    d.rect(cx + 2 * s, cy - 36 * s, 52 * s, 72 * s, PAPER, ink=3 * s)
    d.rect(cx + 8 * s, cy - 26 * s, 40 * s, 34 * s, BLUE, ink=3 * s)
    d.poly([(cx + 8 * s, cy + 8 * s), (cx + 22 * s, cy - 10 * s), (cx + 34 * s, cy + 8 * s)], GREEN, ink=2 * s)
    d.circle(cx + 38 * s, cy - 17 * s, 5 * s, AMBER, ink=False)
    for k in range(3):
        d.line_(cx - 46 * s, cy - 18 * s + k * 16 * s, cx - 10 * s, cy - 18 * s + k * 16 * s, PAPER_LINE, 3 * s)


def hint(d, cx, cy, s):
    """A lit lamp, the hint's sign."""
    d.circle(cx, cy - 14 * s, 60 * s, d.pool(f"hintpool{int(s * 10)}", cx, cy - 14 * s, 60 * s, 0.6), ink=False)
    d.circle(cx, cy - 14 * s, 30 * s, AMBER_P, ink=4 * s)
    d.rect(cx - 14 * s, cy + 14 * s, 28 * s, 26 * s, STEEL, ink=4 * s, rx=4 * s)
    for k in range(2):
        d.line_(cx - 14 * s, cy + 23 * s + k * 9 * s, cx + 14 * s, cy + 23 * s + k * 9 * s, STEEL_L, 3 * s)
    d.line_(cx - 8 * s, cy - 20 * s, cx, cy - 8 * s, AMBER, 4 * s)
    d.line_(cx, cy - 8 * s, cx + 8 * s, cy - 20 * s, AMBER, 4 * s)


def journal(d, cx, cy, s):
    """The maker's journal: a notebook on its rings, a pencil across it."""
    d.rect(cx - 44 * s, cy - 50 * s, 88 * s, 100 * s, PAPER, rx=4 * s)
    for k in range(5):
        d.line_(cx - 32 * s, cy - 26 * s + k * 15 * s, cx + 34 * s, cy - 26 * s + k * 15 * s, PAPER_LINE, 3 * s)
    for k in range(4):
        d.circle(cx - 44 * s, cy - 36 * s + k * 24 * s, 6 * s, STEEL_L, ink=3 * s)
    d.poly([(cx + 10 * s, cy + 46 * s), (cx + 54 * s, cy - 20 * s), (cx + 64 * s, cy - 12 * s),
            (cx + 20 * s, cy + 54 * s)], YELLOW, ink=3 * s)
    d.poly([(cx + 10 * s, cy + 46 * s), (cx + 20 * s, cy + 54 * s), (cx + 6 * s, cy + 60 * s)], PAPER, ink=3 * s)


def app(d, cx, cy, s):
    """The Brambleton app: a phone, a little green train on its screen."""
    d.rect(cx - 36 * s, cy - 58 * s, 72 * s, 116 * s, SLATE, rx=10 * s)
    d.rect(cx - 28 * s, cy - 46 * s, 56 * s, 84 * s, BLUE, ink=3 * s)
    d.rect(cx - 20 * s, cy - 14 * s, 40 * s, 24 * s, GREEN, ink=3 * s, rx=5 * s)
    d.rect(cx - 14 * s, cy - 9 * s, 10 * s, 9 * s, AMBER_P, ink=2 * s)
    d.rect(cx + 4 * s, cy - 9 * s, 10 * s, 9 * s, AMBER_P, ink=2 * s)
    d.line_(cx - 26 * s, cy + 16 * s, cx + 26 * s, cy + 16 * s, STEEL_L, 3 * s)
    d.circle(cx, cy + 48 * s, 5 * s, STEEL, ink=2 * s)


def social(d, cx, cy, s):
    """The maker's social page: a speech bubble with three dots."""
    d.path(f"M {cx - 56 * s} {cy - 40 * s} h {112 * s} a {10 * s} {10 * s} 0 0 1 {10 * s} {10 * s} v {54 * s} "
           f"a {10 * s} {10 * s} 0 0 1 {-10 * s} {10 * s} h {-70 * s} l {-24 * s} {22 * s} v {-22 * s} "
           f"h {-18 * s} a {10 * s} {10 * s} 0 0 1 {-10 * s} {-10 * s} v {-54 * s} "
           f"a {10 * s} {10 * s} 0 0 1 {10 * s} {-10 * s} z", PAPER, ink=4 * s)
    for k in (-1, 0, 1):
        d.circle(cx + k * 30 * s, cy - 3 * s, 8 * s, RED if k == 0 else SLATE_L, ink=False)


CARDS = [("album", album), ("hints", hint), ("journal", journal), ("app", app), ("social", social)]


def plate(d, w, h, gid):
    """The station's enamel plate: navy, lit from the top, a cream rule inside its rim."""
    d.rect(0, 0, w, h, d.lin(gid, 0, 0, 0, h, [(0, SLATE), (1, NAVY)]), ink=False)
    d.rect(8, 8, w - 16, h - 16, "none", ink=False, stroke=CREAM, stroke_width=4, rx=10)


def write(name, d):
    with open(os.path.join(ROOT, "assets", "art", name + ".svg"), "w") as f:
        f.write(d.text())


def main():
    for key, icon in CARDS:
        w, h = BANNER
        d = Drawing(w, h, f"house advert, banner: {key}; its words are game text")
        plate(d, w, h, "plate")
        d.rect(24, 18, h - 36, h - 36, SLATE_L, ink=4, rx=12)
        icon(d, 24 + (h - 36) / 2, h / 2, 0.9)
        write(f"advert_banner_{key}", d)

        w, h = CARD
        d = Drawing(w, h, f"house advert, full screen: {key}; its words are game text")
        plate(d, w, h, "plate")
        d.rect(w / 2 - 170, 70, 340, 300, SLATE_L, ink=6, rx=24)
        icon(d, w / 2, 220, 2.2)
        write(f"advert_card_{key}", d)


main()
