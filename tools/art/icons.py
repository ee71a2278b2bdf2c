"""Icon glyphs (white with the dark outline) and the round buttons that carry them.

An icon is drawn in a 100x100 box. Parts are either filled shapes or stroke skeletons; both
get the same dark rim, so icons read like the lettering. Buttons are 160x160 px:
"icon_<name>" is the bare glyph, "btn_<name>" the glyph on its coloured round button.
"""
import math

from svgkit import (OUTLINE, Svg, circle_pts, darker, fmt, lighter, poly_d, rounded_rect_pts,
                    star_pts)

RIM = 10  # dark outline width around an icon (in the 100 box)


def _gear():
    pts = []
    n = 8
    for i in range(n * 4):
        a = 2 * math.pi * i / (n * 4) + math.pi / (n * 4)
        r = 40 if (i % 4) in (0, 1) else 30
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    hole = circle_pts(50, 50, 12, 32)[::-1]
    return [("fill", poly_d(pts) + " " + poly_d(hole), "#ffffff")]


def _house():
    return [("fill", "M50 14 L88 48 L78 48 L78 86 L58 86 L58 64 L42 64 L42 86 L22 86 L22 48 L12 48 Z",
             "#ffffff")]


def _retry():
    return [("line", "M76 34 A30 30 0 1 0 80 56", "#ffffff", 12),
            ("fill", "M64 14 L88 34 L62 46 Z", "#ffffff")]


def _share():
    return [("line", "M30 50 L68 28 M30 50 L68 72", "#ffffff", 9),
            ("fill", poly_d(circle_pts(30, 50, 13, 24)), "#ffffff"),
            ("fill", poly_d(circle_pts(70, 27, 13, 24)), "#ffffff"),
            ("fill", poly_d(circle_pts(70, 73, 13, 24)), "#ffffff")]


def _play():
    return [("fill", "M34 20 Q30 18 30 24 L30 76 Q30 82 35 79 L80 54 Q85 50 80 46 Z", "#ffffff")]


def _close():
    return [("line", "M26 26 L74 74 M74 26 L26 74", "#ffffff", 16)]


def _pause():
    return [("line", "M36 24 L36 76 M64 24 L64 76", "#ffffff", 16)]


def _speaker():
    return [("fill", "M14 38 L32 38 L54 18 L54 82 L32 62 L14 62 Z", "#ffffff")]


def _sound_on():
    return _speaker() + [("line", "M66 36 Q74 50 66 64 M76 26 Q90 50 76 74", "#ffffff", 8)]


def _sound_off():
    return _speaker() + [("line", "M66 38 L86 62 M86 38 L66 62", "#ff4b4b", 9)]


def _phone():
    return [("fill", poly_d(rounded_rect_pts(34, 16, 32, 68, 7)), "#ffffff"),
            ("line", "M46 74 L54 74", "#7a8aa8", 5)]


def _vibrate_on():
    return _phone() + [("line", "M22 34 L16 42 L22 50 L16 58 L22 66 M78 34 L84 42 L78 50 L84 58 L78 66",
                        "#ffffff", 6)]


def _vibrate_off():
    return _phone() + [("line", "M20 20 L80 80", "#ff4b4b", 9)]


def _video():
    return [("fill", poly_d(rounded_rect_pts(12, 28, 56, 44, 9)), "#ffffff"),
            ("fill", "M66 44 L88 30 L88 70 L66 56 Z", "#ffffff"),
            ("fill", "M32 40 L32 60 L48 50 Z", "#8a4ff0")]


def _trophy():
    return [("line", "M30 30 Q10 30 14 44 Q18 56 34 56 M70 30 Q90 30 86 44 Q82 56 66 56", "#ffd23a", 7),
            ("fill", "M28 18 L72 18 L70 46 Q66 64 50 64 Q34 64 30 46 Z", "#ffd23a"),
            ("fill", "M44 62 L56 62 L58 76 L42 76 Z", "#ffd23a"),
            ("fill", poly_d(rounded_rect_pts(30, 74, 40, 12, 4)), "#ffb000"),
            ("fill", poly_d(star_pts(50, 38, 11, 5, 5)), "#fff3a0")]


def _calendar():
    return [("fill", poly_d(rounded_rect_pts(14, 22, 72, 64, 10)), "#ffffff"),
            ("fill", poly_d(rounded_rect_pts(14, 22, 72, 20, 8)), "#ff5a5a"),
            ("line", "M32 14 L32 28 M68 14 L68 28", "#ffffff", 8),
            ("fill", "M34 62 L44 72 L66 50 L60 45 L44 60 L40 56 Z", "#36c24a")]


