"""The three landscapes, five layers each: sky colour, far shape, river,
near field and ground.

Every layer tiles horizontally: wavy edges are sums of sines whose periods
divide the width, and every feature that crosses an edge is drawn again one
width over, so the left edge continues the right edge exactly.
"""

import math

from svgkit import Svg, Rng, lighten, darken, num, periodic, wrapped

LAYER_W = 3200      # 32 world units
SKY_H = 2400
FAR_H = 900
RIVER_H = 300
FIELD_H = 260
GROUND_W = 3744     # 37.44 world units, the ground piece spacing
GROUND_H = 800


def wave_path(width, base, terms, height, step=40):
    """Band from a wavy top edge down to height, as a smooth path."""
    xs = list(range(0, width + 1, step))
    ys = [base + periodic(x, width, terms) for x in xs]
    d = f"M0,{num(height)} L0,{num(ys[0])}"
    for i in range(1, len(xs)):
        x0, x1 = xs[i - 1], xs[i]
        ym = (ys[i - 1] + ys[i]) / 2
        d += f" Q{num(x0)},{num(ys[i - 1])} {num((x0 + x1) / 2)},{num(ym)}"
    d += f" T{num(xs[-1])},{num(ys[-1])} L{num(width)},{num(height)} Z"
    return d


# ------------------------------------------------------------------ shared

def sky(top, mid, bottom, deco):
    s = Svg(LAYER_W, SKY_H)
    s.rect(0, 0, LAYER_W, SKY_H, s.linear([(0, top), (0.55, mid), (1, bottom)]))
    deco(s)
    return s.text()


def cloud(s, cx, cy, k, tint="#FFFFFF", shadow="#CFE3F2", width=LAYER_W):
    puffs = [(-90, 10, 50), (-40, -22, 62), (20, -34, 70), (78, -10, 54), (120, 12, 40),
             (0, 16, 60), (-130, 22, 34)]
    for off in wrapped(cx, 180 * k, width):
        x = cx + off
        s.ellipse(x, cy + 30 * k, 165 * k, 30 * k, shadow)
        for px, py, r in puffs:
            s.circle(x + px * k, cy + py * k + 8 * k, r * k, shadow)
        for px, py, r in puffs:
            s.circle(x + px * k, cy + py * k, r * k, tint)
        s.ellipse(x - 10 * k, cy - 40 * k, 40 * k, 14 * k, "#FFFFFF", opacity=0.7)


def sun(s, cx, cy, r, core="#FFF6C2", halo="#FFF1A0"):
    s.circle(cx, cy, r * 2.6, s.radial([(0, halo, 0.55), (0.45, halo, 0.18), (1, halo, 0)]))
    s.circle(cx, cy, r, core)
    s.circle(cx - r * 0.25, cy - r * 0.25, r * 0.55, "#FFFFFF", opacity=0.45)


def mountain(s, cx, base, hw, ht, body, shadow, snow=None, width=LAYER_W):
    for off in wrapped(cx, hw, width):
        x = cx + off
        r = hw * 0.12
        peak = base - ht
        s.path(f"M{num(x - hw)},{num(base)} L{num(x - r)},{num(peak + r * 0.9)} "
               f"Q{num(x)},{num(peak - r * 0.3)} {num(x + r)},{num(peak + r * 0.9)} "
               f"L{num(x + hw)},{num(base)} Z", body)
        s.path(f"M{num(x + r * 0.4)},{num(peak + r * 0.5)} L{num(x + hw)},{num(base)} "
               f"L{num(x + hw * 0.25)},{num(base)} L{num(x + hw * 0.12)},{num(base - ht * 0.45)} "
               f"L{num(x + hw * 0.2)},{num(base - ht * 0.7)} Z", shadow, opacity=0.55)
        if snow:
            sy = peak + ht * 0.28
            lx = x - hw * 0.28 * 1.0
            rx = x + hw * 0.28
            s.path(f"M{num(x - r)},{num(peak + r * 0.9)} Q{num(x)},{num(peak - r * 0.3)} "
                   f"{num(x + r)},{num(peak + r * 0.9)} L{num(rx)},{num(sy)} "
                   f"L{num(x + hw * 0.12)},{num(sy - ht * 0.06)} L{num(x + hw * 0.02)},{num(sy + ht * 0.04)} "
                   f"L{num(x - hw * 0.1)},{num(sy - ht * 0.07)} L{num(lx)},{num(sy)} Z", snow)


