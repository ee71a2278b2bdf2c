"""Full-screen backgrounds (1080x1920), the board's bottom strip, the defeat score card and the
game logo "Tangy Whirl"."""
import math
import random

import fruits
import letters
from fruits import FaceCtx
from svgkit import OUTLINE, Svg, darker, fmt, star_pts

W, H = 1080, 1920


def _rays(svg, cx, cy, n, colour, opacity, r=2400, twist=0.0):
    for i in range(n):
        a0 = 2 * math.pi * i / n + twist
        a1 = a0 + math.pi / n
        svg.path(f"M{fmt(cx)} {fmt(cy)} L{fmt(cx + r * math.cos(a0))} {fmt(cy + r * math.sin(a0))} "
                 f"L{fmt(cx + r * math.cos(a1))} {fmt(cy + r * math.sin(a1))} Z",
                 fill=colour, opacity=opacity)


def _bokeh(svg, rnd, n, colour, rmin, rmax, opmax, area=(0, 0, W, H)):
    for _ in range(n):
        x = rnd.uniform(area[0], area[2])
        y = rnd.uniform(area[1], area[3])
        r = rnd.uniform(rmin, rmax)
        svg.circle(x, y, r, fill=colour, opacity=round(rnd.uniform(0.03, opmax), 3))


def bg_menu():
    svg = Svg(W, H)
    g = svg.radial(540, 700, 1300, [(0, "#fff3b0"), (0.35, "#ffc94a"), (0.75, "#ff9a2a"),
                                    (1, "#f06a1a")])
    svg.rect(0, 0, W, H, 0, fill=g)
    _rays(svg, 540, 700, 18, "#ffffff", 0.12)
    # the whirl: soft spiral arms
    for k in range(3):
        pts = []
        for i in range(120):
            t = i / 119
            a = t * 4.2 + k * 2 * math.pi / 3
            r = 80 + t * 900
            pts.append((540 + r * math.cos(a), 700 + r * math.sin(a)))
        svg.line(pts, "#ffffff", 70, opacity=0.07)
    rnd = random.Random(2)
    _bokeh(svg, rnd, 40, "#ffffff", 8, 40, 0.25)
    # white fruit silhouettes as a light pattern
    for name, x, y, s, rot in [("orange", 110, 250, 0.9, -20), ("lemon", 960, 400, 0.9, 25),
                               ("strawberry", 120, 1160, 0.9, 15), ("kiwi", 980, 1260, 0.9, -10),
                               ("apple", 880, 110, 0.7, 10), ("watermelon", 200, 1560, 0.8, -25),
                               ("pear", 930, 1560, 0.8, 20), ("pineapple", 80, 760, 0.7, -15),
                               ("banana", 1000, 860, 0.7, 30), ("grape", 420, 120, 0.55, 5)]:
        fr = getattr(fruits, name)()
        svg.group(f"translate({fmt(x - 100 * s)} {fmt(y - 100 * s)}) rotate({rot} {fmt(100 * s)} {fmt(100 * s)}) scale({s})")
        for ly in fr.layers:
            if ly.line or ly.fill == "none" or ly.opacity is not None:
                continue
            svg.poly(ly.pts, fill="#ffffff", opacity=0.16)
        svg.end()
    # a table top along the bottom
    g2 = svg.linear(0, 1640, 0, H, [(0, "#ff8a3a"), (1, "#c8501a")])
    svg.path(f"M0 1700 Q540 1600 {W} 1700 L{W} {H} L0 {H} Z", fill=g2)
    svg.path(f"M0 1700 Q540 1600 {W} 1700", stroke="#ffffff", sw=10, opacity=0.35)
    for row in range(4):
        for k in range(12):
            x = k * 100 + (50 if row % 2 else 0)
            y = 1720 + row * 60
            svg.circle(x, y, 12, fill="#ffffff", opacity=0.12)
    svg.save("bg_menu")


def bg_game():
    svg = Svg(W, H)
    g = svg.linear(0, 0, 0, H, [(0, "#2e7fb8"), (0.45, "#3aa0c8"), (1, "#2a5f9a")])
    svg.rect(0, 0, W, H, 0, fill=g)
    # a soft spotlight where the pieces turn
    spot = svg.radial(540, 640, 720, [(0, "#bff4ff", 0.55), (0.5, "#8fdcf0", 0.18),
                                      (1, "#8fdcf0", 0)])
    svg.circle(540, 640, 720, fill=spot)
    for r in (260, 420, 580):
        svg.circle(540, 640, r, fill="none", stroke="#ffffff", sw=6, opacity=0.06)
    _rays(svg, 540, 640, 24, "#ffffff", 0.035)
    rnd = random.Random(8)
    _bokeh(svg, rnd, 50, "#ffffff", 6, 46, 0.12)
    vignette = svg.radial(540, 800, 1250, [(0, OUTLINE, 0), (0.6, OUTLINE, 0), (1, OUTLINE, 0.35)])
    svg.rect(0, 0, W, H, 0, fill=vignette)
    # diagonal stripes, very faint
    for i in range(-20, 30):
        x = i * 90
        svg.path(f"M{x} 0 L{x + 600} {H}", stroke="#ffffff", sw=22, opacity=0.02)
    svg.save("bg_game")


