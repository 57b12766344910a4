"""Art of the player's extras: the app icon (desktop entry and window) and the
settings button with the settings panel's pieces.

The icon is the game in one picture: the first tank on the grass lobbing a
shell over to a stack of coloured blocks, on a rounded tile in the UI's navy
outline.
"""

from svgkit import Svg, num, lighten, darken
from tanks import RED, BARREL_PIVOT, BARREL_W, BARREL_THICK, draw_body, draw_barrel, body_pivot
from ui import NAVY, glossy, round_button

BLOCK_COLOURS = ("#E8402F", "#FFB01F", "#2E86DE", "#8E44AD", "#27AE60")


def app_icon():
    s = Svg(256, 256)
    s.rect(0, 0, 256, 256, NAVY, rx=52)
    s.rect(8, 8, 240, 240, s.linear([(0, "#7FD3FF"), (1, "#D8F3FF")]), rx=45)
    s.circle(56, 56, 22, "#FFF3A0", opacity=0.9)
    s.path("M8,196 Q70,180 128,190 Q190,200 248,186 L248,203 Q248,248 203,248 L53,248 Q8,248 8,203 Z",
           s.linear([(0, "#7BD35A"), (1, "#3E9A35")]))
    # The stack of blocks, two columns.
    for i, (col, row) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1), (1, 2))):
        x, y = 160 + col * 38, 158 - row * 38
        glossy(s, x, y, 36, 36, BLOCK_COLOURS[i], r=8, ow=3, lip=4)
    # The shell's arc from the muzzle to the top of the stack.
    s.add('<path d="M150,98 Q176,24 206,70" fill="none" stroke="#FFFFFF" stroke-width="5" '
          'stroke-dasharray="2 11" stroke-linecap="round" opacity="0.95"/>')
    s.circle(208, 72, 8, NAVY)
    s.circle(208, 72, 5, "#FFC83A")
    # The tank: its barrel at 40 degrees, then the body over it.
    k = 0.38
    px, py = body_pivot(RED)
    ox, oy = 14, 200 - 230 * k
    s.open(f"translate({num(ox + px * k)} {num(oy + py * k)}) scale({num(k)}) rotate(-40)")
    s.open(f"translate({-BARREL_PIVOT[0]} {-BARREL_PIVOT[1]})")
    draw_barrel(s, RED["hull"], BARREL_W, BARREL_THICK, BARREL_PIVOT[1])
    s.close()
    s.close()
    s.open(f"translate({num(ox)} {num(oy)}) scale({num(k)})")
    draw_body(s, RED)
    s.close()
    return s.text()


def gear(s, cx, cy, r, fill="#FFFFFF"):
    """A cog with eight teeth and a hole, outlined in navy."""
    import math
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        rr = r if (i // 2) % 2 == 0 else r * 0.74
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.poly(pts, fill, stroke=NAVY, sw=r * 0.12)
    s.circle(cx, cy, r * 0.34, NAVY)


def settings_button():
    s = round_button("#6C7A93", 120)
    gear(s, 60, 58, 34)
    return s.text()


def slider(out):
    s = Svg(520, 36)
    s.rect(0, 0, 520, 36, NAVY, rx=18)
    s.rect(6, 6, 508, 24, "#0E1330", rx=12)
    out("UI/Settings/slider_bg", s.text(), "volume slider trough")
    s = Svg(508, 24)
    s.rect(0, 0, 508, 24, s.linear([(0, "#FFE36A"), (1, "#F39C12")]), rx=12)
    s.rect(10, 3, 488, 6, "#FFFFFF", rx=3, opacity=0.45)
    out("UI/Settings/slider_fill", s.text(), "volume slider fill (inside the trough at (6, 6))")
    s = Svg(60, 60)
    s.circle(30, 32, 27, "#000000", opacity=0.25)
    s.circle(30, 30, 27, NAVY)
    s.circle(30, 29, 21, s.linear([(0, "#FFFFFF"), (1, "#D9DDE6")]))
    out("UI/Settings/slider_knob", s.text(), "volume slider knob")


def switch(out):
    for name, colour in (("on", "#27AE60"), ("off", "#95A0B0")):
        s = Svg(120, 64)
        glossy(s, 0, 0, 120, 60, colour, r=30, ow=5, lip=5)
        x = 90 if name == "on" else 30
        s.circle(x, 30, 22, NAVY)
        s.circle(x, 29, 17, "#FFFFFF")
        out(f"UI/Settings/switch_{name}", s.text(), f"switch, {name}")


def generate(out):
    out("UI/AppIcon", app_icon(), "the app's icon (desktop entry, window)")
    out("UI/Buttons/settings", settings_button(), "settings (gear) button of the top bar")
    slider(out)
    switch(out)
    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, lighten(NAVY, 0.1), rx=12)
    s.rect(4, 4, 56, 56, darken("#FFF8E8", 0.04), rx=9)
    out("UI/Settings/cell", s.text(), "background of a row or a statistics cell (sliced)")
