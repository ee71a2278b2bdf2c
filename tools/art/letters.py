"""Chunky outlined block lettering drawn with paths (the game's SVG reader has no text).

Each glyph is a stroke skeleton in a box 10 units high (y down). A word is drawn as layered
strokes of the same skeleton: a dark drop base, the dark outline, a darker side colour that
shows below the face as depth, the gradient face and a thin shine. All outlines are drawn
before all faces, so neighbouring letters merge into one sticker-like shape.

    python3 letters.py            # writes every word sprite listed in WORDS
    spell(svg, "TAP", ...)        # draws into an Svg, for other generators
"""
import math

from svgkit import OUTLINE, Svg, fmt

CAP = 10.0
STROKE = 3.3   # face stroke width in glyph units
RIM = 1.15     # dark outline beyond the face, each side
DEPTH = 0.95   # how far the side colour shows below the face
GAP = 0.9      # extra space between letters (negative merges outlines more)

O_SHAPE = "M{m} 0 C{a} 0 0 2.5 0 5 C0 7.5 {a} 10 {m} 10 C{b} 10 {w} 7.5 {w} 5 C{w} 2.5 {b} 0 {m} 0 Z"


def _o(w):
    return O_SHAPE.format(m=fmt(w / 2), a=fmt(w * 0.16), b=fmt(w * 0.84), w=fmt(w))


GLYPHS = {
    "A": (6.2, "M0 10 L3.1 0 L6.2 10 M1.3 6.6 L4.9 6.6"),
    "B": (5.4, "M0 5 L0 0 L3 0 C5.4 0 5.4 5 3 5 L0 5 L0 10 L3.3 10 C6 10 6 5 3.3 5"),
    "C": (5.6, "M5.6 1.7 C4.8 0.5 3.9 0 3 0 C0.9 0 0 2.6 0 5 C0 7.4 0.9 10 3 10 C3.9 10 4.8 9.5 5.6 8.3"),
    "D": (5.8, "M0 0 L0 10 L2.4 10 C5.2 10 5.8 7.2 5.8 5 C5.8 2.8 5.2 0 2.4 0 Z"),
    "E": (4.8, "M4.8 0 L0 0 L0 10 L4.8 10 M0 5 L4 5"),
    "F": (4.8, "M4.8 0 L0 0 L0 10 M0 5 L4 5"),
    "G": (6.0, "M5.7 1.7 C4.9 0.5 4 0 3.1 0 C0.9 0 0 2.6 0 5 C0 7.4 0.9 10 3.1 10 C5 10 6 8.6 6 6.2 L3.4 6.2"),
    "H": (5.8, "M0 0 L0 10 M5.8 0 L5.8 10 M0 5 L5.8 5"),
    "I": (0.0, "M0 0 L0 10"),
    "J": (4.4, "M4.4 0 L4.4 7 C4.4 9 3.4 10 2.2 10 C1 10 0.2 9.3 0 8"),
    "K": (5.6, "M0 0 L0 10 M5.4 0 L0.4 6 M2.1 4.4 L5.6 10"),
    "L": (4.8, "M0 0 L0 10 L4.8 10"),
    "M": (7.2, "M0 10 L0 0 L3.6 6.2 L7.2 0 L7.2 10"),
    "N": (6.0, "M0 10 L0 0 L6 10 L6 0"),
    "O": (6.4, _o(6.4)),
    "P": (5.2, "M0 10 L0 0 L2.9 0 C5.9 0 5.9 5.6 2.9 5.6 L0 5.6"),
    "Q": (6.4, _o(6.4) + " M3.9 7 L6.7 10.3"),
    "R": (5.5, "M0 10 L0 0 L2.9 0 C5.9 0 5.9 5.6 2.9 5.6 L0 5.6 M2.6 5.6 L5.5 10"),
    "S": (5.4, "M5.2 1.5 C4.5 0.4 3.6 0 2.7 0 C1.2 0 0.2 1 0.2 2.5 C0.2 5.5 5.4 4.5 5.4 7.5 C5.4 9 4.2 10 2.7 10 C1.6 10 0.6 9.5 0 8.5"),
    "T": (6.0, "M0 0 L6 0 M3 0 L3 10"),
    "U": (5.8, "M0 0 L0 6.5 C0 8.8 1.3 10 2.9 10 C4.5 10 5.8 8.8 5.8 6.5 L5.8 0"),
    "V": (6.2, "M0 0 L3.1 10 L6.2 0"),
    "W": (8.4, "M0 0 L1.9 10 L4.2 3.4 L6.5 10 L8.4 0"),
    "X": (6.0, "M0 0 L6 10 M6 0 L0 10"),
    "Y": (6.0, "M0 0 L3 5 L6 0 M3 5 L3 10"),
    "Z": (5.6, "M0 0 L5.6 0 L0 10 L5.6 10"),
    "0": (5.6, _o(5.6)),
    "1": (2.2, "M0 2 L2.2 0 L2.2 10"),
    "2": (5.6, "M0.2 2.3 C0.6 0.8 1.6 0 3 0 C4.6 0 5.6 1.1 5.6 2.7 C5.6 5 0 7.4 0 10 L5.6 10"),
    "3": (5.6, "M0.2 1.2 C0.8 0.4 1.8 0 2.8 0 C4.4 0 5.4 1 5.4 2.5 C5.4 4 4.2 4.9 2.6 4.9 C4.4 4.9 5.6 6 5.6 7.5 C5.6 9 4.4 10 2.8 10 C1.6 10 0.6 9.5 0 8.6"),
    "4": (6.0, "M4.3 10 L4.3 0 L0 7 L6 7"),
    "5": (5.6, "M5.2 0 L0.8 0 L0.3 4.6 C1.1 4.1 2 3.9 2.8 3.9 C4.5 3.9 5.6 5.2 5.6 6.9 C5.6 8.7 4.4 10 2.7 10 C1.5 10 0.6 9.5 0 8.6"),
    "6": (5.6, "M5 0.8 C4.3 0.3 3.6 0 2.9 0 C0.9 0 0 2.6 0 5.5 C0 8.4 1.1 10 2.9 10 C4.6 10 5.6 8.8 5.6 7.1 C5.6 5.3 4.5 4.2 2.9 4.2 C1.6 4.2 0.5 5 0.1 6"),
    "7": (5.6, "M0 0 L5.6 0 L2 10"),
    "8": (5.6, "M2.8 4.8 C1.3 4.8 0.4 3.8 0.4 2.4 C0.4 1 1.4 0 2.8 0 C4.2 0 5.2 1 5.2 2.4 C5.2 3.8 4.3 4.8 2.8 4.8 C1.1 4.8 0 5.9 0 7.4 C0 9 1.2 10 2.8 10 C4.4 10 5.6 9 5.6 7.4 C5.6 5.9 4.5 4.8 2.8 4.8 Z"),
    "9": (5.6, "M0.6 9.2 C1.3 9.7 2 10 2.7 10 C4.7 10 5.6 7.4 5.6 4.5 C5.6 1.6 4.5 0 2.7 0 C1 0 0 1.2 0 2.9 C0 4.7 1.1 5.8 2.7 5.8 C4 5.8 5.1 5 5.5 4"),
    "+": (6.0, "M0 5 L6 5 M3 2 L3 8"),
    "-": (4.0, "M0 5 L4 5"),
    "!": (0.0, "M0 0 L0 6.2 M0 9.9 L0 10"),
    "?": (5.4, "M0.2 2 C0.6 0.7 1.6 0 2.9 0 C4.4 0 5.4 1 5.4 2.4 C5.4 4.6 2.8 4.6 2.8 6.8 M2.8 9.9 L2.8 10"),
    ".": (0.0, "M0 9.9 L0 10"),
    ",": (0.6, "M0.6 9.6 L0 11.2"),
    ":": (0.0, "M0 3.6 L0 3.7 M0 9.9 L0 10"),
    "'": (0.0, "M0 0 L0 2.6"),
    "x": (5.0, "M0.4 3.6 L4.6 10 M4.6 3.6 L0.4 10"),
    "/": (4.2, "M0 10 L4.2 0"),
    "%": (7.0, "M0 10 L7 0 M1.5 0.2 L1.5 2.6 M5.5 7.4 L5.5 9.8"),
    " ": (2.6, ""),
}

