"""The station's kit: one drawing class, the parts every row is built of (lamps and their light, tiles,
floors in perspective, walls, benches, bins, boards, doors, lockers, boxes and padlocks, trains, windows,
signs) and the helpers that place a drawing into the scene (docs/art.md, "The station kit").

A row's script (tools/art/rowNNNN.py) imports this module, composes its views from the parts, and writes
each drawing with `save` or `view_picture`, each prop or state picture with `prop` or `Cut`, each hot spot
with `spot`; `finish()` writes the scene files it patched. Coordinates are a view's viewBox (0 0 1080 1300);
a prop is drawn in the same coordinates and shifted to its own rectangle, so it lies exactly over the view.
"""

import os
import sys

sys.dont_write_bytecode = True  # no cache files beside the scripts in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import (  # noqa: E402,F401  (the one palette of docs/art.md)
    NIGHT, INK, NAVY, SLATE, SLATE_L, STEEL, STEEL_L, CREAM, PAPER, AMBER, AMBER_P, WOOD, WOOD_L, RED, RED_L,
    RED_S, GREEN, BLUE, YELLOW, SLATE_M, STEEL_M, TILE_JOINT, PAPER_LINE, GLASS, DARK_RED, DARK_GREEN,
    SceneFiles, num)
from items import draw_item  # noqa: E402,F401  (the items as their icons show them)

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(ROOT, "assets", "art")

# Mixes along the palette's gradients that the rows share.
WALL_LIT, WALL_FAR = "#d9cba8", "#4a4c58"  # a tiled wall lit by the lamps, and its far end
FLOOR_LIT, FLOOR_FAR = "#5a6070", "#262c3c"  # the platform's floor near and far
CREAM_D = TILE_JOINT  # tile joints on cream
CREAM_S = "#b8ab8c"  # cream in half shadow
SHADE = "#3a3f4c"  # a lamp's shade, metal in deep shadow
BULB = "#ffe6a8"  # the bulb itself
WINDOW = GLASS  # a lit window: paper tinted amber
WOOD_D = "#5a3520"  # wood in shadow
PAPER_D = PAPER_LINE  # writing lines and creases on paper
BLUE_D = "#142840"  # sign blue in shadow
BRASS, BRASS_D = "#c9a040", "#8a6a2a"  # amber to steel light: brass, padlocks, the coin
NIGHT_GLASS = "#6a80b0"  # the night sky's sheen on dark glass (at a low fill-opacity)

W, H = 1080, 1300  # a view's viewBox
LW = 6  # the one line weight of a 1080-wide drawing
FINE = 3  # tile joints and fine detail, in a darker shade of the surface
VP = (540, 560)  # the usual vanishing point of a standing view


