/*
 * Checks SVG text in one forward pass and works out the picture's size. The scanner jumps from one
 * '<' to the next, keeps a stack of open element names, and collects each element's quoted
 * attributes so that path data and the root's size can be checked. The first fault ends the pass
 * and travels back as a phrase such as "has no size", with an empty string meaning none. Names and
 * values are views into the given text, which must outlive the scan.
 */
#include "engine/render/SvgCheck.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.';
}

// One SVG number at pos ("-1.5e3", ".5", "+2"); nothing when there is none or it is not finite.
std::optional<double> Number(std::string_view s, std::size_t& pos) {
    // Works on a copy of the position, so pos moves only when a number was read.
    std::size_t p = pos;
    bool negative = false;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) negative = s[p++] == '-';
    // from_chars takes no sign; SVG numbers also never start with "inf" or "nan".
    if (p >= s.size() || !((s[p] >= '0' && s[p] <= '9') || s[p] == '.')) return std::nullopt;
    double value = 0;
    // Reading stops at the first character that cannot continue the number: "10-5" gives 10 and
    // leaves "-5" for the next call. For "-1.5e3" the sign is taken above, 1500 is read here and
    // -1500 is returned.
    const auto [end, ec] = std::from_chars(s.data() + p, s.data() + s.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    pos = static_cast<std::size_t>(end - s.data());
    return negative ? -value : value;
}

void SkipSeparators(std::string_view s, std::size_t& pos) {
    while (pos < s.size() && (IsSpace(s[pos]) || s[pos] == ',')) ++pos;
}

// How many numbers one use of a path command takes, or -1 for a character that is no command. An
// arc's 7 are two radii, a rotation, two flags and an end point.
int ArgumentCount(char command) {
    switch (command | 0x20) {  // lower case
        case 'm':
        case 'l':
        case 't':
            return 2;
        case 'h':
        case 'v':
            return 1;
        case 'c':
            return 6;
        case 's':
        case 'q':
            return 4;
        case 'a':
            return 7;
        case 'z':
            return 0;
        default:
            return -1;
    }
}

struct Attribute {
    std::string_view name, value;
};

// A length in pixels ("200", "200px"); nothing for other units, which the size ignores.
std::optional<double> PixelLength(std::string_view v, bool& malformed) {
    while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
    while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
    // Only text without a leading number is malformed. "50%" is well formed but yields nothing,
    // which lets the view box supply the size.
    std::size_t pos = 0;
    const auto n = Number(v, pos);
    if (!n) {
        malformed = true;
        return std::nullopt;
    }
    const std::string_view unit = v.substr(pos);
    if (unit.empty() || unit == "px") return n;
    return std::nullopt;
}

// Gives the shortest text that reads back as the same value, so 200.0 is shown as "200" in
// messages.
std::string Shown(double v) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : "?";
}

class Scanner {
  public:
    explicit Scanner(std::string_view t) : text(t) {}

    SvgCheck::Result Run() {
        SvgCheck::Result r;
        // One more than the limit, because Element pushes a name before it tests the depth.
        open.reserve(SvgCheck::kMaxDepth + 1);
        attributes.reserve(16);
        r.fault = Scan(r);
        // A fault can turn up after the root's size was stored, so the size is cleared to keep a
        // refused text from carrying one.
        if (!r.fault.empty()) r.width = r.height = 0;
        return r;
    }

  private:
    std::string_view text;
    std::size_t pos = 0;
    // Elements not yet closed, outermost first; closing tags must match the last.
    std::vector<std::string_view> open;
    std::vector<Attribute> attributes;  // of the element being read; room kept between them
    std::size_t elements = 0;
    bool rootSeen = false, rootClosed = false;

    // False means the text at pos is something else. True means it was recognised, but the caller
    // must still look at fault: when the end is not found, fault is set and pos stays put.
    bool Skip(const char* start, const char* end, std::string& fault, const char* what) {
        if (text.compare(pos, std::strlen(start), start) != 0) return false;
        // The search starts behind the opening mark, so the dashes of "<!--" cannot also count as
        // part of the closing mark.
        const auto at = text.find(end, pos + std::strlen(start));
        if (at == std::string_view::npos)
            fault = std::string("ends inside ") + what + " (cut short?)";
        else
            pos = at + std::strlen(end);
        return true;
    }

