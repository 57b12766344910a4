"""User-interface art: top bar, upgrade strip, boosters, item bar frames,
popups and panels, buttons and icons.

UI sprites are sized in pixels of the 1920 x 1080 reference canvas. They
share one look: a dark navy outline, a glossy top half and a soft shadow
lip, so buttons, panels and icons sit together. Texts and numbers are drawn
by the game; there is none in the art.
"""

import math

from svgkit import Svg, num, star_pts, burst_pts, lighten, darken

NAVY = "#1F2547"
CREAM = "#FFF8E8"


def glossy(s, x, y, w, h, colour, r=None, outline=NAVY, ow=6, lip=8):
    """A glossy rounded slab: outline, shadow lip, body, shine."""
    r = h / 2 if r is None else r
    s.rect(x, y, w, h, outline, rx=r)
    s.rect(x + ow, y + ow, w - 2 * ow, h - 2 * ow, darken(colour, 0.25), rx=max(1, r - ow))
    s.rect(x + ow, y + ow, w - 2 * ow, h - 2 * ow - lip,
           s.linear([(0, lighten(colour, 0.35)), (1, colour)]), rx=max(1, r - ow))
    s.rect(x + ow + r * 0.4, y + ow + 4, w - 2 * ow - r * 0.8, (h - 2 * ow) * 0.28, "#FFFFFF",
           rx=(h - 2 * ow) * 0.14, opacity=0.35)


def panel(w, h, header, header_h=120):
    s = Svg(w, h)
    s.rect(8, 16, w - 16, h - 16, "#000000", rx=46, opacity=0.25)
    s.rect(0, 0, w - 8, h - 16, NAVY, rx=44)
    s.rect(10, 10, w - 28, h - 36, s.linear([(0, "#FFFFFF"), (1, CREAM)]), rx=36)
    s.path(f"M10,{46} Q10,10 46,10 L{w - 54},10 Q{w - 18},10 {w - 18},46 L{w - 18},{header_h} "
           f"L10,{header_h} Z", s.linear([(0, lighten(header, 0.3)), (1, header)]))
    s.rect(10, header_h, w - 28, 8, darken(header, 0.3))
    s.rect(60, 22, w - 140, 22, "#FFFFFF", rx=11, opacity=0.3)
    s.rect(40, header_h + 40, w - 88, h - header_h - 110, darken(CREAM, 0.06), rx=24)
    s.rect(40, header_h + 40, w - 88, 10, darken(CREAM, 0.14), rx=5)
    return s


def coin(s, cx, cy, r):
    s.circle(cx, cy, r, "#8A5300")
    s.circle(cx, cy, r * 0.9, s.linear([(0, "#FFEB7A"), (0.5, "#FFC21A"), (1, "#E08E00")]))
    s.add(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r * 0.68)}" fill="none" stroke="#C27800" '
          f'stroke-width="{num(r * 0.09)}"/>')
    s.poly(star_pts(cx, cy + r * 0.02, r * 0.45, r * 0.2), "#FFF3B0", stroke="#C27800", sw=r * 0.06)
    s.ellipse(cx - r * 0.35, cy - r * 0.5, r * 0.32, r * 0.14, "#FFFFFF", opacity=0.6,
              transform=f"rotate(-30 {num(cx - r * 0.35)} {num(cy - r * 0.5)})")


def diamond(s, cx, cy, r):
    top, mid, bot = cy - r * 0.62, cy - r * 0.2, cy + r * 0.8
    l, rr = cx - r, cx + r
    s.poly([(l, mid), (cx - r * 0.55, top), (cx + r * 0.55, top), (rr, mid), (cx, bot)], "#0E4E7E",
           stroke="#0E3560", sw=r * 0.1)
    s.poly([(l + r * 0.08, mid), (cx - r * 0.5, top + r * 0.06), (cx - r * 0.15, mid)], "#9CF2FF")
    s.poly([(cx - r * 0.5, top + r * 0.06), (cx + r * 0.5, top + r * 0.06), (cx + r * 0.15, mid),
            (cx - r * 0.15, mid)], "#C8FAFF")
    s.poly([(cx + r * 0.5, top + r * 0.06), (rr - r * 0.08, mid), (cx + r * 0.15, mid)], "#56D8F5")
    s.poly([(l + r * 0.08, mid), (cx - r * 0.15, mid), (cx, bot - r * 0.1)], "#3FC4EE")
    s.poly([(cx - r * 0.15, mid), (cx + r * 0.15, mid), (cx, bot - r * 0.1)], "#7BE3FA")
    s.poly([(cx + r * 0.15, mid), (rr - r * 0.08, mid), (cx, bot - r * 0.1)], "#1E9AD6")
    s.poly(star_pts(cx - r * 0.45, top + r * 0.12, r * 0.28, r * 0.07, 4), "#FFFFFF")


