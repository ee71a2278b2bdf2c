#include "engine/render/SoftCompositor.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using u32 = std::uint32_t;

// x / 255 rounded down in both 16-bit halves at once (each half at most 255 * 255).
inline u32 Div255(u32 x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// The tint applied to a straight (not premultiplied) colour and the result laid over d, in
// the integer steps of SDL's own blend (each product divided by 255, rounding down).
inline void Over(u32& d, u32 r, u32 g, u32 b, u32 a, SoftCompositor::Tint t, bool white) {
    if (!white) r = r * t.r / 255, g = g * t.g / 255, b = b * t.b / 255;
    if (t.a != 255) a = a * t.a / 255;
    if (a == 0) return;
    if (a == 255) {
        d = 0xff000000u | (r << 16) | (g << 8) | b;
        return;
    }
    const u32 k = 255 - a;
    const u32 rb = Div255(((r << 16) | b) * a) + Div255((d & 0x00ff00ffu) * k);
    const u32 ag = ((a << 16) | (g * a / 255)) + Div255(((d >> 8) & 0x00ff00ffu) * k);
    d = (ag << 8) | rb;
}

// Where clip, the target and the span [x0, x1) x [y0, y1) overlap.
struct Span {
    int x0, y0, x1, y1;
};

Span Limit(const SoftCompositor::Plane& dst, SoftCompositor::Box clip, int x0, int y0, int x1,
           int y1) {
    return {std::max({x0, clip.x, 0}), std::max({y0, clip.y, 0}),
            std::min({x1, clip.x + clip.w, dst.width}),
            std::min({y1, clip.y + clip.h, dst.height})};
}

}  // namespace

void SoftCompositor::CopyTinted(const Plane& src, Box from, Plane& dst, int x, int y, Box clip,
                                Tint tint) {
    const Span s = Limit(dst, clip, x, y, x + from.w, y + from.h);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const bool plain = white && tint.a == 255;
    for (int row = s.y0; row < s.y1; ++row) {
        const u32* in =
            src.pixels + static_cast<long>(from.y + row - y) * src.pitch + from.x + (s.x0 - x);
        u32* out = dst.pixels + static_cast<long>(row) * dst.pitch + s.x0;
        for (int i = 0, n = s.x1 - s.x0; i < n; ++i) {
            const u32 p = in[i];
            const u32 a = p >> 24;
            if (a == 0) continue;  // the blend leaves these as they are
            if (a == 255 && plain) {
                out[i] = p;
                continue;
            }
            Over(out[i], (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, a, tint, white);
        }
    }
}

void SoftCompositor::CopyTurned(const Plane& src, Box from, Plane& dst, float x, float y, float w,
                                float h, double angle, bool flip, Box clip, Tint tint) {
    if (!(w > 0) || !(h > 0) || from.w <= 0 || from.h <= 0) return;
    const double rad = angle * 3.14159265358979323846 / 180;
    const double c = std::cos(rad), sn = std::sin(rad);
    const double cx = x + w / 2.0, cy = y + h / 2.0;
    // The turned rectangle's screen bounds.
    const double ex = (std::fabs(c) * w + std::fabs(sn) * h) / 2,
                 ey = (std::fabs(sn) * w + std::fabs(c) * h) / 2;
    const Span s = Limit(
        dst, clip, static_cast<int>(std::floor(cx - ex)), static_cast<int>(std::floor(cy - ey)),
        static_cast<int>(std::ceil(cx + ex)) + 1, static_cast<int>(std::ceil(cy + ey)) + 1);
    // A screen point p maps to the unturned rectangle at l = R(-angle) (p - centre) + size / 2:
    // lx = c dx + sn dy + w/2, ly = -sn dx + c dy + h/2; then to source pixels.
    const double ku = from.w / static_cast<double>(w), kv = from.h / static_cast<double>(h);
    const int maxU = from.w - 1, maxV = from.h - 1;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    for (int row = s.y0; row < s.y1; ++row) {
        const double dy = row + 0.5 - cy;
        const double bx = sn * dy + w / 2.0, by = c * dy + h / 2.0;
        // The span of pixel centres x + 0.5 with 0 <= lx < w and 0 <= ly < h.
        double lo = s.x0 + 0.5, hi = s.x1 - 0.5;
        auto within = [&](double slope, double base, double size) {
            // slope (px - cx) + base in [0, size)
            if (std::fabs(slope) < 1e-12) {
                if (base < 0 || base >= size) hi = lo - 1;
                return;
            }
            double a = (0 - base) / slope + cx, b = (size - base) / slope + cx;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, a), hi = std::min(hi, b);
        };
        within(c, bx, w);
        within(-sn, by, h);
        const int first = std::max(s.x0, static_cast<int>(std::ceil(lo - 0.5)));
        const int last = std::min(s.x1 - 1, static_cast<int>(std::floor(hi - 0.5)));
        if (first > last) continue;
        // Source position (16.16, pixel centres at .5) at the first pixel and its step.
        const double dx0 = first + 0.5 - cx;
        double lx = c * dx0 + bx, ly = -sn * dx0 + by;
        double stepY = -sn * kv;
        if (flip) ly = h - ly, stepY = -stepY;
        long u = std::lround((lx * ku - 0.5) * 65536), v = std::lround((ly * kv - 0.5) * 65536);
        const long du = std::lround(c * ku * 65536), dv = std::lround(stepY * 65536);
        u32* out = dst.pixels + static_cast<long>(row) * dst.pitch;
        for (int px = first; px <= last; ++px, u += du, v += dv) {
            // Clamped to the source's edge pixels, as a card samples.
            int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
            u32 fu = static_cast<u32>(u >> 8) & 0xff, fv = static_cast<u32>(v >> 8) & 0xff;
            if (iu < 0) iu = 0, fu = 0;
            if (iv < 0) iv = 0, fv = 0;
            if (iu >= maxU) iu = maxU, fu = 0;
            if (iv >= maxV) iv = maxV, fv = 0;
            const u32* p0 = src.pixels + static_cast<long>(from.y + iv) * src.pitch + from.x + iu;
            const u32* p1 = fv ? p0 + src.pitch : p0;
            const u32 a00 = p0[0], a10 = fu ? p0[1] : a00, a01 = p1[0], a11 = fu ? p1[1] : a01;
            if (((a00 | a10 | a01 | a11) >> 24) == 0) continue;
            if (a00 == a10 && a00 == a01 && a00 == a11) {  // inside a flat patch
                Over(out[px], (a00 >> 16) & 0xff, (a00 >> 8) & 0xff, a00 & 0xff, a00 >> 24, tint,
                     white);
                continue;
            }
            // Two channels at a time: red and blue, then alpha and green.
            const u32 gu = 256 - fu, gv = 256 - fv;
            auto mix = [&](u32 m, int shift) {
                const u32 top = ((((a00 >> shift) & m) * gu + ((a10 >> shift) & m) * fu) >> 8) & m;
                const u32 bot = ((((a01 >> shift) & m) * gu + ((a11 >> shift) & m) * fu) >> 8) & m;
                return ((top * gv + bot * fv) >> 8) & m;
            };
            const u32 rb = mix(0x00ff00ff, 0), ag = mix(0x00ff00ff, 8);
            const u32 a = ag >> 16;
            if (a == 0) continue;
            Over(out[px], (rb >> 16) & 0xff, ag & 0xff, rb & 0xff, a, tint, white);
        }
    }
}

}  // namespace engine
