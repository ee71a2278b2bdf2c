#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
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

std::string TrimRight(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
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

// Glues a closing mark to the piece before it and an opening mark to the piece after it, so
// no line starts with "!" or "。" and none ends with "「". A piece that ends in a space
// still allows the break: the mark then stands apart on purpose.
std::vector<std::string> KeepPunctuationWithItsWord(std::vector<std::string> pieces) {
    std::vector<std::string> out;
    bool glueNext = false;
    for (std::string& p : pieces) {
        bool glue =
            !out.empty() &&
            (glueNext || (NoBreakBefore(p) && !out.back().empty() && out.back().back() != ' '));
        glueNext = NoBreakAfter(p);
        if (glue)
            out.back() += p;
        else
            out.push_back(std::move(p));
    }
    return out;
}

// Splits a paragraph into pieces that may not be broken: a word with its trailing spaces,
// or one character of a script without spaces.
std::vector<std::string> Tokens(std::string_view para) {
    std::vector<std::string> out;
    std::string cur;
    bool curSpaces = false;
    for (size_t i = 0; i < para.size();) {
        size_t n = std::min(Utf8Length(static_cast<unsigned char>(para[i])), para.size() - i);
        std::string_view ch = para.substr(i, n);
        i += n;
        if (ch == " ") {
            cur += ' ';
            curSpaces = true;
            continue;
        }
        if (curSpaces || BreaksAnywhere(ch)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            curSpaces = false;
        }
        cur += ch;
        if (BreaksAnywhere(ch)) {
            out.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return KeepPunctuationWithItsWord(std::move(out));
}

std::vector<std::string_view> Paragraphs(std::string_view s) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        std::string_view p = s.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (!p.empty() && p.back() == '\r') p.remove_suffix(1);
        out.push_back(p);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

}  // namespace

float Text::Measure(const std::string& s) const {
    return UIModule::Get().MeasureText(s, static_cast<float>(fontSize), bold);
}

float Text::LineHeight() const {
    return UIModule::Get().LineHeight(text, static_cast<float>(fontSize)) * lineSpacing;
}

std::vector<Text::Line> Text::WrapLines(float maxWidth) const {
    std::vector<Line> lines;
    for (std::string_view para : Paragraphs(text)) {
        std::string line;
        auto flush = [&] {
            std::string t = TrimRight(line);
            lines.push_back({t, Measure(t)});
            line.clear();
        };
        if (para.empty()) {
            flush();
            continue;
        }
        for (const std::string& tok : Tokens(para)) {
            std::string candidate = line + tok;
            if (line.empty() || Measure(TrimRight(candidate)) <= maxWidth + 0.01f) {
                line = candidate;
            } else {
                flush();
                line = tok;
            }
            // A word wider than the whole line is cut between characters.
            while (Measure(TrimRight(line)) > maxWidth + 0.01f) {
                size_t cut = 0, i = 0;
                while (i < line.size()) {
                    size_t n = Utf8Length(static_cast<unsigned char>(line[i]));
                    if (cut > 0 && Measure(line.substr(0, i + n)) > maxWidth + 0.01f) break;
                    i += n;
                    cut = i;
                }
                if (cut == 0 || cut >= line.size()) break;
                std::string rest = line.substr(cut);
                line.resize(cut);
                flush();
                line = rest;
            }
        }
        flush();
    }
    return lines;
}

std::vector<Text::Line> Text::LayoutLines() const {
    float width = wrap ? rectTransform().Width() : 0;
    LayoutCache& c = cache_;
    if (c.width == width && c.fontSize == fontSize && c.wrap == wrap && c.bold == bold &&
        c.alignment == alignment && c.text == text)
        return c.lines;
    std::vector<Line> lines;
    if (wrap) {
        lines = WrapLines(width);
        // Centred captions are balanced: the narrowest width that keeps the number of lines,
        // so a last line is never a lone word or mark under a full one.
        bool centred = alignment == Anchor::UpperCenter || alignment == Anchor::MiddleCenter ||
                       alignment == Anchor::LowerCenter;
        if (centred && lines.size() > 1) {
            float lo = width * 0.5f, hi = width;
            for (int i = 0; i < 8; ++i) {
                float mid = (lo + hi) * 0.5f;
                if (WrapLines(mid).size() == lines.size())
                    hi = mid;
                else
                    lo = mid;
            }
            if (hi < width) lines = WrapLines(hi);
        }
    } else {
        for (std::string_view p : Paragraphs(text)) {
            std::string s(p);
            lines.push_back({s, Measure(s)});
        }
    }
    c = {text, width, fontSize, wrap, bold, alignment, lines};
    return lines;
}

float Text::PreferredWidth() const {
    float w = 0;
    for (std::string_view p : Paragraphs(text)) w = std::max(w, Measure(std::string(p)));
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
    auto lines = LayoutLines();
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
