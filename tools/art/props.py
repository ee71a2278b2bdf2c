"""Play-field props: the juicer cup (normal and bonus looks, glass front, juice layer), the
juice box of the win screen, the piggy bank and its plate, the card back.

Juicer geometry (see README): the inside of the jar is a straight 156 px wide well; its floor
centre is at (150, 318) in juicer.svg (sprite centre (150, 220)), so layers 150 px wide
stack up from there; 240 px of well above the floor take the full 2.3 units of one piece.
The bonus jar has a 470 px well (4.48 units at 80 cuts) with its floor at (150, 578).
"""
import math

from svgkit import OUTLINE, Svg, darker, fmt, lighter, star_pts
from ui import draw_coin


def _jar(svg, x0, y_top, y_floor, well_w, body, front_only=False):
    """Glass jar whose straight well spans y_top..y_floor around x0."""
    hw = well_w / 2
    wall = 14
    outer = (f"M{fmt(x0 - hw - wall)} {fmt(y_top)} L{fmt(x0 - hw - wall)} {fmt(y_floor + 10)} "
             f"Q{fmt(x0 - hw - wall)} {fmt(y_floor + wall + 10)} {fmt(x0 - hw)} {fmt(y_floor + wall + 10)} "
             f"L{fmt(x0 + hw)} {fmt(y_floor + wall + 10)} "
             f"Q{fmt(x0 + hw + wall)} {fmt(y_floor + wall + 10)} {fmt(x0 + hw + wall)} {fmt(y_floor + 10)} "
             f"L{fmt(x0 + hw + wall)} {fmt(y_top)} Z")
    if not front_only:
        # handle on the right, back glass and the empty well
        hx = x0 + hw + wall
        svg.path(f"M{fmt(hx)} {fmt(y_top + 40)} L{fmt(hx + 40)} {fmt(y_top + 50)} "
                 f"L{fmt(hx + 40)} {fmt(y_floor - 40)} L{fmt(hx)} {fmt(y_floor - 20)}",
                 stroke=OUTLINE, sw=30)
        svg.path(f"M{fmt(hx)} {fmt(y_top + 40)} L{fmt(hx + 40)} {fmt(y_top + 50)} "
                 f"L{fmt(hx + 40)} {fmt(y_floor - 40)} L{fmt(hx)} {fmt(y_floor - 20)}",
                 stroke=body, sw=16)
        svg.path(outer, fill=OUTLINE, stroke=OUTLINE, sw=10)
        glass = svg.linear(x0 - hw - wall, 0, x0 + hw + wall, 0,
                           [(0, "#f2fbff"), (0.3, "#d2efff"), (1, "#a9d8f0")])
        svg.path(outer, fill=glass, stroke=OUTLINE, sw=8)
        well = svg.linear(0, y_top, 0, y_floor, [(0, "#9ccbe4"), (1, "#7fb6d6")])
        svg.rect(x0 - hw, y_top, well_w, y_floor - y_top, 6, fill=well)
        svg.rect(x0 - hw, y_top, well_w, 18, 6, fill="#5f96b8", opacity=0.5)
        svg.rect(x0 - hw, y_floor - 10, well_w, 10, 4, fill="#5f96b8", opacity=0.5)
        _rim(svg, x0, y_top, hw, wall, well_w)
        return
    # front: rim lip, shine and measuring marks drawn over the juice layers
    svg.path(f"M{fmt(x0 - hw + 16)} {fmt(y_top + 26)} L{fmt(x0 - hw + 16)} {fmt(y_floor - 22)}",
             stroke="#ffffff", sw=14, opacity=0.5)
    svg.path(f"M{fmt(x0 - hw + 40)} {fmt(y_top + 30)} L{fmt(x0 - hw + 40)} {fmt(y_top + 80)}",
             stroke="#ffffff", sw=7, opacity=0.45)
    steps = 4
    for i in range(1, steps):
        y = y_floor - (y_floor - y_top) * i / steps
        svg.path(f"M{fmt(x0 + hw - 28)} {fmt(y)} L{fmt(x0 + hw - 4)} {fmt(y)}", stroke="#ffffff",
                 sw=6, opacity=0.7)
    svg.path(outer, fill="none", stroke=OUTLINE, sw=8)
    _rim(svg, x0, y_top, hw, wall, well_w)


def _rim(svg, x0, y_top, hw, wall, well_w):
    svg.rect(x0 - hw - wall - 12, y_top - 16, well_w + 2 * wall + 24, 26, 13,
             fill="#f4fbff", stroke=OUTLINE, sw=7)
    svg.rect(x0 - hw - wall - 2, y_top - 12, well_w * 0.6, 8, 4, fill="#ffffff", opacity=0.9)