def round_button(colour, size=140):
    s = Svg(size, size)
    c = size / 2
    s.circle(c, c + 5, c - 2, "#000000", opacity=0.25)
    s.circle(c, c, c - 4, NAVY)
    s.circle(c, c, c - 11, darken(colour, 0.25))
    s.circle(c, c - 3, c - 13, s.linear([(0, lighten(colour, 0.35)), (1, colour)]))
    s.ellipse(c, c * 0.52, c * 0.55, c * 0.2, "#FFFFFF", opacity=0.3)
    return s


def bolt(s, cx, cy, k, fill="#FFD21F"):
    pts = [(8, -46), (-24, 6), (-2, 6), (-10, 46), (24, -8), (2, -8), (14, -46)]
    s.poly([(cx + x * k, cy + y * k) for x, y in pts], fill, stroke=NAVY, sw=5 * k)


def clock(s, cx, cy, r, face="#FFFFFF"):
    s.circle(cx, cy, r, face, stroke=NAVY, sw=r * 0.16)
    for i in range(12):
        a = math.radians(i * 30)
        s.line(cx + math.cos(a) * r * 0.7, cy + math.sin(a) * r * 0.7, cx + math.cos(a) * r * 0.82,
               cy + math.sin(a) * r * 0.82, NAVY, r * 0.07)
    s.line(cx, cy, cx, cy - r * 0.58, NAVY, r * 0.13)
    s.line(cx, cy, cx + r * 0.42, cy + r * 0.1, NAVY, r * 0.13)
    s.circle(cx, cy, r * 0.1, NAVY)


def chevrons(s, x, y, k, fill):
    for dx in (0, 26 * k):
        s.poly([(x + dx, y - 20 * k), (x + dx + 22 * k, y), (x + dx, y + 20 * k)], fill, stroke=NAVY, sw=4 * k)


def arrow_up(s, cx, top, w, h, fill="#4CD137"):
    s.poly([(cx, top), (cx + w / 2, top + h * 0.48), (cx + w * 0.2, top + h * 0.48), (cx + w * 0.2, top + h),
            (cx - w * 0.2, top + h), (cx - w * 0.2, top + h * 0.48), (cx - w / 2, top + h * 0.48)], fill,
           stroke=NAVY, sw=w * 0.09)
    s.poly([(cx, top + h * 0.12), (cx + w * 0.28, top + h * 0.42), (cx - w * 0.05, top + h * 0.42)],
           "#FFFFFF", opacity=0.45)


def crescent(cx, cy, r, bx, by, br):
    """The part of circle (cx, cy, r) outside circle (bx, by, br), as a path."""
    dx, dy = bx - cx, by - cy
    d = math.hypot(dx, dy)
    a = (r * r - br * br + d * d) / (2 * d)
    h = math.sqrt(max(0.0, r * r - a * a))
    mx, my = cx + a * dx / d, cy + a * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    return (f"M{num(p1[0])},{num(p1[1])} A{num(r)},{num(r)} 0 1 0 {num(p2[0])},{num(p2[1])} "
            f"A{num(br)},{num(br)} 0 0 1 {num(p1[0])},{num(p1[1])} Z")


def coin_stack(s, cx, base, r, n):
    for i in range(n):
        y = base - i * r * 0.42
        s.ellipse(cx, y + r * 0.12, r, r * 0.42, "#8A5300")
        s.ellipse(cx, y, r, r * 0.42, s.linear([(0, "#FFE36A"), (1, "#E39A00")]), stroke="#8A5300", sw=r * 0.08)
    s.ellipse(cx, base - (n - 1) * r * 0.42, r * 0.6, r * 0.22, "#FFF3B0", opacity=0.8)


