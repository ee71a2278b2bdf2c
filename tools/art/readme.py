"""Writes assets/Sprite/README.md: every non-weapon sprite with one line of purpose.

    python3 tools/art/readme.py

Purposes come from the rules below; a sprite that no rule describes makes the script fail,
so the list cannot silently fall behind the files.
"""
import os
import re
import sys

import juices

SPRITES = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprite")
FRUITS = ["apple", "kiwi", "lemon", "mango", "orange", "pineapple", "watermelon", "coconut",
          "durian", "pear", "strawberry", "banana", "grape", "rasberry"]

EXACT = {
    "dot": "cut marker: the fruit's child \"dot\", shown where an ordinary fruit was cut (white, tintable)",
    "coin_fruit": "coin fruit (type 18) on the board",
    "boss_banana": "boss 11, splits into bananas; 300 px, crowned",
    "boss_grape": "boss 12, splits into grapes; 300 px, crowned",
    "boss_rasberry": "boss 13, splits into raspberries; 300 px, crowned",
    "fatalhit_green": "praise ONE: \"FATAL HIT!\"", "accurate_green": "praise ONE: \"ACCURATE!\"",
    "wonderful_green": "praise ONE: \"WONDERFUL!\"", "welldone_yellow": "praise MULTI: \"WELL DONE!\"",
    "great_yellow": "praise MULTI: \"GREAT!\"", "goodjob_yellow": "praise MULTI: \"GOOD JOB!\"",
    "cool_yellow": "praise MULTI: \"COOL!\"", "amazing_yellow": "praise MULTI: \"AMAZING!\"",
    "awesome_blue": "praise ALL: \"AWESOME!\"", "great_blue": "praise ALL: \"GREAT!\"",
    "fantastic_blue": "praise ALL: \"FANTASTIC!\"",
    "text_tap": "\"TAP\" hint (bonus level / tutorial)", "text_cool": "\"COOL!\" title",
    "text_crazy_level": "\"CRAZY LEVEL\" bonus-level title", "text_bonus": "\"BONUS!\" title",
    "text_all": "\"ALL!\" praise", "text_new": "\"NEW\" lettering (NewImage badges)",
    "text_vip": "\"VIP\" lettering", "text_free": "\"FREE\" lettering (free draw button)",
    "text_new_best": "\"NEW BEST!\" (DefeatedMenuPanel NewBestImage)", "text_ready": "\"READY?\" title",
    "text_go": "\"GO!\" title", "text_level_clear": "\"LEVEL CLEAR!\" title (win screen)",
    "text_game_over": "\"GAME OVER\" title", "text_x2": "\"x2\" multiplier label",
    "text_x3": "\"x3\" multiplier label (triple rewards)",
    "digit_plus": "\"+\" in the digit set", "digit_times": "\"x\" in the digit set",
    "coin": "coin icon; sign-in/wheel kind sprite (its name contains \"c\"), piggy flourish",
    "diamond": "diamond icon; sign-in/wheel kind sprite (no \"c\" in the name)",
    "coin_pile": "heap of coins: shop/prize picture", "diamond_pile": "heap of diamonds: shop/prize picture",
    "btn_cyan": "pill button, cyan: weapon-menu ad button look", "btnY": "pill button, yellow: win-screen next when the juice box is full",
    "btnB": "pill button, blue: win-screen next otherwise", "btn_green": "pill button, green (play, get, OK)",
    "btn_red": "pill button, red (quit, refuse)", "btn_gray": "pill button, gray (disabled)",
    "btn_orange": "pill button, orange (buy with coins)", "btn_purple": "pill button, purple (VIP, diamonds)",
    "btn_pink": "pill button, pink (piggy bank)", "btn_small_green": "small pill button, green",
    "btn_small_orange": "small pill button, orange",
    "btn_challenge_gray": "round challenge button, locked look (ChallengeMainButton.btnSpriteGray)",
    "weapon_tile_selected": "gold weapon tile backdrop (equipped/selected)",
    "weapon_tile_frame": "selection frame over a tile (\"PichImage\")",
    "weapon_stage": "soft halo behind the shown weapon (ShowWeaponBgImage)",
    "slot_weapon": "challenge home: filled hand slot (weaponBgNormal)",
    "slot_weapon_empty": "challenge home: empty hand slot (weaponBgNull)",
    "whitedot0": "weapon pager dot, current page", "whitedot1": "weapon pager dot, other pages",
    "panel_large": "cream card panel 960x1320 (weapon menu, achievements)",
    "panel_medium": "cream card panel 920x940 (win, continue, wheels)",
    "panel_small": "cream card panel 860x600 (hints, settings, rate us)",
    "panel_inner": "inset box inside a card", "pause_bg": "dark strip behind the pause row (pauseBG, 1080x372, stretch to 450)",
    "hint_bubble": "speech bubble for hints (NotSufficientFundsHint, Day7Hint, VIPHint)",
    "white_square": "plain white square for tinted fills and overlays (FadeImage, flashes)",
    "white_circle": "plain white disc for tinted fills", "badge_red": "red pill badge behind small counts/labels",
    "red_dot": "red notification dot (DotImage)",
    "row_bg": "list row backdrop (achievement rows, rival ranking rows: bgSpriteNormal)",
    "row_bg_mine": "list row backdrop, the player's own row (bgSpriteMine)",
    "row_strip": "weapon strip / no-score backdrop in a rival row (spriteNormal)",
    "row_strip_mine": "weapon strip / no-score backdrop in the player's row (spriteMine)",
    "heart_full": "life heart, full", "heart_empty": "life heart, lost",
    "bar_frame": "progress bar frame (LevelProgressSlider background)", "bar_fill": "progress bar fill, green",
    "bar_fill_bonus": "bonus time bar (BonusLevel.levelSpriteBonus)", "bar_fill_blue": "progress bar fill, blue",
    "bar_tip": "marker at the moving end of the bonus bar (levelSpriteTip)",
    "skill_bar_bg": "skill bar background while charging (SkillUI.spriteNormal; sliced width)",
    "skill_bar_bg_full": "skill bar background when full (SkillUI.spriteFull)",
    "skill_dot_gray": "skill block, empty (dotGray)", "skill_dot_normal": "skill block, charged (dotNroaml)",
    "skill_dot_full": "skill block, bar full (dotFull)", "skill_ready_glow": "glow shown while the skill is ready (skillEffect)",
    "icon_skill": "skill badge: ExplainText child 0 and the tile's \"SkillImage\"",
    "loading_spinner": "ranking loading indicator (spin it)",
    "giftblock_0": "sign-in day block, normal/past", "giftblock_1": "sign-in day block, today",
    "giftblock_wide": "wide sign-in block for day 7", "signin_got": "sign-in collected stamp (isGetImage)",
    "juicer": "juicer cup, normal look (Juicer sprite, juicerOriginalSprite); well floor at (150,318)",
    "juicer_green": "juicer cup, green variant", "juicer_pink": "juicer cup, pink variant",
    "juicer_front": "glass front over the juice layers of juicer/juicer_green/juicer_pink",
    "juicer_bonus": "juicer bonus-level look (BonusLevel.juicerSprite): tall jar, 470 px well, floor at (150,578)",
    "juicer_bonus_front": "glass front over the bonus layer",
    "juice_layer": "white 150 px juice layer for \"juice_piece\" (tinted, draw size (1.5, h))",
    "juice_box": "win-screen box with four slots (imageList frames at x = 144, 368, 592, 816; y 168)",
    "juice_slot": "one empty juice slot with a question mark (slot marker, juice-wheel frames)",
    "juice_slot_glow": "glow behind a newly filled juice slot",
    "pig_bank": "piggy bank picture (main panel, defeat panel)", "pig_plate": "plate under the juice in the piggy panel (`plate`)",
    "card_back": "playing-card back (poker skill)",
    "wheel_pointer": "wheel pointer at the top", "wheel_hub": "wheel centre cap",
    "wheel_divider": "divider line between segments (objects \"0\"-\"3\"), 300 long from the centre",
    "wheel_frame": "daily wheel rim with bulbs, open centre; 720 px, segments radius 300",
    "wheel_frame_juice": "juice wheel rim", "wheel_stand": "stand under a wheel",
    "wheel_bg_juice": "juice wheel backdrop glow (DialBGImage)",
    "slot_machine": "weapon lottery machine body: three reel windows 224x374 at x 128/378/628, y 268",
    "reel_window": "white reel window (mask shape for a reel)", "reel_shade": "drum shading over a reel window",
    "slot_lever": "machine lever",
    "drop_1": "juice droplet particle, large (white, tint per fruit)", "drop_2": "juice droplet particle, medium",
    "drop_3": "juice droplet particle, small", "splat_1": "juice splat (white, tint per fruit)",
    "splat_2": "juice splat, second shape", "particle_star": "white four-point sparkle particle",
    "particle_soft": "soft white dot particle", "glow_soft": "soft white glow", "shock_ring": "white ring burst",
    "light_rays": "rotating golden rays (wuqiget, getcoinlight, challenge continue `light`)",
    "line_star": "sparkle under the bonus progress bar (\"linestar\")",
    "bullet": "gun bullet (long axis along y)", "bullet_trail": "bullet trail streak",
    "beam": "long laser beam (jiguang_long), 160x1400", "beam_small": "short laser shot (jiguang_little)",
    "muzzle_flash": "muzzle flash (kaihuo_*)", "lightning_big": "big bolt (Light_big_long, lightning_big)",
    "lightning_spark": "bolt spark at the wand (lightning_spark, lightning_stay)",
    "fan_blade": "spinning fan blade (legend_fan)", "card_trail": "card tail streak (ef_wq_poker)",
    "miss_x": "miss mark (imageMiss, \"miss\")", "arrow_up": "grow arrow on fruits at a continue (\"tobig\")",
    "star_full": "rating star, lit", "star_empty": "rating star, unlit",
    "flash_red": "full-screen red flash (GameUI.imageDead)",
    "bg_menu": "main menu background 1080x1920 (BackGround1)", "bg_game": "play background 1080x1920 (BackGround2)",
    "game_bottom": "board bottom strip: the sprite of \"game/bottom\" (1080x520)",
    "pic_game_bottom_ipad": "board bottom strip for 4:3 screens (1440x520)",
    "bg_over": "defeat screen score backdrop (ScoreBGImage)", "bg_over_ipad": "defeat score backdrop for 4:3 screens",
    "counter_plate": "dark plate behind a counter (GoldPanel Coin/Diamond, timers)",
    "level_plate": "dark plate behind the level label (UILevel)",
    "countdown_ring": "ring behind the continue countdown (CDImage)",
    "tutorial_hand": "pointing hand of the first-level tap hint (tutorial)",
    "tap_ring": "white ring pulsing under the tutorial hand",
    "trophy_big": "big trophy (GoldAccountMenuPanel TrophyImage)",
    "crown_big": "big VIP crown (VipMenuPanel)", "gift_big": "big gift box (free gifts, sign-in)",
    "notice_bg": "dark toast behind \"notice\" messages (its \"Image\")",
    "logo": "the game logo \"Tangy Whirl\" (MainMenuPanel Panel/logo)",
}

