"""The seven items: their projectiles and effects in the world, and their
icons for the item bar (and the unlock panel).

World projectiles point along +x with their pivot at the canvas centre (the
launchers turn them to their flight direction). Each item keeps its own
colour in both the icon and the projectile, so a player links the two.
"""

from svgkit import Svg, num, burst_pts, lighten, darken

ITEM_COLOURS = {
    1: "#E8402F",   # missile: red
    2: "#FF8F1F",   # splitting missile: orange
    3: "#5C7A99",   # air strike: steel blue
    4: "#FF5A1F",   # napalm: fire orange
    5: "#19B5A5",   # rocket salvo: teal
    6: "#6B4FD8",   # heavy shell: violet
    7: "#E23CC8",   # laser: magenta
}
OUTLINE = "#2A2238"


def missile(s, x, y, length, radius, body, nose, fin, flame=False):
    """A missile centred on (x, y) pointing +x."""
    l2 = length / 2
    r = radius
    dark = OUTLINE
    if flame:
        s.path(f"M{num(x - l2 + 2)},{num(y - r * 0.7)} L{num(x - l2 - length * 0.45)},{num(y)} "
               f"L{num(x - l2 + 2)},{num(y + r * 0.7)} Z", "#FF8A1E")
        s.path(f"M{num(x - l2 + 2)},{num(y - r * 0.4)} L{num(x - l2 - length * 0.25)},{num(y)} "
               f"L{num(x - l2 + 2)},{num(y + r * 0.4)} Z", "#FFE45C")
    # fins
    s.path(f"M{num(x - l2 + length * 0.05)},{num(y - r)} L{num(x - l2 - length * 0.04)},{num(y - r * 2.1)} "
           f"L{num(x - l2 + length * 0.26)},{num(y - r)} Z", fin, stroke=dark, sw=r * 0.3)
    s.path(f"M{num(x - l2 + length * 0.05)},{num(y + r)} L{num(x - l2 - length * 0.04)},{num(y + r * 2.1)} "
           f"L{num(x - l2 + length * 0.26)},{num(y + r)} Z", fin, stroke=dark, sw=r * 0.3)
    # body and nose
    s.path(f"M{num(x - l2)},{num(y - r)} L{num(x + l2 - length * 0.25)},{num(y - r)} "
           f"Q{num(x + l2)},{num(y - r * 0.6)} {num(x + l2)},{num(y)} "
           f"Q{num(x + l2)},{num(y + r * 0.6)} {num(x + l2 - length * 0.25)},{num(y + r)} "
           f"L{num(x - l2)},{num(y + r)} Z",
           s.linear([(0, lighten(body, 0.5)), (0.5, body), (1, darken(body, 0.3))]), stroke=dark, sw=r * 0.3)
    s.path(f"M{num(x + l2 - length * 0.28)},{num(y - r)} Q{num(x + l2)},{num(y - r * 0.6)} "
           f"{num(x + l2)},{num(y)} Q{num(x + l2)},{num(y + r * 0.6)} {num(x + l2 - length * 0.28)},{num(y + r)} Z",
           s.linear([(0, lighten(nose, 0.4)), (1, darken(nose, 0.25))]), stroke=dark, sw=r * 0.3)
    s.rect(x - l2 + length * 0.3, y - r, length * 0.07, 2 * r, fin, opacity=0.9)
    s.rect(x - l2 + length * 0.04, y - r * 0.62, length * 0.6, r * 0.35, "#FFFFFF", rx=r * 0.17, opacity=0.55)


def bomb(s, x, y, length, radius, body, fin):
    l2, r = length / 2, radius
    s.path(f"M{num(x - l2)},{num(y - r * 0.9)} L{num(x - l2 + length * 0.22)},{num(y - r * 0.35)} "
           f"L{num(x - l2 + length * 0.22)},{num(y + r * 0.35)} L{num(x - l2)},{num(y + r * 0.9)} Z",
           fin, stroke=OUTLINE, sw=r * 0.22)
    s.ellipse(x + length * 0.08, y, l2 * 0.8, r, s.linear([(0, lighten(body, 0.45)), (0.5, body),
                                                           (1, darken(body, 0.35))]), stroke=OUTLINE, sw=r * 0.22)
    s.rect(x - length * 0.08, y - r * 0.98, length * 0.06, r * 1.96, "#FFC83A", opacity=0.95)
    s.ellipse(x + length * 0.1, y - r * 0.45, l2 * 0.45, r * 0.2, "#FFFFFF", opacity=0.5)