def hourglass(s, cx, cy, k):
    s.rect(cx - 34 * k, cy - 50 * k, 68 * k, 12 * k, "#8A5A32", rx=5 * k, stroke=NAVY, sw=4 * k)
    s.rect(cx - 34 * k, cy + 38 * k, 68 * k, 12 * k, "#8A5A32", rx=5 * k, stroke=NAVY, sw=4 * k)
    s.path(f"M{num(cx - 26 * k)},{num(cy - 38 * k)} L{num(cx + 26 * k)},{num(cy - 38 * k)} "
           f"Q{num(cx + 24 * k)},{num(cy - 10 * k)} {num(cx + 5 * k)},{num(cy)} "
           f"Q{num(cx + 24 * k)},{num(cy + 10 * k)} {num(cx + 26 * k)},{num(cy + 38 * k)} "
           f"L{num(cx - 26 * k)},{num(cy + 38 * k)} Q{num(cx - 24 * k)},{num(cy + 10 * k)} {num(cx - 5 * k)},{num(cy)} "
           f"Q{num(cx - 24 * k)},{num(cy - 10 * k)} {num(cx - 26 * k)},{num(cy - 38 * k)} Z",
           "#E8F8FF", stroke=NAVY, sw=4 * k)
    s.path(f"M{num(cx - 16 * k)},{num(cy - 24 * k)} L{num(cx + 16 * k)},{num(cy - 24 * k)} "
           f"Q{num(cx + 10 * k)},{num(cy - 8 * k)} {num(cx)},{num(cy - 4 * k)} "
           f"Q{num(cx - 10 * k)},{num(cy - 8 * k)} {num(cx - 16 * k)},{num(cy - 24 * k)} Z", "#41C8F0")
    s.path(f"M{num(cx - 20 * k)},{num(cy + 36 * k)} Q{num(cx)},{num(cy + 14 * k)} "
           f"{num(cx + 20 * k)},{num(cy + 36 * k)} Z", "#41C8F0")
    s.line(cx, cy - 2 * k, cx, cy + 22 * k, "#41C8F0", 3 * k)


def speaker(s, cx, cy, k, on):
    s.path(f"M{num(cx - 30 * k)},{num(cy - 12 * k)} L{num(cx - 14 * k)},{num(cy - 12 * k)} "
           f"L{num(cx + 6 * k)},{num(cy - 30 * k)} L{num(cx + 6 * k)},{num(cy + 30 * k)} "
           f"L{num(cx - 14 * k)},{num(cy + 12 * k)} L{num(cx - 30 * k)},{num(cy + 12 * k)} Z",
           "#FFFFFF", stroke=NAVY, sw=4 * k)
    if on:
        for r in (16, 28):
            s.add(f'<path d="M{num(cx + 10 * k + r * k * 0.5)},{num(cy - r * k * 0.8)} '
                  f'Q{num(cx + 10 * k + r * k * 1.1)},{num(cy)} {num(cx + 10 * k + r * k * 0.5)},{num(cy + r * k * 0.8)}" '
                  f'fill="none" stroke="#FFFFFF" stroke-width="{num(6 * k)}" stroke-linecap="round"/>')
    else:
        s.line(cx + 14 * k, cy - 14 * k, cx + 38 * k, cy + 14 * k, "#FF4A4A", 8 * k)
        s.line(cx + 38 * k, cy - 14 * k, cx + 14 * k, cy + 14 * k, "#FF4A4A", 8 * k)


def small_missile(s, cx, cy, colour):
    """An item missile lying across, nose to the right, centred on (cx, cy)."""
    body = [(cx - 17, cy - 5), (cx + 9, cy - 5), (cx + 19, cy), (cx + 9, cy + 5), (cx - 17, cy + 5)]
    s.poly(body, colour, stroke=NAVY, sw=3)
    s.poly([(cx - 17, cy - 5), (cx - 23, cy - 12), (cx - 10, cy - 5)], colour, stroke=NAVY, sw=2.5)
    s.poly([(cx - 17, cy + 5), (cx - 23, cy + 12), (cx - 10, cy + 5)], colour, stroke=NAVY, sw=2.5)
    s.poly([(cx - 23, cy - 3), (cx - 30, cy), (cx - 23, cy + 3)], "#FFB03A", stroke=NAVY, sw=2)


