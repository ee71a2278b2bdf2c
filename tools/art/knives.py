#!/usr/bin/env python3
"""Weapon skins for Tangy Whirl: 80 weapons, each drawn three ways.

    dao_N.svg    the in-play knife, pointing up (100x300)
    dao_N_s.svg  tile / reel icon, laid diagonally, a little chunkier (200x200)
    dao_N_l.svg  showcase picture with a rarity halo (512x512)
    dao_19_V.svg playing-card faces for the poker weapon (V = 2..12)

Every weapon is described once, in "knife space" (x 0..100 around the centre line x = 50,
y 0..300 from tip to butt), as a list of parts.  Each part is a closed path; the three forms
only change how wide the parts are drawn, the outline weight and the framing.

The output must stay inside what the game's SVG reader understands: paths and plain
gradients only (no text, filters, masks, clip paths, CSS or <use>), explicit width/height.
Soft shading is faked with layered translucent shapes, glows with wide translucent strokes.

Run:  python3 tools/art/knives.py [--out assets/Sprite] [--only 1,2,19]
"""

import argparse
import math
import os

OUT = "#2e1c2b"  # the one outline colour shared by every sprite (the fruit art uses it too)

# ---------------------------------------------------------------- colours


def mix(a, b, t):
    a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def tone(base, light=None, dark=None):
    """A material: base colour plus a light and a dark shade of it."""
    return {
        "b": base,
        "l": light or mix(base, "#ffffff", 0.55),
        "d": dark or mix(base, "#1a1030", 0.35),
    }


M = {
    "steel": tone("#c7d2de", "#f5f9fc", "#8795a8"),
    "darksteel": tone("#6f788c", "#a7b0c2", "#464c5e"),
    "bluesteel": tone("#8fb4e3", "#e2efff", "#5877b0"),
    "chrome": tone("#dfe7ef", "#ffffff", "#9aa7b8"),
    "gold": tone("#ffc53a", "#fff1a6", "#d48a12"),
    "brass": tone("#d9a441", "#f6d88a", "#9c6d22"),
    "copper": tone("#e0864c", "#ffc496", "#a5522a"),
    "rosegold": tone("#f2a7a2", "#ffe0db", "#c77077"),
    "bronze": tone("#b9793f", "#e3b07a", "#7d4c24"),
    "wood": tone("#b0703d", "#d99a62", "#7a4523"),
    "darkwood": tone("#7a4428", "#a8653d", "#4e2816"),
    "lightwood": tone("#deae72", "#f4d6a4", "#a97b45"),
    "bamboo": tone("#c9c45a", "#ecea98", "#8f8a2c"),
    "leather": tone("#8a5231", "#b57a50", "#5a311c"),
    "black": tone("#3d3848", "#6b6578", "#241f2c"),
    "white": tone("#f4f1ea", "#ffffff", "#c9c2b5"),
    "bone": tone("#efe4c8", "#fffaf0", "#c4b28a"),
    "red": tone("#ec4a3f", "#ff9d8f", "#a82a2d"),
    "crimson": tone("#c8243c", "#f26a7c", "#7e1328"),
    "orange": tone("#ff9330", "#ffc98a", "#c95e14"),
    "yellow": tone("#ffd83a", "#fff3a3", "#d4a413"),
    "lime": tone("#9fe04a", "#d9ff9c", "#5f9e22"),
    "green": tone("#43c060", "#9ef0a8", "#24803e"),
    "darkgreen": tone("#2f8a4a", "#6fc884", "#1b5a30"),
    "teal": tone("#2cc7b8", "#9ff3e9", "#15857e"),
    "cyan": tone("#3fd8ff", "#b4f1ff", "#1690c4"),
    "blue": tone("#3f83f0", "#9fc4ff", "#2350b0"),
    "navy": tone("#2f3f8f", "#6679c9", "#1c2560"),
    "purple": tone("#9a5cf0", "#d2b5ff", "#6432b0"),
    "violet": tone("#c56cf0", "#ebc1ff", "#8a37b6"),
    "pink": tone("#ff7eb6", "#ffc6de", "#d2437f"),
    "magenta": tone("#f03ca6", "#ff9ad4", "#a81c6e"),
    "jade": tone("#5fcf9a", "#b8f5d6", "#2e9063"),
    "ice": tone("#aee9ff", "#f2fcff", "#5fb6e0"),
    "obsidian": tone("#3b2f5a", "#7a68a8", "#1d1533"),
    "ruby": tone("#e8304f", "#ff8fa2", "#9c1632"),
    "emerald": tone("#2fd37a", "#a4ffca", "#148a4a"),
    "sapphire": tone("#3a6cf0", "#a7c2ff", "#1d3a9e"),
    "amethyst": tone("#a85cf0", "#e0c0ff", "#6a2fb0"),
    "amber": tone("#ffae2e", "#ffe29a", "#c9700e"),
    "rubber": tone("#44485a", "#70758a", "#2a2c38"),
    "olive": tone("#7d8a3c", "#b3c06a", "#4f5a1f"),
    "sand": tone("#e8cf95", "#fff0c8", "#b89a5a"),
    "stone": tone("#8d8a86", "#c2beb8", "#5e5a57"),
    "peach": tone("#ffb08a", "#ffe0cc", "#e0785a"),
}

RARITY = {  # halo colours of the showcase picture, by weapon sheet
    "normal": ("#cfe9ff", "#7fb7e8"),
    "rare": ("#d8b8ff", "#8f5cf0"),
    "legend": ("#ffe27a", "#ff9d1c"),
    "juice": ("#ffc0d6", "#ff6f9a"),
    "ad": ("#b4fff4", "#25c7d8"),
}


SHEET = {}  # image number -> weapon type, filled from the weapon table when there is one


def rarity_of(n):
    t = SHEET.get(n, min(4, (n - 1) // 16) + 1)
    return ["normal", "rare", "legend", "juice", "ad"][max(1, min(5, t)) - 1]


# ---------------------------------------------------------------- geometry


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_pt(p, q, t):
    return (lerp(p[0], q[0], t), lerp(p[1], q[1], t))


def fmt(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


class Canvas:
    """Collects the parts of one drawing in knife space and writes them out.

    wf widens everything about the centre line (the icons are chunkier than the knife);
    sw is the weight of the outer outline, iw that of the lines between parts."""

    def __init__(self, wf=1.0, sw=4.0, iw=2.2):
        self.wf, self.sw, self.iw = wf, sw, iw
        self.sil = []  # path data of every solid part: the silhouette
        self.body = []  # drawn elements, back to front
        self.back = []  # elements behind the outline (glows)
        self.defs = []
        self.glow = None
        self.nid = 0
        self.track = []  # every point placed, for framing the icons

    # coordinates -------------------------------------------------------
    def X(self, x):
        return 50 + (x - 50) * self.wf

    def pt(self, p):
        self.track.append((self.X(p[0]), p[1]))
        return "%s %s" % (fmt(self.X(p[0])), fmt(p[1]))

    def poly(self, pts, close=True):
        d = "M" + self.pt(pts[0]) + "".join("L" + self.pt(p) for p in pts[1:])
        return d + ("Z" if close else "")

    def curve(self, pts):
        """Catmull-Rom through pts as cubic segments, without the initial move."""
        out = []
        n = len(pts)
        for i in range(n - 1):
            p0 = pts[i - 1] if i > 0 else pts[i]
            p1, p2 = pts[i], pts[i + 1]
            p3 = pts[i + 2] if i + 2 < n else p2
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            out.append("C" + self.pt(c1) + " " + self.pt(c2) + " " + self.pt(p2))
        return "".join(out)

    def smooth(self, pts, close=True):
        return "M" + self.pt(pts[0]) + self.curve(pts) + ("Z" if close else "")

    def band(self, a, b, smooth=True):
        """Closed shape between two point rows a and b (same direction)."""
        if not smooth:
            return self.poly(list(a) + list(reversed(b)))
        rb = list(reversed(b))
        return ("M" + self.pt(a[0]) + self.curve(a) + "L" + self.pt(rb[0]) + self.curve(rb) + "Z")

    def circle(self, cx, cy, r):
        x = self.X(cx)
        self.track += [(x - r, cy - r), (x + r, cy + r)]
        return "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (
            fmt(x - r), fmt(cy), fmt(r), fmt(r), fmt(2 * r), fmt(r), fmt(r), fmt(-2 * r))

    def ellipse(self, cx, cy, rx, ry):
        x = self.X(cx)
        rx *= self.wf
        self.track += [(x - rx, cy - ry), (x + rx, cy + ry)]
        return "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z" % (
            fmt(x - rx), fmt(cy), fmt(rx), fmt(ry), fmt(2 * rx), fmt(rx), fmt(ry), fmt(-2 * rx))

    def rrect(self, x0, y0, x1, y1, r):
        x0, x1 = self.X(x0), self.X(x1)
        self.track += [(x0, y0), (x1, y1)]
        r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
        return ("M%s %sH%sa%s %s 0 0 1 %s %sV%sa%s %s 0 0 1 %s %sH%sa%s %s 0 0 1 %s %sV%sa%s %s 0 0 1 %s %sZ" % (
            fmt(x0 + r), fmt(y0), fmt(x1 - r), fmt(r), fmt(r), fmt(r), fmt(r), fmt(y1 - r), fmt(r),
            fmt(r), fmt(-r), fmt(r), fmt(x0 + r), fmt(r), fmt(r), fmt(-r), fmt(-r), fmt(y0 + r),
            fmt(r), fmt(r), fmt(r), fmt(-r)))

    def star(self, cx, cy, r, k=0.38, n=4, rot=0.0):
        pts = []
        for i in range(2 * n):
            a = rot + math.pi * i / n - math.pi / 2
            rr = r if i % 2 == 0 else r * k
            pts.append((cx + math.cos(a) * rr / self.wf, cy + math.sin(a) * rr))
        return self.poly(pts)

    # paint -------------------------------------------------------------
    def grad(self, stops, x1, y1, x2, y2):
        """Linear gradient in knife space; returns a url() fill."""
        self.nid += 1
        gid = "g%d" % self.nid
        st = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
            fmt(o * 100) + "%", c, "" if a >= 1 else ' stop-opacity="%s"' % fmt(a))
            for o, c, a in [(s + (1,))[:3] for s in stops])
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" '
                         'x2="%s" y2="%s">%s</linearGradient>' % (
                             gid, fmt(self.X(x1)), fmt(y1), fmt(self.X(x2)), fmt(y2), st))
        return "url(#%s)" % gid

    def rgrad(self, stops, cx, cy, r):
        self.nid += 1
        gid = "g%d" % self.nid
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (
            fmt(o * 100) + "%", c, fmt(a)) for o, c, a in stops)
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" '
                         'r="%s">%s</radialGradient>' % (gid, fmt(self.X(cx)), fmt(cy), fmt(r), st))
        return "url(#%s)" % gid

    def solid(self, d, fill, line=True, sil=True, evenodd=False):
        """A solid part: joins the silhouette and gets a thin inner line."""
        if sil:
            self.sil.append(d)
        self.body.append('<path d="%s" fill="%s"%s%s/>' % (
            d, fill, ' fill-rule="evenodd"' if evenodd else "",
            ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (OUT, fmt(self.iw)) if line else ""))

    def paint(self, d, fill, op=1.0, evenodd=False):
        """A detail painted on top of a part (shading, pattern); no line."""
        self.body.append('<path d="%s" fill="%s"%s%s/>' % (
            d, fill, "" if op >= 1 else ' fill-opacity="%s"' % fmt(op),
            ' fill-rule="evenodd"' if evenodd else ""))

    def line(self, d, color=OUT, w=None, op=1.0, cap="round"):
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                         'stroke-linejoin="round"%s/>' % (
                             d, color, fmt(w if w is not None else self.iw), cap,
                             "" if op >= 1 else ' stroke-opacity="%s"' % fmt(op)))

    # output -------------------------------------------------------------
    def layers(self, shadow=False):
        """Glow, shadow, outline and body as one fragment in knife space."""
        sil = "".join(self.sil)
        parts = []
        if self.glow:
            col, size = self.glow
            if getattr(self, "form", "") == "bare":
                size = min(size, 7)  # the knife canvas leaves little room around the weapon
            for w, op in ((size * 2.2, 0.10), (size * 1.5, 0.14), (size * 0.9, 0.2)):
                parts.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s" '
                             'stroke-linejoin="round" stroke-opacity="%s"/>' % (sil, col, fmt(w), fmt(op)))
        if shadow:
            parts.append('<path d="%s" fill="#1a0f26" fill-opacity="0.2" stroke="#1a0f26" '
                         'stroke-opacity="0.2" stroke-width="%s" stroke-linejoin="round" '
                         'transform="translate(5 7)"/>' % (sil, fmt(self.sw * 2)))
        parts.append('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
            sil, OUT, OUT, fmt(self.sw * 2)))
        parts.extend(self.body)
        return parts


def document(w, h, defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '%s%s\n</svg>\n' % (w, h, w, h,
                                ("<defs>" + "".join(defs) + "</defs>\n") if defs else "",
                                "\n".join(body)))


# ---------------------------------------------------------------- blades
#
# A blade is two rows of points, left edge L and right edge R, running from the tip (t = 0)
# to the base (t = 1), so that shading bands can be laid between them and always stay inside.


def ts(n=26, bias=1.35):
    return [(i / n) ** bias for i in range(n + 1)]


