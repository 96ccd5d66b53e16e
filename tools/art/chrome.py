#!/usr/bin/env python3
"""Writes the drawings of the chrome and of the puzzles' parts into assets/art/.

One script for all of them keeps the plates, rims, bolts and faces alike from the top bar to the last
wheel. Run it from the repository's root (python3 tools/art/chrome.py) and commit its output with it;
the drawings follow docs/art.md: the palette, one ink line of 6 canvas units, no words, and each viewBox
the size of the object that shows it.
"""

import math
import os
import sys

# The palette of docs/art.md.
from svgkit import (  # noqa: E402  (the one palette of docs/art.md)
    NIGHT, INK, NAVY, SLATE, SLATE_L, STEEL, STEEL_L, CREAM, PAPER, AMBER, AMBER_P, WOOD, WOOD_L, RED, RED_L,
    RED_S as RED_D, GREEN, BLUE, YELLOW)

LINE = 6  # the one line weight, in canvas units
FINE = 3


def mix(a, b, t):
    """A colour t of the way from a to b: the palette's colours are mixed along a gradient."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def n(v):
    """A number as short as it reads."""
    v = round(v, 2)
    return str(int(v)) if v == int(v) else str(v)


def attrs(d):
    out = []
    for k, v in d.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.replace("_", "-"), n(v) if isinstance(v, (int, float)) else v))
    return " ".join(out)


def ink(width=LINE):
    return {"stroke": INK, "stroke_width": width, "stroke_linejoin": "round"}


class Svg:
    def __init__(self, w, h, note):
        self.w, self.h, self.note = w, h, note
        self.defs, self.body = [], []
        self.ids = set()

    def linear(self, gid, x1, y1, x2, y2, stops):
        if gid in self.ids:
            return "url(#%s)" % gid
        self.ids.add(gid)
        s = ['<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
             % (gid, n(x1), n(y1), n(x2), n(y2))]
        s += ['  %s' % stop(*st) for st in stops]
        s.append("</linearGradient>")
        self.defs.append(s)
        return "url(#%s)" % gid

    def radial(self, gid, cx, cy, r, stops):
        if gid in self.ids:
            return "url(#%s)" % gid
        self.ids.add(gid)
        s = ['<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">'
             % (gid, n(cx), n(cy), n(r))]
        s += ['  %s' % stop(*st) for st in stops]
        s.append("</radialGradient>")
        self.defs.append(s)
        return "url(#%s)" % gid

    def add(self, tag, **a):
        self.body.append("<%s %s/>" % (tag, attrs(a)))

    def comment(self, text):
        self.body.append("<!-- %s -->" % text)

    def rect(self, x, y, w, h, **a):
        self.add("rect", x=x, y=y, width=w, height=h, **a)

    def circle(self, cx, cy, r, **a):
        self.add("circle", cx=cx, cy=cy, r=r, **a)

    def ellipse(self, cx, cy, rx, ry, **a):
        self.add("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **a)

    def line(self, x1, y1, x2, y2, **a):
        self.add("line", x1=x1, y1=y1, x2=x2, y2=y2, **a)

    def poly(self, pts, **a):
        self.add("polygon", points=" ".join("%s,%s" % (n(x), n(y)) for x, y in pts), **a)

    def polyline(self, pts, **a):
        self.add("polyline", points=" ".join("%s,%s" % (n(x), n(y)) for x, y in pts), **a)

    def path(self, d, **a):
        self.add("path", d=d, **a)

    def text(self):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s">' % (n(self.w), n(self.h)),
               "  <!-- %s -->" % self.note]
        if self.defs:
            out.append("  <defs>")
            for d in self.defs:
                out += ["    " + line for line in d]
            out.append("  </defs>")
        out += ["  " + b for b in self.body]
        out.append("</svg>")
        return "\n".join(out) + "\n"


def stop(offset, colour, opacity=None):
    s = '<stop offset="%s" stop-color="%s"' % (n(offset), colour)
    if opacity is not None:
        s += ' stop-opacity="%s"' % n(opacity)
    return s + "/>"


DRAWINGS = {}


def drawing(name, w, h, note):
    def wrap(f):
        def make():
            s = Svg(w, h, note)
            f(s)
            return s.text()
        DRAWINGS[name] = make
        return f
    return wrap


# ---------------------------------------------------------------------------------------------------------
# Shared parts

def plate(s, x, y, w, h, fill=BLUE, rim=CREAM, r=16, rim_inset=11):
    """An enamel plate: the station's sign in sign blue with its cream rim, as the title's buttons."""
    s.rect(x + 3, y + 3, w - 6, h - 6, rx=r, fill=fill, **ink())
    if rim:
        s.rect(x + rim_inset, y + rim_inset, w - 2 * rim_inset, h - 2 * rim_inset, rx=max(r - 6, 4),
               fill="none", stroke=rim, stroke_width=FINE)


def bolt(s, cx, cy, r=8):
    s.circle(cx, cy, r, fill=STEEL_L, stroke=INK, stroke_width=FINE)
    s.line(cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55, stroke=STEEL, stroke_width=2)


def steel_frame(s, x, y, w, h, gid, r=18):
    """A steel bezel lit from above."""
    g = s.linear(gid, 0, y, 0, y + h, [(0, STEEL), (1, SLATE_L)])
    s.rect(x + 3, y + 3, w - 6, h - 6, rx=r, fill=g, **ink())


def chevron(s, cx, cy, size, direction, fill=CREAM):
    """A solid arrow head pointing up, down, left or right, in cream with the ink line."""
    a = size / 2
    pts = {"up": [(cx, cy - a), (cx + a, cy + a * 0.55), (cx - a, cy + a * 0.55)],
           "down": [(cx, cy + a), (cx - a, cy - a * 0.55), (cx + a, cy - a * 0.55)],
           "left": [(cx - a, cy), (cx + a * 0.55, cy - a), (cx + a * 0.55, cy + a)],
           "right": [(cx + a, cy), (cx - a * 0.55, cy + a), (cx - a * 0.55, cy - a)]}[direction]
    s.poly(pts, fill=fill, **ink())


def icon_plate(s, size=140):
    """The top bar's icons: a square enamel plate, lit a little from above."""
    g = s.linear("plate", 0, 0, 0, size, [(0, mix(BLUE, STEEL, 0.3)), (1, BLUE)])
    s.rect(3, 3, size - 6, size - 6, rx=22, fill=g, **ink())
    s.rect(12, 12, size - 24, size - 24, rx=15, fill="none", stroke=CREAM, stroke_width=FINE,
           stroke_opacity=0.8)


# ---------------------------------------------------------------------------------------------------------
# The chrome: the bars, the item strip, the icons, the arrows

@drawing("chrome_bar_bottom", 1080, 310, "The bottom band under the item strip: the dark platform edge the "
         "strip rests on, with a steel lip along its top.")
def _(s):
    g = s.linear("band", 0, 0, 0, 310, [(0, SLATE), (1, NIGHT)])
    s.rect(0, 0, 1080, 310, fill=NAVY)
    s.rect(0, 0, 1080, 310, fill=g)
    s.rect(-10, 0, 1100, 14, fill=STEEL, **ink())
    s.line(0, 300, 1080, 300, stroke=SLATE, stroke_width=FINE)


@drawing("chrome_bar_top", 1080, 310, "The top band behind the menu, memo, map and album icons: the dark "
         "canopy with a steel lip along its foot.")
def _(s):
    g = s.linear("band", 0, 0, 0, 310, [(0, NIGHT), (1, SLATE)])
    s.rect(0, 0, 1080, 310, fill=NAVY)
    s.rect(0, 0, 1080, 310, fill=g)
    s.rect(-10, 296, 1100, 14, fill=STEEL, **ink())
    s.line(0, 10, 1080, 10, stroke=SLATE, stroke_width=FINE)


@drawing("chrome_itembox", 900, 180, "The item strip's tray: a steel rack with a dark channel where the "
         "slots sit, wide enough for a page of eight.")
def _(s):
    steel_frame(s, 0, 0, 900, 180, "tray", r=20)
    s.rect(8, 10, 884, 160, rx=12, fill=NIGHT, **ink(FINE))
    for x in (22, 878):
        for y in (22, 158):
            bolt(s, x, y, 6)


