"""The map kit of the sector makers (tools/make-sector*): the grid a sector's Tiled map is laid out on, its
smooth noise and terrain layers, the shape tests the layouts are drawn with, and the writer of the .tmj file.

A map is laid out in units with y down, as Tiled has it: the point (u, v) of a layout is (u, -v) in the world.
Its ground is the first sector's terrain sheet (content/art/world/terrain.svg): row 0 holds the grass variants,
rows 1 to 5 the dry, moss, peat, concrete and water blends, one column for each corner mask, and rows 6 to 10 the
same blends with the other blob at each corner. The tile grid's corners take the two blob shapes in turn, like the
squares of a chessboard, so that a long edge no longer repeats one shape every tile.
"""

import json
import math
import random
import sys

PX = 128  # pixels a tile on the sheets
SHEET_COLUMNS = 16
GRASS_VARIANTS = 8
TERRAIN_LAYERS = ["Dry", "Moss", "Peat", "Concrete", "Water"]  # rows 1 to 5 of the terrain sheet
TL, TR, BR, BL = 1, 2, 4, 8  # the corner mask's bits
FIRSTGID_TERRAIN = 5  # the ground tileset's four tiles come first
MARGIN, SPACING = 8, 16  # the sheets' pixels round and between tiles
TERRAIN_SHEET_W = MARGIN * 2 + SHEET_COLUMNS * PX + (SHEET_COLUMNS - 1) * SPACING
TERRAIN_ROWS = 1 + 2 * len(TERRAIN_LAYERS)  # the grass, then each blend with either blob shape first
TERRAIN_SHEET_H = MARGIN * 2 + TERRAIN_ROWS * PX + (TERRAIN_ROWS - 1) * SPACING
OVERWRITE_SCENE = "--overwrite-scene"


def may_write_scene(scene_path):
    """Whether a maker may write its scene. A shipped scene has gained people, loot, spawns and story by hand since
    it was first made, which a new one made here would drop: an existing scene is replaced only when the maker is
    run with --overwrite-scene (taken out of sys.argv here, so that the maker's own arguments read as before)."""
    if OVERWRITE_SCENE in sys.argv:
        sys.argv.remove(OVERWRITE_SCENE)
        return True
    if not scene_path.exists():
        return True
    print(f"{scene_path.name} exists and holds edits made by hand that this maker would drop; nothing was written. "
          f"Run it again with {OVERWRITE_SCENE} to replace the scene, then put the hand edits back.", file=sys.stderr)
    return False


def world(u, v):
    return [round(u, 3), round(-v, 3)]


def in_ellipse(u, v, shape, grow=0.0):
    cu, cv, a, b = shape
    return ((u - cu) / (a + grow)) ** 2 + ((v - cv) / (b + grow)) ** 2 <= 1


def in_rect(u, v, rect, grow=0.0):
    l, t, r, b = rect
    return l - grow <= u <= r + grow and t - grow <= v <= b + grow


def ellipse_polygon(shape, shrink, sides=28):
    cu, cv, a, b = shape
    return [world(cu + (a - shrink) * math.cos(2 * math.pi * k / sides),
                  cv + (b - shrink) * math.sin(2 * math.pi * k / sides)) for k in range(sides)]


def ragged_by(noise):
    """An edge's wobble from a noise field: ragged(u, v, amount) lies within half the amount either way."""
    def ragged(u, v, amount):
        return (noise(u, v) - 0.5) * amount

    return ragged


def fittings(number):
    """The sector's later pieces, each kind in a template of its own: the story's people and triggers, travel
    (warp points, the guide), anomaly fields, world zones and the small life of the place (flocks, radios). Those
    templates are authored by hand; this maker only names them."""
    return [{"template": f"templates/world/sector{number}/{kind}.json", "name": name}
            for kind, name in (("story", "Story"), ("travel", "Travel"), ("anomalies", "Anomalies"),
                                ("zones", "Zones"), ("visuals", "Visuals"))]