    std::string Scan(SvgCheck::Result& r) {
        if (text.size() > SvgCheck::kMaxBytes)
            return "is larger than " + std::to_string(SvgCheck::kMaxBytes) + " bytes";
        std::string fault;
        while ((pos = text.find('<', pos)) != std::string_view::npos) {
            // The order matters, since "<!" also begins comments and character sections. Tried
            // first, it would end a comment at any '>' inside it.
            if (Skip("<!--", "-->", fault, "a comment") ||
                Skip("<?", "?>", fault, "a declaration") ||
                Skip("<![CDATA[", "]]>", fault, "a character section") ||
                Skip("<!", ">", fault, "a declaration")) {
                if (!fault.empty()) return fault;
                continue;
            }
            if (text.compare(pos, 2, "</") == 0) {
                if (auto f = Close(); !f.empty()) return f;
                continue;
            }
            if (auto f = Element(r); !f.empty()) return f;
        }
        if (!rootSeen) return "has no <svg> element";
        // By now no '<' is left, so whatever is still on the stack was never closed; the innermost
        // name is reported.
        if (!open.empty()) return "ends before </" + std::string(open.back()) + "> (cut short?)";
        return "";
    }

    // Returns an empty view, without moving, when no name character is at pos; the callers decide
    // what that means.
    std::string_view Name() {
        const std::size_t start = pos;
        while (pos < text.size() && IsNameChar(text[pos])) ++pos;
        return text.substr(start, pos - start);
    }

    std::string Close() {
        pos += 2;
        const auto name = Name();
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        if (pos >= text.size()) return "ends inside </" + std::string(name) + "> (cut short?)";
        if (text[pos] != '>') return "has a malformed closing tag </" + std::string(name);
        ++pos;
        // Only the innermost open element may be closed: an svg holding an unclosed g is refused
        // with "closes <g> with </svg>".
        if (open.empty() || open.back() != name)
            return "closes " +
                   (open.empty() ? std::string("nothing") : "<" + std::string(open.back()) + ">") +
                   " with </" + std::string(name) + ">";
        open.pop_back();
        // An empty stack means the root itself was just closed, and Element refuses anything that
        // opens later.
        if (open.empty()) rootClosed = true;
        return "";
    }

    std::string Element(SvgCheck::Result& r) {
        ++pos;
        const auto name = Name();
        if (name.empty()) return "has a malformed tag at byte " + std::to_string(pos);
        if (rootClosed) return "has <" + std::string(name) + "> after the closing </svg>";
        if (!rootSeen && name != "svg") return "starts with <" + std::string(name) + ">, not <svg>";
        if (++elements > SvgCheck::kMaxElements)
            return "has more than " + std::to_string(SvgCheck::kMaxElements) + " elements";
        attributes.clear();
        bool selfClosing = false;
        for (;;) {
            while (pos < text.size() && IsSpace(text[pos])) ++pos;
            if (pos >= text.size()) return "ends inside <" + std::string(name) + "> (cut short?)";
            if (text[pos] == '>') {
                ++pos;
                break;
            }
            if (text.compare(pos, 2, "/>") == 0) {
                pos += 2;
                selfClosing = true;
                break;
            }
            const auto attribute = Name();
            while (pos < text.size() && IsSpace(text[pos])) ++pos;
            // An attribute has to have a value. If the text ends right after a name, the test
            // below reports it as cut short instead of malformed.
            if (pos < text.size() && text[pos] == '=')
                ++pos;
            else if (pos < text.size() || attribute.empty())
                return "has a malformed attribute in <" + std::string(name) + ">";
            while (pos < text.size() && IsSpace(text[pos])) ++pos;
            if (pos >= text.size()) return "ends inside <" + std::string(name) + "> (cut short?)";
            if (text[pos] != '"' && text[pos] != '\'')
                return "has an unquoted attribute " + std::string(attribute) + " in <" +
                       std::string(name) + ">";
            // The value runs to the same kind of quote that opened it, so '>' and the other quote
            // may appear inside.
            const auto end = text.find(text[pos], pos + 1);
            if (end == std::string_view::npos)
                return "ends inside <" + std::string(name) + "> (cut short?)";
            attributes.push_back({attribute, text.substr(pos + 1, end - pos - 1)});
            pos = end + 1;
        }
        for (const auto& a : attributes) {
            // Good path data is parsed once without building a message; only bad data is parsed a
            // second time to get the reason.
            if (a.name != "d" || SvgCheck::PathDataOk(a.value)) continue;
            std::string why;
            SvgCheck::PathDataOk(a.value, &why);
            return "has bad path data in <" + std::string(name) + ">: " + why;
        }
        if (!rootSeen) {
            rootSeen = true;
            if (auto f = RootSize(attributes, r); !f.empty()) return f;
        }
        if (!selfClosing) {
            open.push_back(name);
            if (open.size() > static_cast<std::size_t>(SvgCheck::kMaxDepth))
                return "nests elements deeper than " + std::to_string(SvgCheck::kMaxDepth);
        } else if (open.empty()) {
            // A self-closing root never enters the stack, so it has to be marked as closed here.
            rootClosed = true;
        }
        return "";
    }