LANGUAGES = {"cn": "Chinese", "jp": "Japanese", "ptbr": "Brazilian Portuguese"}

PATTERNS = [
    (r"^(.+)_(cn|jp|ptbr)$", lambda m: f"`{m.group(1)}` lettered in {LANGUAGES[m.group(2)]} (`letters_lang.py`), chosen by the current language"),
    (r"^(%s)$" % "|".join(FRUITS), lambda m: f"{m.group(1)} on the board (whole fruit, 200x200)"),
    (r"^(%s)_half_l$" % "|".join(FRUITS), lambda m: f"left half of a cut {m.group(1)}, cut face showing (same 200x200 frame as the fruit)"),
    (r"^(%s)_half_r$" % "|".join(FRUITS), lambda m: f"right half of a cut {m.group(1)} (same frame as the fruit)"),
    (r"^cup_crazy_(\w+)$", lambda m: f"bonus juice, {m.group(1)} grade"),
    (r"^cup_(\w+)$", lambda m: f"level-end juice: {m.group(1).replace('_', ' ')}"),
    (r"^glass_(\w+)$", lambda m: f"in-game juice: {m.group(1)} glass"),
    (r"^cj_(\d+)$", lambda m: f"achievement {m.group(1)} title badge"),
    (r"^digit_(\d)$", lambda m: f"digit {m.group(1)} in block lettering (countdowns, +N labels)"),
    (r"^icon_(\w+)$", lambda m: f"{m.group(1).replace('_', ' ')} icon, bare glyph (100x110)"),
    (r"^btn_(\w+)$", lambda m: f"round {m.group(1).replace('_', ' ')} button (160x170)"),
    (r"^WeaponBG(\d)$", lambda m: f"weapon tile backdrop, sheet type {m.group(1)}, unlocked (\"Bg1\")"),
    (r"^WeaponBG(\d)1$", lambda m: f"weapon tile backdrop, sheet type {m.group(1)}, locked (\"Bg2\")"),
    (r"^ribbon_(\w+)$", lambda m: f"title banner ribbon, {m.group(1)}"),
    (r"^medal_(\d)$", lambda m: f"rank medal {m.group(1)} (challenge noSprites / spriteNo)"),
    (r"^choudao_light_([1-3])$", lambda m: f"reel indicator light, running frame {m.group(1)}"),
    (r"^choudao_light_4$", lambda m: "reel indicator light, reel stopped"),
    (r"^burst_(\d)$", lambda m: f"glow burst, frame {m.group(1)} of 4 (BGImageEffect, EffectImage frame animations)"),
    (r"^lightning_bolt_(\d)$", lambda m: f"lightning bolt piece {m.group(1)} (lightning_little, chains)"),
    (r"^wheel_seg_(\w+)$", lambda m: f"wheel segment disc, {m.group(1)} (radial-fill image: BlueImage, OrangeR/LImage, PinkImage)"),
    (r"^wheel_wedge_(\w+)$", lambda m: f"ready-cut quarter segment, {m.group(1)}, centred straight up (same 600 frame)"),
]