def heavy_shell(s, x, y, length, radius):
    l2, r = length / 2, radius
    steel = "#4C4F6E"
    s.path(f"M{num(x - l2)},{num(y - r)} L{num(x + l2 - length * 0.35)},{num(y - r)} "
           f"Q{num(x + l2)},{num(y - r * 0.8)} {num(x + l2)},{num(y)} "
           f"Q{num(x + l2)},{num(y + r * 0.8)} {num(x + l2 - length * 0.35)},{num(y + r)} "
           f"L{num(x - l2)},{num(y + r)} Z",
           s.linear([(0, "#A9ADCF"), (0.45, steel), (1, "#25263A")]), stroke=OUTLINE, sw=r * 0.2)
    s.rect(x - l2 + length * 0.12, y - r * 1.05, length * 0.1, r * 2.1,
           s.linear([(0, "#FFF0A0"), (1, "#C98A00")]), stroke=OUTLINE, sw=r * 0.14)
    s.rect(x - l2 + length * 0.3, y - r, length * 0.05, r * 2, ITEM_COLOURS[6])
    s.rect(x - l2, y - r * 0.7, length * 0.04, r * 1.4, "#2A2238")
    s.rect(x - l2 + length * 0.08, y - r * 0.62, length * 0.62, r * 0.3, "#FFFFFF", rx=r * 0.15, opacity=0.5)


def flame(s, cx, base, w, h):
    s.path(f"M{num(cx)},{num(base)} Q{num(cx - w)},{num(base)} {num(cx - w * 0.9)},{num(base - h * 0.45)} "
           f"Q{num(cx - w * 0.75)},{num(base - h * 0.75)} {num(cx - w * 0.25)},{num(base - h)} "
           f"Q{num(cx - w * 0.3)},{num(base - h * 0.6)} {num(cx)},{num(base - h * 0.55)} "
           f"Q{num(cx + w * 0.2)},{num(base - h * 0.85)} {num(cx + w * 0.45)},{num(base - h * 0.95)} "
           f"Q{num(cx + w * 1.0)},{num(base - h * 0.55)} {num(cx + w * 0.9)},{num(base - h * 0.3)} "
           f"Q{num(cx + w * 0.85)},{num(base)} {num(cx)},{num(base)} Z", "#FF6A1A", stroke="#B8300E", sw=w * 0.08)
    s.path(f"M{num(cx)},{num(base - h * 0.06)} Q{num(cx - w * 0.6)},{num(base - h * 0.06)} "
           f"{num(cx - w * 0.5)},{num(base - h * 0.4)} Q{num(cx - w * 0.3)},{num(base - h * 0.6)} "
           f"{num(cx - w * 0.1)},{num(base - h * 0.7)} Q{num(cx)},{num(base - h * 0.45)} "
           f"{num(cx + w * 0.3)},{num(base - h * 0.62)} Q{num(cx + w * 0.6)},{num(base - h * 0.35)} "
           f"{num(cx + w * 0.5)},{num(base - h * 0.2)} Q{num(cx + w * 0.45)},{num(base - h * 0.06)} "
           f"{num(cx)},{num(base - h * 0.06)} Z", "#FFB22A")
    s.ellipse(cx, base - h * 0.22, w * 0.3, h * 0.15, "#FFF3A0")


