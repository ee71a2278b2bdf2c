#!/usr/bin/env python3
"""Writes the two prize-wheel panels and the sign-in calendar as JSON under
assets/Scenes/ui/panels/. The output is committed; the build never runs this script.

    python3 tools/content/make_wheel_panels.py          # rewrite the three panels
    python3 tools/content/make_wheel_panels.py --check  # exit 1 if a committed file is stale

Wheel geometry (the code's angle rules depend on it): a segment is a full disc drawn as a
radial fill from its right edge, counter-clockwise, so a segment turned to z covers the wheel
angles z .. z + 90 (a quarter) or z .. z + 120 (a third), counted counter-clockwise from the
wheel's +x axis. "Dial" is turned by -30 so that the wheel angle 120 sits under the pointer at
the top of the screen; then troop k's quarter lies under the pointer for wheel turns
k*90-135 .. k*90-45, and a third turned to a lies under it for turns 360-a .. 480-a.
"""

import argparse
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PANELS = os.path.join(ROOT, "assets", "Scenes", "ui", "panels")

INK = "#2E1C2BFF"
WHITE = "#FFFFFFFF"

# --- building blocks ----------------------------------------------------------------------


def rect(size=(0, 0), pos=(0, 0), anchor=(0.5, 0.5), pivot=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update(anchorMin=[0, 0], anchorMax=[1, 1], anchoredPosition=[0, 0], sizeDelta=[0, 0])
        return r
    r.update(anchorMin=list(anchor), anchorMax=list(anchor))
    if pivot:
        r["pivot"] = list(pivot)
    r.update(anchoredPosition=list(pos), sizeDelta=list(size))
    return r


def image(sprite, color=None, raycast=False, **extra):
    c = {"type": "Image", "sprite": sprite}
    if color:
        c["color"] = color
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(value, size, color=WHITE, outline=INK, bold=True, align="MiddleCenter", width=3):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
         "bold": bold, "raycastTarget": False, "wrap": True}
    if outline:
        c.update(outline=True, outlineColor=outline, outlineWidth=width)
    return c


def lang(key):
    return {"type": "LangLabelHelper", "key": key}