def blade_rows(kind, yt, yb, W, p):
    """Returns (L, R, smooth, edge) for a blade shape; edge is the cutting side ('L', 'R' or
    'both')."""
    H = yb - yt
    c = 50.0
    L, R = [], []
    smooth, edge = True, "both"

    def add(t, xl, xr):
        y = yt + t * H
        L.append((c + xl, y))
        R.append((c + xr, y))

    if kind == "chef":
        for t in ts():
            sp = -W * (0.62 + 0.28 * min(1, t / 0.35) ** 0.7)
            ed = -W * 0.62 + W * 1.62 * math.sin(min(1, t / 0.72) * math.pi / 2) ** 0.55
            add(t, sp, max(sp, ed))
        edge = "R"
    elif kind == "paring":
        for t in ts():
            sp = -W * 0.45
            ed = -W * 0.45 + W * 1.0 * math.sin(min(1, t / 0.5) * math.pi / 2) ** 0.7
            add(t, sp * min(1, 0.3 + t * 3) if False else sp, ed)
        edge = "R"
    elif kind in ("dagger", "broad", "rapier", "spike"):
        reach = {"dagger": 0.78, "broad": 0.14, "rapier": 0.08, "spike": 1.0}[kind]
        pw = {"dagger": 0.72, "broad": 0.9, "rapier": 1.0, "spike": 1.0}[kind]
        ww = {"rapier": 0.3}.get(kind, 1.0)
        for t in ts():
            hw = W * ww * min(1, t / reach) ** pw
            if kind == "dagger" and t > 0.9:
                hw *= 1 - (t - 0.9) * 1.2
            add(t, -hw, hw)
    elif kind == "leaf":
        for t in ts():
            hw = W * math.sin(math.pi * 0.5 * min(1, t / 0.58)) ** 0.8
            if t > 0.58:
                hw *= 1 - 0.5 * ((t - 0.58) / 0.42) ** 1.4
            add(t, -hw, hw)
    elif kind == "cleaver":
        smooth = False
        L = [(c - W * 1.05, yt + 10), (c - W * 1.05, yb)]
        R = [(c + W * 0.95, yt), (c + W * 0.95, yb)]
        edge = "R"
    elif kind == "machete":
        for t in ts():
            sp = -W * 0.7 + W * 0.5 * (1 - min(1, t / 0.07)) ** 2
            ed = -W * 0.2 + W * (1.25 - 0.45 * t) * math.sin(min(1, t / 0.16) * math.pi / 2) ** 0.8
            add(t, sp, max(sp, ed))
        edge = "R"
    elif kind in ("katana", "sabre", "scimitar", "fillet"):
        K = p.get("curve", {"katana": 0.9, "sabre": 1.1, "scimitar": 1.6, "fillet": 0.7}[kind]) * W
        for t in ts(30):
            off = K * (1 - t) ** 2
            if kind == "katana":
                hw = W * 0.52 * min(1, t / 0.07) ** 0.6
                xl, xr = -hw - off, hw - off
                if t < 0.07:
                    xr = hw - off + (0.07 - t) * W * 6
                add(t, xl, min(xr, hw - off + W * 0.2))
            elif kind == "sabre":
                hw = W * (0.45 + 0.2 * math.sin(math.pi * min(1, t / 0.5))) * min(1, t / 0.12) ** 0.7
                add(t, -hw + off, hw + off)
            elif kind == "scimitar":
                hw = W * (0.42 + 0.5 * math.sin(math.pi * 0.5 * min(1, t / 0.28)) * (1 - 0.55 * t)) * \
                    min(1, t / 0.14) ** 0.6
                add(t, -hw * 0.8 + off, hw * 1.2 + off)
            else:
                hw = W * 0.42 * min(1, t / 0.45) ** 0.7
                add(t, -hw * 0.5 + off, hw * 1.1 + off)
        edge = "L" if kind in ("sabre", "scimitar") else "R"
        if kind == "fillet":
            edge = "R"
    elif kind == "kukri":
        for t in ts(30):
            off = W * 1.15 * math.sin(math.pi * 0.5 * (1 - t)) ** 1.5
            hw = W * (0.42 + 0.5 * math.exp(-((t - 0.3) / 0.22) ** 2)) * min(1, t / 0.1) ** 0.6
            add(t, -hw * 0.7 + off, hw * 1.0 + off)
        edge = "L"
    elif kind == "tanto":
        smooth = False
        L = [(c - W * 0.6, yt), (c - W * 0.6, yb)]
        R = [(c - W * 0.6, yt), (c + W * 0.62, yt + H * 0.2), (c + W * 0.62, yb)]
        L = [L[0], (c - W * 0.6, yt + H * 0.2), L[1]]
        edge = "R"
    elif kind == "bowie":
        for t in ts():
            if t < 0.38:
                sp = -W * 0.05 - W * 0.7 * (t / 0.38) ** 1.6
            else:
                sp = -W * 0.75
            ed = -W * 0.05 + W * 0.95 * math.sin(min(1, t / 0.55) * math.pi / 2) ** 0.6
            add(t, sp, ed)
        edge = "R"
    elif kind == "santoku":
        for t in ts():
            sp = W * 0.75 - W * 1.55 * math.sin(min(1, t / 0.42) * math.pi / 2) ** 0.6
            ed = W * 0.75 + W * 0.05 * t
            add(t, sp, ed)
        edge = "R"
    elif kind == "kris":
        for t in ts(60, 1.0):
            off = p.get("amp", 0.32) * W * math.sin(2 * math.pi * p.get("waves", 3.5) * t) * (0.3 + 0.7 * t)
            hw = W * (0.2 + 0.65 * t) * min(1, t / 0.08) ** 0.6
            add(t, -hw + off, hw + off)
    elif kind == "fang":
        K = p.get("curve", 1.2) * W
        for t in ts(30):
            off = K * (1 - t) ** 2.2
            hw = W * t ** 0.75
            add(t, -hw * 0.9 + off, hw * 1.1 + off)
    elif kind == "crystal":
        smooth = False
        L = [(c, yt), (c - W * 0.55, yt + H * 0.18), (c - W * 0.35, yt + H * 0.36), (c - W * 0.9, yt + H * 0.55),
             (c - W * 0.6, yt + H * 0.78), (c - W * 0.75, yb)]
        R = [(c, yt), (c + W * 0.7, yt + H * 0.22), (c + W * 0.5, yt + H * 0.4), (c + W * 0.95, yt + H * 0.6),
             (c + W * 0.62, yt + H * 0.8), (c + W * 0.75, yb)]
    elif kind == "icicle":
        smooth = False
        n = 7
        for i in range(n + 1):
            t = i / n
            hw = W * (0.15 + 0.85 * t ** 0.8) * (1 if i % 2 == 0 else 0.78)
            if i == 0:
                hw = 0
            add(t, -hw, hw * (0.92 if i % 2 else 1.05))
    elif kind == "pixel":
        smooth = False
        s = p.get("px", 10)
        steps = [0.5, 1, 1.5] + [1.5] * 40
        L, R = [], []
        rows = int(round(H / s))
        for i in range(rows):
            hw = steps[i] * s
            y0, y1 = yt + i * s, min(yb, yt + (i + 1) * s)
            L += [(c - hw, y0), (c - hw, y1)]
            R += [(c + hw, y0), (c + hw, y1)]
    elif kind == "butter":  # flat and blunt, widest near the rounded end
        for t in ts(30, 1.6):
            k = min(1, t / 0.16)
            hw = W * (0.72 - 0.32 * t) * math.sqrt(max(0.0, 1 - (1 - k) ** 2))
            add(t, -hw * 0.9, hw * 1.1)
        edge = "R"
    elif kind == "round":  # practice sword with a rounded end
        for t in ts():
            hw = W * 0.7 * math.sin(min(1, t / 0.1) * math.pi / 2) ** 0.5
            add(t, -hw, hw)
    else:
        raise ValueError(kind)

    teeth = p.get("teeth")
    if teeth:  # serrations along one side, from t0 to t1
        side, n, depth, t0, t1 = teeth
        rows = R if side == "R" else L
        sgn = 1 if side == "R" else -1
        out = []
        ys = [q[1] for q in rows]
        for q in rows:
            out.append(q)
        # rebuild the row at a fine pitch so the teeth are crisp
        fine = []
        for i in range(len(rows) - 1):
            a, b = rows[i], rows[i + 1]
            for k in range(6):
                fine.append(lerp_pt(a, b, k / 6))
        fine.append(rows[-1])
        y0, y1 = yt + t0 * H, yt + t1 * H
        res = []
        for q in fine:
            if y0 <= q[1] <= y1:
                ph = ((q[1] - y0) / (y1 - y0) * n) % 1
                res.append((q[0] - sgn * depth * ph, q[1]))
            else:
                res.append(q)
        other = L if side == "R" else R
        fo = []
        for i in range(len(other) - 1):
            for k in range(6):
                fo.append(lerp_pt(other[i], other[i + 1], k / 6))
        fo.append(other[-1])
        if side == "R":
            L, R = fo, res
        else:
            L, R = res, fo
        smooth = False
    return L, R, smooth, p.get("edge", edge)


def mid_rows(L, R, u):
    return [lerp_pt(a, b, u) for a, b in zip(L, R)]


def span(rows, f0, f1):
    """Indices of the rows lying between fractions f0 and f1 of the blade's height."""
    y0, y1 = rows[0][1], rows[-1][1]
    idx = [i for i, q in enumerate(rows) if y0 + f0 * (y1 - y0) <= q[1] <= y0 + f1 * (y1 - y0)]
    return idx if len(idx) >= 2 else [0, len(rows) - 1]


def pick(rows, idx):
    return [rows[i] for i in idx]


def outline_d(cv, L, R, smooth):
    if smooth:
        rl = list(reversed(L))
        return "M" + cv.pt(R[0]) + cv.curve(R) + "L" + cv.pt(rl[0]) + cv.curve(rl) + "Z"
    return cv.poly(list(R) + list(reversed(L)))


class Rows:
    """Point rows of one part, with lookup of interior points by (u across, f along)."""

    def __init__(self, L, R):
        self.L, self.R = L, R
        self.y0, self.y1 = L[0][1], L[-1][1]

    def at(self, u, f):
        f = min(1.0, max(0.0, f))
        y = self.y0 + f * (self.y1 - self.y0)
        rows = self.L

        def x_on(rows):
            for i in range(len(rows) - 1):
                a, b = rows[i], rows[i + 1]
                if a[1] <= y <= b[1] and b[1] > a[1]:
                    return lerp(a[0], b[0], (y - a[1]) / (b[1] - a[1]))
                if a[1] == b[1] == y:
                    return a[0]
            return rows[-1][0] if y > rows[-1][1] else rows[0][0]
        return (lerp(x_on(self.L), x_on(self.R), u), y)

    def row(self, u, f0, f1, n=14):
        return [self.at(u, lerp(f0, f1, i / n)) for i in range(n + 1)]

    def patch(self, cv, u0, u1, f0, f1, n=14):
        return cv.band(self.row(u0, f0, f1, n), self.row(u1, f0, f1, n))

    def quad(self, cv, pts):
        return cv.poly([self.at(u, f) for u, f in pts])


def gem(cv, x, y, r, m, cut="round"):
    m = M[m] if isinstance(m, str) else m
    if cut == "round":
        cv.solid(cv.circle(x, y, r), m["b"])
        cv.paint(cv.circle(x + r * 0.22, y + r * 0.22, r * 0.62), m["d"], 0.55)
        cv.paint(cv.circle(x - r * 0.3, y - r * 0.32, r * 0.3), "#ffffff", 0.85)
    else:  # a faceted diamond cut
        pts = [(x, y - r * 1.2), (x + r, y), (x, y + r * 1.2), (x - r, y)]
        cv.solid(cv.poly(pts), m["b"])
        cv.paint(cv.poly([(x, y - r * 1.2), (x + r, y), (x, y)]), m["d"], 0.45)
        cv.paint(cv.poly([(x, y), (x - r, y), (x, y + r * 1.2)]), m["l"], 0.5)
        cv.paint(cv.poly([(x - r * 0.45, y - r * 0.25), (x - r * 0.1, y - r * 0.8), (x - r * 0.05, y - r * 0.2)]),
                 "#ffffff", 0.8)


def sparkle(cv, x, y, r, col="#ffffff", op=0.95):
    cv.paint(cv.star(x, y, r, 0.22), col, op)