def _base(svg, x0, y, w, h, colour):
    svg.rect(x0 - w / 2, y + 8, w, h, 30, fill=OUTLINE)
    svg.rect(x0 - w / 2, y, w, h, 30, fill=OUTLINE)
    face = svg.linear(0, y, 0, y + h, [(0, lighter(colour, 0.35)), (0.6, colour),
                                       (1, darker(colour, 0.25))])
    svg.rect(x0 - w / 2 + 7, y + 7, w - 14, h - 14, 24, fill=face)
    svg.rect(x0 - w / 2 + 24, y + 14, w - 48, 12, 6, fill="#ffffff", opacity=0.35)
    svg.circle(x0, y + h / 2 + 4, 22, fill=OUTLINE)
    svg.circle(x0, y + h / 2 + 4, 16, fill="#ffffff")
    svg.circle(x0, y + h / 2 + 4, 9, fill="#ff4b4b")
    for dx in (-60, 60):
        svg.circle(x0 + dx, y + h / 2 + 4, 8, fill=darker(colour, 0.4))


def juicer():
    x0, top, floor = 150, 70, 318
    for name, col in [("juicer", "#ff8a1a"), ("juicer_green", "#3cc43a"),
                      ("juicer_pink", "#ff5fa8")]:
        svg = Svg(300, 440)
        _jar(svg, x0, top, floor, 156, col)
        _base(svg, x0, 336, 250, 96, col)
        svg.save(name)
    svg = Svg(300, 440)
    _jar(svg, x0, top, floor, 156, "#ff8a1a", front_only=True)
    svg.save("juicer_front")
    # bonus look: a tall golden coin jar
    x0, top, floor = 150, 100, 578
    svg = Svg(300, 720)
    _jar(svg, x0, top, floor, 156, "#ffb000")
    _base(svg, x0, 598, 260, 110, "#ffb000")
    draw_coin(svg, 150, 652, 30)
    svg.save("juicer_bonus")
    svg = Svg(300, 720)
    _jar(svg, x0, top, floor, 156, "#ffb000", front_only=True)
    for y in (200, 330, 460):
        svg.poly(star_pts(202, y, 12, 4, 4), fill="#ffffff", opacity=0.8)
    svg.save("juicer_bonus_front")
    # one juice layer: white (tinted by the game), sliced by its draw size
    svg = Svg(150, 40, slice=(0, 4, 0, 8))
    svg.rect(0, 0, 150, 40, 4, fill="#ffffff")
    svg.rect(0, 0, 150, 6, 3, fill="#ffffff", opacity=0.6)
    svg.save("juice_layer")


def juice_box():
    svg = Svg(960, 340)
    svg.rect(12, 28, 936, 300, 40, fill=OUTLINE)
    svg.rect(12, 18, 936, 300, 40, fill=OUTLINE)
    wood = svg.linear(0, 24, 0, 310, [(0, "#ffcf8a"), (1, "#d98a3a")])
    svg.rect(20, 26, 920, 284, 34, fill=wood)
    for i in range(4):
        x = 44 + i * 224
        svg.rect(x, 50, 200, 236, 26, fill="#8a4a1e")
        svg.rect(x, 56, 200, 230, 26, fill="#fff3dc")
        svg.rect(x + 10, 62, 180, 60, 20, fill="#ffffff", opacity=0.5)
    svg.rect(20, 290, 920, 20, 10, fill="#b86a2a", opacity=0.6)
    svg.save("juice_box")
    svg = Svg(220, 260)
    svg.rect(8, 8, 204, 244, 28, fill=OUTLINE)
    svg.rect(14, 14, 192, 232, 24, fill="#fff3dc")
    svg.rect(24, 24, 172, 60, 20, fill="#ffffff", opacity=0.5)
    svg.path("M80 110 Q80 84 110 84 Q140 84 140 108 Q140 126 112 134 L110 152", stroke="#e0c49a", sw=18)
    svg.circle(110, 186, 10, fill="#e0c49a")
    svg.save("juice_slot")
    svg = Svg(260, 260)
    g = svg.radial(130, 130, 130, [(0, "#ffffff", 0.9), (0.45, "#fff3a0", 0.5), (1, "#ffd23a", 0)])
    svg.circle(130, 130, 130, fill=g)
    for i in range(12):
        a = math.radians(30 * i)
        svg.poly([(130, 130), (130 + 130 * math.cos(a - 0.09), 130 + 130 * math.sin(a - 0.09)),
                  (130 + 130 * math.cos(a + 0.09), 130 + 130 * math.sin(a + 0.09))],
                 fill="#ffffff", opacity=0.18)
    svg.save("juice_slot_glow")


