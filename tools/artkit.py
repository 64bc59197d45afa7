"""The drawing kit of the sector art tools (tools/draw-sector*-art): the shared light and materials, the helpers
that draw faces, boxes and windows in SVG, the sheet that lays pieces out in rows and writes them with their
.sheet.json, and the templates that place those pieces.

Pieces stand on their foot (pivot at the bottom centre) and are lit from the upper left: a base, a shade and a
highlight, a thin dark outline and a soft contact shadow.
"""

import json
import math
import os
import random
import re
import sys

INK = "#14181a"
PAD = 8  # clear pixels round each piece

def noise_filter(name, frequency, octaves, seed, colour, gain, offset):
    """A grain filter: fractal noise of the given frequency (one figure, or "x y"), tinted to an RGB colour of 0..1
    parts, whose alpha is gain x noise + offset, kept to the shape that it is drawn over."""
    r, g, b = colour
    return (f'    <filter id="{name}" x="0" y="0" width="100%" height="100%">\n'
            f'      <feTurbulence type="fractalNoise" baseFrequency="{frequency}" numOctaves="{octaves}" seed="{seed}" '
            f'result="n"/>\n'
            f'      <feColorMatrix in="n" type="matrix" values="0 0 0 0 {r}  0 0 0 0 {g}  0 0 0 0 {b}  {gain} 0 0 0 '
            f'{offset}" result="c"/>\n'
            f'      <feComposite in="c" in2="SourceGraphic" operator="in"/>\n'
            f'    </filter>\n')


# The gradients, filters and patterns most sheets share, in this order; a sheet with a look of its own picks
# from them with defs().
DEFS = ("""
    <linearGradient id="light" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#e6e2d3" stop-opacity="0.18"/>
      <stop offset="0.45" stop-color="#e6e2d3" stop-opacity="0"/>
      <stop offset="1" stop-color="#14181a" stop-opacity="0.45"/>
    </linearGradient>
    <linearGradient id="down" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#e6e2d3" stop-opacity="0.12"/>
      <stop offset="1" stop-color="#14181a" stop-opacity="0.4"/>
    </linearGradient>
    <linearGradient id="round" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#e6e2d3" stop-opacity="0.14"/>
      <stop offset="0.35" stop-color="#e6e2d3" stop-opacity="0"/>
      <stop offset="1" stop-color="#14181a" stop-opacity="0.6"/>
    </linearGradient>
    <radialGradient id="warm" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#ffd28a" stop-opacity="0.55"/>
      <stop offset="0.4" stop-color="#e0a63c" stop-opacity="0.22"/>
      <stop offset="1" stop-color="#e0a63c" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="warmSmall" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#fff0c8" stop-opacity="0.95"/>
      <stop offset="0.3" stop-color="#ffd28a" stop-opacity="0.5"/>
      <stop offset="1" stop-color="#e0a63c" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="neon" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#ff8a6a" stop-opacity="0.5"/>
      <stop offset="1" stop-color="#c4473a" stop-opacity="0"/>
    </radialGradient>
"""
    + noise_filter("grainFine", "0.8", 2, 4, ("0.08", "0.09", "0.1"), "2", "-0.9")
    + noise_filter("patchy", "0.03", 4, 9, ("0.08", "0.09", "0.1"), "2.6", "-1.2")
    + noise_filter("rustRun", "0.08 0.008", 3, 14, ("0.54", "0.29", "0.17"), "3.4", "-1.7")
    + noise_filter("woodGrain", "0.012 0.35", 3, 21, ("0.21", "0.17", "0.13"), "2.4", "-1.0")
    + """    <linearGradient id="warmGlass" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#ffd28a"/>
      <stop offset="1" stop-color="#c98b3a"/>
    </linearGradient>
    <filter id="soft" x="-50%" y="-100%" width="200%" height="300%"><feGaussianBlur stdDeviation="4"/></filter>
    <filter id="blur2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2"/></filter>
    <pattern id="brick" width="32" height="16" patternUnits="userSpaceOnUse">
      <rect width="32" height="16" fill="#7a4030"/>
      <path d="M0 7.5 H32 M0 15.5 H32 M8 0 V7.5 M24 8 V16" stroke="#3b2a22" stroke-width="1.4"/>
      <rect x="1" y="1" width="6" height="5" fill="#8f5038" opacity="0.6"/><rect x="17" y="9" width="6" height="5" fill="#6a3527" opacity="0.6"/>
    </pattern>
    <pattern id="brickDark" width="32" height="16" patternUnits="userSpaceOnUse">
      <rect width="32" height="16" fill="#5a3228"/>
      <path d="M0 7.5 H32 M0 15.5 H32 M8 0 V7.5 M24 8 V16" stroke="#2a1d18" stroke-width="1.4"/>
    </pattern>
    <pattern id="boards" width="24" height="64" patternUnits="userSpaceOnUse">
      <rect width="24" height="64" fill="#574633"/>
      <path d="M0.5 0 V64" stroke="#2a2119" stroke-width="1.5"/><rect x="2" width="9" height="64" fill="#7d6646" opacity="0.35"/>
    </pattern>
    <pattern id="corrugated" width="12" height="40" patternUnits="userSpaceOnUse">
      <rect width="12" height="40" fill="#6c706c"/><rect width="4" height="40" fill="#9a9c92" opacity="0.5"/>
      <rect x="8" width="4" height="40" fill="#3b3f40" opacity="0.6"/>
    </pattern>
    <pattern id="ribs" width="14" height="40" patternUnits="userSpaceOnUse">
      <rect width="14" height="40" fill="#fff" opacity="0"/><rect width="3" height="40" fill="#e6e2d3" opacity="0.18"/>
      <rect x="9" width="4" height="40" fill="#14181a" opacity="0.3"/>
    </pattern>
""")