class MapGrid:
    """A sector's map: width x height units whose western edge lies at x0, in square tiles of tile units."""

    def __init__(self, width, height, x0=0, tile=2):
        self.w, self.h, self.x0, self.tile = width, height, x0, tile
        self.cols, self.rows = width // tile, height // tile

    def value_noise(self, seed, scale):
        """Smooth noise over the map in units, 0 to 1."""
        rng = random.Random(seed)
        gw, gh = int(self.w / scale) + 3, int(self.h / scale) + 3
        grid = [[rng.random() for _ in range(gw)] for _ in range(gh)]
        x0 = self.x0

        def at(u, v):
            x, y = (u - x0) / scale, v / scale
            x, y = min(max(x, 0.0), gw - 2.001), min(max(y, 0.0), gh - 2.001)
            i, j = int(x), int(y)
            fx, fy = x - i, y - j
            fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
            a = grid[j][i] + (grid[j][i + 1] - grid[j][i]) * fx
            b = grid[j + 1][i] + (grid[j + 1][i + 1] - grid[j + 1][i]) * fx
            return a + (b - a) * fy

        return at

    def corner_grid(self, test):
        """test(u, v) at every tile corner, row by row."""
        return [[test(self.x0 + i * self.tile, j * self.tile) for i in range(self.cols + 1)]
                for j in range(self.rows + 1)]

    def layer_data(self, grid, row, firstgid=FIRSTGID_TERRAIN):
        """A blend layer from its corner grid: each tile the sheet's column for its corner mask, 0 where no
        corner is in. The row is the blend's own where the tile's top-left corner takes the first blob shape
        (column and row add up even), and the same blend's row of the other shape below where it does not."""
        data = []
        for r in range(self.rows):
            for c in range(self.cols):
                mask = ((TL if grid[r][c] else 0) | (TR if grid[r][c + 1] else 0)
                        | (BR if grid[r + 1][c + 1] else 0) | (BL if grid[r + 1][c] else 0))
                shaped = row + len(TERRAIN_LAYERS) * ((r + c) % 2)
                data.append(firstgid + shaped * SHEET_COLUMNS + mask if mask else 0)
        return data

    def terrain_layers(self, rng, tests):
        """The ground: grass variants drawn from rng, then a blend layer for each of TERRAIN_LAYERS, whose
        tests(name)(u, v) says where that ground lies."""
        ground = [FIRSTGID_TERRAIN + rng.choices(range(GRASS_VARIANTS), [6, 2, 2, 2, 2, 2, 2, 2])[0]
                  for _ in range(self.cols * self.rows)]
        layers = [{"name": "Ground", "data": ground}]
        for row, name in enumerate(TERRAIN_LAYERS, start=1):
            layers.append({"name": name, "data": self.layer_data(self.corner_grid(tests[name]), row)})
        return layers

    def border_points(self):
        """The corners of the full grass layer, as the camera border finds them: the bottom-left corner of each
        corner cell, in order round the middle (bottom-left, bottom-right, top-right, top-left)."""
        west, east = float(self.x0), float(self.x0 + self.w - self.tile)
        return [[west, float(-self.h)], [east, float(-self.h)], [east, float(-self.tile)], [west, float(-self.tile)]]

    def holds(self, u, v):
        """Whether a prop's foot at (u, v) stands clear of the map's edges."""
        return self.x0 + 2 <= u <= self.x0 + self.w - 2 and 3 <= v <= self.h - 1.5