def pig_bank():
    svg = Svg(440, 380)
    cx, cy = 220, 200
    pink, deep = "#ff9ec4", "#f06a9e"
    # far legs and far ear behind the body
    for lx in (-40, 90):
        svg.rect(cx + lx - 22, cy + 86, 44, 66, 16, fill=deep, stroke=OUTLINE, sw=8)
    svg.poly([(cx + 40, cy - 112), (cx + 96, cy - 160), (cx + 104, cy - 88)], fill=deep,
             stroke=OUTLINE, sw=8)
    # curly tail
    svg.path(f"M{cx + 172} {cy - 4} q34 -16 30 12 q-4 22 -20 10 q-12 -10 6 -22", stroke=OUTLINE,
             sw=14)
    svg.path(f"M{cx + 172} {cy - 4} q34 -16 30 12 q-4 22 -20 10 q-12 -10 6 -22", stroke=pink, sw=6)
    svg.ellipse(cx, cy + 8, 180, 140, fill=OUTLINE)
    body = svg.radial(cx - 60, cy - 60, 240, [(0, "#ffd6e6"), (0.5, pink), (1, deep)])
    svg.ellipse(cx, cy, 176, 136, fill=body, stroke=OUTLINE, sw=8)
    svg.ellipse(cx - 40, cy - 80, 74, 28, fill="#ffffff", opacity=0.35, rot=-15)
    svg.path(f"M{cx + 30} {cy + 118} Q{cx + 120} {cy + 100} {cx + 160} {cy + 30}", stroke="#ffffff",
             sw=8, opacity=0.3)
    # near legs
    for lx in (-100, 30):
        svg.rect(cx + lx - 24, cy + 96, 48, 66, 18, fill=pink, stroke=OUTLINE, sw=8)
        svg.rect(cx + lx - 24, cy + 146, 48, 16, 8, fill=deep, stroke=OUTLINE, sw=6)
    # near ear over the body
    svg.poly([(cx - 120, cy - 84), (cx - 118, cy - 162), (cx - 52, cy - 118)], fill=pink,
             stroke=OUTLINE, sw=8)
    svg.poly([(cx - 110, cy - 98), (cx - 110, cy - 140), (cx - 72, cy - 116)], fill=deep)
    # coin slot and coin
    svg.rect(cx - 40, cy - 130, 90, 20, 10, fill=OUTLINE)
    draw_coin(svg, cx + 6, cy - 158, 34)
    # face: snout, eyes, cheek and smile
    svg.ellipse(cx - 132, cy + 34, 48, 40, fill=pink, stroke=OUTLINE, sw=8)
    svg.ellipse(cx - 132, cy + 30, 30, 16, fill="#ffffff", opacity=0.25)
    svg.ellipse(cx - 146, cy + 36, 8, 12, fill=OUTLINE)
    svg.ellipse(cx - 118, cy + 36, 8, 12, fill=OUTLINE)
    for ex in (-96, -46):
        svg.circle(cx + ex, cy - 28, 14, fill=OUTLINE)
        svg.circle(cx + ex - 4, cy - 33, 5, fill="#ffffff")
    svg.ellipse(cx - 30, cy + 30, 24, 13, fill="#ff5c8a", opacity=0.5)
    svg.path(f"M{cx - 96} {cy + 82} Q{cx - 74} {cy + 98} {cx - 56} {cy + 78}", stroke=OUTLINE, sw=7)
    svg.save("pig_bank")
    svg = Svg(280, 110)
    svg.ellipse(140, 64, 130, 36, fill=OUTLINE)
    svg.ellipse(140, 56, 130, 36, fill=OUTLINE)
    g = svg.linear(0, 24, 0, 90, [(0, "#ffffff"), (1, "#cfe2f0")])
    svg.ellipse(140, 56, 122, 30, fill=g)
    svg.ellipse(140, 52, 84, 16, fill="#e6f2fa")
    svg.save("pig_plate")


def card_back():
    svg = Svg(140, 196)
    svg.rect(8, 12, 124, 178, 16, fill=OUTLINE)
    svg.rect(8, 6, 124, 178, 16, fill=OUTLINE)
    svg.rect(14, 12, 112, 166, 12, fill="#ffffff")
    g = svg.linear(0, 20, 0, 170, [(0, "#ff6a6a"), (1, "#c81e3a")])
    svg.rect(22, 20, 96, 150, 8, fill=g)
    for i in range(-6, 8):
        svg.path(f"M{22 + i * 16} 20 L{22 + i * 16 + 96} 170", stroke="#ffffff", sw=3, opacity=0.18)
        svg.path(f"M{118 - i * 16} 20 L{118 - i * 16 - 96} 170", stroke="#ffffff", sw=3, opacity=0.18)
    svg.poly(star_pts(70, 95, 30, 13, 5), fill="#ffd23a", stroke=OUTLINE, sw=5)
    svg.save("card_back")


def main():
    juicer()
    juice_box()
    pig_bank()
    card_back()


if __name__ == "__main__":
    main()