def _parts(markup):
    """The definitions of markup by id, each from its opening line to the next one's."""
    parts, current = {}, None
    for line in markup.split("\n")[1:-1]:
        found = re.match(r'    <\w+ id="(\w+)"', line)
        if found:
            current = found.group(1)
            parts[current] = ""
        parts[current] += line + "\n"
    return parts


SHARED_DEFS = _parts(DEFS)


def defs(*parts):
    """A sheet's definitions: each part the shared one of that id, or else markup of the sheet's own."""
    return "\n" + "".join(SHARED_DEFS.get(part, part) for part in parts)



def content_root(tool_file):
    """The folder a tool writes into: its first argument, or else the project's content folder."""
    if len(sys.argv) > 1:
        return sys.argv[1]
    return os.path.join(os.path.dirname(os.path.abspath(tool_file)), "..", "content")


def shadow(rx, ry=None, cx=0.0):
    ry = ry if ry is not None else max(8.0, rx * 0.07)
    return (f'<ellipse cx="{cx}" cy="1" rx="{rx}" ry="{ry}" fill="{INK}" opacity="0.5" filter="url(#soft)"/>'
            f'<ellipse cx="{cx}" cy="1" rx="{rx * 0.6:.1f}" ry="{ry * 0.6:.1f}" fill="{INK}" opacity="0.3" '
            f'filter="url(#soft)"/>')


# The foliage's ragged edge: noise pushes a plain outline about, so that a crown's clumps have a leafy rim. Two of
# them, which the layers of a crown take in turn, so that each layer's rim wanders its own way, and a third for
# needles, pushed about more along than across.
LEAF_DEFS = "".join(
    f'    <filter id="{name}" x="-20%" y="-20%" width="140%" height="140%">\n'
    f'      <feTurbulence type="fractalNoise" baseFrequency="{frequency}" numOctaves="3" seed="{seed}" result="t"/>\n'
    f'      <feDisplacementMap in="SourceGraphic" in2="t" scale="{scale}" xChannelSelector="R" '
    f'yChannelSelector="G"/>\n'
    f'    </filter>\n' for name, frequency, seed, scale in (("leafEdgeA", "0.045", 8, 24), ("leafEdgeB", "0.06", 3, 20),
                                                       ("needleEdge", "0.11 0.035", 12, 14)))
