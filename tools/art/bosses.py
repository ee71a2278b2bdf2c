"""Boss fruits: big, crowned and cross, still friendly. 300x300 px (board fruits are 200).

They are whole sprites only: a cut boss splits into small fruits instead of halves.
"""

import fruits
from fruits import Fruit, Layer, _stem, _leaf, render_whole
from svgkit import OUTLINE, circle_pts, ellipse_pts, rotate_pts

SIZE = 300


def _transform(layers, s, dx, dy, rot=0.0, cx=100, cy=100):
    out = []
    for ly in layers:
        pts = rotate_pts(ly.pts, rot, cx, cy) if rot else ly.pts
        pts = [(x * s + dx, y * s + dy) for x, y in pts]
        out.append(Layer(pts, ly.fill, ly.stroke, ly.sw if not ly.line else ly.sw * s,
                         ly.opacity, ly.shade, ly.line))
    return out


def angry_face(svg, cx, cy, s=1.0, mouth="grin"):
    """Cross eyebrows, big eyes and a toothy grin around (cx, cy)."""
    ex = 34 * s
    for side in (-1, 1):
        x = cx + side * ex
        svg.ellipse(x, cy, 22 * s, 25 * s, fill="#ffffff", stroke=OUTLINE, sw=6)
        svg.circle(x + side * -5 * s, cy + 5 * s, 12 * s, fill=OUTLINE)
        svg.circle(x + side * -8 * s, cy + 0 * s, 4.5 * s, fill="#ffffff")
        # brow: a thick wedge slanting down to the nose
        bx0, bx1 = x - side * -26 * s, x - side * 18 * s
        svg.path(f"M{bx0:.1f} {cy - 36 * s:.1f} L{bx1:.1f} {cy - 20 * s:.1f}",
                 stroke=OUTLINE, sw=13 * s)
        svg.ellipse(x + side * 22 * s, cy + 34 * s, 13 * s, 7 * s, fill="#ff6b8a", opacity=0.55)
    my = cy + 46 * s
    w = 36 * s
    svg.path(f"M{cx - w:.1f} {my - 6 * s:.1f} Q{cx:.1f} {my + 8 * s:.1f} {cx + w:.1f} {my - 6 * s:.1f} "
             f"Q{cx + w * 0.8:.1f} {my + 30 * s:.1f} {cx:.1f} {my + 30 * s:.1f} "
             f"Q{cx - w * 0.8:.1f} {my + 30 * s:.1f} {cx - w:.1f} {my - 6 * s:.1f} Z",
             fill="#8a1730", stroke=OUTLINE, sw=6)
    svg.path(f"M{cx - w * 0.8:.1f} {my - 2 * s:.1f} Q{cx:.1f} {my + 10 * s:.1f} {cx + w * 0.8:.1f} {my - 2 * s:.1f} "
             f"L{cx + w * 0.7:.1f} {my + 8 * s:.1f} Q{cx:.1f} {my + 18 * s:.1f} {cx - w * 0.7:.1f} {my + 8 * s:.1f} Z",
             fill="#ffffff")
    svg.ellipse(cx, my + 22 * s, 14 * s, 5 * s, fill="#ff5c7a")


def crown(svg, cx, cy, w, rot=-8):
    """A gold crown whose base centre is (cx, cy)."""
    h = w * 0.62
    pts = [(-w / 2, 0), (-w / 2 - w * 0.06, -h), (-w * 0.22, -h * 0.45), (0, -h * 1.12),
           (w * 0.22, -h * 0.45), (w / 2 + w * 0.06, -h), (w / 2, 0)]
    pts = rotate_pts([(cx + x, cy + y) for x, y in pts], rot, cx, cy)
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z"
    grad = svg.linear(cx, cy - h, cx, cy, [(0, "#fff3a0"), (0.5, "#ffc21a"), (1, "#e08a00")])
    svg.path(d, fill=grad, stroke=OUTLINE, sw=7)
    band = rotate_pts([(cx - w / 2, cy - h * 0.2), (cx + w / 2, cy - h * 0.2), (cx + w / 2, cy),
                       (cx - w / 2, cy)], rot, cx, cy)
    svg.poly(band, fill="#f0a400", stroke=OUTLINE, sw=5)
    for i in (1, 3, 5):
        x, y = pts[i]
        svg.circle(x, y, w * 0.07, fill="#fff07a", stroke=OUTLINE, sw=5)
    gx, gy = rotate_pts([(cx, cy - h * 0.5)], rot, cx, cy)[0]
    svg.poly(rotate_pts([(gx, gy - 11), (gx + 9, gy), (gx, gy + 11), (gx - 9, gy)], rot, gx, gy),
             fill="#ff3d6e", stroke=OUTLINE, sw=4)
    svg.circle(gx - 2, gy - 3, 2.5, fill="#ffffff")


def boss_banana():
    f = Fruit("boss_banana", SIZE)
    stem = (184, 66)  # the stem end of the small banana drawing
    for fan in (-30, 30, 0):
        b = fruits.banana("b")
        layers = _rot_layers(b.layers, -90 + fan, *stem)
        layers = _transform(layers, 1.18, 150 - stem[0] * 1.18, 84 - stem[1] * 1.18)
        f.layers.extend(layers)
    # centre the bunch on the canvas (the bananas all curve the same way)
    xs = [x for ly in f.layers for x, _ in ly.pts]
    shift = 150 - (min(xs) + max(xs)) / 2
    f.layers = _transform(f.layers, 1.0, shift, 0)
    f.add(ellipse_pts(150 + shift, 84, 20, 13, 24), "#8a6a22", shade=True)
    f.body = circle_pts(150, 170, 110)

    def front(svg):
        angry_face(svg, 150 + shift + 4, 166, 0.74)
        crown(svg, 150 + shift, 82, 96, -6)
    f.extra_front = front
    return f


def _rot_layers(layers, ang, cx, cy):
    out = []
    for ly in layers:
        out.append(Layer(rotate_pts(ly.pts, ang, cx, cy), ly.fill, ly.stroke, ly.sw,
                         ly.opacity, ly.shade, ly.line))
    return out


def boss_grape():
    f = Fruit("boss_grape", SIZE)
    _stem(f, [(150, 70), (146, 36)], colour="#6a4a2a", w=12)
    f.add(_leaf(154, 52, 70, 22, -25), "#5cc43a", shade=True)
    rows = [(4, 100), (4, 138), (3, 178), (2, 216), (1, 252)]
    for count, y in rows:
        for i in range(count):
            x = 150 + (i - (count - 1) / 2) * 52
            if count == 4 and y == 138:
                x += 0
            f.add(circle_pts(x, y, 32, 40), "#8e44c9", shade=True)
            f.add(ellipse_pts(x - 12, y - 12, 9, 6, 16, -0.6), "#ffffff", stroke=False,
                  opacity=0.55)
    f.body = circle_pts(150, 170, 110)

    def front(svg):
        angry_face(svg, 150, 148, 0.9)
        crown(svg, 150, 76, 96, 8)
    f.extra_front = front
    return f


def boss_rasberry():
    f = Fruit("boss_rasberry", SIZE)
    small = fruits.rasberry("r")
    f.layers = _transform(small.layers, 1.36, 14, 22)
    f.body = circle_pts(150, 160, 110)

    def front(svg):
        angry_face(svg, 150, 162, 0.95)
        crown(svg, 150, 78, 96, -8)
    f.extra_front = front
    return f


def main():
    for build in (boss_banana, boss_grape, boss_rasberry):
        fr = build()
        render_whole(fr).save(fr.name)


if __name__ == "__main__":
    main()