class Knife:
    """A parametric knife: blade + guard + handle + pommel + decorations."""

    def __init__(self, blade="chef", m="steel", W=19, yt=12, yb=176, bp=None, grad=None, lgrad=None,
                 deco=(), guard=("bolster", "steel"), gw=None, handle=("wood", "wood"), hy=(186, 276),
                 hw=11, hshape="straight", hp=None, pommel=("cap", "steel"), glow=None, holes=(), shine=True,
                 tipspark=False, post=None, pre=None, wf_lock=None):
        self.__dict__.update(locals())
        del self.__dict__["self"]
        self.bp = bp or {}
        self.hp = hp or {}

    # -- handle --------------------------------------------------------
    def draw_handle(self, cv, rng):
        style, mname = self.handle[0], self.handle[1]
        m = M[mname]
        y0, y1 = self.hy
        hw = self.hw
        L, R = [], []
        n = 16
        for i in range(n + 1):
            t = i / n
            if self.hshape == "taper":
                w = hw * (0.85 + 0.3 * t)
            elif self.hshape == "ergo":
                w = hw * (0.92 + 0.18 * math.sin(math.pi * t) - 0.1 * math.sin(3 * math.pi * t) ** 2 * 0)
                w += hw * 0.22 * max(0, (t - 0.75) / 0.25) ** 1.5
            elif self.hshape == "bulb":
                w = hw * (0.85 + 0.3 * math.sin(math.pi * t) ** 1.3)
            elif self.hshape == "waist":
                w = hw * (1.05 - 0.2 * math.sin(math.pi * t))
            else:
                w = hw
            if t > 0.9:
                w *= math.sqrt(max(0.0, 1 - ((t - 0.9) / 0.1) ** 2)) * 0.35 + 0.65
            xo = 50 + self.hp.get("bend", 0) * t * t
            L.append((xo - w, lerp(y0, y1, t)))
            R.append((xo + w, lerp(y0, y1, t)))
        rows = Rows(L, R)
        fill = m["b"]
        if self.hp.get("grad"):
            fill = cv.grad([(0, m["l"]), (0.45, m["b"]), (1, m["d"])], 50 - hw, 0, 50 + hw, 0)
        cv.solid(cv.band(L, R), fill)
        self.handle_pattern(cv, rows, style, m, rng)
        # round shading
        cv.paint(rows.patch(cv, 0.62, 1.0, 0.02, 0.98), m["d"], 0.45)
        cv.paint(rows.patch(cv, 0.12, 0.3, 0.06, 0.94), "#ffffff", 0.28)
        return rows

    def handle_pattern(self, cv, rows, style, m, rng):
        hp = self.hp
        acc = M[hp.get("acc", "brass")]
        if style == "wood":
            for u in (0.3, 0.55, 0.78):
                pts = [rows.at(u + 0.06 * math.sin(f * 9 + u * 7), f) for f in [0.08 + i * 0.06 for i in range(15)]]
                cv.line(cv.smooth(pts, False), m["d"], cv.iw * 0.7, 0.6)
        elif style in ("wrap", "tape", "stripes"):
            n = hp.get("n", 6)
            c2 = M[hp.get("c2", "black")]
            for k in range(n):
                f = 0.04 + k * 0.92 / n
                h = 0.92 / n * (0.45 if style != "stripes" else 0.5)
                cv.paint(rows.quad(cv, [(0, f), (1, f + h * 0.9), (1, f + h * 1.9), (0, f + h)]),
                         c2["b"] if style == "stripes" else m["d"], 1 if style == "stripes" else 0.55)
                if style == "wrap":
                    cv.line(cv.poly([rows.at(0, f + h), rows.at(1, f + h * 1.9)], False), OUT, cv.iw * 0.6, 0.45)
        elif style == "ito":
            n = hp.get("n", 6)
            skin = M[hp.get("c2", "white")]
            for k in range(n):
                f = 0.06 + (k + 0.5) * 0.88 / n
                s = 0.88 / n * 0.42
                d = rows.quad(cv, [(0.5, f - s), (0.82, f), (0.5, f + s), (0.18, f)])
                cv.paint(d, skin["b"])
                cv.line(d, OUT, cv.iw * 0.55, 0.6)
        elif style == "ridges":
            n = hp.get("n", 5)
            for k in range(n):
                f = 0.1 + k * 0.8 / (n - 1) if n > 1 else 0.5
                cv.paint(rows.quad(cv, [(0, f - 0.025), (1, f - 0.025), (1, f + 0.025), (0, f + 0.025)]),
                         m["d"], 0.7)
                cv.paint(rows.quad(cv, [(0.05, f - 0.04), (0.95, f - 0.04), (0.95, f - 0.025), (0.05, f - 0.025)]),
                         m["l"], 0.6)
        elif style == "knurl":
            for k in range(7):
                f = 0.08 + k * 0.12
                cv.line(cv.poly([rows.at(0.05, f), rows.at(0.95, f + 0.1)], False), m["d"], cv.iw * 0.6, 0.7)
                cv.line(cv.poly([rows.at(0.95, f), rows.at(0.05, f + 0.1)], False), m["d"], cv.iw * 0.6, 0.7)
        elif style == "rope":
            n = hp.get("n", 9)
            for k in range(n + 1):
                f = 0.04 + k * 0.92 / n
                cv.line(cv.poly([rows.at(0.02, f), rows.at(0.98, f + 0.035)], False), m["d"], cv.iw * 0.8, 0.8)
        elif style == "grip":  # rubber finger grooves
            for k in range(4):
                f = 0.16 + k * 0.2
                cv.paint(rows.quad(cv, [(0.55, f - 0.05), (1, f - 0.07), (1, f + 0.07), (0.55, f + 0.05)]), m["d"], 0.55)
        elif style == "plain":
            pass
        elif style == "bone":
            for f in (0.3, 0.7):
                cv.line(cv.poly([rows.at(0.15, f), rows.at(0.85, f + 0.02)], False), m["d"], cv.iw * 0.7, 0.6)
        elif style == "dots":
            c2 = M[hp.get("c2", "white")]
            for k in range(hp.get("n", 6)):
                f = 0.1 + k * 0.8 / max(1, hp.get("n", 6) - 1)
                u = 0.35 if k % 2 else 0.65
                x, y = rows.at(u, f)
                cv.paint(cv.circle(x, y, 2.4), c2["b"])
        if "rivets" in hp:
            for f in hp["rivets"]:
                x, y = rows.at(0.5, f)
                cv.solid(cv.circle(x, y, hp.get("rr", 3.2)), acc["b"])
                cv.paint(cv.circle(x - 0.9, y - 0.9, hp.get("rr", 3.2) * 0.4), "#ffffff", 0.8)
        if "gems" in hp:
            g, fs = hp["gems"]
            for f in fs:
                x, y = rows.at(0.5, f)
                gem(cv, x, y, hp.get("gr", 4.4), g, hp.get("cut", "round"))
        if "bands" in hp:
            bm, fs = hp["bands"]
            for f in fs:
                a, b = rows.at(0, f), rows.at(1, f)
                cv.solid(cv.rrect(a[0] - 1.5, a[1] - 3.5, b[0] + 1.5, a[1] + 3.5, 2), M[bm]["b"])
                cv.paint(cv.rrect(a[0] - 0.5, a[1] - 2.5, b[0] + 0.5, a[1] - 0.8, 1), M[bm]["l"], 0.9)

    # -- pommel ---------------------------------------------------------
    def draw_pommel(self, cv):
        if not self.pommel:
            return
        kind, mname = self.pommel[0], self.pommel[1]
        pp = self.pommel[2] if len(self.pommel) > 2 else {}
        m = M[mname]
        y = self.hy[1]
        w = self.hw * pp.get("w", 1.15)
        x = 50 + self.hp.get("bend", 0)
        if kind == "cap":
            cv.solid(cv.rrect(x - w, y - 5, x + w, y + 7, 5), m["b"])
            cv.paint(cv.rrect(x - w + 2, y - 3.5, x + w - 2, y - 0.5, 1.5), m["l"], 0.8)
        elif kind == "ball":
            r = pp.get("r", self.hw * 1.0)
            cv.solid(cv.circle(x, y + r * 0.6, r), m["b"])
            cv.paint(cv.circle(x + r * 0.2, y + r * 0.8, r * 0.7), m["d"], 0.4)
            cv.paint(cv.circle(x - r * 0.35, y + r * 0.25, r * 0.28), "#ffffff", 0.8)
        elif kind == "gem":
            r = pp.get("r", 8)
            cv.solid(cv.rrect(x - w, y - 4, x + w, y + 5, 4), M[pp.get("mount", "gold")]["b"])
            gem(cv, x, y + 8, r, mname, pp.get("cut", "diamond"))
        elif kind == "ring":
            r = pp.get("r", 10)
            cy = y + r + 1
            d = cv.circle(x, cy, r) + cv.circle(x, cy, r * 0.55)
            cv.solid(d, m["b"], evenodd=True)
            cv.paint(cv.circle(x, cy, r) + cv.circle(x, cy, r * 0.82), m["l"], 0.5, evenodd=True)
        elif kind == "spike":
            cv.solid(cv.poly([(x - w, y - 3), (x + w, y - 3), (x, y + 16)]), m["b"])
            cv.paint(cv.poly([(x - w * 0.6, y - 1), (x, y - 1), (x, y + 12)]), m["l"], 0.6)
        elif kind == "knob":
            cv.solid(cv.ellipse(x, y + 2, w * 1.05, 8), m["b"])
            cv.paint(cv.ellipse(x - 2, y - 1, w * 0.6, 3), m["l"], 0.7)

    # -- guard ------------------------------------------------------------
    def draw_guard(self, cv):
        if not self.guard:
            return
        kind, mname = self.guard[0], self.guard[1]
        gp = self.guard[2] if len(self.guard) > 2 else {}
        m = M[mname]
        y = (self.yb + self.hy[0]) / 2
        w = self.gw or (self.hw + 4)
        if kind == "bolster":
            cv.solid(cv.rrect(50 - w, y - 7, 50 + w, y + 7, 3), m["b"])
            cv.paint(cv.rrect(50 - w + 2, y - 5, 50 + w - 2, y - 2, 1.5), m["l"], 0.85)
            cv.paint(cv.rrect(50 - w + 1, y + 2, 50 + w - 1, y + 6, 1.5), m["d"], 0.5)
        elif kind == "bar":
            h = gp.get("h", 6)
            cv.solid(cv.rrect(50 - w, y - h, 50 + w, y + h, h), m["b"])
            cv.paint(cv.rrect(50 - w + 3, y - h + 1.5, 50 + w - 3, y - 1, 2), m["l"], 0.85)
            cv.paint(cv.rrect(50 - w + 2, y + 1.5, 50 + w - 2, y + h - 1, 2), m["d"], 0.45)
        elif kind == "cross":
            up = gp.get("up", 10)
            h = gp.get("h", 5)
            top = [(50 - w, y - h - up), (50 - w * 0.6, y - h - up * 0.15), (50, y - h), (50 + w * 0.6, y - h - up * 0.15),
                   (50 + w, y - h - up)]
            bot = [(50 - w + 1, y + h - up * 0.6), (50 - w * 0.6, y + h), (50, y + h + 1), (50 + w * 0.6, y + h),
                   (50 + w - 1, y + h - up * 0.6)]
            cv.solid(cv.band(top, bot), m["b"])
            cv.paint(cv.band([lerp_pt(a, b, 0.1) for a, b in zip(top, bot)],
                             [lerp_pt(a, b, 0.4) for a, b in zip(top, bot)]), m["l"], 0.8)
            if gp.get("balls", True):
                for sx in (-1, 1):
                    bx, by = 50 + sx * w, y - up + 0.5
                    r = gp.get("br", 5.5)
                    cv.solid(cv.circle(bx, by, r), m["b"])
                    cv.paint(cv.circle(bx - r * 0.3, by - r * 0.3, r * 0.35), "#ffffff", 0.8)
        elif kind == "tsuba":
            ry = gp.get("ry", 8)
            cv.solid(cv.ellipse(50, y, w, ry), m["b"])
            cv.paint(cv.ellipse(50, y - ry * 0.3, w * 0.82, ry * 0.45), m["l"], 0.6)
            cv.solid(cv.rrect(50 - self.hw - 1.5, y - 4, 50 + self.hw + 1.5, y + 4, 2), M[gp.get("habaki", "gold")]["b"])
        elif kind == "wing":
            for sx in (-1, 1):
                pts = [(50, y - 6), (50 + sx * w * 0.5, y - 10), (50 + sx * w, y - 26), (50 + sx * w * 1.05, y - 8),
                       (50 + sx * w * 0.8, y + 2), (50 + sx * w * 0.85, y + 7), (50 + sx * w * 0.3, y + 8), (50, y + 7)]
                cv.solid(cv.smooth(pts), m["b"])
                cv.paint(cv.smooth([(50 + sx * 3, y - 4), (50 + sx * w * 0.5, y - 7), (50 + sx * w * 0.9, y - 20),
                                    (50 + sx * w * 0.85, y - 7), (50 + sx * w * 0.4, y - 1)]), m["l"], 0.6)
                for k in (0.45, 0.7):
                    cv.line(cv.poly([(50 + sx * w * k, y + 6), (50 + sx * w * (k + 0.15), y - 6 - 10 * k)], False),
                            m["d"], cv.iw * 0.7, 0.7)
        elif kind == "block":
            h = gp.get("h", 6)
            cv.solid(cv.rrect(50 - w, y - h, 50 + w, y + h, 0.5), m["b"])
            cv.paint(cv.rrect(50 - w, y - h, 50 + w, y - h + 4, 0.5), m["l"], 0.9)
            cv.paint(cv.rrect(50 - w, y + h - 4, 50 + w, y + h, 0.5), m["d"], 0.6)
        elif kind == "disc":
            r = gp.get("r", w)
            cv.solid(cv.circle(50, y, r), m["b"])
            cv.paint(cv.circle(50, y, r * 0.72), m["d"], 0.35)
        elif kind == "leafy":
            c2 = M[gp.get("leaf", "green")]
            for k, (sx, ang) in enumerate(((-1, 0.5), (1, 0.5), (-1, 1.1), (1, 1.1), (0, 0))):
                lx = 50 + sx * w * (0.55 if ang < 1 else 0.35)
                ly = y + (4 if ang < 1 else -4)
                tip = (50 + sx * w * (1.1 if ang < 1 else 0.75), y - (6 if ang < 1 else 16)) if sx else (50, y - 18)
                base = (50 + sx * 3, y + 6)
                side = 6
                pts = [base, (lerp(base[0], tip[0], 0.5) - side * (1 if sx >= 0 else -1) * 0.4,
                              lerp(base[1], tip[1], 0.5) - side * 0.6), tip,
                       (lerp(base[0], tip[0], 0.5) + side * 0.5 * (1 if sx >= 0 else -1), lerp(base[1], tip[1], 0.5) + side * 0.5)]
                cv.solid(cv.smooth(pts + [base]), c2["b"] if k % 2 == 0 else c2["d"])
                cv.line(cv.poly([base, lerp_pt(base, tip, 0.75)], False), c2["d"] if k % 2 == 0 else c2["l"], cv.iw * 0.6, 0.7)
            cv.solid(cv.rrect(50 - self.hw - 2, y - 3, 50 + self.hw + 2, y + 6, 3), c2["b"])
        if gp.get("gem"):
            gem(cv, 50, y, gp.get("gr", 5), gp["gem"], gp.get("cut", "round"))

    # -- blade --------------------------------------------------------------
    def draw_blade(self, cv, rng, tier):
        L, R, smooth, edge = blade_rows(self.blade, self.yt, self.yb, self.W, self.bp)
        return self.paint_blade(cv, rng, tier, L, R, smooth, edge, self.m, self.W, self.holes, self.deco)

    def paint_blade(self, cv, rng, tier, L, R, smooth, edge, mname, W, holes=(), deco=(), spark=True):
        m = M[mname]
        rows = Rows(L, R)
        d = outline_d(cv, L, R, smooth)
        for (hx, hy, hr) in holes:
            d += cv.circle(hx, hy, hr)
        cx = (L[-1][0] + R[-1][0]) / 2
        if self.lgrad:
            fill = cv.grad([(o, M[c]["b"] if c in M else c) for o, c in self.lgrad], 50, L[0][1], 50, L[-1][1])
        elif self.grad:
            if edge == "R":
                fill = cv.grad([(0, m["l"]), (0.5, m["b"]), (1, m["d"])], cx - W, 0, cx + W, 0)
            elif edge == "L":
                fill = cv.grad([(0, m["d"]), (0.5, m["b"]), (1, m["l"])], cx - W, 0, cx + W, 0)
            else:
                fill = cv.grad([(0, m["l"]), (0.48, m["b"]), (0.52, m["d"]), (1, m["b"])], cx - W, 0, cx + W, 0)
        else:
            fill = m["b"]
        cv.solid(d, fill, evenodd=bool(holes))
        sm = smooth
        # bevel and body shading
        if edge == "both":
            cv.paint(cv.band(mid_rows(L, R, 0.5), R, sm), m["d"], 0.42)
            cv.line((cv.smooth if sm else cv.poly)(mid_rows(L, R, 0.5)[1:-1], False), m["l"], cv.iw * 0.55, 0.8)
            cv.paint(cv.band(L, mid_rows(L, R, 0.12), sm), m["l"], 0.55)
        else:
            e, s = (R, L) if edge == "R" else (L, R)
            bevel = [lerp_pt(a, b, 0.3) for a, b in zip(e, s)]
            cv.paint(cv.band(e, bevel, sm), m["l"], 0.75)
            cv.line((cv.smooth if sm else cv.poly)(bevel, False), m["d"], cv.iw * 0.5, 0.6)
            cv.paint(cv.band(s, [lerp_pt(a, b, 0.14) for a, b in zip(s, e)], sm), m["d"], 0.4)
        for dd in deco:
            self.blade_deco(cv, rows, dd, edge, rng)
        if self.shine:
            u0, u1 = (0.2, 0.28) if edge != "L" else (0.62, 0.7)
            if edge == "both":
                u0, u1 = 0.24, 0.32
            cv.paint(rows.patch(cv, u0, u1, 0.14, 0.62), "#ffffff", 0.6)
            cv.paint(rows.patch(cv, u0, u1, 0.68, 0.76), "#ffffff", 0.5)
        if spark and (self.tipspark or tier >= 1):
            x, y = rows.at(0.45, 0.1)
            sparkle(cv, x, y, 7 if tier >= 1 else 5)
        return rows

    def blade_deco(self, cv, rows, dd, edge, rng):
        kind = dd[0]
        if kind == "fuller":
            u0, u1, f0, f1 = dd[1:5]
            d = rows.patch(cv, u0, u1, f0, f1)
            cv.paint(d, M[self.m]["d"], 0.55)
            cv.paint(rows.patch(cv, u0, lerp(u0, u1, 0.35), f0 + 0.02, f1 - 0.02), "#ffffff", 0.35)
        elif kind == "edgeband":  # a band of another material along a side
            m2, side, wdt = M[dd[1]], dd[2], dd[3]
            u0, u1 = (1 - wdt, 1.0) if side == "R" else (0.0, wdt)
            cv.paint(rows.patch(cv, u0, u1, 0.0, 1.0, 26), m2["b"])
            cv.paint(rows.patch(cv, u0 + (u1 - u0) * 0.5, u1, 0.05, 1.0, 26) if side == "R" else
                     rows.patch(cv, u0, u0 + (u1 - u0) * 0.5, 0.05, 1.0, 26), m2["d"], 0.45)
        elif kind == "damascus":
            col = dd[1]
            for k in range(7):
                u = 0.12 + k * 0.12
                pts = [rows.at(min(0.95, max(0.05, u + 0.05 * math.sin(f * 22 + k * 1.7))), f)
                       for f in [0.12 + i * 0.04 for i in range(22)]]
                cv.line(cv.smooth(pts, False), col, cv.iw * 0.6, 0.45)
        elif kind == "hamon":
            pts = [rows.at(0.7 + 0.07 * math.sin(f * 40), f) for f in [0.1 + i * 0.02 for i in range(45)]]
            cv.line(cv.smooth(pts, False), dd[1], cv.iw * 0.9, 0.8)
        elif kind == "gems":
            gm, n, f0, f1, r = dd[1:6]
            cut = dd[6] if len(dd) > 6 else "round"
            u = 0.5 if edge == "both" else (0.38 if edge == "R" else 0.62)
            for k in range(n):
                x, y = rows.at(u, lerp(f0, f1, k / max(1, n - 1)) if n > 1 else f0)
                gem(cv, x, y, r, gm, cut)
        elif kind == "runes":
            col = dd[1]
            u = 0.5 if edge == "both" else (0.4 if edge == "R" else 0.6)
            for k in range(5):
                x, y = rows.at(u, 0.3 + k * 0.13)
                s = 4.2
                shape = k % 3
                if shape == 0:
                    d = cv.poly([(x - s, y - s), (x, y + s), (x + s, y - s)], False)
                elif shape == 1:
                    d = cv.poly([(x, y - s), (x, y + s)], False) + cv.poly([(x - s, y - s * 0.2), (x + s, y + s * 0.4)], False)
                else:
                    d = cv.poly([(x - s * 0.8, y + s), (x - s * 0.8, y - s), (x + s * 0.8, y), (x - s * 0.8, y)], False)
                cv.line(d, col, cv.iw * 0.8, 0.95)
        elif kind == "stripes":
            m2, n, slant = M[dd[1]], dd[2], dd[3]
            f0 = dd[4] if len(dd) > 4 else 0.12
            for k in range(n):
                f = f0 + k * (1 - f0) / n
                h = (1 - f0) / n * 0.5
                cv.paint(rows.quad(cv, [(0, f), (1, f - slant), (1, f - slant + h), (0, f + h)]), m2["b"])
        elif kind == "dots":
            col, n, r = dd[1], dd[2], dd[3]
            f0 = dd[4] if len(dd) > 4 else 0.2
            for k in range(n):
                f = lerp(f0, 0.92, rng.random())
                u = lerp(0.25, 0.75, rng.random())
                x, y = rows.at(u, f)
                if len(dd) > 5 and dd[5] == "seed":
                    cv.paint(cv.ellipse(x, y, r * 0.6, r), col)
                else:
                    cv.paint(cv.circle(x, y, r), col, 0.9)
        elif kind == "seedrows":  # seeds in two rows either side of a light core
            col, n, r = dd[1], dd[2], dd[3]
            for k in range(n):
                f = 0.16 + k * 0.78 / max(1, n - 1)
                for u in (0.3, 0.7):
                    x, y = rows.at(u + rng.uniform(-0.04, 0.04), f + (0.03 if u > 0.5 else 0))
                    cv.paint(cv.ellipse(x, y, r * 0.55, r), col)
        elif kind == "cracks":
            col = dd[1]
            for k in range(dd[2] if len(dd) > 2 else 4):
                f = 0.2 + k * 0.18
                pts = [rows.at(u, f + 0.05 * math.sin(u * 9 + k)) for u in (0.15, 0.35, 0.5, 0.68, 0.85)]
                pts = [(x + rng.uniform(-1.5, 1.5), y + rng.uniform(-3, 3)) for x, y in pts]
                cv.line(cv.poly(pts, False), col, cv.iw * 2.4, 0.35)
                cv.line(cv.poly(pts, False), col, cv.iw * 1.0, 1)
        elif kind == "stars":
            col, n = dd[1], dd[2]
            for k in range(n):
                x, y = rows.at(lerp(0.2, 0.8, rng.random()), lerp(0.15, 0.95, rng.random()))
                if k % 3 == 0:
                    sparkle(cv, x, y, 4.5, col)
                else:
                    cv.paint(cv.circle(x, y, 1.3), col)
        elif kind == "facets":
            col = dd[1]
            pts = [rows.at(0.5, 0.0)] + [rows.at(0.5 + 0.18 * (1 if k % 2 else -1), 0.12 + k * 0.17) for k in range(6)]
            cv.line(cv.poly(pts, False), col, cv.iw * 0.8, 0.7)
            for k in range(6):
                a = pts[k + 1]
                b = rows.at(0.0 if k % 2 == 0 else 1.0, 0.12 + k * 0.17 + 0.06)
                cv.line(cv.poly([a, b], False), col, cv.iw * 0.7, 0.55)
        elif kind == "band":  # a solid band across, e.g. a rind or an inlay
            m2, f0, f1 = M[dd[1]], dd[2], dd[3]
            cv.paint(rows.patch(cv, 0.0, 1.0, f0, f1), m2["b"])
        elif kind == "patch":
            col, u0, u1, f0, f1 = dd[1:6]
            op = dd[6] if len(dd) > 6 else 1
            cv.paint(rows.patch(cv, u0, u1, f0, f1), M[col]["b"] if col in M else col, op)
        elif kind == "dimples":
            for k in range(dd[1]):
                x, y = rows.at(0.7, 0.35 + k * 0.13)
                cv.paint(cv.ellipse(x, y, 2.4, 5.5), M[self.m]["d"], 0.6)
                cv.paint(cv.ellipse(x + 0.8, y + 1.5, 1.4, 3.5), "#ffffff", 0.5)
        elif kind == "hatch":
            col = dd[1]
            for k in range(8):
                f = -0.3 + k * 0.17
                cv.line(cv.poly([rows.at(0.0, max(0.05, f)), rows.at(1.0, min(1, f + 0.3))], False), col, cv.iw * 0.8, 0.7)
                cv.line(cv.poly([rows.at(1.0, max(0.05, f)), rows.at(0.0, min(1, f + 0.3))], False), col, cv.iw * 0.8, 0.7)
        elif kind == "rings":
            col, n = dd[1], dd[2]
            f0 = dd[3] if len(dd) > 3 else 0.15
            for k in range(n):
                f = f0 + k * (0.95 - f0) / max(1, n - 1)
                cv.line(cv.poly([rows.at(0.05, f), rows.at(0.5, f + 0.012), rows.at(0.95, f)], False), col, cv.iw * (dd[4] if len(dd) > 4 else 1.0), 0.8)
        elif kind == "barbs":  # feather barbs or fish ribs from the centre line out
            col, n = dd[1], dd[2]
            for k in range(n):
                f = 0.12 + k * 0.82 / n
                for u in (0.04, 0.96):
                    cv.line(cv.poly([rows.at(0.5, f + 0.05), rows.at(u, f)], False), col, cv.iw * 0.8, 0.8)
            cv.line(cv.poly(rows.row(0.5, 0.04, 1.0), False), col, cv.iw * 1.2, 0.9)
        elif kind == "holes_rim":
            for (hx, hy, hr) in self.holes:
                cv.line(cv.circle(hx, hy, hr + 2), M[self.m]["d"], cv.iw * 1.2, 0.6)

    # -- everything -------------------------------------------------------
    def draw(self, cv, tier, rng):
        if self.glow:
            cv.glow = self.glow
        if self.wf_lock:
            cv.wf = min(cv.wf, self.wf_lock)
        if self.pre:
            self.pre(cv, self)
        self.draw_handle(cv, rng)
        self.draw_pommel(cv)
        rows = self.draw_blade(cv, rng, tier)
        self.draw_guard(cv)
        if self.post:
            self.post(cv, self, rows)