LEAVES = ("#262e20", "#3d4630", "#56603c", "#767c4a", "#a39d62")  # a crown's tones, from the shade to the sunlit


def foliage(clumps, seed, tones=LEAVES, rim=3.0):
    """A crown of leaves over the clumps (x, y, rx, ry): each clump breaks into smaller rounded blobs, and the blobs
    are laid in layers from dark to light, each layer smaller and further toward the upper left than the one under
    it and kept to fewer blobs the further a blob lies from the crown's lit upper left; so the crown reads as
    clumps lit on their upper left, in shade on their lower right and darkest where they meet. A thin dark rim
    (rim pixels wider than the blobs) outlines the whole. The sheet needs LEAF_DEFS."""
    rng = random.Random(seed)
    blobs = []
    for cx, cy, rx, ry in clumps:
        blobs.append((cx, cy, rx * 0.7, ry * 0.7, rng.random()))  # the clump's body, so that no gap opens in it
        for _ in range(max(2, int(rx * ry / 350))):
            a, d = rng.uniform(0, 2 * math.pi), math.sqrt(rng.random()) * 0.55
            r = rng.uniform(0.38, 0.55)
            blobs.append((cx + math.cos(a) * rx * d, cy + math.sin(a) * ry * d, rx * r, ry * r, rng.random()))
    left, right = min(c[0] - c[2] for c in clumps), max(c[0] + c[2] for c in clumps)
    top, bottom = min(c[1] - c[3] for c in clumps), max(c[1] + c[3] for c in clumps)

    def lit(blob):  # 1 at the crown's upper left, 0 at its lower right
        return 1 - (blob[0] - left) / (right - left) * 0.45 - (blob[1] - top) / (bottom - top) * 0.55

    out = [f'<g filter="url(#leafEdgeA)" fill="{INK}" opacity="0.9">' + "".join(
        f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rx + rim:.1f}" ry="{ry + rim:.1f}"/>' for x, y, rx, ry, _ in blobs)
        + "</g>"]
    # Each layer: how much smaller its blobs are, how far toward the upper left (of their radii), and its share.
    layers = ((0.0, 0.0, 0.0, 2.0), (-0.1, -0.12, -0.14, 1.2), (-0.3, -0.22, -0.28, 0.85), (-0.5, -0.3, -0.38, 0.62),
              (-0.7, -0.34, -0.44, 0.45))
    for k, ((grow, dx, dy, share), tone) in enumerate(zip(layers, tones)):
        kept = "".join(f'<ellipse cx="{x + dx * rx:.1f}" cy="{y + dy * ry:.1f}" rx="{rx * (1 + grow):.1f}" '
                       f'ry="{ry * (1 + grow):.1f}"/>'
                       for x, y, rx, ry, roll in blobs if roll < share * (0.35 + lit((x, y, rx, ry))))
        out.append(f'<g filter="url(#{("leafEdgeB", "leafEdgeA")[k % 2]})" fill="{tone}">{kept}</g>')
    return "".join(out)


def poly(points, fill, extra=""):
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + " Z"
    return f'<path d="{d}" fill="{fill}" {extra}/>'


def shaded(points, fill, grain="grainFine", light="light", outline=True, rust=False):
    """A flat face: its fill, grain over it, the light gradient and a thin outline."""
    out = poly(points, fill)
    if rust:
        out += poly(points, "#8a4a2b", 'filter="url(#rustRun)" opacity="0.9"')
    if grain:
        out += poly(points, "#000", f'filter="url(#{grain})" opacity="0.55"')
    if light:
        out += poly(points, f"url(#{light})")
    if outline:
        out += poly(points, "none", f'stroke="{INK}" stroke-width="2" stroke-linejoin="round"')
    return out


def rect(x, y, w, h):
    return [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]


