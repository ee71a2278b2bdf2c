"""The lettering sprites of letters.py in the other languages of the game.

Chinese and Japanese words are drawn from the glyph outlines of Noto Sans CJK Bold (the font
the game's text uses for them), Brazilian Portuguese from Quicksand Bold, in the same sticker
style as the English: a dark drop base and outline, a side colour below the face as depth, and
the gradient face. Each sprite is named after the English one with the language's suffix
("text_tap_cn"), and no wider than the English one allows where the game sizes them.

    /usr/bin/python3 tools/art/letters_lang.py     # needs python3-fonttools (Debian)
"""
import math

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTCollection, TTFont

from letters import SCHEMES, WORDS
import os

from svgkit import OUTLINE, SPRITE_DIR, Svg, fmt

CJK_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
LATIN_FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"

# The file suffix of each language code of the game's language table.
SUFFIX = {"cn": "cn", "jp": "jp", "pt-br": "ptbr"}

TEXTS = {
    "fatalhit_green": {"cn": "致命一击！", "jp": "会心の一撃！", "pt-br": "GOLPE FATAL!"},
    "accurate_green": {"cn": "精准！", "jp": "正確！", "pt-br": "PRECISO!"},
    "wonderful_green": {"cn": "太精彩了！", "jp": "すばらしい！", "pt-br": "MARAVILHA!"},
    "welldone_yellow": {"cn": "干得好！", "jp": "よくできた！", "pt-br": "MUITO BEM!"},
    "great_yellow": {"cn": "很棒！", "jp": "いいね！", "pt-br": "ÓTIMO!"},
    "goodjob_yellow": {"cn": "好样的！", "jp": "ナイス！", "pt-br": "BOA!"},
    "cool_yellow": {"cn": "酷！", "jp": "クール！", "pt-br": "DEMAIS!"},
    "amazing_yellow": {"cn": "惊人！", "jp": "すごい！", "pt-br": "INCRÍVEL!"},
    "awesome_blue": {"cn": "太棒了！", "jp": "最高！", "pt-br": "SENSACIONAL!"},
    "great_blue": {"cn": "很棒！", "jp": "いいね！", "pt-br": "ÓTIMO!"},
    "fantastic_blue": {"cn": "绝了！", "jp": "お見事！", "pt-br": "FANTÁSTICO!"},
    "text_tap": {"cn": "点击", "jp": "タップ", "pt-br": "TOQUE"},
    "text_cool": {"cn": "酷！", "jp": "クール！", "pt-br": "DEMAIS!"},
    "text_crazy_level": {"cn": "疯狂关卡", "jp": "クレイジーステージ", "pt-br": "FASE LOUCA"},
    "text_level_clear": {"cn": "过关！", "jp": "ステージクリア！", "pt-br": "FASE CONCLUÍDA!"},
    "text_game_over": {"cn": "游戏结束", "jp": "ゲームオーバー", "pt-br": "FIM DE JOGO"},
    "text_new_best": {"cn": "新纪录！", "jp": "新記録！", "pt-br": "NOVO RECORDE!"},
}

# Widest sprite, as a multiple of the English one: longer words shrink to stay inside the
# boxes and screens the English was sized for.
MAX_WIDTH = 1.1
RIM_EM = 0.085    # dark outline beyond the face, in em
DEPTH_EM = 0.06   # side colour below the face, in em


def faces():
    cjk = TTCollection(CJK_FONT)
    names = [f["name"].getDebugName(4) for f in cjk.fonts]
    return {
        "cn": cjk.fonts[names.index("Noto Sans CJK SC Bold")],
        "jp": cjk.fonts[names.index("Noto Sans CJK JP Bold")],
        "pt-br": TTFont(LATIN_FONT),
    }


def outline(font, text, size):
    """The word's outline as one SVG path at size px per em, its top-left at (0, 0)."""
    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    upem = font["head"].unitsPerEm
    ascent = font["hhea"].ascent
    s = size / upem
    pen = SVGPathPen(glyphs, ntos=lambda v: ("%.1f" % v).rstrip("0").rstrip("."))
    x = 0.0
    for ch in text:
        name = cmap.get(ord(ch))
        if name is None:
            raise SystemExit(f"{ch!r} is not in the font")
        glyphs[name].draw(TransformPen(pen, (s, 0, 0, -s, x, ascent * s)))
        x += glyphs[name].width * s
    return pen.getCommands(), x, ascent * s - font["hhea"].descent * s


def ink_box(font, text, size):
    """The drawn extent of the word (left, top, right, bottom) at size px per em."""
    from fontTools.pens.boundsPen import BoundsPen

    cmap = font.getBestCmap()
    glyphs = font.getGlyphSet()
    upem = font["head"].unitsPerEm
    ascent = font["hhea"].ascent
    s = size / upem
    pen = BoundsPen(glyphs)
    x = 0.0
    for ch in text:
        name = cmap[ord(ch)]
        glyphs[name].draw(TransformPen(pen, (s, 0, 0, -s, x, ascent * s)))
        x += glyphs[name].width * s
    return pen.bounds


def english_size(name):
    with open(os.path.join(SPRITE_DIR, name + ".svg")) as f:
        head = f.read(300)
    w = float(head.split('width="')[1].split('"')[0])
    h = float(head.split('height="')[1].split('"')[0])
    return w, h


def word_sprite(font, name, text, scheme, lang):
    top, bottom, side = SCHEMES[scheme]
    ew, eh = english_size(name)
    margin = 8
    size = eh * 0.78  # about the English letters' height, outline included
    for _ in range(2):
        rim, depth = RIM_EM * size, DEPTH_EM * size
        left, up, right, down = ink_box(font, text, size)
        w = right - left + 2 * rim + 2 * margin
        if w <= ew * MAX_WIDTH:
            break
        size *= ew * MAX_WIDTH / w
    rim, depth = RIM_EM * size, DEPTH_EM * size
    left, up, right, down = ink_box(font, text, size)
    d, _, _ = outline(font, text, size)
    width = math.ceil(right - left + 2 * rim + 2 * margin)
    height = math.ceil(down - up + 2 * rim + depth + 2 * margin)
    svg = Svg(width, height)
    ox, oy = margin + rim - left, margin + rim - up
    face = svg.linear(0, up + oy, 0, down + oy, [(0, top), (0.45, top), (0.55, bottom), (1, bottom)])
    layers = [
        (OUTLINE, 2 * rim, depth),  # drop base
        (OUTLINE, 2 * rim, 0),      # outline
        (side, 0, depth),           # depth below the face
        (face, 0, 0),               # face
    ]
    for colour, stroke, dy in layers:
        svg.add(f'<g transform="translate({fmt(ox)} {fmt(oy + dy)})">')
        if stroke:
            svg.path(d, fill=colour, stroke=colour, sw=stroke)
        else:
            svg.path(d, fill=colour)
        svg.add("</g>")
    svg.save(f"{name}_{SUFFIX[lang]}")


def main():
    fonts = faces()
    schemes = {name: scheme for name, _, _, scheme, _ in WORDS}
    for name, texts in TEXTS.items():
        for lang, text in texts.items():
            word_sprite(fonts[lang], name, text, schemes[name], lang)


if __name__ == "__main__":
    main()
