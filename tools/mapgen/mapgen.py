#!/usr/bin/env python3
"""Deterministic generator of the level maps of Idle Barrage.

Writes assets/MapData/Default/normal_01..30.json, assets/MapData/Random/normal_31..67.json and
assets/MapData/Boss/boss_01..20.json. Every run produces the same files byte for byte: each map
draws from its own random.Random seeded with its folder and number.

A map file is {"map": [[...], ...]}: the first row is the TOP row of the grid. Cell codes:
  0        empty
  1..16    normal block of that colour band (health drawn inside the band)
  -1..-16  top ("capped") block of that colour band
  17 / -17 normal / top block whose health comes from the level-scaled table
  20       static block: indestructible, frozen in place

Design rules (written down in docs/ASSETS.md, checked by tests/unit/assets/MapFilesTest.cpp):
  * 3 to 7 rows; the first row is as long as the grid, later rows may be shorter (trailing
    empty cells are left out) but never longer; every column and the top and bottom rows hold
    at least one block, so the stated size is the real size.
  * Size (rows x cols) never shrinks from one number to the next within a folder; the grid is at
    most 14 world units wide (cols x cell size), so it fits in front of the tank.
  * Default maps use colour-band codes, their hardest band follows the level curve and never
    falls; the stack tops carry the negative top codes. Random and boss maps use 17 / -17, whose
    health follows the level being played (band codes would be trivially weak at level 500).
  * Blocks fall under gravity, so every non-static block stands on the bottom row or on another
    cell; holes and arches exist only under static blocks (lintels, bridges, platforms).
  * Static blocks are obstacles: none in maps 01-05, then a few, at most a quarter of the filled
    cells, and every map keeps at least one breakable block within reach of the diamond search
    (column centre at least 3 units left of the grid centre or to its right).
  * Boss maps are larger (at least 35 cells) and denser (at least 70 % filled).
  * The automatic gun clears every map with no input: `playable` replays its target choice and
    shell arc, and a shape whose metal would shield blocks for good is mended (`make_playable`).
"""

import argparse
import json
import math
import os
import random
import sys

EMPTY, BLOCK, STATIC = 0, 1, 2
SCALED = 17
STATIC_CODE = 20

# Upper limits of the 16 colour bands and the level-scaled value range, as the game uses them.
BAND_LIMITS = [30, 100, 200, 400, 700, 1100, 1800, 3000, 5500, 10000, 16000, 25000, 38000,
               55000, 75000, 150000]

MAX_GRID_WIDTH = 14.0


def scale_factor(rows):
    return 0.8 if rows == 7 else 0.9 if rows == 6 else 1.0


def level_value_range(lv):
    if lv == 1:
        return 1, 3
    if lv == 2:
        return 2, 20
    if lv == 3:
        return 10, 50
    if lv == 4:
        return 40, 150
    return 5 * lv * (lv + 1), (lv + 1) * (7 * lv + 14)


def band_of(value):
    for i, limit in enumerate(BAND_LIMITS):
        if value <= limit:
            return i + 1
    return len(BAND_LIMITS)


def level_band(lv):
    """The band of a typical level-scaled value of level lv: the hardest band of a default map."""
    low, high = level_value_range(lv)
    return band_of((low + high - 1) / 2)


# --------------------------------------------------------------------------------------------
# Grid helpers. Internally g[r][c] has r = 0 at the BOTTOM; the file is written top row first.

def new_grid(rows, cols):
    return [[EMPTY] * cols for _ in range(rows)]


def from_heights(rows, cols, heights):
    g = new_grid(rows, cols)
    for c, h in enumerate(heights):
        for r in range(max(0, min(rows, h))):
            g[r][c] = BLOCK
    return g


def centre_distance(c, cols):
    """Distance of column c from the centre, in columns; the middle one or two columns give 0."""
    centre = (cols - 1) / 2
    d = abs(c - centre)
    return d if cols % 2 else d - 0.5


def max_centre_distance(cols):
    return centre_distance(0, cols)


# --------------------------------------------------------------------------------------------
# Shapes. Each takes (rows, cols, rng, budget) and returns a grid using at most `budget` static
# blocks; with a budget of 0 it is made of breakable blocks only. Static blocks always play a
# part in the shape (a lintel, a bridge, a plinth, a core), never a random sprinkle.