def block(w, h, depth, front, top, side, rust=False, top_grain="patchy"):
    """A box standing on its foot: the front face w x h, the top going back depth pixels (seen from above, so it
    rises on the picture) and leaning a little to the right, whose right side shows."""
    lean = depth * 0.18
    x0, x1 = -w / 2, w / 2
    out = shaded(rect(x0, -h, w, h), front, rust=rust)
    out += shaded([(x1, 0), (x1, -h), (x1 + lean, -h - depth), (x1 + lean, -depth)], side, light="down", rust=rust)
    out += shaded([(x0, -h), (x1, -h), (x1 + lean, -h - depth), (x0 + lean, -h - depth)], top, grain=top_grain,
                  rust=rust)
    return out


class Sheet:
    """Pieces laid out in rows; each piece is drawn round its foot (0, 0) within its box (w, h) and a pivot."""

    def __init__(self, path, comment, width, *, root, maker, defs=DEFS, xlink=True):
        """root: the content folder the sheet goes under; maker: the tool named in the sheet's comment; defs: the
        gradients, filters and patterns its pieces use; xlink: whether the svg element declares xlink."""
        self.path, self.comment, self.width = path, comment, width
        self.root, self.maker, self.defs, self.xlink = root, maker, defs, xlink
        self.parts, self.sprites = [], {}
        self.x, self.y, self.row_h = PAD, PAD, 0

    def add(self, name, w, h, markup, foot_x=None, foot_y=None, pivot=None, note=""):
        """w x h: the piece's box; (foot_x, foot_y): where its foot lies in the box (default bottom centre)."""
        w, h = int(math.ceil(w)), int(math.ceil(h))
        if self.x + w + PAD > self.width:
            self.x, self.y, self.row_h = PAD, self.y + self.row_h + 2 * PAD, 0
        fx = w / 2 if foot_x is None else foot_x
        fy = h - 6 if foot_y is None else foot_y
        self.parts.append(f'  <!-- {name}: {note} -->' if note else f'  <!-- {name} -->')
        self.parts.append(f'  <g id="{name}" transform="translate({self.x + fx:.1f} {self.y + fy:.1f})">{markup}</g>')
        px, py = pivot if pivot else (fx / w, (h - fy) / h)
        self.sprites[name] = {"rect": [self.x, self.y, w, h], "pivot": [round(px, 3), round(py, 3)]}
        self.x += w + 2 * PAD
        self.row_h = max(self.row_h, h)

    def write(self):
        height = self.y + self.row_h + PAD
        if self.xlink:
            head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                    f'width="{self.width}" height="{height}" viewBox="0 0 {self.width} {height}">')
        else:
            head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{height}" '
                    f'viewBox="0 0 {self.width} {height}">')
        text = [head, f"  <!-- {self.comment} Made by {self.maker}. -->", "  <defs>" + self.defs + "  </defs>"]
        text += self.parts
        text.append("</svg>")
        full = os.path.join(self.root, self.path + ".svg")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write("\n".join(text) + "\n")
        with open(os.path.join(self.root, self.path + ".sheet.json"), "w") as f:
            json.dump({"pixelsPerUnit": 64, "sprites": self.sprites}, f, indent=2)
            f.write("\n")


def window(x, y, w, h, lit=False, broken=False):
    """A window in a wall: frame, glass (lit warm or dark), glazing bars."""
    glass = "url(#warmGlass)" if lit else "#1f2f31"
    out = poly(rect(x - 3, y - 3, w + 6, h + 6), "#3b3f40", f'stroke="{INK}" stroke-width="1.5"')
    out += poly(rect(x, y, w, h), glass)
    if broken:
        out += poly([(x + w * 0.2, y), (x + w * 0.6, y + h * 0.5), (x + w * 0.3, y + h * 0.7), (x, y + h * 0.4)],
                    "#14181a", 'opacity="0.9"')
    if not lit:
        out += poly([(x + 2, y + 2), (x + w * 0.4, y + 2), (x + 2, y + h * 0.5)], "#9aa095", 'opacity="0.25"')
    out += f'<path d="M{x + w / 2} {y} V{y + h} M{x} {y + h / 2} H{x + w}" stroke="#3b3f40" stroke-width="2.5"/>'
    out += poly(rect(x - 5, y + h + 2, w + 10, 5), "#6c706c", f'stroke="{INK}" stroke-width="1"')
    return out


