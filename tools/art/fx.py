"""Effect pieces: juice droplets and splats (white, tinted by the effects), sparkles, glows,
light rays, bullets, beams, muzzle flash, lightning, the spinning fan blade, miss/grow marks
and the rating stars."""
import math
import random

from svgkit import OUTLINE, Svg, darker, fmt, lighter, smooth_closed, star_pts


def droplets():
    for i, (w, h, tilt) in enumerate([(40, 56, 0), (30, 40, 20), (22, 28, -15)], start=1):
        svg = Svg(w + 8, h + 8)
        cx = (w + 8) / 2
        d = (f"M{fmt(cx)} 4 Q{fmt(cx + w * 0.15)} {fmt(h * 0.35)} {fmt(cx + w / 2)} {fmt(h * 0.62)} "
             f"A{fmt(w / 2)} {fmt(w / 2)} 0 1 1 {fmt(cx - w / 2)} {fmt(h * 0.62)} "
             f"Q{fmt(cx - w * 0.15)} {fmt(h * 0.35)} {fmt(cx)} 4 Z")
        svg.group(f"rotate({tilt} {fmt(cx)} {fmt((h + 8) / 2)})")
        svg.path(d, fill="#ffffff")
        svg.ellipse(cx - w * 0.15, h * 0.66, w * 0.12, w * 0.18, fill="#ffffff", opacity=0.0)
        svg.end()
        svg.save(f"drop_{i}")
    rnd = random.Random(4)
    for k in range(1, 3):
        svg = Svg(260, 260)
        pts = []
        n = 14
        for i in range(n):
            a = 2 * math.pi * i / n
            r = rnd.uniform(70, 100) if i % 2 else rnd.uniform(95, 125)
            pts.append((130 + r * math.cos(a), 130 + r * math.sin(a)))
        svg.poly(smooth_closed(pts, 0.6, 6), fill="#ffffff")
        for _ in range(6):
            a = rnd.uniform(0, 2 * math.pi)
            r = rnd.uniform(108, 124)
            svg.circle(130 + r * math.cos(a), 130 + r * math.sin(a), rnd.uniform(5, 10), fill="#ffffff")
        svg.save(f"splat_{k}")


def sparkles():
    svg = Svg(64, 64)
    svg.poly(star_pts(32, 32, 30, 6, 4), fill="#ffffff")
    svg.circle(32, 32, 7, fill="#ffffff")
    svg.save("particle_star")
    svg = Svg(64, 64)
    g = svg.radial(32, 32, 32, [(0, "#ffffff", 1), (0.5, "#ffffff", 0.5), (1, "#ffffff", 0)])
    svg.circle(32, 32, 32, fill=g)
    svg.save("particle_soft")
    svg = Svg(256, 256)
    g = svg.radial(128, 128, 128, [(0, "#ffffff", 0.95), (0.35, "#ffffff", 0.45), (1, "#ffffff", 0)])
    svg.circle(128, 128, 128, fill=g)
    svg.save("glow_soft")
    svg = Svg(256, 256)
    svg.circle(128, 128, 110, fill="none", stroke="#ffffff", sw=14)
    svg.circle(128, 128, 96, fill="none", stroke="#ffffff", sw=6, opacity=0.5)
    svg.save("shock_ring")
    svg = Svg(640, 640)
    c = 320
    for i in range(18):
        a = math.radians(20 * i)
        g = svg.radial(c, c, 320, [(0, "#fff7c0", 0.9), (1, "#ffd23a", 0)])
        svg.poly([(c, c), (c + 320 * math.cos(a - 0.1), c + 320 * math.sin(a - 0.1)),
                  (c + 320 * math.cos(a + 0.1), c + 320 * math.sin(a + 0.1))], fill=g)
    g = svg.radial(c, c, 200, [(0, "#ffffff", 0.9), (1, "#fff3a0", 0)])
    svg.circle(c, c, 200, fill=g)
    svg.save("light_rays")
    # frames of a turning, breathing glow (BGImageEffect, EffectImage frame animations)
    for k in range(4):
        svg = Svg(640, 640)
        twist = math.radians(7.5 * k)  # a quarter of the ray spacing: the loop is seamless
        for i in range(12):
            a = math.radians(30 * i) + twist
            g = svg.radial(c, c, 320, [(0, "#fff7c0", 0.85), (1, "#ffb000", 0)])
            svg.poly([(c, c), (c + 320 * math.cos(a - 0.12), c + 320 * math.sin(a - 0.12)),
                      (c + 320 * math.cos(a + 0.12), c + 320 * math.sin(a + 0.12))], fill=g)
        r = 170 + 20 * math.sin(math.pi * k / 2)
        g = svg.radial(c, c, r, [(0, "#ffffff", 0.95), (1, "#fff3a0", 0)])
        svg.circle(c, c, r, fill=g)
        svg.save(f"burst_{k + 1}")
    svg = Svg(120, 120)
    for r, op in [(56, 0.25), (40, 0.45)]:
        svg.poly(star_pts(60, 60, r, r * 0.22, 4), fill="#fff3a0", opacity=op)
    svg.poly(star_pts(60, 60, 30, 6, 4), fill="#ffffff")
    svg.save("line_star")