def purpose(name):
    if name in EXACT:
        return EXACT[name]
    for pat, fn in PATTERNS:
        m = re.match(pat, name)
        if m:
            return fn(m)
    return None


HEADER = """# Sprites (everything except the weapon skins)

SVGs drawn for the game's SVG reader (nanosvg): paths, gradients in user space, no text,
filters, masks, clip paths or CSS. Sizes are pixels at the 1080x1920 reference: 100 px = one
world unit. The generators in `tools/art/` are the readable source (`python3
tools/art/build_all.py`, then `python3 tools/art/readme.py`); the weapon skins `dao_*` are
described in `tools/art/README.md`. Look at them with the `contact-sheet` tool:
`build/tools/contact-sheet/contact-sheet --match cup_ --out sheet.png`; `python3
tools/art/mockups.py` composes rough screens from the sprites for review (not game layout).

## Notes for templates and scenes

- Fruit halves share the whole fruit's frame (200x200): put both halves at the fruit's
  position and they line up with it; the cut line is the frame's centre line.
- Bosses are 300x300 and have no halves (they split into small fruits).
- White sprites (`drop_*`, `splat_*`, `particle_*`, `glow_soft`, `shock_ring`, `juice_layer`,
  `white_*`, `dot`) are meant to be tinted.
- Juicer: the jar's well is 156 px wide. Layers (150 px) stack up from the floor centre at
  (150, 318) in `juicer.svg`, 98 px below the sprite centre; 240 px of well hold
  the 2.3 units of a piece. `juicer_bonus.svg` (300x720) has its floor at (150, 578), i.e.
  218 px below its centre, and a 470 px well for the 4.48 units of a full bonus layer.
  Draw the matching `*_front` sprite above the layers for the glass shine.
- Stretchable sprites carry nine-slice borders on the SVG root (`data-slice="left bottom right
  top"`, pixels): the pill buttons, weapon tiles, panels, inner box, ribbons, list rows and
  strips, bars, skill bar backgrounds, sign-in blocks, plates, notice toast, pause strip,
  score cards and `juice_layer`. Draw them in sliced mode at any size larger than the borders.
- Wheels: segment discs have radius 300 with the centre in the middle of the 600 frame; the
  frame ring (720) and dividers (300 long) share that centre.
- Suggested juice layer colours by fruit type (index = FRUIT_TYPE): {colours}.

## Files

| sprite | purpose |
|---|---|
"""


def main():
    names = sorted(f[:-4] for f in os.listdir(SPRITES)
                   if f.endswith(".svg") and not f.startswith("dao_"))
    missing = [n for n in names if purpose(n) is None]
    if missing:
        sys.exit("no purpose for: " + ", ".join(missing))
    order = ["apple", "kiwi", "lemon", "mango", "orange", "pineapple", "watermelon", "coconut",
             "durian", "pear", "strawberry", None, None, None, "banana", "grape", "rasberry"]
    cols = ", ".join(f"{i} {juices.JUICE_COLOURS[n]}" if n else f"{i} (boss, none)"
                     for i, n in enumerate(order))
    lines = [HEADER.format(colours=cols)]
    for n in names:
        lines.append(f"| `{n}` | {purpose(n)} |\n")
    with open(os.path.join(SPRITES, "README.md"), "w") as f:
        f.write("".join(lines))
    print(len(names), "sprites listed")


if __name__ == "__main__":
    main()
