#!/usr/bin/env python3
"""Writes the game's templates (knives, fruits, cut animations, effects, pieces, UI items)
as JSON under assets/. The output is committed; the build never runs this script.

    python3 tools/content/make_templates.py          # everything
    python3 tools/content/make_templates.py --check  # fail if a committed file is stale

Piece layouts and speed profiles are read from the piece plan in assets/README.md, weapons
and fruits from assets/Config/. Component and field names follow the registrations in
engine/ and game/play/; they are gathered in the small helpers below.
"""

import argparse
import json
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")

# --- tables -------------------------------------------------------------------------------


def table(name):
    with open(os.path.join(ASSETS, "Config", name + ".json"), encoding="utf-8") as f:
        cols = json.load(f)
    n = len(next(iter(cols.values())))
    return [{k: v[i] for k, v in cols.items()} for i in range(n)]


FRUITS = {r["id"]: r for r in table("fruit_list")}
FRUIT_BY_NAME = {r["name"]: r for r in FRUITS.values()}
WEAPONS = table("weapon_list")
GAME_CONFIG = json.load(open(os.path.join(ASSETS, "Config", "game_config.json"), encoding="utf-8"))

# Layer colours by fruit type (the art notes' suggestions; bosses borrow their split fruit's).
FRUIT_COLORS = {
    0: "#ff4a3c", 1: "#8ad62a", 2: "#ffe23a", 3: "#ffac1a", 4: "#ff9416", 5: "#ffd02a",
    6: "#ff4a6a", 7: "#efe2c8", 8: "#e6d84a", 9: "#c8e04a", 10: "#ff3a6a", 11: "#ffe680",
    12: "#9a4cd8", 13: "#f0306a", 14: "#ffe680", 15: "#9a4cd8", 16: "#f0306a", 18: "#ffd23a",
}

# --- component helpers --------------------------------------------------------------------


def rgba(hex_colour, alpha=1.0):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [alpha]


def sprite(name, order=0, **extra):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}
    c.update(extra)
    return c


def circle(radius, layer, offset=(0, 0)):
    c = {"type": "CircleCollider2D", "radius": radius, "isTrigger": True, "layer": layer}
    if offset != (0, 0):
        c["offset"] = list(offset)
    return c


def box(size, layer, offset=(0, 0)):
    c = {"type": "BoxCollider2D", "size": list(size), "isTrigger": True, "layer": layer}
    if offset != (0, 0):
        c["offset"] = list(offset)
    return c


def skeleton(clips):
    """The skeletal stand-in: named clips, each a list of tracks of keys over time."""
    return {"type": "SkeletonAnimation", "animations": clips}


def clip(name, duration, scale=None, rotate=None, alpha=None, loop=False, part=None):
    c = {"name": name, "duration": duration, "loop": loop}
    if part:
        c["part"] = part
    if scale:
        c["scale"] = scale
    if rotate:
        c["rotate"] = rotate
    if alpha:
        c["alpha"] = alpha
    return c


def particles(sprite_name, colour, count, lifetime, speed, size, gravity=0.0, spread=360,
              loop=False, play_on_awake=True, order=3):
    return {
        "type": "ParticleSystem",
        "sprite": sprite_name,
        "color": colour,
        "burstCount": count,
        "lifetime": list(lifetime),
        "speed": list(speed),
        "size": list(size),
        "gravity": gravity,
        "spread": spread,
        "loop": loop,
        "playOnAwake": play_on_awake,
        "sortingOrder": order,
    }


def rect(size=None, anchored=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    c = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "pivot": list(pivot), "anchoredPosition": list(anchored)}
    if size:
        c["sizeDelta"] = list(size)
    return c