def symmetric_picks(candidates, cols, count):
    """The most candidate columns, at most `count`, that form a mirror-symmetric set: the
    middle column alone and mirrored pairs, nearest the middle first."""
    centre = (cols - 1) / 2
    groups = []
    for c in sorted(candidates, key=lambda c: (abs(c - centre), c)):
        mirror = cols - 1 - c
        if mirror == c:
            groups.append([c])
        elif mirror in candidates and c < mirror:
            groups.append([c, mirror])

    def greedy(groups):
        picks = []
        for group in groups:
            if len(picks) + len(group) <= count:
                picks += group
        return picks

    with_middle = greedy(groups)
    without_middle = greedy([g for g in groups if len(g) == 2])
    best = without_middle if len(without_middle) > len(with_middle) else with_middle
    return sorted(best)


def window_slots(cols):
    """Inner columns two apart, mirrored about the middle (the middle one or two included)."""
    if cols % 2:
        m = cols // 2
        return [c for c in range(1, cols - 1) if (c - m) % 2 == 0]
    m0, m1 = cols // 2 - 1, cols // 2
    return [c for c in range(1, cols - 1) if (c <= m0 and (m0 - c) % 2 == 0)
            or (c >= m1 and (c - m1) % 2 == 0)]


def add_core(g, budget):
    """Metal blocks in the bottom row under the middle of the shape."""
    rows, cols = len(g), len(g[0])
    centre_cols = [c for c in range(cols) if centre_distance(c, cols) <= 0]
    if budget >= len(centre_cols):
        for c in centre_cols:
            g[0][c] = STATIC
    return g


def shape_pyramid(rows, cols, rng, budget, edge=1):
    dmax = max(max_centre_distance(cols), 1)
    heights = [rows - round(centre_distance(c, cols) * (rows - edge) / dmax) for c in range(cols)]
    return add_core(from_heights(rows, cols, heights), budget)


def shape_ziggurat(rows, cols, rng, budget):
    """A broad stepped pyramid on a solid base of two or three full rows."""
    base = 2 if rows < 6 else 3
    dmax = max(max_centre_distance(cols), 1)
    heights = [max(base, rows - round(centre_distance(c, cols) * (rows - base + 1) / dmax))
               for c in range(cols)]
    g = from_heights(rows, cols, heights)
    if budget >= 2:
        # Metal corner stones at both ends of the top terrace of the base.
        g[base - 1][0] = STATIC
        g[base - 1][cols - 1] = STATIC
    return g


def shape_steps(rows, cols, rng, budget, edge=1):
    rising = rng.random() < 0.5
    heights = [edge + round((rows - edge) * c / (cols - 1)) for c in range(cols)]
    if not rising:
        heights.reverse()
    g = from_heights(rows, cols, heights)
    if budget >= 1:
        # A metal landing at the foot of the staircase.
        g[0][0 if rising else cols - 1] = STATIC
    return g


def shape_valley(rows, cols, rng, budget):
    dmax = max(max_centre_distance(cols), 1)
    edge = 1 if rows < 5 else 2
    heights = [edge + round(centre_distance(c, cols) * (rows - edge) / dmax) for c in range(cols)]
    g = from_heights(rows, cols, heights)
    if budget >= 2:
        # Metal banks on both sides of the valley floor.
        g[0][0] = STATIC
        g[0][cols - 1] = STATIC
    return g


def shape_towers(rows, cols, rng, budget):
    """Tall towers on every other column with low walls between them."""
    low = 1 if rows < 5 else 2
    heights = [rows if c % 2 == 0 else low for c in range(cols)]
    if cols % 2 == 0:
        heights[-1] = rows  # towers at both ends
    g = from_heights(rows, cols, heights)
    if budget >= 2:
        # Metal plinths under the outer towers.
        g[0][0] = STATIC
        g[0][cols - 1] = STATIC
    return g


def shape_twin_towers(rows, cols, rng, budget):
    """Two towers at the ends, a crenellated wall between them, a gate in the middle."""
    wall = max(2, rows - 2)
    heights = []
    for c in range(cols):
        if c == 0 or c == cols - 1:
            heights.append(rows)
        else:
            heights.append(wall + (1 if c % 2 == 1 else 0))
    g = from_heights(rows, cols, heights)
    gate = [c for c in range(cols) if centre_distance(c, cols) <= 0]
    if budget >= len(gate) and rows >= 4:
        for c in gate:
            g[0][c] = EMPTY
            g[1][c] = STATIC
    return g


