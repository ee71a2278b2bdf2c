"""Small SVG building kit shared by the sprite generators.

Everything here emits only what the game's SVG reader (nanosvg) draws reliably: paths,
circles, ellipses, rects, groups with transforms, linear/radial gradients in user space.
No text, filters, masks, clip paths, CSS or <use>.

Shapes can also be handled as point lists (sampled outlines) so that a drawing can be cut
in two by a straight line in Python - that is how the fruit halves are made without clips.
"""
import math
import os

OUTLINE = "#2e1c2b"  # the one outline ink of the whole game
SPRITE_DIR = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprite")


def fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def mix(c1, c2, t):
    """Blend two #rrggbb colours, t=0 gives c1."""
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def darker(c, t=0.25):
    return mix(c, "#1a0f1a", t)


def lighter(c, t=0.35):
    return mix(c, "#ffffff", t)


class Svg:
    def __init__(self, w, h, slice=None):
        """slice = (left, bottom, right, top) nine-slice borders in pixels, read by the game
        from the root's data-slice attribute for sprites drawn at a stretched size."""
        self.w, self.h = w, h
        self.slice = slice
        self.defs = []
        self.body = []
        self._gid = 0

    # ---- paints -------------------------------------------------------------
    def linear(self, x1, y1, x2, y2, stops):
        """stops: list of (offset 0..1, colour[, opacity]). Returns a fill value."""
        self._gid += 1
        gid = f"g{self._gid}"
        self.defs.append(
            f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" '
            f'y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">' + _stops(stops) +
            "</linearGradient>")
        return f"url(#{gid})"

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        self._gid += 1
        gid = f"g{self._gid}"
        focus = ""
        if fx is not None:
            focus = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" '
            f'cy="{fmt(cy)}" r="{fmt(r)}"{focus}>' + _stops(stops) + "</radialGradient>")
        return f"url(#{gid})"

    # ---- elements -----------------------------------------------------------
    def add(self, text):
        self.body.append(text)

    def path(self, d, fill="none", stroke=None, sw=0, opacity=None, cap="round",
             join="round", extra=""):
        self.body.append(f'<path d="{d}"{_paint(fill, stroke, sw, opacity, cap, join)}{extra}/>')

    def poly(self, pts, **kw):
        if len(pts) >= 3:
            self.path(poly_d(pts), **kw)

    def line(self, pts, stroke, sw, opacity=None, cap="round"):
        self.path(line_d(pts), fill="none", stroke=stroke, sw=sw, opacity=opacity, cap=cap)

    def circle(self, cx, cy, r, fill="none", stroke=None, sw=0, opacity=None):
        self.body.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"'
                         f'{_paint(fill, stroke, sw, opacity)}/>')

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=0, opacity=None, rot=0):
        tr = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
        self.body.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"'
                         f'{_paint(fill, stroke, sw, opacity)}{tr}/>')

    def rect(self, x, y, w, h, r=0, fill="none", stroke=None, sw=0, opacity=None):
        self.body.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
                         f'rx="{fmt(r)}" ry="{fmt(r)}"{_paint(fill, stroke, sw, opacity)}/>')

    def group(self, transform=None, opacity=None):
        attrs = ""
        if transform:
            attrs += f' transform="{transform}"'
        if opacity is not None:
            attrs += f' opacity="{fmt(opacity) if opacity >= 0.1 else round(opacity, 2)}"'
        self.body.append(f"<g{attrs}>")

    def end(self):
        self.body.append("</g>")

    def text(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        sl = ""
        if self.slice:
            sl = ' data-slice="' + " ".join(fmt(v) for v in self.slice) + '"'
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w)}" '
                f'height="{fmt(self.h)}" viewBox="0 0 {fmt(self.w)} {fmt(self.h)}"{sl}>\n'
                + defs + "\n" + "\n".join(self.body) + "\n</svg>\n")

    def save(self, name):
        os.makedirs(SPRITE_DIR, exist_ok=True)
        with open(os.path.join(SPRITE_DIR, name + ".svg"), "w") as f:
            f.write(self.text())


def _stops(stops):
    out = []
    for s in stops:
        op = f' stop-opacity="{s[2]}"' if len(s) > 2 else ""
        out.append(f'<stop offset="{s[0]}" stop-color="{s[1]}"{op}/>')
    return "".join(out)