def obj(name, components=(), children=(), pos=None, scale=None, rot=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["pos"] = [round(v, 4) for v in pos]
    if rot is not None:
        o["rot"] = list(rot)
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


# Field that holds a fruit's kind in data. "type" names the component itself, so the fruit
# component registers its FRUIT_TYPE under this key.
FRUIT_TYPE_FIELD = "fruitType"


def fruit_component(kind):
    return {"type": "Fruit", FRUIT_TYPE_FIELD: kind}


# --- knives -------------------------------------------------------------------------------

GUN_SKILLS = {104, 105, 106, 107}
ROUND_WEAPONS = {76}  # the saw blade

# Where each gun's picture sits under its launch point (0, -6) so that its muzzle, as drawn
# in the dao_N picture (pixels from the top-left, 100 px = 1 unit, pivot in the centre),
# lands on the muzzle point its skill fires from.
MUZZLE_PIXELS = {105: (50, 24), 106: (48, 14), 104: (32, 12), 107: (50, 8)}
MUZZLE_WORLD = {105: (0, -4.7), 106: (-0.066, -3.2), 104: (-0.306, -3.8), 107: (0, -2)}
WAND_TIP_PIXELS = (64, 6)
WAND_TIP_WORLD = (0, -4.34)
GUN_START = (0, -6, 0)


def picture_offset(pixel, world):
    px, py = pixel
    local = ((px - 50) / 100, (150 - py) / 100)
    return (round(world[0] - GUN_START[0] - local[0], 3), round(world[1] - GUN_START[1] - local[1], 3))


def knife_template(w):
    image, skill = w["image"], w["skill"]
    knife = {"type": "Knife", "startPos": [0, -5, 0], "flyTime": 0.3, "rotate": False,
             "idleAnimation": True, "spriteRenderer": "", "circleCollider": "",
             "boxCollider": ""}
    # Tip circle and blade box in the 100 x 300 picture: tip 0.2-0.3 below the top edge,
    # blade down to about the middle.
    colliders = [circle(0.22, "knife", (0, 1.15)), box((0.34, 1.7), "knife", (0, 0.45))]
    comps = [knife]
    children = []
    if skill in GUN_SKILLS or skill == 103:
        knife.update({"startPos": list(GUN_START), "idleAnimation": False})
        if skill == 103:
            off = picture_offset(WAND_TIP_PIXELS, WAND_TIP_WORLD)
            clips = [clip("animation", 0.3, scale=[[0, 1, 1], [0.1, 1.1, 0.9], [0.3, 1, 1]],
                          part="picture")]
        else:
            off = picture_offset(MUZZLE_PIXELS[skill], MUZZLE_WORLD[skill])
            kick = [[0, 1, 1], [0.05, 1.06, 0.92], [0.2, 1, 1]]
            if skill == 107:
                clips = [clip("shot", 0.25, scale=kick, part="picture"),
                         clip("long", 1.0, scale=[[0, 1, 1], [0.1, 1.08, 0.9], [0.9, 1.08, 0.9],
                                                  [1.0, 1, 1]], part="picture")]
            else:
                clips = [clip("animation", 0.2, scale=kick, part="picture")]
        # The knife takes its skeletal animation from its own object; the picture is a child
        # placed so that the muzzle lines up.
        knife["spriteRenderer"] = "picture"
        children.append(obj("picture", [sprite(image, 5)], pos=(off[0], off[1], 0)))
        comps.append(skeleton(clips))
        comps += [circle(0.22, "knife", (off[0], off[1] + 1.15)),
                  box((0.34, 1.7), "knife", (off[0], off[1] + 0.45))]
    else:
        if skill == 101 or w["id"] in ROUND_WEAPONS:
            knife["rotate"] = True  # round blades spin on the launcher too
        comps += [sprite(image, 5)] + colliders
    return obj(image, comps, children)


# --- fruits -------------------------------------------------------------------------------

# Collider circles per fruit at scale 1 (radius, offset): one for round fruits, two along
# the long axis of the long ones, so the whole picture can be hit.
FRUIT_SHAPES = {
    "banana": [(0.5, (-0.25, 0.1)), (0.5, (0.3, -0.1))],
    "pineapple": [(0.55, (0, -0.2)), (0.4, (0, 0.45))],
    "watermelon": [(0.72, (0, 0))],
    "durian": [(0.68, (0, 0))],
    "coconut": [(0.66, (0, 0))],
    "boss_banana": [(0.95, (0, 0))],
    "boss_grape": [(0.95, (0, 0))],
    "boss_rasberry": [(0.95, (0, 0))],
    "coin_fruit": [(0.6, (0, 0))],
}


def fruit_colliders(name):
    return [circle(r, "fruit", off) for r, off in FRUIT_SHAPES.get(name, [(0.62, (0, 0))])]


def fruit_template(row):
    name = row["name"]
    children = [obj("dot", [sprite("dot", 2, color=rgba(FRUIT_COLORS.get(row["id"], "#ffffff")))],
                    active=False)]
    return obj(name, [fruit_component(row["id"]), sprite(name, 1)] + fruit_colliders(name), children)


def bonus_fruit_template(row):
    name = row["name"]
    return obj("fruit_" + name, [fruit_component(row["id"]), sprite(name, 1)] + fruit_colliders(name))


def cut_animation(row):
    name = row["name"]
    # When shown, the game turns the left half to (0, 0, 180) and mirrors the right one with
    # (180, 0, 0); each picture sits in a child turned the same way, so the halves still line
    # up with the whole fruit. The skeleton spins that child.
    halves = []
    for side, suffix, turn, spin, order in (("left", "_half_l", [0, 0, 180], 200, 0),
                                            ("right", "_half_r", [180, 0, 0], -200, 2)):
        picture = obj("picture", [sprite(name + suffix, order)], rot=turn)
        spin_clip = clip("animation", 0.8, rotate=[[0, 0], [0.8, spin]], part="picture")
        halves.append(obj(side, [skeleton([spin_clip])], [picture]))
    cut = {"type": "CutAnimation", "left": "left", "right": "right", "left_animation": "left",
           "right_animation": "right"}
    return obj(name, [cut], halves)


# --- effects ------------------------------------------------------------------------------


def splash(name, kind):
    c = rgba(FRUIT_COLORS[kind])
    # The cut fruit plays the root system itself; the drops below start when shown.
    return obj(name, [particles("drop_2", c, 14, (0.35, 0.7), (3, 7), (0.4, 0.8), gravity=-12,
                                play_on_awake=False)],
               [obj("splat", [sprite("splat_1", 0, color=c[:3] + [0.85])], scale=0.9),
                obj("drops", [particles("drop_3", c, 10, (0.3, 0.6), (5, 9), (0.3, 0.5), gravity=-14)])])


def juice_splash(name, kind):
    c = rgba(FRUIT_COLORS[kind])
    return obj(name, [particles("drop_1", c, 12, (0.3, 0.6), (2.5, 5), (0.35, 0.6), gravity=-10,
                                spread=120)],
               [obj("crown", [sprite("splat_2", 4, color=c[:3] + [0.9])], scale=0.6)])


def ui_image(name, sprite_name, size, children=(), anchored=(0, 0), extra=()):
    return obj(name, [rect(size, anchored), {"type": "Image", "sprite": sprite_name}] + list(extra),
               children)


def effects():
    out = {}
    for row in FRUITS.values():
        if row["effect"] != "null":
            out[row["effect"]] = splash(row["effect"], row["id"])
        if row["juice"] != "null":
            out[row["juice"]] = juice_splash(row["juice"], row["id"])
    out["juicerboom_coin"] = obj("juicerboom_coin", [
        particles("coin", [1, 1, 1, 1], 10, (0.4, 0.8), (3, 6), (0.3, 0.5), gravity=-12, spread=120)],
        [obj("glow", [sprite("glow_soft", 3, color=[1, 0.85, 0.3, 0.8])])])
    out["score"] = obj("score", [rect((900, 300)),
                                 {"type": "Text", "text": "+1", "fontSize": 80, "alignment": "MiddleCenter",
                                  "bold": True, "outline": True, "color": [1, 1, 1, 1]}])
    out["notice"] = obj("notice", [rect((820, 140), (0, 300))], [
        obj("Image", [rect((820, 140)), {"type": "Image", "sprite": "notice_bg"}], [
            obj("Text", [rect((760, 120)), {"type": "Text", "text": "", "fontSize": 44,
                                             "alignment": "MiddleCenter", "color": [1, 1, 1, 1]}])])])
    out["tobig"] = obj("tobig", [sprite("arrow_up", 6)], [
        obj("ring", [sprite("shock_ring", 5, color=[1, 1, 1, 0.6])], scale=0.5)], pos=(0.55, 0.55, 0))
    out["juice_piece"] = obj("juice_piece", [sprite("juice_layer", 1, drawMode="sliced", size=[1.5, 0.5])])
    out["linestar"] = obj("linestar", [sprite("line_star", 12)], [
        obj("sparks", [particles("particle_star", [1, 0.95, 0.6, 1], 6, (0.3, 0.6), (0.3, 0.8),
                                 (0.1, 0.2), loop=True, order=12)])])
    out["miss"] = obj("miss", [rect((170, 170)), {"type": "Image", "sprite": "miss_x"},
                               skeleton([clip("animation", 0.9, scale=[[0, 0, 0], [0.15, 1.2, 1.2],
                                                                      [0.3, 1, 1], [0.9, 1, 1]],
                                              alpha=[[0, 1], [0.6, 1], [0.9, 0]])])])
    # Hit bodies: triggers along local y. The gun's bullet is laid from the muzzle to y 12 at
    # scale 0.5, so 36 units of box cover the longest line with room to spare.
    out["bullet"] = obj("bullet", [{"type": "Bullet"}, box((0.36, 36), "bullet")])
    out["bullet_pistol"] = obj("bullet_pistol", [sprite("bullet", 6)],
                               [obj("trail", [sprite("bullet_trail", 5)], pos=(0, -1.9, 0))])
    out["bullet_machinegun"] = obj("bullet_machinegun", [sprite("bullet", 6, color=[1, 0.9, 0.5, 1])],
                                   [obj("trail", [sprite("bullet_trail", 5)], pos=(0, -1.9, 0))])
    out["bullet_shotgun"] = obj("bullet_shotgun", [sprite("bullet", 6, color=[1, 0.7, 0.4, 1])],
                                [obj("trail", [sprite("bullet_trail", 5)], pos=(0, -1.9, 0))])
    out["jiguang_little"] = obj("jiguang_little", [sprite("beam_small", 6)])
    for name, colour in (("kaihuo_shouqiang", [1, 0.9, 0.5, 1]), ("kaihuo_jiatelin", [1, 0.8, 0.4, 1]),
                         ("kaihuo_sandanqiang", [1, 0.7, 0.3, 1])):
        # Played by the gun on every shot; it stays parked under the knife root in between.
        out[name] = obj(name, [particles("muzzle_flash", colour, 1, (0.06, 0.08), (0, 0), (0.7, 0.9),
                                         play_on_awake=False, order=7)])
    # The long beam stands at (0.18, -0.11) under the knife root and reaches from the laser's
    # emitter (y -2) to the top of the board.
    out["jiguang_long"] = obj("jiguang_long", [{"type": "Bullet"}, box((1.5, 14), "beam", (-0.18, 5.11))],
                              [obj("beam", [sprite("beam", 6)], pos=(-0.18, 5.11, 0))])
    out["legend_fan"] = obj("legend_fan", [sprite("fan_blade", 6)], scale=0.8)
    out["ef_wq_poker"] = obj("ef_wq_poker", [sprite("card_trail", 4)], pos=(0, 0, 0))
    out["lightning_spark"] = obj("lightning_spark", [sprite("lightning_spark", 7)], [
        obj("sparks", [particles("particle_star", [0.7, 0.9, 1, 1], 8, (0.1, 0.25), (2, 5), (0.1, 0.25),
                                 order=7)])])
    out["lightning_stay"] = obj("lightning_stay", [sprite("lightning_spark", 7, color=[0.7, 0.9, 1, 0.8])], [
        obj("glow", [sprite("glow_soft", 6, color=[0.5, 0.8, 1, 0.6])], scale=0.8),
        obj("sparks", [particles("particle_star", [0.7, 0.9, 1, 1], 4, (0.3, 0.6), (0.5, 1.5), (0.1, 0.2),
                                 loop=True, order=7)])])
    # Bolts stand at (0, 1) under the knife root and reach from the wand's tip (y -4.34) up.
    out["lightning_little"] = obj("lightning_little", [{"type": "Bullet"}, box((0.9, 14), "bolt", (0, 1.7))], [
        obj("bolt", [sprite("lightning_bolt_1", 6)], pos=(0, 1.7, 0), scale=[0.8, 3.2, 1])])
    out["lightning_big"] = obj("lightning_big", [{"type": "Bullet"}, box((3.2, 14), "bolt", (0, 1.7))], [
        obj("bolt", [sprite("lightning_big", 6)], pos=(0, 1.7, 0))])
    out["Light_big_long"] = obj("Light_big_long", [sprite("lightning_big", 6)], [
        obj("glow", [sprite("glow_soft", 5, color=[0.5, 0.8, 1, 0.7])], scale=[3, 8, 1])], pos=(0, 2.7, 0))
    out["wuqiget"] = ui_image("wuqiget", "light_rays", (640, 640), extra=[
        skeleton([clip("animation", 2.0, rotate=[[0, 0], [2.0, 180]], loop=True)])])
    out["getcoinlight"] = ui_image("getcoinlight", "light_rays", (420, 420), extra=[
        skeleton([clip("animation", 3.0, rotate=[[0, 0], [3.0, 180]], loop=True)])])
    out["getcoinlight_1s"] = ui_image("getcoinlight_1s", "glow_soft", (300, 300), extra=[
        skeleton([clip("animation", 1.0, scale=[[0, 0.6, 0.6], [0.3, 1.2, 1.2], [1.0, 1, 1]],
                       alpha=[[0, 1], [0.7, 1], [1.0, 0]])])])
    return out


# --- pieces -------------------------------------------------------------------------------

CURVES = {
    "const": {"keys": [[0, 0, 0, 0], [1, 0, 0, 0]]},
    "ramp": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
    "ease": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]},
    "bell": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]},
}

