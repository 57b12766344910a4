"""Effect and particle sprites, shells of the two tanks, and the fog wall.

Particle sprites (soft circle, spark, smoke puff, star, shard, ring) are
white or light grey so that a particle system can tint them; the one-piece
effects (muzzle flash, hit, explosion, lightning) carry their own colours.
"""

from svgkit import Svg, Rng, star_pts, burst_pts, lighten, darken


def shell(nose, band):
    """A tank shell pointing +x, centred on its canvas."""
    s = Svg(60, 30)
    dark = "#5A3A10"
    s.path("M4,6 L34,6 Q56,6 58,15 Q56,24 34,24 L4,24 Q1,15 4,6 Z",
           s.linear([(0, "#FFE9A6"), (0.45, "#F2B93B"), (1, "#A8721A")]), stroke=dark, sw=2.5)
    s.path("M34,6 Q56,6 58,15 Q56,24 34,24 Z", s.linear([(0, lighten(nose, 0.35)), (1, darken(nose, 0.2))]),
           stroke=dark, sw=2.5)
    s.rect(14, 5, 6, 20, band, stroke=dark, sw=2)
    s.rect(6, 9, 26, 3.5, "#FFFFFF", rx=1.7, opacity=0.6)
    return s.text()


def twin_shell():
    """The second tank's shell: a slimmer dart of green steel with tail fins, a glowing lime
    tip and the tank's orange stripe, pointing +x, centred on its canvas."""
    s = Svg(60, 30)
    dark = "#1E4A1C"
    s.path("M3,3 L17,10 L17,20 L3,27 L8,15 Z", s.linear([(0, "#A6E57A"), (1, "#3E8A2A")]), stroke=dark, sw=2)
    s.path("M10,9.5 L38,9.5 Q55,10 59,15 Q55,20 38,20.5 L10,20.5 Q7,15 10,9.5 Z",
           s.linear([(0, "#EEF7E4"), (0.45, "#9FBBA2"), (1, "#4C6A53")]), stroke=dark, sw=2.5)
    s.path("M38,9.5 Q55,10 59,15 Q55,20 38,20.5 Z", s.linear([(0, "#E2FF8C"), (1, "#45B81C")]),
           stroke=dark, sw=2.5)
    s.rect(24, 9, 5, 12, "#FF9F1C", stroke=dark, sw=1.5)
    s.rect(12, 11.5, 24, 2.5, "#FFFFFF", rx=1.2, opacity=0.65)
    return s.text()


def muzzle_flash():
    s = Svg(120, 80)
    s.poly(burst_pts(44, 40, 44, 22, 9, rot=0, jitter=[1.0, 0.7, 0.85, 0.6, 0.8, 0.6, 0.85, 0.7, 0.9]),
           "#FF8A1E", opacity=0.95)
    s.path("M6,40 L40,14 L116,40 L40,66 Z", "#FFB42A")
    s.path("M10,40 L42,24 L100,40 L42,56 Z", "#FFE45C")
    s.ellipse(36, 40, 22, 12, "#FFFFFF")
    return s.text()


def hit():
    s = Svg(120, 120)
    s.circle(60, 60, 56, s.radial([(0, "#FFF3A0", 0.9), (0.6, "#FFB02E", 0.5), (1, "#FF7A1A", 0)]))
    s.poly(burst_pts(60, 60, 52, 24, 8, rot=-90, jitter=[1, 0.75, 0.9, 0.7]), "#FF9A22",
           stroke="#E0561A", sw=3)
    s.poly(burst_pts(60, 60, 34, 16, 8, rot=-67, jitter=[1, 0.8]), "#FFE060")
    s.circle(60, 60, 12, "#FFFFFF")
    return s.text()


