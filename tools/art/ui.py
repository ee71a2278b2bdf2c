"""Currency icons, pill buttons, weapon tiles, page dots, panels, ribbons, hearts, bars,
the skill bar, medals, sign-in blocks and the reel lights."""
import math

from svgkit import OUTLINE, Svg, darker, fmt, lighter, mix, star_pts


# ---- currency ---------------------------------------------------------------------
def draw_coin(svg, cx, cy, r):
    svg.ellipse(cx, cy + r * 0.12, r + 3, r + 3, fill=OUTLINE)
    svg.circle(cx, cy, r + 3, fill=OUTLINE)
    svg.circle(cx, cy + r * 0.1, r - 2, fill="#c97800")
    face = svg.radial(cx - r * 0.35, cy - r * 0.4, r * 1.5,
                      [(0, "#fff6a8"), (0.45, "#ffcc1e"), (1, "#f09a00")])
    svg.circle(cx, cy - r * 0.03, r - 4, fill=face)
    svg.circle(cx, cy - r * 0.03, r * 0.68, fill="none", stroke="#e08a00", sw=r * 0.08)
    svg.poly(star_pts(cx, cy - r * 0.02, r * 0.45, r * 0.2, 5), fill="#ffe46a",
             stroke="#d98200", sw=r * 0.07)
    svg.ellipse(cx - r * 0.35, cy - r * 0.5, r * 0.3, r * 0.14, fill="#ffffff", opacity=0.6,
                rot=-35)


def draw_diamond(svg, cx, cy, s):
    """A cut gem, s = half width."""
    top, girdle, bottom = cy - s * 0.62, cy - s * 0.2, cy + s * 0.85
    outline = [(cx - s * 0.55, top), (cx + s * 0.55, top), (cx + s, girdle), (cx, bottom),
               (cx - s, girdle)]
    svg.poly([(x, y + s * 0.1) for x, y in outline], fill=OUTLINE, stroke=OUTLINE, sw=8)
    svg.poly(outline, fill="#35c6ff", stroke=OUTLINE, sw=7)
    facets = [
        ([(cx - s * 0.55, top), (cx + s * 0.55, top), (cx + s * 0.3, girdle), (cx - s * 0.3, girdle)], "#a8f0ff"),
        ([(cx - s * 0.55, top), (cx - s * 0.3, girdle), (cx - s, girdle)], "#7ae2ff"),
        ([(cx + s * 0.55, top), (cx + s, girdle), (cx + s * 0.3, girdle)], "#1ea4f0"),
        ([(cx - s, girdle), (cx - s * 0.3, girdle), (cx, bottom)], "#4cd2ff"),
        ([(cx - s * 0.3, girdle), (cx + s * 0.3, girdle), (cx, bottom)], "#26b4f8"),
        ([(cx + s * 0.3, girdle), (cx + s, girdle), (cx, bottom)], "#128ad8"),
    ]
    for pts, col in facets:
        svg.poly(pts, fill=col, stroke="#0e6fb8", sw=1.5)
    svg.poly(outline, fill="none", stroke=OUTLINE, sw=7)
    svg.poly([(cx - s * 0.4, top + s * 0.1), (cx - s * 0.1, top + s * 0.1), (cx - s * 0.3, girdle - s * 0.05)],
             fill="#ffffff", opacity=0.8)
    svg.poly(star_pts(cx + s * 0.55, top - s * 0.05, s * 0.22, s * 0.06, 4, -90), fill="#ffffff")


def currency():
    svg = Svg(100, 104)
    draw_coin(svg, 50, 50, 44)
    svg.save("coin")
    svg = Svg(100, 100)
    draw_diamond(svg, 50, 48, 44)
    svg.save("diamond")
    # piles for shop and prize pictures
    svg = Svg(180, 160)
    for x, y in [(52, 104), (128, 104), (90, 96), (70, 66), (112, 66), (90, 40)]:
        draw_coin(svg, x, y, 34)
    svg.save("coin_pile")
    svg = Svg(180, 160)
    for x, y, s in [(52, 100, 36), (128, 100, 36), (90, 66, 42)]:
        draw_diamond(svg, x, y, s)
    svg.save("diamond_pile")