def auto_word(s, cx, cy, h, colour):
    """The word AUTO in stroked capitals h high, centred on (cx, cy) (SVG text does not load)."""
    w, gap = h * 0.62, h * 0.2
    x = cx - (4 * w + 3 * gap) / 2
    y0, y1 = cy - h / 2, cy + h / 2
    letters = []
    letters.append(f"M{num(x)},{num(y1)} L{num(x + w / 2)},{num(y0)} L{num(x + w)},{num(y1)} "
                   f"M{num(x + w * 0.24)},{num(y0 + h * 0.62)} L{num(x + w * 0.76)},{num(y0 + h * 0.62)}")
    x += w + gap
    letters.append(f"M{num(x)},{num(y0)} L{num(x)},{num(y0 + h * 0.62)} "
                   f"Q{num(x)},{num(y1)} {num(x + w / 2)},{num(y1)} Q{num(x + w)},{num(y1)} {num(x + w)},{num(y0 + h * 0.62)} "
                   f"L{num(x + w)},{num(y0)}")
    x += w + gap
    letters.append(f"M{num(x)},{num(y0)} L{num(x + w)},{num(y0)} M{num(x + w / 2)},{num(y0)} L{num(x + w / 2)},{num(y1)}")
    x += w + gap
    rx, ry = w / 2, h / 2
    letters.append(f"M{num(x)},{num(cy)} A{num(rx)},{num(ry)} 0 1 1 {num(x + w)},{num(cy)} "
                   f"A{num(rx)},{num(ry)} 0 1 1 {num(x)},{num(cy)} Z")
    for stroke, width in ((NAVY, h * 0.36), (colour, h * 0.17)):
        for d in letters:
            s.add(f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{num(width)}" '
                  f'stroke-linecap="round" stroke-linejoin="round"/>')


def cycle_arrows(s, cx, cy, r, colour="#FFFFFF"):
    for a0 in (200, 20):
        a1 = a0 + 130
        x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
        x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
        s.add(f'<path d="M{num(x0)},{num(y0)} A{num(r)},{num(r)} 0 0 1 {num(x1)},{num(y1)}" fill="none" '
              f'stroke="{NAVY}" stroke-width="{num(r * 0.42)}" stroke-linecap="round"/>')
        s.add(f'<path d="M{num(x0)},{num(y0)} A{num(r)},{num(r)} 0 0 1 {num(x1)},{num(y1)}" fill="none" '
              f'stroke="{colour}" stroke-width="{num(r * 0.24)}" stroke-linecap="round"/>')
        a = math.radians(a1)
        tx, ty = -math.sin(a), math.cos(a)   # direction of travel
        nx, ny = math.cos(a), math.sin(a)
        hx, hy = x1 + tx * r * 0.35, y1 + ty * r * 0.35
        s.poly([(hx, hy), (x1 + nx * r * 0.32, y1 + ny * r * 0.32), (x1 - nx * r * 0.32, y1 - ny * r * 0.32)],
               colour, stroke=NAVY, sw=r * 0.1)


# ------------------------------------------------------------------ pieces