def _counter(svg, width, height, x0=0):
    """The bottom of the board: a wooden counter top with a gingham cloth hanging from it."""
    top = 60
    shade = svg.linear(0, 0, 0, top, [(0, OUTLINE, 0), (1, OUTLINE, 0.35)])
    svg.rect(x0, 0, width, top, 0, fill=shade)
    wood = svg.linear(0, top, 0, top + 110, [(0, "#f0b070"), (1, "#c87a38")])
    svg.rect(x0, top, width, 110, 0, fill=wood)
    svg.rect(x0, top, width, 18, 0, fill="#ffd7a8")
    svg.rect(x0, top + 18, width, 6, 0, fill=OUTLINE, opacity=0.5)
    rnd = random.Random(5)
    for i in range(3):
        y = top + 44 + i * 28
        pts = [(x0 + width * k / 39, y + 5 * math.sin(k * 0.6 + i * 2) + rnd.uniform(-1.5, 1.5))
               for k in range(40)]
        svg.line(pts, "#8a4a1a", 3, opacity=0.3)
    # gingham cloth: base, vertical and horizontal bands, crossings darker
    cloth_top = top + 100
    cell = 60
    svg.rect(x0, cloth_top, width, height - cloth_top, 0, fill="#fff4f0")
    for k in range(int(width / cell) + 2):
        if k % 2 == 0:
            svg.rect(x0 + k * cell, cloth_top, cell, height - cloth_top, 0, fill="#ff5a5a", opacity=0.45)
    for k in range(int((height - cloth_top) / cell) + 2):
        if k % 2 == 0:
            svg.rect(x0, cloth_top + 20 + k * cell, width, cell, 0, fill="#ff5a5a", opacity=0.45)
    # scalloped hem where the cloth leaves the counter edge
    d = f"M{fmt(x0)} {cloth_top - 6}"
    n = int(width / 60)
    for k in range(n):
        xa = x0 + width * k / n
        xb = x0 + width * (k + 1) / n
        d += f" Q{fmt((xa + xb) / 2)} {cloth_top + 34} {fmt(xb)} {cloth_top - 6}"
    d += f" L{fmt(x0 + width)} {cloth_top - 30} L{fmt(x0)} {cloth_top - 30} Z"
    svg.path(d, fill="#e8f7ff", stroke=OUTLINE, sw=6)
    svg.rect(x0, cloth_top - 36, width, 10, 0, fill=OUTLINE, opacity=0.45)
    low = svg.linear(0, cloth_top, 0, height, [(0, OUTLINE, 0.18), (0.3, OUTLINE, 0), (1, OUTLINE, 0.3)])
    svg.rect(x0, cloth_top, width, height - cloth_top, 0, fill=low)


def bottoms():
    svg = Svg(W, 520)
    _counter(svg, W, 520)
    svg.save("game_bottom")
    svg = Svg(1440, 520)
    _counter(svg, 1440, 520)
    svg.save("pic_game_bottom_ipad")


def score_cards():
    for name, w, h in [("bg_over", 900, 700), ("bg_over_ipad", 1040, 600)]:
        svg = Svg(w + 24, h + 32, slice=(80, 80, 80, 80))
        svg.rect(6, 18, w + 12, h + 12, 56, fill=OUTLINE, opacity=0.35)
        svg.rect(6, 6, w + 12, h + 12, 56, fill=OUTLINE)
        g = svg.linear(0, 12, 0, h, [(0, "#6a4ae0"), (1, "#3a2aa8")])
        svg.rect(12, 12, w, h, 50, fill=g)
        svg.rect(36, 36, w - 48, h - 48, 36, fill="#ffffff", opacity=0.08)
        svg.rect(60, 40, w - 96, 30, 15, fill="#ffffff", opacity=0.18)
        for sx, sy, r in [(90, 110, 16), (w - 70, 150, 12), (120, h - 80, 10), (w - 110, h - 60, 18)]:
            svg.poly(star_pts(sx, sy, r, r * 0.4, 4), fill="#ffffff", opacity=0.7)
        svg.save(name)


def logo():
    svg = Svg(1000, 620)
    # swirl ring behind the words, ending in an arrow head: the whirl
    d = "M150 300 C120 90 880 60 900 260 C915 420 560 560 300 520"
    for col, wdt in [("#ffffff", 66), (OUTLINE, 50), ("#ff4f6a", 32)]:
        svg.path(d, stroke=col, sw=wdt)
    svg.path("M170 270 C170 140 700 90 840 200", stroke="#ffb0c0", sw=10, opacity=0.9)
    svg.path("M256 520 L336 470 L332 570 Z", fill="#ff4f6a", stroke=OUTLINE, sw=8)
    wt, _ = letters.measure("TANGY")
    cap = 150
    s = cap / letters.CAP
    letters.spell(svg, "TANGY", 500 - wt * s / 2, 40, cap, "orange", arc=2.5, halo=1.1)
    ww, _ = letters.measure("WHIRL")
    cap2 = 140
    s2 = cap2 / letters.CAP
    letters.spell(svg, "WHIRL", 585 - ww * s2 / 2, 290, cap2, "green", arc=-2.0, halo=1.1)
    # orange slice with leaves
    for ang in (-150, -95):
        svg.poly(fruits._leaf(150, 360, 78, 24, ang), fill="#ffffff", stroke="#ffffff", sw=30)
    svg.circle(150, 440, 108, fill="#ffffff")
    for ang in (-150, -95):
        leaf = fruits._leaf(150, 360, 78, 24, ang)
        svg.poly(leaf, fill="#5cc43a", stroke=OUTLINE, sw=7)
    orange = fruits.orange()
    svg.circle(150, 440, 96, fill=OUTLINE)
    orange.face(FaceCtx(svg, 150, 440, 88, 88))
    for sx, sy, r in [(70, 110, 26), (940, 430, 22), (960, 90, 16), (520, 590, 14)]:
        svg.poly(star_pts(sx, sy, r, r * 0.35, 4), fill="#ffffff")
    svg.save("logo")


def main():
    bg_menu()
    bg_game()
    bottoms()
    score_cards()
    logo()


if __name__ == "__main__":
    main()