def ripples(s, rng, n, y0, y1, colour, width=LAYER_W, length=(40, 110), thick=6, opacity=0.6):
    for _ in range(n):
        x = rng.uni(0, width)
        y = rng.uni(y0, y1)
        ln = rng.uni(*length)
        for off in wrapped(x, ln / 2, width):
            s.rect(x + off - ln / 2, y - thick / 2, ln, thick, colour, rx=thick / 2, opacity=opacity)


def bush(s, cx, base, k, body, dark, light, width=LAYER_W):
    puffs = [(-48, -22, 34), (-12, -44, 42), (30, -30, 38), (58, -12, 26), (0, -14, 40)]
    for off in wrapped(cx, 90 * k, width):
        x = cx + off
        for px, py, r in puffs:
            s.circle(x + px * k, base + py * k + 6 * k, r * k, dark)
        for px, py, r in puffs:
            s.circle(x + px * k, base + py * k, r * k, body)
        s.ellipse(x - 14 * k, base - 58 * k, 16 * k, 8 * k, light, opacity=0.8)


def tree(s, cx, base, k, body, dark, light, trunk="#8A5A32", width=LAYER_W):
    for off in wrapped(cx, 80 * k, width):
        x = cx + off
        s.rect(x - 9 * k, base - 70 * k, 18 * k, 70 * k, trunk, rx=5 * k)
        s.circle(x, base - 118 * k + 6 * k, 62 * k, dark)
        s.circle(x, base - 118 * k, 62 * k, body)
        s.circle(x - 36 * k, base - 90 * k, 36 * k, body)
        s.circle(x + 38 * k, base - 94 * k, 34 * k, body)
        s.ellipse(x - 20 * k, base - 150 * k, 22 * k, 12 * k, light, opacity=0.8)


def pebbles(s, rng, n, y0, y1, colours, width, rmin=8, rmax=26):
    for _ in range(n):
        x = rng.uni(0, width)
        y = rng.uni(y0, y1)
        r = rng.uni(rmin, rmax)
        c = colours[int(rng.uni(0, len(colours) - 0.001))]
        for off in wrapped(x, r * 1.4, width):
            s.ellipse(x + off, y, r * 1.35, r, darken(c, 0.35))
            s.ellipse(x + off, y - r * 0.12, r * 1.25, r * 0.86, c)
            s.ellipse(x + off - r * 0.35, y - r * 0.38, r * 0.45, r * 0.22, "#FFFFFF", opacity=0.35)


def strata(s, width, height, y0, bands):
    """Wavy darker layers in the soil; bands = (y, amplitude terms, colour, opacity)."""
    for y, terms, colour, op in bands:
        top = [(x, y + periodic(x, width, terms)) for x in range(0, width + 1, 48)]
        bot = [(x, y + 26 + periodic(x, width, terms) * 0.6) for x in range(width, -1, -48)]
        s.poly(top + bot, colour, opacity=op)


def ground(width, lip, lip_dark, lip_light, soil, soil_dark, soil_deep, deco, lip_h=40):
    s = Svg(width, GROUND_H)
    s.rect(0, 0, width, GROUND_H, s.linear([(0, soil), (0.5, soil_dark), (1, soil_deep)]))
    deco(s)
    # the lip: flat at the top edge (the surface), scalloped underneath
    terms = [(52, 7, 0.0), (104, 3, 1.3)]
    s.path(wave_path_down(width, lip_h + 10, terms), lip_dark)
    s.path(wave_path_down(width, lip_h, terms), lip)
    s.rect(0, 0, width, 9, lip_light)
    s.rect(0, 9, width, 5, lighten(lip, 0.25), opacity=0.7)
    return s


def wave_path_down(width, base, terms, step=24):
    """Band from the top edge down to a wavy bottom edge."""
    pts = [(x, base + periodic(x, width, terms)) for x in range(0, width + 1, step)]
    d = f"M0,0 L{num(width)},0 L{num(width)},{num(pts[-1][1])}"
    for x, y in reversed(pts[:-1]):
        d += f" L{num(x)},{num(y)}"
    return d + " Z"


# ------------------------------------------------------------------ plain