# ---- pill buttons -----------------------------------------------------------------
def pill(svg, x, y, w, h, colour, r=None):
    r = h / 2 if r is None else r
    svg.rect(x - 4, y - 4 + h * 0.1, w + 8, h + 8, r + 4, fill=OUTLINE)
    svg.rect(x - 4, y - 4, w + 8, h + 8, r + 4, fill=OUTLINE)
    svg.rect(x, y + h * 0.1, w, h * 0.9, r, fill=darker(colour, 0.35))
    face = svg.linear(0, y, 0, y + h * 0.88, [(0, lighter(colour, 0.4)), (0.5, colour),
                                              (1, darker(colour, 0.08))])
    svg.rect(x, y, w, h * 0.88, r, fill=face)
    svg.rect(x + r * 0.5, y + h * 0.1, w - r, h * 0.28, h * 0.14, fill="#ffffff", opacity=0.3)


PILLS = {"btn_cyan": "#1fc8e0", "btnY": "#ffbf1a", "btnB": "#2f8ff0", "btn_green": "#3cc43a",
         "btn_red": "#f0443a", "btn_gray": "#9aa3b5", "btn_orange": "#ff8a1a",
         "btn_purple": "#9a55f0", "btn_pink": "#ff5fa8"}


def buttons():
    for name, col in PILLS.items():
        svg = Svg(380, 150, slice=(76, 30, 76, 30))
        pill(svg, 10, 8, 360, 124, col)
        svg.save(name)
    svg = Svg(260, 120, slice=(60, 24, 60, 24))
    pill(svg, 8, 8, 244, 96, "#3cc43a")
    svg.save("btn_small_green")
    svg = Svg(260, 120, slice=(60, 24, 60, 24))
    pill(svg, 8, 8, 244, 96, "#ff8a1a")
    svg.save("btn_small_orange")


# ---- weapon tiles -----------------------------------------------------------------
TILE_COLOURS = {1: "#4aa8ff", 2: "#a45cf5", 3: "#ff9a1a", 4: "#3cc43a", 5: "#ff5fa8"}


def tile(svg, x, y, w, h, colour, locked):
    r = 26
    svg.rect(x - 4, y - 4 + 6, w + 8, h + 8, r + 4, fill=OUTLINE)
    svg.rect(x - 4, y - 4, w + 8, h + 8, r + 4, fill=OUTLINE)
    if locked:
        base = mix(colour, "#5a6478", 0.65)
        svg.rect(x, y, w, h, r, fill=darker(base, 0.25))
        inner = svg.linear(0, y, 0, y + h, [(0, darker(base, 0.1)), (1, darker(base, 0.45))])
        svg.rect(x + 10, y + 10, w - 20, h - 20, r - 8, fill=inner)
        for i in range(-3, 4):
            x0 = x + w / 2 + i * 40
            svg.path(f"M{fmt(x0 - 50)} {fmt(y + h - 14)} L{fmt(x0 + 50)} {fmt(y + 14)}",
                     stroke="#ffffff", sw=10, opacity=0.05)
    else:
        svg.rect(x, y, w, h, r, fill=darker(colour, 0.25))
        inner = svg.radial(x + w * 0.5, y + h * 0.35, w * 0.75,
                           [(0, lighter(colour, 0.55)), (0.6, colour), (1, darker(colour, 0.15))])
        svg.rect(x + 10, y + 10, w - 20, h - 20, r - 8, fill=inner)
        svg.rect(x + 18, y + 16, w - 36, h * 0.22, h * 0.1, fill="#ffffff", opacity=0.22)
        for cx, cy in [(x + 30, y + h - 30), (x + w - 30, y + 30)]:
            svg.poly(star_pts(cx, cy, 9, 3, 4), fill="#ffffff", opacity=0.6)


