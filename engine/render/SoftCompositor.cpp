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

// A tint's products with every channel value (each divided by 255, rounding down), made once
// a copy.
struct Tinted {
    std::uint8_t r[256], g[256], b[256], a[256];
    bool white;
    explicit Tinted(SoftCompositor::Tint t)
        : white(t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255) {
        if (white) return;  // the tables are not read
        for (u32 v = 0; v < 256; ++v) {
            r[v] = static_cast<std::uint8_t>(v * t.r / 255);
            g[v] = static_cast<std::uint8_t>(v * t.g / 255);
            b[v] = static_cast<std::uint8_t>(v * t.b / 255);
            a[v] = static_cast<std::uint8_t>(v * t.a / 255);
        }
    }
};

// The tint applied to a straight (not premultiplied) colour and the result laid over d, in
// the integer steps of SDL's own blend (each product divided by 255, rounding down).
inline void Over(u32& d, u32 r, u32 g, u32 b, u32 a, const Tinted& t) {
    if (!t.white) r = t.r[r], g = t.g[g], b = t.b[b], a = t.a[a];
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
    const Tinted tinted(tint);
    for (int row = s.y0; row < s.y1; ++row) {
        const u32* in =
            src.pixels + static_cast<long>(from.y + row - y) * src.pitch + from.x + (s.x0 - x);
        u32* out = dst.pixels + static_cast<long>(row) * dst.pitch + s.x0;
        for (int i = 0, n = s.x1 - s.x0; i < n; ++i) {
            const u32 p = in[i];
            const u32 a = p >> 24;
            if (a == 0) continue;  // the blend leaves these as they are
            if (a == 255 && tinted.white) {
                out[i] = p;
                continue;
            }
            Over(out[i], (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, a, tinted);
        }
    }
}

namespace {

// The bilinear mix of four ARGB pixels (fu, fv: 0-255 toward the second column and row).
inline u32 Mix(u32 a00, u32 a10, u32 a01, u32 a11, u32 fu, u32 fv, u32 shift) {
    constexpr u32 m = 0x00ff00ffu;
    const u32 gu = 256 - fu, gv = 256 - fv;
    const u32 top = ((((a00 >> shift) & m) * gu + ((a10 >> shift) & m) * fu) >> 8) & m;
    const u32 bot = ((((a01 >> shift) & m) * gu + ((a11 >> shift) & m) * fu) >> 8) & m;
    return ((top * gv + bot * fv) >> 8) & m;
}

// Four neighbours sampled and laid over out.
inline void Sample(u32& out, u32 a00, u32 a10, u32 a01, u32 a11, u32 fu, u32 fv,
                   const Tinted& tint) {
    if (((a00 | a10 | a01 | a11) >> 24) == 0) return;
    if (a00 == a10 && a00 == a01 && a00 == a11) {  // inside a flat patch
        Over(out, (a00 >> 16) & 0xff, (a00 >> 8) & 0xff, a00 & 0xff, a00 >> 24, tint);
        return;
    }
    // Two channels at a time: red and blue, then alpha and green.
    const u32 rb = Mix(a00, a10, a01, a11, fu, fv, 0), ag = Mix(a00, a10, a01, a11, fu, fv, 8);
    const u32 a = ag >> 16;
    if (a == 0) return;
    Over(out, (rb >> 16) & 0xff, ag & 0xff, rb & 0xff, a, tint);
}

// A source position (16.16, pixel centres at .5) as a pixel and the weight of the next one,
// clamped to the edge pixels as a card samples.
inline void Clamp(long at, int last, int& index, u32& weight) {
    index = static_cast<int>(at >> 16);
    weight = static_cast<u32>(at >> 8) & 0xff;
    if (index < 0) index = 0, weight = 0;
    if (index >= last) index = last, weight = 0;
}

constexpr int kMaxColumns = 4096;

}  // namespace

void SoftCompositor::CopyTurned(const Plane& src, Box from, Plane& dst, float x, float y, float w,
                                float h, double angle, bool flip, Box clip, Tint tint) {
    if (!(w > 0) || !(h > 0) || from.w <= 0 || from.h <= 0) return;
    if (angle == 0 && StretchStraight(src, from, dst, x, y, w, h, flip, clip, tint)) return;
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
    const Tinted tinted(tint);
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
            int iu = 0, iv = 0;
            u32 fu = 0, fv = 0;
            Clamp(u, maxU, iu, fu);
            Clamp(v, maxV, iv, fv);
            const u32* p0 = src.pixels + static_cast<long>(from.y + iv) * src.pitch + from.x + iu;
            const u32* p1 = fv ? p0 + src.pitch : p0;
            const int next = fu ? 1 : 0;
            Sample(out[px], p0[0], p0[next], p1[0], p1[next], fu, fv, tinted);
        }
    }
}

bool SoftCompositor::StretchStraight(const Plane& src, Box from, Plane& dst, float x, float y,
                                     float w, float h, bool flip, Box clip, Tint tint) {
    // Pixel centres from x to x + w (as the turned path takes them at no angle).
    const Span s =
        Limit(dst, clip, static_cast<int>(std::ceil(x - 0.5)), static_cast<int>(std::ceil(y - 0.5)),
              static_cast<int>(std::floor(x + w - 0.5)) + 1,
              static_cast<int>(std::floor(y + h - 0.5)) + 1);
    const int n = s.x1 - s.x0;
    if (n > kMaxColumns) return false;
    if (n <= 0 || s.y1 <= s.y0) return true;
    const double ku = from.w / static_cast<double>(w), kv = from.h / static_cast<double>(h);
    const int maxU = from.w - 1, maxV = from.h - 1;
    const Tinted tinted(tint);
    // Each target column's source column, its neighbour and the neighbour's weight, once.
    int first[kMaxColumns], second[kMaxColumns];
    u32 weight[kMaxColumns];
    const long u0 = std::lround(((s.x0 + 0.5 - x) * ku - 0.5) * 65536),
               du = std::lround(ku * 65536);
    for (int i = 0; i < n; ++i) {
        Clamp(u0 + du * i, maxU, first[i], weight[i]);
        first[i] += from.x;
        second[i] = first[i] + (weight[i] ? 1 : 0);
    }
    for (int row = s.y0; row < s.y1; ++row) {
        double ly = row + 0.5 - y;
        if (flip) ly = h - ly;
        int iv = 0;
        u32 fv = 0;
        Clamp(std::lround((ly * kv - 0.5) * 65536), maxV, iv, fv);
        const u32* r0 = src.pixels + static_cast<long>(from.y + iv) * src.pitch;
        const u32* r1 = fv ? r0 + src.pitch : r0;
        u32* out = dst.pixels + static_cast<long>(row) * dst.pitch + s.x0;
        for (int i = 0; i < n; ++i)
            Sample(out[i], r0[first[i]], r0[second[i]], r1[first[i]], r1[second[i]], weight[i], fv,
                   tinted);
    }
    return true;
}

}  // namespace engine