def top_bar(out):
    s = Svg(1920, 110)
    s.rect(0, 0, 1920, 100, s.linear([(0, "#2C3770", 0.92), (1, "#1F2547", 0.8)]))
    s.rect(0, 94, 1920, 8, "#FFC83A")
    s.rect(0, 102, 1920, 8, "#000000", opacity=0.2)
    s.rect(0, 6, 1920, 4, "#FFFFFF", opacity=0.15)
    out("UI/TopBar/bar", s.text(), "top bar background strip")

    s = Svg(420, 84)
    s.rect(0, 0, 420, 84, NAVY, rx=42, opacity=0.85)
    s.rect(6, 6, 408, 72, "#10142C", rx=36, opacity=0.9)
    s.rect(20, 10, 380, 14, "#FFFFFF", rx=7, opacity=0.12)
    out("UI/TopBar/counter", s.text(), "coin / diamond counter plate; icon at left, text in the middle")

    s = Svg(360, 100)
    s.poly([(0, 26), (50, 26), (50, 90), (0, 90), (18, 58)], "#C0392B", stroke=NAVY, sw=5)
    s.poly([(360, 26), (310, 26), (310, 90), (360, 90), (342, 58)], "#C0392B", stroke=NAVY, sw=5)
    s.poly([(40, 84), (60, 96), (60, 84)], "#7A1F16")
    s.poly([(320, 84), (300, 96), (300, 84)], "#7A1F16")
    glossy(s, 36, 4, 288, 84, "#E74C3C", r=22)
    out("UI/TopBar/level_plate", s.text(), "level label ribbon")

    for name, on in (("sound_on", True), ("sound_off", False)):
        s = round_button("#2E86DE" if on else "#8895A7", 100)
        speaker(s, 44, 50, 0.8, on)
        out(f"UI/TopBar/{name}", s.text(), f"sound button, sound {'on' if on else 'off'}")
    for name, on in (("auto_on", True), ("auto_off", False)):
        s = round_button("#27AE60" if on else "#8895A7", 100)
        ink = "#FFFFFF" if on else "#D5DAE2"
        small_missile(s, 50, 34, ink)
        auto_word(s, 50, 62, 19, ink)
        out(f"UI/TopBar/{name}", s.text(), f"automatic item use switch (a missile over AUTO), {'on' if on else 'off'}")


def icons(out):
    s = Svg(88, 88)
    coin(s, 44, 44, 40)
    out("UI/Icons/coin", s.text(), "coin icon (top bar, coin labels, prices)")
    s = Svg(96, 96)
    diamond(s, 48, 50, 44)
    out("UI/Icons/diamond", s.text(), "diamond icon (top bar, booster prices)")
    s = Svg(80, 80)
    glossy(s, 4, 10, 72, 56, "#E74C3C", r=16, ow=5, lip=5)
    s.poly([(32, 24), (54, 37), (32, 50)], "#FFFFFF", stroke=NAVY, sw=3)
    out("UI/Icons/video", s.text(), "watch-a-video icon (double reward, free booster)")
    s = Svg(100, 100)
    diamond(s, 50, 52, 46)
    out("Pickups/diamond", s.text(), "diamond carried by a block (world)")
    s = Svg(60, 60)
    coin(s, 30, 30, 27)
    out("Pickups/coin", s.text(), "coin beside a flying coin label (world)")