class Props:
    """The props a maker places, (name, u, v, rotation) each, and the footprints (u, v, radius) that later ones
    keep clear of. radius_of(name) is a prop's footprint; ground props are walked over and keep nothing clear.
    free(u, v, radius, keep_roads) is the sector's own rule of where a prop may stand, wet(u, v) where scattered
    ones may not. With rounded, a placed prop's point keeps two decimals."""

    def __init__(self, rng, radius_of, ground, free, wet, rounded=False):
        self.rng, self.radius_of, self.ground, self.free, self.wet = rng, radius_of, ground, free, wet
        self.rounded = rounded
        self.placed, self.occupied = [], []

    def overlaps(self, u, v, radius):
        """Whether a footprint at (u, v) overlaps one kept clear already."""
        for ou, ov, orad in self.occupied:
            if (u - ou) ** 2 + (v - ov) ** 2 < (radius + orad) ** 2:
                return True
        return False

    def put(self, name, u, v, rotation=0, force=False, keep_roads=True):
        """Places a prop where the sector's rule lets it stand (anywhere, forced); False where it may not."""
        radius = self.radius_of(name)
        if not force and not self.free(u, v, radius, keep_roads):
            return False
        self.placed.append((name, round(u, 2), round(v, 2), rotation) if self.rounded else (name, u, v, rotation))
        if radius and name not in self.ground:
            self.occupied.append((u, v, radius))
        return True

    def scatter(self, names, weights, area, count, tries=40, spacing=1.0, test=None):
        """Up to count props drawn from names by weight at random points of area (left, top, right, bottom),
        where test (if given) holds and nothing is wet; spacing keeps them further apart than their footprints.
        Gives how many it placed."""
        l, t, r, b = area
        done = 0
        for _ in range(count * tries):
            if done >= count:
                break
            u, v = self.rng.uniform(l, r), self.rng.uniform(t, b)
            if self.wet(u, v):
                continue
            if test and not test(u, v):
                continue
            name = self.rng.choices(names, weights)[0]
            if not self.put(name, round(u, 2), round(v, 2)):
                continue
            radius = self.radius_of(name)
            if spacing > 1 and radius and name not in self.ground:
                self.occupied[-1] = (u, v, radius * spacing)
            done += 1
        return done


# The ground's detail decals (tools/draw-ground-decals): the patch that softens each blend's edge, and the marks
# strewn over each kind of ground, by weight.
EDGE_DECALS = {"Concrete": ["decal_gravel", "decal_cracks"], "Peat": ["decal_peat"], "Moss": ["decal_moss"],
               "Dry": ["decal_dry"]}
GROUND_DECALS = {"Concrete": (["decal_cracks", "decal_stain", "decal_weeds", "decal_gravel", "decal_puddle"],
                              [4, 3, 4, 2, 1]),
                 "Peat": (["decal_puddle", "decal_trodden", "decal_gravel", "decal_moss"], [1, 3, 1, 1]),
                 "Moss": (["decal_leaves", "decal_clover", "decal_peat"], [3, 2, 1]),
                 "Dry": (["decal_dry", "decal_trodden", "decal_clover"], [2, 1, 1]),
                 "Grass": (["decal_clover", "decal_moss", "decal_dry", "decal_leaves"], [4, 3, 3, 2])}
DECALS = {name for names in EDGE_DECALS.values() for name in names} | {
    name for names, _ in GROUND_DECALS.values() for name in names} | {"decal_wear", "decal_tracks", "decal_foot_moss"}
DECAL_ORDER = ["Concrete", "Peat", "Moss", "Dry"]  # the blend layers from the top one down