def guns():
    svg = Svg(40, 140)
    g = svg.linear(0, 0, 0, 140, [(0, "#fff3a0", 0), (0.6, "#ffb000", 0.7), (1, "#ffffff", 1)])
    svg.rect(8, 0, 24, 140, 12, fill=g)
    svg.rect(14, 96, 12, 40, 6, fill="#ffffff")
    svg.save("bullet")
    svg = Svg(24, 320)
    g = svg.linear(0, 0, 0, 320, [(0, "#ffffff", 0), (1, "#ffe07a", 0.85)])
    svg.rect(4, 0, 16, 320, 8, fill=g)
    svg.save("bullet_trail")
    for name, w, h, col in [("beam", 160, 1400, "#ff4fd8"), ("beam_small", 70, 420, "#3fd8ff")]:
        svg = Svg(w, h)
        g = svg.linear(0, 0, w, 0, [(0, col, 0), (0.3, col, 0.6), (0.5, "#ffffff", 1),
                                    (0.7, col, 0.6), (1, col, 0)])
        svg.rect(0, 0, w, h, w / 2, fill=g)
        svg.rect(w * 0.42, w * 0.2, w * 0.16, h - w * 0.4, w * 0.08, fill="#ffffff")
        svg.save(name)
    svg = Svg(180, 200)
    pts = star_pts(90, 110, 88, 30, 8, -90)
    g = svg.radial(90, 110, 90, [(0, "#ffffff"), (0.4, "#fff3a0"), (1, "#ff8a1a", 0.6)])
    svg.poly(pts, fill=g)
    svg.poly(star_pts(90, 110, 50, 20, 6, -90), fill="#ffffff", opacity=0.9)
    svg.save("muzzle_flash")


def _bolt(rnd, x0, y0, x1, y1, steps, jitter):
    pts = [(x0, y0)]
    for i in range(1, steps):
        t = i / steps
        pts.append((x0 + (x1 - x0) * t + rnd.uniform(-jitter, jitter), y0 + (y1 - y0) * t))
    pts.append((x1, y1))
    return pts