SCHEMES = {
    # top of face, bottom of face, side (depth) colour
    "green": ("#d8ff6a", "#3cc21a", "#17740f"),
    "yellow": ("#fff59a", "#ffb000", "#c25a06"),
    "blue": ("#b8f6ff", "#2496f2", "#1845a8"),
    "red": ("#ffb0a0", "#f0302c", "#8e1020"),
    "orange": ("#ffe27a", "#ff7a12", "#b03a08"),
    "pink": ("#ffc8ee", "#ff4fa8", "#a3186a"),
    "purple": ("#e6c8ff", "#9a4cf0", "#54209a"),
    "white": ("#ffffff", "#dfe8f5", "#7d8ca8"),
    "gold": ("#fff7b0", "#ffc21a", "#b86a00"),
}


def advance(ch):
    return GLYPHS.get(ch, GLYPHS[" "])[0] + STROKE + GAP


def measure(word):
    """Width and height in glyph units, including outline and depth."""
    w = sum(advance(c) for c in word) - GAP
    pad = STROKE / 2 + RIM
    return w - STROKE + 2 * pad, CAP + 2 * pad + DEPTH + 0.3


def _layout(word, arc):
    """Glyph origins and tilts; arc > 0 bends the baseline into a smile."""
    pad = STROKE / 2 + RIM
    total, _ = measure(word)
    x = pad
    out = []
    for ch in word:
        w = GLYPHS.get(ch, GLYPHS[" "])[0]
        mid = x + w / 2 - total / 2
        k = arc / max(total / 2, 1e-6) ** 2
        dy = k * mid * mid
        ang = math.degrees(math.atan(2 * k * mid))
        out.append((ch, x, pad + dy, ang, w))
        x += advance(ch)
    return out