def strew_decals(props, grid, tests, seed, edge_step=2.6, ground_step=5.5, ground_share=0.7):
    """Lays the ground's decals over a sector's blends, with a random source of its own so that the props placed
    before keep their places: a patch of the kind on most spots where a blend's edge runs (so that the edge no
    longer steps with the tile grid), and marks of its ground strewn over the rest. Nothing lands on or beside
    water, off the map's edges or under a standing prop's footprint; camps, roads and clearings get theirs too,
    since a decal is walked over; and last the broad wear of the concrete. Gives how many it laid."""
    rng = random.Random(seed)
    near = ((2.2, 0), (-2.2, 0), (0, 2.2), (0, -2.2))

    def dry(u, v):
        return not any(tests["Water"](u + du, v + dv) for du, dv in ((0, 0),) + near) and not props.wet(u, v)

    def shown(u, v):
        """The kind drawn on top at a point: the last of the blend layers that lies there."""
        return next((k for k in DECAL_ORDER if tests[k](u, v)), "Grass")

    def lay(name, u, v):
        # Turned a little either way or end over end: the ground is seen aslant, so a patch stays wider than deep.
        turn = rng.uniform(-18, 18) + rng.choice((0, 180))
        if not grid.holds(u, v) or props.overlaps(u, v, 0):
            return False
        return props.put(name, round(u, 2), round(v, 2), rotation=round(turn % 360), force=True)

    laid = 0
    for step, share, on_edge in ((edge_step, 0.75, True), (ground_step, ground_share, False)):
        v = step / 2
        while v < grid.h:
            u = grid.x0 + step / 2
            while u < grid.x0 + grid.w:
                pu, pv = u + rng.uniform(-0.4, 0.4) * step, v + rng.uniform(-0.4, 0.4) * step
                roll, pick = rng.random(), rng.random()
                u += step
                if roll > share or not dry(pu, pv):
                    continue
                here = shown(pu, pv)
                if on_edge:
                    # The edge belongs to the kind drawn over the other one.
                    kinds = {here} | {shown(pu + du, pv + dv) for du, dv in near}
                    upper = next((k for k in DECAL_ORDER if k in kinds), "Grass")
                    if len(kinds) < 2 or upper == "Grass":
                        continue
                    names = EDGE_DECALS[upper]
                    name = names[int(pick * len(names))]
                else:
                    names, weights = GROUND_DECALS[here]
                    name = random.Random(pick).choices(names, weights)[0]
                laid += lay(name, pu, pv)
            v += step
    # Last, with a source of its own so that the marks above keep their places: the broad wear of old concrete
    # (damp grime and moss, 12 by 8 units, faded at its rim) on a spot of concrete with concrete on three of its
    # four sides, under the other marks.
    concrete = tests["Concrete"]
    for pu, pv, roll, turn in jittered_spots(grid, random.Random(seed + 7), 7.0, 0.35, 30):
        if roll > 0.75 or not grid.holds(pu, pv) or not concrete(pu, pv):
            continue
        if sum(concrete(pu + du, pv + dv) for du, dv in ((-3, 0), (3, 0), (0, -2), (0, 2))) >= 3:
            props.placed.append(("decal_wear", round(pu, 2), round(pv, 2), round(turn % 360)))
            laid += 1
    # Then, with one more source, wheel tracks (10.5 by 3 units) along x or, turned a quarter round, along y, where
    # the concrete runs on five units either way along them and nothing standing but weeds and saplings lies on
    # either wheel's line, on a spot in two.
    solid = [(u, v, props.radius_of(name)) for name, u, v, _ in props.placed
             if props.radius_of(name) and name not in props.ground and not any(word in name for word in GROWTH)]

    def clear(u, v):
        return not any((u - su) ** 2 + (v - sv) ** 2 < (radius + 0.2) ** 2 for su, sv, radius in solid)

    for pu, pv, roll, turn in jittered_spots(grid, random.Random(seed + 11), 9.0, 0.35, 6):
        along = roll < 0.25
        du, dv = (0, 5) if along else (5, 0)
        if roll > 0.5:
            continue
        # Where something stands on a wheel's line the vehicle went round it: the track moves a little aside, or
        # is not laid.
        for shift in (0, 1.5, -1.5, 3, -3):
            cu, cv = (pu + shift, pv) if along else (pu, pv + shift)
            track = [(cu + k * du, cv + k * dv) for k in (-1, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1)]
            wheels = ((-0.7, 0), (0.7, 0)) if along else ((0, -0.7), (0, 0.7))
            if (grid.holds(cu, cv) and all(concrete(u, v) for u, v in track[::2])
                    and all(clear(u + su, v + sv) for u, v in track for su, sv in wheels)):
                props.placed.append(("decal_tracks", round(cu, 2), round(cv, 2), round((turn + 90 * along) % 360)))
                laid += 1
                break
    # And last, with one more source, moss along the feet of the walls that face the view, where the damp stays: a
    # band of four units every three or so across the footprint, along the foot, and none before a building's door
    # (in the middle of its front), where feet keep the ground bare.
    rng = random.Random(seed + 13)
    for name, u, v, rotation in list(props.placed):
        radius = props.radius_of(name)
        if rotation or not radius or not any(word in name for word in WALLS):
            continue
        count = max(1, round(radius * 1.4 / 3))
        for k in range(count):
            offset = (k - (count - 1) / 2) * radius * 1.4 / max(count - 1, 1) if count > 1 else 0
            if abs(offset) < 1.6 and any(word in name for word in DOORS):
                continue
            mu, mv = u + offset + rng.uniform(-0.3, 0.3), v + rng.uniform(0.2, 0.4)
            if grid.holds(mu, mv) and dry(mu, mv) and dry(mu, mv + 0.5):
                props.placed.append(("decal_foot_moss", round(mu, 2), round(mv, 2), 0))
                laid += 1
    return laid