def extents(w):
    """(top, bottom, half width) of a weapon in knife space, for framing the icons."""
    if hasattr(w, "ext"):
        return w.ext
    half = max(w.W * 1.15, (w.gw or w.hw + 4), w.hw * 1.3, 12)
    bottom = w.hy[1] + {"ring": 22, "gem": 18, "spike": 16, "ball": w.hw * 1.6}.get(
        w.pommel[0] if w.pommel else "", 7)
    return (w.yt, bottom, half)


TIER = {"normal": 0, "rare": 1, "legend": 2, "juice": 1, "ad": 1}


def render_bare(n, w):
    import random
    cv = Canvas(wf=1.0, sw=3.2, iw=1.9)
    cv.form = "bare"
    w.draw(cv, TIER[rarity_of(n)], random.Random(n))
    return document(100, 300, cv.defs, cv.layers())


def framed(n, w, size, wf, sw, iw, angle, fill, shadow):
    import random
    cv = Canvas(wf=wf, sw=sw, iw=iw)
    cv.form = "icon"
    w.draw(cv, TIER[rarity_of(n)], random.Random(n))
    # fit the real drawing, turned, into the square (the outline and glow need a margin)
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    rp = [(x * ca - y * sa, x * sa + y * ca) for x, y in cv.track]
    xs, ys = [p[0] for p in rp], [p[1] for p in rp]
    margin = cv.sw * 1.2 + 4 + (cv.glow[1] * 0.6 if cv.glow else 0)
    wbox = max(xs) - min(xs) + 2 * margin
    hbox = max(ys) - min(ys) + 2 * margin
    s = size * fill / max(wbox, hbox)
    mx, my = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    # translate so that the turned box centre lands in the middle of the square
    tr = "translate(%s %s) scale(%s) rotate(%s)" % (
        fmt(size / 2 - mx * s), fmt(size / 2 - my * s), "%.4f" % s, fmt(angle))
    return cv, tr, s


def render_small(n, w):
    cv, tr, s = framed(n, w, 200, getattr(w, "wf_s", 1.32), 4.6, 2.5, 45, 0.9, True)
    body = ['<g transform="%s">' % tr] + cv.layers(shadow=True) + ["</g>"]
    return document(200, 200, cv.defs, body)