PROFILE_RE = re.compile(r"([+-]?\d*\.\d+)(?:→([+-]?\d*\.\d+))?\s+(const|ramp|ease|bell)\s+([\d.]+)s")
DISTANCE_RE = re.compile(r"distance mode.*?([\d.]+) at 0 and π.*?([\d.]+) at π/2")


def distance_curve(top, side):
    q = math.pi / 2
    keys = [[round(i * q, 6), top if i % 2 == 0 else side, 0, 0] for i in range(5)]
    return {"keys": keys, "pre": "loop", "post": "loop"}


def parse_profiles(text):
    m = DISTANCE_RE.search(text)
    if m:
        top, side = float(m.group(1)), float(m.group(2))
        return [{"minSpeed": round(top * 0.1, 4), "maxSpeed": round(top * 0.1, 4), "time": 60,
                 "curve": distance_curve(top, side), "isDistanceMode": True}]
    out = []
    for a, b, shape, t in PROFILE_RE.findall(text):
        lo = float(a)
        hi = float(b) if b else lo
        out.append({"minSpeed": lo, "maxSpeed": hi, "time": float(t), "curve": CURVES[shape],
                    "isDistanceMode": False})
    if not out:
        raise ValueError("no speed profile in: " + text)
    return out


def parse_counts(text):
    """'apple×3, kiwi×2' -> ['apple', 'apple', 'apple', 'kiwi', 'kiwi']"""
    out = []
    for part in text.split(","):
        part = part.strip()
        if not part or part in ("–", "-"):
            continue
        name, _, n = part.partition("×")
        out += [name.strip()] * (int(n) if n else 1)
    return out


