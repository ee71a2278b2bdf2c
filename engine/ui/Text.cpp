#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/TextCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"

namespace engine {
namespace {

size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(std::string_view ch) {
    return static_cast<unsigned char>(ch[0]) >= 0xE2 && ch.size() >= 3;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Characters a line may not start with (closing marks, small kana, the long vowel mark) and
// characters it may not end with (opening marks), as Chinese and Japanese typesetting wants.
bool NoBreakBefore(std::string_view t) {
    static constexpr std::string_view kMarks[] = {
        "!",      "?",      ".",      ",",      ")",      ":",      ";",      "\u3001", "\u3002",
        "\uFF0C", "\uFF0E", "\uFF01", "\uFF1F", "\uFF1A", "\uFF1B", "\uFF09", "\u300D", "\u300F",
        "\u3011", "\u3009", "\u300B", "\u30FC", "\u2026", "\u301C", "\uFF5E", "\u3005", "\u3041",
        "\u3043", "\u3045", "\u3047", "\u3049", "\u3063", "\u3083", "\u3085", "\u3087", "\u30A1",
        "\u30A3", "\u30A5", "\u30A7", "\u30A9", "\u30C3", "\u30E3", "\u30E5", "\u30E7"};
    for (std::string_view m : kMarks)
        if (t.substr(0, m.size()) == m) return true;
    return false;
}

bool NoBreakAfter(std::string_view t) {
    static constexpr std::string_view kMarks[] = {"(",      "\u300C", "\u300E", "\uFF08",
                                                  "\u3010", "\u3008", "\u300A"};
    for (std::string_view m : kMarks)
        if (t.size() >= m.size() && t.substr(t.size() - m.size()) == m) return true;
    return false;
}

// The end of the raw piece starting at pos: a word with its trailing spaces, or one character
// of a script without spaces.
size_t RawTokenEnd(std::string_view para, size_t pos) {
    size_t i = pos;
    bool spaces = false, any = false;
    while (i < para.size()) {
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(para[i])), para.size() - i);
        const std::string_view ch = para.substr(i, n);
        if (ch == " ") {
            spaces = any = true;
            i += n;
            continue;
        }
        if (any && (spaces || BreaksAnywhere(ch))) return i;
        i += n;
        any = true;
        if (BreaksAnywhere(ch)) return i;
    }
    return i;
}

// The end of the piece starting at pos that may not be broken: a raw piece, with a closing
// mark glued to the piece before it and an opening mark to the piece after it, so no line
// starts with "!" or "。" and none ends with "「". A piece that ends in a space still allows
// the break: the mark then stands apart on purpose.
size_t TokenEnd(std::string_view para, size_t pos) {
    size_t last = pos, end = RawTokenEnd(para, pos);
    while (end < para.size()) {
        const bool glue = NoBreakAfter(para.substr(last, end - last)) ||
                          (NoBreakBefore(para.substr(end)) && para[end - 1] != ' ');
        if (!glue) break;
        last = end;
        end = RawTokenEnd(para, end);
    }
    return end;
}

// Sets line `count` of out (reusing its room) and counts it.
void PutLine(std::vector<Text::Line>& out, size_t& count, std::string_view text, float width) {
    if (count < out.size()) {
        out[count].text.assign(text);
        out[count].width = width;
    } else {
        out.push_back({std::string(text), width});
    }
    ++count;
}

}  // namespace

float Text::Measure(std::string_view s) const {
    return UIModule::Get().MeasureText(s, static_cast<float>(fontSize), bold);
}

float Text::LineHeight() const {
    return UIModule::Get().LineHeight(text, static_cast<float>(fontSize)) * lineSpacing;
}

void Text::WrapInto(float maxWidth, std::vector<Line>& out, size_t& count) const {
    const float limit = maxWidth + 0.01f;
    TextCache::ForEachLine(text, [&](std::string_view para) {
        // The line being filled is para[ls, le); it always ends where the next piece starts.
        size_t ls = 0, le = 0;
        auto flush = [&] {
            const std::string_view t = TrimRight(para.substr(ls, le - ls));
            PutLine(out, count, t, Measure(t));
            ls = le;
        };
        for (size_t pos = 0; pos < para.size();) {
            const size_t te = TokenEnd(para, pos);
            if (ls == le || Measure(TrimRight(para.substr(ls, te - ls))) <= limit) {
                le = te;
            } else {
                flush();
                ls = pos;
                le = te;
            }
            pos = te;
            // A word wider than the whole line is cut between characters.
            while (Measure(TrimRight(para.substr(ls, le - ls))) > limit) {
                const std::string_view line = para.substr(ls, le - ls);
                size_t cut = 0, i = 0;
                while (i < line.size()) {
                    size_t n = Utf8Length(static_cast<unsigned char>(line[i]));
                    if (cut > 0 && Measure(line.substr(0, i + n)) > limit) break;
                    i += n;
                    cut = i;
                }
                if (cut == 0 || cut >= line.size()) break;
                const size_t end = le;
                le = ls + cut;
                flush();
                le = end;
            }
        }
        flush();
    });
}