@drawing("chrome_slot", 100, 100, "One slot of the item strip: a square well, its top in shadow and its "
         "bottom edge caught by the light.")
def _(s):
    g = s.linear("well", 0, 0, 0, 100, [(0, NIGHT), (1, SLATE_L)])
    s.rect(3, 3, 94, 94, rx=12, fill=g, **ink())
    s.rect(12, 12, 76, 76, rx=8, fill="none", stroke=SLATE_L, stroke_width=FINE)
    s.line(16, 90, 84, 90, stroke=STEEL, stroke_width=FINE, stroke_linecap="round")


def page_arrow(direction):
    def f(s):
        steel_frame(s, 0, 0, 88, 160, "steel", r=16)
        s.rect(11, 12, 66, 136, rx=10, fill=SLATE, **ink(FINE))
        chevron(s, 44, 80, 48, direction)
    return f


drawing("chrome_page_left", 88, 160, "The item strip's left paging arrow: a steel plate with a cream "
        "arrow head.")(page_arrow("left"))
drawing("chrome_page_right", 88, 160, "The item strip's right paging arrow: a steel plate with a cream "
        "arrow head.")(page_arrow("right"))


@drawing("chrome_icon_menu", 140, 140, "The menu icon: an enamel plate with three cream bars; its caption "
         "is game text under it.")
def _(s):
    icon_plate(s)
    for y in (44, 70, 96):
        s.rect(34, y - 8, 72, 16, rx=8, fill=CREAM, **ink(FINE))


@drawing("chrome_icon_memo", 140, 140, "The memo icon: a pad of paper with its ruled lines and a pencil "
         "across it.")
def _(s):
    icon_plate(s)
    s.rect(36, 30, 60, 80, rx=5, fill=PAPER, **ink(FINE))
    s.rect(36, 30, 60, 12, rx=4, fill=RED_L, **ink(FINE))
    for y in (58, 72, 86):
        s.line(44, y, 88, y, stroke=STEEL, stroke_width=FINE, stroke_linecap="round")
    # The pencil, from lower left to upper right, over the pad.
    s.poly([(70, 112), (64, 104), (100, 56), (108, 62)], fill=AMBER, **ink(FINE))
    s.poly([(100, 56), (108, 62), (112, 48)], fill=STEEL_L, **ink(FINE))
    s.poly([(70, 112), (64, 104), (60, 116)], fill=WOOD_L, **ink(FINE))


@drawing("chrome_icon_map", 140, 140, "The shortcut map icon: a folded map with a line between two "
         "stations and a round pin.")
def _(s):
    icon_plate(s)
    s.poly([(28, 40), (54, 32), (84, 42), (112, 34), (112, 102), (84, 110), (54, 100), (28, 108)],
           fill=PAPER, **ink(FINE))
    s.poly([(54, 32), (84, 42), (84, 110), (54, 100)], fill=STEEL_L)
    s.line(54, 32, 54, 100, stroke=INK, stroke_width=FINE)
    s.line(84, 42, 84, 110, stroke=INK, stroke_width=FINE)
    s.polyline([(38, 92), (62, 66), (80, 80), (102, 54)], fill="none", stroke=GREEN, stroke_width=LINE,
               stroke_linecap="round", stroke_linejoin="round")
    s.circle(38, 92, 6, fill=CREAM, **ink(FINE))
    s.circle(102, 50, 12, fill=RED, **ink(FINE))
    s.circle(102, 50, 4, fill=PAPER)


def camera(s, k=1.0, dx=0.0, dy=0.0):
    """The album's camera, its lens and its lit flash, drawn for a 140-unit plate scaled by k."""
    def p(x, y):
        return (dx + x * k, dy + y * k)
    s.rect(*p(26, 46), 88 * k, 62 * k, rx=10 * k, fill=SLATE_L, **ink(FINE))
    s.poly([p(48, 46), p(56, 34), p(84, 34), p(92, 46)], fill=STEEL, **ink(FINE))
    s.circle(*p(70, 77), 22 * k, fill=STEEL_L, **ink(FINE))
    s.circle(*p(70, 77), 12 * k, fill=NAVY, **ink(FINE))
    s.circle(*p(66, 73), 4 * k, fill=CREAM)
    s.rect(*p(94, 54), 12 * k, 8 * k, rx=2 * k, fill=AMBER_P, **ink(2))


@drawing("chrome_icon_album", 140, 140, "The album icon: the camera that takes the photos, its lens and "
         "its lit flash.")
def _(s):
    icon_plate(s)
    camera(s)


@drawing("chrome_camera_mark", 130, 130, "A camera mark in a view: a small enamel plate with the album's "
         "camera, its flash throwing rays, where a photo for the album can be taken.")
def _(s):
    # Smaller than the 130-unit hot spot, so that the plate reads as a sign hung in the view rather than
    # a button of the top bar; the album icon's look, so that the player connects the two.
    g = s.linear("plate", 0, 14, 0, 116, [(0, mix(BLUE, STEEL, 0.3)), (1, BLUE)])
    s.rect(17, 17, 96, 96, rx=16, fill=g, **ink())
    s.rect(25, 25, 80, 80, rx=10, fill="none", stroke=CREAM, stroke_width=FINE, stroke_opacity=0.8)
    k = 0.68
    dx, dy = 65 - 70 * k, 65 - 71 * k
    camera(s, k, dx, dy)
    # The flash's rays: what tells a camera mark from the icon, besides its place.
    fx, fy = dx + 100 * k, dy + 58 * k
    for a in (-60, -20, 20):
        r = math.radians(a)
        s.line(fx + 9 * math.cos(r), fy + 9 * math.sin(r), fx + 17 * math.cos(r), fy + 17 * math.sin(r),
               stroke=AMBER_P, stroke_width=FINE, stroke_linecap="round")


@drawing("chrome_icon_close", 140, 140, "The close button of the map, the album, the memo pad and the "
         "menu: an enamel plate with a cream cross.")
def _(s):
    icon_plate(s)
    for (x1, y1, x2, y2) in ((44, 44, 96, 96), (96, 44, 44, 96)):
        s.line(x1, y1, x2, y2, stroke=INK, stroke_width=26, stroke_linecap="round")
        s.line(x1, y1, x2, y2, stroke=CREAM, stroke_width=16, stroke_linecap="round")


def side_arrow(direction):
    def f(s):
        s.rect(3, 3, 124, 174, rx=22, fill=NAVY, fill_opacity=0.55, stroke=INK, stroke_width=LINE,
               stroke_opacity=0.7)
        s.rect(12, 12, 106, 156, rx=15, fill="none", stroke=CREAM, stroke_width=FINE, stroke_opacity=0.5)
        chevron(s, 65, 90, 74, direction)
    return f


drawing("chrome_arrow_left", 130, 180, "The left arrow at the picture's edge: a see-through plate with a "
        "cream arrow head.")(side_arrow("left"))
drawing("chrome_arrow_right", 130, 180, "The right arrow at the picture's edge: a see-through plate with a "
        "cream arrow head.")(side_arrow("right"))


@drawing("chrome_arrow_back", 200, 130, "The back arrow at the foot of the picture: a see-through plate with "
         "a cream arrow head pointing down, the way back.")
def _(s):
    s.rect(3, 3, 194, 124, rx=22, fill=NAVY, fill_opacity=0.55, stroke=INK, stroke_width=LINE,
           stroke_opacity=0.7)
    s.rect(12, 12, 176, 106, rx=15, fill="none", stroke=CREAM, stroke_width=FINE, stroke_opacity=0.5)
    chevron(s, 100, 62, 70, "down")


# ---------------------------------------------------------------------------------------------------------
# Panels, buttons, the map, the album, the memo pad