def plain(out):
    def sky_deco(s):
        sun(s, 2450, 560, 140)
        for cx, cy, k in ((420, 520, 1.2), (1250, 860, 0.9), (1900, 380, 0.7), (2900, 780, 1.05),
                          (3150, 300, 0.6)):
            cloud(s, cx, cy, k)
    out("Background/DongBang/color",
        sky("#4FAEEE", "#97D4F6", "#E2F5FF", sky_deco), "plain: sky colour (layer 0)")

    s = Svg(LAYER_W, FAR_H)
    for cx, hw, ht in ((250, 520, 520), (1100, 600, 600), (1900, 480, 470), (2700, 620, 560)):
        mountain(s, cx, FAR_H, hw, ht, "#A9D3E0", "#86B6CC", "#F4FBFF")
    for cx, hw, ht in ((650, 560, 760), (1500, 520, 660), (2250, 600, 820), (3050, 420, 560)):
        mountain(s, cx, FAR_H, hw, ht, "#62AE6A", "#3E8452", "#F7FCFF")
    s.path(wave_path(LAYER_W, 760, [(4, 30, 0.5), (9, 14, 2.0)], FAR_H), "#7CC16B")
    s.path(wave_path(LAYER_W, 820, [(5, 20, 1.1), (11, 10, 0.3)], FAR_H), "#5FAA55")
    out("Background/DongBang/moutain", s.text(), "plain: far mountains (layer 1)")

    s = Svg(LAYER_W, RIVER_H)
    s.rect(0, 30, LAYER_W, RIVER_H - 30, s.linear([(0, "#7FD3F5"), (0.5, "#3FA7E4"), (1, "#2A86CC")]))
    rng = Rng(11)
    ripples(s, rng, 60, 70, 240, "#FFFFFF", opacity=0.55)
    ripples(s, rng, 40, 90, 260, "#1F70B4", opacity=0.35)
    s.path(wave_path_down(LAYER_W, 38, [(20, 5, 0.0), (40, 3, 1.0)]), "#EBD9A0")
    s.path(wave_path_down(LAYER_W, 24, [(16, 6, 0.7)]), "#86C95A")
    out("Background/DongBang/river", s.text(), "plain: river (layer 2)")

    s = Svg(LAYER_W, FIELD_H)
    rng = Rng(21)
    for cx in (180, 620, 1480, 2360, 2940):
        tree(s, cx, 150, 0.75, "#56B04A", "#3C8A3A", "#A5E07A")
    s.path(wave_path(LAYER_W, 110, [(5, 18, 0.3), (13, 8, 1.7)], FIELD_H),
           s.linear([(0, "#93D65C"), (1, "#5BAA3F")]))
    for i in range(16):
        bush(s, 100 + i * 200 + rng.uni(-50, 50), 150 + rng.uni(-10, 10), rng.uni(0.5, 0.8),
             "#4FA440", "#3A8233", "#9BDB71")
    s.path(wave_path(LAYER_W, 175, [(8, 10, 1.0), (16, 6, 0.2)], FIELD_H), "#6DBF48")
    for _ in range(70):
        x, y = rng.uni(0, LAYER_W), rng.uni(190, 250)
        c = ("#FFFFFF", "#FFE15A", "#FF8FB4")[int(rng.uni(0, 2.999))]
        for off in wrapped(x, 8, LAYER_W):
            s.circle(x + off, y, 6, c)
            s.circle(x + off, y, 2.5, "#F7B500")
    out("Background/DongBang/field", s.text(), "plain: near field with trees and bushes (layer 3)")

    def soil_deco(s):
        strata(s, GROUND_W, GROUND_H, 0, [
            (240, [(4, 16, 0.2), (9, 8, 1.1)], "#7E4A27", 0.35),
            (430, [(3, 20, 1.5), (8, 10, 0.4)], "#6A3C1F", 0.4),
            (620, [(5, 18, 2.1), (12, 6, 0.9)], "#4F2C16", 0.4)])
        pebbles(s, Rng(31), 45, 110, 760, ["#C9A27A", "#A98462", "#D8B48A"], GROUND_W)
    g = ground(GROUND_W, "#6CC24A", "#3F8F2E", "#A6E57C", "#B77D48", "#8E5632", "#5E371D", soil_deco)
    out("Background/DongBang/ground", g.text(), "plain: ground piece (layer 4; surface = top edge)")