std::vector<Text::Line> Text::WrapLines(float maxWidth) const {
    std::vector<Line> lines;
    size_t count = 0;
    WrapInto(maxWidth, lines, count);
    lines.resize(count);
    return lines;
}

Text::Text() {
    // Room for a few lines of a label, made with the label (while loading), so that its first
    // layout in play, or a text that changes, finds it.
    constexpr std::size_t kLines = 4, kChars = 40;
    for (auto* lines : {&cache_.lines, &balance_}) {
        lines->resize(kLines);
        for (auto& l : *lines) l.text.reserve(kChars);
    }
    cache_.text.reserve(kChars);
}

std::span<const Text::Line> Text::LayoutLines() const {
    float width = wrap ? rectTransform().Width() : 0;
    LayoutCache& c = cache_;
    if (c.width == width && c.fontSize == fontSize && c.wrap == wrap && c.bold == bold &&
        c.alignment == alignment && c.text == text)
        return {c.lines.data(), c.count};
    // Laid out again in the cache's own room: a label whose text changes every few frames
    // (a score) allocates nothing once it has been as long before.
    size_t count = 0;
    if (wrap) {
        WrapInto(width, c.lines, count);
        // Centred captions are balanced: the narrowest width that keeps the number of lines,
        // so a last line is never a lone word or mark under a full one.
        bool centred = alignment == Anchor::UpperCenter || alignment == Anchor::MiddleCenter ||
                       alignment == Anchor::LowerCenter;
        if (centred && count > 1) {
            const size_t wanted = count;
            // Never narrower than the widest word: that would cut it to save a line's width.
            float widest = 0;
            TextCache::ForEachLine(text, [&](std::string_view para) {
                for (size_t pos = 0; pos < para.size();) {
                    const size_t te = TokenEnd(para, pos);
                    widest = std::max(widest, Measure(TrimRight(para.substr(pos, te - pos))));
                    pos = te;
                }
            });
            float lo = std::min(width, std::max(width * 0.5f, widest)), hi = width;
            for (int i = 0; i < 8; ++i) {
                float mid = (lo + hi) * 0.5f;
                size_t tried = 0;
                WrapInto(mid, balance_, tried);
                if (tried == wanted)
                    hi = mid;
                else
                    lo = mid;
            }
            if (hi < width) {
                count = 0;
                WrapInto(hi, c.lines, count);
            }
        }
    } else {
        TextCache::ForEachLine(text,
                               [&](std::string_view p) { PutLine(c.lines, count, p, Measure(p)); });
    }
    c.count = count;  // the lines past it keep their room
    c.text = text;
    c.width = width;
    c.fontSize = fontSize;
    c.wrap = wrap;
    c.bold = bold;
    c.alignment = alignment;
    return {c.lines.data(), c.count};
}

float Text::PreferredWidth() const {
    float w = 0;
    TextCache::ForEachLine(text, [&](std::string_view p) { w = std::max(w, Measure(p)); });
    return w;
}

float Text::PreferredHeight() const {
    return LayoutLines().size() * LineHeight();
}

void Text::DrawUI(RenderContext& ctx, const UIDrawState& state) {
    if (text.empty() || fontSize <= 0) return;
    Color col = DrawColor(state.alpha);
    if (col.a <= 0) return;
    Rect r = rectTransform().GetRect();
    const auto lines = LayoutLines();
    float lh = LineHeight();
    float block = lines.size() * lh;
    int col3 = static_cast<int>(alignment) % 3, row3 = static_cast<int>(alignment) / 3;
    float top = row3 == 0 ? r.yMax() : row3 == 1 ? r.Center().y + block / 2 : r.y + block;
    const Affine& world = transform().World();
    float size = static_cast<float>(fontSize);
    for (auto& line : lines) {
        float x = col3 == 0   ? r.x
                  : col3 == 1 ? r.Center().x - line.width / 2
                              : r.xMax() - line.width;
        Vector2 at{x, top};
        if (!line.text.empty()) {
            // Rim and fill baked into one picture, so a fade never shows the rim through the fill.
            if (outline && outlineWidth > 0)
                ctx.DrawTextOutlined(line.text, size, world, at, TextAlign::Left, col, outlineColor,
                                     outlineWidth, state.clip);
            else
                ctx.DrawText(line.text, size, world, at, TextAlign::Left, col, state.clip);
            if (bold)
                ctx.DrawText(line.text, size, world, at + Vector2{size * 0.03f, 0}, TextAlign::Left,
                             col, state.clip);
        }
        top -= lh;
    }
}

}  // namespace engine