def upgrade_strip(out):
    s = Svg(1920, 180)
    s.rect(0, 12, 1920, 168, s.linear([(0, "#33408A"), (1, "#1A1F40")]))
    s.rect(0, 0, 1920, 16, s.linear([(0, "#FFD45A"), (1, "#E0A020")]))
    s.rect(0, 16, 1920, 6, "#000000", opacity=0.25)
    s.rect(0, 4, 1920, 4, "#FFFFFF", opacity=0.4)
    out("UI/Upgrade/strip", s.text(), "upgrade strip background (bottom of the screen)")

    s = Svg(400, 150)
    s.rect(4, 8, 396, 142, "#000000", rx=28, opacity=0.25)
    s.rect(0, 0, 392, 144, NAVY, rx=28)
    s.rect(7, 7, 378, 130, s.linear([(0, "#FFFFFF"), (1, "#E6ECF8")]), rx=22)
    s.circle(72, 72, 54, s.linear([(0, "#D9E4FA"), (1, "#B7C7EA")]))
    s.rect(150, 84, 222, 46, "#27AE60", rx=23, stroke=NAVY, sw=5)
    s.rect(162, 88, 198, 12, "#FFFFFF", rx=6, opacity=0.3)
    s.rect(24, 12, 344, 12, "#FFFFFF", rx=6, opacity=0.6)
    out("UI/Upgrade/button", s.text(),
        "upgrade button; icon circle centred at (72, 72), price pill from (150, 84) to (372, 130)")

    s = Svg(400, 150)
    s.rect(0, 0, 392, 144, "#0A0D1F", rx=28, opacity=0.55)
    out("UI/Upgrade/overlay", s.text(), "darkening overlay of an upgrade button (pressed or disabled)")

    s = Svg(124, 124)
    s.poly(burst_pts(62, 62, 58, 34, 10, rot=-90), "#FF7A22", stroke=NAVY, sw=5)
    s.poly(burst_pts(62, 62, 40, 24, 10, rot=-72), "#FFD23A")
    s.open("rotate(-45 62 62)")
    s.path("M30,50 L72,50 Q98,50 102,62 Q98,74 72,74 L30,74 Z", "#E8402F", stroke=NAVY, sw=5)
    s.rect(40, 48, 10, 28, "#FFC83A", stroke=NAVY, sw=3)
    s.close()
    out("UI/Upgrade/icon_power", s.text(), "upgrade icon: power")

    s = Svg(124, 124)
    cycle_arrows(s, 62, 62, 44, "#41C8F0")
    for i, x in enumerate((44, 62, 80)):
        s.rect(x - 7, 44, 14, 40, "#F2B93B", rx=6, stroke=NAVY, sw=3)
        s.rect(x - 7, 44, 14, 12, "#E8402F", rx=6, stroke=NAVY, sw=3)
    out("UI/Upgrade/icon_reload", s.text(), "upgrade icon: reload speed")

    s = Svg(124, 124)
    s.path(crescent(50, 44, 34, 66, 34, 30), "#FFE9A0", stroke=NAVY, sw=5)
    coin_stack(s, 78, 104, 26, 4)
    s.poly(star_pts(22, 86, 10, 4), "#FFE9A0", stroke=NAVY, sw=3)
    out("UI/Upgrade/icon_offline", s.text(), "upgrade icon: offline earnings")

    s = Svg(124, 124)
    for y, ln in ((40, 40), (62, 56), (84, 40)):
        s.line(10, y, 10 + ln, y, "#41C8F0", 8)
    s.path("M44,46 L84,46 Q112,46 116,62 Q112,78 84,78 L44,78 Z", "#F2B93B", stroke=NAVY, sw=5)
    s.path("M84,46 Q112,46 116,62 Q112,78 84,78 Z", "#E8402F", stroke=NAVY, sw=5)
    out("UI/Upgrade/icon_bulletspeed", s.text(), "upgrade icon: bullet speed")

    s = Svg(80, 100)
    arrow_up(s, 40, 6, 70, 88)
    out("UI/Upgrade/arrow", s.text(), "rising arrow shown on an upgrade")


def boosters(out):
    s = round_button("#2E86DE")
    bolt(s, 70, 68, 1.05)
    out("UI/Boosters/speed", s.text(), "booster button: double firing speed")

    s = round_button("#8E44AD")
    clock(s, 62, 66, 36)
    chevrons(s, 82, 94, 0.85, "#FFD23A")
    out("UI/Boosters/timewarp", s.text(), "booster button: time warp (two hours of earnings)")

    s = round_button("#17A9C9")
    hourglass(s, 70, 70, 0.9)
    s.poly(star_pts(104, 42, 13, 5, 6), "#FFFFFF", stroke=NAVY, sw=3)
    out("UI/Boosters/cooldown", s.text(), "booster button: halved item recharge")

    s = round_button("#27AE60")
    coin_stack(s, 62, 102, 28, 4)
    arrow_up(s, 99, 32, 38, 52, "#FFD23A")
    out("UI/Boosters/revenue", s.text(), "booster button: double income")

    s = Svg(140, 140)
    s.circle(70, 70, 66, "#0A0D1F", opacity=0.6)
    out("UI/Boosters/overlay", s.text(), "darkening overlay of a booster button")


