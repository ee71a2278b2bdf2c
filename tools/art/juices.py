"""Juice pictures: a glass of each fruit's juice with a slice of that fruit on the rim.

Four glass shapes take turns so that the collection looks varied. 180x240 px.
JUICE_COLOURS is also the palette the juicer layers should use (see README).
"""
import math

import fruits
from fruits import FaceCtx
from svgkit import (OUTLINE, Svg, circle_pts, darker, ellipse_pts, fmt, lighter, poly_d,
                    rounded_rect_pts, smooth_closed, star_pts)

JUICE_COLOURS = {
    "apple": "#ff4a3c", "kiwi": "#8ad62a", "lemon": "#ffe23a", "mango": "#ffac1a",
    "orange": "#ff9416", "pineapple": "#ffd02a", "watermelon": "#ff4a6a", "coconut": "#efe2c8",
    "durian": "#e6d84a", "pear": "#c8e04a", "strawberry": "#ff3a6a", "banana": "#ffe680",
    "grape": "#9a4cd8", "rasberry": "#f0306a",
}


def _clip_y(pts, y0):
    """Keeps the part of a closed polygon below y = y0."""
    flipped = [(y, x) for x, y in pts]
    from svgkit import clip_x
    out = clip_x(flipped, y0, keep_left=False)
    return [(x, y) for y, x in out]


def _glass_tumbler():
    outer = [(28, 58), (152, 58), (138, 218), (130, 228), (50, 228), (42, 218)]
    inner = [(38, 66), (142, 66), (130, 212), (124, 218), (56, 218), (50, 212)]
    return outer, inner, 90, (120, 58)


def _glass_goblet():
    bowl = smooth_closed([(24, 54), (90, 50), (156, 54), (150, 110), (120, 150), (90, 156),
                          (60, 150), (30, 110)], 0.5, 8)
    inner = smooth_closed([(34, 62), (90, 60), (146, 62), (140, 108), (116, 142), (90, 147),
                           (64, 142), (40, 108)], 0.5, 8)
    return bowl, inner, 80, (128, 54)


def _glass_jar():
    outer = rounded_rect_pts(34, 62, 112, 166, 26)
    inner = rounded_rect_pts(44, 74, 92, 144, 20)
    return outer, inner, 100, (118, 62)


def _glass_cup():
    outer = [(36, 78), (144, 78), (132, 226), (48, 226)]
    inner = [(44, 86), (136, 86), (126, 218), (54, 218)]
    return outer, inner, 92, None


GLASSES = [_glass_tumbler, _glass_goblet, _glass_jar, _glass_cup]


def draw_juice(svg, name, colour, kind):
    outer, inner, level, slice_at = GLASSES[kind]()
    if kind == 1:  # goblet stem and foot behind the bowl
        svg.path("M84 150 L82 208 M96 150 L98 208", stroke=OUTLINE, sw=9)
        svg.rect(80, 150, 20, 60, 4, fill="#e8f6ff", stroke=OUTLINE, sw=6)
        svg.ellipse(90, 214, 44, 12, fill="#e8f6ff", stroke=OUTLINE, sw=7)
    if kind == 2:  # jar handle
        svg.path("M146 100 Q178 100 176 140 Q174 180 146 180", stroke=OUTLINE, sw=22)
        svg.path("M146 100 Q178 100 176 140 Q174 180 146 180", stroke="#e8f6ff", sw=10)
    # glass back
    svg.poly([(x, y + 6) for x, y in outer], fill=OUTLINE, stroke=OUTLINE, sw=8)
    svg.poly(outer, fill="#eaf7ff", stroke=OUTLINE, sw=7)
    # juice
    juice = _clip_y(inner, level)
    ys = [p[1] for p in juice]
    grad = svg.linear(0, min(ys), 0, max(ys), [(0, lighter(colour, 0.3)), (1, darker(colour, 0.18))])
    svg.poly(juice, fill=grad)
    xs = [p[0] for p in juice if abs(p[1] - level) < 0.5]
    if len(xs) >= 2:
        x0, x1 = min(xs), max(xs)
        svg.ellipse((x0 + x1) / 2, level, (x1 - x0) / 2, 7, fill=lighter(colour, 0.5))
        for bx, by, br in [(x0 + 22, level + 30, 6), (x1 - 28, level + 60, 4.5),
                           ((x0 + x1) / 2, level + 90, 5), (x0 + 34, level + 100, 3.5)]:
            svg.circle(bx, by, br, fill="#ffffff", opacity=0.45)
    # glass shine
    x_min = min(p[0] for p in inner)
    y_top = min(p[1] for p in inner)
    y_bot = max(p[1] for p in inner)
    svg.path(f"M{fmt(x_min + 12)} {fmt(y_top + 18)} L{fmt(x_min + 16)} {fmt(y_bot - 26)}",
             stroke="#ffffff", sw=9, opacity=0.55)
    svg.poly(outer, fill="none", stroke=OUTLINE, sw=7)
    if kind == 3:  # take-away cup: lid, band and straw
        svg.path("M110 70 L128 12", stroke=OUTLINE, sw=18)
        svg.path("M110 70 L128 12", stroke="#ff5fa8", sw=9)
        svg.path("M112 62 L116 50 M119 40 L123 28", stroke="#ffffff", sw=9)
        svg.rect(26, 64, 128, 22, 11, fill="#ffffff", stroke=OUTLINE, sw=7)
        svg.path("M40 64 Q90 30 140 64 Z", fill="#f4fbff", stroke=OUTLINE, sw=7)
        svg.rect(44, 140, 92, 60, 8, fill=lighter(colour, 0.6), stroke=OUTLINE, sw=5)
        fr = getattr(fruits, name)()
        svg.circle(90, 170, 25, fill=OUTLINE)
        fr.face(FaceCtx(svg, 90, 170, 22, 22))
        return
    # straw
    top_y = min(p[1] for p in outer)
    svg.path(f"M78 {fmt(level + 40)} L60 {fmt(top_y - 44)}", stroke=OUTLINE, sw=18)
    svg.path(f"M78 {fmt(level + 40)} L60 {fmt(top_y - 44)}", stroke="#ffffff", sw=9)
    for k in range(4):
        t0, t1 = 0.25 * k + 0.04, 0.25 * k + 0.14
        ya = top_y - 44 + (level + 40 - top_y + 44) * t0
        yb = top_y - 44 + (level + 40 - top_y + 44) * t1
        xa = 60 + 18 * t0
        xb = 60 + 18 * t1
        svg.path(f"M{fmt(xa)} {fmt(ya)} L{fmt(xb)} {fmt(yb)}", stroke="#ff4b6a", sw=9, cap="butt")
    # fruit slice on the rim
    if slice_at:
        fr = getattr(fruits, name)()
        sx, sy = slice_at
        r = 30
        svg.circle(sx, sy, r + 4, fill=OUTLINE)
        fr.face(FaceCtx(svg, sx, sy, r, r))


def main():
    for i, (name, colour) in enumerate(JUICE_COLOURS.items()):
        svg = Svg(180, 240)
        draw_juice(svg, name, colour, i % 4)
        svg.save("juice_" + name)


if __name__ == "__main__":
    main()