def weapon_tiles():
    for t, col in TILE_COLOURS.items():
        svg = Svg(220, 226, slice=(48, 48, 48, 48))
        tile(svg, 10, 8, 200, 200, col, False)
        svg.save(f"WeaponBG{t}")
        svg = Svg(220, 226, slice=(48, 48, 48, 48))
        tile(svg, 10, 8, 200, 200, col, True)
        svg.save(f"WeaponBG{t}1")
    svg = Svg(220, 226)
    tile(svg, 10, 8, 200, 200, "#ffd23a", False)
    svg.save("weapon_tile_selected")
    # big stage behind the shown weapon
    svg = Svg(560, 420)
    svg.ellipse(280, 360, 230, 44, fill=OUTLINE, opacity=0.25)
    glow = svg.radial(280, 200, 260, [(0, "#ffffff", 0.8), (0.5, "#bfe6ff", 0.35), (1, "#bfe6ff", 0)])
    svg.circle(280, 200, 260, fill=glow)
    svg.save("weapon_stage")
    # challenge home slots: filled and empty
    svg = Svg(180, 186)
    tile(svg, 10, 8, 160, 160, "#4aa8ff", False)
    svg.save("slot_weapon")
    svg = Svg(180, 186)
    tile(svg, 10, 8, 160, 160, "#8a94a8", True)
    svg.path("M90 64 L90 112 M66 88 L114 88", stroke="#ffffff", sw=14, opacity=0.5)
    svg.save("slot_weapon_empty")


def page_dots():
    svg = Svg(44, 44)
    svg.circle(22, 22, 17, fill=OUTLINE)
    svg.circle(22, 22, 13, fill="#ffffff")
    svg.circle(22, 22, 6, fill="#ffb000")
    svg.save("whitedot0")
    svg = Svg(44, 44)
    svg.circle(22, 22, 13, fill=OUTLINE, opacity=0.55)
    svg.circle(22, 22, 9, fill="#b8c4d8")
    svg.save("whitedot1")


# ---- panels and ribbons -----------------------------------------------------------
def card(svg, x, y, w, h, fill="#fff8ea", rim="#ffd98a", r=44):
    svg.rect(x - 6, y - 6 + 12, w + 12, h + 12, r + 6, fill=OUTLINE, opacity=0.35)
    svg.rect(x - 6, y - 6, w + 12, h + 12, r + 6, fill=OUTLINE)
    svg.rect(x, y, w, h, r, fill=rim)
    face = svg.linear(0, y, 0, y + h, [(0, lighter(fill, 0.5)), (1, fill)])
    svg.rect(x + 14, y + 14, w - 28, h - 28, r - 12, fill=face)
    if w > 300 and h > 300:
        svg.add(  # stitched inner border
            f'<rect x="{fmt(x + 30)}" y="{fmt(y + 30)}" width="{fmt(w - 60)}" height="{fmt(h - 60)}" '
            f'rx="{fmt(r - 24)}" ry="{fmt(r - 24)}" fill="none" stroke="{darker(rim, 0.15)}" '
            f'stroke-width="4" stroke-dasharray="18 12" stroke-linecap="round" opacity="0.6"/>')
        svg.rect(x + 40, y + 22, w - 80, 18, 9, fill="#ffffff", opacity=0.6)


def ribbon(svg, x, y, w, h, colour):
    tail = h * 0.45
    for side in (-1, 1):
        ex = x if side < 0 else x + w
        pts = [(ex - side * tail * 0.2, y + h * 0.3), (ex + side * tail * 1.2, y + h * 0.3),
               (ex + side * tail * 0.7, y + h * 0.72), (ex + side * tail * 1.2, y + h * 1.1),
               (ex - side * tail * 0.2, y + h * 1.1)]
        svg.poly(pts, fill=darker(colour, 0.35), stroke=OUTLINE, sw=7)
    band = svg.linear(0, y, 0, y + h, [(0, lighter(colour, 0.35)), (0.55, colour),
                                       (1, darker(colour, 0.15))])
    d = (f"M{fmt(x)} {fmt(y + 8)} Q{fmt(x + w / 2)} {fmt(y - 18)} {fmt(x + w)} {fmt(y + 8)} "
         f"L{fmt(x + w)} {fmt(y + h - 8)} Q{fmt(x + w / 2)} {fmt(y + h - 34)} {fmt(x)} {fmt(y + h - 8)} Z")
    svg.path(d, fill=band, stroke=OUTLINE, sw=8)
    d2 = (f"M{fmt(x + 24)} {fmt(y + 20)} Q{fmt(x + w / 2)} {fmt(y - 2)} {fmt(x + w - 24)} {fmt(y + 20)}")
    svg.path(d2, stroke="#ffffff", sw=8, opacity=0.35)