# ------------------------------------------------------------------ desert

def pyramid(s, cx, base, hw, ht, lit, dark, width=LAYER_W):
    for off in wrapped(cx, hw, width):
        x = cx + off
        s.poly([(x - hw, base), (x, base - ht), (x + hw * 0.12, base)], lit)
        s.poly([(x, base - ht), (x + hw, base), (x + hw * 0.12, base)], dark)
        for i in range(1, 7):
            y = base - ht * i / 7
            f = 1 - i / 7
            s.line(x - hw * f, y, x + hw * 0.12 * f, y, darken(lit, 0.12), 4, opacity=0.45)
            s.line(x + hw * 0.12 * f, y, x + hw * f, y, darken(dark, 0.15), 4, opacity=0.45)
        s.poly([(x, base - ht), (x - hw * 0.1, base - ht * 0.9), (x + hw * 0.06, base - ht * 0.9)],
               "#FFF1C4", opacity=0.8)


def palm(s, cx, base, k, width=LAYER_W):
    for off in wrapped(cx, 110 * k, width):
        x = cx + off
        s.path(f"M{num(x - 8 * k)},{num(base)} Q{num(x - 4 * k)},{num(base - 90 * k)} "
               f"{num(x + 22 * k)},{num(base - 170 * k)} L{num(x + 34 * k)},{num(base - 166 * k)} "
               f"Q{num(x + 12 * k)},{num(base - 90 * k)} {num(x + 10 * k)},{num(base)} Z", "#9C6A3A")
        tx, ty = x + 28 * k, base - 170 * k
        for ang, ln in ((-160, 100), (-120, 90), (-60, 95), (-20, 100), (20, 80), (160, 85)):
            a = math.radians(ang)
            ex, ey = tx + math.cos(a) * ln * k, ty + math.sin(a) * ln * k
            mx, my = tx + math.cos(a) * ln * 0.5 * k, ty + math.sin(a) * ln * 0.5 * k - 26 * k
            s.path(f"M{num(tx)},{num(ty)} Q{num(mx)},{num(my - 10 * k)} {num(ex)},{num(ey)} "
                   f"Q{num(mx)},{num(my + 14 * k)} {num(tx)},{num(ty)} Z", "#3E9E45")
        s.circle(tx, ty + 4 * k, 9 * k, "#6B4423")


def cactus(s, cx, base, k, width=LAYER_W):
    c, d = "#5DB04A", "#3E8A38"
    for off in wrapped(cx, 50 * k, width):
        x = cx + off
        s.rect(x - 14 * k, base - 120 * k, 28 * k, 120 * k, c, rx=14 * k, stroke=d, sw=4)
        s.path(f"M{num(x - 12 * k)},{num(base - 60 * k)} L{num(x - 36 * k)},{num(base - 60 * k)} "
               f"L{num(x - 36 * k)},{num(base - 96 * k)}", "none", stroke=d, sw=22 * k, cap="round")
        s.path(f"M{num(x - 12 * k)},{num(base - 60 * k)} L{num(x - 36 * k)},{num(base - 60 * k)} "
               f"L{num(x - 36 * k)},{num(base - 96 * k)}", "none", stroke=c, sw=15 * k, cap="round")
        s.path(f"M{num(x + 12 * k)},{num(base - 44 * k)} L{num(x + 34 * k)},{num(base - 44 * k)} "
               f"L{num(x + 34 * k)},{num(base - 78 * k)}", "none", stroke=d, sw=22 * k, cap="round")
        s.path(f"M{num(x + 12 * k)},{num(base - 44 * k)} L{num(x + 34 * k)},{num(base - 44 * k)} "
               f"L{num(x + 34 * k)},{num(base - 78 * k)}", "none", stroke=c, sw=15 * k, cap="round")
        s.rect(x - 7 * k, base - 112 * k, 5 * k, 90 * k, "#A6E07A", rx=2.5 * k, opacity=0.7)