def halo(n, size):
    """Soft rarity glow behind the showcase picture, in canvas pixels."""
    kind = rarity_of(n)
    inner, outer = RARITY[kind]
    c = size / 2
    out = []
    defs = ['<radialGradient id="halo" gradientUnits="userSpaceOnUse" cx="%d" cy="%d" r="%d">'
            '<stop offset="0%%" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="30%%" stop-color="%s" stop-opacity="0.85"/>'
            '<stop offset="68%%" stop-color="%s" stop-opacity="0.35"/>'
            '<stop offset="100%%" stop-color="%s" stop-opacity="0"/></radialGradient>' % (c, c, c * 0.98, inner, outer, outer)]
    if kind in ("legend", "ad", "rare"):
        rays = {"legend": 16, "ad": 12, "rare": 10}[kind]
        op = {"legend": 0.34, "ad": 0.22, "rare": 0.2}[kind]
        d = ""
        for i in range(rays):
            a0 = 2 * math.pi * i / rays
            a1 = a0 + math.pi / rays * 0.55
            r0, r1 = size * 0.08, size * 0.49
            pts = [(c + math.cos(a0) * r0, c + math.sin(a0) * r0), (c + math.cos(a0) * r1, c + math.sin(a0) * r1),
                   (c + math.cos(a1) * r1, c + math.sin(a1) * r1), (c + math.cos(a1) * r0, c + math.sin(a1) * r0)]
            d += "M" + "L".join("%s %s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"
        defs.append('<radialGradient id="rays" gradientUnits="userSpaceOnUse" cx="%d" cy="%d" r="%d">'
                    '<stop offset="0%%" stop-color="#ffffff" stop-opacity="%s"/>'
                    '<stop offset="100%%" stop-color="%s" stop-opacity="0"/></radialGradient>' % (c, c, c, fmt(op * 2.2), inner))
        out.append('<path d="%s" fill="url(#rays)"/>' % d)
    out.append('<circle cx="%d" cy="%d" r="%d" fill="url(#halo)"/>' % (c, c, c * 0.98))
    out.append('<circle cx="%d" cy="%d" r="%s" fill="none" stroke="#ffffff" stroke-opacity="0.45" stroke-width="3"/>'
               % (c, c, fmt(c * 0.62)))
    out.append('<circle cx="%d" cy="%d" r="%s" fill="none" stroke="%s" stroke-opacity="0.3" stroke-width="2"/>'
               % (c, c, fmt(c * 0.8), outer))
    import random
    rng = random.Random(1000 + n)
    for k in range(7 if kind != "normal" else 4):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(0.5, 0.86) * c
        x, y, sz = c + math.cos(a) * r, c + math.sin(a) * r, rng.uniform(8, 18)
        pts = []
        for i in range(8):
            aa = math.pi * i / 4 - math.pi / 2
            rr = sz if i % 2 == 0 else sz * 0.22
            pts.append((x + math.cos(aa) * rr, y + math.sin(aa) * rr))
        out.append('<path d="M%sZ" fill="#ffffff" fill-opacity="%s"/>' % (
            "L".join("%s %s" % (fmt(px), fmt(py)) for px, py in pts), fmt(rng.uniform(0.6, 0.95))))
    if kind == "juice":  # juice drops around the prize
        for k in range(6):
            a = 2 * math.pi * k / 6 + 0.4
            x, y = c + math.cos(a) * c * 0.72, c + math.sin(a) * c * 0.72
            out.append('<path d="M%s %sC%s %s %s %s %s %sA9 9 0 1 1 %s %sC%s %s %s %s %s %sZ" fill="%s" fill-opacity="0.75"/>' % (
                fmt(x), fmt(y - 18), fmt(x + 3), fmt(y - 11), fmt(x + 9), fmt(y - 6), fmt(x + 9), fmt(y),
                fmt(x - 9), fmt(y), fmt(x - 9), fmt(y - 6), fmt(x - 3), fmt(y - 11), fmt(x), fmt(y - 18), outer))
    return defs, out


def render_large(n, w):
    cv, tr, s = framed(n, w, 512, getattr(w, "wf_l", 1.15), 3.4, 1.9, 45, 0.84, True)
    hdefs, hbody = halo(n, 512)
    body = hbody + ['<g transform="%s">' % tr] + cv.layers(shadow=True) + ["</g>"]
    return document(512, 512, hdefs + cv.defs, body)


# ---------------------------------------------------------------- the catalogue

WEAPONS = {}


def weapon(n, w):
    WEAPONS[n] = w


# NORMAL (1-16): honest kitchen and camp blades, plain materials.
weapon(1, Knife(blade="chef", m="steel", W=20, handle=("wood", "wood", ), hp={"rivets": (0.25, 0.5, 0.75), "acc": "chrome"},
                guard=("bolster", "chrome"), pommel=("cap", "chrome")))
weapon(2, Knife(blade="dagger", m="steel", W=17, yb=170, deco=[("fuller", 0.42, 0.58, 0.3, 0.95)],
                guard=("cross", "brass", {"up": 6}), gw=26, handle=("wrap", "leather", {"n": 6}), hy=(182, 266),
                hw=9, pommel=("ball", "brass", {"r": 9})))
weapon(3, Knife(blade="cleaver", m="steel", W=24, yt=26, yb=172, holes=[(62, 46, 6)], deco=[("holes_rim",)],
                guard=("bolster", "steel"), gw=13, handle=("wood", "darkwood", ), hp={"rivets": (0.3, 0.7), "acc": "chrome"},
                hy=(182, 272), hw=11, pommel=("cap", "steel")))
weapon(4, Knife(blade="machete", m="steel", W=19, yt=10, yb=184, guard=("bolster", "black"), gw=13,
                handle=("grip", "green"), hshape="ergo", hy=(192, 280), hw=11, pommel=("cap", "black")))
weapon(5, Knife(blade="chef", m="chrome", W=18, yt=8, yb=184, grad=True,
                guard=("bolster", "chrome"), gw=12, handle=("plain", "black"), hp={"rivets": (0.2, 0.5, 0.8), "acc": "chrome"},
                hy=(194, 280), hw=10, hshape="taper", pommel=("cap", "chrome")))
weapon(6, Knife(blade="bowie", m="steel", W=19, yb=172, bp={"teeth": ("L", 6, 3.2, 0.42, 0.7)},
                deco=[("fuller", 0.28, 0.4, 0.45, 0.92)], guard=("cross", "brass", {"up": -3, "balls": False, "h": 5}),
                gw=22, handle=("rope", "lightwood", {"n": 8}), hy=(184, 270), hw=10, pommel=("cap", "brass")))
weapon(7, Knife(blade="butter", m="chrome", W=20, yt=24, yb=170, grad=True,
                guard=("bolster", "chrome"), gw=8, handle=("plain", "sand"), hp={"grad": True, "bands": ("chrome", (0.08,))},
                hshape="bulb", hy=(176, 278), hw=9, pommel=("knob", "sand")))
weapon(8, Knife(blade="tanto", m="darksteel", W=18, yt=14, yb=178, guard=("tsuba", "black", {"ry": 7, "habaki": "brass"}),
                gw=21, handle=("ito", "black", {"n": 5, "c2": "red"}), hy=(188, 278), hw=10, pommel=("cap", "black")))
weapon(9, Knife(blade="dagger", m="darksteel", W=16, yt=16, yb=162, guard=("bolster", "darksteel"), gw=9,
                handle=("wrap", "red", {"n": 7}), hy=(172, 252), hw=7, pommel=("ring", "darksteel", {"r": 13})))
weapon(10, Knife(blade="santoku", m="steel", W=19, yt=12, yb=174, deco=[("dimples", 5)], guard=("bolster", "chrome"),
                 gw=12, handle=("plain", "pink"), hp={"rivets": (0.3, 0.7), "acc": "white"}, hshape="taper", hw=10,
                 pommel=("knob", "pink")))
weapon(11, Knife(blade="fillet", m="chrome", W=18, yt=10, yb=178, guard=("bolster", "black"), gw=11,
                 handle=("grip", "orange"), hshape="ergo", hw=10, pommel=("knob", "orange")))
weapon(12, Knife(blade="bowie", m="bluesteel", W=20, yt=12, yb=176, guard=("cross", "steel", {"up": 0, "balls": False, "h": 5}),
                 gw=22, handle=("bone", "bone"), hshape="waist", hw=11, pommel=("cap", "steel")))
weapon(13, Knife(blade="leaf", m="copper", W=19, yt=14, yb=170, deco=[("fuller", 0.47, 0.53, 0.2, 0.9)],
                 guard=("bar", "copper"), gw=18, handle=("wrap", "leather", {"n": 5}), hy=(182, 262), hw=8,
                 pommel=("ball", "copper", {"r": 9})))
weapon(14, Knife(blade="paring", m="steel", W=16, yt=30, yb=160, guard=("bolster", "steel"), gw=13,
                 handle=("plain", "red"), hp={"rivets": (0.2, 0.8), "acc": "chrome", "rr": 2.6}, hy=(170, 280), hw=13,
                 hshape="straight", pommel=("cap", "steel")))
weapon(15, Knife(blade="crystal", m="stone", W=18, yt=16, yb=170, shine=False, deco=[("facets", "#5e5a57")],
                 guard=("bar", "sand", {"h": 5}), gw=14, handle=("rope", "sand", {"n": 10}), hy=(178, 270), hw=9,
                 pommel=("knob", "wood")))
weapon(16, Knife(blade="fang", m="steel", W=18, yt=16, yb=176, bp={"curve": 1.3, "edge": "L"}, guard=("bolster", "black"),
                 gw=12, handle=("grip", "olive"), hshape="ergo", hw=10, hy=(186, 266), pommel=("ring", "black", {"r": 10})))



# RARE (17-32): gradient blades, gems and precious fittings.
weapon(17, Knife(blade="katana", m="steel", W=19, yt=8, yb=196, grad=True, deco=[("hamon", "#ffffff")],
                 guard=("tsuba", "gold", {"ry": 7, "habaki": "gold"}), gw=19, handle=("ito", "purple", {"n": 6, "c2": "white"}),
                 hy=(204, 286), hw=8, pommel=("cap", "gold", {"w": 1.1})))
weapon(18, Knife(blade="sabre", m="bluesteel", W=19, yt=10, yb=182, grad=True, deco=[("fuller", 0.55, 0.66, 0.25, 0.95)],
                 guard=("cross", "gold", {"up": 9, "gem": "sapphire", "gr": 5.5}), gw=24,
                 handle=("wrap", "navy", {"n": 6}), hp={"bands": ("gold", (0.08, 0.92))}, hy=(194, 272), hw=9,
                 pommel=("gem", "sapphire", {"r": 7})))
weapon(20, Knife(blade="kukri", m="steel", W=20, yt=12, yb=180, grad=True,
                 guard=("bar", "gold", {"h": 5}), gw=16, handle=("plain", "gold", {}),
                 hp={"gems": ("ruby", (0.25, 0.55, 0.85)), "grad": True, "gr": 4.2}, hshape="bulb", hy=(188, 278),
                 hw=11, pommel=("cap", "gold")))
weapon(21, Knife(blade="crystal", m="amethyst", W=20, yt=10, yb=176, grad=True, deco=[("facets", "#ffffff")],
                 guard=("wing", "chrome"), gw=22, handle=("wrap", "black", {"n": 5}),
                 hp={"bands": ("chrome", (0.1, 0.9))}, hy=(186, 268), hw=8, pommel=("gem", "amethyst", {"r": 8, "mount": "chrome"})))
weapon(22, Knife(blade="icicle", m="ice", W=19, yt=8, yb=176, grad=True, deco=[("facets", "#ffffff")],
                 guard=("cross", "ice", {"up": -6, "balls": False, "h": 6}), gw=22,
                 handle=("wrap", "white", {"n": 6}), hp={"bands": ("ice", (0.12, 0.9))}, hy=(188, 270), hw=8,
                 pommel=("gem", "ice", {"r": 8, "mount": "chrome"})))
weapon(23, Knife(blade="leaf", m="emerald", W=20, yt=12, yb=170, grad=True, deco=[("fuller", 0.46, 0.54, 0.2, 0.9)],
                 guard=("cross", "gold", {"up": 7, "gem": "emerald", "gr": 5}), gw=23, handle=("wrap", "darkgreen", {"n": 5}),
                 hy=(182, 262), hw=8, pommel=("gem", "emerald", {"r": 8})))
weapon(24, Knife(blade="fang", m="bone", W=20, yt=14, yb=176, bp={"curve": 0.8, "edge": "both"},
                 deco=[("patch", "bone", 0.3, 0.7, 0.3, 0.36, 1), ("patch", "#c4b28a", 0.3, 0.7, 0.55, 0.6, 0.7)],
                 guard=("bar", "bone", {"h": 7}), gw=18, handle=("wrap", "leather", {"n": 5}), hy=(188, 266), hw=9,
                 pommel=("ball", "bone", {"r": 10})))
weapon(25, Knife(blade="broad", m="sapphire", W=17, yt=10, yb=184, grad=True, deco=[("runes", "#bfe6ff")],
                 guard=("cross", "gold", {"up": 4, "gem": "sapphire", "gr": 5}), gw=26, handle=("wrap", "navy", {"n": 6}),
                 hy=(196, 270), hw=8, pommel=("gem", "sapphire", {"r": 8})))
weapon(26, Knife(blade="scimitar", m="gold", W=19, yt=10, yb=180, grad=True, deco=[("gems", "ruby", 1, 0.78, 0.78, 4.5)],
                 guard=("cross", "gold", {"up": -7, "h": 5, "gem": "ruby", "gr": 5}), gw=22,
                 handle=("wrap", "crimson", {"n": 6}), hy=(190, 270), hw=8, pommel=("ball", "gold", {"r": 9})))
weapon(27, Knife(blade="rapier", m="chrome", W=19, yt=6, yb=196, grad=True,
                 guard=("disc", "gold", {"r": 19, "gem": "ruby", "gr": 4.5}), gw=19, handle=("knurl", "darksteel"),
                 hy=(206, 272), hw=7, pommel=("gem", "ruby", {"r": 7})))
weapon(29, Knife(blade="chef", m="darksteel", W=20, grad=True, deco=[("damascus", "#d7deea")],
                 guard=("bolster", "gold"), gw=12, handle=("wood", "darkwood"),
                 hp={"rivets": (0.25, 0.5, 0.75), "acc": "gold"}, pommel=("cap", "gold")))
weapon(30, Knife(blade="dagger", m="rosegold", W=17, yt=12, yb=168, grad=True, deco=[("gems", "pink", 1, 0.86, 0.86, 4.2, "diamond")],
                 guard=("wing", "rosegold"), gw=21, handle=("plain", "white"), hp={"gems": ("pink", (0.3, 0.7)), "gr": 3.6},
                 hshape="bulb", hy=(180, 262), hw=9, pommel=("ball", "rosegold", {"r": 9})))
weapon(31, Knife(blade="cleaver", m="jade", W=22, yt=22, yb=172, grad=True, deco=[("runes", "#1f7a50")],
                 holes=[(66, 40, 5)],
                 guard=("bar", "gold", {"h": 6, "gem": "jade", "gr": 4.5}), gw=20, handle=("ito", "darkgreen", {"n": 5, "c2": "gold"}),
                 hy=(184, 268), hw=9, pommel=("ring", "gold", {"r": 11})))
weapon(32, Knife(blade="crystal", m="obsidian", W=19, yt=12, yb=176, grad=True, deco=[("facets", "#a796d6")],
                 guard=("bar", "gold", {"h": 6, "gem": "amber", "gr": 5.5, "cut": "diamond"}), gw=20,
                 handle=("plain", "black"), hp={"bands": ("gold", (0.15, 0.5, 0.85))}, hy=(188, 270), hw=9,
                 pommel=("spike", "gold")))
SPARE = {"rare": [Knife(blade="kris", m="ruby", W=17, yt=10, yb=178, grad=True, bp={"amp": 0.35},
                        guard=("cross", "gold", {"up": 6, "gem": "ruby"}), gw=24, handle=("wrap", "crimson", {"n": 6}),
                        hy=(190, 268), hw=8, pommel=("gem", "ruby", {"r": 8}))]}


# -- add-ons drawn over a knife (fruit pommels, slices, flowers, spines) --


def leaf_shape(cv, base, tip, width, m, vein=True):
    bx, by = base
    tx, ty = tip
    dx, dy = tx - bx, ty - by
    ln = math.hypot(dx, dy) or 1
    nx, ny = -dy / ln * width, dx / ln * width
    pts = [base, (bx + dx * 0.45 + nx, by + dy * 0.45 + ny), tip, (bx + dx * 0.45 - nx, by + dy * 0.45 - ny)]
    cv.solid(cv.smooth(pts + [base]), m["b"])
    cv.paint(cv.smooth([base, (bx + dx * 0.45 + nx * 0.8, by + dy * 0.45 + ny * 0.8), tip, (bx + dx * 0.5, by + dy * 0.5), base]),
             m["l"], 0.5)
    if vein:
        cv.line(cv.poly([lerp_pt(base, tip, 0.1), lerp_pt(base, tip, 0.8)], False), m["d"], cv.iw * 0.6, 0.8)


def cherries(cv, k, rows):
    y = k.hy[1]
    st = M["darkgreen"]
    for sx in (-1, 1):
        cv.line(cv.smooth([(50, y - 2), (50 + sx * 6, y + 8), (50 + sx * 12, y + 18)], False), OUT, cv.iw * 3.2)
        cv.line(cv.smooth([(50, y - 2), (50 + sx * 6, y + 8), (50 + sx * 12, y + 18)], False), st["b"], cv.iw * 1.4)
    for sx in (-1, 1):
        x, cy = 50 + sx * 13, y + 24
        cv.solid(cv.circle(x, cy, 9), M["red"]["b"])
        cv.paint(cv.circle(x + 2, cy + 2, 6), M["red"]["d"], 0.5)
        cv.paint(cv.circle(x - 3, cy - 3, 2.6), "#ffffff", 0.9)
    leaf_shape(cv, (50, y), (64, y - 8), 4, M["green"])


def grapes(cv, k, rows):
    y = k.hy[1]
    m = M["purple"]
    for (dx, dy) in ((-8, 4), (0, 4), (8, 4), (-4, 12), (4, 12), (0, 20)):
        cv.solid(cv.circle(50 + dx, y + dy + 2, 6.2), m["b"])
        cv.paint(cv.circle(50 + dx + 1.5, y + dy + 3.5, 4), m["d"], 0.45)
        cv.paint(cv.circle(50 + dx - 2, y + dy, 1.7), "#ffffff", 0.85)
    leaf_shape(cv, (52, y - 2), (66, y - 10), 4.5, M["green"])


def tuft(color="green", n=5, spread=1.0):
    def draw(cv, k, rows):
        y = k.hy[1] + 2
        m = M[color]
        for i in range(n):
            a = math.radians(-90 + (i - (n - 1) / 2) * 26 * spread) + math.pi
            tip = (50 + math.sin(a) * 22 * (1 if i % 2 else 0.8), y + 22 * (1 if i % 2 else 0.85) * -math.cos(a) * -1)
            leaf_shape(cv, (50, y - 2), tip, 4.2, m if i % 2 else {"b": m["d"], "l": m["b"], "d": m["d"]})
    return draw


def citrus_slice(rind="yellow", pulp="yellow"):
    def draw(cv, k, rows):
        y = (k.yb + k.hy[0]) / 2
        r = 15
        cv.solid(cv.circle(50, y, r), M[rind]["b"])
        cv.paint(cv.circle(50, y, r - 2.5), "#fffbe6")
        cv.paint(cv.circle(50, y, r - 4), M[pulp]["l"])
        for i in range(8):
            a0 = 2 * math.pi * i / 8 + 0.12
            a1 = a0 + 2 * math.pi / 8 - 0.24
            pts = [(50 + math.cos(a0) * 2.2, y + math.sin(a0) * 2.2), (50 + math.cos(a0) * (r - 5.5), y + math.sin(a0) * (r - 5.5)),
                   (50 + math.cos((a0 + a1) / 2) * (r - 5), y + math.sin((a0 + a1) / 2) * (r - 5)),
                   (50 + math.cos(a1) * (r - 5.5), y + math.sin(a1) * (r - 5.5))]
            cv.paint(cv.poly(pts), M[pulp]["b"])
        cv.paint(cv.circle(50 - 5, y - 6, 2.2), "#ffffff", 0.8)
    return draw


def blossoms(col="pink", n=4):
    def draw(cv, k, rows):
        import random
        rng = random.Random(7)
        m = M[col]
        for i in range(n):
            x, y = rows.at(rng.uniform(0.35, 0.65), 0.2 + i * 0.7 / max(1, n - 1))
            r = 5.2 if i % 2 == 0 else 4.2
            for p in range(5):
                a = 2 * math.pi * p / 5 + i
                cv.solid(cv.circle(x + math.cos(a) * r * 0.8, y + math.sin(a) * r * 0.8, r * 0.62), m["l"] if p % 2 else "#ffe6f0",
                         sil=False)
            cv.paint(cv.circle(x, y, r * 0.35), M["yellow"]["b"])
    return draw


def spines(cv, k, rows):
    for i in range(9):
        f = 0.1 + i * 0.1
        for u, sx in ((0.0, -1), (1.0, 1)):
            x, y = rows.at(u, f + (0.05 if sx > 0 else 0))
            cv.line(cv.poly([(x, y), (x + sx * 5, y - 3)], False), OUT, cv.iw * 1.4)
            cv.line(cv.poly([(x, y), (x + sx * 5, y - 3)], False), "#fff8d0", cv.iw * 0.6)
    x, y = rows.at(0.5, 0.03)
    for p in range(5):
        a = 2 * math.pi * p / 5
        cv.solid(cv.circle(x + math.cos(a) * 4.5, y - 4 + math.sin(a) * 4.5, 3.6), M["pink"]["b"])
    cv.paint(cv.circle(x, y - 4, 2.4), M["yellow"]["b"])


def drips(col):
    def draw(cv, k, rows):
        for u, ln in ((0.22, 12), (0.58, 20), (0.84, 9)):
            x, y = rows.at(u, 0.99)
            cv.solid(cv.rrect(x - 3.2, y - 6, x + 3.2, y + ln, 3.2), col, line=False)
            cv.paint(cv.circle(x - 1, y + ln - 4, 1.2), "#ffffff", 0.8)
    return draw


def fish_tail(cv, k, rows):
    y = k.hy[1]
    m = M["bone"]
    cv.solid(cv.smooth([(50, y - 2), (64, y + 16), (58, y + 18), (50, y + 10), (42, y + 18), (36, y + 16), (50, y - 2)]), m["b"])
    for dx in (-6, 0, 6):
        cv.line(cv.poly([(50, y + 2), (50 + dx * 1.3, y + 14)], False), m["d"], cv.iw * 0.7, 0.8)


def feather_shaft(cv, k, rows):
    cv.line(cv.poly(rows.row(0.5, 0.02, 1.0), False), M["gold"]["d"], cv.iw * 1.6)
    for i in range(3):
        x, y = rows.at(0.0 if i % 2 else 1.0, 0.35 + i * 0.2)
        cv.paint(cv.poly([(x, y - 4), (50 + (x - 50) * 0.55, y + 1), (x, y + 5)]), "#3b2f5a", 0.35)


def combine(*fs):
    def draw(cv, k, rows):
        for f in fs:
            f(cv, k, rows)
    return draw


RAINBOW = [(0, "#ff6b6b"), (0.2, "#ffb347"), (0.4, "#ffe66d"), (0.6, "#6bdc8b"), (0.8, "#5ab8ff"), (1, "#b57bff")]

# LEGEND (33-48): glowing blades.  The guns, laser, fan blade and wand are drawn further down.
LEGEND_KNIVES = [
    Knife(blade="kris", W=18, yt=8, yb=180, bp={"amp": 0.4, "waves": 3.0}, m="orange",
          lgrad=[(0, "#fff7b8"), (0.3, "yellow"), (0.65, "orange"), (1, "red")], glow=("#ffa030", 16),
          guard=("wing", "gold"), gw=24, handle=("wrap", "crimson", {"n": 6}), hy=(192, 270), hw=8,
          pommel=("gem", "ruby", {"r": 8}), deco=[("patch", "#ffffff", 0.42, 0.5, 0.1, 0.8, 0.45)]),
    Knife(blade="broad", m="obsidian", W=19, yt=10, yb=180, grad=True, deco=[("cracks", "#ffb03a", 5)],
          glow=("#ff5a1f", 16), guard=("bar", "black", {"h": 6, "gem": "amber", "gr": 5.5, "cut": "diamond"}), gw=24,
          handle=("wrap", "black", {"n": 6}), hp={"bands": ("orange", (0.1, 0.9))}, hy=(192, 270), hw=8,
          pommel=("spike", "black")),
    Knife(blade="fang", m="emerald", W=21, yt=12, yb=178, grad=True, bp={"curve": 1.4},
          deco=[("stripes", "darkgreen", 5, -0.04, 0.25), ("gems", "amber", 1, 0.7, 0.7, 4.6, "diamond")],
          glow=("#5cff9a", 15), guard=("wing", "darkgreen"), gw=25, handle=("wrap", "darkgreen", {"n": 6}),
          hp={"bands": ("gold", (0.1, 0.9))}, hy=(190, 268), hw=8, pommel=("spike", "gold")),
    Knife(blade="leaf", m="navy", W=21, yt=10, yb=176, grad=True, deco=[("stars", "#ffffff", 14)],
          glow=("#79a8ff", 16), guard=("wing", "chrome"), gw=25, handle=("wrap", "navy", {"n": 6}),
          hp={"bands": ("gold", (0.1, 0.9))}, hy=(188, 268), hw=8, pommel=("gem", "sapphire", {"r": 8})),
    Knife(blade="broad", m="gold", W=19, yt=10, yb=182, grad=True, deco=[("gems", "ruby", 3, 0.35, 0.8, 4.2, "diamond")],
          glow=("#ffd84a", 16), guard=("cross", "gold", {"up": 10, "gem": "ruby", "gr": 5.5}), gw=28,
          handle=("wrap", "crimson", {"n": 6}), hp={"bands": ("gold", (0.08, 0.92))}, hy=(194, 270), hw=8,
          pommel=("gem", "ruby", {"r": 8})),
    Knife(blade="sabre", m="crimson", W=20, yt=10, yb=180, grad=True, deco=[("cracks", "#ffd3a8", 4), ("gems", "amber", 1, 0.85, 0.85, 4.5)],
          glow=("#ff2e4a", 16), guard=("wing", "black"), gw=24, handle=("wrap", "black", {"n": 6, "c2": "crimson"}),
          hy=(190, 268), hw=8, pommel=("spike", "black")),
    Knife(blade="broad", m="chrome", W=19, yt=8, yb=182, grad=True, deco=[("runes", "#e0a800"), ("fuller", 0.45, 0.55, 0.12, 0.28)],
          glow=("#fff0a0", 18), guard=("wing", "white"), gw=27, handle=("wrap", "white", {"n": 6}),
          hp={"bands": ("gold", (0.08, 0.92))}, hy=(194, 270), hw=8, pommel=("gem", "yellow", {"r": 8})),
    Knife(blade="icicle", m="ice", W=21, yt=6, yb=180, grad=True, deco=[("facets", "#ffffff")],
          glow=("#7fe7ff", 16), guard=("cross", "ice", {"up": 9, "gem": "cyan", "gr": 5}), gw=26,
          handle=("wrap", "ice", {"n": 6, "c2": "white"}), hp={"bands": ("chrome", (0.1, 0.9))}, hy=(192, 270), hw=8,
          pommel=("gem", "cyan", {"r": 8, "mount": "chrome"})),
    Knife(blade="kris", m="purple", W=19, yt=8, yb=180, grad=True, bp={"amp": 0.3, "waves": 2.5},
          deco=[("stars", "#fff0ff", 12)], glow=("#c36cff", 16), guard=("wing", "amethyst"), gw=24,
          handle=("wrap", "obsidian", {"n": 6}), hp={"bands": ("violet", (0.1, 0.9))}, hy=(192, 270), hw=8,
          pommel=("gem", "amethyst", {"r": 8})),
    Knife(blade="crystal", m="pink", W=21, yt=8, yb=178, lgrad=RAINBOW, deco=[("facets", "#ffffff")],
          glow=("#ff9ad4", 16), guard=("bar", "chrome", {"h": 6, "gem": "white", "gr": 5, "cut": "diamond"}), gw=22,
          handle=("stripes", "white", {"n": 5, "c2": "pink"}), hy=(188, 270), hw=8, pommel=("gem", "cyan", {"r": 8, "mount": "chrome"})),
]
SPARE["legend"] = [
    Knife(blade="sabre", m="yellow", W=19, yt=10, yb=180, grad=True, deco=[("cracks", "#ffffff", 4)], glow=("#ffe94a", 16),
          guard=("cross", "navy", {"up": 8, "gem": "yellow"}), gw=24, handle=("wrap", "navy", {"n": 6}), hy=(190, 268), hw=8,
          pommel=("gem", "yellow", {"r": 8})),
    Knife(blade="leaf", m="amber", W=21, yt=10, yb=176, grad=True, deco=[("runes", "#fff3c4")], glow=("#ffb030", 16),
          guard=("wing", "gold"), gw=24, handle=("wrap", "leather", {"n": 6}), hy=(188, 268), hw=8,
          pommel=("gem", "amber", {"r": 8})),
    Knife(blade="scimitar", m="teal", W=19, yt=10, yb=180, grad=True, deco=[("stars", "#ffffff", 10)], glow=("#4ff0d8", 16),
          guard=("cross", "gold", {"up": -6, "gem": "emerald"}), gw=24, handle=("wrap", "teal", {"n": 6}), hy=(190, 268), hw=8,
          pommel=("ball", "gold", {"r": 9})),
]
for i, k in enumerate(LEGEND_KNIVES):
    weapon(39 + i, k)

# JUICE (49-64): fruit prizes of the juice wheel.
weapon(49, Knife(blade="chef", m="red", W=21, deco=[("edgeband", "white", "R", 0.26), ("edgeband", "green", "R", 0.15),
                                                     ("dots", "#2a1b30", 9, 2.4, 0.2, "seed")],
                 guard=("bolster", "darkgreen"), gw=13, handle=("stripes", "green", {"n": 5, "c2": "darkgreen"}), hw=10,
                 pommel=("knob", "darkgreen")))
weapon(50, Knife(blade="fang", m="yellow", W=20, yt=12, yb=178, grad=True, bp={"curve": 1.8, "edge": "both"},
                 deco=[("patch", "leather", 0.0, 1.0, 0.0, 0.05), ("rings", "#d4a413", 2, 0.5, 0.7, 0.8)],
                 guard=("bolster", "olive"), gw=11, handle=("ridges", "olive", {"n": 4}), hy=(188, 262), hw=8,
                 pommel=("knob", "leather")))
weapon(51, Knife(blade="leaf", m="yellow", W=21, yt=12, yb=172, grad=True, deco=[("dots", "#fff3a3", 8, 1.6)],
                 guard=None, handle=("stripes", "yellow", {"n": 5, "c2": "lime"}), hy=(186, 270), hw=9,
                 pommel=("knob", "lime"), post=citrus_slice("yellow", "yellow")))
weapon(52, Knife(blade="chef", m="orange", W=21, grad=True, deco=[("dots", "#ffd9a0", 14, 1.3)],
                 guard=("leafy", "green"), gw=16, handle=("wood", "wood"), hp={"rivets": (0.3, 0.7), "acc": "orange"},
                 pommel=("knob", "orange")))
weapon(53, Knife(blade="dagger", m="red", W=21, yt=14, yb=170, grad=True, deco=[("dots", "#ffe66d", 14, 2.0, 0.15, "seed")],
                 guard=("leafy", "green"), gw=18, handle=("wrap", "green", {"n": 5}), hy=(184, 264), hw=8,
                 pommel=("knob", "green")))
weapon(54, Knife(blade="machete", m="lime", W=19, yt=12, yb=180, grad=True,
                 deco=[("patch", "#f6f2c8", 0.4, 0.6, 0.14, 0.94), ("seedrows", "#2e1c2b", 8, 2.2)],
                 guard=("bar", "leather", {"h": 6}), gw=16, handle=("dots", "leather", {"n": 7, "c2": "sand"}), hy=(190, 270), hw=9,
                 pommel=("knob", "leather")))
weapon(55, Knife(blade="dagger", m="violet", W=19, yt=12, yb=168, grad=True, deco=[("dots", "#ecc8ff", 8, 2.6)],
                 guard=("leafy", "green"), gw=17, handle=("wrap", "green", {"n": 5}), hy=(182, 254), hw=8,
                 pommel=None, post=grapes))
weapon(56, Knife(blade="sabre", m="crimson", W=19, yt=12, yb=178, grad=True,
                 guard=("bar", "darkgreen", {"h": 5}), gw=15, handle=("plain", "darkwood"), hp={"rivets": (0.3, 0.7), "acc": "red"},
                 hy=(188, 252), hw=9, pommel=None, post=cherries))
weapon(57, Knife(blade="broad", m="yellow", W=19, yt=12, yb=176, grad=True, deco=[("hatch", "#c9901a")],
                 guard=("bar", "amber", {"h": 6}), gw=17, handle=("wrap", "amber", {"n": 5}), hy=(188, 258), hw=9,
                 pommel=None, post=tuft("green", 5)))
weapon(58, Knife(blade="santoku", m="white", W=20, grad=True, deco=[("edgeband", "leather", "L", 0.2)],
                 guard=("bolster", "leather"), gw=12, handle=("rope", "leather", {"n": 9}), hw=11, hy=(186, 266),
                 pommel=("ball", "leather", {"r": 12})))
weapon(59, Knife(blade="sabre", m="peach", W=21, yt=12, yb=176, lgrad=[(0, "#ffe0c4"), (0.5, "#ffb08a"), (1, "#ff7a9a")],
                 guard=("leafy", "green"), gw=17, handle=("wood", "wood"), hy=(188, 268), hw=9, pommel=("knob", "wood")))
weapon(60, Knife(blade="dagger", m="blue", W=20, yt=14, yb=170, grad=True, deco=[("dots", "#cfe0ff", 6, 3.0)],
                 guard=("bar", "navy", {"h": 6}), gw=18, handle=("wrap", "navy", {"n": 5}), hy=(182, 260), hw=8,
                 pommel=("ball", "navy", {"r": 10})))
weapon(61, Knife(blade="chef", m="red", W=21, grad=True, guard=("leafy", "green"), gw=16, handle=("wood", "lightwood"),
                 hp={"rivets": (0.3, 0.7), "acc": "red"}, pommel=("knob", "wood")))
weapon(62, Knife(blade="fang", m="magenta", W=22, yt=12, yb=176, grad=True, bp={"curve": 0.9, "edge": "both"},
                 deco=[("patch", "#fff6fb", 0.3, 0.7, 0.2, 0.9), ("dots", "#2a1b30", 14, 1.5, 0.22, "seed")],
                 guard=("leafy", "lime"), gw=18, handle=("stripes", "magenta", {"n": 5, "c2": "lime"}), hy=(188, 268), hw=9,
                 pommel=("knob", "lime")))
weapon(63, Knife(blade="spike", m="orange", W=17, yt=10, yb=182, grad=True, deco=[("rings", "#c95e14", 6, 0.25)],
                 guard=None, handle=("ridges", "orange", {"n": 4}), hy=(182, 252), hw=9, pommel=None, post=tuft("green", 5, 0.8)))
weapon(64, Knife(blade="bowie", m="lime", W=21, yt=12, yb=172, grad=True, deco=[("dots", "#eaffc4", 8, 1.6)],
                 guard=None, handle=("stripes", "green", {"n": 5, "c2": "lime"}), hy=(186, 270), hw=9,
                 pommel=("knob", "green"), post=citrus_slice("green", "lime")))

# AD (65-80): loud novelty skins unlocked by watching ads.
weapon(65, Knife(blade="tanto", m="black", W=19, yt=10, yb=182, grad=True,
                 deco=[("edgeband", "cyan", "R", 0.16), ("patch", "magenta", 0.2, 0.27, 0.3, 0.92)],
                 glow=("#3fd8ff", 16), guard=("block", "magenta", {"h": 6}), gw=17, handle=("ridges", "black", {"n": 5}),
                 hp={"bands": ("cyan", (0.06, 0.94))}, hy=(192, 272), hw=9, pommel=("cap", "magenta")))
weapon(66, Knife(blade="pixel", m="steel", W=20, yt=10, yb=180, bp={"px": 10}, shine=False,
                 deco=[("patch", "#ffffff", 0.17, 0.34, 0.12, 0.9, 0.8)],
                 guard=("block", "purple", {"h": 7}), gw=24, handle=("plain", "leather"), hy=(190, 270), hw=8,
                 pommel=("cap", "purple")))
weapon(67, Knife(blade="round", m="white", W=21, yt=12, yb=184, deco=[("stripes", "red", 7, 0.12, 0.04)],
                 guard=("bar", "green", {"h": 6}), gw=18, handle=("stripes", "white", {"n": 4, "c2": "red"}), hy=(194, 272), hw=8,
                 pommel=("knob", "red")))
weapon(68, Knife(blade="round", m="pink", W=27, yt=16, yb=196, lgrad=[(0, "#ffc6de"), (0.5, "#ff7eb6"), (1, "#8fd8ff")],
                 deco=[("dots", "#ffffff", 7, 2.0, 0.15)], guard=None, handle=("plain", "lightwood"), hy=(196, 276), hw=6,
                 pommel=("cap", "lightwood", {"w": 1.0}), post=drips("#8fd8ff")))
weapon(69, Knife(blade="scimitar", m="steel", W=19, yt=12, yb=182, grad=True, guard=("disc", "gold", {"r": 20, "gem": "ruby"}),
                 gw=20, handle=("wrap", "crimson", {"n": 5}), hy=(194, 266), hw=8, pommel=("ball", "gold", {"r": 9})))
weapon(70, Knife(blade="bowie", m="darksteel", W=20, yt=12, yb=174, grad=True, bp={"teeth": ("L", 7, 3.4, 0.4, 0.72)},
                 deco=[("patch", "olive", 0.55, 0.62, 0.5, 0.95)], guard=("cross", "black", {"up": -2, "balls": False, "h": 5}),
                 gw=20, handle=("ridges", "olive", {"n": 5}), hshape="ergo", hy=(186, 266), hw=10,
                 pommel=("ring", "black", {"r": 9})))
weapon(71, Knife(blade="broad", m="chrome", W=19, yt=10, yb=182, grad=True, holes=[(50, 80, 5), (50, 105, 5), (50, 130, 5)],
                 deco=[("patch", "cyan", 0.12, 0.2, 0.2, 0.95), ("patch", "cyan", 0.8, 0.88, 0.2, 0.95)],
                 guard=("block", "cyan", {"h": 6}), gw=22, handle=("ridges", "black", {"n": 5}), hy=(192, 270), hw=9,
                 pommel=("cap", "cyan")))
weapon(72, Knife(blade="leaf", m="white", W=22, yt=10, yb=178, shine=False, deco=[("barbs", "#c9c2b5", 9)],
                 guard=("bar", "gold", {"h": 5}), gw=12, handle=("plain", "gold"), hp={"grad": True}, hy=(188, 266), hw=6,
                 pommel=("gem", "cyan", {"r": 7}), post=feather_shaft))
weapon(73, Knife(blade="leaf", m="bone", W=21, yt=10, yb=176, shine=False, deco=[("barbs", "#a8966c", 7)],
                 guard=("bar", "bone", {"h": 6}), gw=14, handle=("bone", "bone"), hy=(186, 260), hw=7, pommel=None, post=fish_tail))
weapon(75, Knife(blade="round", m="cyan", W=22, yt=12, yb=180, deco=[("patch", "yellow", 0.42, 0.58, 0.08, 0.95)],
                 guard=("bar", "yellow", {"h": 9}), gw=26, handle=("ridges", "red", {"n": 4}), hy=(194, 266), hw=9,
                 pommel=("ball", "yellow", {"r": 11})))
weapon(76, Knife(blade="broad", m="steel", W=20, yt=10, yb=180, bp={"teeth": ("R", 12, 6, 0.08, 0.96)}, grad=True,
                 guard=("bolster", "orange"), gw=14, handle=("grip", "orange"), hshape="ergo", hy=(190, 276), hw=11,
                 pommel=("cap", "black")))
weapon(77, Knife(blade="round", m="green", W=19, yt=18, yb=182, deco=[("patch", "darkgreen", 0.3, 0.36, 0.08, 0.98),
                                                                     ("patch", "darkgreen", 0.64, 0.7, 0.08, 0.98)],
                 guard=("bar", "orange", {"h": 7}), gw=18, handle=("ridges", "orange", {"n": 4}), hy=(194, 266), hw=10,
                 pommel=("cap", "orange"), post=spines))
weapon(78, Knife(blade="spike", m="white", W=24, yt=12, yb=172, grad=True, bp={"teeth": ("L", 11, 3.5, 0.05, 0.95)},
                 guard=("bar", "blue", {"h": 6}), gw=16, handle=("rope", "blue", {"n": 8}), hy=(182, 266), hw=9,
                 pommel=("knob", "blue")))
weapon(79, Knife(blade="katana", m="pink", W=19, yt=8, yb=196, grad=True, guard=("tsuba", "pink", {"ry": 7, "habaki": "gold"}),
                 gw=19, handle=("ito", "black", {"n": 6, "c2": "pink"}), hy=(204, 286), hw=8, pommel=("cap", "gold"),
                 post=blossoms("pink", 4)))
weapon(80, Knife(blade="round", m="bamboo", W=17, yt=12, yb=184, shine=True, deco=[("rings", "#6f6a1f", 4, 0.22, 2.0)],
                 guard=("bar", "darkgreen", {"h": 5}), gw=14, handle=("wrap", "darkgreen", {"n": 5}), hy=(194, 272), hw=8,
                 pommel=("knob", "bamboo")))


# ---------------------------------------------------------------- hand-built weapons


def rot(p, c, deg):
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


def rounded_rect_pts(x0, y0, x1, y1, r, n=5):
    pts = []
    for (cx, cy, a0) in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def shade_strip(cv, pts_a, pts_b, col, op):
    cv.paint(cv.poly(list(pts_a) + list(reversed(pts_b))), col, op)


class Special:
    """Base for weapons drawn part by part rather than from the knife template."""
    wf_s = 1.12
    wf_l = 1.0
    glow = None
    ext = (8, 292, 46)

    def draw(self, cv, tier, rng):
        if self.glow:
            cv.glow = self.glow
        self.build(cv, tier, rng)

    def box(self, cv, x0, y0, x1, y1, r, m, hi=True, sh=True, grad=False):
        m = M[m] if isinstance(m, str) else m
        fill = cv.grad([(0, m["l"]), (0.4, m["b"]), (1, m["d"])], x0, 0, x1, 0) if grad else m["b"]
        cv.solid(cv.rrect(x0, y0, x1, y1, r), fill)
        w = x1 - x0
        if hi and w > 8:
            cv.paint(cv.rrect(x0 + w * 0.14, y0 + 3, x0 + w * 0.3, y1 - 3, min(r, w * 0.08)), "#ffffff", 0.35)
        if sh and w > 8:
            cv.paint(cv.rrect(x1 - w * 0.28, y0 + 2, x1 - 2, y1 - 2, min(r, w * 0.12)), m["d"], 0.4)

    def shape(self, cv, pts, m, smooth=False, hi=None):
        m = M[m] if isinstance(m, str) else m
        cv.solid(cv.smooth(pts) if smooth else cv.poly(pts), m["b"])
        if hi:
            cv.paint(cv.poly(hi), m["l"], 0.6)


class Pistol(Special):
    glow = ("#ffd84a", 14)
    ext = (22, 288, 48)

    def build(self, cv, tier, rng):
        # grip, angled down and back from the slide
        grip = [(46, 160), (76, 156), (94, 250), (90, 272), (68, 280), (58, 266)]
        self.shape(cv, grip, "wood")
        cv.paint(cv.poly([(70, 166), (78, 166), (92, 252), (88, 266), (80, 250)]), M["wood"]["d"], 0.5)
        cv.paint(cv.poly([(52, 168), (60, 168), (68, 262), (62, 262)]), M["wood"]["l"], 0.45)
        for k in range(6):
            y = 186 + k * 13
            x = 60 + (y - 170) * 0.26
            cv.line(cv.poly([(x, y), (x + 16, y - 4)], False), M["wood"]["d"], cv.iw * 0.7, 0.8)
        cv.solid(cv.rrect(60, 268, 92, 280, 4), M["darksteel"]["b"])
        for (x, y) in ((66, 180), (82, 246)):
            cv.solid(cv.circle(x, y, 3.2), M["gold"]["b"])
        # trigger guard (a loop) and trigger
        d = cv.smooth([(62, 110), (86, 116), (91, 140), (82, 162), (62, 162)]) + cv.smooth(
            [(66, 121), (79, 125), (82, 140), (76, 152), (66, 152)])
        cv.solid(d, M["gold"]["b"], evenodd=True)
        cv.solid(cv.smooth([(66, 126), (74, 134), (72, 147), (68, 140)]), M["darksteel"]["b"])
        # frame under the slide, hammer, slide
        self.box(cv, 56, 66, 70, 176, 4, "darksteel")
        cv.solid(cv.smooth([(40, 168), (50, 186), (44, 194), (34, 182)]), M["darksteel"]["b"])
        self.box(cv, 32, 34, 66, 172, 6, "darksteel", grad=True)
        cv.paint(cv.rrect(32, 34, 66, 44, 4), M["gold"]["b"])
        cv.paint(cv.rrect(38, 50, 44, 150, 3), "#ffffff", 0.3)
        cv.paint(cv.rrect(53, 54, 59, 128, 2), M["gold"]["b"], 0.9)  # gold inlay
        for k in range(6):
            y = 140 + k * 5
            cv.line(cv.poly([(38, y), (60, y)], False), M["darksteel"]["d"], cv.iw * 0.8)
        cv.solid(cv.rrect(27, 48, 33, 58, 2), M["darksteel"]["b"])  # front sight
        cv.solid(cv.rrect(27, 156, 33, 166, 2), M["darksteel"]["b"])  # rear sight
        cv.solid(cv.rrect(42, 24, 58, 38, 3), M["black"]["b"])  # muzzle
        cv.paint(cv.circle(50, 30, 3.4), "#120b16")
        gem(cv, 49, 86, 4.6, "ruby")


class MachineGun(Special):
    glow = ("#ffa43a", 14)
    ext = (6, 290, 48)

    def build(self, cv, tier, rng):
        # rear grip and top handle
        self.shape(cv, [(50, 204), (74, 204), (88, 276), (82, 288), (62, 290), (56, 276)], "black")
        cv.paint(cv.poly([(60, 216), (72, 216), (82, 272), (66, 276)]), M["rubber"]["l"], 0.5)
        d = cv.smooth([(30, 128), (14, 136), (12, 190), (30, 198)], False)
        cv.line(d, OUT, 14)
        cv.line(d, M["darksteel"]["b"], 7.5)
        cv.line(cv.smooth([(28, 132), (17, 139), (15, 185)], False), "#ffffff", 2, 0.35)
        # ammunition box with a belt
        self.box(cv, 66, 140, 93, 196, 5, "olive")
        cv.paint(cv.rrect(70, 150, 89, 156, 2), M["olive"]["d"], 0.7)
        for k in range(5):
            y = 108 + k * 8
            cv.solid(cv.rrect(66, y, 76, y + 6, 2.5), M["brass"]["b"])
        # body and motor drum
        self.box(cv, 26, 118, 70, 214, 8, "darksteel", grad=True)
        cv.paint(cv.rrect(30, 176, 66, 184, 3), M["gold"]["b"])
        for k in range(4):
            cv.line(cv.poly([(32, 128 + k * 10), (62, 128 + k * 10)], False), M["darksteel"]["d"], cv.iw * 0.8)
        cv.solid(cv.circle(48, 198, 9), M["gold"]["b"])
        cv.paint(cv.circle(48, 198, 4), M["gold"]["d"])
        # barrel cluster
        for x in (37, 48, 59):
            self.box(cv, x - 5, 14, x + 5, 122, 4, "steel", hi=True, sh=True)
        for y in (34, 82):
            self.box(cv, 28, y, 68, y + 12, 5, "darksteel")
            cv.paint(cv.rrect(32, y + 2, 64, y + 5, 1.5), "#ffffff", 0.35)
        self.box(cv, 28, 106, 68, 120, 5, "gold", grad=True)
        for x in (37, 48, 59):
            cv.paint(cv.circle(x, 18, 2.6), "#120b16")


class Shotgun(Special):
    glow = ("#ff8a3a", 14)
    ext = (8, 294, 48)

    def build(self, cv, tier, rng):
        # stock
        stock = [(28, 200), (60, 200), (70, 222), (95, 276), (84, 292), (58, 290), (30, 236)]
        self.shape(cv, stock, "wood", smooth=False)
        cv.paint(cv.poly([(36, 208), (56, 208), (88, 276), (80, 284), (60, 282), (38, 232)]), M["wood"]["l"], 0.35)
        cv.paint(cv.poly([(62, 282), (84, 284), (86, 290), (60, 289)]), M["black"]["b"])
        for k in range(3):
            cv.line(cv.smooth([(40 + k * 8, 214), (52 + k * 10, 246), (66 + k * 8, 274)], False), M["wood"]["d"], cv.iw * 0.7, 0.7)
        # trigger guard
        d = cv.smooth([(56, 176), (74, 182), (76, 202), (60, 206)]) + cv.smooth([(58, 184), (68, 188), (69, 198), (59, 199)])
        cv.solid(d, M["black"]["b"], evenodd=True)
        # receiver
        self.box(cv, 24, 160, 60, 206, 6, "darksteel", grad=True)
        for k in range(3):
            cv.line(cv.smooth([(30, 172 + k * 9), (38, 168 + k * 9), (46, 174 + k * 9), (54, 170 + k * 9)], False),
                    M["gold"]["b"], cv.iw * 0.9)
        # double barrel
        self.box(cv, 26, 10, 39, 164, 5, "steel", grad=True)
        self.box(cv, 39, 14, 52, 164, 5, "darksteel", grad=True)
        cv.paint(cv.circle(32.5, 15, 3.2), "#120b16")
        cv.paint(cv.circle(45.5, 19, 3.2), "#120b16")
        self.box(cv, 24, 24, 54, 32, 3, "gold")
        # pump
        self.box(cv, 22, 92, 56, 146, 8, "wood", grad=True)
        for k in range(5):
            cv.line(cv.poly([(26, 100 + k * 10), (52, 100 + k * 10)], False), M["wood"]["d"], cv.iw * 0.9)


class Laser(Special):
    glow = ("#4ff0ff", 16)
    ext = (4, 286, 48)

    def build(self, cv, tier, rng):
        self.shape(cv, [(48, 196), (72, 196), (88, 268), (82, 280), (62, 284), (56, 270)], "white")
        cv.paint(cv.poly([(62, 206), (72, 206), (82, 262), (68, 266)]), M["cyan"]["b"], 0.5)
        # fins
        for sx in (-1, 1):
            self.shape(cv, [(50 + sx * 10, 60), (50 + sx * 30, 78), (50 + sx * 32, 124), (50 + sx * 12, 114)], "magenta")
            cv.paint(cv.poly([(50 + sx * 14, 70), (50 + sx * 27, 82), (50 + sx * 28, 114), (50 + sx * 14, 106)]), "#ffffff", 0.25)
        # power cell
        self.box(cv, 18, 160, 34, 204, 5, "magenta")
        cv.paint(cv.rrect(21, 168, 31, 196, 3), "#ffd6f0", 0.9)
        # body
        self.box(cv, 30, 140, 70, 212, 10, "white", grad=True)
        cv.paint(cv.rrect(36, 180, 64, 188, 3), M["cyan"]["b"])
        # barrel with an energy channel
        self.box(cv, 38, 36, 62, 146, 8, "white", grad=True)
        cv.paint(cv.rrect(46, 46, 54, 136, 4), M["cyan"]["l"])
        cv.paint(cv.rrect(48, 48, 52, 134, 2), "#ffffff")
        for y in (64, 96, 128):
            self.box(cv, 34, y, 66, y + 8, 3, "darksteel", hi=False, sh=False)
        # emitter
        self.box(cv, 40, 22, 60, 40, 5, "darksteel")
        cv.solid(cv.circle(50, 18, 10), M["cyan"]["b"])
        cv.paint(cv.circle(50, 18, 6.5), M["cyan"]["l"])
        cv.paint(cv.circle(48, 15, 2.6), "#ffffff")
        cv.solid(cv.circle(50, 162, 9), M["cyan"]["b"])
        cv.paint(cv.circle(50, 162, 5), "#ffffff", 0.9)


class FanBlade(Special):
    glow = ("#7fd8ff", 14)
    ext = (6, 282, 48)
    wf_s = 1.0

    def build(self, cv, tier, rng):
        k = Knife(blade="dagger", m="steel", W=8, yt=140, yb=176, guard=("bar", "gold", {"h": 6, "gem": "sapphire", "gr": 4.5}),
                  gw=18, handle=("wrap", "navy", {"n": 6}), hp={"bands": ("gold", (0.1, 0.9))}, hy=(180, 262), hw=8,
                  pommel=("gem", "sapphire", {"r": 8}), shine=False)
        k.draw_handle(cv, rng)
        k.draw_pommel(cv)
        self.box(cv, 43, 96, 57, 178, 5, "steel", grad=True)
        k.draw_guard(cv)
        cx, cy, R = 50, 86, 44
        n = 8
        outer = []
        for i in range(n):
            a0 = 360 * i / n
            for (ang, r) in ((0, R * 0.74), (22, R * 0.8), (34, R), (45, R * 0.74)):
                outer.append(rot((cx, cy - r), (cx, cy), a0 + ang))
        cv.solid(cv.poly(outer), M["steel"]["b"])
        for i in range(n):  # a lit and a shaded face on every tooth
            a0 = 360 * i / n
            cv.paint(cv.poly([rot((cx, cy - r), (cx, cy), a0 + ang) for ang, r in
                              ((4, R * 0.74), (22, R * 0.8), (34, R), (28, R * 0.74))]), "#ffffff", 0.45)
            cv.paint(cv.poly([rot((cx, cy - r), (cx, cy), a0 + ang) for ang, r in
                              ((34, R), (45, R * 0.74), (36, R * 0.72))]), M["steel"]["d"], 0.55)
        cv.paint(cv.circle(cx, cy, R * 0.66), M["steel"]["d"], 0.3)
        cv.line(cv.circle(cx, cy, R * 0.52), M["steel"]["l"], 2.2, 0.9)
        for i in range(n):
            x, y = rot((cx, cy - R * 0.4), (cx, cy), 360 * i / n + 22)
            cv.paint(cv.circle(x, y, 3.2), M["steel"]["d"], 0.8)
        cv.solid(cv.circle(cx, cy, 16), M["gold"]["b"])
        cv.paint(cv.circle(cx + 3, cy + 3, 11), M["gold"]["d"], 0.45)
        gem(cv, cx, cy, 7.5, "sapphire")
        for a0, a1 in ((-30, 50), (150, 230)):  # motion arcs
            cv.line(cv.smooth([rot((cx, cy - R - 2.5), (cx, cy), a) for a in range(a0, a1, 10)], False), "#ffffff", 3, 0.7)


class Wand(Special):
    glow = ("#ffe24a", 16)
    ext = (4, 290, 40)

    def build(self, cv, tier, rng):
        # staff
        self.box(cv, 43, 118, 57, 278, 6, "navy", grad=True)
        for y in (150, 200, 250):
            self.box(cv, 40, y, 60, y + 9, 4, "gold", sh=False)
        cv.solid(cv.circle(50, 282, 9), M["gold"]["b"])
        gem(cv, 50, 282, 5, "sapphire")
        # crescent cradle
        d = cv.smooth([(50, 132), (26, 118), (16, 88), (22, 62), (30, 80), (36, 104), (50, 114), (64, 104), (70, 80), (78, 62),
                       (84, 88), (74, 118), (50, 132)])
        cv.solid(d, M["gold"]["b"])
        cv.paint(cv.smooth([(50, 126), (28, 114), (20, 88), (24, 72), (32, 96), (50, 118)]), M["gold"]["l"], 0.55)
        cv.paint(cv.smooth([(50, 126), (72, 114), (80, 88), (76, 72), (68, 96), (50, 118)]), M["gold"]["d"], 0.4)
        # orb and bolt
        cv.solid(cv.circle(50, 92, 20), M["blue"]["b"])
        cv.paint(cv.circle(54, 96, 14), M["navy"]["b"], 0.5)
        cv.paint(cv.circle(43, 84, 6), "#ffffff", 0.6)
        bolt = [(60, 6), (30, 64), (47, 64), (36, 112), (72, 46), (54, 46), (68, 6)]
        cv.solid(cv.poly(bolt), M["yellow"]["b"])
        cv.paint(cv.poly([(60, 6), (30, 64), (40, 64), (62, 12), (68, 6)]), "#fffbe0", 0.8)
        cv.paint(cv.poly([(47, 64), (36, 112), (56, 62)]), M["yellow"]["d"], 0.4)
        sparkle(cv, 22, 40, 8)
        sparkle(cv, 80, 120, 6)


SUIT_RED, SUIT_BLACK = "#e8364a", OUT
SUITS = {
    "heart": "M0 0.92C-0.32 0.62-1 0.18-1-0.34C-1-0.78-0.64-1-0.44-1C-0.2-1 0-0.82 0-0.56C0-0.82 0.2-1 0.44-1"
             "C0.64-1 1-0.78 1-0.34C1 0.18 0.32 0.62 0 0.92Z",
    "diamond": "M0-1C0.2-0.62 0.45-0.28 0.76 0C0.45 0.28 0.2 0.62 0 1C-0.2 0.62-0.45 0.28-0.76 0C-0.45-0.28-0.2-0.62 0-1Z",
    "spade": "M0-1C0.3-0.62 1-0.28 1 0.22C1 0.62 0.66 0.8 0.42 0.8C0.22 0.8 0.08 0.7 0.02 0.56C0.06 0.78 0.18 0.92 0.36 1"
             "L-0.36 1C-0.18 0.92-0.06 0.78-0.02 0.56C-0.08 0.7-0.22 0.8-0.42 0.8C-0.66 0.8-1 0.62-1 0.22C-1-0.28-0.3-0.62 0-1Z",
    "club": "M-0.38-0.52a0.38 0.38 0 1 0 0.76 0a0.38 0.38 0 1 0-0.76 0Z"
            "M-0.98 0.16a0.38 0.38 0 1 0 0.76 0a0.38 0.38 0 1 0-0.76 0Z"
            "M0.22 0.16a0.38 0.38 0 1 0 0.76 0a0.38 0.38 0 1 0-0.76 0Z"
            "M0-0.2L0.16 0.6C0.2 0.8 0.28 0.92 0.38 1L-0.38 1C-0.28 0.92-0.2 0.8-0.16 0.6Z",
}
GLYPHS = {  # corner indices, stroked in a 10 x 16 box
    2: "M1.5 4.5C1.5 0.6 8.5 0.6 8.5 4.5C8.5 7.6 1.5 10.8 1.5 15L8.8 15",
    3: "M1.5 2.2C3.8 0.6 8.5 0.8 8.5 4.2C8.5 6.6 6.2 7.6 4 7.6C6.6 7.6 9 8.8 9 11.6C9 15.8 3.2 16 1.2 13.8",
    4: "M7 15L7 1L1 11L9.5 11",
    5: "M8.5 1L2.2 1L1.6 7.2C3.6 5.6 9 5.6 9 10.5C9 15.5 3 16 1.2 13.6",
    6: "M8 1.4C3 1.4 1.2 6 1.2 10.5C1.2 14 3 15.2 5 15.2C7.5 15.2 8.8 13.3 8.8 11C8.8 8.5 7 7 5 7C3 7 1.5 8.3 1.2 10",
    7: "M1 1L9 1L4 15",
    8: "M5 7.5C1.6 7.5 1.6 1 5 1C8.4 1 8.4 7.5 5 7.5C1 7.5 1 15.2 5 15.2C9 15.2 9 7.5 5 7.5Z",
    9: "M8.8 6C8.5 7.7 7 9 5 9C3 9 1.2 7.5 1.2 5C1.2 2.7 2.6 0.8 5 0.8C7.2 0.8 8.8 2.2 8.8 5.5C8.8 10 7 14.6 2 14.6",
    10: "M-1.5 3.4L1 1L1 15M7.2 1C3.6 1 3.6 15.2 7.2 15.2C10.8 15.2 10.8 1 7.2 1Z",
    11: "M7.5 1L7.5 11C7.5 16 1.6 16 1.2 11.5",
    12: "M5 1C0.6 1 0.6 15 5 15C9.4 15 9.4 1 5 1ZM5.8 11L9.6 15.6",
}
PIPS = {
    2: [(50, 36), (50, 104)], 3: [(50, 36), (50, 70), (50, 104)],
    4: [(35, 36), (65, 36), (35, 104), (65, 104)], 5: [(35, 36), (65, 36), (50, 70), (35, 104), (65, 104)],
    6: [(35, 36), (65, 36), (35, 70), (65, 70), (35, 104), (65, 104)],
    7: [(35, 36), (65, 36), (50, 53), (35, 70), (65, 70), (35, 104), (65, 104)],
    8: [(35, 36), (65, 36), (50, 53), (35, 70), (65, 70), (50, 87), (35, 104), (65, 104)],
    9: [(35, 34), (65, 34), (35, 58), (65, 58), (50, 70), (35, 82), (65, 82), (35, 106), (65, 106)],
    10: [(35, 34), (65, 34), (50, 46), (35, 58), (65, 58), (35, 82), (65, 82), (50, 94), (35, 106), (65, 106)],
}
CARD_SUIT = {2: "heart", 3: "spade", 4: "diamond", 5: "club", 6: "heart", 7: "spade", 8: "diamond", 9: "club",
             10: "heart", 11: "spade", 12: "diamond"}


def suit_el(suit, x, y, r, flip=False):
    col = SUIT_RED if suit in ("heart", "diamond") else SUIT_BLACK
    return '<path d="%s" fill="%s" transform="translate(%s %s) scale(%s)%s"/>' % (
        SUITS[suit], col, fmt(x), fmt(y), "%.3f" % r, " rotate(180)" if flip else "")


def glyph_el(v, x, y, h, col, flip=False):
    s = h / 16
    tr = "translate(%s %s) scale(%s)" % (fmt(x), fmt(y), "%.3f" % s)
    if flip:
        tr = "translate(%s %s) rotate(180) scale(%s)" % (fmt(x), fmt(y), "%.3f" % s)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round" '
            'transform="%s translate(-5 -8)"/>' % (GLYPHS[v], col, "%.2f" % (2.3), tr))