def panels():
    for name, w, h in [("panel_large", 960, 1320), ("panel_medium", 920, 940),
                       ("panel_small", 860, 600)]:
        svg = Svg(w + 24, h + 32, slice=(80, 80, 80, 80))
        card(svg, 12, 10, w, h)
        svg.save(name)
    svg = Svg(840, 460, slice=(50, 50, 50, 50))
    svg.rect(10, 10, 820, 440, 34, fill="#f0dcb8")
    svg.rect(10, 16, 820, 434, 34, fill="#fff3dc")
    svg.rect(10, 10, 820, 440, 34, fill="none", stroke="#e2c28c", sw=6)
    svg.save("panel_inner")
    for name, col in [("ribbon_red", "#f0443a"), ("ribbon_blue", "#2f8ff0"),
                      ("ribbon_green", "#3cc43a"), ("ribbon_purple", "#9a55f0"),
                      ("ribbon_orange", "#ff8a1a")]:
        svg = Svg(900, 210, slice=(200, 0, 200, 0))
        ribbon(svg, 110, 30, 680, 140, col)
        svg.save(name)
    # list rows (achievements, ranking): normal and the player's own
    for name, fill, rim in [("row_bg", "#ffffff", "#cfe2ff"), ("row_bg_mine", "#fff6c8", "#ffc21a")]:
        svg = Svg(964, 214, slice=(60, 60, 60, 60))
        card(svg, 12, 10, 940, 180, fill, rim, 34)
        svg.save(name)
    for name, col in [("row_strip", "#dfe9f8"), ("row_strip_mine", "#ffe7a0")]:
        svg = Svg(540, 120, slice=(40, 40, 40, 40))
        svg.rect(6, 6, 528, 108, 30, fill=darker(col, 0.15))
        svg.rect(6, 12, 528, 102, 30, fill=col)
        svg.save(name)
    # dark strip behind the pause row, tooltip bubble, full-screen dimmer
    svg = Svg(1080, 372, slice=(0, 4, 0, 12))
    svg.rect(0, 0, 1080, 372, 0, fill="#1b1230", opacity=0.78)
    svg.rect(0, 0, 1080, 8, 0, fill="#ffffff", opacity=0.15)
    svg.save("pause_bg")
    svg = Svg(560, 200)
    svg.path("M40 10 L520 10 Q550 10 550 40 L550 130 Q550 160 520 160 L310 160 L280 192 "
             "L250 160 L40 160 Q10 160 10 130 L10 40 Q10 10 40 10 Z", fill="#fffdf5",
             stroke=OUTLINE, sw=7)
    svg.save("hint_bubble")
    svg = Svg(64, 64)
    svg.rect(0, 0, 64, 64, 0, fill="#ffffff")
    svg.save("white_square")
    svg = Svg(64, 64)
    svg.circle(32, 32, 32, fill="#ffffff")
    svg.save("white_circle")
    svg = Svg(120, 60)
    svg.rect(2, 2, 116, 56, 28, fill=OUTLINE)
    svg.rect(7, 7, 106, 46, 23, fill="#ff3d4a")
    svg.rect(16, 12, 88, 12, 6, fill="#ffffff", opacity=0.35)
    svg.save("badge_red")
    svg = Svg(48, 48)
    svg.circle(24, 24, 20, fill=OUTLINE)
    svg.circle(24, 24, 15, fill="#ff3d4a")
    svg.circle(20, 19, 5, fill="#ffffff", opacity=0.6)
    svg.save("red_dot")


# ---- hearts, bars, skill bar ------------------------------------------------------
def heart_pts(cx, cy, s):
    pts = []
    for i in range(80):
        t = 2 * math.pi * i / 80
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s, cy + y * s))
    return pts