SHADE = {"shade_dark", "shade_dark_small", "shade_dark_wide", "shade_light", "shade_dapple", "shade_deep",
         "shade_sheen", "shade_reflection"}  # tools/draw-ground-decals
TREES = ("pine", "birch", "apple_tree")  # words of the props whose canopies let flecks of sun through
# The props along whose feet moss grows.
WALLS = ("wall", "house", "shed", "hut", "church", "barn", "lab_block", "building", "hall", "corner")
DOORS = ("house", "hut", "church", "barn", "building", "hall", "cowshed")  # of those, the ones with a door in front
GROWTH = ("grass", "bush", "reeds", "cattails", "birch_young", "pine_small")  # what a wheel rolls over, or grew since
REEDS = ("reeds_small", "reeds_clump", "cattails")  # the props that stand in the water and show in it


def jittered_spots(grid, rng, step, spread, turns):
    """The spots of a grid step units wide over the whole map, each moved up to spread steps either way, with a
    roll from 0 to 1 and a turn (up to turns degrees either way, or end over end) drawn for each."""
    v = step / 2
    while v < grid.h:
        u = grid.x0 + step / 2
        while u < grid.x0 + grid.w:
            pu, pv = u + rng.uniform(-spread, spread) * step, v + rng.uniform(-spread, spread) * step
            yield pu, pv, rng.random(), rng.uniform(-turns, turns) + rng.choice((0, 180))
            u += step
        v += step


def strew_shade(props, grid, tests, seed, step=10.0):
    """Lays the ground's light and shade, with a random source of its own: a soft cloud on most spots of a grid
    step units wide, dark where standing props crowd (under the woods and among buildings) and more often lit on
    open dry ground, so that the ground no longer reads evenly lit from edge to edge. A dark cloud that would reach
    onto concrete, where its lumps read as a stain, is laid wider and fainter instead. Then, with a second
    source, flecks of sun on the ground under the woods' canopies. The clouds are walked over and keep nothing
    clear. Then, with a third and a fourth, the water's own: a broad dark patch of deep water where a pool runs on
    for several units every way, the sky's pale sheen on some of the open water, and the reeds at the water's edge
    seen in it below them. Gives how many it laid."""
    standing = [(u, v) for name, u, v, _ in props.placed if name not in props.ground and props.radius_of(name)]
    trees = [(u, v) for name, u, v, _ in props.placed if any(word in name for word in TREES)]
    concrete = tests["Concrete"]
    laid = 0
    for pu, pv, roll, turn in jittered_spots(grid, random.Random(seed), step, 0.45, 25):
        if not (grid.x0 + 5 <= pu <= grid.x0 + grid.w - 5 and 3.5 <= pv <= grid.h - 3.5):
            continue  # the cloud would spill over the map's edge
        crowd = sum(1 for su, sv in standing if (su - pu) ** 2 + (sv - pv) ** 2 < 49)
        dark = 0.3 + 0.08 * min(crowd, 6)
        if roll < dark:
            if any(concrete(pu + du, pv + dv) for du in (-5, 0, 5) for dv in (-3, 0, 3)):
                name = "shade_dark_wide"
            else:
                name = "shade_dark" if roll < dark * 0.7 else "shade_dark_small"
        elif roll < dark + 0.3 and crowd < 2 and not tests["Water"](pu, pv):
            name = "shade_light"
        else:
            continue
        props.placed.append((name, round(pu, 2), round(pv, 2), round(turn % 360)))
        laid += 1
    for pu, pv, roll, turn in jittered_spots(grid, random.Random(seed + 1), 5.0, 0.4, 40):
        if roll > 0.6 or not (grid.x0 + 3 <= pu <= grid.x0 + grid.w - 3 and 2.5 <= pv <= grid.h - 2.5):
            continue
        if sum(1 for tu, tv in trees if (tu - pu) ** 2 + (tv - pv) ** 2 < 20) < 2 or props.wet(pu, pv):
            continue
        props.placed.append(("shade_dapple", round(pu, 2), round(pv, 2), round(turn % 360)))
        laid += 1
    water = tests["Water"]

    def open_water(u, v, du, dv):
        """Whether the water runs on from (u, v) by du either way along x and dv along y, and aslant between."""
        return grid.holds(u, v) and all(water(u + a * du, v + b * dv) for a in (-1, -0.5, 0, 0.5, 1)
                                        for b in (-1, 0, 1)) and water(u, v - dv * 1.4) and water(u, v + dv * 1.4)

    for pu, pv, roll, turn in jittered_spots(grid, random.Random(seed + 2), 8.0, 0.3, 20):
        if roll < 0.8 and open_water(pu, pv, 6, 3.5):
            props.placed.append(("shade_deep", round(pu, 2), round(pv, 2), round(turn % 360)))
            laid += 1
        # The sheen lies along x: the sky seen aslant on water is a band across the view, never up it.
        su, sv = pu - 3, pv + 2.5
        if roll > 0.45 and open_water(su, sv, 5, 1.5):
            props.placed.append(("shade_sheen", round(su, 2), round(sv, 2), 0 if roll < 0.75 else 180))
            laid += 1
    rng = random.Random(seed + 3)
    for name, u, v, _ in list(props.placed):
        if name in REEDS and all(water(u + du, v + 1.2) for du in (-0.8, 0, 0.8)):
            props.placed.append(("shade_reflection", round(u + rng.uniform(-0.1, 0.1), 2), round(v + 0.9, 2),
                                 0))
            laid += 1
    return laid