def card_face_body(v, ox=0.0, oy=0.0, w=100.0, h=140.0):
    """Elements of one card face whose top-left corner is (ox, oy); sized for a 100 x 140 card."""
    suit = CARD_SUIT[v]
    col = SUIT_RED if suit in ("heart", "diamond") else SUIT_BLACK
    sx, sy = w / 100, h / 140
    out = ['<g transform="translate(%s %s) scale(%s %s)">' % (fmt(ox), fmt(oy), "%.3f" % sx, "%.3f" % sy)]
    out.append('<path d="%s" fill="#fffdf6" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
        Canvas().rrect(5, 5, 95, 135, 11).replace("M", "M", 1), OUT))
    out.append('<path d="%s" fill="#f1e9d8"/>' % Canvas().rrect(9, 112, 91, 131, 8))
    out.append('<path d="%s" fill="none" stroke="%s" stroke-opacity="0.35" stroke-width="1.6"/>' % (
        Canvas().rrect(20, 14, 80, 126, 6), col))
    out.append(glyph_el(v, 14, 21, 15, col))
    out.append(suit_el(suit, 14, 37, 5))
    out.append(glyph_el(v, 86, 119, 15, col, True))
    out.append(suit_el(suit, 86, 103, 5, True))
    if v in PIPS:
        r = 9 if v < 9 else 8
        for (x, y) in PIPS[v]:
            out.append(suit_el(suit, x, y, r, y > 71))
    else:
        out.append(face_art(v, suit, col))
    out.append("</g>")
    return out


