"""What each of the 69 items looks like, in the 100-unit design square of tools/art/items.py.

An item is its silhouette (`body`: the parts that get the ink outline and a shading gradient each), its
marks (`details`: lines and highlights drawn on top at every size) and its fine detail (`fine`: only on
the zoom panel and the enlarged part). Coordinates are design units; the item fills about 10 to 90.
Colours are the palette of docs/art.md and mixes of it.
"""

import math

# The palette (docs/art.md).
from svgkit import (  # the one palette of docs/art.md, under the names these definitions use
    NIGHT, INK, NAVY, SLATE, SLATE_L as SLATE_LIGHT, STEEL, STEEL_L as STEEL_LIGHT, CREAM, PAPER, AMBER,
    AMBER_P as AMBER_PALE, WOOD, WOOD_L as WOOD_LIGHT, RED, RED_L as RED_LIGHT, RED_S as RED_SHADOW, GREEN,
    BLUE, YELLOW)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    pa = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    pb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(pa, pb))


# Mixes that several items share.
BRASS = mix(AMBER, WOOD, 0.35)
ORANGE = mix(AMBER, RED, 0.4)
ICE = mix(STEEL_LIGHT, BLUE, 0.25)
CLOTH_BLUE = mix(BLUE, STEEL, 0.25)
TEA = mix(GREEN, WOOD, 0.35)
MAROON = mix(RED_LIGHT, WOOD, 0.4)
CARD_BLUE = mix(BLUE, GREEN, 0.25)
NOTE = mix(PAPER, GREEN, 0.12)
LIGHT_GLINT = dict(fill=PAPER, opacity=0.55)


# Shapes. Body parts take a fill; detail marks take a stroke (`sw`: times the inner line weight) or a fill.
def rect(x, y, w, h, fill="none", rx=0, **k):
    d = dict(tag="rect", x=x, y=y, width=w, height=h, fill=fill, **k)
    if rx:
        d["rx"] = rx
    return d


def circle(cx, cy, r, fill="none", **k):
    return dict(tag="circle", cx=cx, cy=cy, r=r, fill=fill, **k)