def desert(out):
    def sky_deco(s):
        sun(s, 700, 520, 170, "#FFF7D6", "#FFE9A0")
        for cx, cy, k in ((1700, 700, 0.8), (2700, 460, 0.65)):
            cloud(s, cx, cy, k, "#FFFFFF", "#F5E3C8")
    out("Background/SaMac/color", sky("#3FA4E8", "#9AD3EE", "#FCE2AE", sky_deco),
        "desert: sky colour (layer 0)")

    s = Svg(LAYER_W, FAR_H)
    s.path(wave_path(LAYER_W, 700, [(3, 40, 0.2), (7, 18, 1.4)], FAR_H), "#F3D8A4")
    for cx, hw, ht in ((500, 420, 560), (980, 300, 380), (1900, 480, 660), (2420, 280, 330),
                       (2900, 340, 420)):
        pyramid(s, cx, 840, hw, ht, "#F0C46E", "#C98A3C")
    s.path(wave_path(LAYER_W, 800, [(4, 24, 0.9), (10, 10, 2.2)], FAR_H), "#EAC07A")
    s.path(wave_path(LAYER_W, 850, [(6, 16, 0.1)], FAR_H), "#E3B062")
    out("Background/SaMac/kimtuthap", s.text(), "desert: far pyramids (layer 1)")

    s = Svg(LAYER_W, RIVER_H)
    s.rect(0, 30, LAYER_W, RIVER_H - 30, s.linear([(0, "#7FE3E6"), (0.5, "#33BCCB"), (1, "#1C92AE")]))
    rng = Rng(12)
    ripples(s, rng, 60, 70, 240, "#FFFFFF", opacity=0.55)
    ripples(s, rng, 40, 90, 260, "#167C98", opacity=0.35)
    s.path(wave_path_down(LAYER_W, 38, [(20, 5, 0.4), (40, 3, 1.0)]), "#F4D896")
    for i in range(26):
        x = 60 + i * 123
        for off in wrapped(x, 30, LAYER_W):
            for j, (dx, h) in enumerate(((-10, 46), (0, 62), (10, 40))):
                s.line(x + off + dx, 40, x + off + dx * 1.8, 40 - h, "#5C9E3A", 6)
    out("Background/SaMac/river", s.text(), "desert: oasis river (layer 2)")

    s = Svg(LAYER_W, FIELD_H)
    rng = Rng(22)
    for cx, k in ((260, 0.62), (1120, 0.55), (2050, 0.66), (2780, 0.58)):
        palm(s, cx, 165, k)
    s.path(wave_path(LAYER_W, 120, [(4, 26, 0.5), (9, 12, 1.9)], FIELD_H),
           s.linear([(0, "#FBD88A"), (1, "#E9B45E")]))
    for cx, k in ((700, 0.8), (1600, 0.65), (2450, 0.75), (3080, 0.6)):
        cactus(s, cx, 190, k)
    s.path(wave_path(LAYER_W, 185, [(6, 14, 1.2), (13, 6, 0.3)], FIELD_H), "#F0C06C")
    ripples(s, rng, 50, 200, 250, "#D99A48", length=(50, 120), thick=5, opacity=0.5)
    out("Background/SaMac/sand", s.text(), "desert: near dunes with palms and cacti (layer 3)")

    def soil_deco(s):
        strata(s, GROUND_W, GROUND_H, 0, [
            (230, [(4, 14, 0.7), (9, 8, 0.1)], "#C0813E", 0.35),
            (420, [(3, 18, 1.9), (8, 8, 1.0)], "#A96C30", 0.4),
            (610, [(5, 16, 0.4), (12, 6, 2.2)], "#8A5424", 0.4)])
        pebbles(s, Rng(32), 40, 110, 760, ["#E7C99A", "#C9A577", "#F2DDB4"], GROUND_W)
    g = ground(GROUND_W, "#F6CD78", "#C98E44", "#FFE8A8", "#E2A95C", "#C4833F", "#93592A", soil_deco)
    out("Background/SaMac/ground", g.text(), "desert: ground piece (layer 4; surface = top edge)")


# ------------------------------------------------------------------ city