def emitter(s, x, y, k):
    """The beam drone of item 7, lens pointing down at (x, y + 34k)."""
    c = ITEM_COLOURS[7]
    s.rect(x - 70 * k, y - 22 * k, 40 * k, 10 * k, "#8A93A6", rx=5 * k, stroke=OUTLINE, sw=3 * k)
    s.rect(x + 30 * k, y - 22 * k, 40 * k, 10 * k, "#8A93A6", rx=5 * k, stroke=OUTLINE, sw=3 * k)
    s.ellipse(x - 56 * k, y - 26 * k, 26 * k, 6 * k, "#C9D2E0", opacity=0.8)
    s.ellipse(x + 56 * k, y - 26 * k, 26 * k, 6 * k, "#C9D2E0", opacity=0.8)
    s.path(f"M{num(x - 44 * k)},{num(y - 8 * k)} Q{num(x)},{num(y - 40 * k)} {num(x + 44 * k)},{num(y - 8 * k)} "
           f"L{num(x + 30 * k)},{num(y + 18 * k)} L{num(x - 30 * k)},{num(y + 18 * k)} Z",
           s.linear([(0, "#E6EAF2"), (1, "#8D96AA")]), stroke=OUTLINE, sw=4 * k)
    s.rect(x - 26 * k, y - 6 * k, 52 * k, 8 * k, c, rx=4 * k)
    s.circle(x, y + 22 * k, 14 * k, "#FFFFFF", stroke=OUTLINE, sw=4 * k)
    s.circle(x, y + 22 * k, 8 * k, lighten(c, 0.3))
    s.circle(x - 18 * k, y - 20 * k, 5 * k, "#FFFFFF", opacity=0.7)


# ------------------------------------------------------------------ world sprites

def projectiles(out):
    s = Svg(100, 36)
    missile(s, 54, 18, 80, 7, "#F4F4F4", ITEM_COLOURS[1], ITEM_COLOURS[1])
    out("Items/Item1/missile", s.text(), "item 1 missile (points +x)")

    s = Svg(110, 40)
    missile(s, 58, 20, 88, 8, "#FFE2A8", ITEM_COLOURS[2], ITEM_COLOURS[2])
    out("Items/Item2/carrier", s.text(), "item 2 splitting carrier (points +x)")
    s = Svg(60, 24)
    missile(s, 32, 12, 46, 4.5, "#FFE2A8", ITEM_COLOURS[2], "#C9561A")
    out("Items/Item2/small", s.text(), "item 2 small split missile (points +x)")

    s = Svg(90, 44)
    bomb(s, 45, 22, 80, 15, "#5E6B4A", "#3E4733")
    out("Items/Item3/bomb", s.text(), "item 3 air-strike bomb (points +x; launched at -90 degrees)")

    s = Svg(70, 34)
    bomb(s, 36, 17, 62, 12, ITEM_COLOURS[4], "#A53A12")
    out("Items/Item4/shell", s.text(), "item 4 napalm shell (points +x)")
    s = Svg(80, 80)
    s.circle(40, 46, 32, s.radial([(0, "#FFD35A", 0.7), (1, "#FF6A1A", 0)]))
    flame(s, 40, 74, 28, 66)
    out("Items/Item4/fire", s.text(), "item 4 flying fire blob")
    s = Svg(160, 90)
    s.ellipse(80, 80, 74, 10, "#3A1A10", opacity=0.45)
    flame(s, 44, 84, 26, 56)
    flame(s, 112, 84, 28, 64)
    flame(s, 78, 86, 34, 84)
    out("Items/Item4/fire_drop", s.text(), "item 4 burning patch (bottom edge sits on the ground)")

    s = Svg(90, 26)
    missile(s, 48, 13, 70, 5.5, "#F2FBFA", ITEM_COLOURS[5], ITEM_COLOURS[5])
    out("Items/Item5/rocket", s.text(), "item 5 salvo rocket (points +x)")

    s = Svg(130, 56)
    heavy_shell(s, 64, 28, 120, 20)
    out("Items/Item6/heavy_shell", s.text(), "item 6 heavy shell, also item 8 (points +x)")

    s = Svg(160, 100)
    emitter(s, 80, 52, 1.0)
    out("Items/Item7/emitter", s.text(), "item 7 beam emitter; beam leaves at (80, 88)")
    s = Svg(48, 200)
    c = ITEM_COLOURS[7]
    s.rect(0, 0, 48, 200, s.linear([(0, c, 0), (0.25, c, 0.6), (0.5, "#FFFFFF", 1), (0.75, c, 0.6),
                                    (1, c, 0)], 0, 0, 1, 0))
    s.rect(18, 0, 12, 200, "#FFFFFF")
    out("Items/Item7/beam", s.text(), "item 7 beam segment, tiles vertically (stretch along y)")
    s = Svg(120, 120)
    s.circle(60, 60, 58, s.radial([(0, "#FFFFFF", 1), (0.3, lighten(c, 0.4), 0.8), (1, c, 0)]))
    s.poly(burst_pts(60, 60, 46, 18, 6, rot=-90), "#FFFFFF", opacity=0.85)
    out("Items/Item7/beam_hit", s.text(), "item 7 glow where the beam hits")


