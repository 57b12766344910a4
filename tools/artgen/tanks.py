"""Tanks: body and barrel parts for the two playable tanks, and the three
whole-tank pictures shown on the end-of-run panel.

Side view, facing right. A barrel sprite points along +x with its pivot (the
hinge inside the turret) at a fixed point of its own canvas; the body sprite
marks where that pivot goes. Barrels draw behind the body.
"""

from svgkit import Svg, lighten, darken, shade, star_pts, num

BODY_W, BODY_H = 340, 230

RED = {"hull": "#E8402F", "trim": "#FFC83A", "turret": "boss", "pivot": (212, 80)}
GREEN = {"hull": "#48B83E", "trim": "#FF9F1C", "turret": "box", "pivot": (214, 78)}
BLUE = {"hull": "#3C7EE6", "trim": "#7CF0FF", "turret": "wide", "pivot": (216, 76)}

BARREL_W, BARREL_H = 200, 56
BARREL_PIVOT = (24, 28)
BARREL_THICK = 26
TWIN_W, TWIN_H = 210, 44
TWIN_PIVOT = (20, 22)
TWIN_THICK = 20
TWIN_OFFSET = 14  # viewBox units above / below the gun pivot for the two barrels


def _treads(s):
    belt = "#2C3038"
    s.rect(16, 146, 308, 78, belt, rx=39)
    s.rect(25, 155, 290, 60, s.linear([(0, "#666E7A"), (1, "#3B4049")]), rx=30)
    # tread plates along the top run
    for i in range(14):
        x = 44 + i * 19
        s.rect(x, 149, 9, 6, "#7F8895", rx=2)
    for x in (58, 114, 170, 226, 282):
        r = 21 if x in (58, 282) else 23
        s.circle(x, 185, r, "#959DA8", stroke=belt, sw=4)
        s.circle(x, 185, r - 9, "#6C7480")
        s.circle(x, 185, 6, "#D7DCE2")
        s.circle(x - 5, 179, 4, "#FFFFFF", opacity=0.5)


def _hull(s, hull, trim):
    dark = shade(hull, 0.6)
    s.path("M22,152 L42,104 L286,104 Q304,104 312,118 L330,146 L322,158 L22,158 Z",
           s.linear([(0, lighten(hull, 0.3)), (0.55, hull), (1, darken(hull, 0.25))]),
           stroke=dark, sw=6)
    s.rect(48, 118, 248, 14, trim, rx=7, stroke=dark, sw=3)
    s.rect(60, 121, 90, 4, "#FFFFFF", rx=2, opacity=0.5)
    # exhaust pipe at the back
    s.rect(10, 110, 26, 14, "#555C66", rx=5, stroke="#2C3038", sw=3)
    # headlight at the front
    s.circle(316, 128, 7, "#FFF4B0", stroke=dark, sw=3)


def _turret(s, hull, trim, kind):
    dark = shade(hull, 0.6)
    fill = s.linear([(0, lighten(hull, 0.35)), (0.6, hull), (1, darken(hull, 0.2))])
    if kind == "boss":
        s.path("M94,108 Q94,60 146,50 L190,50 Q232,54 240,108 Z", fill, stroke=dark, sw=6)
        s.path("M128,52 Q132,34 154,32 Q176,34 178,52 Z", darken(hull, 0.1), stroke=dark, sw=5)
        s.poly(star_pts(160, 82, 15, 6.5), trim, stroke=dark, sw=2.5)
        s.ellipse(132, 66, 20, 7, "#FFFFFF", opacity=0.35, transform="rotate(-18 132 66)")
    elif kind == "box":
        s.path("M92,108 L100,58 Q104,48 116,48 L212,48 Q230,48 238,62 L246,108 Z", fill,
               stroke=dark, sw=6)
        s.rect(120, 30, 56, 22, darken(hull, 0.1), rx=8, stroke=dark, sw=5)
        s.rect(114, 86, 108, 10, trim, rx=5, stroke=dark, sw=3)
        for x in (126, 150, 174, 198):
            s.circle(x, 66, 4, shade(hull, 0.4))
        s.rect(110, 56, 44, 6, "#FFFFFF", rx=3, opacity=0.35)
    else:  # "wide": the third tank, a heavier dome
        s.path("M84,110 Q84,46 160,40 Q236,46 248,110 Z", fill, stroke=dark, sw=6)
        s.path("M134,44 Q140,20 166,20 Q190,22 194,44 Z", darken(hull, 0.1), stroke=dark, sw=5)
        s.path("M112,92 L222,92", "none", stroke=trim, sw=8, cap="round")
        s.poly(star_pts(166, 70, 13, 5.5), trim, stroke=dark, sw=2.5)
        s.ellipse(124, 62, 22, 7, "#FFFFFF", opacity=0.35, transform="rotate(-22 124 62)")