def interleave(names):
    """Round-robin over the kinds, so neighbouring slots hold different fruits."""
    groups = {}
    for n in names:
        groups.setdefault(n, []).append(n)
    order = sorted(groups, key=lambda k: -len(groups[k]))
    out = []
    while any(groups[k] for k in order):
        for k in order:
            if groups[k]:
                out.append(groups[k].pop())
    return out


def spread_indices(count, total, skip=()):
    """count indices spread evenly over range(total), avoiding skip."""
    free = [i for i in range(total) if i not in skip]
    if count <= 0:
        return []
    return [free[int(round((j + 0.5) * len(free) / count - 0.5))] for j in range(count)]


def chord_angle(r, chord):
    return math.degrees(2 * math.asin(min(1.0, chord / (2 * r))))


BOSS_SPOKE_R = 3.95


class Layout:
    def __init__(self):
        self.slots = []       # (angle in degrees, r)
        self.boss_slots = []  # indices into slots reserved for bosses
        self.seconds = []     # placeholder (angle, r)


def ring(n, r, start=0.0):
    return [((start + 360.0 * i / n) % 360, r) for i in range(n)]


def placeholders_on_ring(n, r, start):
    return [((start + 360.0 * i / n) % 360, r) for i in range(n)]


def spoke_sides(k, r):
    right = (k + 1) // 2
    left = k - right
    out = [(180.0 * (j + 1) / (right + 1), r) for j in range(right)]
    out += [(180 + 180.0 * (j + 1) / (left + 1), r) for j in range(left)]
    return out