# ------------------------------------------------------------------ icons

def icon(n):
    s = Svg(140, 140)
    c = ITEM_COLOURS[n]
    if n == 1:
        s.open("rotate(-40 70 70)")
        missile(s, 74, 70, 100, 13, "#F6F6F6", c, c, flame=True)
        s.close()
    elif n == 2:
        for ang, dx in ((-62, 0), (-40, 0), (-18, 0)):
            s.open(f"rotate({ang} 70 80)")
            missile(s, 108, 80, 44, 6, "#FFE2A8", c, "#C9561A")
            s.close()
        s.open("rotate(-40 70 80)")
        missile(s, 48, 80, 62, 10, "#FFE2A8", c, c, flame=True)
        s.close()
    elif n == 3:
        # a plane crossing the top, three bombs below
        s.path("M18,34 L100,30 Q126,30 130,38 Q126,46 100,46 L18,42 Z",
               s.linear([(0, "#E6EEF6"), (1, "#8FA3BA")]), stroke=OUTLINE, sw=4)
        s.path("M60,32 L44,8 L60,8 L84,32 Z", "#7F95AE", stroke=OUTLINE, sw=4)
        s.path("M60,44 L48,62 L62,62 L82,44 Z", "#7F95AE", stroke=OUTLINE, sw=4)
        s.path("M18,34 L10,16 L24,16 L34,34 Z", "#7F95AE", stroke=OUTLINE, sw=4)
        s.circle(112, 37, 5, "#9FE3FF")
        for bx, by in ((42, 80), (74, 100), (106, 122)):
            s.open(f"rotate(90 {bx} {by})")
            bomb(s, bx, by, 34, 8, "#5E6B4A", "#3E4733")
            s.close()
    elif n == 4:
        flame(s, 80, 130, 52, 118)
        s.open("rotate(-30 48 96)")
        bomb(s, 48, 96, 64, 14, c, "#A53A12")
        s.close()
    elif n == 5:
        for i, off in enumerate((-28, 0, 28)):
            s.open(f"rotate(-38 70 70) translate(0 {off})")
            missile(s, 72 + (8 if i == 1 else 0), 70, 82, 7.5, "#F2FBFA", c, c, flame=True)
            s.close()
    elif n == 6:
        s.circle(70, 70, 64, s.radial([(0, lighten(c, 0.5), 0.6), (1, c, 0)]))
        s.open("rotate(-45 70 70)")
        heavy_shell(s, 70, 70, 116, 26)
        s.close()
    elif n == 7:
        s.rect(54, 56, 32, 70, s.linear([(0, c, 0), (0.3, c, 0.8), (0.5, "#FFFFFF", 1), (0.7, c, 0.8),
                                         (1, c, 0)], 0, 0, 1, 0))
        s.rect(64, 56, 12, 70, "#FFFFFF")
        s.circle(70, 124, 16, s.radial([(0, "#FFFFFF", 1), (1, c, 0)]))
        s.poly(burst_pts(70, 124, 22, 8, 6, rot=-90), "#FFFFFF", opacity=0.9)
        emitter(s, 70, 36, 0.9)
    return s.text()


NAMES = {1: "missile", 2: "splitting missile", 3: "air strike", 4: "napalm barrage",
         5: "rocket salvo", 6: "heavy shell", 7: "sweeping laser beam"}


def generate(out):
    projectiles(out)
    for n in range(1, 8):
        out(f"UI/Items/item{n}", icon(n), f"item bar icon of item {n}: {NAMES[n]}")
