"""Board fruits: whole fruit, two cut halves with the flesh showing, the cut dot, the bosses.

Every fruit is described once as outline layers (point lists) plus a cross-section drawing.
The halves are the same layers cut at the fruit's centre line in Python, with the
cross-section drawn as a tilted ellipse on the cut: no clip paths needed.

Canvas: 200x200 px (fruit about 170 px across), bosses 300x300. The halves use the fruit's
canvas, so a half placed at the fruit's position lines up with it.
"""
import math
import random

from svgkit import (OUTLINE, Svg, bezier, circle_pts, clip_convex, clip_x, darker, ellipse_pts,
                    lighter, rotate_pts, smooth_closed, smooth_open, span_at_x, star_pts)

SW = 7  # outline width at fruit size


class Layer:
    """One filled outline of a fruit drawing."""

    def __init__(self, pts, fill, stroke=True, sw=SW, opacity=None, shade=False, line=False):
        self.pts, self.fill, self.stroke, self.sw = pts, fill, stroke, sw
        self.opacity, self.shade, self.line = opacity, shade, line


class Fruit:
    def __init__(self, name, size=200):
        self.name, self.size = name, size
        self.layers = []  # drawn in order, cut for the halves
        self.body = None  # main outline: the cut spans it
        self.face = None  # callable(FaceCtx)
        self.face_ratio = 0.42
        self.extra_front = None  # callable(svg) drawn on the whole only (faces of bosses)

    def add(self, pts, fill, **kw):
        self.layers.append(Layer(pts, fill, **kw))
        return self

    def set_body(self, pts, base, rim=True, **kw):
        self.body = pts
        self.layers.append(Layer(pts, base, shade=True, **kw))
        if rim:
            self.layers.append(Layer(rim_light(pts), "#ffffff", line=True, sw=5, opacity=0.35))
        return self


def rim_light(pts, inset=9, a0=15, a1=105):
    """A thin light arc just inside the lower-right edge: reflected light, for roundness."""
    cx = sum(p[0] for p in pts) / len(pts)
    cy = sum(p[1] for p in pts) / len(pts)
    arc = []
    for x, y in pts:
        a = math.degrees(math.atan2(y - cy, x - cx))
        if a0 <= a <= a1:
            d = math.hypot(x - cx, y - cy)
            k = max(d - inset, 0) / d if d else 0
            arc.append((a, (cx + (x - cx) * k, cy + (y - cy) * k)))
    arc.sort()
    return [p for _, p in arc]