def explosion():
    s = Svg(200, 200)
    s.circle(100, 100, 96, s.radial([(0, "#FFE27A", 0.8), (0.7, "#FF8A2A", 0.35), (1, "#FF5A1A", 0)]))
    puffs = [(100, 60, 40), (140, 80, 38), (146, 124, 36), (108, 146, 40), (62, 132, 38), (52, 88, 38),
             (100, 100, 46)]
    for x, y, r in puffs:
        s.circle(x, y + 4, r, "#C8391A")
    for x, y, r in puffs:
        s.circle(x, y, r, "#FF7A22")
    for x, y, r in puffs:
        s.circle(x - 4, y - 4, r * 0.62, "#FFB43A")
    s.circle(96, 96, 34, "#FFE36A")
    s.circle(92, 90, 16, "#FFFFFF")
    for x, y, r in ((40, 40, 10), (166, 52, 8), (170, 158, 9), (34, 160, 7)):
        s.circle(x, y, r, "#5B4A4A", opacity=0.8)
    return s.text()


def particle_soft():
    s = Svg(64, 64)
    s.circle(32, 32, 32, s.radial([(0, "#FFFFFF", 1), (0.45, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)]))
    return s.text()


def spark():
    s = Svg(64, 16)
    s.poly([(0, 8), (40, 1), (64, 8), (40, 15)], "#FFE79A")
    s.poly([(10, 8), (42, 4), (60, 8), (42, 12)], "#FFFFFF")
    return s.text()


def smoke():
    s = Svg(96, 96)
    puffs = [(48, 52, 30), (30, 58, 20), (66, 58, 22), (40, 36, 20), (60, 38, 18)]
    for x, y, r in puffs:
        s.circle(x, y + 3, r, "#9AA0A8", opacity=0.9)
    for x, y, r in puffs:
        s.circle(x, y, r, "#D9DDE2", opacity=0.95)
    s.circle(40, 34, 9, "#FFFFFF", opacity=0.6)
    return s.text()


def star():
    s = Svg(64, 64)
    s.circle(32, 32, 30, s.radial([(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)]))
    s.poly(star_pts(32, 33, 27, 11), "#FFF3A8", stroke="#F2B91E", sw=2.5)
    s.poly(star_pts(32, 33, 14, 6), "#FFFFFF")
    return s.text()


def shard():
    s = Svg(48, 48)
    s.poly([(6, 14), (30, 4), (44, 26), (22, 44), (8, 32)], "#F2F2F2", stroke="#A8A8A8", sw=2.5)
    s.poly([(10, 16), (28, 9), (30, 20), (14, 26)], "#FFFFFF")
    return s.text()


def ring():
    s = Svg(100, 100)
    s.add('<circle cx="50" cy="50" r="42" fill="none" stroke="#FFFFFF" stroke-width="8"/>')
    s.add('<circle cx="50" cy="50" r="34" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.5"/>')
    return s.text()


def touch_marker():
    s = Svg(100, 100)
    s.circle(50, 50, 46, s.radial([(0, "#FFFFFF", 0), (0.75, "#9FE8FF", 0.15), (1, "#9FE8FF", 0)]))
    s.add('<circle cx="50" cy="50" r="30" fill="none" stroke="#1C6C9A" stroke-width="9"/>')
    s.add('<circle cx="50" cy="50" r="30" fill="none" stroke="#FFFFFF" stroke-width="5"/>')
    for x1, y1, x2, y2 in ((50, 4, 50, 20), (50, 80, 50, 96), (4, 50, 20, 50), (80, 50, 96, 50)):
        s.line(x1, y1, x2, y2, "#1C6C9A", 9)
        s.line(x1, y1, x2, y2, "#FFFFFF", 5)
    s.circle(50, 50, 6, "#FFFFFF", stroke="#1C6C9A", sw=3)
    return s.text()


def lightning():
    s = Svg(120, 200)
    bolt = [(70, 4), (26, 104), (56, 104), (36, 196), (98, 78), (64, 78), (92, 4)]
    s.poly(bolt, "#FFB800", stroke="#C56A00", sw=6)
    s.poly([(74, 16), (40, 96), (66, 96), (52, 162), (84, 88), (56, 88), (80, 16)], "#FFF4A0")
    return s.text()