def build_layout(text, targets, boss_count, second_count):
    lay = Layout()
    m = re.search(r"first at 0°", text)
    if text.startswith("one ring") and "evenly spaced" in text:
        r = float(re.search(r"r=([\d.]+)", text).group(1))
        lay.slots = ring(targets, r, 0 if m else 180.0 / targets)
    elif "half circle" in text:
        r = float(re.search(r"r=([\d.]+)", text).group(1))
        lay.slots = [(-90 + 180.0 * i / (targets - 1), r) for i in range(targets)]
    elif text.startswith("two rings"):
        m2 = re.search(r"inner r=([\d.]+) with (\d+), outer r=([\d.]+) with (\d+)", text)
        ri, ni, ro, no = float(m2.group(1)), int(m2.group(2)), float(m2.group(3)), int(m2.group(4))
        offset = 180.0 / no if "offset by half a step" in text else 180.0 / no / 2
        lay.slots = ring(ni, ri, 0) + ring(no, ro, offset)
        if boss_count:
            lay.boss_slots = [ni + i for i in spread_indices(boss_count, no)]
        m3 = re.search(r"placeholders at r=([\d.]+)", text)
        if m3:
            lay.seconds = placeholders_on_ring(second_count, float(m3.group(1)), 90)
    elif re.match(r"one ring r=[\d.]+: the \w+ boss at 0°", text):
        r = float(re.search(r"r=([\d.]+)", text).group(1))
        lay.slots = ring(targets, r, 0)
        lay.boss_slots = [0]
        m3 = re.search(r"inner ring r=([\d.]+) at ([\d°, ]+)", text)
        rs = float(m3.group(1))
        angles = [float(a) for a in re.findall(r"(\d+)°", m3.group(2))]
        lay.seconds = [(a, rs) for a in angles]
    elif "in pairs" in text:
        r = float(re.search(r"r=([\d.]+)", text).group(1))
        pairs = (targets + 1) // 2
        half = chord_angle(r, 1.3) / 2
        for p in range(pairs):
            centre = 360.0 * p / pairs
            if 2 * p + 1 < targets:
                lay.slots += [((centre - half) % 360, r), ((centre + half) % 360, r)]
            else:
                lay.slots.append((centre, r))
    elif text.startswith("spokes: 2 opposite"):
        radii = [1.2, 2.4, 3.6]
        lay.slots = [(0.0, rr) for rr in radii] + [(180.0, rr) for rr in radii]
        lay.slots += spoke_sides(targets - 6, 3.0)
        if boss_count:
            lay.boss_slots = [2, 5][:boss_count]
            for i in lay.boss_slots:  # a boss is wider: give it room beyond the spoke's end
                lay.slots[i] = (lay.slots[i][0], BOSS_SPOKE_R)
        if second_count:
            if "diagonals" in text:
                rs = float(re.search(r"placeholders at r=([\d.]+)", text).group(1))
                diag = [45, 135, 225, 315]
                lay.seconds = [(diag[i % 4], rs + 0.8 * (i // 4)) for i in range(second_count)]
            else:
                rs = float(re.search(r"inner ring r=([\d.]+)", text).group(1))
                side = [90, 270, 60, 240, 120, 300]
                lay.seconds = [(side[i], rs) for i in range(second_count)]
    elif text.startswith("spokes: 4 spokes"):
        radii = [1.2, 2.4, 3.6]
        lay.slots = [(0.0, rr) for rr in radii] + [(180.0, rr) for rr in radii]
        rest = targets - 6
        up = (rest + 1) // 2
        lay.slots += [(90.0, rr) for rr in radii[3 - up:] if up] if up <= 3 else []
        down = rest - up
        lay.slots += [(270.0, rr) for rr in radii[3 - down:]] if down else []
        if boss_count:
            lay.boss_slots = [2, 5][:boss_count]
            for i in lay.boss_slots:  # a boss is wider: give it room beyond the spoke's end
                lay.slots[i] = (lay.slots[i][0], BOSS_SPOKE_R)
        rs = float(re.search(r"diagonals r=([\d.]+)", text).group(1))
        diag = [45, 135, 225, 315]
        lay.seconds = [(diag[i % 4], rs + 0.9 * (i // 4)) for i in range(second_count)]
    elif "clusters of 2-3" in text:
        r = float(re.search(r"r=([\d.]+)", text).group(1))
        groups = []
        left = targets
        while left > 0:
            take = 3 if left not in (2, 4) else 2
            groups.append(take)
            left -= take
        step = chord_angle(r, 1.45)
        for g, size in enumerate(groups):
            centre = 360.0 * g / len(groups)
            first = len(lay.slots)
            for k in range(size):
                lay.slots.append(((centre + (k - (size - 1) / 2) * step) % 360, r))
            if g < boss_count:
                lay.boss_slots.append(first + size // 2)
        rs = float(re.search(r"inner ring r=([\d.]+)", text).group(1))
        lay.seconds = placeholders_on_ring(second_count, rs, 180.0 / max(1, second_count))
    elif text.startswith("one ring r=") and " with " in text:
        r = float(re.search(r"r=([\d.]+)", text).group(1))
        lay.slots = ring(targets, r, 0)
        if boss_count:
            lay.boss_slots = spread_indices(boss_count, targets)
        m3 = re.search(r"inner ring r=([\d.]+)", text)
        if m3:
            lay.seconds = placeholders_on_ring(second_count, float(m3.group(1)), 180.0 / max(1, second_count))
    else:
        raise ValueError("unknown layout: " + text)
    if len(lay.slots) != targets:
        raise ValueError("layout gives %d slots for %d targets: %s" % (len(lay.slots), targets, text))
    if len(lay.seconds) != second_count:
        raise ValueError("layout gives %d placeholders for %d: %s" % (len(lay.seconds), second_count, text))
    return lay


def polar(angle_deg, r):
    a = math.radians(angle_deg)
    return (round(r * math.sin(a), 4), round(r * math.cos(a), 4), 0)


def read_piece_plan():
    with open(os.path.join(ASSETS, "README.md"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    rows = []
    for line in lines:
        if not line.startswith("| piece_"):
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        rows.append({"name": cells[0], "fruits": cells[2], "coins": cells[3], "bosses": cells[4],
                     "targets": int(cells[5]), "layout": re.sub(r"\*.*?\*", "", cells[6]).strip(),
                     "profiles": cells[7]})
    return rows


def piece_template(row):
    fruits = parse_counts(row["fruits"])
    coins = 0 if row["coins"] in ("–", "-", "") else int(row["coins"])
    bosses = []
    second_count = 0
    if row["bosses"] not in ("–", "-", ""):
        m = re.match(r"(.*)\((\d+)\)", row["bosses"])
        bosses = [b.strip() for b in m.group(1).split(",")]
        second_count = int(m.group(2))
    targets = row["targets"]
    if len(fruits) + coins + len(bosses) != targets:
        raise ValueError("%s: %d fruits + %d coins + %d bosses != %d targets" % (
            row["name"], len(fruits), coins, len(bosses), targets))
    lay = build_layout(row["layout"], targets, len(bosses), second_count)
    kinds = [None] * targets
    for i, b in zip(lay.boss_slots, bosses):
        kinds[i] = b
    for i in spread_indices(coins, targets, set(lay.boss_slots)):
        kinds[i] = "coin_fruit"
    rest = iter(interleave(fruits))
    for i in range(targets):
        if kinds[i] is None:
            kinds[i] = next(rest)
    children = []
    for i, ((angle, r), kind) in enumerate(zip(lay.slots, kinds)):
        children.append({"include": "Prefab/fruits/" + kind, "name": "%s_%d" % (kind, i),
                         "pos": list(polar(angle, r))})
    for i, (angle, r) in enumerate(lay.seconds):
        children.append(obj("second_%d" % i, [{"type": "SecondFruit"}], pos=polar(angle, r)))
    piece = {"type": "Piece", "animations": parse_profiles(row["profiles"])}
    return obj(row["name"], [piece], children)


# --- UI items -----------------------------------------------------------------------------


def ui_items():
    return {
        "SkillBlock": obj("SkillBlock", [sprite("skill_dot_gray", 21)]),
        # A weapon sheet: a page of the pager's grid (720 wide, so that the 4:3 layout's
        # padding and spacing centre it); its 4 x 4 tiles overhang the page on both sides.
        "Panel1": obj("Panel1", [rect((720, 814), anchor=(0.5, 1), pivot=(0.5, 1)),
                                 {"type": "GridLayoutGroup", "padding": [-47, 0, 0, 0],
                                  "cellSize": [190, 190], "spacing": [18, 18],
                                  "constraint": "FixedColumnCount", "constraintCount": 4}]),
    }


# --- output -------------------------------------------------------------------------------


def all_files():
    files = {}
    for w in WEAPONS:
        files["Prefab/knifies/%s.json" % w["image"]] = knife_template(w)
    for row in FRUITS.values():
        files["Prefab/fruits/%s.json" % row["name"]] = fruit_template(row)
        if 0 <= row["id"] <= 10:
            files["Prefab/fruits/fruit_%s.json" % row["name"]] = bonus_fruit_template(row)
        if row["id"] <= 16 and row["isboss"] == 0:
            files["Animation/%s.json" % row["name"]] = cut_animation(row)
    for name, tpl in effects().items():
        files["Effect/%s.json" % name] = tpl
    for row in read_piece_plan():
        files["Prefab/pieces/%s.json" % row["name"]] = piece_template(row)
    for name, tpl in ui_items().items():
        files["Prefab/UI/%s.json" % name] = tpl
    return files


def _flat(v):
    return not isinstance(v, (dict, list)) or (isinstance(v, list) and all(_flat(x) and not isinstance(x, dict) for x in v))


def _format(v, depth):
    pad, inner = "  " * depth, "  " * (depth + 1)
    if _flat(v) or (isinstance(v, dict) and all(not isinstance(x, (dict, list)) for x in v.values()) and len(v) <= 4):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    if isinstance(v, list):
        return "[\n" + ",\n".join(inner + _format(x, depth + 1) for x in v) + "\n" + pad + "]"
    items = [inner + json.dumps(k, ensure_ascii=False) + ": " + _format(x, depth + 1) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def dump(tpl):
    """Indented objects, number lists and small records on one line: easy to review."""
    return _format(tpl, 0) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only compare with the committed files")
    args = ap.parse_args()
    stale = []
    for rel, tpl in sorted(all_files().items()):
        path = os.path.join(ASSETS, rel)
        text = dump(tpl)
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old == text:
            continue
        stale.append(rel)
        if not args.check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if args.check and stale:
        print("stale templates:\n  " + "\n  ".join(stale))
        return 1
    print(("%d stale" if args.check else "%d written") % len(stale))
    return 0


if __name__ == "__main__":
    sys.exit(main())