def hearts():
    for name, col, full in [("heart_full", "#ff3d5a", True), ("heart_empty", "#7a6a80", False)]:
        svg = Svg(96, 90)
        pts = heart_pts(48, 44, 2.6)
        svg.poly([(x, y + 5) for x, y in pts], fill=OUTLINE, stroke=OUTLINE, sw=8)
        if full:
            face = svg.radial(34, 26, 60, [(0, "#ffa3b0"), (0.5, col), (1, darker(col, 0.25))])
        else:
            face = darker(col, 0.2)
        svg.poly(pts, fill=face, stroke=OUTLINE, sw=8)
        if full:
            svg.ellipse(32, 28, 11, 7, fill="#ffffff", opacity=0.65, rot=-35)
        else:
            svg.poly(heart_pts(48, 46, 1.7), fill=darker(col, 0.45))
        svg.save(name)


def bars():
    svg = Svg(740, 84, slice=(44, 0, 44, 0))
    svg.rect(6, 12, 728, 64, 32, fill=OUTLINE)
    svg.rect(6, 6, 728, 64, 32, fill=OUTLINE)
    svg.rect(14, 14, 712, 48, 24, fill="#3a2a48")
    svg.rect(18, 18, 704, 14, 7, fill="#000000", opacity=0.25)
    svg.save("bar_frame")
    for name, a, b in [("bar_fill", "#a8f05a", "#36b82a"), ("bar_fill_bonus", "#ffe97a", "#ff8a1a"),
                       ("bar_fill_blue", "#9ae6ff", "#2a8ff0")]:
        svg = Svg(704, 48, slice=(26, 0, 26, 0))
        face = svg.linear(0, 0, 0, 48, [(0, a), (0.5, a), (0.55, b), (1, darker(b, 0.15))])
        svg.rect(0, 0, 704, 48, 24, fill=face)
        svg.rect(16, 6, 672, 10, 5, fill="#ffffff", opacity=0.45)
        svg.save(name)
    svg = Svg(80, 110)
    glow = svg.radial(40, 55, 40, [(0, "#ffffff", 0.95), (0.4, "#fff3a0", 0.6), (1, "#ffd23a", 0)])
    svg.circle(40, 55, 40, fill=glow)
    svg.poly(star_pts(40, 55, 26, 10, 4), fill="#ffffff")
    svg.save("bar_tip")
    # skill bar
    for name, col, glow in [("skill_bar_bg", "#3a2a58", False), ("skill_bar_bg_full", "#7a3ac0", True)]:
        svg = Svg(380, 76, slice=(44, 28, 44, 28))
        if glow:
            g = svg.linear(0, 0, 380, 0, [(0, "#ffd23a"), (0.5, "#fff3a0"), (1, "#ffd23a")])
            svg.rect(2, 2, 376, 72, 36, fill=g)
        svg.rect(8, 12, 364, 56, 28, fill=OUTLINE)
        svg.rect(8, 8, 364, 56, 28, fill=OUTLINE)
        svg.rect(15, 15, 350, 42, 21, fill=col)
        svg.rect(24, 18, 332, 10, 5, fill="#ffffff", opacity=0.12)
        svg.save(name)
    for name, col in [("skill_dot_gray", "#6c6380"), ("skill_dot_normal", "#39c6ff"),
                      ("skill_dot_full", "#ffcf2a")]:
        svg = Svg(36, 44)
        svg.rect(4, 6, 28, 34, 9, fill=OUTLINE)
        face = svg.linear(0, 9, 0, 37, [(0, lighter(col, 0.45)), (1, darker(col, 0.15))])
        svg.rect(8, 10, 20, 26, 6, fill=face)
        svg.rect(11, 12, 14, 6, 3, fill="#ffffff", opacity=0.45 if col != "#6c6380" else 0.15)
        svg.save(name)
    svg = Svg(460, 180)
    g = svg.radial(230, 90, 230, [(0, "#fff3a0", 0.85), (0.45, "#ffb000", 0.45), (1, "#ff8a00", 0)])
    svg.ellipse(230, 90, 230, 90, fill=g)
    svg.save("skill_ready_glow")


