"""Block sprites: the sixteen colour bands (normal and top), static and bonus.

Every block sprite is the same 200 x 200 canvas (one 2 x 2 world cell), so the
grid can scale all of them with the factor it takes from the first band. The
game prints the health number over the middle of the face, so the middle
stays a calm, mid-dark colour that a white number with a dark edge reads on.
"""

from svgkit import Svg, lighten, darken, shade, star_pts, round_rect_path

SIZE = 200

# The strength ramp, weakest to strongest: a walk round the colour wheel from
# lime through the cool colours to the warm ones, ending in gold.
BANDS = [
    ("#8CCB2E", "lime"),
    ("#3DBE4E", "green"),
    ("#17B487", "emerald"),
    ("#14B8C4", "turquoise"),
    ("#239BE6", "sky blue"),
    ("#2F6FE0", "blue"),
    ("#4E44D4", "royal blue"),
    ("#7044D6", "indigo"),
    ("#9740D2", "violet"),
    ("#BE3CC4", "purple"),
    ("#E03AA2", "magenta"),
    ("#EC3D6A", "rose"),
    ("#E03A32", "red"),
    ("#F0622A", "vermilion"),
    ("#F58B1E", "orange"),
    ("#EDB514", "gold"),
]


def tier_of(band):
    """1 for bands 1-4 up to 4 for bands 13-16; the frame gets richer per tier."""
    return (band - 1) // 4 + 1


def _frame(s, base, top):
    """Outline, frame and inset face. top leaves room for a cap above."""
    dark = shade(base, 0.55)
    y0 = 44 if top else 6
    s.rect(6, y0, 188, 194 - y0, dark, rx=26)
    s.rect(13, y0 + 7, 174, 180 - y0, s.linear([(0, lighten(base, 0.30)), (0.5, base),
                                                 (1, darken(base, 0.22))]), rx=20)
    # inset face where the number sits
    fy = y0 + 22
    fh = 166 - fy
    s.rect(30, fy, 140, fh, s.linear([(0, lighten(base, 0.12)), (1, darken(base, 0.10))]),
           rx=14)
    # bevel lines: light on top, dark under the face
    s.rect(34, fy + 3, 132, 7, lighten(base, 0.45), rx=3.5, opacity=0.55)
    s.rect(34, fy + fh - 9, 132, 6, darken(base, 0.30), rx=3, opacity=0.45)
    return fy, fh


def _ornaments(s, base, band, fy, fh):
    tier = tier_of(band)
    dark = shade(base, 0.55)
    if tier >= 2:
        # a thin inner ring round the face
        s.add(f'<path d="{round_rect_path(38, fy + 8, 124, fh - 16, 9)}" fill="none" '
              f'stroke="{lighten(base, 0.55)}" stroke-width="3" opacity="0.6"/>')
    if tier >= 3:
        # studs in the four frame corners
        for cx, cy in ((24, fy - 8), (176, fy - 8), (24, 176), (176, 176)):
            s.circle(cx, cy, 7, dark)
            s.circle(cx - 1.5, cy - 1.5, 4, lighten(base, 0.6))
    if tier >= 4:
        # gem points and a sparkle for the strongest bands
        for cx, cy in ((100, fy - 12), (100, 180)):
            s.poly([(cx, cy - 7), (cx + 9, cy), (cx, cy + 7), (cx - 9, cy)], "#FFFFFF",
                   stroke=dark, sw=2.5, opacity=0.95)
        s.poly(star_pts(158, fy + 16, 12, 3.5, 4, rot=-90), "#FFFFFF", opacity=0.9)


def _gloss(s, fy):
    s.ellipse(66, fy + 18, 30, 9, "#FFFFFF", opacity=0.28,
              transform=f"rotate(-12 66 {fy + 18})")


def _cap(s, base, gold=False):
    """The roof of a top block: an overhanging rounded lid with shingle rows."""
    dark = shade(base, 0.6)
    roof = darken(base, 0.18) if not gold else "#E07A00"
    s.path("M0,70 L10,30 Q100,-4 190,30 L200,70 Z", dark)
    s.path("M8,62 L16,34 Q100,4 184,34 L192,62 Z",
           s.linear([(0, lighten(roof, 0.35)), (0.6, roof), (1, darken(roof, 0.2))]))
    # shingle rows
    for y, x0, x1 in ((40, 26, 174), (52, 14, 186)):
        n = 6 if y < 45 else 7
        step = (x1 - x0) / n
        d = f"M{x0},{y}"
        for i in range(n):
            xa = x0 + step * i
            d += f" Q{xa + step / 2:.1f},{y + 9} {xa + step:.1f},{y}"
        s.add(f'<path d="{d}" fill="none" stroke="{dark}" stroke-width="3" opacity="0.45"/>')
    s.path("M30,30 Q100,6 170,30 L164,34 Q100,13 36,34 Z", "#FFFFFF", opacity=0.35)
    # the ridge knob
    s.circle(100, 12, 9, dark)
    s.circle(100, 12, 5.5, lighten(roof, 0.45))


