"""Juice pictures named as the juice table names them: "cup_<fruit>" level-end cups (and two
mixes), "glass_<colour>" in-game glasses, "cup_crazy_<metal>" bonus-level cups.

Four glass shapes take turns so that the collection looks varied. 180x240 px.
JUICE_COLOURS is also the palette the juicer layers should use (see README).
"""

import fruits
from fruits import FaceCtx
from svgkit import OUTLINE, Svg, darker, fmt, lighter, rounded_rect_pts, smooth_closed, star_pts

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


def draw_juice(svg, name, colour, kind, layers=None, metal=None):
    outer, inner, level, slice_at = GLASSES[kind]()
    if kind == 1:  # goblet stem and foot behind the bowl
        foot = metal or "#e8f6ff"
        svg.path("M84 150 L82 208 M96 150 L98 208", stroke=OUTLINE, sw=9)
        svg.rect(80, 150, 20, 60, 4, fill=foot, stroke=OUTLINE, sw=6)
        svg.ellipse(90, 214, 44, 12, fill=foot, stroke=OUTLINE, sw=7)
        if metal:
            svg.circle(90, 178, 16, fill=lighter(metal, 0.3), stroke=OUTLINE, sw=5)
            svg.poly(star_pts(90, 179, 10, 4, 5), fill="#ffffff")
    if kind == 2:  # jar handle
        svg.path("M146 100 Q178 100 176 140 Q174 180 146 180", stroke=OUTLINE, sw=22)
        svg.path("M146 100 Q178 100 176 140 Q174 180 146 180", stroke="#e8f6ff", sw=10)
    # glass back
    svg.poly([(x, y + 6) for x, y in outer], fill=OUTLINE, stroke=OUTLINE, sw=8)
    svg.poly(outer, fill="#eaf7ff", stroke=OUTLINE, sw=7)
    # juice
    juice = _clip_y(inner, level)
    ys = [p[1] for p in juice]
    if layers:
        # stacked colours, top layer first in the list
        span = (max(ys) - level) / len(layers)
        stops = []
        for i, col in enumerate(layers):
            stops += [(round(i / len(layers) + 0.02, 3), lighter(col, 0.15)),
                      (round((i + 1) / len(layers) - 0.02, 3), col)]
        grad = svg.linear(0, level, 0, max(ys), stops)
    else:
        grad = svg.linear(0, min(ys), 0, max(ys),
                          [(0, lighter(colour, 0.3)), (1, darker(colour, 0.18))])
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
    if metal:
        top = min(p[1] for p in outer)
        xs_top = [p[0] for p in outer if abs(p[1] - top) < 8]
        svg.rect(min(xs_top) - 4, top - 8, max(xs_top) - min(xs_top) + 8, 16, 8,
                 fill=metal, stroke=OUTLINE, sw=6)
        for sx, sy, r in [(40, 30, 12), (150, 40, 9), (28, 130, 7)]:
            svg.poly(star_pts(sx, sy, r, r * 0.3, 4), fill="#ffffff")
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
    if metal:  # bonus cups: a coin and sparkles instead of a straw
        from ui import draw_coin
        draw_coin(svg, 90, level + 6, 26)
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
    if slice_at and name:
        fr = getattr(fruits, name)()
        sx, sy = slice_at
        r = 30
        svg.circle(sx, sy, r + 4, fill=OUTLINE)
        fr.face(FaceCtx(svg, sx, sy, r, r))


# Names as the juice table gives them: level-end cups, in-game glasses, bonus cups.
IN_GAME = {"glass_red": ("#ff4a4a", "strawberry"), "glass_orange": ("#ff9416", "orange"),
           "glass_yellow": ("#ffe23a", "lemon"), "glass_green": ("#8ad62a", "kiwi"),
           "glass_purple": ("#9a4cd8", "grape")}
BONUS = {"cup_crazy_gold": ("#ffc21a", "#ffd23a"), "cup_crazy_silver": ("#d8e0ea", "#7fd8ff"),
         "cup_crazy_bronze": ("#e59a55", "#ff8a3a")}


def main():
    for i, (name, colour) in enumerate(JUICE_COLOURS.items()):
        svg = Svg(180, 240)
        draw_juice(svg, name, colour, i % 4)
        svg.save("cup_" + name)
    svg = Svg(180, 240)
    draw_juice(svg, "pineapple", "#ffb02e", 0, layers=["#ffd02a", "#ff9416", "#ff4a6a"])
    svg.save("cup_tropical")
    svg = Svg(180, 240)
    draw_juice(svg, "strawberry", "#f0306a", 2, layers=["#ff6a9a", "#f0306a", "#9a4cd8"])
    svg.save("cup_berry_mix")
    for name, (colour, fruit) in IN_GAME.items():
        svg = Svg(180, 240)
        draw_juice(svg, fruit, colour, 0)
        svg.save(name)
    for name, (metal, colour) in BONUS.items():
        svg = Svg(180, 240)
        draw_juice(svg, None, colour, 1, layers=[lighter(colour, 0.2), colour, darker(colour, 0.1)],
                   metal=metal)
        svg.save(name)


if __name__ == "__main__":
    main()