def item_bar(out):
    s = Svg(124, 740)
    s.rect(0, 0, 124, 740, NAVY, rx=30, opacity=0.7)
    s.rect(7, 7, 110, 726, "#10142C", rx=25, opacity=0.6)
    s.rect(14, 12, 10, 716, "#FFFFFF", rx=5, opacity=0.1)
    out("UI/Items/bar", s.text(),
        "item bar background: a column for seven 96 px buttons at 100 px steps, the first centred 68 px from the top")

    s = Svg(130, 130)
    s.rect(2, 8, 126, 122, "#000000", rx=26, opacity=0.25)
    s.rect(0, 0, 126, 124, NAVY, rx=26)
    s.rect(6, 6, 114, 112, "#35A0E0", rx=21)
    s.rect(6, 6, 114, 104, s.linear([(0, "#BFE8FF"), (1, "#4FB3F0")]), rx=21)
    s.rect(16, 16, 94, 88, s.radial([(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)]), rx=16)
    s.rect(20, 10, 86, 10, "#FFFFFF", rx=5, opacity=0.5)
    out("UI/Items/button", s.text(), "item button frame (icon drawn inside at 110 px)")

    s = Svg(130, 130)
    s.rect(0, 0, 126, 124, "#0A0D1F", rx=26, opacity=0.85)
    out("UI/Items/overlay", s.text(), "recharge overlay of an item button (filled by the game)")

    s = Svg(150, 150)
    for i in range(8):
        a0 = math.radians(i * 45 + 6)
        a1 = math.radians(i * 45 + 36)
        x0, y0 = 75 + 66 * math.cos(a0), 75 + 66 * math.sin(a0)
        x1, y1 = 75 + 66 * math.cos(a1), 75 + 66 * math.sin(a1)
        s.add(f'<path d="M{num(x0)},{num(y0)} A66,66 0 0 1 {num(x1)},{num(y1)}" fill="none" '
              f'stroke="#9FF3FF" stroke-width="9" stroke-linecap="round"/>')
    s.add('<circle cx="75" cy="75" r="66" fill="none" stroke="#41C8F0" stroke-width="3" opacity="0.6"/>')
    out("UI/Items/cooldown_ring", s.text(), "spinning ring on item buttons while the cooldown booster runs")

    s = Svg(80, 96)
    s.add('<path d="M20,44 L20,30 Q20,8 40,8 Q60,8 60,30 L60,44" fill="none" stroke="#1F2547" '
          'stroke-width="16" stroke-linecap="round"/>')
    s.add('<path d="M20,44 L20,30 Q20,8 40,8 Q60,8 60,30 L60,44" fill="none" stroke="#B9C2CD" '
          'stroke-width="8" stroke-linecap="round"/>')
    glossy(s, 6, 38, 68, 54, "#F2B93B", r=12, ow=5, lip=6)
    s.circle(40, 60, 7, NAVY)
    s.rect(37, 62, 6, 14, NAVY, rx=3)
    out("UI/Items/lock", s.text(), "padlock on a locked item button")