def _pig():
    body = circle_pts(50, 54, 32, 40)
    return [("fill", "M26 34 L24 16 L42 26 Z", "#ff9ec4"),
            ("fill", "M74 34 L76 16 L58 26 Z", "#ff9ec4"),
            ("fill", poly_d(body), "#ff9ec4"),
            ("fill", poly_d(circle_pts(50, 62, 13, 24)), "#ff7aa8"),
            ("dots", [(45, 62, 3.2), (55, 62, 3.2), (38, 46, 4), (62, 46, 4)], OUTLINE),
            ("fill", "M40 20 L60 20 L60 26 L40 26 Z", OUTLINE)]


def _crown():
    return [("fill", "M16 74 L12 28 L34 48 L50 18 L66 48 L88 28 L84 74 Z", "#ffd23a"),
            ("fill", poly_d(rounded_rect_pts(16, 70, 68, 14, 4)), "#ffb000"),
            ("dots", [(12, 26, 6), (50, 16, 6), (88, 26, 6)], "#fff3a0")]


def _swords():
    return [("line", "M22 22 L72 72 M78 22 L28 72", "#e8f0ff", 11),
            ("line", "M58 80 L80 58 M20 58 L42 80", "#ffb000", 9),
            ("line", "M70 74 L80 84 M30 74 L20 84", "#8a5a2a", 9)]


def _wheel():
    parts = [("fill", poly_d(circle_pts(50, 50, 38, 48)), "#ffffff")]
    cols = ["#ff5a8a", "#3fa9ff", "#ffb000", "#36c24a"]
    for i in range(4):
        a0 = math.radians(90 * i - 45)
        a1 = math.radians(90 * i + 45)
        pts = [(50, 50)] + [(50 + 31 * math.cos(a0 + (a1 - a0) * k / 10),
                             50 + 31 * math.sin(a0 + (a1 - a0) * k / 10)) for k in range(11)]
        parts.append(("plain", poly_d(pts), cols[i]))
    parts.append(("fill", poly_d(circle_pts(50, 50, 9, 20)), "#ffffff"))
    parts.append(("fill", "M42 6 L58 6 L50 22 Z", "#ff4b4b"))
    return parts


def _gift():
    return [("fill", poly_d(rounded_rect_pts(18, 44, 64, 42, 5)), "#ff5a7a"),
            ("fill", poly_d(rounded_rect_pts(12, 30, 76, 18, 5)), "#ff7a94"),
            ("fill", "M44 30 L56 30 L56 86 L44 86 Z", "#ffd23a"),
            ("line", "M50 30 Q30 8 26 22 Q26 30 50 30 Q70 8 74 22 Q74 30 50 30", "#ffd23a", 7)]


def _dagger():
    return [("fill", "M50 8 L60 22 L60 60 L40 60 L40 22 Z", "#e8f0ff"),
            ("line", "M50 16 L50 54", "#b8c8e0", 4),
            ("line", "M30 62 L70 62", "#ffb000", 10),
            ("line", "M50 66 L50 86", "#8a5a2a", 11),
            ("dots", [(50, 90, 6)], "#ffb000")]


def _lock():
    return [("line", "M34 46 L34 34 Q34 16 50 16 Q66 16 66 34 L66 46", "#dfe6f0", 10),
            ("fill", poly_d(rounded_rect_pts(22, 42, 56, 44, 9)), "#ffc21a"),
            ("fill", "M46 58 Q46 52 50 52 Q54 52 54 58 L53 72 L47 72 Z", OUTLINE)]


def _check():
    return [("line", "M20 52 L40 72 L80 30", "#ffffff", 16)]


def _star():
    return [("fill", poly_d(star_pts(50, 54, 42, 19, 5)), "#ffd23a")]


def _back():
    return [("line", "M30 50 L74 50", "#ffffff", 14),
            ("fill", "M14 50 L42 24 L42 76 Z", "#ffffff")]


def _plus():
    return [("line", "M50 20 L50 80 M20 50 L80 50", "#ffffff", 16)]


def _rank():
    return [("fill", "M38 30 L62 30 L62 86 L38 86 Z", "#ffd23a"),
            ("fill", "M12 50 L38 50 L38 86 L12 86 Z", "#dfe6f0"),
            ("fill", "M62 62 L88 62 L88 86 L62 86 Z", "#ffa35a"),
            ("fill", poly_d(star_pts(50, 16, 11, 5, 5)), "#fff3a0")]


def _info():
    return [("line", "M50 44 L50 78", "#ffffff", 14), ("dots", [(50, 24, 9)], "#ffffff")]


