"""Review mock-ups: composes sprites into rough screens so the set can be judged together.

    python3 mockups.py [OUT_DIR]     # default /tmp/tw-mockups; view with contact-sheet --dir

The layout here is only an illustration for review; the real layout is the scene data.
"""
import math
import os
import re
import sys

SPRITES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprite")
_count = [0]


def _load(name):
    text = open(os.path.join(SPRITES, name + ".svg")).read()
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', text)
    w, h = float(m.group(1)), float(m.group(2))
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    _count[0] += 1
    pre = f"m{_count[0]}_"
    inner = inner.replace('id="', f'id="{pre}').replace("url(#", f"url(#{pre}")
    return inner, w, h


def place(name, cx, cy, scale=1.0, rot=0.0):
    inner, w, h = _load(name)
    return (f'<g transform="translate({cx:.1f} {cy:.1f}) rotate({rot:.1f}) scale({scale:.3f}) '
            f'translate({-w / 2:.1f} {-h / 2:.1f})">{inner}</g>')


def screen(parts, w=1080, h=1920):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">' + "".join(parts) + "</svg>")


def play():
    p = [place("bg_game", 540, 960), place("game_bottom", 540, 1920 - 260)]
    ring = ["apple", "orange", "kiwi", "lemon", "watermelon", "strawberry", "pear", "mango"]
    for i, name in enumerate(ring):
        a = 2 * math.pi * i / len(ring) + 0.3
        p.append(place(name, 540 + 250 * math.cos(a), 640 + 250 * math.sin(a), 0.9, i * 25))
    p.append(place("boss_grape", 540, 640, 0.8))
    p.append(place("orange_half_l", 430, 1180, 0.9, -30))
    p.append(place("orange_half_r", 610, 1150, 0.9, 35))
    p.append(place("great_yellow", 540, 1000, 0.8))
    p.append(place("juicer", 100 + 40, 1920 - 260, 0.85))
    p.append(place("skill_bar_bg", 540, 1790))
    for i in range(5):
        p.append(place("skill_dot_normal" if i < 3 else "skill_dot_gray", 540 - 144 + i * 36 + 72, 1788))
    p.append(place("bar_frame", 540, 180))
    p.append(place("bar_fill", 540 - 120, 177, 1.0))
    p.append(place("coin", 880, 80, 0.6))
    p.append(place("diamond", 990, 80, 0.6))
    p.append(place("btn_pause", 80, 80, 0.6))
    return screen(p)


def menu():
    p = [place("bg_menu", 540, 960), place("logo", 540, 460, 0.95)]
    p.append(place("btn_green", 540, 1120, 1.4))
    for i, n in enumerate(["btn_shop", "btn_wheel", "btn_achievement", "btn_pig", "btn_challenge"]):
        p.append(place(n, 140 + i * 200, 1520))
    p.append(place("btn_settings", 980, 100, 0.7))
    p.append(place("btn_vip", 100, 100, 0.7))
    p.append(place("btn_signin", 100, 300, 0.7))
    return screen(p)


def win():
    p = [place("bg_game", 540, 960), place("panel_medium", 540, 900), place("ribbon_orange", 540, 450),
         place("text_level_clear", 540, 430, 0.7), place("juice_box", 540, 900, 0.95)]
    for i, n in enumerate(["cup_apple", "cup_kiwi", "cup_tropical"]):
        p.append(place(n, 540 - 318 + i * 213, 905, 0.95))
    p.append(place("juice_slot", 540 + 318, 905, 0.95))
    p.append(place("btnY", 540, 1250, 1.2))
    return screen(p)


def signin():
    p = [place("bg_menu", 540, 960), place("panel_large", 540, 960), place("ribbon_green", 540, 320)]
    for i in range(6):
        x, y = 260 + (i % 3) * 280, 640 + (i // 3) * 320
        p.append(place("giftblock_1" if i == 2 else "giftblock_0", x, y))
        p.append(place("coin_pile" if i % 2 == 0 else "diamond_pile", x, y - 10, 0.8))
        if i < 2:
            p.append(place("signin_got", x + 60, y + 70, 0.6))
    p.append(place("giftblock_wide", 540, 1290))
    p.append(place("gift_big", 540, 1280, 0.6))
    p.append(place("btn_green", 540, 1540, 1.0))
    return screen(p)


def achievements():
    p = [place("bg_game", 540, 960), place("panel_large", 540, 980), place("ribbon_blue", 540, 330)]
    for i, cj in enumerate(["cj_1", "cj_20", "cj_42", "cj_53"]):
        y = 560 + i * 220
        p.append(place("row_bg", 540, y, 0.92))
        p.append(place(cj, 190, y - 5, 0.7))
        p.append(place("bar_frame", 560, y + 40, 0.5))
        p.append(place("btn_small_green", 840, y - 20, 0.8))
        p.append(place("diamond", 780, y - 22, 0.4))
    return screen(p)


def weapons():
    p = [place("bg_game", 540, 960), place("weapon_stage", 540, 380), place("dao_33_l", 540, 360, 0.6),
         place("panel_large", 540, 1240, 0.95)]
    for i in range(12):
        x, y = 240 + (i % 4) * 200, 820 + (i // 4) * 210
        t = 1 + (i % 5)
        p.append(place(f"WeaponBG{t}", x, y, 0.85))
        if i % 3 == 2:
            p.append(place(f"WeaponBG{t}1", x, y, 0.85))
        p.append(place(f"dao_{1 + i * 5}_s", x, y - 4, 0.75))
        if i == 0:
            p.append(place("weapon_tile_frame", x, y, 0.85))
        if i == 1:
            p.append(place("icon_skill", x + 60, y + 60, 0.6))
    for i in range(5):
        p.append(place("whitedot0" if i == 0 else "whitedot1", 460 + i * 40, 1470))
    p.append(place("btn_orange", 540, 1600, 1.0))
    p.append(place("coin", 430, 1596, 0.6))
    return screen(p)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/tw-mockups"
    os.makedirs(out, exist_ok=True)
    for name, fn in [("mock_play", play), ("mock_menu", menu), ("mock_win", win),
                     ("mock_signin", signin), ("mock_achievements", achievements),
                     ("mock_weapons", weapons)]:
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(fn())


if __name__ == "__main__":
    main()