CONTACT_SHADOW = "art/world/shade:contact"  # drawn by tools/draw-ground-decals
CONTACT_BOX = (96, 48)  # its picture's size in pixels
BASE_SHADOW = "art/world/shade:base"  # the shade along a long wall's foot, drawn beside it
BASE_BOX = (160, 48)
LONG_BASE = 3.0  # units: a footprint this wide stands on a wall's foot rather than on a pad
# Long pieces that stand on legs or wheels, lie low or float, and so keep the soft pad.
ON_LEGS = {"fence_wood", "fence_mesh", "fence_side", "boat", "fallen_log", "pipes", "radar_dish", "radar_dish_tilted",
           "radar_mast", "water_tower", "tractor", "pool_table", "wagon"}


def contact_shadow(width_px, colliders=(), name=""):
    """The soft shadow under a standing piece whose picture is width_px wide: a child of its template that lies
    on "Shadows", out of the piece's sorting group, so that it lies under everything standing there. It is about as
    wide as the picture (whose soft rim fades out inside it), as deep as two fifths of its width within bounds,
    and shifted a little to the right, away from the light. A piece whose box collider is LONG_BASE units wide or
    more (a building, a wall, a counter) gets instead the base shade along its foot, as wide as its footprint and
    crisp where it meets the ground, unless it is named in ON_LEGS."""
    long_box = max((c["size"][0] for c in colliders if c.get("type") == "BoxCollider"), default=0)
    if long_box >= LONG_BASE and name not in ON_LEGS:
        w, d = long_box + 0.5, 1.5
        sprite, box, position = BASE_SHADOW, BASE_BOX, [0.2, round(0.3 - 0.25 * d, 2)]
    else:
        w = width_px / 64 * 1.05
        d = min(max(w * 0.38, 0.7), 3.4)
        sprite, box, position = CONTACT_SHADOW, CONTACT_BOX, [round(w * 0.1, 2), round(d * 0.05, 2)]
    return {"name": "Contact shadow", "position": position,
            "scale": [round(w * 64 / box[0], 3), round(d * 64 / box[1], 3)],
            "components": [{"type": "SortOutsideGroups"},
                           {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Shadows"}]}


def template_text(components, children=()):
    """A template's file: its components one a line, then its children."""
    lines = ",\n".join("    " + json.dumps(c) for c in components)
    text = '{\n  "components": [\n' + lines + "\n  ]"
    if children:
        text += ',\n  "children": [\n' + ",\n".join("    " + json.dumps(c) for c in children) + "\n  ]"
    return text + "\n}\n"


def write_templates(root, folder, sheet_path, table, unshaded=()):
    """One template a piece under root/folder, naming its sprite on the sheet. table: name -> (kind, colliders);
    a flat piece lies on the ground, an overhead one over everything, any other stands, sorts by its foot and
    has a contact shadow (but those named in unshaded, such as walls). A sun shadow's caster that a template
    has gained since (its height tuned by eye) is kept."""
    os.makedirs(os.path.join(root, folder), exist_ok=True)
    with open(os.path.join(root, sheet_path + ".sheet.json")) as f:
        rects = {name: sprite["rect"] for name, sprite in json.load(f)["sprites"].items()}
    for name, (kind, colliders) in table.items():
        sprite = f"{sheet_path}:{name}"
        path = os.path.join(root, folder, name + ".json")
        children = []
        if kind == "flat":
            components = [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Ground Details"}]
        elif kind == "overhead":
            components = [{"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Effects"}]
        else:
            components = [{"type": "SortingGroup"}, {"type": "SortingTracker"},
                          {"type": "SpriteRenderer", "sprite": sprite}]
            if os.path.exists(path):
                with open(path) as f:
                    components += [c for c in json.load(f)["components"] if c["type"] == "ShadowCaster"]
            if name not in unshaded:
                children.append(contact_shadow(rects[name][2], colliders, name))
        components += colliders
        with open(path, "w") as f:
            f.write(template_text(components, children))
