"""Prize wheels (segments, frame, pointer, hub, dividers, stand) and the slot machine."""
import math

from svgkit import OUTLINE, Svg, darker, lighter, star_pts

SEG_COLOURS = {"blue": "#3fa9ff", "orange": "#ff9a1a", "pink": "#ff5fa8", "green": "#3cc43a",
               "purple": "#9a55f0", "yellow": "#ffd23a"}
R = 300  # segment disc radius


def segments():
    for name, col in SEG_COLOURS.items():
        # full disc for the radial-fill images (the fill amount cuts the quarter)
        svg = Svg(2 * R, 2 * R)
        g = svg.radial(R, R, R, [(0, lighter(col, 0.55)), (0.55, lighter(col, 0.15)), (1, col)])
        svg.circle(R, R, R, fill=g)
        svg.circle(R, R, R * 0.9, fill="none", stroke="#ffffff", sw=6, opacity=0.3)
        svg.save("wheel_seg_" + name)
        # ready-cut quarter, centred on straight up, same centre as the disc
        svg = Svg(2 * R, 2 * R)
        a0, a1 = math.radians(-135), math.radians(-45)
        pts = [(R, R)] + [(R + R * math.cos(a0 + (a1 - a0) * i / 24),
                           R + R * math.sin(a0 + (a1 - a0) * i / 24)) for i in range(25)]
        g = svg.radial(R, R, R, [(0, lighter(col, 0.55)), (0.55, lighter(col, 0.15)), (1, col)])
        svg.poly(pts, fill=g)
        svg.save("wheel_wedge_" + name)


def frame(name, rim, trim):
    size = 720
    c = size / 2
    svg = Svg(size, size + 12)
    svg.circle(c, c + 10, R + 22, fill="none", stroke=OUTLINE, sw=60, opacity=0.35)
    # ring as a thick stroke so the middle stays open for the segments
    svg.circle(c, c, R + 22, fill="none", stroke=OUTLINE, sw=60)
    g = svg.linear(0, c - R - 40, 0, c + R + 40, [(0, lighter(rim, 0.3)), (1, darker(rim, 0.2))])
    svg.circle(c, c, R + 22, fill="none", stroke=g, sw=46)
    svg.circle(c, c, R + 2, fill="none", stroke=trim, sw=8)
    svg.circle(c, c, R + 42, fill="none", stroke=trim, sw=6)
    for i in range(16):
        a = math.radians(360 * i / 16)
        x, y = c + (R + 22) * math.cos(a), c + (R + 22) * math.sin(a)
        lit = i % 2 == 0
        if lit:
            gg = svg.radial(x, y, 30, [(0, "#ffffff", 1), (0.45, "#fff3a0", 0.7), (1, "#fff3a0", 0)])
            svg.circle(x, y, 30, fill=gg)
        svg.circle(x, y, 14, fill=OUTLINE)
        svg.circle(x, y, 10, fill="#fff7c0" if lit else "#ffb000")
        svg.circle(x - 3, y - 3, 3.5, fill="#ffffff", opacity=0.9)
    svg.save(name)


def pointer():
    svg = Svg(130, 170)
    d = "M65 160 L20 60 Q10 20 65 14 Q120 20 110 60 Z"
    svg.path("M65 166 L20 66 Q10 26 65 20 Q120 26 110 66 Z", fill=OUTLINE, stroke=OUTLINE, sw=10)
    g = svg.linear(20, 0, 110, 0, [(0, "#ff7a7a"), (0.5, "#f03a3a"), (1, "#b8142a")])
    svg.path(d, fill=g, stroke=OUTLINE, sw=8)
    svg.circle(65, 56, 22, fill="#ffd23a", stroke=OUTLINE, sw=6)
    svg.circle(58, 50, 6, fill="#ffffff", opacity=0.8)
    svg.save("wheel_pointer")


def hub():
    svg = Svg(180, 186)
    svg.circle(90, 96, 80, fill=OUTLINE)
    svg.circle(90, 90, 80, fill=OUTLINE)
    g = svg.radial(70, 66, 110, [(0, "#fff6b0"), (0.5, "#ffc21a"), (1, "#e08a00")])
    svg.circle(90, 90, 72, fill=g)
    svg.circle(90, 90, 54, fill="#f03a3a", stroke=OUTLINE, sw=6)
    svg.poly(star_pts(90, 92, 38, 16, 5), fill="#ffd23a", stroke=OUTLINE, sw=5)
    svg.ellipse(70, 62, 24, 10, fill="#ffffff", opacity=0.5, rot=-30)
    svg.save("wheel_hub")
    svg = Svg(24, R)
    svg.rect(4, 0, 16, R, 8, fill=OUTLINE, opacity=0.6)
    svg.rect(8, 0, 8, R, 4, fill="#ffffff")
    svg.save("wheel_divider")