def draw_body(s, tank):
    _treads(s)
    _hull(s, tank["hull"], tank["trim"])
    _turret(s, tank["hull"], tank["trim"], tank["turret"])


def draw_barrel(s, hull, length=BARREL_W, thick=20, y=24):
    """One barrel pointing +x from x = 0; y is its centre line."""
    steel_dark = "#2B2F36"
    t = thick / 2
    s.rect(8, y - t, length - 40, thick,
           s.linear([(0, "#B5BCC6"), (0.45, "#7D8591"), (1, "#474D57")]), rx=4,
           stroke=steel_dark, sw=4)
    s.rect(30, y - t - 3, 22, thick + 6, darken(hull, 0.05), rx=3, stroke=steel_dark, sw=3)
    s.rect(length - 36, y - t - 5, 32, thick + 10,
           s.linear([(0, "#9099A5"), (1, "#3E434C")]), rx=6, stroke=steel_dark, sw=4)
    s.rect(length - 30, y - t - 1, 4, thick + 2, "#1E2127", opacity=0.6)
    s.rect(14, y - t + 3, length - 60, 3, "#FFFFFF", rx=1.5, opacity=0.45)


# The body sprite is drawn this far down so that the treads touch its bottom
# edge: the sprite's bottom is the ground line.
BODY_SHIFT = 6


def body_pivot(tank):
    px, py = tank["pivot"]
    return px, py + BODY_SHIFT


def body_svg(tank):
    s = Svg(BODY_W, BODY_H)
    s.open(f"translate(0 {BODY_SHIFT})")
    draw_body(s, tank)
    s.close()
    return s.text()


def barrel_svg(tank):
    s = Svg(BARREL_W, BARREL_H)
    draw_barrel(s, tank["hull"], BARREL_W, BARREL_THICK, BARREL_PIVOT[1])
    return s.text()


def twin_barrel_svg(tank, lower):
    s = Svg(TWIN_W, TWIN_H)
    draw_barrel(s, darken(tank["hull"], 0.12 if lower else 0), TWIN_W, TWIN_THICK, TWIN_PIVOT[1])
    return s.text()


def picture_svg(tank, barrels, angle=18):
    """The whole tank at a jaunty gun angle, for the panels."""
    s = Svg(440, 300)
    ox, oy = 40, 60
    px, py = tank["pivot"]
    s.ellipse(220, 286, 180, 12, "#000000", opacity=0.18)
    offsets = {1: [0], 2: [-TWIN_OFFSET, TWIN_OFFSET], 3: [-19, 0, 19]}[barrels]
    for off in offsets:
        s.open(f"translate({num(ox + px)} {num(oy + py)}) rotate({num(-angle)}) "
               f"translate(0 {num(off)})")
        if barrels == 1:
            s.open(f"translate({-BARREL_PIVOT[0]} {-BARREL_PIVOT[1]})")
            draw_barrel(s, tank["hull"], BARREL_W, BARREL_THICK, BARREL_PIVOT[1])
        else:
            s.open(f"translate({-TWIN_PIVOT[0]} {-TWIN_PIVOT[1]})")
            draw_barrel(s, tank["hull"], TWIN_W, 16 if barrels == 3 else TWIN_THICK, TWIN_PIVOT[1])
        s.close()
        s.close()
    s.open(f"translate({ox} {oy})")
    draw_body(s, tank)
    s.close()
    return s.text()


def generate(out):
    rp, gp = body_pivot(RED), body_pivot(GREEN)
    out("Tanks/RedTank/body", body_svg(RED),
        f"first tank body; barrel pivot at ({rp[0]}, {rp[1]}); exhaust at (10, 123)")
    out("Tanks/RedTank/barrel", barrel_svg(RED),
        f"first tank barrel; pivot ({BARREL_PIVOT[0]}, {BARREL_PIVOT[1]}), muzzle (196, {BARREL_PIVOT[1]})")
    out("Tanks/GreenTank/body", body_svg(GREEN),
        f"second tank body; gun pivot at ({gp[0]}, {gp[1]}); exhaust at (10, 123)")
    out("Tanks/GreenTank/barrel_up", twin_barrel_svg(GREEN, False),
        f"second tank upper barrel; pivot ({TWIN_PIVOT[0]}, {TWIN_PIVOT[1]}), muzzle (206, {TWIN_PIVOT[1]})")
    out("Tanks/GreenTank/barrel_down", twin_barrel_svg(GREEN, True),
        f"second tank lower barrel; pivot ({TWIN_PIVOT[0]}, {TWIN_PIVOT[1]}), muzzle (206, {TWIN_PIVOT[1]})")
    out("Tanks/Tank1/Tank1", picture_svg(RED, 1), "picture of the first tank")
    out("Tanks/Tank2/Tank2", picture_svg(GREEN, 2), "picture of the second tank (next tank)")
    out("Tanks/Tank3/Tank3", picture_svg(BLUE, 3), "picture of the third tank (coming soon)")