def building(s, rng, x, w, h, base, body, window_on, window_off, roof_snow, width=LAYER_W):
    top = base - h
    lit = [rng.next() < 0.55 for _ in range(64)]
    for off in wrapped(x + w / 2, w / 2 + 4, width):
        bx = x + off
        s.rect(bx, top, w, h + 10, body)
        s.rect(bx, top, w * 0.18, h + 10, lighten(body, 0.12), opacity=0.6)
        s.rect(bx - 6, top - 10, w + 12, 16, roof_snow, rx=8)
        cols = max(1, int((w - 20) // 34))
        rows = max(1, int((h - 40) // 52))
        i = 0
        for r in range(rows):
            for c in range(cols):
                wx = bx + 16 + c * ((w - 32) / cols) + 4
                wy = top + 30 + r * 52
                if wy + 26 > base:
                    continue
                col = window_on if lit[i % len(lit)] else window_off
                s.rect(wx, wy, (w - 32) / cols - 10, 26, col, rx=3)
                i += 1


def pine(s, cx, base, k, width=LAYER_W):
    g, d, snow = "#2F7D5A", "#215C43", "#F4FAFF"
    for off in wrapped(cx, 70 * k, width):
        x = cx + off
        s.rect(x - 8 * k, base - 40 * k, 16 * k, 40 * k, "#6B4A32")
        for i, (w, y) in enumerate(((70, 40), (56, 90), (40, 135))):
            s.poly([(x - w * k, base - y * k), (x, base - (y + 80) * k), (x + w * k, base - y * k)], d)
            s.poly([(x - w * k + 6, base - y * k - 6), (x, base - (y + 80) * k),
                    (x + w * k - 6, base - y * k - 6)], g)
            s.path(f"M{num(x - w * 0.55 * k)},{num(base - (y + 36) * k)} L{num(x)},{num(base - (y + 80) * k)} "
                   f"L{num(x + w * 0.55 * k)},{num(base - (y + 36) * k)} "
                   f"Q{num(x)},{num(base - (y + 48) * k)} {num(x - w * 0.55 * k)},{num(base - (y + 36) * k)} Z",
                   snow)


def lamp(s, cx, base, k, width=LAYER_W):
    for off in wrapped(cx, 60 * k, width):
        x = cx + off
        s.circle(x, base - 150 * k, 56 * k, s.radial([(0, "#FFE9A0", 0.7), (1, "#FFE9A0", 0)]))
        s.rect(x - 4 * k, base - 150 * k, 8 * k, 150 * k, "#3B4468")
        s.rect(x - 14 * k, base - 164 * k, 28 * k, 20 * k, "#3B4468", rx=6 * k)
        s.circle(x, base - 148 * k, 9 * k, "#FFF6C8")


def city(out):
    def sky_deco(s):
        rng = Rng(5)
        for _ in range(90):
            x, y = rng.uni(0, LAYER_W), rng.uni(40, 1100)
            r = rng.uni(2, 6)
            for off in wrapped(x, r, LAYER_W):
                s.circle(x + off, y, r, "#FFFFFF", opacity=rng.uni(0.4, 0.9))
        for off in (0,):
            s.circle(2300, 420, 330, s.radial([(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)]))
            s.circle(2300, 420, 120, "#FFF8E6")
            s.circle(2260, 400, 26, "#EFE2C6")
            s.circle(2340, 460, 18, "#EFE2C6")
            s.circle(2330, 370, 12, "#EFE2C6")
        for cx, cy, k in ((700, 1300, 0.9), (1700, 1150, 0.7), (2900, 1400, 0.8)):
            cloud(s, cx, cy, k, "#D9D4F2", "#B3B6E2")
    out("Background/ThanhPho/color", sky("#22336F", "#6F7FCB", "#F6CFE0", sky_deco),
        "city: evening sky colour (layer 0)")

    s = Svg(LAYER_W, FAR_H)
    rng = Rng(41)
    x = 30
    while x < LAYER_W - 60:
        w = rng.uni(150, 260)
        h = rng.uni(360, 700)
        building(s, rng, x, w, h, FAR_H, "#8A95D2", "#B9C1EA", "#9DA7DA", "#E8EDFF")
        x += w + rng.uni(10, 60)
    x = 60
    while x < LAYER_W - 120:
        w = rng.uni(170, 300)
        h = rng.uni(240, 520)
        building(s, rng, x, w, h, FAR_H, "#4A5596", "#FFE07A", "#38427A", "#F4F7FF")
        x += w + rng.uni(40, 140)
    out("Background/ThanhPho/city", s.text(), "city: far skyline (layer 1)")

    s = Svg(LAYER_W, RIVER_H)
    s.rect(0, 30, LAYER_W, RIVER_H - 30, s.linear([(0, "#E2F6FF"), (0.5, "#A8DDF4"), (1, "#7FBFE6")]))
    rng = Rng(13)
    ripples(s, rng, 40, 70, 250, "#FFFFFF", length=(80, 200), thick=10, opacity=0.7)
    for _ in range(24):
        x, y = rng.uni(0, LAYER_W), rng.uni(80, 260)
        for off in wrapped(x, 60, LAYER_W):
            s.path(f"M{num(x + off - 50)},{num(y)} L{num(x + off - 10)},{num(y - 8)} "
                   f"L{num(x + off + 20)},{num(y + 6)} L{num(x + off + 55)},{num(y - 4)}",
                   "none", stroke="#6FA9D2", sw=3, opacity=0.6)
    s.path(wave_path_down(LAYER_W, 40, [(20, 6, 0.4), (40, 3, 1.0)]), "#F6FBFF")
    s.path(wave_path_down(LAYER_W, 44, [(20, 6, 0.4), (40, 3, 1.0)]), "#C7DDF0", opacity=0.5)
    out("Background/ThanhPho/river", s.text(), "city: frozen river (layer 2)")

    s = Svg(LAYER_W, FIELD_H)
    rng = Rng(23)
    for cx, k in ((150, 0.66), (560, 0.55), (1330, 0.7), (1820, 0.6), (2600, 0.68), (3020, 0.56)):
        pine(s, cx, 160, k)
    s.path(wave_path(LAYER_W, 130, [(5, 18, 0.5), (11, 8, 1.6)], FIELD_H),
           s.linear([(0, "#FFFFFF"), (1, "#CFE3F4")]))
    for cx in (340, 1000, 1600, 2250, 2850):
        lamp(s, cx, 200, 0.85)
    s.path(wave_path(LAYER_W, 190, [(7, 10, 0.9), (15, 5, 0.2)], FIELD_H), "#E4F0FA")
    ripples(s, rng, 30, 205, 250, "#B7D1EA", length=(60, 140), thick=6, opacity=0.6)
    out("Background/ThanhPho/ice", s.text(), "city: snowy park (layer 3)")

    def soil_deco(s):
        # brick courses; 36 bricks of 104 per course across the 3744 width
        for r in range(1, 16):
            y = 30 + r * 50
            s.rect(0, y, GROUND_W, 5, "#2F3650", opacity=0.55)
            shift = 52 if r % 2 else 0
            for i in range(37):
                x = (i * 104 + shift + 30) % GROUND_W
                s.rect(x, y - 45, 5, 45, "#2F3650", opacity=0.5)
                s.rect(x + 8, y - 43, 86, 6, "#FFFFFF", opacity=0.08)
        pebbles(s, Rng(33), 18, 150, 760, ["#8D97B2", "#A5AEC6"], GROUND_W, 6, 14)
    g = ground(GROUND_W, "#F6FBFF", "#A8C6E4", "#FFFFFF", "#66739A", "#4D5880", "#343C5C", soil_deco,
               lip_h=46)
    # icicles under the snow
    rng = Rng(34)
    for i in range(60):
        x = 30 + i * 62.4 + rng.uni(-10, 10)
        ln = rng.uni(20, 48)
        for off in wrapped(x, 12, GROUND_W):
            g.poly([(x + off - 9, 46), (x + off + 9, 46), (x + off, 46 + ln)], "#DDF0FF")
    out("Background/ThanhPho/ground", g.text(), "city: ground piece, snowy bricks (layer 4; surface = top edge)")


CLOUDS_H = 500


def clouds(out):
    """Drifting clouds over every landscape's sky: soft white puffs on a clear
    canvas, light enough for the city's evening and the desert's warm sky."""
    rng = Rng(9041)
    s = Svg(LAYER_W, CLOUDS_H)
    for cx, cy, k in ((260, 230, 0.9), (1120, 180, 1.2), (1900, 290, 0.7), (2650, 210, 1.05)):
        cloud(s, cx + rng.uni(-40, 40), cy, k, tint="#FFFFFF", shadow="#E4EEF6")
    out("Background/Common/clouds", s.text(),
        "drifting clouds shared by every landscape (the background's cloud layers)")


def generate(out):
    plain(out)
    desert(out)
    city(out)
    clouds(out)
