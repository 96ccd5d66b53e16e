"""A small kit for the station's drawings: the palette, a drawing that keeps its gradients in <defs>
before the shapes, and a patcher that sets attributes on one line of a scene file (docs/art.md)."""

import re

NIGHT, INK, NAVY, SLATE = "#0b1020", "#0d1220", "#141b2d", "#1c2438"
SLATE_L, STEEL, STEEL_L = "#3a4150", "#6a7080", "#c8c2b0"
CREAM, PAPER, AMBER, AMBER_P = "#e8dcc0", "#f3ecd2", "#f0b040", "#ffd98a"
WOOD, WOOD_L = "#7a4a2a", "#94603a"
RED, RED_L, RED_S, GREEN = "#c8302c", "#a83030", "#3a1c24", "#2f9a4a"
BLUE, YELLOW = "#1e3a5c", "#e0b030"
# Mixes along the palette's gradients, for fine detail and shading.
SLATE_M = "#2c3448"  # slate to slate light
STEEL_M = "#4d5566"  # slate light to steel
TILE_JOINT = "#8c8270"  # cream in shadow
PAPER_LINE = "#6a6458"
GLASS = "#f3dca0"  # a lit window: paper tinted by amber
DARK_RED = "#5c1c1c"
DARK_GREEN = "#1c4a2c"


def num(v):
    if isinstance(v, float):
        v = round(v, 1)
        if v == int(v):
            v = int(v)
    return str(v)


class Drawing:
    """One SVG file: `defs` gradients first, then shapes in order; a shape's keyword `stroke_width`
    becomes `stroke-width`."""

    def __init__(self, w, h, comment, line=6):
        self.w, self.h, self.comment, self.line = w, h, comment, line
        self.defs, self.body, self.ids = [], [], set()
        self.indent = "  "

    def _gradient(self, kind, gid, coords, stops):
        assert gid not in self.ids, gid
        self.ids.add(gid)
        attrs = " ".join(f'{k}="{num(v)}"' for k, v in coords.items())
        s = [f'    <{kind} id="{gid}" gradientUnits="userSpaceOnUse" {attrs}>']
        for st in stops:
            off, col = st[0], st[1]
            op = f' stop-opacity="{num(st[2])}"' if len(st) > 2 else ""
            s.append(f'      <stop offset="{num(off)}" stop-color="{col}"{op}/>')
        s.append(f"    </{kind}>")
        self.defs.append("\n".join(s))
        return f"url(#{gid})"

    def lin(self, gid, x1, y1, x2, y2, stops):
        return self._gradient("linearGradient", gid, dict(x1=x1, y1=y1, x2=x2, y2=y2), stops)

    def rad(self, gid, cx, cy, r, stops):
        return self._gradient("radialGradient", gid, dict(cx=cx, cy=cy, r=r), stops)

    def pool(self, gid, cx, cy, r, opacity=0.5):
        """The soft pool of sodium light under a lamp."""
        return self.rad(gid, cx, cy, r, [(0, AMBER, opacity), (1, AMBER, 0)])

    def comment_line(self, text):
        self.body.append(f"{self.indent}<!-- {text} -->")

    def shape(self, tag, **a):
        parts = []
        for k, v in a.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            if isinstance(v, (list, tuple)) and k == "points":
                v = " ".join(f"{num(x)},{num(y)}" for x, y in v)
            parts.append(f'{k}="{num(v) if not isinstance(v, str) else v}"')
        self.body.append(f"{self.indent}<{tag} {' '.join(parts)}/>")

    def outlined(self, a, ink):
        if ink:
            a.setdefault("stroke", INK)
            a.setdefault("stroke_width", self.line if ink is True else ink)
            a.setdefault("stroke_linejoin", "round")
        return a

    def rect(self, x, y, w, h, fill, ink=True, **a):
        self.shape("rect", x=x, y=y, width=w, height=h, fill=fill, **self.outlined(a, ink))

    def poly(self, pts, fill, ink=True, **a):
        self.shape("polygon", points=pts, fill=fill, **self.outlined(a, ink))

    def circle(self, cx, cy, r, fill, ink=True, **a):
        self.shape("circle", cx=cx, cy=cy, r=r, fill=fill, **self.outlined(a, ink))

    def ellipse(self, cx, cy, rx, ry, fill, ink=True, **a):
        self.shape("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **self.outlined(a, ink))

    def line_(self, x1, y1, x2, y2, stroke=INK, width=None, cap="round", **a):
        self.shape("line", x1=x1, y1=y1, x2=x2, y2=y2, stroke=stroke,
                   stroke_width=width or self.line, stroke_linecap=cap, **a)

    def path(self, d, fill, ink=True, **a):
        self.shape("path", d=d, fill=fill, **self.outlined(a, ink))

    def group(self, transform):
        self.body.append(f'{self.indent}<g transform="{transform}">')
        self.indent += "  "

    def end(self):
        self.indent = self.indent[:-2]
        self.body.append(f"{self.indent}</g>")

    def text(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {num(self.w)} {num(self.h)}">',
               f"  <!-- {self.comment} -->"]
        if self.defs:
            out += ["  <defs>"] + self.defs + ["  </defs>"]
        out += self.body + ["</svg>", ""]
        return "\n".join(out)


# --- Scene files: set attributes on one object's line, leaving the rest of the line as it is.

TOKEN = re.compile(r'\S+="(?:[^"\\]|\\.)*"|\S+')


def patch_line(line, set_=None, drop=()):
    name, *tokens = TOKEN.findall(line)
    set_ = dict(set_ or {})
    out = [name]
    for t in tokens:
        key = t.split("=", 1)[0]
        if key in drop:
            continue
        if key in set_:
            out.append(f"{key}={set_.pop(key)}")
        else:
            out.append(t)
    out += [f"{k}={v}" for k, v in set_.items()]
    return " ".join(out)


class SceneFiles:
    def __init__(self, root):
        self.root = root
        self.files = {}

    def _load(self, f):
        if f not in self.files:
            with open(f"{self.root}/assets/scene/{f}") as fh:
                self.files[f] = fh.read().split("\n")
        return self.files[f]

    def patch(self, f, name, drop=(), **set_):
        lines = self._load(f)
        hits = [i for i, l in enumerate(lines) if l.startswith(name + " ")]
        assert len(hits) == 1, (f, name, hits)
        i = hits[0]
        lines[i] = patch_line(lines[i], set_, drop)

    def save(self):
        for f, lines in self.files.items():
            with open(f"{self.root}/assets/scene/{f}", "w") as fh:
                fh.write("\n".join(lines))