# ---- medals, sign-in blocks, reel lights ------------------------------------------
def medals():
    for i, (col, rib) in enumerate([("#ffcc1e", "#f0443a"), ("#d8e0ea", "#2f8ff0"),
                                    ("#e59a55", "#3cc43a")], start=1):
        svg = Svg(130, 160)
        for side in (-1, 1):
            svg.poly([(65 + side * 8, 10), (65 + side * 40, 10), (65 + side * 22, 84),
                      (65 - side * 6, 84)], fill=rib if side < 0 else darker(rib, 0.2),
                     stroke=OUTLINE, sw=6)
        svg.circle(65, 102, 50, fill=OUTLINE)
        face = svg.radial(50, 86, 70, [(0, lighter(col, 0.55)), (0.5, col), (1, darker(col, 0.3))])
        svg.circle(65, 100, 44, fill=face)
        svg.circle(65, 100, 32, fill="none", stroke=darker(col, 0.25), sw=5)
        svg.poly(star_pts(65, 101, 22, 9, 5), fill=lighter(col, 0.5), stroke=darker(col, 0.3), sw=3)
        svg.save(f"medal_{i}")


def gift_blocks():
    for name, col, rim, band, w in [("giftblock_0", "#eef3ff", "#b8c8e8", "#7fa4e6", 204),
                                    ("giftblock_1", "#fff3c0", "#ffb000", "#ff8a1a", 204),
                                    ("giftblock_wide", "#ffe9f4", "#ff5fa8", "#ff5fa8", 444)]:
        svg = Svg(w + 28, 276, slice=(48, 48, 48, 96))
        card(svg, 14, 12, w, 244, col, rim, 30)
        # header band where the day label sits
        svg.rect(28, 26, w - 28, 56, 18, fill=band)
        svg.rect(28, 56, w - 28, 26, 0, fill=band)
        svg.rect(28, 82, w - 28, 5, 0, fill=darker(band, 0.3), opacity=0.5)
        svg.rect(40, 32, w - 52, 12, 6, fill="#ffffff", opacity=0.3)
        if name == "giftblock_1":
            svg.rect(14, 12, w, 244, 30, fill="none", stroke="#ffe46a", sw=5)
        svg.save(name)
    svg = Svg(140, 140)
    svg.circle(70, 74, 56, fill=OUTLINE)
    svg.circle(70, 70, 56, fill=OUTLINE)
    svg.circle(70, 70, 49, fill="#3cc43a")
    svg.circle(70, 70, 40, fill="none", stroke="#ffffff", sw=4, opacity=0.6)
    svg.path("M44 72 L62 90 L98 52", stroke=OUTLINE, sw=22)
    svg.path("M44 72 L62 90 L98 52", stroke="#ffffff", sw=12)
    svg.save("signin_got")


def reel_lights():
    cols = ["#ff4b4b", "#ffd23a", "#3fdc4a"]
    for frame in range(1, 5):
        svg = Svg(170, 64)
        svg.rect(4, 8, 162, 52, 26, fill=OUTLINE)
        svg.rect(8, 12, 154, 44, 22, fill="#3a2a48")
        for i in range(3):
            cx = 36 + i * 49
            lit = frame == 4 or frame == i + 1
            col = "#3fdc4a" if frame == 4 else cols[i]
            if lit:
                g = svg.radial(cx, 34, 28, [(0, "#ffffff", 0.9), (0.4, col, 0.6), (1, col, 0)])
                svg.circle(cx, 34, 28, fill=g)
            svg.circle(cx, 34, 15, fill=OUTLINE)
            svg.circle(cx, 34, 11, fill=lighter(col, 0.3) if lit else darker(col, 0.6))
            svg.circle(cx - 4, 30, 4, fill="#ffffff", opacity=0.8 if lit else 0.2)
        svg.save(f"choudao_light_{frame}")