def trail():
    s = Svg(128, 16)
    s.rect(0, 0, 128, 16, s.linear([(0, "#FFFFFF", 0), (1, "#FFFFFF", 1)], 0, 0, 1, 0), rx=8)
    return s.text()


def fog():
    """A wall of cloud 100 x 30 world units: solid over its middle 70 units,
    billowing at both ends, so it hides the whole view while it passes."""
    w, h = 10000, 3000
    s = Svg(w, h)
    body = "#EEF1F8"
    shade = "#CDD4E6"
    rng = Rng(77)
    soft = s.radial([(0, "#FFFFFF", 0.9), (0.6, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])
    haze = s.radial([(0, body, 0.85), (0.7, body, 0.4), (1, body, 0)])
    dusk = s.radial([(0, shade, 0.55), (0.6, shade, 0.3), (1, shade, 0)])
    # loose puffs beyond the solid part, fading outwards; each stays inside the picture, since
    # one cut by its edge shows as a straight line through the haze while the wall passes
    for side in (-1, 1):
        edge = 1500 if side < 0 else w - 1500
        for i in range(14):
            y = 100 + i * 215 + rng.uni(-50, 50)
            x = edge + side * rng.uni(650, 1250)
            r = rng.uni(280, 420)
            s.circle(min(max(x, r), w - r), y, r, haze)
    s.rect(1500, 0, w - 3000, h, body)
    # billows along both ends: a darker rim under each, then the puff
    for side in (-1, 1):
        edge = 1500 if side < 0 else w - 1500
        puffs = []
        for i in range(12):
            y = 60 + i * 260 + rng.uni(-40, 40)
            x = edge + side * rng.uni(120, 420)
            puffs.append((x, y, rng.uni(330, 440)))
        for x, y, r in puffs:
            s.circle(x + side * 30, y + 20, r + 16, shade)
        for x, y, r in puffs:
            s.circle(x, y, r, body)
        for x, y, r in puffs:
            s.circle(x - side * r * 0.25, y - r * 0.3, r * 0.55, soft)
    # inner volume: rows of large soft highlights and faint shade
    for row in range(4):
        y = 450 + row * 700
        for i in range(9):
            x = 2000 + i * 760 + rng.uni(-150, 150) + (380 if row % 2 else 0)
            if x > w - 1900:
                continue
            s.circle(x + 120, y + 200, rng.uni(420, 560), dusk)
            s.circle(x, y, rng.uni(380, 520), soft)
    return s.text()


def generate(out):
    out("Projectiles/shell_tank1", shell("#E23B2E", "#7A1F16"), "shell of the first tank (points +x)")
    out("Projectiles/shell_tank2", twin_shell(), "shell of the second tank: a finned dart (points +x)")
    out("Effects/muzzle_flash", muzzle_flash(), "muzzle flash; pivot at (0, 40), points +x")
    out("Effects/hit", hit(), "shell impact burst")
    out("Effects/explosion", explosion(), "item explosion")
    out("Effects/particle_soft", particle_soft(), "particle: soft white circle (tint it)")
    out("Effects/spark", spark(), "particle: spark streak along +x")
    out("Effects/smoke", smoke(), "particle: smoke puff (exhaust, dust)")
    out("Effects/star", star(), "particle: star (money booster, celebrations)")
    out("Effects/shard", shard(), "particle: block debris (tint it with the block's colour)")
    out("Effects/ring", ring(), "particle: white ring (shock wave)")
    out("Effects/touch_marker", touch_marker(), "marker where the player touches")
    out("Effects/lightning", lightning(), "lightning bolt of the speed booster on the tank")
    out("Effects/trail", trail(), "trail texture, transparent tail to opaque head (+x)")
    out("Effects/fog", fog(), "fog wall of the landscape change; solid from x = 15 to 85")