def band_block(band, top):
    base = BANDS[band - 1][0]
    s = Svg(SIZE, SIZE)
    fy, fh = _frame(s, base, top)
    _ornaments(s, base, band, fy, fh)
    _gloss(s, fy)
    if top:
        _cap(s, base)
    return s.text()


def static_block():
    """Steel plate with a cross brace and corner rivets: reads as unbreakable."""
    s = Svg(SIZE, SIZE)
    steel = "#8E9AAA"
    dark = "#2B3140"
    s.rect(6, 6, 188, 188, dark, rx=16)
    s.rect(13, 13, 174, 174, s.linear([(0, "#D5DCE4"), (0.45, steel), (1, "#5D6878")]), rx=11)
    s.rect(30, 30, 140, 140, s.linear([(0, "#AEB8C4"), (1, "#778394")], 0, 0, 1, 1), rx=6)
    # cross brace
    for d in ("M40,56 L56,40 L160,144 L144,160 Z", "M144,40 L160,56 L56,160 L40,144 Z"):
        s.path(d, "#5E6A7B", stroke=dark, sw=3)
    s.path("M44,54 L54,44 L156,146 L146,156 Z", "#C9D1DB", opacity=0.35)
    s.circle(100, 100, 16, "#6C7889", stroke=dark, sw=4)
    s.circle(96, 96, 6, "#E4E9EF", opacity=0.8)
    # rivets
    for cx in (24, 100, 176):
        for cy in (24, 176):
            _rivet(s, cx, cy, dark)
    for cy in (100,):
        for cx in (24, 176):
            _rivet(s, cx, cy, dark)
    s.rect(20, 16, 160, 5, "#FFFFFF", rx=2.5, opacity=0.35)
    return s.text()


def _rivet(s, cx, cy, dark):
    s.circle(cx, cy, 7.5, dark)
    s.circle(cx, cy, 5.5, "#B9C2CD")
    s.circle(cx - 1.8, cy - 1.8, 2.4, "#FFFFFF", opacity=0.9)


def bonus_block(top):
    """Gold bullion with a big star: pays on every hit, never breaks."""
    s = Svg(SIZE, SIZE)
    gold = "#F6B60E"
    dark = "#7A4A00"
    y0 = 44 if top else 6
    s.rect(6, y0, 188, 194 - y0, dark, rx=22)
    s.rect(13, y0 + 7, 174, 180 - y0,
           s.linear([(0, "#FFF1A6"), (0.35, "#FFD23A"), (0.7, gold), (1, "#D98A00")]), rx=17)
    fy = y0 + 20
    s.rect(28, fy, 144, 168 - fy, s.linear([(0, "#FFE47A"), (1, "#F0A800")], 0, 0, 1, 1), rx=12)
    cy = (fy + 168) / 2
    r = min(52, (168 - fy) / 2 - 6)
    s.poly(star_pts(100, cy + 3, r, r * 0.45), "#C27A00", opacity=0.55)
    s.poly(star_pts(100, cy, r, r * 0.45), s.linear([(0, "#FFFFFF"), (1, "#FFE066")]),
           stroke="#B86E00", sw=4)
    # shine streaks and sparkles
    s.path(f"M40,{fy + 8} L70,{fy + 8} L48,{fy + 40} L34,{fy + 40} Z", "#FFFFFF", opacity=0.45)
    s.poly(star_pts(160, fy + 14, 12, 3, 4), "#FFFFFF")
    s.poly(star_pts(44, 156, 8, 2.4, 4), "#FFFFFF", opacity=0.9)
    if top:
        _cap(s, "#F4A300", gold=True)
    return s.text()


def generate(out):
    for band in range(1, 17):
        out(f"EnemyColor/{band}", band_block(band, False),
            f"block, colour band {band} ({BANDS[band - 1][1]})")
        out(f"TopEnemyColor/{band}a", band_block(band, True),
            f"top block (with roof), colour band {band} ({BANDS[band - 1][1]})")
    out("Blocks/static", static_block(), "static block (steel, cannot be damaged)")
    out("Blocks/bonus", bonus_block(False), "bonus-level block (gold)")
    out("Blocks/bonus_top", bonus_block(True), "bonus-level top block (gold, with roof)")