    // Width and height count only as a pair; otherwise the view box gives both sides. With
    // width="50%", height="100" and viewBox="0 0 200 80", the size is 200 x 80.
    static std::string RootSize(const std::vector<Attribute>& attributes, SvgCheck::Result& r) {
        std::optional<double> width, height;
        std::optional<double> box[4];
        bool hasBox = false;
        for (const auto& a : attributes) {
            bool malformed = false;
            if (a.name == "width" || a.name == "height") {
                auto v = PixelLength(a.value, malformed);
                if (malformed) return "has a malformed " + std::string(a.name);
                (a.name == "width" ? width : height) = v;
            } else if (a.name == "viewBox") {
                hasBox = true;
                std::size_t p = 0;
                for (auto& b : box) {
                    SkipSeparators(a.value, p);
                    b = Number(a.value, p);
                    if (!b) return "has a malformed viewBox";
                }
                SkipSeparators(a.value, p);
                // Exactly four numbers are accepted; anything after the fourth makes the view box
                // malformed.
                if (p != a.value.size()) return "has a malformed viewBox";
                // The origin may be negative, but a box without extent such as "0 0 0 80" is
                // refused.
                if (!(*box[2] > 0 && *box[3] > 0))
                    return "has a viewBox of size " + Shown(*box[2]) + " x " + Shown(*box[3]);
            }
        }
        // A side given alone is still range checked, even though the size will then come from the
        // view box.
        for (const auto* side : {&width, &height})
            if (*side && !(**side > 0 && **side <= SvgCheck::kMaxSide))
                return "has a size of " + Shown(**side) + ", outside 0 to " +
                       Shown(SvgCheck::kMaxSide);
        if (width && height) {
            r.width = *width;
            r.height = *height;
        } else if (hasBox) {
            r.width = *box[2];
            r.height = *box[3];
            // The limit applies to the box only when it supplies the size; beside a full width and
            // height it may be larger.
            if (r.width > SvgCheck::kMaxSide || r.height > SvgCheck::kMaxSide)
                return "has a viewBox of size " + Shown(r.width) + " x " + Shown(r.height) +
                       ", larger than " + Shown(SvgCheck::kMaxSide);
        } else {
            return "has no size (width and height, or a viewBox)";
        }
        return "";
    }
};

}  // namespace

SvgCheck::Result SvgCheck::Check(std::string_view text) {
    return Scanner(text).Run();
}

// Empty data passes, since the loop never starts. In "M10-5L20 30z", M takes 10 and -5, L takes 20
// and 30, and z takes none.
bool SvgCheck::PathDataOk(std::string_view d, std::string* why) {
    auto fail = [&](std::string message) {
        if (why) *why = std::move(message);
        return false;
    };
    std::size_t pos = 0;
    bool first = true;
    SkipSeparators(d, pos);
    while (pos < d.size()) {
        const char command = d[pos];
        const int count = ArgumentCount(command);
        if (count < 0) return fail("'" + std::string(1, command) + "' is no command");
        if (first && (command | 0x20) != 'm') return fail("it does not start with a move");
        first = false;
        ++pos;
        int taken = 0;
        for (;;) {
            SkipSeparators(d, pos);
            // A letter here starts the next command; the "e" of an exponent has already been
            // consumed by Number.
            if (pos >= d.size() || std::isalpha(static_cast<unsigned char>(d[pos]))) break;
            // The place within the current set of numbers, needed to find arc flags. A count of 0
            // is kept away from the remainder, which would divide by zero.
            const int slot = count > 0 ? taken % count : 0;
            if (count == 0) return fail("'" + std::string(1, command) + "' takes no numbers");
            // The two arc flags are single digits that may run into the next number.
            if ((command | 0x20) == 'a' && (slot == 3 || slot == 4)) {
                if (d[pos] != '0' && d[pos] != '1') return fail("an arc flag that is not 0 or 1");
                // Taking one character per flag lets "a5 5 0 0110 10" split into 5, 5, 0, 0, 1, 10
                // and 10, the seven an arc needs.
                ++pos;
            } else if (!Number(d, pos)) {
                return fail("no number at \"" + std::string(d.substr(pos, 12)) + "\"");
            }
            ++taken;
        }
        // Numbers may repeat in whole sets without a new letter: "M0 0 10 10" passes with 4, while
        // "L1 2 3" and a bare "L" fail.
        if (count > 0 && (taken == 0 || taken % count != 0))
            return fail("'" + std::string(1, command) + "' with " + std::to_string(taken) +
                        " numbers");
    }
    return true;
}

}  // namespace engine