def ellipse(cx, cy, rx, ry, fill="none", **k):
    return dict(tag="ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **k)


def pts(points):
    return " ".join(f"{x:g},{y:g}" for x, y in points)


def poly(points, fill="none", **k):
    return dict(tag="polygon", points=pts(points), fill=fill, **k)


def polyline(points, stroke=INK, sw=1, **k):
    return dict(tag="polyline", points=pts(points), fill="none", stroke=stroke, sw=sw, **k)


def path(d, fill="none", **k):
    return dict(tag="path", d=d, fill=fill, **k)


def line(x1, y1, x2, y2, stroke=INK, sw=1, **k):
    return dict(tag="line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke, sw=sw, cap="round", **k)


def ring_path(cx, cy, r_out, r_in):
    """A ring as one even-odd path, so that the hole stays open."""
    def c(r):
        return (f"M{cx - r:g},{cy:g} A{r:g},{r:g} 0 1 0 {cx + r:g},{cy:g} "
                f"A{r:g},{r:g} 0 1 0 {cx - r:g},{cy:g} Z")
    return c(r_out) + " " + c(r_in)


def ring(cx, cy, r_out, r_in, fill):
    return path(ring_path(cx, cy, r_out, r_in), fill, fill_rule="evenodd")


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(turn + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        out.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return out


def heart_d(cx, top, w, h):
    """A heart w wide and h high, its notch at (cx, top)."""
    s = w / 80
    v = h / 72

    def p(x, y):
        return f"{cx + x * s:g},{top + y * v:g}"
    return (f"M{p(0, 72)} C{p(-30, 52)} {p(-40, 36)} {p(-40, 22)} C{p(-40, 8)} {p(-28, 0)} {p(-17, 0)} "
            f"C{p(-9, 0)} {p(-3, 5)} {p(0, 11)} C{p(3, 5)} {p(9, 0)} {p(17, 0)} "
            f"C{p(28, 0)} {p(40, 8)} {p(40, 22)} C{p(40, 36)} {p(30, 52)} {p(0, 72)} Z")


def gear_points(cx, cy, r_out, r_in, teeth):
    out = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for frac, r in ((0.0, r_in), (0.12, r_out), (0.5, r_out), (0.62, r_in)):
            a = a0 + frac * step
            out.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return out


def jaw_points(cx, cy, r, toward, slot, depth):
    """An open spanner jaw: a disc round (cx, cy) with a slot `slot` wide cut `depth` deep, facing `toward`."""
    t = math.radians(toward)
    ux, uy = math.cos(t), math.sin(t)  # out of the slot
    px, py = -uy, ux  # across it
    half = slot / 2
    a_edge = math.asin(min(1, half / r))
    out = []
    steps = 16
    for i in range(steps + 1):
        a = t + a_edge + (2 * math.pi - 2 * a_edge) * i / steps
        out.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    inner = r - depth
    out.append((round(cx + inner * ux - half * px, 2), round(cy + inner * uy - half * py, 2)))
    out.append((round(cx + inner * ux + half * px, 2), round(cy + inner * uy + half * py, 2)))
    return out


def glint(d_or_points, **k):
    """A highlight where the lamp catches the item."""
    if isinstance(d_or_points, str):
        return path(d_or_points, **LIGHT_GLINT, **k)
    return poly(d_or_points, **LIGHT_GLINT, **k)


def dots(points, r, fill, **k):
    return [circle(x, y, r, fill, **k) for x, y in points]


def fine_lines(ys, x1, x2, stroke, sw=0.8):
    return [line(x1, y, x2, y, stroke, sw) for y in ys]


ITEMS = []


def item(num, name, comment, main, body, details=(), fine=(), lying=False, take=None, detail=None, crops=None):
    crops = dict(crops or {})
    if detail:
        crops["detail"] = (300, 170) + tuple(detail)
    ITEMS.append(dict(num=num, name="item_" + name, comment=comment, main=main, body=list(body),
                      details=list(details), fine=list(fine), lying=lying, take=take, crops=crops))


# 000 to 025: the items a player picks up.

# Items 000 to 006 and 008 lie where the views' state pictures draw them; their pickups are
# invisible.
item(0, "juice", "Item 000, the juice: a carton with its straw.", ORANGE,
     body=[
         rect(56, 4, 5, 24, STEEL_LIGHT, transform="rotate(14 58 16)"),
         poly([(26, 30), (70, 30), (78, 24), (78, 82), (70, 90), (26, 90)], mix(ORANGE, WOOD, 0.3)),
         poly([(26, 30), (48, 14), (70, 30)], CREAM),
         poly([(48, 14), (56, 8), (78, 24), (70, 30)], mix(CREAM, STEEL, 0.3)),
         rect(26, 30, 44, 60, ORANGE),
     ],
     details=[
         circle(48, 60, 12, AMBER, stroke=INK, sw=1),
         path("M48,48 C52,42 58,42 60,44 C56,48 52,49 48,48 Z", GREEN, stroke=INK, sw=0.8),
         glint([(29, 34), (33, 34), (33, 86), (29, 86)]),
     ],
     fine=[
         circle(48, 60, 6, mix(AMBER, AMBER_PALE, 0.5)),
         *fine_lines([78, 82], 32, 64, mix(ORANGE, WOOD, 0.5)),
     ],
     lying=False)

item(1, "lunch", "Item 001, the lunch: a lunch box tied up in a cloth, its knot on top.", CLOTH_BLUE,
     body=[
         poly([(38, 40), (24, 16), (34, 14), (48, 34)], CLOTH_BLUE),
         poly([(62, 40), (76, 16), (66, 14), (52, 34)], CLOTH_BLUE),
         rect(12, 38, 76, 50, CLOTH_BLUE, rx=8),
         circle(50, 38, 8, mix(CLOTH_BLUE, STEEL_LIGHT, 0.2)),
     ],
     details=[
         *dots([(22, 52), (36, 60), (52, 54), (68, 62), (80, 50), (26, 76), (44, 78), (62, 80), (78, 76)],
               2.2, CREAM),
         polyline([(14, 64), (30, 60), (40, 66)], mix(CLOTH_BLUE, NIGHT, 0.5), 1),
         polyline([(86, 64), (70, 60), (60, 66)], mix(CLOTH_BLUE, NIGHT, 0.5), 1),
     ],
     fine=[
         rect(16, 86, 68, 3, mix(WOOD, NIGHT, 0.2)),
     ],
     lying=False)

item(2, "heart", "Item 002, the heart: an enamel heart plate for the heart sign, two studs behind it.", RED,
     body=[path(heart_d(50, 14, 80, 72), RED)],
     details=[
         path(heart_d(50, 22, 60, 54), stroke=CREAM, sw=1.2),
         glint("M22,30 C24,22 32,20 38,22 C32,24 27,28 25,34 Z"),
     ],
     fine=[
         circle(36, 38, 3.5, BRASS, stroke=INK, sw=0.8),
         circle(64, 38, 3.5, BRASS, stroke=INK, sw=0.8),
         line(34, 38, 38, 38, INK, 0.6),
         line(62, 38, 66, 38, INK, 0.6),
     ],
     detail=(26, 24, 48))

item(3, "lever_handle", "Item 003, the lever handle: a steel bar with a red grip and a square socket.", STEEL,
     body=[
         rect(45, 14, 10, 70, STEEL, rx=2, transform="rotate(40 50 50)"),
         circle(72, 22, 13, RED),
         rect(15, 68, 20, 20, SLATE_LIGHT, rx=2, transform="rotate(40 25 78)"),
     ],
     details=[
         rect(20.5, 73.5, 9, 9, INK, transform="rotate(40 25 78)"),
         glint("M66,16 C68,12 74,11 77,13 C73,14 70,16 68,20 Z"),
         line(37, 63, 62, 33, STEEL_LIGHT, 1),
     ],
     lying=False)

item(4, "key", "Item 004, the rest-room key: a brass key on a ring with a paper tag.", BRASS,
     body=[
         poly([(12, 62), (32, 56), (38, 84), (18, 90)], PAPER),
         ring(30, 34, 16, 8, BRASS),
         rect(44, 30, 44, 9, BRASS, rx=2),
         poly([(72, 38), (72, 52), (77, 52), (77, 46), (81, 46), (81, 52), (87, 52), (87, 38)], BRASS),
     ],
     details=[
         circle(22, 63, 2.2, INK),
         polyline([(22, 63), (20, 52), (24, 44)], INK, 0.8),
         glint([(48, 31), (86, 31), (86, 33), (48, 33)]),
     ],
     fine=[
         # The tag's mark: a cup, the rest room's sign.
         path("M20,70 L32,68 L31,76 C31,79 28,80 26,80 L24,80 C22,80 21,79 21,77 Z", BLUE,
              transform="rotate(-14 26 74)"),
         path("M31.5,70.5 C35,70 35,75 31,75", stroke=BLUE, sw=0.8, transform="rotate(-14 26 74)"),
     ],
     detail=(8, 48, 44))

item(5, "ramp", "Item 005, the boarding ramp: an aluminium ramp folded in two, carried by its handle, to "
     "be laid across the gap as a bridge.", STEEL,
     body=[
         path("M36,32 L36,20 C36,14 64,14 64,20 L64,32", stroked=6, fill=SLATE_LIGHT),
         rect(10, 30, 80, 58, STEEL, rx=4),
         rect(86, 34, 7, 50, SLATE_LIGHT, rx=3),
     ],
     details=[
         *[poly([(18 + (i % 5) * 14, 42 + (i // 5) * 12), (22 + (i % 5) * 14, 38 + (i // 5) * 12),
                 (26 + (i % 5) * 14, 42 + (i // 5) * 12), (22 + (i % 5) * 14, 46 + (i // 5) * 12)],
                mix(STEEL, NIGHT, 0.35)) for i in range(15)],
         rect(10, 78, 80, 10, YELLOW),
         *[poly([(14 + i * 12, 88), (20 + i * 12, 78), (25 + i * 12, 78), (19 + i * 12, 88)], INK)
           for i in range(6)],
         glint([(12, 32), (88, 32), (88, 34), (12, 34)]),
     ],
     fine=[line(89.5, 38, 89.5, 80, STEEL, 0.8)],
     lying=False)

item(6, "coin", "Item 006, the 500-yen coin: a big coin with a milled rim and a flower; the sum is "
     "game text.", mix(STEEL_LIGHT, AMBER, 0.35),
     body=[circle(50, 50, 38, mix(STEEL_LIGHT, AMBER, 0.35))],
     details=[
         circle(50, 50, 31, stroke=mix(STEEL_LIGHT, WOOD, 0.5), sw=1.2),
         circle(50, 50, 35, stroke=mix(STEEL_LIGHT, WOOD, 0.4), sw=1.4, dash="1.2 1.6"),
         path("M50,30 C56,34 56,42 50,46 C44,42 44,34 50,30 Z", mix(STEEL_LIGHT, WOOD, 0.35)),
         path("M34,42 C40,40 46,44 48,50 C42,52 36,48 34,42 Z", mix(STEEL_LIGHT, WOOD, 0.35)),
         path("M66,42 C60,40 54,44 52,50 C58,52 64,48 66,42 Z", mix(STEEL_LIGHT, WOOD, 0.35)),
         glint("M24,36 C28,24 38,18 46,17 C38,22 31,28 28,40 Z"),
     ],
     fine=[line(50, 50, 50, 62, mix(STEEL_LIGHT, WOOD, 0.5), 1.2)],
     lying=False)

item(7, "fuse", "Item 007, the fuse: a ceramic cartridge fuse with brass caps and blades, its spark "
     "mark on the side.", CREAM,
     body=[
         rect(4, 43, 16, 14, STEEL_LIGHT, rx=1),
         rect(80, 43, 16, 14, STEEL_LIGHT, rx=1),
         rect(16, 30, 16, 40, BRASS, rx=3),
         rect(68, 30, 16, 40, BRASS, rx=3),
         rect(30, 34, 40, 32, CREAM, rx=2),
     ],
     details=[
         poly([(52, 38), (42, 52), (49, 52), (45, 62), (58, 47), (51, 47), (55, 38)], RED),
         line(20, 34, 20, 66, mix(BRASS, NIGHT, 0.3), 0.8),
         line(72, 34, 72, 66, mix(BRASS, NIGHT, 0.3), 0.8),
         glint([(32, 36), (68, 36), (68, 38.5), (32, 38.5)]),
     ],
     fine=[*fine_lines([60, 63], 34, 66, mix(CREAM, WOOD, 0.4), 0.7)],
     lying=True)

_leaf = "M50,50 C41,43 31,38 31,28 C31,20 37,15 43,15 C47,15 49,18 50,21 C51,18 53,15 57,15 C63,15 69,20 69,28 " \
        "C69,38 59,43 50,50 Z"
item(8, "clover", "Item 008, the clover: a four-leaf clover plate for the clover sign, on its stem.", GREEN,
     body=[
         path("M49,52 C50,66 54,78 62,90 L66,88 C58,76 55,64 53,52 Z", mix(GREEN, WOOD, 0.3)),
         *[path(_leaf, GREEN, transform=f"rotate({a} 50 50)") for a in (45, 135, 225, 315)],
     ],
     details=[
         *[path("M50,44 C46,38 42,32 43,24", stroke=mix(GREEN, AMBER_PALE, 0.5), sw=1,
                transform=f"rotate({a} 50 50)") for a in (45, 135, 225, 315)],
         circle(50, 50, 3, mix(GREEN, NIGHT, 0.4)),
     ],
     fine=[*[path(_leaf, stroke=CREAM, sw=0.8, transform=f"rotate({a} 50 50) translate(50 50) scale(0.78) "
                                                          f"translate(-50 -50)")
             for a in (45, 135, 225, 315)]],
     detail=(14, 14, 44))

item(9, "scissors", "Item 009, the scissors: steel blades and red ring handles.", STEEL_LIGHT,
     body=[
         poly([(52, 58), (33, 8), (39, 7), (57, 50)], STEEL_LIGHT),
         poly([(48, 58), (67, 8), (61, 7), (43, 50)], STEEL_LIGHT),
         poly([(47, 54), (30, 66), (35, 71), (52, 59)], RED),
         poly([(53, 54), (70, 66), (65, 71), (48, 59)], RED),
         ring(30, 77, 13, 7, RED),
         ring(70, 77, 13, 7, RED),
     ],
     details=[
         circle(50, 52, 3.5, STEEL, stroke=INK, sw=0.8),
         line(37, 12, 52, 48, PAPER, 0.8),
     ],
     lying=True)

_ice_shade = (mix(PAPER, BLUE, 0.12), mix(STEEL_LIGHT, BLUE, 0.42), mix(BLUE, STEEL, 0.35))
item(10, "ice", "Item 010, the ice: a block of ice from the machine, a sealed pouch frozen in it.", ICE,
     body=[
         path("M20,30 L32,18 L84,18 C86,18 88,20 88,22 L88,72 L74,86 L22,86 C18,86 16,84 16,80 L16,34 "
              "C16,32 18,30 20,30 Z", ICE, shade=_ice_shade),
     ],
     details=[
         poly([(18, 30), (32, 18), (86, 18), (72, 30)], mix(PAPER, BLUE, 0.18), opacity=0.8),
         poly([(72, 30), (86, 19), (87, 72), (72, 85)], mix(BLUE, STEEL, 0.3), opacity=0.7),
         rect(28, 40, 30, 36, mix(STEEL_LIGHT, BLUE, 0.25), rx=2, opacity=0.75),
         rect(28, 40, 30, 7, mix(CARD_BLUE, STEEL, 0.3), opacity=0.75),
         poly([(40, 50), (46, 50), (45, 72), (41, 72)], mix(WOOD_LIGHT, RED_LIGHT, 0.3), opacity=0.6),
         polyline([(18, 30), (72, 30), (72, 85)], PAPER, 0.9),
         line(72, 30, 86, 19, PAPER, 0.9),
         glint([(20, 36), (25, 36), (23, 62), (19, 62)]),
         glint([(36, 21), (64, 21), (60, 25), (32, 25)]),
         poly(star_points(64, 58, 6, 1.6, 4, 0), PAPER),
         poly(star_points(24, 76, 4, 1.1, 4, 0), PAPER),
         path("M30,86 C28,93 34,93 32,86 Z", ICE, stroke=INK, sw=0.6),
         path("M60,86 C59,91 63,91 62,86 Z", ICE, stroke=INK, sw=0.6),
     ],
     lying=True)

item(11, "pouch", "Item 011, the pouch: a sealed plastic pouch with a folded fan inside; its seal can be "
     "cut off along the dashes.", mix(STEEL_LIGHT, PAPER, 0.4),
     body=[
         path("M22,22 L78,22 L80,30 L76,52 L80,70 L76,90 L24,90 L20,70 L24,52 L20,30 Z",
              mix(STEEL_LIGHT, PAPER, 0.35)),
         rect(18, 10, 64, 14, mix(CARD_BLUE, STEEL, 0.3), rx=2),
     ],
     details=[
         poly([(42, 36), (58, 36), (55, 84), (45, 84)], mix(WOOD_LIGHT, RED_LIGHT, 0.3), stroke=INK, sw=0.9),
         line(50, 38, 50, 82, mix(WOOD, NIGHT, 0.3), 0.7),
         circle(50, 80, 2, BRASS, stroke=INK, sw=0.5),
         line(18, 30, 82, 30, INK, 1.2, dash="3.4 2.6"),
         poly([(18, 26), (24, 30), (18, 34)], INK),
         poly([(82, 26), (76, 30), (82, 34)], INK),
         line(22, 17, 78, 17, mix(CARD_BLUE, NIGHT, 0.4), 0.8),
         glint([(26, 38), (30, 38), (29, 84), (26, 84)]),
         circle(66, 50, 2, CREAM), circle(64, 72, 1.5, CREAM),
     ],
     take=True, crops={"seal": (300, 110, 14, 8, 72)})

_rib = [(-55 + i * 11) for i in range(11)]


def _fan_p(a, r, cx=50, cy=82):
    t = math.radians(a)
    return round(cx + r * math.sin(t), 2), round(cy - r * math.cos(t), 2)


item(12, "fan", "Item 012, the folding fan: open, its paper painted with waves over wooden ribs.", CREAM,
     body=[
         *[poly([_fan_p(a - 2.2, 24), _fan_p(a + 2.2, 24), (51, 84), (49, 84)], WOOD_LIGHT, line=0.7)
           for a in _rib],
         path(f"M{_fan_p(-57, 60)[0]},{_fan_p(-57, 60)[1]} A60,60 0 0 1 {_fan_p(57, 60)[0]},{_fan_p(57, 60)[1]} "
              f"L{_fan_p(57, 24)[0]},{_fan_p(57, 24)[1]} A24,24 0 0 0 {_fan_p(-57, 24)[0]},{_fan_p(-57, 24)[1]} Z",
              CREAM),
     ],
     details=[
         *[line(*_fan_p(a, 25), *_fan_p(a, 59), mix(CREAM, WOOD, 0.45), 0.7) for a in _rib],
         path(f"M{_fan_p(-50, 44)[0]},{_fan_p(-50, 44)[1]} A44,44 0 0 1 {_fan_p(50, 44)[0]},{_fan_p(50, 44)[1]}",
              stroke=BLUE, sw=1.6, dash="6 3"),
         circle(50, 82, 3, BRASS, stroke=INK, sw=0.8),
     ],
     fine=[
         path(f"M{_fan_p(-45, 34)[0]},{_fan_p(-45, 34)[1]} A34,34 0 0 1 {_fan_p(45, 34)[0]},{_fan_p(45, 34)[1]}",
              stroke=BLUE, sw=1, dash="3 3"),
         circle(64, 40, 5, RED),
     ],
     )

item(13, "screwdriver", "Item 013, the screwdriver: a yellow handle and a steel blade.", YELLOW,
     body=[
         rect(50, 46.5, 34, 7, STEEL_LIGHT, transform="rotate(-40 50 50)"),
         poly([(83, 46.5), (93, 48.5), (93, 51.5), (83, 53.5)], STEEL, transform="rotate(-40 50 50)"),
         rect(44, 44, 8, 12, STEEL, rx=1, transform="rotate(-40 50 50)"),
         rect(6, 41, 40, 18, YELLOW, rx=8, transform="rotate(-40 50 50)"),
     ],
     details=[
         *[line(12 + i * 8, 45, 12 + i * 8, 55, mix(YELLOW, WOOD, 0.5), 1, transform="rotate(-40 50 50)")
           for i in range(4)],
         line(52, 48, 82, 48, PAPER, 0.7, transform="rotate(-40 50 50)"),
     ],
     lying=True)

_bottle = ("M41,24 L59,24 C65,30 70,34 70,42 L70,86 C70,90 66,92 62,92 L38,92 C34,92 30,90 30,86 L30,42 "
           "C30,34 35,30 41,24 Z")
item(14, "tea", "Item 014, the tea: a plastic bottle of green tea, a leaf on its label.", TEA,
     body=[
         rect(41, 6, 18, 12, GREEN, rx=2),
         rect(43, 17, 14, 8, mix(TEA, STEEL_LIGHT, 0.5)),
         path(_bottle, TEA),
     ],
     details=[
         rect(30, 50, 40, 26, CREAM, stroke=INK, sw=0.9),
         path("M50,54 C58,56 60,66 50,72 C42,66 42,56 50,54 Z", GREEN, stroke=INK, sw=0.8),
         line(50, 56, 50, 71, mix(GREEN, NIGHT, 0.3), 0.6),
         *[line(43, 8 + i * 3, 43, 9.5 + i * 3, mix(GREEN, NIGHT, 0.4), 0.6) for i in range(3)],
         glint([(33, 40), (37, 34), (37, 88), (33, 86)]),
     ],
     fine=[*fine_lines([82, 86], 34, 66, mix(TEA, NIGHT, 0.3), 0.7)],
     lying=True, detail=(26, 46, 48))

item(15, "step", "Item 015, the step: a small yellow platform step box with a hand hold and black-and-yellow "
     "edges.", YELLOW,
     body=[
         poly([(14, 40), (30, 26), (86, 26), (70, 40)], mix(YELLOW, AMBER_PALE, 0.3)),
         poly([(70, 40), (86, 26), (86, 74), (70, 90)], mix(YELLOW, WOOD, 0.4)),
         path("M14,40 L70,40 L70,90 L14,90 Z M30,50 L54,50 C58,50 58,58 54,58 L30,58 C26,58 26,50 30,50 Z",
              YELLOW, fill_rule="evenodd"),
     ],
     details=[
         *[poly([(14 + i * 10, 90), (20 + i * 10, 82), (25 + i * 10, 82), (19 + i * 10, 90)], INK)
           for i in range(5)],
         line(14, 82, 70, 82, INK, 0.8),
         *[line(34 + i * 10, 28, 24 + i * 10, 38, mix(YELLOW, WOOD, 0.5), 0.8) for i in range(5)],
     ],
     fine=[*[line(74, 48 + i * 8, 82, 41 + i * 8, mix(YELLOW, WOOD, 0.6), 0.6) for i in range(4)]],
     lying=True, detail=(10, 22, 48))

item(16, "spanner", "Item 016, the spanner: an open jaw at one end, a ring at the other.", STEEL,
     body=[
         rect(32, 43, 40, 14, STEEL, rx=4, transform="rotate(-45 50 50)"),
         poly(jaw_points(76, 24, 15, -45, 10, 11), STEEL),
         ring(23, 77, 14, 7, STEEL),
     ],
     details=[
         line(36, 58, 58, 36, STEEL_LIGHT, 1.2),
         poly(star_points(23, 77, 8.5, 7.4, 6, 0), INK),
     ],
     fine=[*fine_lines([], 0, 0, STEEL), rect(40, 47, 20, 6, mix(STEEL, NIGHT, 0.3), rx=2,
                                                  transform="rotate(-45 50 50)")],
     lying=True, detail=(54, 4, 44))

item(17, "toy_train", "Item 017, the toy train: a little red tin engine with a chimney and blue wheels.", RED,
     body=[
         rect(24, 18, 10, 14, SLATE_LIGHT, rx=1),
         rect(21, 16, 16, 5, SLATE_LIGHT, rx=1),
         rect(60, 24, 28, 44, RED, rx=3),
         rect(56, 20, 36, 7, SLATE_LIGHT, rx=2),
         rect(14, 36, 50, 32, RED, rx=4),
         poly([(14, 68), (6, 80), (20, 80)], SLATE_LIGHT),
         circle(30, 76, 9, BLUE), circle(52, 76, 9, BLUE), circle(76, 76, 9, BLUE),
     ],
     details=[
         rect(66, 32, 16, 14, CREAM, stroke=INK, sw=0.9),
         rect(14, 50, 50, 5, YELLOW),
         circle(30, 76, 3, STEEL_LIGHT), circle(52, 76, 3, STEEL_LIGHT), circle(76, 76, 3, STEEL_LIGHT),
         line(30, 76, 76, 76, STEEL_LIGHT, 1.2),
         glint([(17, 39), (60, 39), (60, 41), (17, 41)]),
     ],
     lying=True)

item(18, "button", "Item 018, the button: a big red push button on its yellow collar and threaded stem.", RED,
     body=[
         rect(38, 72, 24, 18, STEEL, rx=1),
         rect(22, 58, 56, 16, YELLOW, rx=3),
         path("M16,56 C16,26 84,26 84,56 Z", RED),
         rect(14, 52, 72, 8, mix(RED, NIGHT, 0.3), rx=3),
     ],
     details=[
         *[line(38, 76 + i * 4, 62, 74 + i * 4, mix(STEEL, NIGHT, 0.4), 0.8) for i in range(4)],
         glint("M26,46 C28,36 38,32 46,32 C38,36 32,40 30,48 Z"),
     ],
     lying=True)

item(19, "light", "Item 019, the light: a lamp bulb, its filament and screw base.", mix(AMBER_PALE, CREAM, 0.5),
     body=[
         poly([(42, 86), (58, 86), (54, 94), (46, 94)], SLATE_LIGHT),
         rect(35, 70, 30, 17, STEEL_LIGHT, rx=2),
         path("M50,8 C70,8 82,22 82,38 C82,50 74,56 68,64 L66,71 L34,71 L32,64 C26,56 18,50 18,38 "
              "C18,22 30,8 50,8 Z", mix(AMBER_PALE, CREAM, 0.5)),
     ],
     details=[
         polyline([(44, 70), (44, 48), (40, 40), (46, 36), (50, 40), (54, 36), (60, 40), (56, 48), (56, 70)],
                  mix(WOOD, NIGHT, 0.2), 1),
         *[line(36, 75 + i * 4, 64, 73 + i * 4, mix(STEEL, NIGHT, 0.3), 0.8) for i in range(3)],
         glint("M26,34 C28,22 36,15 46,14 C38,19 32,26 30,38 Z"),
     ],
     lying=True)

item(20, "star", "Item 020, the star: a gold five-point star plate, a screw at its heart.", AMBER,
     body=[poly(star_points(50, 53, 42, 18), AMBER)],
     details=[
         poly(star_points(50, 53, 31, 13.5), stroke=mix(AMBER, WOOD, 0.5), sw=1),
         circle(50, 53, 4, BRASS, stroke=INK, sw=0.8),
         line(48, 53, 52, 53, INK, 0.6),
         glint([(50, 14), (46, 36), (50, 34)]),
     ],
     fine=[*[line(50, 53, *p, mix(AMBER, WOOD, 0.35), 0.6) for p in star_points(50, 53, 41, 18)[0::2]]],
     lying=True, detail=(28, 11, 44))

item(21, "plank", "Item 021, the plank: a long board with its grain, a knot and two nails.", WOOD_LIGHT,
     body=[rect(2, 39, 96, 22, WOOD_LIGHT, rx=2, transform="rotate(-32 50 50)")],
     details=[
         *[path(f"M6,{44 + i * 5} C30,{42 + i * 5} 60,{47 + i * 5} 94,{44 + i * 5}", stroke=mix(WOOD_LIGHT, WOOD, 0.7),
                sw=0.8, transform="rotate(-32 50 50)") for i in range(3)],
         ellipse(62, 50, 5, 3, WOOD, stroke=mix(WOOD, NIGHT, 0.3), sw=0.7, transform="rotate(-32 50 50)"),
         circle(10, 50, 1.8, STEEL, transform="rotate(-32 50 50)"),
         circle(90, 50, 1.8, STEEL, transform="rotate(-32 50 50)"),
         rect(3, 40, 94, 2.5, PAPER, opacity=0.4, transform="rotate(-32 50 50)"),
     ],
     lying=True)

_card = [
    rect(12, 26, 76, 48, CARD_BLUE, rx=6, transform="rotate(-8 50 50)"),
]
_card_marks = [
    path("M12,56 C30,48 50,64 88,50 L88,60 C52,72 30,56 12,66 Z", mix(CARD_BLUE, STEEL_LIGHT, 0.45),
         transform="rotate(-8 50 50)"),
    circle(28, 40, 7, stroke=CREAM, sw=1.4, transform="rotate(-8 50 50)"),
    path("M24,40 C26,36 30,36 32,40", stroke=CREAM, sw=1.2, transform="rotate(-8 50 50)"),
    glint([(16, 29), (84, 29), (84, 31), (16, 31)], transform="rotate(-8 50 50)"),
]
item(22, "ic_card", "Item 022, the IC card: an empty travel card, blue with its wave.", CARD_BLUE,
     body=_card, details=_card_marks,
     fine=[*fine_lines([36, 40], 46, 80, mix(CARD_BLUE, STEEL_LIGHT, 0.3), 0.8)],
     lying=True)

item(23, "purse", "Item 023, the purse: a cloth clasp purse, something folded inside.", MAROON,
     body=[
         path("M16,46 C16,34 84,34 84,46 L88,78 C88,86 80,90 70,90 L30,90 C20,90 12,86 12,78 Z", MAROON),
         path("M14,46 C14,30 86,30 86,46 L82,46 C82,36 18,36 18,46 Z", STEEL_LIGHT),
         circle(45, 27, 5, BRASS), circle(55, 27, 5, BRASS),
     ],
     details=[
         *dots([(26, 56), (44, 60), (62, 56), (78, 62), (34, 74), (54, 76), (72, 78), (22, 84)], 2, AMBER),
         glint("M18,52 C19,62 20,72 22,82 C18,74 16,62 18,52 Z"),
     ],
     fine=[rect(36, 38, 28, 6, NOTE, stroke=INK, sw=0.6)],
     lying=True)

item(24, "banknote", "Item 024, the banknote: a note with its frame, a rosette and an oval watermark.", NOTE,
     body=[rect(8, 28, 84, 44, NOTE, rx=2, transform="rotate(-6 50 50)")],
     details=[
         rect(13, 33, 74, 34, stroke=mix(NOTE, GREEN, 0.5), sw=1, transform="rotate(-6 50 50)"),
         ellipse(68, 50, 12, 13, mix(NOTE, PAPER, 0.6), stroke=mix(NOTE, GREEN, 0.5), sw=0.9,
                 transform="rotate(-6 50 50)"),
         poly(star_points(30, 50, 9, 5, 8), mix(NOTE, GREEN, 0.45), transform="rotate(-6 50 50)"),
         circle(30, 50, 3, NOTE, transform="rotate(-6 50 50)"),
     ],
     fine=[*[path(f"M14,{38 + i * 8} C26,{34 + i * 8} 40,{42 + i * 8} 52,{38 + i * 8}",
                  stroke=mix(NOTE, GREEN, 0.3), sw=0.6, transform="rotate(-6 50 50)") for i in range(4)]],
     take=True)

item(25, "ic_card_charged", "Item 025, the charged IC card: the card, its green tick badge and sparks "
     "showing it holds a fare.", CARD_BLUE,
     body=_card + [circle(76, 70, 15, GREEN)],
     details=_card_marks + [
         polyline([(69, 70), (74, 76), (84, 64)], CREAM, 2.2),
         line(88, 24, 94, 18, AMBER, 1.6), line(92, 34, 99, 33, AMBER, 1.6), line(80, 20, 82, 12, AMBER, 1.6),
     ],
     lying=True)


# 026 to 068: items the record and the use handlers know but that no pickup gives (docs/items.md).

item(26, "umbrella", "Item 026, the umbrella: a furled umbrella with its hooked handle.", BLUE,
     body=[
         rect(48, 4, 4, 12, STEEL_LIGHT),
         path("M52,66 L52,80 C52,92 34,92 34,82", stroked=6, fill=WOOD_LIGHT),
         poly([(45, 14), (55, 14), (62, 60), (50, 70), (38, 60)], BLUE),
     ],
     details=[
         line(50, 16, 50, 66, mix(BLUE, NIGHT, 0.4), 1),
         line(47, 18, 43, 58, mix(BLUE, STEEL_LIGHT, 0.4), 0.8),
         rect(44, 40, 12, 5, CREAM, stroke=INK, sw=0.7),
     ])

item(27, "ticket", "Item 027, the ticket: a card ticket with a torn stub and a punched hole.", PAPER,
     body=[poly([(10, 34), (74, 26), (76, 30), (80, 28), (82, 33), (86, 31), (88, 36), (92, 34), (95, 60),
                 (16, 72)], PAPER, transform="rotate(-4 50 50)")],
     details=[
         poly([(10, 34), (74, 26), (76, 38), (12, 46)], mix(PAPER, ORANGE, 0.55), transform="rotate(-4 50 50)"),
         circle(60, 56, 3, INK, transform="rotate(-4 50 50)"),
         *[line(20, 54 + i * 6, 50, 50 + i * 6, mix(PAPER, STEEL, 0.6), 0.9, transform="rotate(-4 50 50)")
           for i in range(2)],
         line(74, 28, 80, 66, mix(PAPER, STEEL, 0.5), 0.8, dash="2 2", transform="rotate(-4 50 50)"),
     ])

item(28, "whistle", "Item 028, the whistle: the guard's brass whistle on its ring.", BRASS,
     body=[
         ring(78, 30, 8, 4, STEEL_LIGHT),
         rect(8, 42, 44, 18, BRASS, rx=3),
         circle(62, 58, 24, BRASS),
     ],
     details=[
         rect(40, 38, 14, 6, INK),
         circle(62, 58, 12, stroke=mix(BRASS, NIGHT, 0.3), sw=0.9),
         glint("M44,48 C46,40 54,36 62,36 C56,40 50,44 48,50 Z"),
     ])

item(29, "leaf", "Item 029, the leaf: a pressed maple leaf on its stalk.", mix(RED, AMBER, 0.3),
     body=[
         path("M50,80 L54,94", stroked=3, fill=WOOD),
         poly([(50, 6), (58, 26), (70, 18), (68, 36), (88, 32), (78, 48), (92, 56), (70, 62), (74, 78),
               (56, 70), (50, 84), (44, 70), (26, 78), (30, 62), (8, 56), (22, 48), (12, 32), (32, 36),
               (30, 18), (42, 26)], mix(RED, AMBER, 0.3)),
     ],
     details=[
         *[line(50, 80, x, y, mix(RED, NIGHT, 0.2), 0.8)
           for x, y in ((50, 12), (84, 36), (16, 36), (72, 70), (28, 70))],
     ])

item(30, "timetable", "Item 030, the timetable: a pocket timetable bound with rings, its rows ruled.", PAPER,
     body=[rect(22, 14, 56, 76, PAPER, rx=3)],
     details=[
         rect(22, 14, 56, 16, BLUE),
         *[ring(30 + i * 10, 16, 3.2, 1.6, STEEL_LIGHT) for i in range(5)],
         *fine_lines([40, 48, 56, 64, 72, 80], 28, 72, mix(PAPER, STEEL, 0.6), 1),
         line(44, 36, 44, 84, mix(PAPER, STEEL, 0.6), 0.8),
     ])

item(31, "stamp", "Item 031, the station stamp: a rubber stamp on a wooden block with its knob.", WOOD_LIGHT,
     body=[
         circle(50, 20, 10, WOOD_LIGHT),
         rect(44, 26, 12, 22, WOOD),
         rect(20, 46, 60, 18, WOOD_LIGHT, rx=3),
         rect(22, 64, 56, 10, RED_SHADOW, rx=1),
     ],
     details=[
         line(22, 52, 78, 52, mix(WOOD_LIGHT, WOOD, 0.6), 0.8),
         ellipse(50, 86, 24, 5, stroke=RED, sw=1.2, dash="3 2"),
         glint("M44,16 C45,12 48,11 51,11 C48,13 46,15 46,18 Z"),
     ])

item(32, "lantern", "Item 032, the hand lamp: a guard's lantern with its handle, lit.", SLATE_LIGHT,
     body=[
         path("M36,22 C36,4 64,4 64,22", stroked=5, fill=STEEL),
         poly([(32, 26), (68, 26), (62, 16), (38, 16)], SLATE_LIGHT),
         rect(32, 26, 36, 48, AMBER_PALE, rx=3, shade=(PAPER, AMBER_PALE, AMBER)),
         rect(26, 74, 48, 12, SLATE_LIGHT, rx=3),
     ],
     details=[
         *[line(x, 27, x, 73, SLATE_LIGHT, 1.4) for x in (42, 50, 58)],
         circle(50, 50, 6, PAPER),
     ])

item(33, "flag", "Item 033, the flag: a green signal flag on its staff.", GREEN,
     body=[
         rect(18, 6, 6, 88, WOOD_LIGHT, rx=2),
         path("M24,12 C40,6 54,20 86,12 L86,52 C56,60 40,46 24,52 Z", GREEN),
     ],
     details=[
         path("M24,30 C40,24 54,38 86,30", stroke=mix(GREEN, NIGHT, 0.35), sw=0.8),
         circle(21, 6, 4, BRASS, stroke=INK, sw=0.8),
     ])

item(34, "watch", "Item 034, the pocket watch: a brass watch on its chain, its hands at ten to two.", BRASS,
     body=[
         path("M50,12 C60,6 80,10 86,24", stroked=2.4, fill=BRASS),
         ring(50, 12, 6, 3, BRASS),
         rect(45, 17, 10, 7, BRASS, rx=1),
         circle(50, 56, 33, BRASS),
         circle(50, 56, 26, CREAM, shade=(PAPER, CREAM, mix(CREAM, STEEL, 0.4))),
     ],
     details=[
         *[line(50 + 22 * math.sin(math.radians(a)), 56 - 22 * math.cos(math.radians(a)),
                50 + 25 * math.sin(math.radians(a)), 56 - 25 * math.cos(math.radians(a)), INK, 0.8)
           for a in range(0, 360, 30)],
         line(50, 56, 38, 48, INK, 1.4), line(50, 56, 62, 44, INK, 1.1),
         circle(50, 56, 2, INK),
     ])

item(35, "glasses", "Item 035, the glasses: round spectacles, their legs folded back.", SLATE_LIGHT,
     body=[
         path("M10,42 L4,30", stroked=3, fill=SLATE_LIGHT),
         path("M90,42 L96,30", stroked=3, fill=SLATE_LIGHT),
         path("M40,52 C44,44 56,44 60,52", stroked=3, fill=SLATE_LIGHT),
         ring(27, 56, 18, 14, SLATE_LIGHT),
         ring(73, 56, 18, 14, SLATE_LIGHT),
     ],
     details=[
         circle(27, 56, 14, mix(STEEL_LIGHT, BLUE, 0.2), opacity=0.35),
         circle(73, 56, 14, mix(STEEL_LIGHT, BLUE, 0.2), opacity=0.35),
         path("M18,50 C20,45 24,43 28,43", stroke=PAPER, sw=1.2),
         path("M64,50 C66,45 70,43 74,43", stroke=PAPER, sw=1.2),
     ])

item(36, "glove", "Item 036, the glove: a guard's white cotton glove.", CREAM,
     body=[
         rect(24, 14, 11, 42, CREAM, rx=5.5),
         rect(37, 8, 11, 46, CREAM, rx=5.5),
         rect(50, 10, 11, 44, CREAM, rx=5.5),
         rect(63, 18, 10, 38, CREAM, rx=5),
         rect(8, 46, 12, 30, CREAM, rx=6, transform="rotate(-40 14 61)"),
         rect(22, 40, 52, 40, CREAM, rx=10),
         rect(26, 78, 46, 14, mix(CREAM, STEEL, 0.3), rx=3),
     ],
     details=[
         *[line(x, 36, x, 52, mix(CREAM, STEEL, 0.5), 0.8) for x in (36, 49, 62)],
         *fine_lines([82, 86], 28, 70, mix(CREAM, STEEL, 0.6), 0.7),
     ])

item(37, "cap", "Item 037, the cap: a station master's cap, its peak black and its badge gold.", BLUE,
     body=[
         path("M14,60 C24,78 76,78 86,60 Z", SLATE),
         ellipse(50, 34, 40, 16, BLUE),
         rect(18, 36, 64, 24, mix(BLUE, NIGHT, 0.3)),
     ],
     details=[
         line(20, 56, 80, 56, BRASS, 1.6),
         poly(star_points(50, 42, 8, 3.5), BRASS, stroke=INK, sw=0.6),
         path("M38,42 C42,38 44,38 44,42 M62,42 C58,38 56,38 56,42", stroke=BRASS, sw=1),
     ])

item(38, "hammer", "Item 038, the hammer: a wheel-tapper's long hammer.", STEEL,
     body=[
         rect(44, 30, 10, 62, WOOD_LIGHT, rx=4, transform="rotate(-20 50 50)"),
         rect(22, 12, 52, 20, STEEL, rx=3, transform="rotate(-20 50 50)"),
     ],
     details=[
         line(26, 16, 70, 16, STEEL_LIGHT, 1, transform="rotate(-20 50 50)"),
         *[line(46, 70 + i * 5, 52, 70 + i * 5, mix(WOOD_LIGHT, WOOD, 0.6), 0.8, transform="rotate(-20 50 50)")
           for i in range(3)],
     ])

item(39, "rope", "Item 039, the rope: a coil of rope, its end hanging loose.", mix(AMBER, WOOD_LIGHT, 0.5),
     body=[
         path("M74,70 C86,78 82,90 92,92", stroked=7, fill=mix(AMBER, WOOD_LIGHT, 0.5)),
         ring(48, 48, 40, 12, mix(AMBER, WOOD_LIGHT, 0.5)),
     ],
     details=[
         circle(48, 48, 31, stroke=mix(WOOD, NIGHT, 0.2), sw=1),
         circle(48, 48, 21, stroke=mix(WOOD, NIGHT, 0.2), sw=1),
         circle(48, 48, 36, stroke=mix(AMBER, WOOD, 0.4), sw=1, dash="2 3"),
         circle(48, 48, 26, stroke=mix(AMBER, WOOD, 0.4), sw=1, dash="2 3"),
         circle(48, 48, 16, stroke=mix(AMBER, WOOD, 0.4), sw=1, dash="2 3"),
     ])

item(40, "padlock", "Item 040, the padlock: a brass padlock, its steel shackle shut.", BRASS,
     body=[
         path("M32,48 L32,32 C32,12 68,12 68,32 L68,48", stroked=9, fill=STEEL_LIGHT),
         rect(20, 44, 60, 46, BRASS, rx=6),
     ],
     details=[
         circle(50, 62, 6, INK),
         poly([(47, 64), (53, 64), (55, 78), (45, 78)], INK),
         glint([(24, 48), (76, 48), (76, 51), (24, 51)]),
     ])

item(41, "bag", "Item 041, the bag: a leather shoulder bag, the one on the bench.", WOOD,
     body=[
         path("M20,44 C20,4 80,4 80,44", stroked=5, fill=WOOD),
         rect(12, 38, 76, 52, WOOD, rx=8),
         path("M12,46 C12,40 18,36 26,36 L74,36 C82,36 88,40 88,46 L88,62 L12,62 Z", WOOD_LIGHT),
     ],
     details=[
         rect(44, 56, 12, 12, BRASS, stroke=INK, sw=0.9),
         line(12, 62, 88, 62, mix(WOOD, NIGHT, 0.4), 0.9),
         line(16, 84, 84, 84, mix(WOOD_LIGHT, WOOD, 0.5), 0.8, dash="2 2"),
     ])

item(42, "battery", "Item 042, the battery: a big cell, plus at the top.", GREEN,
     body=[
         rect(42, 10, 16, 10, STEEL_LIGHT, rx=2),
         rect(28, 18, 44, 72, GREEN, rx=6),
     ],
     details=[
         rect(28, 74, 44, 16, STEEL, rx=0),
         line(50, 32, 50, 48, CREAM, 2.4), line(42, 40, 58, 40, CREAM, 2.4),
         glint([(32, 22), (36, 22), (36, 72), (32, 72)]),
     ])

item(43, "plate", "Item 043, the plate: a china dinner plate seen from above the table, blue-rimmed.", CREAM,
     body=[
         ellipse(50, 62, 26, 8, mix(CREAM, STEEL, 0.4)),
         ellipse(50, 52, 44, 26, CREAM, shade=(PAPER, CREAM, mix(CREAM, STEEL, 0.35))),
     ],
     details=[
         ellipse(50, 52, 38, 21, stroke=BLUE, sw=1.6),
         ellipse(50, 54, 26, 13, stroke=mix(CREAM, STEEL, 0.5), sw=1),
         glint("M22,44 C28,36 40,32 50,32 C40,36 30,40 26,48 Z"),
     ])

item(44, "cup", "Item 044, the cup: a paper cup of coffee with its lid and sleeve.", CREAM,
     body=[
         poly([(30, 30), (70, 30), (64, 90), (36, 90)], CREAM),
         rect(26, 22, 48, 10, SLATE_LIGHT, rx=3),
         rect(32, 15, 36, 9, SLATE_LIGHT, rx=3),
     ],
     details=[
         poly([(31, 48), (69, 48), (67, 68), (33, 68)], WOOD_LIGHT, stroke=INK, sw=0.9),
         path("M44,12 C40,9 47,6 44,2", stroke=STEEL_LIGHT, sw=1, opacity=0.6),
         path("M56,12 C52,9 59,6 56,2", stroke=STEEL_LIGHT, sw=1, opacity=0.6),
     ])

item(45, "newspaper", "Item 045, the newspaper: an evening paper folded in half, its headline bars dark.", PAPER,
     body=[
         poly([(18, 30), (84, 22), (90, 76), (24, 84)], mix(PAPER, STEEL, 0.25)),
         poly([(12, 26), (78, 18), (84, 72), (18, 80)], PAPER),
     ],
     details=[
         poly([(18, 30), (72, 24), (73, 34), (19, 40)], SLATE_LIGHT),
         *[line(20 + 0.0, 48 + i * 7, 48, 45 + i * 7, mix(PAPER, STEEL, 0.6), 0.9) for i in range(4)],
         poly([(54, 42), (76, 40), (78, 62), (56, 64)], mix(PAPER, STEEL, 0.45)),
     ])

_map_top = [(10, 28), (30, 20), (50, 28), (70, 20), (90, 28)]
_map_bottom = [(10, 82), (30, 74), (50, 82), (70, 74), (90, 82)]
item(46, "map", "Item 046, the map: a town map folded in four, a red route and a river on it.", PAPER,
     body=[poly([_map_top[i], _map_top[i + 1], _map_bottom[i + 1], _map_bottom[i]],
                PAPER if i % 2 == 0 else mix(PAPER, STEEL, 0.3)) for i in range(4)],
     details=[
         path("M12,50 C24,40 34,60 48,52 C60,46 72,60 88,48", stroke=BLUE, sw=2),
         polyline([(16, 70), (30, 54), (52, 62), (62, 38), (84, 36)], RED, 1.2, dash="3 2"),
         circle(84, 36, 3, RED),
     ])

item(47, "pliers", "Item 047, the pliers: steel jaws and red grips.", STEEL,
     body=[
         poly([(47, 46), (30, 90), (38, 92), (52, 50)], RED),
         poly([(53, 46), (70, 90), (62, 92), (48, 50)], RED),
         poly([(44, 46), (42, 12), (49, 10), (52, 46)], STEEL),
         poly([(56, 46), (58, 12), (51, 10), (48, 46)], STEEL),
     ],
     details=[
         circle(50, 46, 4.5, STEEL_LIGHT, stroke=INK, sw=0.8),
         *[line(45, 18 + i * 5, 55, 18 + i * 5, mix(STEEL, NIGHT, 0.4), 0.7) for i in range(4)],
     ])

item(48, "torch", "Item 048, the torch: a black torch, its lamp glass lit.", SLATE_LIGHT,
     body=[
         rect(10, 40, 54, 20, SLATE_LIGHT, rx=4, transform="rotate(-25 50 50)"),
         poly([(62, 38), (84, 30), (84, 70), (62, 62)], STEEL, transform="rotate(-25 50 50)"),
         ellipse(85, 50, 4, 20, AMBER_PALE, transform="rotate(-25 50 50)"),
     ],
     details=[
         rect(30, 36, 10, 5, RED, stroke=INK, sw=0.7, transform="rotate(-25 50 50)"),
         *[line(16 + i * 6, 42, 16 + i * 6, 58, mix(SLATE_LIGHT, NIGHT, 0.4), 0.8, transform="rotate(-25 50 50)")
           for i in range(3)],
     ])

item(49, "bell", "Item 049, the bell: a brass hand bell with a wooden handle.", BRASS,
     body=[
         circle(50, 82, 7, SLATE_LIGHT),
         rect(44, 4, 12, 20, WOOD_LIGHT, rx=5),
         path("M50,20 C32,20 28,38 28,56 C28,66 22,70 14,76 L86,76 C78,70 72,66 72,56 C72,38 68,20 50,20 Z",
              BRASS),
     ],
     details=[
         line(18, 72, 82, 72, mix(BRASS, NIGHT, 0.3), 1),
         glint("M34,54 C34,40 38,28 46,24 C40,32 38,42 38,56 Z"),
     ])

item(50, "candle", "Item 050, the candle: a lit white candle on a brass dish.", CREAM,
     body=[
         ellipse(50, 88, 32, 7, BRASS),
         rect(38, 34, 24, 54, CREAM, rx=2),
         path("M50,6 C60,18 58,28 50,32 C42,28 40,18 50,6 Z", AMBER, shade=(AMBER_PALE, AMBER, ORANGE)),
     ],
     details=[
         path("M50,16 C54,22 54,26 50,28 C46,26 46,22 50,16 Z", AMBER_PALE),
         line(50, 30, 50, 35, INK, 1),
         path("M56,34 L56,46 C56,49 60,49 60,46 L60,34 Z", PAPER),
     ])

item(51, "matches", "Item 051, the matchbox: its drawer pushed half out, red-headed matches in it.", RED,
     body=[
         rect(52, 46, 40, 26, WOOD_LIGHT, rx=1),
         rect(8, 42, 52, 34, RED, rx=2),
     ],
     details=[
         *dots([(64, 52), (72, 52), (80, 52), (64, 60), (72, 60), (80, 60), (64, 67), (72, 67), (80, 67)],
               2.4, RED_LIGHT, stroke=INK, sw=0.6),
         rect(16, 50, 36, 18, CREAM, stroke=INK, sw=0.8),
         poly(star_points(34, 59, 7, 3), RED),
     ])

item(52, "book", "Item 052, the book: a cloth-bound book, a red ribbon marking a page.", WOOD,
     body=[
         poly([(74, 14), (82, 20), (82, 90), (74, 86)], PAPER),
         poly([(58, 84), (64, 84), (64, 96), (61, 92), (58, 96)], RED),
         rect(18, 12, 58, 76, WOOD, rx=2),
     ],
     details=[
         rect(30, 26, 34, 16, CREAM, stroke=INK, sw=0.8),
         line(24, 12, 24, 88, mix(WOOD, NIGHT, 0.4), 1),
         *[line(76 + i * 2, 18 + i * 1.4, 76 + i * 2, 86 + i * 0.8, mix(PAPER, STEEL, 0.5), 0.5) for i in range(3)],
     ])

item(53, "pencil", "Item 053, the pencil: yellow, sharpened, a pink rubber at its end.", YELLOW,
     body=[
         rect(4, 44, 10, 12, mix(RED, PAPER, 0.4), rx=2, transform="rotate(-35 50 50)"),
         rect(12, 44, 8, 12, STEEL_LIGHT, transform="rotate(-35 50 50)"),
         rect(20, 44, 56, 12, YELLOW, transform="rotate(-35 50 50)"),
         poly([(76, 44), (92, 50), (76, 56)], WOOD_LIGHT, transform="rotate(-35 50 50)"),
     ],
     details=[
         poly([(87, 48.2), (92, 50), (87, 51.8)], SLATE, transform="rotate(-35 50 50)"),
         line(20, 50, 76, 50, mix(YELLOW, WOOD, 0.5), 0.8, transform="rotate(-35 50 50)"),
     ])

item(54, "magnifier", "Item 054, the magnifying glass: a brass rim round the glass, a wooden handle.", BRASS,
     body=[
         rect(58, 62, 40, 12, WOOD, rx=5, transform="rotate(45 60 60)"),
         ring(40, 40, 28, 21, BRASS),
     ],
     details=[
         circle(40, 40, 21, mix(STEEL_LIGHT, BLUE, 0.2), opacity=0.35),
         path("M26,34 C28,26 34,22 40,21", stroke=PAPER, sw=1.8),
     ])

item(55, "bucket", "Item 055, the bucket: a tin bucket with its wire handle.", STEEL,
     body=[
         path("M20,36 C20,4 80,4 80,36", stroked=3, fill=STEEL_LIGHT),
         poly([(20, 36), (80, 36), (72, 90), (28, 90)], STEEL),
         ellipse(50, 36, 30, 7, mix(STEEL, NIGHT, 0.4)),
     ],
     details=[
         line(23, 52, 77, 52, mix(STEEL, NIGHT, 0.3), 1),
         line(26, 74, 74, 74, mix(STEEL, NIGHT, 0.3), 1),
         glint([(26, 40), (30, 40), (33, 86), (30, 86)]),
     ])

item(56, "tape", "Item 056, the tape: a roll of brown parcel tape, its end pulled out.", mix(AMBER, WOOD_LIGHT, 0.55),
     body=[
         poly([(74, 56), (88, 84), (80, 88), (66, 60)], mix(AMBER, WOOD_LIGHT, 0.55)),
         path("M14,40 L14,58 C14,74 86,74 86,58 L86,40 Z", mix(AMBER, WOOD_LIGHT, 0.45)),
         path("M14,40 C14,24 86,24 86,40 C86,56 14,56 14,40 Z M34,40 C34,34 66,34 66,40 C66,46 34,46 34,40 Z",
              mix(AMBER, WOOD_LIGHT, 0.65), fill_rule="evenodd"),
     ],
     details=[
         path("M34,40 C34,34 66,34 66,40", stroke=mix(WOOD, NIGHT, 0.3), sw=0.8),
         path("M22,40 C22,30 78,30 78,40", stroke=mix(AMBER, WOOD, 0.5), sw=0.7),
     ])

item(57, "gear", "Item 057, the gear: a steel cogwheel with a hole for its axle.", STEEL,
     body=[path("M" + " L".join(f"{x:g},{y:g}" for x, y in gear_points(50, 50, 40, 31, 12)) + " Z "
                + ring_path(50, 50, 11, 11).split(" M")[0], STEEL, fill_rule="evenodd")],
     details=[
         circle(50, 50, 22, stroke=mix(STEEL, NIGHT, 0.35), sw=1),
         *dots([(50, 36), (64, 50), (50, 64), (36, 50)], 3.5, mix(STEEL, NIGHT, 0.45)),
     ])

item(58, "oil_can", "Item 058, the oil can: a pump can with its long spout.", mix(RED, WOOD, 0.3),
     body=[
         path("M22,70 C4,66 6,40 30,54", stroked=4, fill=SLATE_LIGHT),
         poly([(52, 44), (90, 10), (94, 14), (58, 50)], STEEL_LIGHT),
         rect(42, 40, 16, 16, STEEL, rx=2),
         path("M18,88 L18,68 C18,50 82,50 82,68 L82,88 Z", mix(RED, WOOD, 0.3)),
     ],
     details=[
         line(18, 78, 82, 78, mix(RED, NIGHT, 0.4), 1),
         glint("M24,66 C26,58 34,54 42,54 C36,58 30,62 28,70 Z"),
     ])

item(59, "apple", "Item 059, the apple: a red apple with its stalk and a leaf.", RED,
     body=[
         rect(48, 12, 4, 18, WOOD, transform="rotate(10 50 21)"),
         path("M54,20 C60,10 74,10 80,14 C74,22 62,24 54,20 Z", GREEN),
         path("M50,30 C40,22 18,24 16,48 C14,70 32,90 42,90 C46,90 48,88 50,88 C52,88 54,90 58,90 "
              "C68,90 86,70 84,48 C82,24 60,22 50,30 Z", RED),
     ],
     details=[glint("M24,46 C24,36 30,30 38,30 C32,34 28,40 28,50 Z")])

item(60, "magnet", "Item 060, the magnet: a red horseshoe magnet with steel poles.", RED,
     body=[
         path("M30,26 L30,56 C30,86 70,86 70,56 L70,26", stroked=18, fill=RED),
         rect(20, 10, 20, 16, STEEL_LIGHT, rx=1),
         rect(60, 10, 20, 16, STEEL_LIGHT, rx=1),
     ],
     details=[
         path("M24,30 L24,56", stroke=PAPER, sw=1.4, opacity=0.5),
         line(14, 6, 8, 2, AMBER, 1.2), line(86, 6, 92, 2, AMBER, 1.2),
     ])

item(61, "boot", "Item 061, the boot: a yellow rubber boot.", YELLOW,
     body=[
         rect(28, 8, 36, 10, mix(YELLOW, WOOD, 0.3), rx=2),
         path("M30,16 L62,16 L62,60 C62,66 70,68 80,70 C88,72 92,78 92,84 L92,88 L30,88 Z", YELLOW),
         rect(28, 86, 66, 6, SLATE, rx=2),
     ],
     details=[
         line(62, 60, 56, 88, mix(YELLOW, WOOD, 0.5), 0.8),
         glint([(34, 20), (38, 20), (38, 80), (34, 80)]),
     ])

item(62, "medal", "Item 062, the medal: a brass medal with a star on a striped ribbon.", BRASS,
     body=[
         poly([(30, 6), (48, 6), (58, 46), (42, 50)], BLUE),
         poly([(70, 6), (52, 6), (42, 46), (58, 50)], RED),
         circle(50, 66, 24, BRASS),
     ],
     details=[
         poly(star_points(50, 67, 13, 5.5), mix(BRASS, AMBER_PALE, 0.4), stroke=INK, sw=0.7),
         circle(50, 66, 19, stroke=mix(BRASS, NIGHT, 0.3), sw=0.8),
     ])

item(63, "feather", "Item 063, the feather: a long grey pigeon's feather.", STEEL_LIGHT,
     body=[
         path("M16,90 L76,16", stroked=2.2, fill=CREAM),
         path("M82,8 C54,14 26,42 22,84 C46,74 78,46 82,8 Z", STEEL_LIGHT),
     ],
     details=[
         line(24, 82, 80, 12, CREAM, 0.9),
         *[line(30 + i * 8, 72 - i * 9.8, 22 + i * 8 + (i % 2), 66 - i * 9.8, mix(STEEL_LIGHT, STEEL, 0.6), 0.7)
           for i in range(6)],
     ])

item(64, "shell", "Item 064, the shell: a ridged scallop shell.", mix(CREAM, ORANGE, 0.3),
     body=[
         rect(38, 78, 24, 12, mix(CREAM, ORANGE, 0.4), rx=2),
         path("M50,84 C34,74 12,56 12,38 C12,20 32,10 50,10 C68,10 88,20 88,38 C88,56 66,74 50,84 Z",
              mix(CREAM, ORANGE, 0.3)),
     ],
     details=[line(50, 82, 50 + 40 * math.sin(math.radians(a)), 44 - 34 * math.cos(math.radians(a)),
                   mix(ORANGE, WOOD, 0.4), 0.9) for a in range(-70, 71, 20)])

item(65, "teddy", "Item 065, the teddy bear: a small brown bear, left behind.", WOOD_LIGHT,
     body=[
         circle(32, 18, 8, WOOD_LIGHT), circle(68, 18, 8, WOOD_LIGHT),
         ellipse(28, 62, 8, 12, WOOD_LIGHT), ellipse(72, 62, 8, 12, WOOD_LIGHT),
         circle(36, 86, 9, WOOD_LIGHT), circle(64, 86, 9, WOOD_LIGHT),
         ellipse(50, 68, 22, 22, WOOD_LIGHT),
         circle(50, 34, 20, WOOD_LIGHT),
     ],
     details=[
         ellipse(50, 40, 8, 6, mix(WOOD_LIGHT, CREAM, 0.5)),
         circle(50, 37.5, 2.2, INK),
         circle(43, 30, 2, INK), circle(57, 30, 2, INK),
         ellipse(50, 70, 11, 12, mix(WOOD_LIGHT, CREAM, 0.35)),
         polyline([(44, 52), (50, 55), (56, 52)], RED, 1.6),
     ])

item(66, "rice_ball", "Item 066, the rice ball: a triangle of rice wrapped in a strip of seaweed.", PAPER,
     body=[path("M50,12 C56,12 90,70 90,78 C90,86 84,90 76,90 L24,90 C16,90 10,86 10,78 C10,70 44,12 50,12 Z",
                PAPER, shade=(PAPER, mix(PAPER, CREAM, 0.5), mix(CREAM, STEEL, 0.45)))],
     details=[
         rect(36, 60, 28, 30, mix(GREEN, NIGHT, 0.65), stroke=INK, sw=0.8),
         *dots([(40, 36), (56, 32), (30, 54), (66, 50), (48, 46)], 1.4, mix(CREAM, STEEL, 0.4)),
     ])

item(67, "camera", "Item 067, the camera: a small camera, its lens blue.", SLATE_LIGHT,
     body=[
         rect(16, 24, 14, 8, SLATE_LIGHT, rx=2),
         rect(34, 20, 30, 14, SLATE_LIGHT, rx=3),
         rect(10, 30, 80, 52, SLATE_LIGHT, rx=6),
         circle(50, 56, 19, SLATE),
     ],
     details=[
         circle(50, 56, 12, BLUE, stroke=INK, sw=0.8),
         circle(46, 52, 3.5, PAPER, opacity=0.6),
         rect(72, 36, 12, 8, STEEL_LIGHT, stroke=INK, sw=0.7),
         line(10, 42, 90, 42, mix(SLATE_LIGHT, NIGHT, 0.4), 0.8),
     ])


def _saw_teeth():
    out = [(34, 30), (94, 48)]
    x, y = 94.0, 58.0
    out.append((x, y))
    while x > 36:
        out.append((round(x - 3, 2), round(y + 0.7, 2) + 4))
        x -= 6
        y += 1.4
        out.append((round(x, 2), round(y, 2)))
    out.append((34, 68))
    return out


item(68, "saw", "Item 068, the saw: a hand saw, its teeth along the edge, a wooden grip.", STEEL_LIGHT,
     body=[
         poly(_saw_teeth(), STEEL_LIGHT),
         path("M8,32 C8,26 12,22 18,22 L34,22 L40,30 L40,72 L18,78 C12,78 8,74 8,68 Z "
              "M16,36 L30,36 L30,62 L16,62 Z", WOOD_LIGHT, fill_rule="evenodd"),
     ],
     details=[
         circle(36, 40, 2, STEEL, stroke=INK, sw=0.5), circle(36, 60, 2, STEEL, stroke=INK, sw=0.5),
         line(44, 36, 90, 50, PAPER, 0.8),
     ])