def face_art(v, suit, col):
    """Jack and queen: a crowned portrait in flat shapes."""
    p = []
    robe = "#3f83f0" if v == 11 else "#9a5cf0"
    p.append('<path d="M30 112C30 92 38 84 50 84C62 84 70 92 70 112Z" fill="%s" stroke="%s" stroke-width="2.5"/>' % (robe, OUT))
    p.append('<path d="M44 84L50 98L56 84Z" fill="#fffdf6" stroke="%s" stroke-width="2"/>' % OUT)
    p.append('<circle cx="50" cy="66" r="15" fill="#ffd9b8" stroke="%s" stroke-width="2.5"/>' % OUT)
    p.append('<circle cx="44.5" cy="66" r="2" fill="%s"/><circle cx="55.5" cy="66" r="2" fill="%s"/>' % (OUT, OUT))
    p.append('<path d="M45 73Q50 77 55 73" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % OUT)
    p.append('<circle cx="41" cy="71" r="2.6" fill="#ff8fa2" fill-opacity="0.7"/><circle cx="59" cy="71" r="2.6" fill="#ff8fa2" fill-opacity="0.7"/>')
    if v == 12:  # long hair and a tall crown
        p.append('<path d="M35 66C33 50 40 46 50 46C60 46 67 50 65 66C65 76 68 82 70 86L62 84C62 70 60 58 50 56C40 58 38 70 38 84L30 86C32 82 35 76 35 66Z" fill="#f0a030" stroke="%s" stroke-width="2.2"/>' % OUT)
        p.append('<path d="M36 50L34 30L42 40L50 26L58 40L66 30L64 50Z" fill="#ffc53a" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % OUT)
        p.append('<circle cx="50" cy="42" r="3.2" fill="#e8304f"/><circle cx="40" cy="45" r="2" fill="#3fd8ff"/><circle cx="60" cy="45" r="2" fill="#3fd8ff"/>')
    else:  # a cap with a feather
        p.append('<path d="M34 60C34 44 66 44 66 60Z" fill="#ec4a3f" stroke="%s" stroke-width="2.5"/>' % OUT)
        p.append('<path d="M33 60L67 60L67 64L33 64Z" fill="#ffc53a" stroke="%s" stroke-width="2"/>' % OUT)
        p.append('<path d="M60 48C66 36 76 30 80 28C76 36 72 44 64 52Z" fill="#43c060" stroke="%s" stroke-width="2"/>' % OUT)
    p.append(suit_el(suit, 50, 104, 7))
    return "".join(p)


def card_svg(v):
    return document(100, 140, [], card_face_body(v))




class PokerFan(Special):
    """Three cards fanned out from a golden clip."""
    ext = (4, 296, 48)
    wf_s = 1.0
    wf_l = 1.0
    glow = None

    def draw(self, cv, tier, rng):
        cv.wf = 1.0
        # the knife canvas is narrow: fan the cards less there than on the square icons
        spread = 6 if getattr(cv, "form", "") == "bare" else 17
        pivot = (50, 168)
        cards = [(-spread, 10), (spread, 12), (0, 11)]
        x0, y0, x1, y1 = 23, 34, 77, 156
        # the clip the cards pivot on, behind them
        end = 268 if spread < 10 else 222  # a shorter clip on the icons, where the cards matter
        cv.solid(cv.rrect(43, 150, 57, end, 6), M["crimson"]["b"])
        cv.paint(cv.rrect(46, 156, 50, end - 6, 2), "#ffffff", 0.35)
        cv.paint(cv.rrect(52, 156, 55, end - 6, 1.5), M["crimson"]["d"], 0.5)
        for y in ((196, 232) if spread < 10 else (190,)):
            cv.solid(cv.rrect(40, y, 60, y + 8, 3), M["gold"]["b"])
        for ang, v in cards:
            pts = [rot(p, pivot, ang) for p in rounded_rect_pts(x0, y0, x1, y1, 7)]
            cv.sil.append(cv.poly(pts))
        for ang, v in cards:
            cv.body.append('<g transform="rotate(%s %s %s)">' % (fmt(ang), fmt(pivot[0]), fmt(pivot[1])))
            cv.body.extend(card_face_body(v, x0, y0, x1 - x0, y1 - y0))
            cv.body.append("</g>")
        cv.solid(cv.circle(50, 166, 7), M["gold"]["b"])
        cv.paint(cv.circle(48, 164, 2.4), "#ffffff", 0.8)
        cv.solid(cv.circle(50, end + 8, 13), M["gold"]["b"])
        cv.paint(cv.circle(50, end + 8, 8.5), "#fffdf6")
        cv.body.append(suit_el("spade", 50, end + 8, 5.5))
        sparkle(cv, 84, 26, 7)


class Trident(Knife):
    def draw_blade(self, cv, rng, tier):
        # crossbar joining the prongs
        m = M[self.m]
        for sx in (-1, 1):
            L, R, sm, edge = blade_rows("fang", 40, 140, 8, {"curve": 0.8 * sx * -1 if False else 0.9})
            if sx < 0:
                L, R = [(100 - x, y) for x, y in R], [(100 - x, y) for x, y in L]
            L = [(x + sx * 22, y) for x, y in L]
            R = [(x + sx * 22, y) for x, y in R]
            self.paint_blade(cv, rng, tier, L, R, sm, "both", self.m, 9, spark=False)
        L, R, sm, edge = blade_rows("dagger", 10, 168, 11, {})
        rows = self.paint_blade(cv, rng, tier, L, R, sm, "both", self.m, 11)
        cv.solid(cv.smooth([(20, 124), (50, 140), (80, 124), (82, 138), (50, 156), (18, 138), (20, 124)]), m["b"])
        cv.paint(cv.smooth([(22, 128), (50, 143), (78, 128), (50, 147), (22, 128)]), m["l"], 0.6)
        gem(cv, 50, 146, 5.5, "sapphire")
        return rows


class Pencil(Knife):
    def draw_blade(self, cv, rng, tier):
        body = M["yellow"]
        # sharpened wood cone with a scalloped edge, and the lead
        cone = [(50, 8), (65, 78), (60, 84), (55, 78), (50, 85), (45, 78), (40, 84), (35, 78)]
        cv.solid(cv.poly(cone), M["lightwood"]["b"])
        cv.paint(cv.poly([(50, 8), (65, 78), (60, 84), (55, 78), (50, 85), (50, 8)]), M["lightwood"]["d"], 0.35)
        cv.solid(cv.poly([(50, 8), (54.5, 30), (45.5, 30)]), "#4a4458")
        cv.paint(cv.poly([(50, 8), (50, 30), (45.5, 30)]), "#ffffff", 0.3)
        # hexagonal body: three faces
        cv.solid(cv.poly([(35, 78), (40, 84), (45, 78), (50, 85), (55, 78), (60, 84), (65, 78), (65, 238), (35, 238)]), body["b"])
        cv.paint(cv.poly([(55, 78), (60, 84), (65, 78), (65, 238), (56, 238), (56, 80)]), body["d"], 0.55)
        cv.paint(cv.poly([(35, 78), (40, 84), (44, 79), (44, 238), (35, 238)]), body["l"], 0.7)
        cv.line(cv.poly([(44.5, 86), (44.5, 236)], False), body["d"], cv.iw * 0.6, 0.5)
        cv.line(cv.poly([(55.5, 86), (55.5, 236)], False), body["d"], cv.iw * 0.6, 0.6)
        # ferrule and eraser
        cv.solid(cv.rrect(33, 236, 67, 262, 3), M["chrome"]["b"])
        for y in (242, 250, 256):
            cv.line(cv.poly([(35, y), (65, y)], False), M["chrome"]["d"], cv.iw * 0.8)
        cv.solid(cv.rrect(34, 260, 66, 288, 9), M["pink"]["b"])
        cv.paint(cv.rrect(38, 264, 46, 284, 4), "#ffffff", 0.35)
        return Rows([(35, 78), (35, 238)], [(65, 78), (65, 238)])

    def draw_handle(self, cv, rng):
        pass

    def draw_pommel(self, cv):
        pass

    def draw_guard(self, cv):
        pass


weapon(28, Trident(m="steel", grad=True, guard=("bar", "gold", {"h": 5}), gw=14, handle=("wrap", "navy", {"n": 6}),
                   hp={"bands": ("gold", (0.1, 0.9))}, yb=168, hy=(176, 262), hw=8, pommel=("gem", "sapphire", {"r": 8})))
weapon(74, Pencil(yt=8, hy=(238, 288), pommel=None, W=15, hw=15))
WEAPONS[74].ext = (8, 290, 18)

SPECIALS = {"pistol": Pistol(), "machinegun": MachineGun(), "shotgun": Shotgun(), "laser": Laser(),
            "fan": FanBlade(), "poker": PokerFan(), "wand": Wand()}
DEFAULT_ROLES = {"poker": 19, "pistol": 33, "machinegun": 34, "shotgun": 35, "laser": 36, "fan": 37, "wand": 38}
SKILL_ROLE = {101: "fan", 102: "poker", 103: "wand", 104: "shotgun", 105: "pistol", 106: "machinegun", 107: "laser"}

# ---------------------------------------------------------------- output


def names_for(n):
    return ["dao_%d" % n, "dao_%d_s" % n, "dao_%d_l" % n]


def legend_roles(config):
    """Which image carries which legend picture: from the weapon table when it exists."""
    roles = dict(DEFAULT_ROLES)
    notes = []
    if config and os.path.exists(config):
        import json
        with open(config) as f:
            t = json.load(f)
        found = {}
        for wid, typ, image in zip(t.get("id", []), t.get("type", []), t.get("image", [])):
            if str(image).startswith("dao_") and 1 <= int(typ) <= 5:
                SHEET[int(str(image)[4:])] = int(typ)
        for wid, skill, image in zip(t.get("id", []), t.get("skill", []), t.get("image", [])):
            role = SKILL_ROLE.get(int(skill))
            if not role or not str(image).startswith("dao_"):
                continue
            num = int(str(image)[4:])
            if role in found and found[role] != num:
                notes.append("%s also on %s (drawn as a plain knife)" % (role, image))
                continue
            found[role] = num
        roles.update(found)
    return roles, notes


def layout(config):
    roles, notes = legend_roles(config)
    table = dict(WEAPONS)
    displaced = []
    for role, num in roles.items():
        if num in table:
            displaced.append(table[num])
        table[num] = SPECIALS[role]
    spares = {k: list(v) for k, v in SPARE.items()}
    for n in range(1, 81):
        if n in table:
            continue
        pool = spares.get(rarity_of(n)) or []
        if pool:
            table[n] = pool.pop(0)
        elif displaced:
            table[n] = displaced.pop(0)
        else:
            table[n] = next(v.pop(0) for v in spares.values() if v)
    return table, roles, notes


def write_all(out, config, only=None):
    os.makedirs(out, exist_ok=True)
    table, roles, notes = layout(config)
    for n, w in sorted(table.items()):
        if only and n not in only:
            continue
        for name, fn in zip(names_for(n), (render_bare, render_small, render_large)):
            with open(os.path.join(out, name + ".svg"), "w") as f:
                f.write(fn(n, w))
    if not only or 19 in only:
        for v in range(2, 13):
            with open(os.path.join(out, "dao_19_%d.svg" % v), "w") as f:
                f.write(card_svg(v))
    print("legend pictures: " + ", ".join("%s=dao_%d" % (r, n) for r, n in sorted(roles.items(), key=lambda x: x[1])))
    for line in notes:
        print("note: " + line)



if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "Sprite"))
    ap.add_argument("--config", default=os.path.join(here, "..", "..", "assets", "Config", "weapon_list.json"),
                    help="weapon table that says which images carry the legend skills")
    ap.add_argument("--only", default="")
    a = ap.parse_args()
    write_all(os.path.normpath(a.out), os.path.normpath(a.config), {int(x) for x in a.only.split(",") if x})