def stand():
    svg = Svg(560, 320)
    svg.path("M200 20 L360 20 L420 250 L140 250 Z", fill=OUTLINE, stroke=OUTLINE, sw=10)
    g = svg.linear(140, 0, 420, 0, [(0, "#ff7a7a"), (0.5, "#f03a3a"), (1, "#a8142a")])
    svg.path("M206 20 L354 20 L410 246 L150 246 Z", fill=g)
    svg.rect(40, 240, 480, 70, 35, fill=OUTLINE)
    g2 = svg.linear(0, 246, 0, 304, [(0, "#ffe07a"), (1, "#e08a00")])
    svg.rect(48, 246, 464, 54, 27, fill=g2)
    svg.rect(80, 252, 400, 12, 6, fill="#ffffff", opacity=0.4)
    svg.save("wheel_stand")
    svg = Svg(700, 700)
    g = svg.radial(350, 350, 350, [(0, "#fff8d0", 0.9), (0.7, "#ffd23a", 0.4), (1, "#ffb000", 0)])
    svg.circle(350, 350, 350, fill=g)
    for i in range(16):
        a = math.radians(360 * i / 16)
        svg.poly([(350, 350), (350 + 350 * math.cos(a - 0.08), 350 + 350 * math.sin(a - 0.08)),
                  (350 + 350 * math.cos(a + 0.08), 350 + 350 * math.sin(a + 0.08))],
                 fill="#ffffff", opacity=0.25)
    svg.save("wheel_bg_juice")


def slot_machine():
    w, h = 980, 860
    svg = Svg(w, h)
    # body
    svg.rect(40, 150, 900, 690, 70, fill=OUTLINE)
    svg.rect(40, 140, 900, 690, 70, fill=OUTLINE)
    g = svg.linear(0, 150, 0, 820, [(0, "#ff6a6a"), (0.5, "#e8283a"), (1, "#a8142a")])
    svg.rect(50, 150, 880, 670, 62, fill=g)
    svg.rect(80, 170, 820, 30, 15, fill="#ffffff", opacity=0.25)
    # marquee
    svg.rect(120, 20, 740, 170, 80, fill=OUTLINE)
    g2 = svg.linear(0, 30, 0, 180, [(0, "#fff3a0"), (1, "#ffb000")])
    svg.rect(130, 30, 720, 150, 72, fill=g2)
    svg.rect(170, 56, 640, 98, 48, fill="#7a2ac0", stroke=OUTLINE, sw=6)
    for i in range(11):
        x = 190 + i * 60
        gg = svg.radial(x, 104, 22, [(0, "#ffffff"), (0.5, "#fff3a0", 0.7), (1, "#fff3a0", 0)])
        svg.circle(x, 104, 22, fill=gg)
        svg.circle(x, 104, 8, fill="#fffbe0")
    # reel bay
    svg.rect(90, 230, 800, 450, 40, fill=OUTLINE)
    svg.rect(100, 240, 780, 430, 34, fill="#ffd23a")
    for i in range(3):
        x = 122 + i * 250
        svg.rect(x, 262, 236, 386, 24, fill="#5a1a2a")
        wg = svg.linear(0, 266, 0, 644, [(0, "#d8d8e8"), (0.2, "#ffffff"), (0.8, "#ffffff"),
                                         (1, "#d8d8e8")])
        svg.rect(x + 6, 268, 224, 374, 20, fill=wg)
    # payline arrows
    for side, x in ((1, 96), (-1, 884)):
        svg.path(f"M{x} 430 L{x + side * 26} 455 L{x} 480 Z", fill="#ff3a4a", stroke=OUTLINE, sw=5)
    # tray
    svg.rect(150, 720, 680, 80, 36, fill=OUTLINE)
    svg.rect(160, 728, 660, 62, 30, fill="#7a1424")
    svg.rect(200, 740, 580, 14, 7, fill="#000000", opacity=0.3)
    svg.save("slot_machine")
    # shading laid over a reel window so the pictures seem to roll on a drum
    svg = Svg(224, 374)
    sh = svg.linear(0, 0, 0, 374, [(0, "#3a1020", 0.75), (0.22, "#3a1020", 0), (0.78, "#3a1020", 0),
                                   (1, "#3a1020", 0.75)])
    svg.rect(0, 0, 224, 374, 20, fill=sh)
    svg.rect(16, 10, 20, 354, 10, fill="#ffffff", opacity=0.3)
    svg.save("reel_shade")
    svg = Svg(224, 374)
    svg.rect(0, 0, 224, 374, 20, fill="#ffffff")
    svg.save("reel_window")
    svg = Svg(120, 360)
    svg.rect(44, 70, 32, 270, 16, fill=OUTLINE)
    svg.rect(50, 76, 20, 258, 10, fill="#c8d0dc")
    svg.circle(60, 60, 46, fill=OUTLINE)
    g = svg.radial(46, 44, 60, [(0, "#ff9a9a"), (0.5, "#f03a3a"), (1, "#a8142a")])
    svg.circle(60, 60, 40, fill=g)
    svg.ellipse(46, 44, 14, 8, fill="#ffffff", opacity=0.6, rot=-30)
    svg.save("slot_lever")


def main():
    segments()
    frame("wheel_frame", "#f03a3a", "#ffd23a")
    frame("wheel_frame_juice", "#3cc43a", "#fff3a0")
    pointer()
    hub()
    stand()
    slot_machine()


if __name__ == "__main__":
    main()