def panels(out):
    s = panel(1000, 640, "#2E86DE")
    out("UI/Panels/popup", s.text(), "offline earnings popup; header band 0-120, content well below")

    s = panel(760, 520, "#8E44AD")
    out("UI/Panels/booster_panel", s.text(), "booster purchase panel")

    s = panel(1100, 760, "#E0A020", header_h=130)
    out("UI/Panels/panel", s.text(), "unlock and end-of-run panel")

    s = Svg(64, 64)
    s.rect(0, 0, 64, 64, "#05060F", opacity=0.6)
    out("UI/Panels/overlay", s.text(), "dimming overlay (stretch over the screen)")

    s = Svg(1920, 260)
    s.rect(0, 30, 1920, 200, s.linear([(0, "#E74C3C"), (1, "#8E1E14")]))
    s.rect(0, 18, 1920, 14, "#FFC83A")
    s.rect(0, 228, 1920, 14, "#FFC83A")
    s.rect(0, 40, 1920, 30, "#FFFFFF", opacity=0.18)
    for i in range(0, 1920, 120):
        s.poly([(i, 242), (i + 60, 260), (i + 120, 242)], "#C0392B")
    out("UI/Panels/banner", s.text(), "boss / bonus banner band behind the text")

    s = Svg(240, 240)
    s.circle(120, 120, 112, s.radial([(0, "#FF6A5A", 0.6), (1, "#FF6A5A", 0)]))
    s.path("M60,116 Q60,40 120,40 Q180,40 180,116 Q180,150 160,160 L160,190 L80,190 L80,160 Q60,150 60,116 Z",
           s.linear([(0, "#FFFFFF"), (1, "#D9DDE6")]), stroke=NAVY, sw=8)
    s.ellipse(94, 118, 20, 24, NAVY)
    s.ellipse(146, 118, 20, 24, NAVY)
    s.poly([(120, 136), (110, 156), (130, 156)], NAVY)
    for x in (96, 112, 128, 144):
        s.line(x, 168, x, 190, NAVY, 5)
    s.path("M62,80 L30,40 L78,62 Z", "#E74C3C", stroke=NAVY, sw=6)
    s.path("M178,80 L210,40 L162,62 Z", "#E74C3C", stroke=NAVY, sw=6)
    out("UI/Panels/notice_boss", s.text(), "notice image of the boss banner")

    s = Svg(240, 240)
    s.circle(120, 120, 112, s.radial([(0, "#FFE36A", 0.7), (1, "#FFE36A", 0)]))
    s.poly([(70, 140), (40, 220), (80, 200), (100, 230), (110, 150)], "#2E86DE", stroke=NAVY, sw=6)
    s.poly([(170, 140), (200, 220), (160, 200), (140, 230), (130, 150)], "#2E86DE", stroke=NAVY, sw=6)
    s.circle(120, 104, 80, "#8A5300")
    coin(s, 120, 104, 76)
    out("UI/Panels/notice_bonus", s.text(), "notice image of the bonus banner")

    s = Svg(800, 800)
    s.circle(400, 400, 400, s.radial([(0, "#FFF3A0", 0.9), (0.5, "#FFE36A", 0.35), (1, "#FFE36A", 0)]))
    for i in range(16):
        a0 = math.radians(i * 22.5)
        a1 = math.radians(i * 22.5 + 10)
        s.poly([(400, 400), (400 + 400 * math.cos(a0), 400 + 400 * math.sin(a0)),
                (400 + 400 * math.cos(a1), 400 + 400 * math.sin(a1))],
               s.radial([(0, "#FFFFFF", 0.8), (1, "#FFFFFF", 0)], 400, 400, 400, user=True))
    out("UI/Panels/rays", s.text(), "sunburst behind an unlocked item or the next tank")


def buttons(out):
    for name, colour in (("green", "#27AE60"), ("orange", "#F39C12"), ("blue", "#2E86DE"),
                         ("grey", "#95A0B0")):
        s = Svg(360, 120)
        s.rect(4, 12, 352, 108, "#000000", rx=50, opacity=0.25)
        glossy(s, 0, 0, 352, 112, colour, r=50)
        out(f"UI/Buttons/{name}", s.text(), f"{name} button (label drawn by the game)")
    s = round_button("#E74C3C", 96)
    s.line(34, 34, 62, 62, NAVY, 14)
    s.line(62, 34, 34, 62, NAVY, 14)
    s.line(34, 34, 62, 62, "#FFFFFF", 8)
    s.line(62, 34, 34, 62, "#FFFFFF", 8)
    out("UI/Buttons/close", s.text(), "close button")
    s = round_button("#27AE60", 120)
    cycle_arrows(s, 60, 60, 30)
    out("UI/Buttons/restart", s.text(), "restart icon button (end-of-run panel)")

    s = Svg(600, 44)
    s.rect(0, 0, 600, 44, NAVY, rx=22)
    s.rect(6, 6, 588, 32, "#0E1330", rx=16)
    out("UI/Progress/bg", s.text(), "progress bar trough")
    s = Svg(588, 32)
    s.rect(0, 0, 588, 32, s.linear([(0, "#8CF06A"), (1, "#2FB34A")]), rx=16)
    s.rect(12, 4, 564, 8, "#FFFFFF", rx=4, opacity=0.45)
    out("UI/Progress/fill", s.text(), "progress bar fill (inside the trough at (6, 6))")


def generate(out):
    top_bar(out)
    icons(out)
    upgrade_strip(out)
    boosters(out)
    item_bar(out)
    panels(out)
    buttons(out)