def pts(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


# --------------------------------------------------------------------------------------------- drawing


class Svg:
    """One SVG file: gradients in `defs` before the shapes, then the shapes in order.

    Every shape takes its fill, then `ink`: True draws the ink outline (width LW), False none; `width=`
    sets the outline's width, `stroke=` its colour. Further keywords become attributes (`rx=`, `opacity=`,
    `fill_opacity=`, `transform=`, `stroke_dasharray=`; an underscore becomes a dash)."""

    def __init__(self, w, h, comment, by=None):
        self.w, self.h, self.comment, self.by = w, h, comment, by
        self.defs, self.body, self.ids = [], [], set()
        self.indent = "  "
        self.lw = LW  # the outline's width when a shape gives none (3 for things seen small from afar)

    # gradients, declared in defs before any shape uses them ------------------------------------------
    def _gradient(self, kind, gid, coords, stops):
        assert gid not in self.ids, gid
        self.ids.add(gid)
        attrs = " ".join(f'{k}="{num(v)}"' for k, v in coords)
        s = [f'    <{kind} id="{gid}" gradientUnits="userSpaceOnUse" {attrs}>']
        for st in stops:
            op = f' stop-opacity="{num(st[2])}"' if len(st) > 2 and st[2] is not None else ""
            s.append(f'      <stop offset="{num(st[0])}" stop-color="{st[1]}"{op}/>')
        s.append(f"    </{kind}>")
        self.defs.append("\n".join(s))
        return f"url(#{gid})"

    def lin(self, gid, x1, y1, x2, y2, stops):
        """A linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
        return self._gradient("linearGradient", gid, (("x1", x1), ("y1", y1), ("x2", x2), ("y2", y2)), stops)

    def rad(self, gid, cx, cy, r, stops):
        return self._gradient("radialGradient", gid, (("cx", cx), ("cy", cy), ("r", r)), stops)

    def light(self, gid, cx, cy, r, opacity=0.5, colour=AMBER):
        """The gradient of a soft pool of lamp light: `opacity` at the centre, nothing at r."""
        return self.rad(gid, cx, cy, r, [(0, colour, opacity), (1, colour, 0)])

    # shapes ------------------------------------------------------------------------------------------
    def note(self, text):
        """A comment in the drawing, saying what the next shapes are."""
        self.body.append(f"{self.indent}<!-- {text} -->")

    def raw(self, text):
        self.body.append(self.indent + text)

    def _shape(self, tag, geo, fill, ink, width, stroke, a):
        parts = [f'{k}="{v if isinstance(v, str) else num(v)}"' for k, v in geo]
        for k in ("rx", "ry"):
            if a.get(k):
                parts.append(f'{k}="{num(a.pop(k))}"')
            a.pop(k, None)
        if fill is not None:
            parts.append(f'fill="{fill}"')
        if ink or stroke:
            parts.append(f'stroke="{stroke or INK}" stroke-width="{num(width or self.lw)}" stroke-linejoin="round"')
        for k, v in a.items():
            if v is not None:
                parts.append(f'{k.rstrip("_").replace("_", "-")}="{v if isinstance(v, str) else num(v)}"')
        self.body.append(f"{self.indent}<{tag} {' '.join(parts)}/>")

    def rect(self, x, y, w, h, fill, ink=True, *, width=None, stroke=None, **a):
        self._shape("rect", (("x", x), ("y", y), ("width", w), ("height", h)), fill, ink, width, stroke, a)

    def poly(self, points, fill, ink=True, *, width=None, stroke=None, **a):
        self._shape("polygon", (("points", pts(points)),), fill, ink, width, stroke, a)

    def circle(self, cx, cy, r, fill, ink=True, *, width=None, stroke=None, **a):
        self._shape("circle", (("cx", cx), ("cy", cy), ("r", r)), fill, ink, width, stroke, a)

    def ellipse(self, cx, cy, rx, ry, fill, ink=True, *, width=None, stroke=None, **a):
        self._shape("ellipse", (("cx", cx), ("cy", cy), ("rx", rx), ("ry", ry)), fill, ink, width, stroke, a)

    def path(self, d, fill, ink=True, *, width=None, stroke=None, **a):
        self._shape("path", (("d", d),), fill, ink, width, stroke, a)

    def line(self, x1, y1, x2, y2, colour=INK, width=None, cap="round", **a):
        width = width or self.lw
        extra = "".join(f' {k.replace("_", "-")}="{v if isinstance(v, str) else num(v)}"' for k, v in a.items())
        self.body.append(f'{self.indent}<line x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}" '
                         f'stroke="{colour}" stroke-width="{num(width)}" stroke-linecap="{cap}"{extra}/>')

    def polyline(self, points, colour=INK, width=None):
        width = width or self.lw
        self.body.append(f'{self.indent}<polyline points="{pts(points)}" fill="none" stroke="{colour}" '
                         f'stroke-width="{num(width)}" stroke-linecap="round" stroke-linejoin="round"/>')

    def group(self, transform):
        """Shapes until `end()` go into a group with this transform."""
        self.body.append(f'{self.indent}<g transform="{transform}">')
        self.indent += "  "

    def shift(self, dx, dy):
        self.group(f"translate({num(dx)} {num(dy)})")

    def end(self):
        self.indent = self.indent[:-2]
        self.body.append(f"{self.indent}</g>")

    def text(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {num(self.w)} {num(self.h)}">',
               f"  <!-- {self.comment} -->"]
        if self.by:
            out.append(f"  <!-- Written by tools/art/{self.by}: change the script and run it again. -->")
        if self.defs:
            out += ["  <defs>"] + self.defs + ["  </defs>"]
        out += self.body + ["</svg>", ""]
        return "\n".join(out)


# --------------------------------------------------------------------------------- writing and placing

SCRIPT = [None]  # the script writing drawings now, named in each drawing's second comment
scene = SceneFiles(ROOT)
written = []


def script(path):
    """Names the row script (its __file__) that writes the drawings from here on."""
    SCRIPT[0] = os.path.basename(path)


def view(comment):
    """A view's drawing, 1080x1300, its first shape the navy background."""
    s = Svg(W, H, comment, by=SCRIPT[0])
    background(s)
    return s


def drawing(w, h, comment):
    """A drawing of any size (a prop, a state picture drawn straight in its own units)."""
    return Svg(w, h, comment, by=SCRIPT[0])


def save(name, s):
    """Writes assets/art/NAME.svg."""
    if s.by is None:
        s.by = SCRIPT[0]
    with open(os.path.join(ART, name + ".svg"), "w", encoding="utf-8") as fh:
        fh.write(s.text())
    written.append(name)
    return name


def canvas(left, top, w, h):
    """A rectangle of the view's viewBox as a scene object's at= and size= (two strings)."""
    return f"{num(left + w / 2 - 540)},{num(650 - top - h / 2)}", f"{num(w)},{num(h)}"


def at_size(x, y, w, h):
    """The same as one "at=X,Y size=W,H" text, for notes and layouts."""
    at, size = canvas(x, y, w, h)
    return f"at={at} size={size}"


def viewbox_point(x, y):
    """The canvas point of a view's viewBox point."""
    return x - 540, 650 - y


def local(rect, parent):
    """at= of rect in the frame of its parent's rectangle (both in viewBox coordinates)."""
    l, t, w, h = rect
    pl, pt_, pw, ph = parent
    return f"{num((l + w / 2) - (pl + pw / 2))},{num((pt_ + ph / 2) - (t + h / 2))}"


class Cut:
    """A prop or state picture cut out of a view: drawn in the view's coordinates into `svg`, shifted to
    its rectangle. `done(name)` writes it and gives its at= and size= text."""

    def __init__(self, x, y, w, h, comment):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.svg = Svg(w, h, comment, by=SCRIPT[0])
        self.svg.shift(-x, -y)

    def done(self, name):
        self.svg.end()
        save(name, self.svg)
        return at_size(self.x, self.y, self.w, self.h)


def view_picture(name, obj, s, f="views.scene"):
    """Writes a view's drawing and gives the view object (in file f) its art=, dropping its flat colour."""
    save(name, s)
    scene.patch(f, obj, drop=("color",), art=name)


def prop(name, f, obj, rect, comment, draw, drop=("color",), **extra):
    """A prop or state picture over rect (viewBox) of its view: draw(s) draws it in the view's
    coordinates; the object obj in scene file f gets at=, size= and art=."""
    c = Cut(*rect, comment)
    draw(c.svg)
    c.svg.end()
    save(name, c.svg)
    at, size = canvas(*rect)
    scene.patch(f, obj, drop=drop, at=at, size=size, art=name, **extra)


def spot(f, obj, rect, parent=None, drop=("color",), **extra):
    """An invisible hot spot over rect (viewBox), a child of parent's rectangle when given; at least
    88 units each way (the playtest asks 120 where the drawing allows)."""
    l, t, w, h = rect
    assert w >= 88 and h >= 88, (obj, rect)
    at = local(rect, parent) if parent else canvas(*rect)[0]
    scene.patch(f, obj, drop=drop, at=at, size=f"{num(w)},{num(h)}", **extra)


def declare(f, name, after, text):
    """Adds the object line "NAME TEXT" to scene file f after the line of object `after`, unless NAME
    is there already (then its line is left for patch to set)."""
    lines = scene._load(f)
    if any(l.startswith(name + " ") for l in lines):
        return
    hits = [i for i, l in enumerate(lines) if l.startswith(after + " ")]
    assert len(hits) == 1, (f, after, hits)
    lines.insert(hits[0] + 1, f"{name} {text}")


def finish():
    """Writes the scene files patched by view_picture, prop and spot."""
    scene.save()


# ------------------------------------------------------------------------------------- geometry


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def through(vp, p, x=None, y=None):
    """The point of the line from the vanishing point through p at the given x or y."""
    if x is not None:
        return (x, vp[1] + (p[1] - vp[1]) * (x - vp[0]) / (p[0] - vp[0]))
    return (vp[0] + (p[0] - vp[0]) * (y - vp[1]) / (p[1] - vp[1]), y)


# ------------------------------------------------------------------------------------- light


def background(s, fill=NAVY):
    """The first shape of every drawing: the flat colour shown until the drawing is ready."""
    s.rect(0, 0, s.w, s.h, fill, ink=False)


def glow(s, gid, cx, cy, r, strength=0.9):
    """The light around a lamp: amber pale fading out."""
    s.circle(cx, cy, r, s.rad(gid, cx, cy, r, [(0, AMBER_P, strength), (1, AMBER, 0)]), ink=False)


def pool(s, gid, cx, cy, r, squash=1.0, strength=0.5):
    """A soft pool of lamp light on a floor or wall; squashed to lie flat on a floor in perspective."""
    g = s.rad(gid, 0, 0, r, [(0, AMBER, strength), (1, AMBER, 0)])
    s.ellipse(0, 0, r, r, g, ink=False, transform=f"translate({num(cx)} {num(cy)}) scale(1 {num(squash)})")


def lit_area(s, gid, x, y, w, h, cx, cy, r, opacity=0.5):
    """The lamp light laid over a rectangle (a floor, a wall), centred on (cx, cy)."""
    s.rect(x, y, w, h, s.light(gid, cx, cy, r, opacity), ink=False)


def hanging_lamp(s, gid, x, y, top=None, glow_r=130, size=1.0):
    """A sodium lamp hanging from the roof on its cord from `top`: its glow centred on (x, y), the shade
    over it and the bulb."""
    k = size
    s.line(x, y - 90 * k if top is None else top, x, y - 30 * k)
    glow(s, gid, x, y, glow_r)
    s.path(f"M{num(x - 45 * k)} {num(y - 32 * k)} L{num(x + 45 * k)} {num(y - 32 * k)} "
           f"L{num(x + 28 * k)} {num(y + 4 * k)} L{num(x - 28 * k)} {num(y + 4 * k)} Z", SHADE)
    s.ellipse(x, y + 1 * k, 24 * k, 8 * k, BULB, ink=False)


def wall_lamp(s, gid, cx, cy, size=1.0):
    """A caged bulkhead lamp fixed to a wall, seen straight on."""
    glow(s, gid, cx, cy, 150 * size)
    s.ellipse(cx, cy, 34 * size, 24 * size, SHADE)
    s.ellipse(cx, cy, 22 * size, 14 * size, BULB, ink=False)
    s.line(cx - 30 * size, cy, cx + 30 * size, cy, SHADE, FINE)


def lamp_off(s, x, y, top=None, size=1.0):
    """A hanging lamp that is off: its cord, the shade and a dark bulb, no glow."""
    k = size
    s.line(x, y - 90 * k if top is None else top, x, y - 30 * k)
    s.path(f"M{num(x - 45 * k)} {num(y - 32 * k)} L{num(x + 45 * k)} {num(y - 32 * k)} "
           f"L{num(x + 28 * k)} {num(y + 4 * k)} L{num(x - 28 * k)} {num(y + 4 * k)} Z", SHADE)
    s.ellipse(x, y + 1 * k, 24 * k, 8 * k, SLATE_L, ink=False)


# ------------------------------------------------------------------------------ walls and floors


def tiles(s, x, y, w, h, step_x, step_y=None, colour=CREAM_D):
    """Tile joints of a wall seen straight on, in the wall's darker shade at the fine weight."""
    step_y = step_y or step_x
    xx = x + step_x
    while xx < x + w - 1:
        s.line(xx, y, xx, y + h, colour, FINE, cap="butt")
        xx += step_x
    yy = y + step_y
    while yy < y + h - 1:
        s.line(x, yy, x + w, yy, colour, FINE, cap="butt")
        yy += step_y


def tiled_wall(s, gid, x, y, w, h, lit_y=None, step=64):
    """A frontal wall of cream tiles, lit from below by the lamps and dark towards the roof."""
    g = s.lin(gid, 0, y, 0, lit_y or (y + h), [(0, WALL_FAR), (1, WALL_LIT)])
    s.rect(x, y, w, h, g, ink=False)
    tiles(s, x, y, w, h, step)


def plain_wall(s, x, y, w, h, step=46, light=(540, 300), gid="wallLight"):
    """Cream tiles, lit towards a point and darker away from it."""
    g = s.rad(gid, light[0], light[1], 900, [(0, CREAM), (0.6, WALL_LIT), (1, CREAM_S)])
    s.rect(x, y, w, h, g, ink=False)
    tiles(s, x, y, w, h, step, step)


def wall_and_floor(s, floor_y, lamp_x=540, lamp=True, tiled=True):
    """The tiled wall behind a close-up, the platform floor under it and the lamp's pool."""
    if tiled:
        tiled_wall(s, "wall", 0, 0, 1080, floor_y, lit_y=floor_y, step=96)
    else:
        s.rect(0, 0, 1080, floor_y, s.lin("wall", 0, 0, 0, floor_y, [(0, NAVY), (1, SLATE)]), ink=False)
    floor = s.lin("floor", 0, 1300, 0, floor_y, [(0, FLOOR_LIT), (1, FLOOR_FAR)])
    s.rect(0, floor_y, 1080, 1300 - floor_y, floor, ink=False)
    s.rect(0, floor_y, 1080, 1300 - floor_y, s.light("pool", lamp_x, floor_y + 150, 460), ink=False)
    s.line(0, floor_y, 1080, floor_y, INK)
    if lamp:
        s.rect(0, 0, 1080, floor_y, s.light("glow", lamp_x, 0, 520, 0.35), ink=False)


def box_room(s, vp, far, colours):
    """A room in one-point perspective seen from inside: the far wall's rectangle (x0, y0, x1, y1), and the
    ceiling, walls and floor (colours in that order) whose edges run from its corners out of the picture."""
    x0, y0, x1, y1 = far
    ceiling, wall_l, wall_r, floor = colours
    tl, bl, br = (x0, y0), (x0, y1), (x1, y1)
    tl_out, tr_out = through(vp, tl, y=0), through(vp, (x1, y0), y=0)
    bl_out, br_out = through(vp, bl, x=0), through(vp, br, x=1080)
    s.poly([(0, 0), (1080, 0), tr_out, (x1, y0), (x0, y0), tl_out], ceiling, ink=False)
    s.poly([(0, 0), tl_out, (x0, y0), (x0, y1), bl_out], wall_l, ink=False)
    s.poly([(1080, 0), tr_out, (x1, y0), (x1, y1), br_out], wall_r, ink=False)
    s.poly([(0, 1300), (1080, 1300), br_out, (x1, y1), (x0, y1), bl_out], floor, ink=False)
    for a, b in ((tl, tl_out), ((x1, y0), tr_out), (bl, bl_out), (br, br_out)):
        s.line(*a, *b, INK, LW)


def room_floor_joints(s, vp, far, n, rows, colour):
    """Floor tile joints of a box_room: lines through the vanishing point and cross joints."""
    x0, y0, x1, y1 = far
    for i in range(1, n):
        p = (x0 + (x1 - x0) * i / n, y1)
        q = through(vp, p, y=1300)
        s.line(*p, *q, colour, FINE, cap="butt")
    bl_out = through(vp, (x0, y1), x=0)
    for j in range(1, rows):
        y = y1 + (1300 - y1) * (1 - (1 - j / rows) ** 1.8)
        xl = x0 + (0 - x0) * min(1, (y - y1) / (bl_out[1] - y1))
        s.line(xl, y, 1080 - xl, y, colour, FINE, cap="butt")


def floor_perspective(s, vp, left, right, near_y, far_y, rows, cols, colour):
    """Tile joints of a floor in one-point perspective: `cols` lines from the near edge (left to right at
    near_y) towards the vanishing point up to far_y, and cross joints bunching towards the far end."""
    for i in range(cols + 1):
        x = left + (right - left) * i / cols
        p = (x, near_y)
        t = (near_y - far_y) / (near_y - vp[1])
        s.line(x, near_y, *lerp(p, vp, t), colour, FINE, cap="butt")
    for j in range(1, rows):
        t = 1 - (1 - j / rows) ** 2
        y = near_y + (far_y - near_y) * t
        s.line(0, y, s.w, y, colour, FINE, cap="butt")


def floor_lines(s, y_top, y_bottom, vp, xs, colour=SLATE_M):
    """Joints of a floor receding to the vanishing point, from x in xs at the bottom edge up to y_top."""
    vx, vy = vp
    for x in xs:
        t = (y_bottom - y_top) / (y_bottom - vy)
        s.line(x, y_bottom, x + (vx - x) * t, y_top, colour, FINE, cap="butt")


def floor_rows(s, y_top, y_bottom, n, x0=0, x1=W, colour=SLATE_M):
    """Cross joints of a receding floor, closer together towards the far end."""
    for i in range(1, n):
        t = (i / n) ** 1.8
        y = y_top + (y_bottom - y_top) * t
        s.line(x0, y, x1, y, colour, FINE, cap="butt")


def platform_floor(s, gid, y_top, vp=VP, xs=range(-540, 1700, 180), rows=6, pools=()):
    """A platform's floor from y_top to the picture's foot: its gradient, joints to the vanishing point,
    cross joints, and the light of each lamp in pools ((cx, cy, r) on the floor)."""
    s.rect(0, y_top, W, H - y_top, s.lin(gid, 0, H, 0, y_top, [(0, FLOOR_LIT), (1, FLOOR_FAR)]), ink=False)
    floor_lines(s, y_top, H, vp, xs)
    floor_rows(s, y_top, H, rows)
    for i, (cx, cy, r) in enumerate(pools):
        s.rect(0, y_top, W, H - y_top, s.light(f"{gid}Pool{i}", cx, cy, r), ink=False)


def platform_edge(s, y, x0=0, x1=W):
    """The platform's yellow safety edge seen straight on, over its ink line."""
    s.rect(x0, y, x1 - x0, 20, YELLOW, ink=False)
    s.line(x0, y, x1, y, INK, LW)


def track(s, y_top, y_bottom, rails=(0.3, 0.75)):
    """A track pit across the picture: ink gap, sleepers and two steel rails."""
    s.rect(0, y_top, W, y_bottom - y_top, INK, ink=False)
    h = y_bottom - y_top
    for x in range(10, W, 80):
        s.rect(x, y_top + h * 0.2, 46, h * 0.6, SLATE, ink=False)
    for r in rails:
        s.line(0, y_top + h * r, W, y_top + h * r, STEEL, LW)


def roof(s, gid, y_bottom, vp=VP, beams=(-300, 0, 270, 540, 810, 1080, 1380)):
    """The night roof over a hall or platform, its beams running to the vanishing point."""
    s.rect(0, 0, W, y_bottom, s.lin(gid, 0, 0, 0, y_bottom, [(0, NIGHT), (1, SLATE)]), ink=False)
    for x in beams:
        s.line(x, 0, x + (vp[0] - x) * y_bottom / vp[1], y_bottom, SLATE_M, LW)


# ----------------------------------------------------------------------------- station furniture


def bench(s, x, y, w, seat_h=40, back_h=90, legs=True):
    """A wooden platform bench seen straight on: backrest slats over the seat, two legs."""
    s.rect(x + 10, y, w - 20, back_h * 0.42, WOOD_L)
    s.rect(x + 10, y + back_h * 0.52, w - 20, back_h * 0.42, WOOD_L)
    s.line(x + 30, y + back_h, x + 30, y + back_h + 6)
    s.line(x + w - 30, y + back_h, x + w - 30, y + back_h + 6)
    s.rect(x, y + back_h + 6, w, seat_h, WOOD)
    s.line(x + 6, y + back_h + 6 + seat_h * 0.5, x + w - 6, y + back_h + 6 + seat_h * 0.5, WOOD_D, FINE)
    if legs:
        for lx in (x + 30, x + w - 30):
            s.rect(lx - 9, y + back_h + 6 + seat_h, 18, seat_h * 1.4, SLATE_L)


def bin_can(s, x, y, w, h):
    """A platform rubbish bin seen from the platform: its lid, its wide mouth and its blue band."""
    s.rect(x, y + 20, w, h - 20, SLATE_L, rx=8)
    s.rect(x + 8, y + 28, 16, h - 40, STEEL_M, ink=False)
    s.rect(x - 6, y, w + 12, 34, STEEL, rx=6)
    cx = x + w / 2
    s.rect(x + 10, y + h * 0.45, w - 20, 26, BLUE, width=FINE)
    s.rect(cx - w * 0.3, y + 8, w * 0.6, 18, INK, ink=False, rx=4)


def board_frame(s, x, y, w, h):
    """A departure board: sign-blue frame, dark face."""
    s.rect(x, y, w, h, BLUE, rx=10)
    s.rect(x + 24, y + 24, w - 48, h - 48, NIGHT)


def flap_row(s, x, y, w, h, lit=False):
    """A row of blank split-flap tiles; its words, where it has any, are game text."""
    n = int(w // (h * 0.62))
    gap = 8
    tw = (w - gap * (n - 1)) / n
    for i in range(n):
        tx = x + i * (tw + gap)
        s.rect(tx, y, tw, h, SLATE if not lit else SLATE_L, width=FINE, rx=4)
        s.line(tx + 2, y + h / 2, tx + tw - 2, y + h / 2, NIGHT, FINE, cap="butt")


def sign_board(s, x, y, w, h, fill=BLUE):
    """A station sign or nameboard: an enamel plate with a cream rim; its words are game text over it."""
    s.rect(x, y, w, h, fill, rx=min(14, h * 0.15))
    s.rect(x + 10, y + 10, w - 20, h - 20, "none", stroke=CREAM, width=FINE, rx=min(8, h * 0.1))


def notice(s, x, y, w, h, pins=True, lines=0):
    """A paper notice on a wall, pinned at its top corners; its words are game text (lines: faint rules
    for a notice that has no words of its own)."""
    s.rect(x, y, w, h, PAPER)
    for i in range(lines):
        yy = y + h * (i + 1) / (lines + 1)
        s.line(x + w * 0.1, yy, x + w * (0.9 - 0.2 * (i % 2)), yy, PAPER_D, FINE)
    if pins:
        for px in (x + 20, x + w - 20):
            s.circle(px, y + 20, 8, RED, width=FINE)


def window(s, x, y, w, h, lit=True, bars=1, gid=None):
    """A window in a wall, straight on: a frame, lit glass (or dark night glass) and its glazing bars."""
    s.rect(x, y, w, h, SLATE_L, rx=6)
    if lit:
        s.rect(x + 10, y + 10, w - 20, h - 20, WINDOW, width=FINE)
    else:
        s.rect(x + 10, y + 10, w - 20, h - 20, NIGHT, width=FINE)
        s.poly([(x + 10, y + 10), (x + w * 0.45, y + 10), (x + w * 0.2, y + h - 10), (x + 10, y + h - 10)],
               NIGHT_GLASS, ink=False, fill_opacity=0.15)
    for i in range(1, bars + 1):
        xx = x + w * i / (bars + 1)
        s.line(xx, y + 10, xx, y + h - 10, SLATE_L, FINE * 2)


def screw(s, cx, cy, r=14, slot=True):
    s.circle(cx, cy, r, STEEL_L)
    if slot:
        s.line(cx - r * 0.6, cy - r * 0.2, cx + r * 0.6, cy + r * 0.2, STEEL_M, 4)


def steel_plate(s, gid, x, y, w, h, screws=True):
    """A brushed steel plate, lit from above, screwed on at its corners."""
    g = s.lin(gid, 0, y, 0, y + h, [(0, "#8a90a0"), (1, SLATE_L)])
    s.rect(x, y, w, h, g, rx=18)
    s.rect(x + 14, y + 14, w - 28, 10, STEEL_L, ink=False, opacity=0.5)
    if screws:
        for sx, sy in ((x + 36, y + 36), (x + w - 36, y + 36), (x + 36, y + h - 36), (x + w - 36, y + h - 36)):
            screw(s, sx, sy)


# --------------------------------------------------------------------------- doors, lockers, boxes


def door_leaf(s, x, y, w, h, shift=0):
    """A wooden sliding door leaf, a frosted window and a pull at its leading edge. It slides `shift` to
    the right into a pocket in the wall: only what is still in the doorway (x to x + w) shows."""
    left, right = x + shift, x + w
    s.rect(left, y, right - left, h, WOOD)
    if right - left > 30:
        s.rect(left + 12, y + 12, right - left - 24, h - 24, WOOD_L, ink=False)
    wl, wr = max(left + w * 0.22, left), min(left + w * 0.78, right - 12)
    if wr - wl > 8:
        s.rect(wl, y + h * 0.12, wr - wl, h * 0.24, STEEL_L, width=FINE)
    if right - left > 44:
        s.rect(left + 18, y + h * 0.45, 12, h * 0.18, SLATE_L, width=FINE, rx=5)


def doorway(s, x, y, w, h, inside=NIGHT, frame=SLATE_L):
    """A door's opening in a wall: the frame and the dark beyond; a leaf (closed or open) goes over it."""
    s.rect(x - 14, y - 14, w + 28, h + 14, frame)
    s.rect(x, y, w, h, inside)


def hinged_door(s, x, y, w, h, fill=WOOD, lit=WOOD_L, panels=2, handle="right", sign=None):
    """A hinged door shut in its doorway, straight on: panels, a handle and, if sign, a plate for
    words (game text) at eye height, (x, y, w, h) of the plate returned."""
    s.rect(x, y, w, h, fill)
    ph = (h - 40 * (panels + 1)) / panels
    for i in range(panels):
        s.rect(x + 30, y + 40 + i * (ph + 40), w - 60, ph, lit, width=FINE)
    hx = x + w - 44 if handle == "right" else x + 30
    s.rect(hx, y + h * 0.5 - 30, 14, 60, STEEL_L, width=FINE, rx=6)
    if sign:
        sw_, sh = min(w - 80, sign[0]), sign[1]
        r = (x + (w - sw_) / 2, y + h * 0.2, sw_, sh)
        s.rect(*r, CREAM, width=FINE, rx=6)
        return r
    return None


def door_open(s, x, y, w, h, beyond=None, swing="left"):
    """A hinged door standing open: the doorway with what lies beyond (beyond(s) draws it, else dark), the
    leaf seen edge-on against its hinge side."""
    s.rect(x, y, w, h, NIGHT)
    if beyond:
        beyond(s)
    leaf = w * 0.22
    if swing == "left":
        s.poly([(x, y), (x + leaf, y + h * 0.06), (x + leaf, y + h * 0.94), (x, y + h)], WOOD)
    else:
        s.poly([(x + w, y), (x + w - leaf, y + h * 0.06), (x + w - leaf, y + h * 0.94), (x + w, y + h)], WOOD)


def locker_door(s, x, y, w, h, lit=STEEL, shade=SLATE_L, vents=True):
    """A steel locker door, straight on: its face, the vents at the top and the handle."""
    lw = s.lw
    s.rect(x, y, w, h, shade)
    s.rect(x + w * 0.08, y + h * 0.05, w * 0.25, h * 0.9, lit, ink=False, opacity=0.35)
    if vents:
        for i in range(3):
            vy = y + h * (0.1 + 0.07 * i)
            s.line(x + w * 0.3, vy, x + w * 0.7, vy, INK, max(3, lw // 2))
    s.rect(x + w * 0.78, y + h * 0.42, w * 0.08, h * 0.18, STEEL_L, width=max(3, lw // 2))


def status_lamp(s, cx, cy, r, unlocked):
    """A locker's lamp: round and red while its door is locked, square and green once it is open, as a
    lock's lamp says (shape as well as colour, for players who cannot tell the two apart). A player reads
    red as locked, so an open locker never shows red, whatever it still holds."""
    if unlocked:
        s.rect(cx - r, cy - r, 2 * r, 2 * r, GREEN, width=3)
    else:
        s.circle(cx, cy, r, RED, width=3)


def padlock(s, cx, top, open_=False, k=1.0):
    """A combination padlock: a steel shackle (shut, or swung up and out) over a brass body with three
    number wheels. The shackle's top is at `top`-20k shut; the body spans top+70k to top+220k."""
    w, h = 160 * k, 150 * k
    if open_:
        d = (f"M{num(cx - 45 * k)} {num(top + 90 * k)} L{num(cx - 45 * k)} {num(top + 10 * k)} "
             f"Q{num(cx - 45 * k)} {num(top - 60 * k)} {num(cx + 10 * k)} {num(top - 60 * k)} "
             f"Q{num(cx + 65 * k)} {num(top - 60 * k)} {num(cx + 65 * k)} {num(top + 10 * k)} "
             f"L{num(cx + 65 * k)} {num(top + 40 * k)}")
    else:
        d = (f"M{num(cx - 45 * k)} {num(top + 90 * k)} L{num(cx - 45 * k)} {num(top + 40 * k)} "
             f"Q{num(cx - 45 * k)} {num(top - 20 * k)} {num(cx)} {num(top - 20 * k)} "
             f"Q{num(cx + 45 * k)} {num(top - 20 * k)} {num(cx + 45 * k)} {num(top + 40 * k)} "
             f"L{num(cx + 45 * k)} {num(top + 90 * k)}")
    s.path(d, "none", stroke=STEEL, width=22 * k)
    s.path(d, "none", stroke=STEEL_L, width=10 * k)
    s.rect(cx - w / 2, top + 70 * k, w, h, BRASS, rx=18 * k)
    s.rect(cx - w / 2 + 10 * k, top + 80 * k, 18 * k, h - 20 * k, AMBER_P, ink=False, fill_opacity=0.5)
    for i in range(3):
        wx = cx - 48 * k + i * 48 * k
        s.rect(wx - 18 * k, top + 110 * k, 36 * k, 74 * k, STEEL_L, width=max(FINE, 4 * k), rx=6 * k)
        for yy in (top + 126 * k, top + 147 * k, top + 168 * k):
            s.line(wx - 10 * k, yy, wx + 10 * k, yy, STEEL, max(2, 3 * k))


def crate(s, x, y, w, h, fill=WOOD, lit=WOOD_L, slats=3):
    """A wooden box seen straight on: its front in planks between two battens."""
    s.rect(x, y, w, h, fill)
    s.rect(x + h * 0.06, y + h * 0.06, w - h * 0.12, h * 0.88, lit, ink=False)
    for i in range(1, slats):
        yy = y + h * i / slats
        s.line(x + 4, yy, x + w - 4, yy, WOOD_D, FINE)
    for xx in (x + w * 0.12, x + w * 0.88):
        s.rect(xx - w * 0.04, y, w * 0.08, h, fill, width=FINE)


def crate_with_lid(s, x, y, w, h, opened, lid, slant, depth, sunk, rim, inside=None):
    """A wooden box straight on, its lock left to the caller: shut, its lid's rim over its top (rim: a
    share of h high), or opened, the lid raised behind it (lid: a share of h high, its far edge `slant` in
    from each side) over the dark inside (depth: a share of h), inside(s) drawing what lies in it, and the
    front sunk by `sunk` of h."""
    if opened:
        up = h * lid
        s.poly([(x - 6, y), (x + w + 6, y), (x + w - slant, y - up), (x + slant, y - up)], WOOD)
        s.poly([(x + 14, y - 8), (x + w - 14, y - 8), (x + w - slant - 10, y - up + 12),
                (x + slant + 10, y - up + 12)], WOOD_L, ink=False)
        s.rect(x, y - 10, w, h * depth, NIGHT)
        if inside:
            inside(s)
    top = h * sunk if opened else 0
    crate(s, x, y + top, w, h - top)
    if not opened:
        s.rect(x - 8, y - 8, w + 16, h * rim, WOOD)


def lidded_box(s, x, y, w, h, state, fill=WOOD, lit=WOOD_L, lock_k=None, inside=None):
    """A box with a hinged lid, straight on: "locked" (shut, a padlock on its hasp), "open" (the lid raised
    behind it, the padlock hanging open on the hasp, inside(s) drawing what lies in it) or "empty" (open,
    nothing in it). The lid rises above y by up to h*0.45: leave room for it in a state picture."""
    k = lock_k or min(w, h) / 520
    cx = x + w / 2
    if state == "locked":
        crate(s, x, y, w, h, fill, lit)
        s.rect(x - 8, y - 6, w + 16, h * 0.14, fill)
        s.rect(cx - 26 * k * 2, y + h * 0.02, 52 * k * 2, 60 * k * 2, STEEL_M, width=FINE)
        padlock(s, cx, y + h * 0.02 + 10 * k, False, k)
    else:
        lid_h = h * 0.45
        s.poly([(x - 8, y), (x + w + 8, y), (x + w - 12, y - lid_h), (x + 12, y - lid_h)], fill)
        s.poly([(x + 12, y - 10), (x + w - 12, y - 10), (x + w - 28, y - lid_h + 14), (x + 28, y - lid_h + 14)],
               lit, ink=False)
        s.rect(x, y, w, h * 0.3, NIGHT)
        if inside and state == "open":
            inside(s)
        crate(s, x, y + h * 0.18, w, h * 0.82, fill, lit)
        padlock(s, cx + w * 0.28, y + h * 0.32, True, k * 0.8)


# ------------------------------------------------------------------------------------------ trains


RED_TRAIN = (RED_S, RED_L, "#8a2828")  # a carriage's side in shadow, in the lamp's light, and its doors
GREEN_TRAIN = ("#17402a", GREEN, "#24703a")


def train_car(s, x0, x1, top=300, bottom=760, gid="car", doors=(), windows=(), tail=None, light=300,
              colours=RED_TRAIN):
    """One carriage broadside on, from x0 to x1: a steel roof, its side lit towards the lamp at x=light,
    the cream stripe, lit windows (x, width), doors (x, 110 wide), a tail lamp at x=tail, the bogies."""
    dark, lit, door = colours
    side = s.lin(gid, light - 500, 0, light + 500, 0, [(0, dark), (0.45, lit), (0.55, lit), (1, dark)])
    s.path(f"M{num(x0)} {num(top + 24)} Q{num(x0)} {num(top)} {num(x0 + 24)} {num(top)} L{num(x1 - 24)} {num(top)} "
           f"Q{num(x1)} {num(top)} {num(x1)} {num(top + 24)} Z", STEEL)
    s.rect(x0, top + 22, x1 - x0, bottom - top - 22, side)
    s.rect(x0, top + 300, x1 - x0, 22, STEEL_L, ink=False)
    s.line(x0, top + 300, x1, top + 300, INK, FINE)
    s.line(x0, top + 322, x1, top + 322, INK, FINE)
    for wx, ww in windows:
        s.rect(wx, top + 80, ww, 130, WINDOW, rx=8)
        s.line(wx + 6, top + 150, wx + ww - 6, top + 150, "#d9c088", FINE)
    for dx in doors:
        s.rect(dx, top + 60, 110, bottom - top - 80, door)
        s.line(dx + 55, top + 60, dx + 55, bottom - 20, INK, FINE)
        s.rect(dx + 14, top + 90, 30, 90, WINDOW, width=FINE, rx=4)
        s.rect(dx + 66, top + 90, 30, 90, WINDOW, width=FINE, rx=4)
    if tail is not None:
        s.circle(tail, bottom - 60, 11, RED, width=FINE)
    # skirt and bogies
    s.rect(x0 + 4, bottom, x1 - x0 - 8, 16, SLATE_L, ink=False)
    for bx in (x0 + 90, x1 - 90):
        if x0 - 40 < bx < x1 + 40:
            s.rect(bx - 70, bottom + 6, 140, 30, SLATE, width=FINE)
            s.circle(bx - 38, bottom + 36, 18, SLATE_L)
            s.circle(bx + 38, bottom + 36, 18, SLATE_L)


def heart_path(cx, cy, r):
    """A heart about 2r wide, its point down (a path's d)."""
    return (f"M{num(cx)} {num(cy + r)} C{num(cx - r * 1.6)} {num(cy)} {num(cx - r * 1.1)} {num(cy - r * 1.25)} "
            f"{num(cx)} {num(cy - r * 0.45)} C{num(cx + r * 1.1)} {num(cy - r * 1.25)} {num(cx + r * 1.6)} "
            f"{num(cy)} {num(cx)} {num(cy + r)} Z")


def clover(s, cx, cy, r, fill, ink=True, width=LW, stem=True):
    """A four-leaf clover: four round leaves and a stem."""
    lr = r * 0.5
    if stem:
        s.path(f"M{num(cx)} {num(cy)} Q{num(cx + r * 0.2)} {num(cy + r * 0.8)} {num(cx + r * 0.55)} "
               f"{num(cy + r * 1.15)}", "none", stroke=INK if ink else fill, width=width * 1.6 if ink else width)
    leaves = ((0, -1), (1, 0), (0, 1), (-1, 0))
    # outlines first, then the fills over them: one silhouette, not four rings
    if ink:
        for dx, dy in leaves:
            s.circle(cx + dx * lr, cy + dy * lr, lr, fill, width=width)
    for dx, dy in leaves:
        s.circle(cx + dx * lr, cy + dy * lr, lr - (width / 2 if ink else 0), fill, ink=False)
    s.circle(cx, cy, lr * 0.8, fill, ink=False)


def pictogram(s, cx, cy, r, colour=CREAM):
    """The figure of a sign's pictogram: a round head and a body."""
    s.circle(cx, cy - r * 0.7, r * 0.34, colour, ink=False)
    s.poly([(cx - r * 0.55, cy + r * 0.95), (cx - r * 0.35, cy - r * 0.25), (cx + r * 0.35, cy - r * 0.25),
            (cx + r * 0.55, cy + r * 0.95)], colour, ink=False)