def node(name, components, children=(), active=None, rot=None, scale=None, tag=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if tag:
        n["tag"] = tag
    if rot is not None:
        n["rot"] = [0, 0, rot]
    if scale is not None:
        n["scale"] = scale
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def label(name, value, key, size, pos=(0, 0), box=(600, 100), **kw):
    comps = [rect(box, pos), text(value, size, **kw)]
    if key:
        comps.append(lang(key))
    return node(name, comps)


def button(name, component, method, sprite, size, pos, children=(), active=None):
    click = {"type": "Button",
             "onClick": [{"target": "", "component": component, "method": method}]}
    return node(name, [rect(size, pos), image(sprite, raycast=True, imageType="Sliced"), click],
                children, active=active, tag="ButtonTag")


def pill(name, component, method, sprite, caption, key, pos, width=600, active=None, icon=None):
    kids = []
    x = 0
    if icon:
        kids.append(node("Icon", [rect((96, 106), (-width / 2 + 90, 6)), image(icon)]))
        x = 45
    kids.append(label("Text", caption, key, 64, (x, 8), (width - 120 - 2 * x, 130)))
    return button(name, component, method, sprite, (width, 180), pos, kids, active)


def text_button(name, component, method, caption, key, pos, active=None):
    click = {"type": "Button",
             "onClick": [{"target": "", "component": component, "method": method}]}
    kids = [label("Text", caption, key, 52, (0, 0), (560, 90))]
    return node(name, [rect((560, 110), pos), image("white_square", "#00000001", raycast=True),
                       click], kids, active=active, tag="ButtonTag")


def backdrop(color="#1A0E04D8"):
    return node("Backdrop", [rect(stretch=True), image("white_square", color, raycast=True)])


def title(key, value, pos, ribbon="ribbon_orange", width=860):
    return node("TitleText", [rect((width, 200), pos), image(ribbon, imageType="Sliced")],
                [label("Text", value, key, 72, (0, 12), (width - 100, 120), outline="#5A2A0AFF")])

# --- the wheel ----------------------------------------------------------------------------


# Segment objects in code order: troops 1-3 (currency) and the weapon troop 4.
SEGMENTS = [("BlueImage", "wheel_seg_blue"), ("OrangeRImage", "wheel_seg_orange"),
            ("OrangeLImage", "wheel_seg_green"), ("PinkImage", "wheel_seg_pink")]
DIAL_TURN = -30
PRIZE_RADIUS = 190


def quarter_turn(troop):
    """The segment rotation that puts troop k's quarter under the pointer for wheel turns
    k*90-135 .. k*90-45."""
    return 165 - 90 * troop


def polar(angle, radius):
    a = math.radians(angle)
    return [round(radius * math.cos(a), 1), round(radius * math.sin(a), 1)]


def segment(index, weapon):
    name, sprite = SEGMENTS[index]
    if weapon:
        prize = node("Image", [rect((200, 200), polar(45, PRIZE_RADIUS - 10)), image("dao_49_l")],
                     rot=-45)
    else:
        prize = node("Image", [rect((120, 124), polar(45, PRIZE_RADIUS + 20)), image("coin")],
                     [label("Text", "100", None, 60, (0, -92), (220, 80))], rot=-45)
    marker = node(str(index), [rect((0, 0))])
    fill = image(sprite, imageType="Filled", fillMethod="Radial360", fillOrigin=1,
                 fillClockwise=False, fillAmount=0.25)
    return node(name, [rect((600, 600)), fill], [prize, marker], rot=quarter_turn(index + 1))


# Divider lines: each line sits inside its turning object at an offset, so that the fixed
# turns of the three-segment layout ("0", "1" to 0, "2" to 60, others to -60) put the lines on
# the thirds' edges (wheel angles 0, 120, 240) while the start turns put them on the quarters'
# edges (the segment rotations).
DIVIDERS = [("0", -90, -15), ("1", -90, 75), ("2", -30, 165), ("3", 210, -105)]


def divider(turn_component, name, offset, edge):
    line = node("Line", [rect((24, 300), pivot=(0.5, 0)), image("wheel_divider")],
                rot=offset)
    start = edge - 90 - offset
    return node(name, [rect((0, 0)), {"type": turn_component}], [line], rot=start)


def wheel_disc(name, turn_component, juice):
    kids = [node("Base", [rect((612, 612)), image("dot", INK)])]
    kids += [segment(i, i == 3) for i in range(4)]
    kids += [divider(turn_component, *d) for d in DIVIDERS]
    if juice:
        kids.append(node("DialBGImage", [rect((700, 700)), image("wheel_bg_juice")]))
    return node(name, [rect((600, 600))], kids)


def dial(turn_component, juice, pos):
    rim = "wheel_frame_juice" if juice else "wheel_frame"
    pointer_pos = polar(90 - DIAL_TURN, 372)
    kids = [
        wheel_disc("DialImage1", turn_component, juice),
        node("Rim", [rect((720, 732), (0, -6)), image(rim)]),
        node("Hub", [rect((180, 186), (0, -3)), image("wheel_hub")], rot=-DIAL_TURN),
        node("Pointer", [rect((130, 170), pointer_pos), image("wheel_pointer")], rot=-DIAL_TURN),
    ]
    return [node("Stand", [rect((560, 320), (pos[0], pos[1] - 330)), image("wheel_stand")]),
            node("Dial", [rect((600, 600), pos)], kids, rot=DIAL_TURN,
                 active=False if juice else None),
            node("Dial2", [rect((600, 600), pos)],
                 [wheel_disc("DialImage2", turn_component, juice)], active=False, rot=DIAL_TURN)]


def weapon_prize(component):
    return node("GetWeaponImage", [rect(stretch=True)], [
        node("Background", [rect(stretch=True), image("white_square", "#1A0E04FF", raycast=True)]),
        node("WeaponImage", [rect((520, 520), (0, 280)), image("dao_49_l")]),
        title("ui_wheel_you_won", "You won!", (0, 740), "ribbon_purple"),
        label("NameText", "Weapon", None, 76, (0, -50), (900, 110)),
        node("ExplainText", [rect((760, 80), (0, -150)), text("Skill", 46, "#FFE680FF")],
             [node("Icon", [rect((70, 77), (-300, 4.4)), image("icon_skill")])]),
        pill("EquipButton", component, "EquipWeapon", "btn_green", "Equip", "ui_common_equip",
             (0, -400)),
        text_button("GoBackButton", component, "GoBackLottery", "Back", "ui_common_back",
                    (0, -580)),
    ], active=False)


def masks(panel):
    return [f"Dial/DialImage1/{name}/{i}" for i, (name, _) in enumerate(SEGMENTS)]


WHEEL_CURVES = {
    "weaponImageAniCurve": [[0, 0], [0.7, 1.12], [1, 1]],
    "dialAniCurve": [[0, 0], [0.25, -0.08], [1, 1]],
}


def juice_panel():
    comp = "UIJuiceLotteryMenu"
    frames = [node(f"Frame{i}", [rect((220, 260), (-336 + 224 * i, 710), anchor=(0.5, 0)),
                                 image("juice_slot")],
                   [node("Juice", [rect((180, 240)), image("cup_orange")])]) for i in range(4)]
    wheel_pos = (0, 40)
    root = node("JuiceLotteryMenuPanel", [
        rect(stretch=True),
        dict(type=comp, maskImage=masks("juice"), emptyObj="EmptyObj", frameRiseY=1500,
             juiceUPAniCurve=[[0, 0], [0.6, 1.08], [1, 1]],
             chassisAniCurve=[[0, 0], [0.3, -0.15], [1, 1]], **WHEEL_CURVES),
    ], [
        backdrop(),
        node("Rays", [rect((1400, 1400), wheel_pos), image("light_rays", "#FFE6A060")]),
        title("ui_wheel_juice_title", "Juice Wheel", (0, 760), "ribbon_green"),
        *dial("JuiceTurn", True, wheel_pos),
        node("FruitFramePanel", [rect(stretch=True)], frames),
        node("EmptyObj", [rect(stretch=True)]),
        pill("SpinButton", comp, "SpinButtonEvent", "btn_green", "Spin!", "ui_wheel_spin",
             (0, -560), active=False),
        pill("SpinButtonThree", comp, "ThreeSpinButtonEvent", "btn_orange", "Spin Again",
             "ui_wheel_spin_again", (0, -560), 640, active=False, icon="icon_video"),
        text_button("CloseButton", comp, "ColseButtonEvent", "No, thanks", "ui_common_no_thanks",
                    (0, -740), active=False),
        weapon_prize(comp),
    ], active=False)
    return root


def daily_panel():
    comp = "DailyLottery"
    wheel_pos = (0, 80)
    spin = pill("SpinButton", comp, "SpinButtonEvent", "btn_green", "Spin!", "ui_wheel_spin",
                (0, -520), 640)
    # The button shows either the plain caption or the time to the next free spin.
    spin["children"] = [
        label("Normal", "Spin!", "ui_wheel_spin", 68, (0, 8), (520, 130)),
        node("Countdown", [rect((560, 150), (0, 8))], [
            label("Caption", "Next free spin in", "ui_wheel_next_free", 38, (0, 34), (540, 60)),
            label("Text", "00:00:00", None, 60, (0, -26), (540, 80)),
        ], active=False),
    ]
    root = node("DailyLotteryMenuPanel", [
        rect(stretch=True),
        dict(type=comp, maskImage=masks("daily"), btnBack="BackButton",
             btnVideoSpin="VideoSpinButton", btnSpinText="SpinButton/Countdown/Text",
             btnSpinTextNormal="SpinButton/Normal", **WHEEL_CURVES),
    ], [
        backdrop(),
        node("Rays", [rect((1400, 1400), wheel_pos), image("light_rays", "#FFE6A060")]),
        title("ui_wheel_daily_title", "Daily Spin", (40, 740), width=680),
        *dial("DailyTurn", False, wheel_pos),
        spin,
        pill("VideoSpinButton", comp, "OnClickVideoSpinNow", "btn_orange", "Spin Now",
             "ui_wheel_spin_now", (0, -720), 560, active=False, icon="icon_video"),
        pill("SpinButtonThree", comp, "ThreeSpinButtonEvent", "btn_orange", "Spin Again",
             "ui_wheel_spin_again", (0, -520), 640, active=False, icon="icon_video"),
        text_button("CloseButton", comp, "ColseButtonEvent", "No, thanks", "ui_common_no_thanks",
                    (0, -700), active=False),
        button("BackButton", comp, "ColseButtonEvent", "btn_back", (160, 170), (-410, 740)),
        weapon_prize(comp),
    ], active=False)
    return root


# --- the sign-in calendar -----------------------------------------------------------------

# The weapons day 7 can give, in the order they are given (tiles named by weapon id).
SIGN_IN_WEAPONS = [24, 29, 31, 20]
BLOCK = (232, 276)


def day_block(day):
    """Day blocks 1-6 sit in two rows of three; day 7 spans the third row."""
    if day < 7:
        row, col = divmod(day - 1, 3)
        pos, size = (-262 + 262 * col, 330 - 306 * row), BLOCK
    else:
        pos, size = (0, -282), (756, 276)
    wide = day == 7
    icon = (150, 150) if not wide else (260, 260)
    icon_pos = (0, 8) if not wide else (-170, 0)
    value_pos = (0, -92) if not wide else (150, -70)
    day_pos = (0, 106) if not wide else (150, 70)
    return node(f"Day{day}", [rect(size, pos), image("giftblock_wide" if wide else "giftblock_0",
                                                     imageType="Sliced")], [
        label("DayText", f"Day {day}", f"ui_signin_day_{day}", 40, day_pos, (300, 60),
              outline="#5A2A0AFF"),
        label("TodayText", "Today", "ui_signin_today", 44, day_pos, (300, 60), color="#FFF27AFF",
              outline="#5A2A0AFF"),
        node("AwardKindImage", [rect(icon, icon_pos), image("coin")]),
        label("AwardValueText", "0", None, 50, value_pos, (300, 70)),
        node("isGetImage", [rect((140, 140), (0, -10) if not wide else (220, -10)),
                            image("signin_got")], active=False),
    ] + ([label("WeaponText", "Weapon", "ui_signin_weapon", 40, (130, -70), (480, 70))]
         if wide else []))


def signin_panel():
    comp = "UISIngInMenu"
    sheet = node("SingWeaponPanel", [rect((0, 0))],
                 [node(str(i), [rect((0, 0))]) for i in SIGN_IN_WEAPONS], active=False)
    double = pill("DoubleRewardButton", comp, "DoubleAwardButtonEvent", "btn_orange",
                  "Collect x3", "ui_signin_triple", (0, -560), 640, icon="icon_video")
    # Children 0 and 1 bubble: the video icon and the caption.
    ok = pill("OKButton", comp, "GetButtonEvent", "btn_green", "Collect", "ui_signin_collect",
              (0, -740), 480)
    vip = pill("VIPButton", comp, "TripleVIPAward", "btn_purple", "Collect x3",
               "ui_signin_triple", (0, -740), 640, active=False, icon="icon_vip")
    hint = node("Day7Hint", [rect((0, 0), (0, 0))], [
        node("Image", [rect((900, 150), (0, -150)), image("notice_bg", imageType="Sliced")],
             [label("Text", "All sign-in weapons are yours: +20 diamonds", "ui_signin_day7_hint",
                    44, (0, 0), (840, 120))], active=False)])
    return node("SingInMenuPanel", [
        rect(stretch=True), dict(type=comp, SingWeaponPanel="SingWeaponPanel"),
    ], [
        backdrop(),
        node("Card", [rect((900, 1160), (0, 40)), image("panel_large", imageType="Sliced")]),
        title("ui_signin_title", "Daily Gift", (0, 640)),
        node("DailyReward", [rect((900, 1000), (0, 20))], [day_block(d) for d in range(1, 8)]),
        double, ok, vip, hint, sheet,
    ], active=False)

# --- output -------------------------------------------------------------------------------


def all_panels():
    return {"JuiceLotteryMenuPanel": juice_panel(), "DailyLotteryMenuPanel": daily_panel(),
            "SingInMenuPanel": signin_panel()}


def dump(tree):
    return json.dumps(tree, indent=1, ensure_ascii=False) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()
    stale = []
    for name, tree in all_panels().items():
        path = os.path.join(PANELS, name + ".json")
        want = dump(tree)
        have = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if have == want:
            continue
        stale.append(name)
        if not args.check:
            with open(path, "w", encoding="utf-8") as f:
                f.write(want)
    if args.check and stale:
        print("stale:", ", ".join(stale), file=sys.stderr)
        return 1
    if not args.check:
        print("wrote:", ", ".join(stale) if stale else "nothing")
    return 0


if __name__ == "__main__":
    sys.exit(main())