def _bbox(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def _fill(svg, layer, pts):
    if isinstance(layer.fill, tuple) and layer.fill[0] == "soft":
        _, bx, by, br, col, op = layer.fill
        return svg.radial(bx, by, br, [(0, col, op), (0.6, col, round(op * 0.5, 3)), (1, col, 0)])
    if not layer.shade:
        return layer.fill
    x0, y0, x1, y1 = _bbox(layer.pts)
    w, h = x1 - x0, y1 - y0
    base = layer.fill
    return svg.radial(x0 + 0.34 * w, y0 + 0.30 * h, 0.85 * max(w, h),
                      [(0, lighter(base, 0.38)), (0.5, base), (1, darker(base, 0.38))])


def _draw_layers(svg, fruit, side=None, cut=None):
    for layer in fruit.layers:
        pts = layer.pts
        if side is not None and not layer.line:
            pts = clip_x(pts, cut, side == "l")
            if len(pts) < 3:
                continue
        elif side is not None and layer.line:
            pts = [p for p in pts if (p[0] <= cut) == (side == "l")]
            if len(pts) < 2:
                continue
        if layer.line:
            svg.line(pts, layer.fill, layer.sw, opacity=layer.opacity)
            continue
        svg.poly(pts, fill=_fill(svg, layer, pts), stroke=OUTLINE if layer.stroke else None,
                 sw=layer.sw, opacity=layer.opacity)


class FaceCtx:
    """Maps unit cross-section coordinates (-1..1) onto the tilted cut ellipse."""

    def __init__(self, svg, cx, cy, rx, ry):
        self.svg, self.cx, self.cy, self.rx, self.ry = svg, cx, cy, rx, ry

    def p(self, u, v):
        return (self.cx + u * self.rx, self.cy + v * self.ry)

    def pts(self, uv):
        return [self.p(u, v) for u, v in uv]

    def disc(self, u, v, r, fill, stroke=None, sw=0, opacity=None):
        cx, cy = self.p(u, v)
        self.svg.ellipse(cx, cy, r * self.rx, r * self.ry, fill=fill, stroke=stroke, sw=sw,
                         opacity=opacity)

    def seed(self, u, v, length, width, ang, fill, stroke=OUTLINE, sw=2):
        """A seed pointing along ang (degrees, in unit space), squashed with the face."""
        a = math.radians(ang)
        pts = []
        for i in range(24):
            t = 2 * math.pi * i / 24
            x = length * math.cos(t)
            y = width * math.sin(t) * (0.6 + 0.4 * math.cos(t))
            uu = u + x * math.cos(a) - y * math.sin(a)
            vv = v + x * math.sin(a) + y * math.cos(a)
            pts.append(self.p(uu, vv))
        self.svg.poly(pts, fill=fill, stroke=stroke, sw=sw)

    def ring(self, r0, r1, n, fn):
        """Calls fn(u, v, angle_deg) for n points around the ring radius (r0+r1)/2."""
        r = (r0 + r1) / 2
        for i in range(n):
            a = 360 * i / n
            fn(r * math.cos(math.radians(a)), r * math.sin(math.radians(a)), a)


def _face_base(f, rind, flesh, rim=0.86, pith=None, pith_w=0.06):
    f.svg.ellipse(f.cx, f.cy, f.rx, f.ry, fill=rind, stroke=OUTLINE, sw=SW - 1)
    if pith:
        f.disc(0, 0, rim, pith)
        f.disc(0, 0, rim - pith_w, flesh)
    else:
        f.disc(0, 0, rim, flesh)
    # juicy sheen on the upper part of the cut
    f.svg.ellipse(f.cx - f.rx * 0.15, f.cy - f.ry * 0.45, f.rx * 0.45, f.ry * 0.28,
                  fill="#ffffff", opacity=0.22)


def _gloss(fruit, cx, cy, rx, ry, rot=-30, strength=0.55):
    fruit.add(ellipse_pts(cx, cy, rx, ry, 40, math.radians(rot)), "#ffffff", stroke=False,
              opacity=strength)
    fruit.add(circle_pts(cx + rx * 0.9, cy + ry * 1.5, ry * 0.35, 20), "#ffffff", stroke=False,
              opacity=strength + 0.25)


def _leaf(cx, cy, length, width, ang):
    """A pointed leaf from (cx, cy) along ang degrees."""
    a = math.radians(ang)
    tip = (cx + length * math.cos(a), cy + length * math.sin(a))
    nx, ny = -math.sin(a) * width, math.cos(a) * width
    m1 = (cx + 0.45 * length * math.cos(a) + nx, cy + 0.45 * length * math.sin(a) + ny)
    m2 = (cx + 0.45 * length * math.cos(a) - nx, cy + 0.45 * length * math.sin(a) - ny)
    return (bezier((cx, cy), (m1[0] - 0.2 * length * math.cos(a), m1[1] - 0.2 * length * math.sin(a)),
                   m1, tip, 12)
            + bezier(tip, m2, (m2[0] - 0.2 * length * math.cos(a), m2[1] - 0.2 * length * math.sin(a)),
                     (cx, cy), 12, first=False)[:-1])


def _leaf_layers(fruit, cx, cy, length, width, ang, colour="#5cc43a"):
    pts = _leaf(cx, cy, length, width, ang)
    fruit.add(pts, colour, shade=True)
    a = math.radians(ang)
    vein = [(cx + length * t * math.cos(a), cy + length * t * math.sin(a)) for t in (0.15, 0.8)]
    fruit.add(vein, darker(colour, 0.3), line=True, sw=3)


def _stem(fruit, pts, colour="#7a4a2a", w=9):
    fruit.add(pts, OUTLINE, line=True, sw=w + 2 * (SW - 2))
    fruit.add(pts, colour, line=True, sw=w)


# ---- the fruits -----------------------------------------------------------------
def apple():
    f = Fruit("apple")
    ctrl = [(100, 52), (128, 38), (162, 50), (180, 90), (172, 140), (146, 178), (120, 182),
            (100, 174), (80, 182), (54, 178), (28, 140), (20, 90), (38, 50), (72, 38)]
    _stem(f, [(100, 60), (102, 40), (110, 22)])
    f.set_body(smooth_closed(ctrl), "#ef3b36")
    f.add(ellipse_pts(100, 56, 14, 6, 24), darker("#ef3b36", 0.35), stroke=False, opacity=0.6)
    _leaf_layers(f, 106, 36, 46, 15, -20)
    _gloss(f, 62, 80, 20, 11, -40)

    def face(c):
        _face_base(c, "#e8333a", "#fff3d6", 0.9)
        c.disc(0, 0.02, 0.5, "#fbe6b4")
        for i in range(5):
            a = -90 + 72 * i
            u, v = 0.26 * math.cos(math.radians(a)), 0.26 * math.sin(math.radians(a))
            c.seed(u, v, 0.17, 0.1, a, "#5a3218")
    f.face = face
    return f


def kiwi():
    f = Fruit("kiwi")
    body = ellipse_pts(100, 104, 82, 68, 96)
    f.set_body(body, "#9b6b3c")
    rnd = random.Random(7)
    for _ in range(34):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(0.15, 0.9)
        x, y = 100 + 82 * r * math.cos(a), 104 + 68 * r * math.sin(a)
        f.add([(x, y), (x + 3, y + 5)], darker("#9b6b3c", 0.35), line=True, sw=3, opacity=0.6)
    f.add(ellipse_pts(184, 104, 5, 8, 16), "#6b4526", sw=4)
    _gloss(f, 64, 72, 22, 10, -25, 0.4)

    def face(c):
        _face_base(c, "#8a5a30", "#7ed321", 0.9)
        c.disc(0, 0, 0.62, "#9de04a")
        c.ring(0.3, 0.5, 16, lambda u, v, a: c.seed(u, v, 0.07, 0.05, a, "#231a17", None))
        c.disc(0, 0, 0.24, "#f4f7d8")
    f.face = face
    return f


def lemon():
    f = Fruit("lemon")
    ctrl = [(12, 104), (30, 66), (70, 40), (130, 40), (170, 66), (188, 104), (170, 142),
            (130, 166), (70, 166), (30, 142)]
    f.set_body(smooth_closed(ctrl), "#ffd92e")
    f.add(ellipse_pts(8, 104, 9, 7, 16), "#f5c400", sw=5)
    f.add(ellipse_pts(192, 104, 9, 7, 16), "#f5c400", sw=5)
    _leaf_layers(f, 118, 44, 40, 12, -35)
    _gloss(f, 68, 72, 26, 10, -15)
    rnd = random.Random(3)
    for _ in range(14):
        x, y = rnd.uniform(40, 160), rnd.uniform(60, 150)
        f.add(circle_pts(x, y, 2.2, 8), "#e8b800", stroke=False, opacity=0.7)

    def face(c):
        _face_base(c, "#ffd000", "#fff59a", 0.9, pith="#fffbe6", pith_w=0.08)
        for i in range(8):
            a0 = math.radians(45 * i + 4)
            a1 = math.radians(45 * (i + 1) - 4)
            seg = [(0.06 * math.cos((a0 + a1) / 2), 0.06 * math.sin((a0 + a1) / 2))]
            for k in range(9):
                a = a0 + (a1 - a0) * k / 8
                seg.append((0.74 * math.cos(a), 0.74 * math.sin(a)))
            c.svg.poly(c.pts(seg), fill="#ffe84d")
        c.disc(0, 0, 0.08, "#fffbe6")
    f.face = face
    return f


def mango():
    f = Fruit("mango")
    ctrl = [(74, 34), (124, 30), (164, 56), (182, 104), (168, 150), (130, 178), (84, 182),
            (46, 170), (22, 140), (30, 96), (44, 60)]
    body = rotate_pts(smooth_closed(ctrl), -18, 100, 106)
    f.body = body
    x0, y0, x1, y1 = _bbox(body)
    f.layers.append(Layer(body, "#ffb42a", shade=True))
    for (bx, by, br), col, op in [((146, 136, 60), "#ffe04a", 0.7), ((76, 76, 70), "#ff4a4a", 0.6),
                                  ((58, 58, 40), "#7fc02a", 0.55)]:
        pts = clip_convex(circle_pts(bx, by, br, 48), body)
        f.layers.append(Layer(pts, ("soft", bx, by, br, col, op), stroke=False))
    f.add(body, "none")
    _stem(f, [(56, 52), (46, 34)], w=8)
    _leaf_layers(f, 48, 36, 46, 14, -150)
    _gloss(f, 70, 84, 20, 10, -40, 0.5)

    def face(c):
        _face_base(c, "#f5a623", "#ffc233", 0.9)
        c.disc(0, 0, 0.62, "#ffd04d")
        c.disc(0, 0, 0.36, "#fff0b8", stroke="#e6a800", sw=2)
    f.face = face
    return f


def orange():
    f = Fruit("orange")
    body = circle_pts(100, 106, 80, 120)
    f.set_body(body, "#ff9416")
    rnd = random.Random(11)
    for _ in range(26):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(0.2, 0.88) * 80
        f.add(circle_pts(100 + r * math.cos(a), 106 + r * math.sin(a), 2.3, 8), "#e06f00",
              stroke=False, opacity=0.6)
    f.add(star_pts(100, 30, 9, 4, 5), "#6a8a2a", sw=4)
    _leaf_layers(f, 104, 30, 44, 14, -25)
    _gloss(f, 64, 72, 24, 12, -40)

    def face(c):
        _face_base(c, "#ff8a00", "#ffb03a", 0.9, pith="#fff3dc", pith_w=0.08)
        for i in range(10):
            a0 = math.radians(36 * i + 4)
            a1 = math.radians(36 * (i + 1) - 4)
            seg = [(0.08 * math.cos((a0 + a1) / 2), 0.08 * math.sin((a0 + a1) / 2))]
            for k in range(7):
                a = a0 + (a1 - a0) * k / 6
                seg.append((0.74 * math.cos(a), 0.74 * math.sin(a)))
            c.svg.poly(c.pts(seg), fill="#ff9d1e")
        c.disc(0, 0, 0.09, "#fff3dc")
    f.face = face
    return f


def pineapple():
    f = Fruit("pineapple")
    # crown first so the body overlaps its base
    for ang, ln, col in [(-140, 54, "#3f9e2c"), (-40, 54, "#3f9e2c"), (-115, 66, "#4bb536"),
                         (-65, 66, "#4bb536"), (-90, 76, "#62cc42")]:
        _leaf_layers(f, 100, 74, ln, 17, ang, col)
    body = ellipse_pts(100, 128, 62, 66, 96)
    f.set_body(body, "#ffb526")
    # diamond rind pattern
    for k in range(-5, 6):
        a = [(100 + k * 26 - 70, 60), (100 + k * 26 + 70, 196)]
        b = [(100 + k * 26 + 70, 60), (100 + k * 26 - 70, 196)]
        for seg in (a, b):
            pts = _clip_line_to_ellipse(seg, 100, 128, 58, 62)
            if pts:
                f.add(pts, "#c9780f", line=True, sw=4, opacity=0.8)
    for i in range(-2, 3):
        for j in range(-2, 3):
            x, y = 100 + i * 26, 128 + j * 26
            if ((x - 100) / 50) ** 2 + ((y - 128) / 54) ** 2 < 1:
                f.add(circle_pts(x, y - 13, 3, 8), "#8a4e05", stroke=False, opacity=0.7)
    _gloss(f, 72, 98, 16, 10, -50, 0.45)

    def face(c):
        _face_base(c, "#d88a12", "#ffe066", 0.86)
        c.ring(0.7, 0.8, 14, lambda u, v, a: c.disc(u, v, 0.05, "#b06b0b"))
        c.disc(0, 0, 0.3, "#fff3b0", stroke="#f0c640", sw=2)
        for i in range(12):
            a = math.radians(30 * i)
            c.svg.line(c.pts([(0.32 * math.cos(a), 0.32 * math.sin(a)),
                              (0.62 * math.cos(a), 0.62 * math.sin(a))]), "#ffd23f", 3)
    f.face = face
    f.face_ratio = 0.45
    return f


def _clip_line_to_ellipse(seg, cx, cy, rx, ry):
    pts = []
    for i in range(41):
        t = i / 40
        x = seg[0][0] + (seg[1][0] - seg[0][0]) * t
        y = seg[0][1] + (seg[1][1] - seg[0][1]) * t
        if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1:
            pts.append((x, y))
    return pts if len(pts) >= 2 else None


def watermelon():
    f = Fruit("watermelon")
    body = ellipse_pts(100, 102, 90, 74, 120)
    f.set_body(body, "#3fae3a")
    for k in range(-3, 4):
        xs = 100 + k * 25
        pts = []
        for i in range(25):
            t = i / 24
            y = 28 + 148 * t
            wobble = 5 * math.sin(t * 12 + k)
            x = xs * 1.0 + (xs - 100) * 0.12 * math.sin(math.pi * t) + wobble
            if ((x - 100) / 86) ** 2 + ((y - 102) / 70) ** 2 < 1:
                pts.append((x, y))
        if len(pts) > 2:
            f.add(pts, "#1f6b22", line=True, sw=10, opacity=0.85)
    f.add(body, "none")
    _gloss(f, 56, 62, 26, 10, -25, 0.4)

    def face(c):
        _face_base(c, "#2f8f2d", "#ff3b4e", 0.9, pith="#f2ffe0", pith_w=0.12)
        c.disc(0, 0, 0.55, "#ff5466")
        for i in range(9):
            a = 40 * i + 10
            r = 0.5 if i % 2 == 0 else 0.32
            c.seed(r * math.cos(math.radians(a)), r * math.sin(math.radians(a)), 0.08, 0.05, a,
                   "#1b1412", None)
    f.face = face
    return f


def coconut():
    f = Fruit("coconut")
    body = circle_pts(100, 104, 80, 120)
    f.set_body(body, "#8b5a2b")
    rnd = random.Random(5)
    for _ in range(40):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(0.1, 0.92) * 80
        x, y = 100 + r * math.cos(a), 104 + r * math.sin(a)
        d = rnd.uniform(-0.6, 0.6)
        f.add([(x, y), (x + 9 * math.cos(d), y + 9 * math.sin(d))], "#5e3a18", line=True, sw=3,
              opacity=0.55)
    for x, y in [(86, 66), (114, 66), (100, 88)]:
        f.add(circle_pts(x, y, 8, 16), "#3e2410", stroke=False)
    _gloss(f, 64, 76, 20, 10, -40, 0.3)

    def face(c):
        _face_base(c, "#6b4020", "#ffffff", 0.82)
        c.disc(0, 0, 0.64, "#f4f8ff")
        c.disc(0, 0, 0.6, "#e5f1ff", opacity=0.8)
        c.disc(-0.1, -0.1, 0.3, "#ffffff", opacity=0.9)
    f.face = face
    return f


def durian():
    f = Fruit("durian")
    base = ellipse_pts(100, 108, 76, 70, 120)
    # spikes: a jagged outline around the body
    spiky = []
    n = 22
    for i in range(n * 2):
        a = 2 * math.pi * i / (n * 2)
        r = 1.0 if i % 2 == 0 else 1.15
        spiky.append((100 + 76 * r * math.cos(a), 108 + 70 * r * math.sin(a)))
    f.set_body(spiky, "#a8c431")
    f.body = spiky
    rnd = random.Random(9)
    for i in range(-3, 4):
        for j in range(-3, 4):
            x, y = 100 + i * 22 + (j % 2) * 11, 108 + j * 20
            if ((x - 100) / 64) ** 2 + ((y - 108) / 58) ** 2 < 1:
                f.add([(x - 7, y + 6), (x, y - 8), (x + 7, y + 6)], "#7f9a1e", sw=2,
                      stroke=False, opacity=0.9)
                f.add([(x - 7, y + 6), (x, y - 8)], "#c7dd5a", line=True, sw=2, opacity=0.8)
    _stem(f, [(100, 36), (98, 18)], colour="#6b7a20", w=10)
    _gloss(f, 66, 78, 18, 9, -40, 0.35)

    def face(c):
        _face_base(c, "#8fa82a", "#fff3c4", 0.86)
        for u, v in [(0, -0.42), (0.4, 0.05), (-0.4, 0.05), (0.2, 0.45), (-0.2, 0.45)]:
            c.disc(u, v, 0.26, "#ffd84a", stroke="#e0a800", sw=2)
            c.disc(u - 0.05, v - 0.08, 0.09, "#fff4b0")
    f.face = face
    return f


def pear():
    f = Fruit("pear")
    ctrl = [(100, 34), (122, 42), (130, 74), (160, 108), (170, 146), (148, 180), (100, 188),
            (52, 180), (30, 146), (40, 108), (70, 74), (78, 42)]
    _stem(f, [(100, 44), (104, 22)])
    f.set_body(smooth_closed(ctrl), "#b6d63a")
    f.add(ellipse_pts(120, 140, 36, 30, 40), "#ffcf3a", stroke=False, opacity=0.35)
    _leaf_layers(f, 104, 26, 40, 12, -10)
    _gloss(f, 70, 118, 14, 22, -20, 0.5)

    def face(c):
        _face_base(c, "#a4c42a", "#fbf6d8", 0.88)
        c.disc(0, 0.25, 0.32, "#f3e8b0")
        c.svg.line(c.pts([(0, -0.85), (0, -0.05)]), "#e5d99a", 4)
        c.seed(-0.1, 0.25, 0.14, 0.08, 100, "#4a2a12")
        c.seed(0.1, 0.25, 0.14, 0.08, 80, "#4a2a12")
    f.face = face
    return f


def strawberry():
    f = Fruit("strawberry")
    ctrl = [(100, 50), (140, 40), (176, 62), (174, 104), (148, 150), (112, 186), (100, 190),
            (88, 186), (52, 150), (26, 104), (24, 62), (60, 40)]
    body = smooth_closed(ctrl)
    f.set_body(body, "#f5303f")
    for i in range(5):
        for j in range(6):
            x = 52 + i * 24 + (j % 2) * 12
            y = 66 + j * 20
            if span_ok(body, x, y, 12):
                f.add(ellipse_pts(x, y, 3, 4.5, 12), "#ffe066", sw=2)
    # calyx
    leaves = []
    for i in range(6):
        a = math.radians(-180 + 36 * i)
        leaves.append(_leaf(100, 46, 46, 11, math.degrees(a) if i else -175))
    for pts in leaves:
        f.add(pts, "#4fbf3a", shade=True)
    _stem(f, [(100, 46), (104, 22)], colour="#4a9a2c", w=9)
    _gloss(f, 58, 78, 18, 9, -40, 0.5)

    def face(c):
        _face_base(c, "#e82535", "#ff6b7a", 0.9)
        c.disc(0, 0.05, 0.62, "#ffa3ad")
        heart = [(0.0, -0.3), (0.22, -0.5), (0.38, -0.2), (0.0, 0.55), (-0.38, -0.2), (-0.22, -0.5)]
        c.svg.poly(c.pts(smooth_closed(heart, 0.6, 6)), fill="#fff0f2")
        c.ring(0.72, 0.8, 12, lambda u, v, a: c.disc(u, v, 0.04, "#ffe066"))
    f.face = face
    return f


def span_ok(body, x, y, margin):
    sp = span_at_x(body, x)
    return sp is not None and sp[0] + margin < y < sp[1] - margin and \
        span_at_x(body, x - margin) is not None and span_at_x(body, x + margin) is not None


def banana(name="banana", s=1.0, cx=100, cy=100):
    f = Fruit(name)
    pts = _banana_pts(cx, cy, s)
    ex, ey = _banana_centre(cx, cy, s, 1.0)
    _stem(f, [(ex - 4 * s, ey + 2 * s), (ex + 8 * s, ey - 16 * s)], colour="#8a6a22", w=12 * s)
    f.set_body(pts, "#ffd83a")
    ridge = [_banana_centre(cx, cy, s, t) for t in (0.12, 0.3, 0.5, 0.7, 0.88)]
    ridge = [(x, y + 8 * s) for x, y in ridge]
    f.add(smooth_open(ridge, 0.5, 8), "#e8ad00", line=True, sw=4 * s, opacity=0.7)
    sx, sy = _banana_centre(cx, cy, s, 0.0)
    f.add(circle_pts(sx + 2 * s, sy, 6 * s, 12), "#5a3a12", stroke=False)
    hl = [_banana_centre(cx, cy, s, t) for t in (0.25, 0.4, 0.55)]
    f.add(smooth_open([(x, y - 16 * s) for x, y in hl], 0.5, 8), "#ffffff", line=True,
          sw=7 * s, opacity=0.55)

    def face(c):
        _face_base(c, "#f5c400", "#fff5cc", 0.84)
        c.disc(0, 0, 0.36, "#fbe9a8")
        for a in (90, 210, 330):
            c.disc(0.16 * math.cos(math.radians(a)), 0.16 * math.sin(math.radians(a)), 0.07,
                   "#6b4a1a")
    f.face = face
    f.face_ratio = 0.5
    return f


def _banana_centre(cx, cy, s, t):
    x = cx + (t - 0.5) * 168 * s
    y = cy - 34 * s + 62 * s * (1 - (2 * t - 1) ** 2)
    return x, y


def _banana_pts(cx, cy, s):
    """A smiling banana: a curved band, thick in the middle and pointed at both ends."""
    top, bot = [], []
    n = 48
    for i in range(n + 1):
        t = i / n
        x, y = _banana_centre(cx, cy, s, t)
        x2, y2 = _banana_centre(cx, cy, s, min(t + 0.01, 1.0))
        x1, y1 = _banana_centre(cx, cy, s, max(t - 0.01, 0.0))
        dx, dy = x2 - x1, y2 - y1
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        thick = (34 * math.sin(math.pi * t) ** 0.6 + 3) * s
        top.append((x - nx * thick, y - ny * thick))
        bot.append((x + nx * thick * 0.9, y + ny * thick * 0.9))
    return top + bot[::-1]


def grape(name="grape"):
    f = Fruit(name)
    _stem(f, [(100, 40), (96, 16)], colour="#6a4a2a", w=8)
    body = ellipse_pts(100, 108, 70, 74, 96)
    f.set_body(body, "#8e44c9")
    _leaf_layers(f, 98, 30, 44, 14, -20, "#62c43d")
    f.add(ellipse_pts(72, 80, 18, 28, 30, math.radians(20)), "#ffffff", stroke=False, opacity=0.35)
    f.add(circle_pts(84, 118, 7, 16), "#ffffff", stroke=False, opacity=0.6)

    def face(c):
        _face_base(c, "#7a2fb0", "#c8f08a", 0.86)
        c.disc(0, 0, 0.6, "#dcf7a8")
        c.seed(0, -0.15, 0.16, 0.09, 90, "#7a5a2a")
        c.seed(0, 0.25, 0.16, 0.09, 90, "#7a5a2a")
    f.face = face
    return f


def rasberry(name="rasberry"):
    f = Fruit(name)
    ctrl = [(100, 44), (146, 50), (172, 84), (166, 130), (134, 172), (100, 186), (66, 172),
            (34, 130), (28, 84), (54, 50)]
    body = smooth_closed(ctrl)
    f.set_body(body, "#e8245a")
    for j in range(6):
        for i in range(6):
            x = 44 + i * 22 + (j % 2) * 11
            y = 66 + j * 21
            if span_ok(body, x, y, 8):
                f.add(circle_pts(x, y, 12, 20), "#f23c6c", sw=3, shade=False)
                f.add(circle_pts(x - 4, y - 4, 3.5, 8), "#ffffff", stroke=False, opacity=0.6)
    for i in range(5):
        a = -165 + 37.5 * i
        f.add(_leaf(100, 46, 34, 9, a), "#52b83a", shade=True)
    _stem(f, [(100, 46), (102, 24)], colour="#4a9a2c", w=8)

    def face(c):
        _face_base(c, "#d81b4d", "#ff5d86", 0.88)
        c.ring(0.5, 0.7, 10, lambda u, v, a: c.disc(u, v, 0.12, "#ff7fa0"))
        c.disc(0, 0, 0.3, "#ffe1ea", stroke="#ff9fb8", sw=2)
    f.face = face
    return f


def coin_fruit():
    f = Fruit("coin_fruit")
    body = circle_pts(100, 108, 74, 120)
    _stem(f, [(100, 40), (106, 20)], colour="#7a4a2a", w=8)
    f.set_body(body, "#ffc21a")
    f.add(circle_pts(100, 108, 56, 96), "#ffd84a", sw=5, shade=True)
    f.add(star_pts(100, 110, 34, 15, 5), "#fff1a0", sw=5)
    _leaf_layers(f, 104, 30, 40, 13, -25)
    _gloss(f, 66, 74, 18, 9, -40, 0.55)
    return f


# ---- rendering ------------------------------------------------------------------
def render_whole(fruit):
    svg = Svg(fruit.size, fruit.size)
    _draw_layers(svg, fruit)
    if fruit.extra_front:
        fruit.extra_front(svg)
    return svg


def render_half(fruit, side):
    x0, _, x1, _ = _bbox(fruit.body)
    cut = (x0 + x1) / 2
    y0, y1 = span_at_x(fruit.body, cut)
    svg = Svg(fruit.size, fruit.size)
    _draw_layers(svg, fruit, side, cut)
    ry = (y1 - y0) / 2 + SW / 2
    rx = ry * fruit.face_ratio
    fruit.face(FaceCtx(svg, cut, (y0 + y1) / 2, rx, ry))
    return svg


def dot():
    svg = Svg(40, 40)
    svg.circle(20, 20, 15, fill=OUTLINE)
    svg.circle(20, 20, 11, fill="#ffffff")
    svg.circle(17, 17, 4, fill="#ffffff", opacity=0.8)
    return svg


FRUITS = [apple, kiwi, lemon, mango, orange, pineapple, watermelon, coconut, durian, pear,
          strawberry, banana, grape, rasberry]


def main():
    for build in FRUITS:
        fr = build()
        render_whole(fr).save(fr.name)
        render_half(fr, "l").save(fr.name + "_half_l")
        render_half(fr, "r").save(fr.name + "_half_r")
    cf = coin_fruit()
    render_whole(cf).save(cf.name)
    dot().save("dot")


if __name__ == "__main__":
    main()