def _paint(fill, stroke, sw, opacity, cap="round", join="round"):
    s = f' fill="{fill}"'
    if stroke:
        s += (f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="{join}"'
              f' stroke-linecap="{cap}"')
    if opacity is not None:
        s += f' opacity="{round(opacity, 3)}"'
    return s


# ---- point-list geometry -------------------------------------------------------------
def poly_d(pts):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z"


def line_d(pts):
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)


def ellipse_pts(cx, cy, rx, ry, n=96, rot=0.0, a0=0.0, a1=2 * math.pi):
    cr, sr = math.cos(rot), math.sin(rot)
    pts = []
    closed = abs(a1 - a0 - 2 * math.pi) < 1e-9
    count = n if closed else n + 1
    for i in range(count):
        a = a0 + (a1 - a0) * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def circle_pts(cx, cy, r, n=96):
    return ellipse_pts(cx, cy, r, r, n)


def bezier(p0, p1, p2, p3, n=16, first=True):
    pts = []
    for i in range(0 if first else 1, n + 1):
        t = i / n
        u = 1 - t
        pts.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return pts


def smooth_closed(pts, tension=0.5, n=10):
    """Catmull-Rom through control points, closed; returns a dense point list."""
    out = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % m], pts[(i + 2) % m]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        out.extend(bezier(p1, c1, c2, p2, n, first=(i == 0))[(0 if i == 0 else 0):])
    return out[:-1]


def smooth_open(pts, tension=0.5, n=10):
    out = []
    m = len(pts)
    for i in range(m - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, m - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        out.extend(bezier(p1, c1, c2, p2, n, first=(i == 0)))
    return out


def clip_x(pts, x0, keep_left):
    """Sutherland-Hodgman clip of a closed polygon against the line x = x0."""
    def inside(p):
        return p[0] <= x0 if keep_left else p[0] >= x0
    out = []
    m = len(pts)
    for i in range(m):
        a, b = pts[i - 1], pts[i]
        ia, ib = inside(a), inside(b)
        if ib:
            if not ia:
                out.append(_cross(a, b, x0))
            out.append(b)
        elif ia:
            out.append(_cross(a, b, x0))
    return out


def _cross(a, b, x0):
    t = (x0 - a[0]) / (b[0] - a[0])
    return (x0, a[1] + (b[1] - a[1]) * t)


def span_at_x(pts, x0):
    """Lowest and highest y where a closed polygon crosses x = x0."""
    ys = []
    m = len(pts)
    for i in range(m):
        a, b = pts[i - 1], pts[i]
        if (a[0] - x0) * (b[0] - x0) <= 0 and a[0] != b[0]:
            ys.append(_cross(a, b, x0)[1])
    return (min(ys), max(ys)) if ys else None


def rotate_pts(pts, ang_deg, cx, cy):
    a = math.radians(ang_deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_rect_pts(x, y, w, h, r, n=8):
    pts = []
    corners = [(x + w - r, y + r, -90), (x + w - r, y + h - r, 0), (x + r, y + h - r, 90),
               (x + r, y + r, 180)]
    for cx, cy, a0 in corners:
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def convex_hull(pts):
    pts = sorted(set(pts))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def clip_convex(pts, clip):
    """Clips a polygon to a convex polygon (counter-clockwise in y-down screen terms)."""
    hull = convex_hull(clip)
    out = pts
    m = len(hull)
    for i in range(m):
        a, b = hull[i], hull[(i + 1) % m]
        inp, out = out, []
        if not inp:
            break

        def side(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])
        for j in range(len(inp)):
            p, q = inp[j - 1], inp[j]
            sp, sq = side(p), side(q)
            if sq >= 0:
                if sp < 0:
                    t = sp / (sp - sq)
                    out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
                out.append(q)
            elif sp >= 0:
                t = sp / (sp - sq)
                out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def embed(svg, other, x, y, scale=1.0):
    """Draws another Svg into svg at (x, y), scaled; gradient ids are renamed to stay unique."""
    svg._embeds = getattr(svg, "_embeds", 0) + 1
    pre = f"e{svg._embeds}_"
    for d in other.defs:
        svg.defs.append(d.replace('id="g', f'id="{pre}g'))
    svg.group(f"translate({fmt(x)} {fmt(y)}) scale({scale:.4f})")
    for b in other.body:
        svg.body.append(b.replace("url(#g", f"url(#{pre}g"))
    svg.end()
