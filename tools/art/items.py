#!/usr/bin/env python3
"""The item drawings of assets/art/, made from one description per item (tools/art/item_defs.py).

Every item is drawn once, in a 100-unit design square, and written out at each size the game shows it:

  item_WHAT.svg         the icon on the item strip (76x76 canvas units)
  item_WHAT_panel.svg   the zoom panel (460x460), with the fine detail the strip leaves out
  item_WHAT_lying.svg   the item where it lies before it is taken (its pickup, 220x88)
  item_WHAT_take.svg    the item taken out of another item on that item's panel (300x110)
  item_WHAT_detail.svg  an enlarged part of the item (300x170), where the game has one
  item_pouch_seal.svg   the pouch's seal, where the scissors cut it (300x110)

One place for the outline, the shading and the sizes keeps the 69 items one family (docs/art.md, Items):
an ink backing under the whole silhouette gives the thick outer outline, each part is shaded by its own
gradient from lamp-lit to shadow, and inner lines keep the view's line weight.

  python3 tools/art/items.py            write every item drawing
  python3 tools/art/items.py --check    fail when a written drawing differs from what this script makes
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # no cache files beside the script in the worktree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from item_defs import ITEMS, INK, NIGHT, AMBER_PALE, PAPER, mix  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")

# Canvas units of each output: its viewBox, the design square's scale and offset in it, and the outline.
# The outer outline is the ink backing's half width; inner lines are the view's line weight scaled to
# the size the item is seen at. The strip's icon is seen at 76 units, so its outline is heavier for its
# size than the panel's: it must still read as an edge on a 360-pixel-wide phone.
OUTPUTS = {
    "icon": dict(w=76, h=76, scale=0.76, dx=0, dy=0, outline=4.6, inner=2.2, fine=False),
    "panel": dict(w=460, h=460, scale=4.6, dx=0, dy=0, outline=12, inner=5, fine=True),
    "lying": dict(w=220, h=88, scale=0.88, dx=66, dy=0, outline=4.6, inner=2.2, fine=False, shadow=True),
    "take": dict(w=300, h=110, scale=1.1, dx=95, dy=0, outline=5, inner=2.4, fine=False),
}
# An enlarged part of an item (a window of its design square blown up to fill the rectangle).
CROP = dict(outline=6, inner=3, fine=True)
# The enlarged detail lies over the panel's picture: on a paper mount in an ink frame it reads as a
# magnified inset, not as a stray piece of the item cut off at its edges over the whole one.
MOUNTED = ("detail",)

NUM = re.compile(r"-?\d*\.?\d+(?:e-?\d+)?")


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def bbox(shape):
    """The box of a shape in design units, for its gradient."""
    tag, a = shape["tag"], shape
    if tag == "rect":
        return a["x"], a["y"], a["x"] + a["width"], a["y"] + a["height"]
    if tag == "circle":
        return a["cx"] - a["r"], a["cy"] - a["r"], a["cx"] + a["r"], a["cy"] + a["r"]
    if tag == "ellipse":
        return a["cx"] - a["rx"], a["cy"] - a["ry"], a["cx"] + a["rx"], a["cy"] + a["ry"]
    if tag in ("polygon", "polyline"):
        v = [float(n) for n in NUM.findall(a["points"])]
    elif tag == "path":
        v = path_points(a["d"])
    elif tag == "line":
        v = [a["x1"], a["y1"], a["x2"], a["y2"]]
    else:
        raise ValueError(tag)
    xs, ys = v[0::2], v[1::2]
    return min(xs), min(ys), max(xs), max(ys)


def path_points(d):
    """The points a path passes through or bends towards (absolute commands only), for its box."""
    out = []
    for cmd, args in re.findall(r"([MLCQSTAHVZ])([^MLCQSTAHVZ]*)", d):
        n = [float(x) for x in NUM.findall(args)]
        if cmd == "A":
            for i in range(0, len(n), 7):
                out += n[i + 5:i + 7]
        elif cmd in "MLCQST":
            out += n
    return out


GEOMETRY = ("x", "y", "width", "height", "rx", "ry", "cx", "cy", "r", "x1", "y1", "x2", "y2", "points", "d")


def element(shape, fill, stroke, width, extra=""):
    attrs = []
    for k in GEOMETRY:
        if k in shape:
            v = shape[k]
            attrs.append(f'{k}="{fmt(v) if isinstance(v, (int, float)) else v}"')
    if "transform" in shape:
        attrs.append(f'transform="{shape["transform"]}"')
    attrs.append(f'fill="{fill}"')
    if "fill_rule" in shape:
        attrs.append(f'fill-rule="{shape["fill_rule"]}"')
    if stroke != "none":
        attrs.append(f'stroke="{stroke}" stroke-width="{fmt(width)}" stroke-linejoin="round"')
        if shape.get("cap"):
            attrs.append(f'stroke-linecap="{shape["cap"]}"')
    if shape.get("dash"):
        attrs.append(f'stroke-dasharray="{shape["dash"]}"')
    if shape.get("opacity") is not None:
        attrs.append(f'opacity="{fmt(shape["opacity"])}"')
    return f'<{shape["tag"]} {" ".join(attrs)}{extra}/>'


def parts(item, o, gid="p"):
    """An item's gradients and shapes for the output `o` (scale, outline, inner, fine, shadow), in its
    design square: the gradients' ids begin with `gid`, so that several items can share one drawing."""
    s = o["scale"]
    outline, inner = o["outline"] / s, o["inner"] / s  # canvas units in design units
    body = item["body"]
    details = item.get("details", []) + (item.get("fine", []) if o["fine"] else [])
    grads = []
    for i, shape in enumerate(body):
        if shape.get("flat"):
            continue
        x1, y1, x2, y2 = bbox(shape)
        c = shape["fill"]
        # Lit from the upper left by the station's sodium lamps, shadowed to the lower right; ice and
        # glass keep their own cold light.
        lit, mid, dark = shape.get("shade", (mix(c, AMBER_PALE, 0.28), c, mix(c, NIGHT, 0.42)))
        grads.append(
            f'    <linearGradient id="{gid}{i}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" '
            f'x2="{fmt(x2)}" y2="{fmt(y2)}">\n'
            f'      <stop offset="0" stop-color="{lit}"/>\n'
            f'      <stop offset="0.45" stop-color="{mid}"/>\n'
            f'      <stop offset="1" stop-color="{dark}"/>\n'
            f'    </linearGradient>')
    shapes = []
    if o.get("shadow"):
        shapes.append(f'<ellipse cx="50" cy="93" rx="44" ry="6" fill="{NIGHT}" fill-opacity="0.45"/>')
    # The ink backing: every part of the silhouette, stroked twice the outline wide, under the colours.
    for shape in body:
        if shape.get("stroked"):
            # A part drawn as a thick line (a handle, a shackle): its ink is a wider line under it.
            shapes.append(element(dict(shape, cap="round"), "none", INK, shape["stroked"] + 2 * outline))
        else:
            shapes.append(element(shape, INK, INK, 2 * outline))
    for i, shape in enumerate(body):
        paint = shape["fill"] if shape.get("flat") else f"url(#{gid}{i})"
        if shape.get("stroked"):
            shapes.append(element(dict(shape, cap="round"), "none", paint, shape["stroked"]))
            continue
        w = inner * shape.get("line", 1)
        shapes.append(element(shape, paint, INK if shape.get("line", 1) else "none", w))
    for shape in details:
        stroke = shape.get("stroke", "none")
        w = shape.get("sw", 1) * inner
        shapes.append(element(shape, shape.get("fill", "none"), stroke, w))
    return grads, shapes