def panel(w, h, face=(SLATE, NAVY), face_id="board", glow_opacity=0.16, ground=NAVY, rim=(CREAM, 0.55),
          side_bolts=True):
    """The station's notice board in a steel frame, lit from a lamp above; its words are game text."""
    def f(s):
        frame = s.linear("frame", 0, 0, 0, h, [(0, STEEL), (1, SLATE_L)])
        board = s.linear(face_id, 0, 0, 0, h, [(0, face[0]), (1, face[1])])
        glow = s.radial("glow", w / 2, 0, 760 * w / 1000, [(0, AMBER, glow_opacity), (1, AMBER, 0)])
        s.rect(0, 0, w, h, fill=ground)
        s.rect(3, 3, w - 6, h - 6, rx=28, fill=frame, **ink())
        s.rect(30, 30, w - 60, h - 60, rx=16, fill=board, **ink())
        s.rect(30, 30, w - 60, h - 60, rx=16, fill=glow)
        s.rect(48, 48, w - 96, h - 96, rx=10, fill="none", stroke=rim[0], stroke_width=FINE, stroke_opacity=rim[1])
        for x in (16, w - 16):
            for y in (16, h - 16):
                bolt(s, x, y, 8)
        if side_bolts:
            for x in (16, w - 16):
                bolt(s, x, h / 2, 8)
    return f


drawing("chrome_panel", 1000, 1300, "An overlay panel (messages, the menu's pages, confirmations, hints "
        "and answers): the station's notice board in a steel frame, lit from a lamp above; its words are "
        "game text.")(panel(1000, 1300))
drawing("chrome_panel_hint", 1000, 800, "A hint or an answer, low over the view it is about so that the "
        "view shows above it, the same board; its words are game text.")(panel(1000, 800))
drawing("chrome_panel_notice", 960, 340, "The notice about the save over the game, the same board; its "
        "words are game text.")(panel(960, 340))
drawing("chrome_panel_card", 960, 580, "The card of an escape's record over the title, the same board; its "
        "words are game text.")(panel(960, 580))


drawing("chrome_album_solved", 210, 48, "The band across an album photo whose puzzle is solved: a signal "
        "green plate; its word is game text.")(lambda s: plate(s, 0, 0, 210, 48, fill=GREEN, r=10, rim_inset=7))
drawing("chrome_panel_item", 780, 900, "An item's zoom panel: a paper card in the boards' steel frame; the "
        "item's picture and name lie on it, so that the item's ink outline reads as on the strip.")(
    panel(780, 900, face=(PAPER, STEEL_L), face_id="card", glow_opacity=0.12, ground=STEEL_L, rim=(STEEL, 0.6),
          side_bolts=False))


def button(w, h):
    def f(s):
        plate(s, 0, 0, w, h, fill=BLUE)
        s.line(22, h - 16, w - 22, h - 16, stroke=NIGHT, stroke_width=FINE, stroke_opacity=0.6,
               stroke_linecap="round")
    return f


for name, (w, h), what in [
        ("chrome_button", (420, 150), "A button of the menu and its confirmations"),
        ("chrome_button_wide", (480, 150), "A wide button of a panel (show the answer, switch the trains)"),
        ("chrome_button_small", (360, 130), "A panel's cancel, back or close button"),
        ("chrome_button_back", (420, 130), "The way back to the game under every hint and answer"),
        ("chrome_button_wipe", (320, 100), "The memo pad's wipe button"),
        ("chrome_map_area", (320, 150), "An area's plate on the shortcut map")]:
    drawing(name, w, h, what + ": an enamel plate in sign blue with its cream rim; its caption is game "
            "text.")(button(w, h))


# The shortcut map's plates, in canvas units (x, y): areas 1 and 2 at the foot, 3 to 9 above.
AREAS = {1: (-200, -380), 2: (200, -380), 3: (-200, 420), 4: (200, 420), 5: (-200, 220), 6: (200, 220),
         7: (-200, 20), 8: (200, 20), 9: (-200, -180)}


def canvas_to_screen_box(x, y):
    return x + 540, 960 - y


@drawing("chrome_map_board", 1080, 1920, "The shortcut map: the station's line diagram on a sign-blue "
         "board, one stop a row, where the areas' plates (game objects) sit; its title is game text.")