def lightning():
    rnd = random.Random(21)
    for k in range(1, 4):
        svg = Svg(160, 440)
        pts = _bolt(rnd, 80, 6, 80, 434, 9, 42)
        d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
        svg.path(d, stroke="#3fb8ff", sw=26, opacity=0.35)
        svg.path(d, stroke="#7fe0ff", sw=13, opacity=0.9)
        svg.path(d, stroke="#ffffff", sw=5)
        branch = _bolt(rnd, *pts[4], pts[4][0] + rnd.choice([-50, 50]), pts[4][1] + 110, 4, 14)
        bd = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in branch)
        svg.path(bd, stroke="#7fe0ff", sw=7, opacity=0.9)
        svg.path(bd, stroke="#ffffff", sw=3)
        svg.save(f"lightning_bolt_{k}")
    svg = Svg(360, 1400)
    pts = _bolt(rnd, 180, 10, 180, 1390, 22, 90)
    d = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    g = svg.linear(0, 0, 360, 0, [(0, "#3fb8ff", 0), (0.5, "#3fb8ff", 0.35), (1, "#3fb8ff", 0)])
    svg.rect(0, 0, 360, 1400, 180, fill=g)
    svg.path(d, stroke="#3fb8ff", sw=48, opacity=0.35)
    svg.path(d, stroke="#9ae8ff", sw=24)
    svg.path(d, stroke="#ffffff", sw=10)
    svg.save("lightning_big")
    svg = Svg(220, 220)
    g = svg.radial(110, 110, 110, [(0, "#ffffff"), (0.3, "#9ae8ff", 0.8), (1, "#3fb8ff", 0)])
    svg.circle(110, 110, 110, fill=g)
    for i in range(6):
        a = math.radians(60 * i + 15)
        pts = _bolt(rnd, 110, 110, 110 + 100 * math.cos(a), 110 + 100 * math.sin(a), 4, 12)
        svg.path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts), stroke="#ffffff", sw=5)
    svg.save("lightning_spark")


def fan_blade():
    svg = Svg(280, 280)
    c = 140
    for i in range(4):
        a = 90 * i
        svg.group(f"rotate({a} {c} {c})")
        svg.path(f"M{c} {c} Q{c + 30} {c - 90} {c + 8} {c - 128} Q{c + 70} {c - 80} {c + 40} {c - 10} Z",
                 fill="#dfe8f5", stroke=OUTLINE, sw=7)
        svg.path(f"M{c + 10} {c - 30} Q{c + 34} {c - 80} {c + 14} {c - 112}", stroke="#ffffff", sw=5)
        svg.end()
    svg.circle(c, c, 30, fill="#ffc21a", stroke=OUTLINE, sw=7)
    svg.circle(c, c, 10, fill=OUTLINE)
    svg.save("fan_blade")
    svg = Svg(60, 300)
    g = svg.linear(0, 0, 0, 300, [(0, "#ffffff", 0), (1, "#ff6a8a", 0.8)])
    svg.rect(6, 0, 48, 300, 24, fill=g)
    svg.save("card_trail")


def marks():
    svg = Svg(170, 170)
    for col, w in [(OUTLINE, 44), ("#ff3a4a", 28)]:
        svg.path("M40 40 L130 130 M130 40 L40 130", stroke=col, sw=w)
    svg.path("M46 44 L80 78", stroke="#ffffff", sw=8, opacity=0.5)
    svg.save("miss_x")
    svg = Svg(120, 140)
    d = "M60 10 L108 66 L80 66 L80 128 L40 128 L40 66 L12 66 Z"
    svg.path(d, fill=OUTLINE, stroke=OUTLINE, sw=14)
    g = svg.linear(0, 10, 0, 128, [(0, "#c8ff7a"), (1, "#2fae2a")])
    svg.path(d, fill=g)
    svg.save("arrow_up")
    for name, col in [("star_full", "#ffd23a"), ("star_empty", "#c9cfdc")]:
        svg = Svg(130, 130)
        pts = star_pts(65, 70, 58, 27, 5)
        svg.poly([(x, y + 5) for x, y in pts], fill=OUTLINE, stroke=OUTLINE, sw=9)
        g = svg.radial(50, 50, 80, [(0, lighter(col, 0.6)), (0.5, col), (1, darker(col, 0.2))])
        svg.poly(pts, fill=g, stroke=OUTLINE, sw=8)
        svg.ellipse(50, 48, 12, 7, fill="#ffffff", opacity=0.6, rot=-30)
        svg.save(name)
    svg = Svg(1080, 1920)
    g = svg.radial(540, 960, 1100, [(0, "#ff2a3a", 0), (0.6, "#ff2a3a", 0.15), (1, "#ff2a3a", 0.7)])
    svg.rect(0, 0, 1080, 1920, 0, fill=g)
    svg.save("flash_red")


def main():
    droplets()
    sparkles()
    guns()
    lightning()
    fan_blade()
    marks()


if __name__ == "__main__":
    main()