def render(item, kind):
    if kind in OUTPUTS:
        o = dict(OUTPUTS[kind])
    else:
        # A window (x0, y0, width) of the design square, blown up to fill a w x h rectangle.
        w, h, x0, y0, ww = item["crops"][kind]
        o = dict(CROP, w=w, h=h, scale=w / ww)
        o["dx"], o["dy"] = -x0 * o["scale"], -y0 * o["scale"]
    s = o["scale"]
    grads, shapes = parts(item, o)
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {o["w"]} {o["h"]}">']
    lines.append(f'  <!-- {item["comment"]} Made by tools/art/items.py: edit there, not here. -->')
    # The first shape is the flat colour shown until the drawing is ready: the item's main colour,
    # invisible once drawn, so that the strip and the panel show a tile of the item's colour meanwhile.
    if kind in MOUNTED:
        lines.append(f'  <rect x="0" y="0" width="{o["w"]}" height="{o["h"]}" fill="{PAPER}"/>')
    else:
        lines.append(f'  <rect x="0" y="0" width="{o["w"]}" height="{o["h"]}" fill="{item["main"]}" fill-opacity="0"/>')
    if grads:
        lines.append("  <defs>")
        lines += grads
        lines.append("  </defs>")
    g = f'translate({fmt(o["dx"])},{fmt(o["dy"])}) scale({fmt(s)})'
    lines.append(f'  <g transform="{g}">')
    lines += ["    " + x for x in shapes]
    lines.append("  </g>")
    if kind in MOUNTED:
        # The frame, in the line weight of the panel it lies on (the rectangle shows it twice as large).
        lines.append(f'  <rect x="1.5" y="1.5" width="{o["w"] - 3}" height="{o["h"] - 3}" rx="6" fill="none" '
                     f'stroke="{INK}" stroke-width="3"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


BY_NAME = {item["name"][len("item_"):]: item for item in ITEMS}


def draw_item(d, name, cx, cy, size, rotate=0, outline=None, shadow=False, fine=None):
    """Draws item `name` into a view's drawing `d` (one with `defs`, `ids` and `body`, as svgkit's and
    row5100's are) exactly as its icon and panel show it: its design square centred on (cx, cy), `size`
    canvas units wide, turned by `rotate` degrees. The outline keeps the weight the item has where it lies
    (4.6 at 88 units), thinner where it is seen small from afar."""
    item = BY_NAME[name]
    s = size / 100
    if outline is None:
        outline = max(1.2, min(5.0, size * 0.05))
    o = dict(scale=s, outline=outline, inner=outline * 0.48, fine=size >= 160 if fine is None else fine,
             shadow=shadow)
    ids = d.__dict__.setdefault("ids", set())  # a drawing that keeps no ids gets a set of them here
    n = 0
    while f"{name}{n}_" in ids:
        n += 1
    gid = f"{name}{n}_"
    ids.add(gid)
    grads, shapes = parts(item, o, gid)
    for g in grads:
        ids.add(g.split('id="', 1)[1].split('"', 1)[0])
    d.defs += grads
    turn = f" rotate({fmt(rotate)} 50 50)" if rotate else ""
    d.body.append(f'  <g transform="translate({fmt(cx - size / 2)},{fmt(cy - size / 2)}) scale({fmt(s)}){turn}">')
    d.body += ["    " + x for x in shapes]
    d.body.append("  </g>")


def outputs(item):
    yield item["name"], "icon"
    yield item["name"] + "_panel", "panel"
    if item.get("lying"):
        yield item["name"] + "_lying", "lying"
    if item.get("take"):
        yield item["name"] + "_take", "take"
    for suffix in item.get("crops") or {}:
        yield item["name"] + "_" + suffix, suffix


def main():
    check = "--check" in sys.argv
    stale = []
    for item in ITEMS:
        for name, kind in outputs(item):
            text = render(item, kind)
            path = os.path.join(ART, name + ".svg")
            if check:
                try:
                    with open(path, encoding="utf-8") as f:
                        if f.read() != text:
                            stale.append(path)
                except FileNotFoundError:
                    stale.append(path)
            else:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    if stale:
        print("not what tools/art/items.py makes:\n  " + "\n  ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
