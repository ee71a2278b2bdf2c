"""Achievement title badges "cj_<id>", one per row of Config/achievement_list.json.

A rosette in the row's front colour holds a symbol of what the row counts (the fruit itself
for fruit rows), the tier shows as the rim metal and the stars, and the ribbon carries the
target number drawn with the block lettering. 220x240 px.
"""
import json
import math
import os

import fruits
import icons
import juices
import letters
from svgkit import OUTLINE, Svg, darker, embed, lighter, star_pts

CONFIG = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Config")
METALS = [("#e59a55", "#a85a20"), ("#d8e0ea", "#8a96a8"), ("#ffd23a", "#c07800")]


def _hex(c):
    r, g, b = (int(v) for v in c.split(","))
    return f"#{r:02x}{g:02x}{b:02x}"


def _short(n):
    if n >= 1000 and n % 1000 == 0:
        return f"{n // 1000}K"
    return str(n)


def _fruit_names():
    try:
        t = json.load(open(os.path.join(CONFIG, "fruit_list.json")))
        return dict(zip(t["id"], t["name"]))
    except OSError:
        return {}


def _symbol(svg, kind, fruit, names, cx, cy):
    if kind == 1 and fruit in names and hasattr(fruits, names[fruit]):
        fr = getattr(fruits, names[fruit])()
        embed(svg, fruits.render_whole(fr), cx - 62, cy - 64, 0.62)
    elif kind == 2:
        icons.draw_icon(svg, "shop", cx - 46, cy - 48, 92)
    elif kind == 3:
        icons.draw_icon(svg, "challenge", cx - 46, cy - 48, 92)
    elif kind in (4, 7):
        cup = Svg(180, 240)
        juices.draw_juice(cup, "orange" if kind == 4 else "strawberry",
                          "#ff9416" if kind == 4 else "#ff3a6a", 0 if kind == 4 else 1)
        embed(svg, cup, cx - 40, cy - 56, 0.45)
    elif kind == 5:
        icons.draw_icon(svg, "achievement", cx - 46, cy - 48, 92)
    else:
        for name, dx, dy in (("lemon", -30, -4), ("orange", 26, -4), ("apple", -2, -26)):
            embed(svg, fruits.render_whole(getattr(fruits, name)()), cx + dx - 40, cy + dy - 38, 0.4)


def badge(row, names, tier, tiers):
    svg = Svg(220, 240)
    cx, cy = 110, 104
    face = _hex(row["frontcolor"])
    if face.lower() == "#ffffff":
        face = "#7fc8ff"
    metal = METALS[2] if row["type"] == 1 else METALS[min(2, tier * 3 // max(tiers, 1))]
    # rosette: scalloped rim, metal ring, coloured face
    pts = []
    for i in range(48):
        a = 2 * math.pi * i / 48
        r = 92 if i % 2 == 0 else 84
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    svg.poly([(x, y + 6) for x, y in pts], fill=OUTLINE, stroke=OUTLINE, sw=8)
    svg.poly(pts, fill=metal[0], stroke=OUTLINE, sw=7)
    svg.circle(cx, cy, 70, fill=OUTLINE)
    g = svg.radial(cx - 24, cy - 30, 100, [(0, lighter(face, 0.55)), (0.55, face),
                                           (1, darker(face, 0.3))])
    svg.circle(cx, cy, 64, fill=g)
    svg.ellipse(cx, cy - 36, 40, 16, fill="#ffffff", opacity=0.25)
    _symbol(svg, row["type"], row["fruit"], names, cx, cy)
    # ribbon with the target
    label = _short(row["target"]) if row["type"] != 4 else "1"
    svg.path("M18 176 L44 166 L44 214 L18 224 L28 200 Z", fill=darker(metal[1], 0.2),
             stroke=OUTLINE, sw=6)
    svg.path("M202 176 L176 166 L176 214 L202 224 L192 200 Z", fill=darker(metal[1], 0.2),
             stroke=OUTLINE, sw=6)
    svg.path("M34 164 Q110 150 186 164 L186 210 Q110 196 34 210 Z", fill=metal[1], stroke=OUTLINE,
             sw=7)
    w, h = letters.measure(label)
    cap = min(30, 30 * 118 / (w * 3.0))
    s = cap / letters.CAP
    letters.spell(svg, label, cx - w * s / 2, 186 - h * s / 2, cap, "white")
    # tier stars
    n = min(tier + 1, 5)
    for i in range(n):
        x = cx + (i - (n - 1) / 2) * 26
        svg.poly(star_pts(x, 20, 13, 6, 5), fill="#ffe46a", stroke=OUTLINE, sw=4)
    return svg


def main():
    table = json.load(open(os.path.join(CONFIG, "achievement_list.json")))
    rows = [dict(zip(table.keys(), vals)) for vals in zip(*table.values())]
    names = _fruit_names()
    # tier = position inside the run of equal types (fruit rows are one tier each)
    run_start = 0
    for i, row in enumerate(rows):
        if i > 0 and rows[i - 1]["type"] != row["type"]:
            run_start = i
        run_end = run_start
        while run_end + 1 < len(rows) and rows[run_end + 1]["type"] == row["type"]:
            run_end += 1
        tiers = run_end - run_start + 1
        tier = 0 if row["type"] == 1 else i - run_start
        badge(row, names, tier, tiers).save(f"cj_{row['id']}")


if __name__ == "__main__":
    main()