def extras():
    # skill badge shown beside skill texts and on tiles
    svg = Svg(84, 88)
    svg.circle(42, 46, 38, fill=OUTLINE)
    svg.circle(42, 42, 38, fill=OUTLINE)
    g = svg.radial(32, 30, 50, [(0, "#d8b8ff"), (0.5, "#9a55f0"), (1, "#5a24a8")])
    svg.circle(42, 42, 32, fill=g)
    bolt = "M48 14 L26 48 L40 48 L34 72 L58 36 L44 36 Z"
    svg.path(bolt, fill="#ffe46a", stroke=OUTLINE, sw=5)
    svg.save("icon_skill")
    # selection frame laid over a weapon tile
    svg = Svg(232, 238)
    svg.rect(10, 10, 212, 212, 32, fill="none", stroke=OUTLINE, sw=18)
    g = svg.linear(0, 10, 0, 222, [(0, "#fff3a0"), (1, "#ffb000")])
    svg.rect(10, 10, 212, 212, 32, fill="none", stroke=g, sw=10)
    for cx, cy in [(22, 22), (210, 210)]:
        svg.poly(star_pts(cx, cy, 18, 5, 4), fill="#ffffff")
    svg.save("weapon_tile_frame")
    # loading spinner: dots fading round a circle
    svg = Svg(120, 120)
    for i in range(10):
        a = 2 * math.pi * i / 10
        svg.circle(60 + 44 * math.cos(a), 60 + 44 * math.sin(a), 6 + i * 0.5, fill="#ffffff",
                   opacity=round(0.15 + 0.085 * i, 3))
    svg.save("loading_spinner")


def hud_pieces():
    # counter plates for the coin/diamond counters, timers and the level label
    for name, w, h in [("counter_plate", 280, 84), ("level_plate", 400, 96)]:
        svg = Svg(w, h + 8, slice=(h / 2 + 6, 0, h / 2 + 6, 0))
        svg.rect(4, 10, w - 8, h - 8, (h - 8) / 2, fill=OUTLINE, opacity=0.5)
        svg.rect(4, 4, w - 8, h - 8, (h - 8) / 2, fill=OUTLINE)
        g = svg.linear(0, 8, 0, h - 8, [(0, "#5a4a80"), (1, "#2e2450")])
        svg.rect(10, 10, w - 20, h - 20, (h - 20) / 2, fill=g)
        svg.rect(24, 14, w - 48, 10, 5, fill="#ffffff", opacity=0.18)
        svg.save(name)
    # countdown ring of the continue offer
    svg = Svg(260, 260)
    svg.circle(130, 134, 110, fill="none", stroke=OUTLINE, sw=34)
    svg.circle(130, 130, 110, fill="none", stroke=OUTLINE, sw=34)
    g = svg.linear(0, 20, 0, 240, [(0, "#ffe46a"), (1, "#ff8a1a")])
    svg.circle(130, 130, 110, fill="none", stroke=g, sw=20)
    svg.circle(130, 130, 92, fill="#2e2450", opacity=0.85)
    svg.save("countdown_ring")
    # tutorial hand pointing up (tap hint)
    svg = Svg(170, 210)
    d = ("M70 30 Q70 12 84 12 Q98 12 98 30 L98 92 Q104 84 116 86 Q128 90 128 104 Q136 98 146 104 "
         "Q156 110 154 124 L152 150 Q148 190 110 200 L86 200 Q56 196 42 168 L22 128 Q16 114 28 108 "
         "Q40 102 50 114 L70 140 Z")
    svg.path(d, fill=OUTLINE, stroke=OUTLINE, sw=16)
    g = svg.linear(0, 12, 0, 200, [(0, "#ffffff"), (1, "#dfe6f0")])
    svg.path(d, fill=g, stroke=OUTLINE, sw=7)
    svg.path("M98 92 L98 120 M128 104 L128 126", stroke=OUTLINE, sw=5)
    svg.ellipse(84, 26, 7, 10, fill="#ffd0d8")
    svg.save("tutorial_hand")
    svg = Svg(80, 80)
    svg.circle(40, 40, 34, fill="none", stroke="#ffffff", sw=8)
    svg.circle(40, 40, 20, fill="none", stroke="#ffffff", sw=5, opacity=0.6)
    svg.save("tap_ring")
    # toast behind "notice" messages
    svg = Svg(820, 140, slice=(72, 0, 72, 0))
    svg.rect(6, 10, 808, 120, 60, fill=OUTLINE, opacity=0.4)
    svg.rect(6, 6, 808, 120, 60, fill="#2a1f3d", opacity=0.88)
    svg.rect(40, 16, 740, 16, 8, fill="#ffffff", opacity=0.12)
    svg.save("notice_bg")


def main():
    hud_pieces()
    extras()
    currency()
    buttons()
    weapon_tiles()
    page_dots()
    panels()
    hearts()
    bars()
    medals()
    gift_blocks()
    reel_lights()


if __name__ == "__main__":
    main()
