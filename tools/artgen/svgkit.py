"""Small SVG writing kit for the sprite generator.

Everything here stays inside what the game's SVG loader draws: paths, basic
shapes, linear and radial gradients, fill/stroke/opacity and transforms. No
filters, masks, clip paths, text or CSS classes, and gradients are always
declared before the shapes that use them.
"""

import math

# viewBox units per world unit; a 200 x 200 block is 2 x 2 world units.
UNITS_PER_WORLD = 100


def num(v):
    """Shortest stable text for a coordinate (two decimals at most)."""
    t = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if t in ("-0", "") else t


def pct(v):
    """Fraction of the shape's box as a percentage: the loader reads plain
    numbers in bounding-box gradients as pixels, percentages as fractions."""
    return num(v * 100) + "%"


# ---------------------------------------------------------------- colours

def hex_to_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(c)))):02X}" for c in rgb)


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1)."""
    ra, rb = hex_to_rgb(a), hex_to_rgb(b)
    return rgb_to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#FFFFFF", t)


def darken(c, t):
    return mix(c, "#000000", t)


def shade(c, t):
    """Darker and slightly cooler, for cartoon outlines and shadow sides."""
    return mix(darken(c, t * 0.85), "#1A1040", t * 0.15)


# ---------------------------------------------------------------- document

class Svg:
    """One sprite: a fixed canvas, gradients first, then shapes in order."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._next = 0

    def _id(self, prefix):
        self._next += 1
        return f"{prefix}{self._next}"

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = f' stop-opacity="{num(op)}"' if op != 1 else ""
            out.append(f'<stop offset="{num(off)}" stop-color="{col}"{extra}/>')
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; coordinates are fractions of the shape's box
        unless user is set, then they are canvas coordinates."""
        gid = self._id("g")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = num if user else pct
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{c(x1)}" y1="{c(y1)}" '
            f'x2="{c(x2)}" y2="{c(y2)}"{units}>{self._stops(stops)}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        c = num if user else pct
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{c(cx)}" cy="{c(cy)}" r="{c(r)}"'
            f'{units}>{self._stops(stops)}</radialGradient>')
        return f"url(#{gid})"

    def add(self, s):
        self.body.append(s)

    def open(self, transform=None, opacity=None):
        a = ""
        if transform:
            a += f' transform="{transform}"'
        if opacity is not None:
            a += f' opacity="{num(opacity)}"'
        self.body.append(f"<g{a}>")

    def close(self):
        self.body.append("</g>")

    def text(self):
        w, h = num(self.w), num(self.h)
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                f'viewBox="0 0 {w} {h}">')
        parts = [head]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        parts.extend(self.body)
        parts.append("</svg>")
        return "\n".join(parts) + "\n"

    # shapes -----------------------------------------------------------
    def rect(self, x, y, w, h, fill, rx=0, **kw):
        r = f' rx="{num(rx)}"' if rx else ""
        self.add(f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r}'
                 f'{paint(fill, **kw)}/>')

    def circle(self, cx, cy, r, fill, **kw):
        self.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"{paint(fill, **kw)}/>')

    def ellipse(self, cx, cy, rx, ry, fill, **kw):
        self.add(f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}"'
                 f'{paint(fill, **kw)}/>')

    def poly(self, pts, fill, **kw):
        p = " ".join(f"{num(x)},{num(y)}" for x, y in pts)
        self.add(f'<polygon points="{p}"{paint(fill, **kw)}/>')

    def path(self, d, fill, **kw):
        self.add(f'<path d="{d}"{paint(fill, **kw)}/>')

    def line(self, x1, y1, x2, y2, stroke, width, cap="round", opacity=None):
        o = f' opacity="{num(opacity)}"' if opacity is not None else ""
        self.add(f'<path d="M{num(x1)},{num(y1)} L{num(x2)},{num(y2)}" fill="none" '
                 f'stroke="{stroke}" stroke-width="{num(width)}" stroke-linecap="{cap}"{o}/>')


def paint(fill, stroke=None, sw=None, opacity=None, fo=None, so=None, join="round",
          cap=None, transform=None, rule=None):
    a = f' fill="{fill}"'
    if fo is not None:
        a += f' fill-opacity="{num(fo)}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{num(sw or 1)}" stroke-linejoin="{join}"'
        if cap:
            a += f' stroke-linecap="{cap}"'
        if so is not None:
            a += f' stroke-opacity="{num(so)}"'
    if opacity is not None:
        a += f' opacity="{num(opacity)}"'
    if rule:
        a += f' fill-rule="{rule}"'
    if transform:
        a += f' transform="{transform}"'
    return a


# ---------------------------------------------------------------- path helpers

def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def burst_pts(cx, cy, r_out, r_in, n, rot=0, jitter=None):
    """Spiky burst; jitter is a list of radius factors cycled over the spikes."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        if jitter and i % 2 == 0:
            r *= jitter[(i // 2) % len(jitter)]
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def round_rect_path(x, y, w, h, r):
    return (f"M{num(x + r)},{num(y)} H{num(x + w - r)} Q{num(x + w)},{num(y)} {num(x + w)},{num(y + r)} "
            f"V{num(y + h - r)} Q{num(x + w)},{num(y + h)} {num(x + w - r)},{num(y + h)} "
            f"H{num(x + r)} Q{num(x)},{num(y + h)} {num(x)},{num(y + h - r)} "
            f"V{num(y + r)} Q{num(x)},{num(y)} {num(x + r)},{num(y)} Z")


class Rng:
    """Tiny fixed LCG so the art never depends on Python's own generator."""

    def __init__(self, seed):
        self.s = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.s = (self.s * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.s / 4294967296.0

    def uni(self, a, b):
        return a + (b - a) * self.next()


def periodic(x, width, terms):
    """Sum of sines whose periods divide the width: value(0) == value(width)."""
    v = 0.0
    for k, amp, phase in terms:
        v += amp * math.sin(2 * math.pi * k * x / width + phase)
    return v


def wrapped(x, half, width):
    """Offsets at which a feature centred at x with half-width half must be
    drawn so that the picture tiles across its left and right edges. The
    margin is generous: a copy drawn wholly outside the canvas costs nothing."""
    offs = [0]
    if x - 1.5 * half < 0:
        offs.append(width)
    if x + 1.5 * half > width:
        offs.append(-width)
    return offs