def own_templates(number, own):
    """Where a prop's template lies: the sector's own pieces (those of own) under templates/world/sectorN/, the
    shared ones under templates/world/props/."""
    def template_of(name):
        if name in own:
            return f"templates/world/sector{number}/{name}.json"
        return prop_template(name)

    return template_of


def sector_frame(grid, number):
    """The objects a sector's scene opens with: the sector's bootstrap with the banner that shows its name, the
    camera border round the full ground layer and the walls along the map's edges."""
    x0, w, h = grid.x0, grid.w, grid.h
    walls = [world(x0, 0), world(x0 + w, 0), world(x0 + w, h), world(x0, h), world(x0, 0)]
    return [
        {"name": "Sector",
         "components": [{"type": "SectorInstaller", "sectorBootstrap": "."},
                        {"type": "SectorBootstrap", "locationNamekey": f"Sector_{number}",
                         "locationNameText": "Banner/Name"}],
         "children": [{"name": "Banner", "components": [{"type": "Canvas", "space": "screen", "sortOrder": 15}],
                       "children": [{"name": "Name", "components": [
                           {"type": "UiRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                            "position": [0, -190], "size": [1400, 110]},
                           {"type": "UiText", "font": "fonts/Play-Bold.ttf", "size": 64, "color": "#e6e2d3",
                            "align": "middleCenter", "wrap": False, "shrinkToFit": True, "literal": True,
                            "raycastTarget": False}]}]}]},
        {"name": "Camera border", "components": [
            {"type": "PolygonCollider", "isTrigger": True, "points": grid.border_points()},
            {"type": "CameraBorder", "polygonCollider": ".", "tilemap": f"maps/sector{number}.tmj",
             "tileLayer": "Ground"}]},
        {"name": "Edge walls", "components": [{"type": "EdgeCollider", "points": walls}]},
    ]


def navigation(grid):
    """The ground that walkers find their way over: the whole map less its solid things."""
    return {"name": "Navigation", "position": [grid.x0 + grid.w / 2, -grid.h / 2], "components": [
        {"type": "NavSurface", "size": [grid.w - 2, grid.h - 2], "agentRadius": 0.5, "cellSize": 0.5}]}


def ambience(clip):
    """The sector's ambient sound, looping from the start."""
    return {"name": "Ambience", "components": [
        {"type": "AudioSource", "clip": clip, "group": "sound", "volume": 0.6, "loop": True, "playOnEnable": True}]}


def npc(name):
    return f"templates/characters/npcs/{name}.json"


def spawn_zone(name, view_id, centre, size, elements, count, difficulty, **extra):
    """A zone that keeps up to count creatures or people of elements (name, priority) round centre; extra
    carries the zone's further settings, in order."""
    zone = {"type": "SpawnZone", "spawnElements": [{"prefab": npc(n), "priority": p} for n, p in elements],
            "count": count, "difficulty": difficulty, "npcPrefab": npc(elements[0][0])}
    zone.update(extra)
    zone["size"] = list(size)
    return {"name": name, "position": world(*centre),
            "components": [{"type": "NetworkView", "viewId": view_id}, zone]}


def box_zone(name, view_id, centre, size, boxes, chance=30, delay=600):
    """A zone where loot boxes of boxes (kind, priority) turn up, each try with chance percent, delay seconds
    apart."""
    return {"name": name, "position": world(*centre), "components": [
        {"type": "NetworkView", "viewId": view_id},
        {"type": "StashSpawnZone",
         "spawnElements": [{"prefab": f"templates/boxes/box_{b}.json", "priority": w} for b, w in boxes],
         "spawnChance": chance, "delayBetweenSpawn": delay, "size": list(size)}]}


def prop_template(name):
    return f"templates/world/props/{name}.json"


def write_tiled_map(path, grid, layers, placed, location, places, template_of=prop_template):
    """Writes the sector's Tiled map: its tile layers, the placed props (name, u, v, rotation) as point objects
    sorted from north to south, and the named places (name, (u, v)). A map whose western edge is off the world's
    origin shifts its tile layers by it."""
    tiled_layers = []
    for index, layer in enumerate(layers, start=1):
        tiled = {"id": index, "name": layer["name"], "type": "tilelayer", "width": grid.cols, "height": grid.rows,
                 "visible": True, "opacity": 1, "x": 0, "y": 0}
        if grid.x0:
            tiled.update({"offsetx": grid.x0 * 64, "offsety": 0})
        tiled["data"] = layer["data"]
        tiled_layers.append(tiled)
    objects = []
    for index, (name, u, v, rotation) in enumerate(sorted(placed, key=lambda p: (p[2], p[1])), start=1):
        objects.append({"id": index, "name": name, "type": "", "x": round(u * 64, 1), "y": round(v * 64, 1),
                        "width": 0, "height": 0, "rotation": rotation, "visible": True, "point": True,
                        "properties": [{"name": "template", "type": "file", "value": template_of(name)}]})
    tiled_layers.append({"id": len(tiled_layers) + 1, "name": "Props", "type": "objectgroup", "visible": True,
                         "opacity": 1, "x": 0, "y": 0, "objects": objects})
    tiled_layers.append({"id": len(tiled_layers) + 1, "name": "Places", "type": "objectgroup", "visible": True,
                         "opacity": 1, "x": 0, "y": 0, "objects": [
                             {"id": len(objects) + 1 + k, "name": name, "type": "", "x": u * 64, "y": v * 64,
                              "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
                             for k, (name, (u, v)) in enumerate(places)]})
    document = {
        "type": "map", "version": "1.10", "tiledversion": "1.10.2", "orientation": "orthogonal",
        "renderorder": "right-down", "infinite": False, "width": grid.cols, "height": grid.rows, "tilewidth": PX,
        "tileheight": PX, "nextlayerid": len(tiled_layers) + 1, "nextobjectid": len(objects) + 1 + len(places),
        "properties": [{"name": "location", "type": "string", "value": location}],
        "tilesets": [
            {"firstgid": 1, "name": "ground", "image": "../art/world/ground.svg", "imagewidth": 576,
             "imageheight": 144, "columns": 4, "tilecount": 4, "tilewidth": PX, "tileheight": PX, "margin": MARGIN,
             "spacing": SPACING},
            {"firstgid": FIRSTGID_TERRAIN, "name": "terrain", "image": "../art/world/terrain.svg",
             "imagewidth": TERRAIN_SHEET_W, "imageheight": TERRAIN_SHEET_H, "columns": SHEET_COLUMNS,
             "tilecount": SHEET_COLUMNS * TERRAIN_ROWS, "tilewidth": PX, "tileheight": PX,
             "margin": MARGIN, "spacing": SPACING}],
        "layers": tiled_layers,
    }
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(document, separators=(",", ":")) + "\n")