def spell(svg, word, x, y, cap_px, scheme="yellow", arc=0.0, shine=True, halo=0.0):
    """Draws word with its top-left corner (outline included) at (x, y), letters cap_px high."""
    top, bottom, side = SCHEMES[scheme]
    s = cap_px / CAP
    glyphs = _layout(word, arc)
    wide = STROKE + 2 * RIM

    def glyph_group(ch, gx, gy, ang, w, dx, dy):
        cx = gx + w / 2
        return (f'<g transform="translate({fmt(gx + dx)} {fmt(gy + dy)}) '
                f'rotate({fmt(ang)} {fmt(w / 2)} 5)">')

    svg.group(f"translate({fmt(x)} {fmt(y)}) scale({s:.4f})")
    face = svg.linear(0, -STROKE / 2, 0, CAP + STROKE / 2,
                      [(0, top), (0.45, top), (0.55, bottom), (1, bottom)])
    layers = []
    if halo:  # a white sticker rim outside the dark outline, for busy backgrounds
        layers.append(("#ffffff", wide + 2 * halo, 0, DEPTH * 0.5, None))
    layers += [
        (OUTLINE, wide, 0, DEPTH, None),   # drop base
        (OUTLINE, wide, 0, 0, None),       # outline
        (side, STROKE, 0, DEPTH, None),    # depth below the face
        (face, STROKE, 0, 0, None),        # face
    ]
    if shine:
        layers.append(("#ffffff", STROKE * 0.26, -0.42, -0.5, 0.55))
    for colour, width, dx, dy, op in layers:
        for ch, gx, gy, ang, w in glyphs:
            d = GLYPHS.get(ch, GLYPHS[" "])[1]
            if not d:
                continue
            svg.add(glyph_group(ch, gx, gy, ang, w, dx, dy))
            svg.path(d, fill="none", stroke=colour, sw=width, opacity=op)
            svg.add("</g>")
    svg.end()
    w, h = measure(word)
    return w * s, (h + abs(arc)) * s


def word_sprite(name, word, cap_px, scheme, arc=0.0, margin=8):
    w, h = measure(word)
    s = cap_px / CAP
    ext = abs(arc) * s
    svg = Svg(math.ceil(w * s + 2 * margin), math.ceil(h * s + ext + 2 * margin))
    spell(svg, word, margin, margin + (0 if arc >= 0 else ext), cap_px, scheme, arc)
    svg.save(name)


# Praise words and the short literal titles of the game.
# The praise words pop to 2.5 times their size over the cut fruit: at these sizes even the
# widest stays within a phone-wide screen at the top of its pop.
WORDS = [
    ("fatalhit_green", "FATAL HIT!", 42, "green", 2.5),
    ("accurate_green", "ACCURATE!", 42, "green", 2.5),
    ("wonderful_green", "WONDERFUL!", 42, "green", 2.5),
    ("welldone_yellow", "WELL DONE!", 42, "yellow", 2.5),
    ("great_yellow", "GREAT!", 48, "yellow", 2.0),
    ("goodjob_yellow", "GOOD JOB!", 42, "yellow", 2.5),
    ("cool_yellow", "COOL!", 48, "yellow", 2.0),
    ("amazing_yellow", "AMAZING!", 42, "yellow", 2.5),
    ("awesome_blue", "AWESOME!", 45, "blue", 2.5),
    ("great_blue", "GREAT!", 50, "blue", 2.0),
    ("fantastic_blue", "FANTASTIC!", 43, "blue", 2.5),
    ("text_tap", "TAP", 90, "white", 0),
    ("text_cool", "COOL!", 90, "yellow", 1.5),
    ("text_crazy_level", "CRAZY LEVEL", 90, "red", 2.0),
    ("text_bonus", "BONUS!", 96, "gold", 2.0),
    ("text_all", "ALL!", 96, "pink", 1.5),
    ("text_new", "NEW", 40, "red", 0),
    ("text_vip", "VIP", 60, "gold", 0),
    ("text_free", "FREE", 48, "green", 0),
    ("text_new_best", "NEW BEST!", 70, "orange", 2.0),
    ("text_ready", "READY?", 90, "blue", 1.5),
    ("text_go", "GO!", 110, "green", 0),
    ("text_level_clear", "LEVEL CLEAR!", 80, "yellow", 2.5),
    ("text_game_over", "GAME OVER", 86, "red", 2.0),
    ("text_x3", "x3", 70, "gold", 0),
    ("text_x2", "x2", 70, "gold", 0),
]


def main():
    for name, word, cap, scheme, arc in WORDS:
        word_sprite(name, word, cap, scheme, arc)
    for ch in "0123456789+x":
        word_sprite("digit_" + {"+": "plus", "x": "times"}.get(ch, ch), ch, 64, "white")


if __name__ == "__main__":
    main()