def _(s):
    board = s.linear("board", 0, 0, 0, 1920, [(0, mix(BLUE, NIGHT, 0.35)), (1, mix(BLUE, NIGHT, 0.7))])
    glow = s.radial("glow", 540, 200, 1100, [(0, AMBER, 0.14), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1920, fill=NAVY)
    s.rect(0, 0, 1080, 1920, fill=board)
    s.rect(0, 0, 1080, 1920, fill=glow)
    # The board's frame, below the top bar, around the diagram.
    s.rect(40, 330, 1000, 1400, rx=26, fill="none", stroke=STEEL, stroke_width=14)
    s.rect(40, 330, 1000, 1400, rx=26, fill="none", **ink())
    s.rect(62, 352, 956, 1356, rx=16, fill="none", stroke=CREAM, stroke_width=FINE, stroke_opacity=0.6)
    # The line: one track up the middle, a branch to each plate and a stop where they meet.
    trunk = [canvas_to_screen_box(0, -380), canvas_to_screen_box(0, 420)]
    for width, colour in ((30, INK), (18, CREAM)):
        s.line(trunk[0][0], trunk[0][1] + 60, trunk[1][0], trunk[1][1] - 60, stroke=colour,
               stroke_width=width, stroke_linecap="round")
    for x, row in AREAS.values():
        x0, y0 = canvas_to_screen_box(0, row)
        for width, colour in ((22, INK), (10, STEEL_L)):
            s.line(x0, y0, x0 + x, y0, stroke=colour, stroke_width=width, stroke_linecap="round")
    # The track's sleepers along the trunk, a fine rhythm in the board's darker blue.
    for y in range(560, 1440, 44):
        s.line(520, y, 560, y, stroke=INK, stroke_width=FINE)
    for row in (420, 220, 20, -180, -380):
        x0, y0 = canvas_to_screen_box(0, row)
        s.circle(x0, y0, 26, fill=PAPER, **ink())
        s.circle(x0, y0, 10, fill=RED, **ink(FINE))
    # The end of the line, under the last stop.
    x0, y0 = canvas_to_screen_box(0, -380)
    s.rect(x0 - 50, y0 + 60, 100, 20, rx=6, fill=RED, **ink())


@drawing("chrome_album_board", 1080, 1920, "The album screen: an open photo album on the dark ground, its "
         "page of card with photo corners for the grid of photos (game objects); its title is game text.")
def _(s):
    ground = s.linear("ground", 0, 0, 0, 1920, [(0, NIGHT), (1, NAVY)])
    page = s.linear("page", 0, 300, 0, 1900, [(0, mix(WOOD, SLATE, 0.6)), (1, mix(WOOD, NIGHT, 0.75))])
    glow = s.radial("glow", 540, 300, 1100, [(0, AMBER, 0.16), (1, AMBER, 0)])
    s.rect(0, 0, 1080, 1920, fill=NAVY)
    s.rect(0, 0, 1080, 1920, fill=ground)
    # The album's cover behind the page, then the page of card.
    s.rect(14, 210, 1052, 1580, rx=30, fill=mix(RED_D, NIGHT, 0.2), **ink())
    s.rect(34, 236, 1012, 1528, rx=18, fill=page, **ink())
    s.rect(34, 236, 1012, 1528, rx=18, fill=glow)
    s.rect(52, 254, 976, 1492, rx=10, fill="none", stroke=STEEL_L, stroke_width=FINE, stroke_opacity=0.35)


@drawing("chrome_album_frame", 230, 160, "A place for a photo on the album's page: a sunk card with four "
         "paper corners, waiting for its photo.")
def _(s):
    s.rect(0, 0, 230, 160, fill=mix(WOOD, NIGHT, 0.7))
    s.rect(3, 3, 224, 154, rx=6, fill=mix(WOOD, NIGHT, 0.7), **ink())
    s.rect(14, 14, 202, 132, rx=3, fill="none", stroke=mix(WOOD, SLATE, 0.4), stroke_width=FINE,
           stroke_dasharray="8 8")
    for (x, y, dx, dy) in ((6, 6, 1, 1), (224, 6, -1, 1), (6, 154, 1, -1), (224, 154, -1, -1)):
        s.poly([(x, y), (x + 34 * dx, y), (x, y + 34 * dy)], fill=CREAM, **ink(FINE))


@drawing("chrome_memo_pad", 1000, 1300, "The memo pad: a wooden drawing board with a steel clip and a "
         "ledge at its foot where the wipe button sits; the sheet itself is the game's drawing surface.")
def _(s):
    wood = s.linear("wood", 0, 0, 0, 1300, [(0, WOOD_L), (1, WOOD)])
    s.rect(0, 0, 1000, 1300, fill=WOOD)
    s.rect(3, 3, 994, 1294, rx=26, fill=wood, **ink())
    # The grain of the board, fine lines in a darker wood.
    for i, y in enumerate(range(40, 1260, 90)):
        s.path("M 20 %d Q 500 %d 980 %d" % (y, y + (18 if i % 2 else -18), y + 6), fill="none",
               stroke=mix(WOOD, NIGHT, 0.25), stroke_width=FINE, stroke_opacity=0.5)
    # The ledge at the foot.
    ledge = s.linear("ledge", 0, 1150, 0, 1300, [(0, STEEL), (1, SLATE_L)])
    s.rect(24, 1160, 952, 116, rx=14, fill=ledge, **ink())
    for x in (60, 940):
        bolt(s, x, 1218, 9)


@drawing("media_video_frame", 860, 510, "The concourse screen's cabinet: a steel bezel round the picture, "
         "its mounting bolts and a small amber power lamp.")
def _(s):
    steel_frame(s, 0, 0, 860, 510, "bezel", r=26)
    s.rect(24, 24, 812, 462, rx=8, fill=NIGHT, **ink())
    for x in (14, 846):
        for y in (14, 496):
            bolt(s, x, y, 6)
    s.circle(430, 498, 5, fill=AMBER_P, **ink(2))


@drawing("media_video_screen", 800, 450, "The concourse screen before its clip plays: dark glass with a "
         "faint reflection of the hall's lamps.")
def _(s):
    glass = s.linear("glass", 0, 0, 0, 450, [(0, SLATE), (1, NIGHT)])
    s.rect(0, 0, 800, 450, fill=glass)
    s.poly([(60, 0), (230, 0), (120, 450), (0, 450), (0, 240)], fill=STEEL_L, fill_opacity=0.06)
    s.poly([(300, 0), (340, 0), (230, 450), (190, 450)], fill=STEEL_L, fill_opacity=0.05)


def groove(w, h, notch):
    """A slider's steel groove with its notches; the game draws the played part and the handle over it."""
    def f(s):
        s.rect(3, 3, w - 6, h - 6, rx=20, fill=SLATE_L, **ink())
        top = h // 2 - 11
        s.rect(24, top, w - 48, 22, rx=11, fill=NIGHT, **ink(FINE))
        for x in range(24, w, notch):
            s.line(x, 2 * top, x, 2 * top + 8, stroke=STEEL, stroke_width=FINE)
    return f


drawing("media_video_slider", 640, 90, "The screen's seek bar: a steel groove; the game draws the played "
        "part and the handle over it.")(groove(640, 90, 74))
drawing("chrome_volume_slider", 560, 88, "The volume slider of More options: the seek bar's steel groove, "
        "short enough to leave its label room inside the page's frame.")(groove(560, 88, 64))


@drawing("media_video_timer", 160, 60, "The screen's clock: a small dark display in a steel rim; its digits are "
         "game text in amber.")
def _(s):
    s.rect(3, 3, 154, 54, rx=10, fill=SLATE_L, **ink())
    s.rect(12, 11, 136, 38, rx=4, fill=NIGHT, **ink(FINE))


def video_button(symbol):
    def f(s):
        plate(s, 0, 0, 220, 110, fill=SLATE_L)
        cx, cy = 110, 55
        if symbol == "play":
            s.poly([(cx - 20, cy - 28), (cx + 30, cy), (cx - 20, cy + 28)], fill=CREAM, **ink())
        elif symbol == "pause":
            for x in (cx - 22, cx + 6):
                s.rect(x, cy - 26, 16, 52, rx=3, fill=CREAM, **ink())
        else:
            # Back to the start: a bar and a head pointing at it.
            s.rect(cx - 34, cy - 26, 12, 52, rx=3, fill=CREAM, **ink())
            s.poly([(cx - 20, cy), (cx + 28, cy - 28), (cx + 28, cy + 28)], fill=CREAM, **ink())
    return f


for sym, what in (("play", "plays the clip"), ("pause", "holds it"), ("reset", "returns it to its start")):
    drawing("media_video_" + sym, 220, 110, "A button under the concourse screen that %s: a steel plate "
            "with the sign players know." % what)(video_button(sym))


# ---------------------------------------------------------------------------------------------------------
# The puzzles

@drawing("chrome_caption", 760, 90, "The small caption over a view that answers a tap which did nothing "
         "(a locked door, an item with no use there, a plain thing looked at): a dark enamel plate with a "
         "thin cream rim; its words are game text.")
def _(s):
    plate(s, 0, 0, 760, 90, fill=mix(NIGHT, BLUE, 0.25), rim=CREAM, r=20, rim_inset=8)


@drawing("chrome_tap_ring", 200, 200, "The mark of a tap on a view that meets nothing there: a soft cream ring "
         "round a faint amber glow, inked thinly so that it reads on a light wall and on a dark floor; the "
         "game grows and fades it where the finger landed.")
def _(s):
    glow = s.radial("glow", 100, 100, 92, [(0, AMBER, 0.4), (0.65, AMBER, 0.15), (1, AMBER, 0)])
    s.circle(100, 100, 92, fill=glow)
    s.circle(100, 100, 66, fill="none", stroke=INK, stroke_width=LINE + 6, stroke_opacity=0.5)
    s.circle(100, 100, 66, fill="none", stroke=CREAM, stroke_width=LINE + 2)


for w, h, name in ((900, 80, "puzzle_caption"), (900, 70, "puzzle_caption_low")):
    def f(s, w=w, h=h):
        plate(s, 0, 0, w, h, fill=BLUE, r=14, rim_inset=9)
    drawing(name, w, h, "The plate over a puzzle that says what to do; its words are game text.")(f)


def arrow_button(w, h, direction):
    def f(s):
        plate(s, 0, 0, w, h, fill=BLUE)
        chevron(s, w / 2, h / 2, min(w, h) * 0.5, direction)
    return f


drawing("puzzle_button_up", 160, 130, "A letter wheel's up button: an enamel plate with an arrow head up.")(
    arrow_button(160, 130, "up"))
drawing("puzzle_button_down", 160, 130, "A letter wheel's down button: an enamel plate with an arrow head "
        "down.")(arrow_button(160, 130, "down"))
drawing("puzzle_blind_up", 200, 150, "The blind's raise button: an enamel plate with an arrow head up.")(
    arrow_button(200, 150, "up"))
drawing("puzzle_blind_down", 200, 150, "The blind's lower button: an enamel plate with an arrow head "
        "down.")(arrow_button(200, 150, "down"))


def arrow_button_pressed(w, h, direction):
    """The same plate pushed in: it sinks into a dark well and its arrow head goes amber, so that a press
    shows even where the blind cannot move further."""
    def f(s):
        s.rect(0, 0, w, h, rx=16, fill=NIGHT)
        plate(s, 6, 8, w - 12, h - 12, fill=mix(BLUE, NIGHT, 0.35), rim=AMBER, r=14, rim_inset=9)
        chevron(s, w / 2, h / 2 + 3, min(w, h) * 0.46, direction, fill=AMBER_P)
    return f


drawing("puzzle_blind_up_pressed", 200, 150, "The blind's raise button pushed in: sunk in its well, the "
        "arrow head lit amber.")(arrow_button_pressed(200, 150, "up"))
drawing("puzzle_blind_down_pressed", 200, 150, "The blind's lower button pushed in: sunk in its well, the "
        "arrow head lit amber.")(arrow_button_pressed(200, 150, "down"))


def drum(s, w, h, gid="drum"):
    """A wheel's face: a cream drum, darker where it turns away at the top and the bottom."""
    g = s.linear(gid, 0, 0, 0, h, [(0, STEEL_L), (0.22, PAPER), (0.78, PAPER), (1, STEEL_L)])
    s.rect(0, 0, w, h, fill=PAPER)
    s.rect(3, 3, w - 6, h - 6, rx=8, fill=g, **ink())
    s.line(10, 16, w - 10, 16, stroke=mix(STEEL_L, STEEL, 0.5), stroke_width=FINE)
    s.line(10, h - 16, w - 10, h - 16, stroke=mix(STEEL_L, STEEL, 0.5), stroke_width=FINE)


@drawing("puzzle_wheel_letter", 160, 200, "A letter or digit wheel: a cream drum turning in its slot; the "
         "letter is game text over it.")
def _(s):
    drum(s, 160, 200)


def housing(w, h):
    def f(s):
        steel_frame(s, 0, 0, w, h, "housing", r=14)
        s.rect(10, 10, w - 20, h - 20, rx=6, fill=NIGHT)
        for x in (8, w - 8):
            for y in (8, h - 8):
                s.circle(x, y, 3, fill=STEEL_L)
    return f


drawing("puzzle_wheel_housing", 180, 220, "A picture wheel's steel housing; the face shown is its own "
        "drawing on top.")(housing(180, 220))
drawing("puzzle_wheel_housing_narrow", 160, 220, "A narrow picture wheel's steel housing; the face shown "
        "is its own drawing on top.")(housing(160, 220))


@drawing("puzzle_lamp_housing", 180, 180, "A lamp button's square steel housing with its four screws; when "
         "the lamp is dark, the socket shows.")
def _(s):
    steel_frame(s, 0, 0, 180, 180, "housing", r=18)
    s.circle(90, 90, 72, fill=NIGHT, **ink())
    s.circle(90, 90, 50, fill=SLATE, stroke=SLATE_L, stroke_width=FINE)
    for x in (18, 162):
        for y in (18, 162):
            bolt(s, x, y, 7)


@drawing("puzzle_lamp_off", 160, 160, "An unlit lamp: a round glass of dark amber in its ring; its number "
         "is game text.")
def _(s):
    glass = s.radial("glass", 64, 58, 90, [(0, mix(AMBER, SLATE, 0.62)), (1, mix(AMBER, NIGHT, 0.85))])
    s.circle(80, 80, 76, fill=STEEL, **ink())
    s.circle(80, 80, 62, fill=glass, **ink(FINE))
    s.path("M 40 62 Q 52 36 82 30", fill="none", stroke=STEEL_L, stroke_width=LINE, stroke_opacity=0.35,
           stroke_linecap="round")


@drawing("puzzle_lamp_on", 160, 160, "A lit lamp: the glass glows amber and throws eight rays, a mark "
         "besides its colour that it is lit.")
def _(s):
    glass = s.radial("glass", 80, 80, 64, [(0, PAPER), (0.45, AMBER_P), (1, AMBER)])
    s.circle(80, 80, 76, fill=STEEL, **ink())
    s.circle(80, 80, 62, fill=glass, **ink(FINE))
    for i in range(8):
        a = math.pi / 4 * i + math.pi / 8
        x1, y1 = 80 + 66 * math.cos(a), 80 + 66 * math.sin(a)
        x2, y2 = 80 + 75 * math.cos(a), 80 + 75 * math.sin(a)
        s.line(x1, y1, x2, y2, stroke=AMBER_P, stroke_width=LINE, stroke_linecap="round")


@drawing("puzzle_push_button", 180, 180, "A push button up: a red dome in its steel collar, a highlight on "
         "its crown; its number is game text.")
def _(s):
    steel_frame(s, 0, 0, 180, 180, "collar", r=20)
    s.circle(90, 90, 80, fill=SLATE_L, **ink())
    dome = s.radial("dome", 72, 66, 86, [(0, mix(RED, PAPER, 0.3)), (0.6, RED), (1, RED_D)])
    s.circle(90, 87, 68, fill=dome, **ink())
    s.path("M 50 66 Q 64 36 100 32", fill="none", stroke=PAPER, stroke_width=LINE, stroke_opacity=0.5,
           stroke_linecap="round")


@drawing("puzzle_push_button_down", 170, 160, "A push button held down: the dome sunk into its collar, "
         "darker and without its highlight.")
def _(s):
    s.ellipse(85, 80, 82, 77, fill=SLATE_L, **ink())
    dome = s.radial("dome", 85, 80, 76, [(0, RED_L), (1, RED_D)])
    s.ellipse(85, 82, 64, 60, fill=dome, **ink())
    s.ellipse(85, 82, 64, 60, fill="none", stroke=NIGHT, stroke_width=10, stroke_opacity=0.4)


@drawing("puzzle_figure_tile", 180, 180, "The housing of a figure button: a steel frame round its tile.")
def _(s):
    steel_frame(s, 0, 0, 180, 180, "housing", r=16)
    s.rect(10, 10, 160, 160, rx=8, fill=NIGHT)


def figure(rooms):
    """A figure of the M5 buttons drawn as ruled boxes; its closed rooms are the clue's count."""
    def f(s):
        tile = s.linear("tile", 0, 0, 0, 160, [(0, PAPER), (1, STEEL_L)])
        s.rect(0, 0, 160, 160, fill=PAPER)
        s.rect(3, 3, 154, 154, rx=8, fill=tile, **ink())
        st = {"stroke": INK, "stroke_width": 9, "stroke_linejoin": "miter", "stroke_linecap": "square",
              "fill": "none"}
        for (x, y, w, h) in rooms:
            s.rect(x, y, w, h, **st)
    return f


# Each figure's boxes in the tile's upper part; its plain name is game text under it. They began as the
# kanji 田 口 品 回, drawn so that every player can count their closed rooms.
FIGURES = {
    "window": [(52, 18, 56, 68), (52, 18, 28, 34), (80, 52, 28, 34)],  # a window of four panes: four rooms
    "square": [(52, 22, 56, 62)],                                      # one room
    "stack": [(62, 14, 36, 30), (40, 54, 34, 36), (86, 54, 34, 36)],   # three boxes stacked: three rooms
    "frame": [(44, 16, 72, 74), (64, 36, 32, 34)],                     # a square in a square: two rooms
}
for k, rooms in FIGURES.items():
    drawing("puzzle_figure_" + k, 160, 160, "A figure button's tile: the %s drawn in ink, its closed rooms "
            "easy to count; its name is game text under it." % k)(figure(rooms))


# --- Picture wheel faces: the picture in the upper part of the drum, the word under it (game text).

def face(w, symbol_fn, note, name):
    def f(s):
        drum(s, w, 200)
        symbol_fn(s, w / 2, 70)
    drawing(name, w, 200, note)(f)


def star_points(cx, cy, r_out, r_in, k=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / k
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# M2: shapes, each its own outline and its own colour.
face(160, lambda s, x, y: s.circle(x, y, 44, fill=RED, **ink()), "A shape wheel's circle.", "puzzle_shape_circle")
face(160, lambda s, x, y: s.rect(x - 40, y - 40, 80, 80, fill=BLUE, **ink()), "A shape wheel's square.",
     "puzzle_shape_square")
face(160, lambda s, x, y: s.poly([(x, y - 46), (x + 50, y + 40), (x - 50, y + 40)], fill=GREEN, **ink()),
     "A shape wheel's triangle.", "puzzle_shape_triangle")
face(160, lambda s, x, y: s.poly(star_points(x, y + 4, 50, 21), fill=AMBER, **ink()), "A shape wheel's star.",
     "puzzle_shape_star")


# M4: priority-seat pictograms, cream figures on a sign-blue square, as on the seats' signs.
def person(s, x, y, k=1.0, lean=0.0):
    """A pictogram figure standing at foot (x, y), k its scale."""
    s.circle(x + lean * 14 * k, y - 76 * k, 10 * k, fill=CREAM, **ink(FINE))
    s.path("M %s %s L %s %s" % (n(x + lean * 10 * k), n(y - 62 * k), n(x), n(y - 28 * k)), fill="none",
           stroke=INK, stroke_width=18 * k, stroke_linecap="round")
    s.path("M %s %s L %s %s" % (n(x + lean * 10 * k), n(y - 62 * k), n(x), n(y - 28 * k)), fill="none",
           stroke=CREAM, stroke_width=12 * k, stroke_linecap="round")
    for dx in (-7, 7):
        s.line(x, y - 28 * k, x + dx * k, y, stroke=INK, stroke_width=11 * k, stroke_linecap="round")
        s.line(x, y - 28 * k, x + dx * k, y, stroke=CREAM, stroke_width=6 * k, stroke_linecap="round")


def sign_square(s, x, y):
    s.rect(x - 48, y - 48, 96, 96, rx=10, fill=BLUE, **ink())


def elder(s, x, y):
    sign_square(s, x, y)
    person(s, x - 6, y + 40, 0.95, lean=1.0)
    # The cane, held forward.
    s.line(x + 16, y - 6, x + 26, y + 40, stroke=INK, stroke_width=8, stroke_linecap="round")
    s.line(x + 16, y - 6, x + 26, y + 40, stroke=AMBER, stroke_width=4, stroke_linecap="round")
    s.path("M %s %s Q %s %s %s %s" % (n(x + 16), n(y - 6), n(x + 18), n(y - 14), n(x + 10), n(y - 12)),
           fill="none", stroke=AMBER, stroke_width=4, stroke_linecap="round")


def child(s, x, y):
    sign_square(s, x, y)
    person(s, x - 16, y + 40, 0.95)
    person(s, x + 20, y + 40, 0.55)
    s.line(x - 10, y - 12, x + 14, y + 8, stroke=CREAM, stroke_width=4, stroke_linecap="round")


def crutch(s, x, y):
    sign_square(s, x, y)
    person(s, x - 4, y + 40, 0.95)
    # A crutch under the arm, its cross bar and its foot.
    s.line(x + 20, y - 20, x + 20, y + 40, stroke=INK, stroke_width=9, stroke_linecap="round")
    s.line(x + 20, y - 20, x + 20, y + 40, stroke=AMBER, stroke_width=5, stroke_linecap="round")
    s.line(x + 12, y - 20, x + 28, y - 20, stroke=AMBER, stroke_width=5, stroke_linecap="round")
    s.line(x + 14, y + 6, x + 26, y + 6, stroke=AMBER, stroke_width=4, stroke_linecap="round")


def pram(s, x, y):
    sign_square(s, x, y)
    s.path("M %s %s A 30 30 0 0 1 %s %s Z" % (n(x - 30), n(y + 6), n(x + 30), n(y + 6)), fill=CREAM,
           **ink(FINE))
    s.path("M %s %s A 30 30 0 0 1 %s %s L %s %s Z" % (n(x - 30), n(y + 6), n(x), n(y - 24), n(x), n(y + 6)),
           fill=STEEL_L, **ink(FINE))
    s.line(x + 30, y + 6, x + 40, y - 20, stroke=CREAM, stroke_width=5, stroke_linecap="round")
    for wx in (x - 18, x + 18):
        s.circle(wx, y + 28, 10, fill=CREAM, **ink(FINE))


for k, fn in (("elder", elder), ("child", child), ("crutch", crutch), ("pram", pram)):
    face(160, fn, "A priority-seat wheel's %s pictogram." % k, "puzzle_seat_" + k)


# M6: the rubbish, each in its own shape.
def cans(s, x, y):
    for dx, col in ((-22, STEEL_L), (22, RED_L)):
        s.rect(x + dx - 18, y - 32, 36, 70, rx=6, fill=col, **ink())
        s.ellipse(x + dx, y - 32, 18, 6, fill=STEEL, **ink(FINE))
        s.line(x + dx - 18, y + 20, x + dx + 18, y + 20, stroke=INK, stroke_width=FINE)


def bottles(s, x, y):
    for dx, col in ((-20, GREEN), (22, mix(GREEN, STEEL_L, 0.6))):
        s.path("M %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s L %s %s Z" % (
            n(x + dx - 6), n(y - 44), n(x + dx - 6), n(y - 24), n(x + dx - 17), n(y - 16), n(x + dx - 17),
            n(y - 4), n(x + dx - 17), n(y + 40), n(x + dx), n(y + 44), n(x + dx + 17), n(y + 40),
            n(x + dx + 17), n(y - 4), n(x + dx + 6), n(y - 24)), fill=col, **ink())
        s.rect(x + dx - 8, y - 50, 16, 8, rx=2, fill=STEEL_L, **ink(FINE))


def paper_bundle(s, x, y):
    for i, dy in enumerate((26, 10, -6, -22)):
        s.rect(x - 44 + (i % 2) * 4, y + dy - 10, 84, 18, rx=3, fill=PAPER if i % 2 else CREAM, **ink(FINE))
    s.line(x, y - 36, x, y + 40, stroke=WOOD, stroke_width=5)
    s.path("M %s %s q -10 -14 -20 0 M %s %s q 10 -14 20 0" % (n(x), n(y - 36), n(x), n(y - 36)), fill="none",
           stroke=WOOD, stroke_width=5, stroke_linecap="round")


face(140, cans, "A rubbish wheel's cans.", "puzzle_bin_cans")
face(140, bottles, "A rubbish wheel's bottles.", "puzzle_bin_bottles")
face(140, paper_bundle, "A rubbish wheel's bundle of paper.", "puzzle_bin_paper")


# M8: signal lamps, each lamp in its own shape: red round, amber a diamond, green square.
def signal(shape, colour):
    def f(s, x, y):
        s.rect(x - 40, y - 46, 80, 92, rx=16, fill=SLATE_L, **ink())
        glow = s.radial("lamp", x, y, 36, [(0, mix(colour, PAPER, 0.45)), (1, colour)])
        if shape == "round":
            s.circle(x, y, 28, fill=glow, **ink())
        elif shape == "diamond":
            s.poly([(x, y - 32), (x + 32, y), (x, y + 32), (x - 32, y)], fill=glow, **ink())
        else:
            s.rect(x - 24, y - 24, 48, 48, rx=3, fill=glow, **ink())
        s.rect(x - 44, y - 54, 88, 10, rx=4, fill=SLATE, **ink(FINE))
    return f


face(140, signal("round", RED), "A signal wheel's red lamp: round.", "puzzle_signal_red")
face(140, signal("diamond", AMBER), "A signal wheel's amber lamp: a diamond.", "puzzle_signal_amber")
face(140, signal("square", GREEN), "A signal wheel's green lamp: square.", "puzzle_signal_green")


# M9: a footprint and the way it steps.
def footstep(direction):
    angle = {"up": 0, "right": 90, "down": 180, "left": 270}[direction]

    def f(s, x, y):
        # The print, drawn pointing up, then turned: sole, heel and toes, and the arrow it walks along.
        g = []
        g.append('<ellipse cx="0" cy="-12" rx="17" ry="26" fill="%s" stroke="%s" stroke-width="%d"/>'
                 % (WOOD, INK, FINE))
        g.append('<ellipse cx="0" cy="28" rx="13" ry="14" fill="%s" stroke="%s" stroke-width="%d"/>'
                 % (WOOD, INK, FINE))
        for tx, ty, r in ((-12, -44, 5), (-3, -48, 5.5), (7, -46, 5), (15, -40, 4.5)):
            g.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2"/>'
                     % (n(tx), n(ty), n(r), WOOD, INK))
        g.append('<polygon points="34,-50 48,-30 20,-30" fill="%s" stroke="%s" stroke-width="%d" '
                 'stroke-linejoin="round"/>' % (RED, INK, FINE))
        g.append('<line x1="34" y1="-30" x2="34" y2="40" stroke="%s" stroke-width="%d" stroke-linecap="round"/>'
                 % (RED, LINE))
        s.body.append('<g transform="translate(%s %s) rotate(%d)">' % (n(x), n(y), angle))
        s.body += ["  " + e for e in g]
        s.body.append("</g>")
    return f


for d in ("up", "right", "down", "left"):
    face(160, footstep(d), "A footprint wheel's step %s: the print and its arrow point %s." % (d, d),
         "puzzle_step_" + d)


# M12: plates drawn as the rings the tables show.
def plates(count):
    def f(s, x, y):
        spots = {1: [(0, 0)], 2: [(-26, -12), (26, 12)], 3: [(-28, 18), (28, 18), (0, -24)],
                 4: [(-28, -22), (28, -22), (-28, 24), (28, 24)]}[count]
        r = 38 if count == 1 else 24
        for dx, dy in spots:
            s.ellipse(x + dx, y + dy, r, r * 0.8, fill=PAPER, **ink())
            s.ellipse(x + dx, y + dy, r * 0.55, r * 0.44, fill="none", stroke=STEEL, stroke_width=FINE)
    return f


for c in (1, 2, 3, 4):
    face(160, plates(c), "A plate wheel's %d plate%s." % (c, "" if c == 1 else "s"),
         "puzzle_plates_%d" % c)


# M13: the animals, each by its outline.
def cat(s, x, y):
    s.poly([(x - 34, y - 12), (x - 30, y - 46), (x - 10, y - 26)], fill=STEEL, **ink())
    s.poly([(x + 34, y - 12), (x + 30, y - 46), (x + 10, y - 26)], fill=STEEL, **ink())
    s.ellipse(x, y + 4, 38, 34, fill=STEEL, **ink())
    for ex in (-14, 14):
        s.ellipse(x + ex, y - 2, 6, 8, fill=AMBER_P, **ink(FINE))
        s.line(x + ex, y - 7, x + ex, y + 3, stroke=INK, stroke_width=FINE)
    s.poly([(x - 5, y + 12), (x + 5, y + 12), (x, y + 18)], fill=RED_L, **ink(2))
    for side in (-1, 1):
        for dy in (14, 22):
            s.line(x + side * 10, y + dy, x + side * 44, y + dy + (dy - 18) * 1.5, stroke=INK,
                   stroke_width=2)


def dog(s, x, y):
    s.ellipse(x, y, 32, 34, fill=WOOD_L, **ink())
    for side in (-1, 1):
        s.ellipse(x + side * 34, y + 2, 12, 28, fill=WOOD, **ink(),
                  transform="rotate(%d %s %s)" % (side * -18, n(x + side * 34), n(y + 2)))
    s.ellipse(x, y + 18, 18, 14, fill=CREAM, **ink(FINE))
    s.ellipse(x, y + 11, 8, 6, fill=INK)
    s.path("M %s %s q 6 14 12 0 z" % (n(x - 6), n(y + 28)), fill=RED, **ink(2))
    for ex in (-12, 12):
        s.circle(x + ex, y - 8, 5, fill=INK)


def bird(s, x, y):
    s.ellipse(x - 4, y + 6, 36, 26, fill=AMBER, **ink())
    s.circle(x + 26, y - 16, 16, fill=AMBER, **ink())
    s.poly([(x + 40, y - 20), (x + 56, y - 14), (x + 40, y - 8)], fill=RED, **ink(FINE))
    s.circle(x + 30, y - 19, 3, fill=INK)
    s.path("M %s %s q 26 -30 44 4 q -20 8 -44 -4 z" % (n(x - 30), n(y + 2)), fill=mix(AMBER, WOOD, 0.5),
           **ink(FINE))
    s.poly([(x - 38, y + 2), (x - 56, y - 6), (x - 50, y + 16)], fill=AMBER, **ink(FINE))
    for fx in (-8, 6):
        s.line(x + fx, y + 30, x + fx, y + 42, stroke=INK, stroke_width=FINE, stroke_linecap="round")


def fish(s, x, y):
    s.poly([(x - 30, y), (x - 56, y - 24), (x - 52, y), (x - 56, y + 24)], fill=BLUE, **ink())
    s.ellipse(x + 4, y, 42, 24, fill=mix(BLUE, STEEL_L, 0.45), **ink())
    s.path("M %s %s q 10 14 0 28" % (n(x - 16), n(y - 14)), fill="none", stroke=INK, stroke_width=FINE)
    s.circle(x + 26, y - 6, 5, fill=PAPER, **ink(2))
    s.poly([(x - 2, y - 24), (x + 16, y - 38), (x + 18, y - 22)], fill=BLUE, **ink(FINE))


for k, fn in (("cat", cat), ("dog", dog), ("bird", bird), ("fish", fish)):
    face(160, fn, "An animal wheel's %s." % k, "puzzle_animal_" + k)


# M15: ice creams, each scoop in its flavour's colour and with its own mark on top.
def cone(s, x, y, colour, mark):
    # Drawn about the origin and scaled to fill the face's upper part; the line keeps its one weight.
    k = 1.45
    s.body.append('<g transform="translate(%s %s) scale(%s)">' % (n(x), n(y), n(k)))
    inner = Svg(0, 0, "")
    w = LINE / k
    inner.poly([(-24, 2), (24, 2), (0, 48)], fill=WOOD_L, stroke=INK, stroke_width=w, stroke_linejoin="round")
    inner.line(-14, 12, 6, 32, stroke=WOOD, stroke_width=FINE / k)
    inner.line(14, 12, -6, 32, stroke=WOOD, stroke_width=FINE / k)
    inner.path("M -30 4 a 30 30 0 1 1 60 0 q -8 6 -15 0 q -8 6 -15 0 q -8 6 -15 0 q -8 6 -15 0 z", fill=colour,
               stroke=INK, stroke_width=w, stroke_linejoin="round")
    # The marks are fine detail: their lines may grow with the scoop.
    mark(inner, 0, -24)
    s.body += ["  " + b for b in inner.body]
    s.body.append("</g>")


def mark_pod(s, x, y):
    s.path("M %s %s q 14 -10 26 -2" % (n(x - 14), n(y + 4)), fill="none", stroke=INK, stroke_width=LINE,
           stroke_linecap="round")
    for dx in (-4, 4, 12):
        s.circle(x + dx - 2, y + 10, 2, fill=INK)


def mark_square(s, x, y):
    s.rect(x - 14, y - 12, 28, 22, rx=2, fill=WOOD, **ink(FINE))
    s.line(x, y - 12, x, y + 10, stroke=INK, stroke_width=2)


def mark_strawberry(s, x, y):
    s.path("M %s %s q 14 -2 14 10 q -4 14 -14 20 q -10 -6 -14 -20 q 0 -12 14 -10 z" % (n(x), n(y - 10)),
           fill=RED, **ink(FINE))
    for dx, dy in ((-5, 0), (5, 0), (0, 8), (-6, 10), (6, 10)):
        s.circle(x + dx, y + dy, 1.6, fill=YELLOW)
    s.poly([(x - 8, y - 12), (x, y - 6), (x + 8, y - 12), (x, y - 16)], fill=GREEN, **ink(2))


def mark_leaf(s, x, y):
    s.path("M %s %s q 16 -18 28 -2 q -14 16 -28 2 z" % (n(x - 14), n(y + 4)), fill=GREEN, **ink(FINE))
    s.line(x - 14, y + 4, x + 12, y - 2, stroke=INK, stroke_width=2)


def mark_lemon(s, x, y):
    s.circle(x, y, 13, fill=YELLOW, **ink(FINE))
    for i in range(3):
        a = math.pi / 3 * i
        s.line(x - 10 * math.cos(a), y - 10 * math.sin(a), x + 10 * math.cos(a), y + 10 * math.sin(a),
               stroke=mix(YELLOW, WOOD, 0.4), stroke_width=2)


def mark_melon(s, x, y):
    # The netted skin across the whole scoop: a melon is told from matcha's plain scoop by its net.
    for d in (-16, -4, 8, 20):
        s.line(x + d - 12, y + 26, x + d + 6, y + 8, stroke=mix(GREEN, NIGHT, 0.35), stroke_width=1.5)
        s.line(x - d + 12, y + 26, x - d - 6, y + 8, stroke=mix(GREEN, NIGHT, 0.35), stroke_width=1.5)
    s.path("M %s %s a 16 16 0 0 0 32 0 z" % (n(x - 16), n(y - 4)), fill=mix(GREEN, YELLOW, 0.5), **ink(FINE))
    for dx in (-8, 0, 8):
        s.line(x + dx - 4, y - 4, x + dx + 4, y + 10, stroke=mix(GREEN, NIGHT, 0.3), stroke_width=1.5)


def mark_grape(s, x, y):
    for dx, dy in ((-8, -6), (0, -6), (8, -6), (-4, 2), (4, 2), (0, 10)):
        s.circle(x + dx, y + dy, 5, fill=mix(RED, BLUE, 0.55), **ink(2))


def mark_peach(s, x, y):
    s.circle(x, y + 2, 12, fill=mix(AMBER, RED, 0.35), **ink(FINE))
    s.path("M %s %s q 4 8 0 16" % (n(x), n(y - 8)), fill="none", stroke=RED_L, stroke_width=2)
    s.path("M %s %s q 10 -10 16 -4 q -8 8 -16 4 z" % (n(x), n(y - 10)), fill=GREEN, **ink(2))


def mark_bowl(s, x, y):
    s.path("M %s %s q 16 20 32 0 z" % (n(x - 16), n(y - 4)), fill=STEEL_L, **ink(FINE))
    s.ellipse(x, y - 4, 16, 4, fill=mix(GREEN, SLATE, 0.3), **ink(2))


def mark_bottle(s, x, y):
    s.path("M %s %s l 0 6 q -7 4 -7 10 l 0 10 l 14 0 l 0 -10 q 0 -6 -7 -10 l 0 -6 z" % (n(x - 3), n(y - 14)),
           fill=mix(WOOD, NIGHT, 0.5), **ink(2))
    s.rect(x - 7, y + 4, 14, 5, fill=RED)


FLAVOURS = {
    "vanilla": (PAPER, mark_pod),
    "chocolate": (WOOD, mark_square),
    "strawberry": (mix(RED, PAPER, 0.5), mark_strawberry),
    "mint": (mix(GREEN, PAPER, 0.55), mark_leaf),
    "lemon": (mix(YELLOW, PAPER, 0.45), mark_lemon),
    "melon": (mix(mix(GREEN, YELLOW, 0.5), PAPER, 0.35), mark_melon),
    "grape": (mix(mix(RED, BLUE, 0.55), PAPER, 0.3), mark_grape),
    "peach": (mix(mix(AMBER, RED, 0.3), PAPER, 0.45), mark_peach),
    "matcha": (mix(GREEN, SLATE, 0.35), mark_bowl),
    "cola": (mix(WOOD, NIGHT, 0.45), mark_bottle),
}
for k, (colour, mark) in FLAVOURS.items():
    face(160, lambda s, x, y, colour=colour, mark=mark: cone(s, x, y - 10, colour, mark),
         "An ice-cream wheel's %s: a scoop of its colour on a cone, with its own mark on top." % k,
         "puzzle_ice_" + k)


# M17: roofs, each in its colour and each with its own chimney or window.
def house(colour, extra):
    def f(s, x, y):
        s.rect(x - 36, y - 4, 72, 52, fill=CREAM, **ink())
        s.rect(x - 10, y + 20, 20, 28, fill=WOOD, **ink(FINE))
        extra(s, x, y, colour)
        s.poly([(x - 50, y), (x, y - 44), (x + 50, y)], fill=colour, **ink())
    return f


def chimney_square(s, x, y, c):
    s.rect(x + 18, y - 44, 14, 26, fill=SLATE_L, **ink(FINE))


def chimney_round(s, x, y, c):
    s.rect(x - 30, y - 40, 12, 26, fill=SLATE_L, **ink(FINE))
    s.circle(x - 24, y - 48, 6, fill=STEEL_L, **ink(2))


def window_round(s, x, y, c):
    pass


def none_extra(s, x, y, c):
    pass


def after_roof(mark):
    """Marks drawn over the roof rather than behind it."""
    def f(colour, extra=none_extra):
        base = house(colour, extra)

        def g(s, x, y):
            base(s, x, y)
            mark(s, x, y)
        return g
    return f


def roof_window_round(s, x, y):
    s.circle(x, y - 16, 9, fill=AMBER_P, **ink(FINE))


def roof_window_square(s, x, y):
    s.rect(x - 8, y - 24, 16, 16, fill=AMBER_P, **ink(FINE))


def roof_window_twin(s, x, y):
    for dx in (-14, 14):
        s.rect(x + dx - 5, y - 16, 10, 12, fill=AMBER_P, **ink(2))


def roof_stripe(s, x, y):
    s.line(x - 36, y - 8, x + 36, y - 8, stroke=INK, stroke_width=FINE)
    s.line(x - 20, y - 24, x + 20, y - 24, stroke=INK, stroke_width=FINE)


def roof_vane(s, x, y):
    s.line(x, y - 44, x, y - 60, stroke=INK, stroke_width=FINE)
    s.poly([(x, y - 60), (x + 14, y - 55), (x, y - 50)], fill=RED, **ink(2))


def roof_star(s, x, y):
    s.poly(star_points(x, y - 18, 11, 5), fill=AMBER_P, **ink(2))


def roof_dormer(s, x, y):
    s.poly([(x - 12, y - 8), (x, y - 26), (x + 12, y - 8)], fill=CREAM, **ink(FINE))


def roof_plain(s, x, y):
    pass


def roof_diamond(s, x, y):
    s.poly([(x, y - 28), (x + 9, y - 17), (x, y - 6), (x - 9, y - 17)], fill=AMBER_P, **ink(2))


ROOFS = {
    "red": (RED, chimney_square, roof_plain),
    "blue": (mix(BLUE, STEEL_L, 0.25), none_extra, roof_window_round),
    "green": (GREEN, chimney_round, roof_plain),
    "grey": (STEEL, none_extra, roof_stripe),
    "brown": (WOOD, chimney_square, roof_window_square),
    "black": (NIGHT, none_extra, roof_vane),
    "white": (PAPER, chimney_round, roof_window_twin),
    "orange": (mix(AMBER, RED, 0.35), none_extra, roof_dormer),
    "purple": (mix(mix(RED, BLUE, 0.55), PAPER, 0.15), none_extra, roof_diamond),
}
for k, (colour, behind, over) in ROOFS.items():
    base = house(colour, behind)
    face(160, lambda s, x, y, base=base, over=over: (base(s, x, y + 4), over(s, x, y + 4)),
         "A roof wheel's %s roof, with its own chimney or window besides its colour." % k,
         "puzzle_roof_" + k)


# M3: the blind in its frame, at three heights.
def blind(level):
    def f(s):
        steel_frame(s, 0, 0, 560, 360, "frame", r=14)
        night = s.linear("night", 0, 24, 0, 336, [(0, NIGHT), (1, SLATE)])
        s.rect(24, 24, 512, 312, fill=night, **ink())
        # The window's glazing bars behind the blind.
        s.line(280, 24, 280, 336, stroke=SLATE_L, stroke_width=LINE)
        s.line(24, 180, 536, 180, stroke=SLATE_L, stroke_width=LINE)
        bottom = 24 + 312 * level
        slat = s.linear("slat", 0, 0, 0, 24, [(0, PAPER), (1, STEEL_L)])
        y = 24
        while y < bottom - 2:
            h = min(24, bottom - y)
            s.rect(24, y, 512, h, fill=CREAM)
            s.line(24, y + h, 536, y + h, stroke=mix(STEEL_L, STEEL, 0.5), stroke_width=FINE)
            y += 24
        if level > 0:
            s.rect(18, bottom - 6, 524, 14, rx=4, fill=WOOD_L, **ink())
            s.line(280, bottom + 8, 280, bottom + 30, stroke=INK, stroke_width=FINE)
            s.circle(280, bottom + 34, 6, fill=AMBER, **ink(2))
        # The box the blind rolls into.
        s.rect(12, 6, 536, 26, rx=6, fill=SLATE_L, **ink())
    return f


drawing("puzzle_blind_raised", 560, 360, "The blind rolled up: the dark window bare under its box.")(
    blind(0.0))
drawing("puzzle_blind_half", 560, 360, "The blind half way down the window, its pull cord hanging.")(
    blind(0.5))
drawing("puzzle_blind_lowered", 560, 360, "The blind right down over the window.")(blind(0.94))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "assets/art"
    for name, make in sorted(DRAWINGS.items()):
        with open(os.path.join(root, name + ".svg"), "w") as f:
            f.write(make())
    print("%d drawings in %s" % (len(DRAWINGS), root))


if __name__ == "__main__":
    main()