def shape_castle(rows, cols, rng, budget):
    """A keep in the middle, battlements around it, gates under lintels on both sides."""
    wall = max(2, rows - 2)
    heights = []
    for c in range(cols):
        if centre_distance(c, cols) <= 0:
            heights.append(rows)
        elif c == 0 or c == cols - 1:
            heights.append(wall + 1)
        else:
            heights.append(wall)
    g = from_heights(rows, cols, heights)
    if budget >= 2 and rows >= 4 and cols >= 5:
        for c in (1, cols - 2):
            g[0][c] = EMPTY
            g[1][c] = STATIC
    return g


def shape_wall(rows, cols, rng, budget):
    """A solid wall; with static blocks it gets a row of windows under metal lintels."""
    g = from_heights(rows, cols, [rows] * cols)
    r = 1 if rows <= 4 else rows // 2 - 1
    for c in symmetric_picks(window_slots(cols), cols, budget):
        g[r][c] = EMPTY
        g[r + 1][c] = STATIC
    return g


def shape_bridge(rows, cols, rng, budget):
    """Two pillars joined by a metal bridge with an open arch below and a stack on top."""
    g = new_grid(rows, cols)
    pillar = 1 if cols <= 5 else 2
    while cols - 2 * pillar > budget and pillar < cols // 2:
        pillar += 1
    span = cols - 2 * pillar
    deck = max(1, rows // 2 - 1) if rows >= 4 else 1
    for c in range(cols):
        in_span = pillar <= c < cols - pillar
        if in_span and span <= budget and span > 0:
            g[deck][c] = STATIC
            top = rows - round(centre_distance(c, cols) * 0.6)
            for r in range(deck + 1, max(deck + 2, top)):
                g[r][c] = BLOCK
        elif in_span:
            # Without metal there is no bridge: the span is a low hill.
            for r in range(deck + 2):
                g[r][c] = BLOCK
        else:
            for r in range(rows - 1 if c in (0, cols - 1) else rows):
                g[r][c] = BLOCK
    return g


def shape_tree(rows, cols, rng, budget):
    """A trunk in the middle holding a metal canopy with a crown of blocks on it."""
    g = new_grid(rows, cols)
    trunk = [c for c in range(cols) if centre_distance(c, cols) <= 0]
    branch = [c for c in range(1, cols - 1) if c not in trunk]
    branch = symmetric_picks(branch, cols, budget)
    canopy = max(1, rows - 3)
    for c in range(cols):
        if c in trunk:
            for r in range(rows):
                g[r][c] = BLOCK
        elif c in branch:
            g[canopy][c] = STATIC
            crown = rows - round(centre_distance(c, cols))
            for r in range(canopy + 1, max(canopy + 2, crown)):
                g[r][c] = BLOCK
        else:
            # Bushes at the foot of the tree.
            for r in range(min(2, rows)):
                g[r][c] = BLOCK
    return g


def shape_wave(rows, cols, rng, budget):
    phase = rng.choice((0.0, math.pi))
    mid = (rows + 1) / 2
    amp = (rows - 1) / 2
    heights = [max(1, min(rows, round(mid + amp * math.sin(phase + 2 * math.pi * c / (cols - 1)))))
               for c in range(cols)]
    if max(heights) < rows:
        heights[heights.index(max(heights))] = rows
    g = from_heights(rows, cols, heights)
    if budget >= 1:
        # A metal rock in the deepest trough.
        trough = min(range(cols), key=lambda c: (heights[c], c))
        g[0][trough] = STATIC
    return g


def shape_double_pyramid(rows, cols, rng, budget):
    """Two peaks side by side with a saddle between them."""
    half = (cols + 1) // 2
    edge = max(1, rows // 2)
    dmax = max(max_centre_distance(half), 1)
    peak = [max(1, rows - round(centre_distance(c, half) * (rows - edge) / dmax))
            for c in range(half)]
    heights = (peak + peak) if cols % 2 == 0 else peak[:-1] + peak
    heights = heights[:cols]
    g = from_heights(rows, cols, heights)
    if budget >= 1:
        saddle = [c for c in range(cols) if centre_distance(c, cols) <= 0]
        if budget >= len(saddle):
            for c in saddle:
                g[0][c] = STATIC
    return g


def shape_house(rows, cols, rng, budget):
    """A house: full walls with a pitched roof and a door under a lintel."""
    roof = min(rows - 2, (cols + 1) // 2)
    base = rows - roof
    dmax = max(max_centre_distance(cols), 1)
    heights = [base + round((1 - centre_distance(c, cols) / dmax) * roof) for c in range(cols)]
    g = from_heights(rows, cols, heights)
    door = [c for c in range(cols) if centre_distance(c, cols) <= 0]
    if budget >= len(door) and base >= 2:
        for c in door:
            g[0][c] = EMPTY
            g[1][c] = STATIC
    return g


def shape_fortress(rows, cols, rng, budget):
    """A solid block with a metal spine up the middle and battlements on top."""
    heights = [rows if c % 2 == 0 or c == cols - 1 else rows - 1 for c in range(cols)]
    g = from_heights(rows, cols, heights)
    spine = [c for c in range(cols) if centre_distance(c, cols) <= 0]
    r = 1
    used = 0
    while r < rows - 2 and used + len(spine) <= budget:
        for c in spine:
            g[r][c] = STATIC
        used += len(spine)
        r += 2
    return g


def shape_arena(rows, cols, rng, budget):
    """High walls on both sides and a filled pit with a metal bar across its middle."""
    dmax = max(max_centre_distance(cols), 1)
    heights = [max(rows - 2, round(rows - 2 + 2 * centre_distance(c, cols) / dmax))
               for c in range(cols)]
    heights[0] = heights[-1] = rows
    g = from_heights(rows, cols, heights)
    r = max(1, (rows - 2) // 2)
    for c in symmetric_picks(window_slots(cols), cols, budget):
        g[r][c] = STATIC
    return g


SHAPES = {
    "pyramid": shape_pyramid,
    "ziggurat": shape_ziggurat,
    "steps": shape_steps,
    "valley": shape_valley,
    "towers": shape_towers,
    "twin towers": shape_twin_towers,
    "castle": shape_castle,
    "wall": shape_wall,
    "bridge": shape_bridge,
    "tree": shape_tree,
    "wave": shape_wave,
    "double pyramid": shape_double_pyramid,
    "house": shape_house,
    "fortress": shape_fortress,
    "arena": shape_arena,
}

# The order in which shapes come round in each folder: varied, and the simple ones first.
DEFAULT_SHAPES = ["pyramid", "steps", "house", "valley", "wall", "towers", "pyramid", "castle",
                  "steps", "bridge", "wave", "twin towers", "tree", "double pyramid", "wall"]
RANDOM_SHAPES = ["castle", "bridge", "towers", "pyramid", "wall", "tree", "steps", "valley",
                 "twin towers", "house", "wave", "double pyramid", "ziggurat"]
# Boss maps stand on a solid foundation, so every shape is dense enough.
BOSS_SHAPES = ["fortress", "ziggurat", "castle", "wall", "arena", "twin towers", "house",
               "bridge", "towers", "pyramid"]


def with_foundation(shape, rows, cols, rng, budget, foundation):
    """The shape on top of `foundation` full rows of breakable blocks."""
    if foundation <= 0:
        return shape(rows, cols, rng, budget)
    top = shape(rows - foundation, cols, rng, budget)
    return [[BLOCK] * cols for _ in range(foundation)] + top


# --------------------------------------------------------------------------------------------
# Sizes by number: never shrinking within a folder.

def steps_of(table, n):
    for last, size in table:
        if n <= last:
            return size
    raise ValueError(n)


DEFAULT_SIZES = [(2, (3, 3)), (4, (3, 4)), (6, (3, 5)), (8, (4, 4)), (11, (4, 5)), (14, (4, 6)),
                 (17, (5, 5)), (20, (5, 6)), (23, (5, 7)), (26, (6, 6)), (30, (6, 7))]
RANDOM_SIZES = [(34, (4, 6)), (38, (4, 7)), (42, (5, 6)), (47, (5, 7)), (51, (6, 6)),
                (56, (6, 7)), (60, (7, 6)), (64, (7, 7)), (67, (7, 8))]
BOSS_SIZES = [(4, (5, 7)), (7, (6, 6)), (11, (6, 7)), (16, (7, 7)), (20, (7, 8))]


# --------------------------------------------------------------------------------------------
# Checks shared by generation (to repair or retry) and by the summary.

def settle(g):
    """Fills the cells under any breakable block that would otherwise fall."""
    rows, cols = len(g), len(g[0])
    for c in range(cols):
        for r in range(1, rows):
            if g[r][c] == BLOCK and g[r - 1][c] == EMPTY:
                rr = r - 1
                while rr >= 0 and g[rr][c] == EMPTY:
                    g[rr][c] = BLOCK
                    rr -= 1


def counts(g):
    flat = [v for row in g for v in row]
    return flat.count(BLOCK), flat.count(STATIC)


def column_x(c, rows, cols):
    size = 2 * scale_factor(rows)
    return size * (c + 0.5) - size * cols / 2


def has_diamond_candidate(g):
    rows, cols = len(g), len(g[0])
    return any(g[r][c] == BLOCK and column_x(c, rows, cols) >= -3
               for r in range(rows) for c in range(cols))


def grid_key(g):
    return tuple(tuple(row) for row in g)


def frame_ok(g):
    rows, cols = len(g), len(g[0])
    if not any(v != EMPTY for v in g[rows - 1]) or not any(v != EMPTY for v in g[0]):
        return False
    return all(any(g[r][c] != EMPTY for r in range(rows)) for c in range(cols))


# --------------------------------------------------------------------------------------------
# Play-through: the gun's own target choice and shell arc, cell by cell.
#
# The game's automatic gun asks the grid for a target (the lowest-row search with its rotating
# row), aims a quarter cell below the block's centre and lobs a shell on a fixed-shape arc; the
# first block the shell touches takes the hit. A static block that lies on that arc shields the
# target: after five such hits the search moves to the next row. A map can be won with no input
# only if, whatever the row the search starts at, every breakable block is destroyed before the
# search has gone round all rows without a hit. `playable` replays that, one shell at a time,
# and also asks that no metal lies on the arc to a cell where a stack's last block comes to rest.

GUN_Y = -0.6356       # the barrel's pivot while the tank stands at a grid (world y)
# Where the shell leaves the barrel, relative to the grid's x: the tank parks 17.0 to 17.15 units
# before the grid and the shell starts a little ahead of the pivot. A fast shell's steps are
# close to a unit long, so where they fall depends on the start: each of these is checked.
GUN_XS = (-16.9, -16.95, -17.0, -17.05, -17.1)
GRID_Y = -2.15        # the grid's world y on a map level
SHELL_RADIUS = 0.14
STATIC_MARGIN = 0.06  # static blocks count as this much larger: the check errs on their side
FIXED_STEP = 0.02      # the physics step, game seconds
SHELL_TIME_SCALE = 0.81  # the shell integrates at 0.81 of the line-of-sight time scale
FLOOR_Y = -5.0         # a shell below this is switched off
# The shell speeds a player can reach: the stored bullet speed (15 to 29 after loading), doubled
# by the speed booster. The steps of a fast shell are long, so each speed gets its own check.
SHELL_SPEEDS = (15, 18, 22, 26, 29, 30, 36, 44, 50, 58)


def cell_centre(r, c, rows, cols):
    return column_x(c, rows, cols), GRID_Y + 2 * scale_factor(rows) * (r + 0.5)


def cell_box(r, c, rows, cols, grow=0.0):
    """The block's collider: 0.9 of the cell wide, 0.99 of it high."""
    size = 2 * scale_factor(rows)
    x, y = cell_centre(r, c, rows, cols)
    return (x - 0.45 * size - grow, y - 0.495 * size - grow, x + 0.45 * size + grow, y + 0.495 * size + grow)


def touches(px, py, box, radius):
    dx = max(box[0] - px, 0.0, px - box[2])
    dy = max(box[1] - py, 0.0, py - box[3])
    return dx * dx + dy * dy <= radius * radius


def shell_path(tx, ty, speed, gun_x):
    """The shell's positions after each physics step on its flight to the aim point (tx, ty),
    relative to the grid's x, as the game integrates it: the arc leaves the gun, passes the
    height max(ty - gun y, 0) (taken as a height, not a rise) halfway and ends at the aim point;
    position Verlet with the impulse added once, at the step slowed by the cosine of the line of
    sight. The path runs past the aim point until the shell drops out of the world."""
    a, c = GUN_Y, ty
    b = max(ty - GUN_Y, 0.0)
    span = tx - gun_x
    t = span / speed
    g = -4 * (a - 2 * b + c) / (t * t)
    vy = -(3 * a - 4 * b + c) / t
    d = FIXED_STEP * SHELL_TIME_SCALE * span / math.hypot(span, ty - GUN_Y)
    x, y, px, py = gun_x, GUN_Y, gun_x, GUN_Y
    x, y = x + speed * d, y + vy * d - g * d * d
    while y >= FLOOR_Y and x < 8.0:
        yield x, y
        x, y, px, py = 2 * x - px, 2 * y - py - g * d * d, x, y


MISSED = (None, True, True)


def arc_cells(rows, cols, speed, gun_x):
    """For every target cell, at that shell speed and start: the cells its shell touches before
    the target, in flight order, each with whether a static block there would be touched and a
    breakable one would; MISSED last when the shell ends elsewhere (on the ground, or past the
    target). The physics reports the contacts of one step in no order we can rely on, so the
    blocks the shell touches in the step it reaches the target count as touched before it. The
    ground counts only when it comes before any block: a shell on a block and the ground in one
    step hits the block."""
    size = 2 * scale_factor(rows)
    table = {}
    for r in range(rows):
        for c in range(cols):
            tx, ty = cell_centre(r, c, rows, cols)
            ty -= 0.25 * size
            own = cell_box(r, c, rows, cols)
            order, seen = [], {}
            for px, py in shell_path(tx, ty, speed, gun_x):
                for rr in range(rows):
                    for cc in range(cols):
                        if (rr, cc) == (r, c):
                            continue
                        as_static = touches(px, py, cell_box(rr, cc, rows, cols, STATIC_MARGIN), SHELL_RADIUS)
                        as_block = touches(px, py, cell_box(rr, cc, rows, cols), SHELL_RADIUS)
                        if not (as_static or as_block):
                            continue
                        if (rr, cc) not in seen:
                            seen[(rr, cc)] = len(order)
                            order.append([(rr, cc), False, False])
                        entry = order[seen[(rr, cc)]]
                        entry[1] |= as_static
                        entry[2] |= as_block
                if touches(px, py, own, SHELL_RADIUS):
                    break
                if py - SHELL_RADIUS <= GRID_Y:
                    order.append(MISSED)  # the ground takes it
                    break
            else:
                order.append(MISSED)  # past the target: it hits what it touched after, if anything
            table[(r, c)] = order
    return table


def play(g, lowest_row, paths):
    """Replays the automatic gun on grid g (breakable and static cells) from that search row.
    Returns the cells left when the search has gone round every row without a hit ([] when
    the map was cleared)."""
    rows, cols = len(g), len(g[0])
    statics = {(r, c) for r in range(rows) for c in range(cols) if g[r][c] == STATIC}
    # The grid's block list in placement order: the file's top row first, left to right.
    blocks = [[r, c] for r in range(rows - 1, -1, -1) for c in range(cols) if g[r][c] == BLOCK]
    misses = 0
    while blocks:
        if misses > rows + 8:
            return [tuple(b) for b in blocks]
        # GetLowestEnemy: the first block of the search row left of the best so far, else the
        # last block found below that row, else the last block of the list.
        target = blocks[-1]
        chosen = None
        for b in blocks:
            if b[0] > lowest_row:
                continue
            if b[0] < lowest_row:
                target = b
            elif b[1] < target[1]:
                chosen = b
                break
        target = chosen or target
        occupied = {(b[0], b[1]): b for b in blocks}
        hit = target
        for cell, as_static, as_block in paths[tuple(target)]:
            if cell is None or (cell in statics and as_static):
                hit = None
                break
            if cell in occupied and as_block:
                hit = occupied[cell]
                break
        if hit is None:
            # Five shells on metal move the search to the next row.
            lowest_row = lowest_row + 1 if lowest_row + 1 < rows else 0
            misses += 1
            continue
        misses = 0
        blocks.remove(hit)
        # The blocks standing on it fall one cell, down to the next static block.
        r, c = hit
        above = r + 1
        while above < rows and (above, c) not in statics:
            for b in blocks:
                if b[0] == above and b[1] == c:
                    b[0] -= 1
            above += 1
        lowest_row = lowest_row + 1 if lowest_row + 1 < rows else 0
    return []


_PATHS = {}


def mirrored(g):
    return [list(reversed(row)) for row in g]


def make_playable(g):
    """g itself when the gun can clear it; else its mirror image (the shells come from the left,
    so metal on the right shields less); else g with its metal moved, one block at a time from
    the lowest of the leftmost, to the mirrored cell on the right (where that holds a block), or
    to the top of its own column, or else turned into a breakable block, until it can be
    cleared."""
    if playable(g):
        return g
    if playable(mirrored(g)):
        return mirrored(g)
    g = [row[:] for row in g]
    rows, cols = len(g), len(g[0])
    for c in range(cols):
        for r in range(rows):
            if g[r][c] != STATIC:
                continue
            m = cols - 1 - c
            if m > c and g[r][m] == BLOCK:
                moved = [row[:] for row in g]
                moved[r][c], moved[r][m] = BLOCK, STATIC
                settle(moved)
                if playable(moved):
                    return moved
            # A metal capstone on its own column instead.
            capped = [row[:] for row in g]
            capped[r][c] = BLOCK
            settle(capped)
            top = max(rr for rr in range(rows) if capped[rr][c] != EMPTY)
            capped[top][c] = STATIC
            if top > r and playable(capped):
                return capped
            g[r][c] = BLOCK
            settle(g)
            if playable(g):
                return g
    return g


def floors(g):
    """The cells where the last block of each stack comes to rest: the bottom of every run of
    cells between the ground or a static block and the next static block that holds a block."""
    rows, cols = len(g), len(g[0])
    out = []
    for c in range(cols):
        floor = 0
        for r in range(rows + 1):
            if r == rows or g[r][c] == STATIC:
                if any(g[rr][c] == BLOCK for rr in range(floor, r)):
                    out.append((floor, c))
                floor = r + 1
    return out


def playable(g):
    """True when no static block lies on the arc to a cell where a stack's last block comes to
    rest (shells in flight and many-hit blocks change the order in which blocks go, so any block
    may end there), and the automatic gun clears g from every search row it may start at (the
    row is kept from the level before, so anything from 0 to 6)."""
    rows, cols = len(g), len(g[0])
    for key in ((rows, cols, speed, gun_x) for speed in SHELL_SPEEDS for gun_x in GUN_XS):
        if key not in _PATHS:
            _PATHS[key] = arc_cells(*key)
        paths = _PATHS[key]
        for cell in floors(g):
            if any(entry is MISSED or (entry[1] and g[entry[0][0]][entry[0][1]] == STATIC) for entry in paths[cell]):
                return False
        if any(play(g, start, paths) for start in range(7)):
            return False
    return True


# --------------------------------------------------------------------------------------------
# Codes.

def is_top(g, r, c):
    """The highest cell of its column is a breakable block: it wears the cap."""
    return g[r][c] == BLOCK and all(g[rr][c] == EMPTY for rr in range(r + 1, len(g)))


def band_codes(g, hardest):
    """Colour bands: heavier towards the bottom and the right, as the level-scaled table is."""
    rows, cols = len(g), len(g[0])
    codes = new_grid(rows, cols)
    best = None
    for r in range(rows):
        for c in range(cols):
            if g[r][c] == STATIC:
                codes[r][c] = STATIC_CODE
            elif g[r][c] == BLOCK:
                weight = 0.65 * (1 - r / (rows - 1)) + 0.35 * (c / (cols - 1))
                band = max(1, hardest - 2 + round(2 * weight))
                codes[r][c] = band
                key = (weight, -r, c)
                if best is None or key > best[0]:
                    best = (key, r, c)
    # The hardest band of the level always shows up once, in the heaviest corner.
    _, br, bc = best
    codes[br][bc] = hardest
    for r in range(rows):
        for c in range(cols):
            if is_top(g, r, c):
                codes[r][c] = -codes[r][c]
    return codes


def scaled_codes(g):
    rows, cols = len(g), len(g[0])
    codes = new_grid(rows, cols)
    for r in range(rows):
        for c in range(cols):
            if g[r][c] == STATIC:
                codes[r][c] = STATIC_CODE
            elif g[r][c] == BLOCK:
                codes[r][c] = -SCALED if is_top(g, r, c) else SCALED
    return codes


# --------------------------------------------------------------------------------------------
# One map.

def static_budget(kind, n):
    """How many static blocks a map may use at most (the shape may use fewer)."""
    if kind == "default":
        return 0 if n <= 5 else 1 + (n - 6) // 6
    if kind == "random":
        return 2 + (n - 31) // 9
    return 3 + (n - 1) // 5


def build(kind, n, taken=()):
    rng = random.Random(f"idle-barrage-map/{kind}/{n}")
    if kind == "default":
        rows, cols = steps_of(DEFAULT_SIZES, n)
        order = DEFAULT_SHAPES
        first = (n - 1) % len(order)
    elif kind == "random":
        rows, cols = steps_of(RANDOM_SIZES, n)
        order = RANDOM_SHAPES
        first = (n - 31) % len(order)
    else:
        rows, cols = steps_of(BOSS_SIZES, n)
        order = BOSS_SHAPES
        first = (n - 1) % len(order)
    assert cols * 2 * scale_factor(rows) <= MAX_GRID_WIDTH

    foundation = max(1, rows - 5) if kind == "boss" else 0
    wanted = static_budget(kind, n)

    # Try the shape due for this number, then the following ones, until every rule holds; a
    # shape whose metal would exceed a quarter of its filled cells gets a smaller budget, and
    # one whose metal would shield blocks from the automatic gun for good is made playable.
    for attempt in range(len(order)):
        name = order[(first + attempt) % len(order)]
        for budget in range(wanted, -1, -1):
            g = with_foundation(SHAPES[name], rows, cols, rng, budget, foundation)
            settle(g)
            blocks, statics = counts(g)
            if statics <= (blocks + statics) // 4:
                break
        g = make_playable(g)
        blocks, statics = counts(g)
        if blocks == 0 or not frame_ok(g) or not has_diamond_candidate(g) or not playable(g):
            continue
        if kind == "boss" and (blocks + statics) < 0.7 * rows * cols:
            continue
        if grid_key(g) in taken:
            continue  # every map of a folder differs from the others
        break
    else:
        raise RuntimeError(f"no shape fits {kind} {n}")

    codes = band_codes(g, level_band(n)) if kind == "default" else scaled_codes(g)
    file_rows = list(reversed(codes))  # top row first
    return name, file_rows, grid_key(g)


def trimmed(file_rows):
    """Lower rows drop their trailing empty cells; the first row keeps the full width."""
    out = [list(file_rows[0])]
    for row in file_rows[1:]:
        row = list(row)
        while len(row) > 1 and row[-1] == 0:
            row.pop()
        out.append(row)
    return out


def to_json(file_rows):
    lines = ["{", '  "map": [']
    for i, row in enumerate(file_rows):
        sep = "," if i < len(file_rows) - 1 else ""
        lines.append("    [" + ", ".join(str(v) for v in row) + "]" + sep)
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def all_maps():
    for n in range(1, 31):
        yield "default", n, os.path.join("Default", f"normal_{n:02d}.json")
    for n in range(31, 68):
        yield "random", n, os.path.join("Random", f"normal_{n:02d}.json")
    for n in range(1, 21):
        yield "boss", n, os.path.join("Boss", f"boss_{n:02d}.json")


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.normpath(os.path.join(here, "..", "..", "assets", "MapData"))
    parser = argparse.ArgumentParser(description="Writes the level maps of Idle Barrage.")
    parser.add_argument("--out", default=default_out, help="MapData folder to write into")
    parser.add_argument("--summary", action="store_true",
                        help="print one line per map (shape, size, blocks) as a Markdown table")
    args = parser.parse_args(argv)

    if args.summary:
        print("| file | shape | rows × cols | breakable | static | hardest band |")
        print("|---|---|---|---|---|---|")
    taken = {}
    for kind, n, rel in all_maps():
        name, file_rows, key = build(kind, n, taken.setdefault(kind, set()))
        taken[kind].add(key)
        path = os.path.join(args.out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(to_json(trimmed(file_rows)))
        if args.summary:
            flat = [v for row in file_rows for v in row]
            statics = flat.count(STATIC_CODE)
            blocks = sum(1 for v in flat if v not in (0, STATIC_CODE))
            bands = [abs(v) for v in flat if v not in (0, STATIC_CODE)]
            hardest = str(max(bands)) if kind == "default" else "level-scaled"
            print(f"| {rel} | {name} | {len(file_rows)} × {len(file_rows[0])} | {blocks} | "
                  f"{statics} | {hardest} |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