ICONS = {
    "settings": (_gear, "#7f8fb0"), "home": (_house, "#3fa9ff"), "retry": (_retry, "#36c24a"),
    "share": (_share, "#20c4d8"), "play": (_play, "#36c24a"), "close": (_close, "#ff4b4b"),
    "pause": (_pause, "#3fa9ff"), "sound_on": (_sound_on, "#3fa9ff"),
    "sound_off": (_sound_off, "#7f8fb0"), "vibrate_on": (_vibrate_on, "#3fa9ff"),
    "vibrate_off": (_vibrate_off, "#7f8fb0"), "video": (_video, "#9a5cf5"),
    "achievement": (_trophy, "#ff9416"), "signin": (_calendar, "#36c24a"),
    "pig": (_pig, "#ff6fae"), "vip": (_crown, "#a64ff0"), "challenge": (_swords, "#f03a3a"),
    "wheel": (_wheel, "#ff6fae"), "gift": (_gift, "#ffb000"), "shop": (_dagger, "#ff9416"),
    "lock": (_lock, "#7f8fb0"), "check": (_check, "#36c24a"), "star": (_star, "#ffb000"),
    "back": (_back, "#3fa9ff"), "plus": (_plus, "#36c24a"), "rank": (_rank, "#3fa9ff"),
    "info": (_info, "#3fa9ff"),
}


def draw_icon(svg, name, x, y, size):
    """Draws icon `name` scaled into the square (x, y, size)."""
    parts = ICONS[name][0]()
    svg.group(f"translate({fmt(x)} {fmt(y)}) scale({size / 100:.4f})")
    # pass 1: drop shadow + dark rim, pass 2: colours
    for dy, col in ((5, OUTLINE), (0, OUTLINE)):
        svg.group(f"translate(0 {dy})")
        for p in parts:
            _part(svg, p, col, RIM)
        svg.end()
    for p in parts:
        _part(svg, p, None, 0)
    # a soft gloss over the upper half of the glyph
    svg.end()


def _shaded(svg, col):
    """Top-lit vertical gradient for an icon colour (in the 100 box)."""
    if col == OUTLINE:
        return col
    return svg.linear(0, 10, 0, 92, [(0, lighter(col, 0.35)), (0.55, col), (1, darker(col, 0.14))])


def _part(svg, p, rim_col, rim):
    kind = p[0]
    if kind in ("fill", "plain"):
        if kind == "plain" and rim_col:
            return
        fill = rim_col or (_shaded(svg, p[2]) if kind == "fill" else p[2])
        svg.path(p[1], fill=fill, stroke=rim_col, sw=rim, extra=' fill-rule="evenodd"')
    elif kind == "line":
        svg.path(p[1], fill="none", stroke=rim_col or _shaded(svg, p[2]), sw=p[3] + rim)
    elif kind == "dots":
        for cx, cy, r in p[1]:
            svg.circle(cx, cy, r + rim / 2, fill=rim_col or p[2]) if rim_col else \
                svg.circle(cx, cy, r, fill=p[2])


def round_button(svg, cx, cy, r, colour):
    """A glossy round button face with a dark rim and a darker base below it."""
    svg.circle(cx, cy + r * 0.1, r + 4, fill=OUTLINE)
    svg.circle(cx, cy, r + 4, fill=OUTLINE)
    svg.circle(cx, cy + r * 0.08, r - 2, fill=darker(colour, 0.35))
    face = svg.radial(cx - r * 0.3, cy - r * 0.45, r * 1.5,
                      [(0, lighter(colour, 0.45)), (0.5, colour), (1, darker(colour, 0.2))])
    svg.circle(cx, cy - r * 0.04, r - 6, fill=face)
    svg.ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.3, fill="#ffffff", opacity=0.28)


def main():
    for name, (_, colour) in ICONS.items():
        svg = Svg(100, 110)
        draw_icon(svg, name, 0, 2, 100)
        svg.save("icon_" + name)
        svg = Svg(160, 170)
        round_button(svg, 80, 80, 72, colour)
        draw_icon(svg, name, 34, 30, 92)
        svg.save("btn_" + name)
    # big stand-alone pictures (currency account trophy, VIP crown, gift)
    for name, icon in (("trophy_big", "achievement"), ("crown_big", "vip"), ("gift_big", "gift")):
        svg = Svg(300, 320)
        draw_icon(svg, icon, 0, 0, 300)
        svg.save(name)
    # the locked challenge entry
    svg = Svg(160, 170)
    round_button(svg, 80, 80, 72, "#9aa3b5")
    draw_icon(svg, "challenge", 34, 30, 92)
    svg.save("btn_challenge_gray")


if __name__ == "__main__":
    main()
