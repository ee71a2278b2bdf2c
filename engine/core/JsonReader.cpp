/*
 * Turns plain JSON text into a value in one pass, with a cursor that moves forward through the
 * text. Value looks at the next character and picks the function for that kind; Object and Array
 * call Value again for what they hold, so the call stack follows the nesting. Each function
 * returns false at the first thing it does not handle, and that false travels straight up to Read.
 * A separate flag tells Read whether depth was the cause or nlohmann should try the text.
 */
#include "engine/core/JsonReader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Recursive descent over the text; false as soon as something is not plain (or not JSON).
class Reader {
  public:
    Reader(std::string_view text, std::size_t maxDepth)
        : p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {}

    // One value, then nothing but spaces up to the end: for the text 1 2 the cursor stops at the 2
    // and the result is false.
    bool Document(nlohmann::json& out) {
        if (!Value(out)) return false;
        Space();
        return p_ == end_;
    }
    bool TooDeep() const { return tooDeep_; }

  private:
    void Space() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // An unknown first character falls through to Number, which rejects it unless it is a minus
    // sign or a digit. That is also where a stray ] or } ends up.
    bool Value(nlohmann::json& out) {
        Space();
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return Object(out);
            case '[':
                return Array(out);
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                return Word("true", 4) && (out = true, true);
            case 'f':
                return Word("false", 5) && (out = false, true);
            case 'n':
                return Word("null", 4) && (out = nullptr, true);
            default:
                return Number(out);
        }
    }

    // The length is compared first so that memcmp stays inside the text. For truex the word
    // matches and the x is left for the caller, which then fails on it.
    bool Word(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Only a container that closes lowers depth_ again. A failure leaves it raised, which no
    // longer matters because it ends the whole read.
    bool Deeper() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }

    bool Object(nlohmann::json& out) {
        if (!Deeper()) return false;
        ++p_;
        out = nlohmann::json::object();
        auto& members = out.get_ref<nlohmann::json::object_t&>();
        Space();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            --depth_;
            return true;
        }
        for (;;) {
            Space();
            // A key must follow a comma as well as the opening brace, so {"a":1,} fails here and
            // nlohmann gets to report the error.
            if (p_ == end_ || *p_ != '"') return false;
            std::string key;
            if (!String(key)) return false;
            Space();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            nlohmann::json value;
            if (!Value(value)) return false;
            members[std::move(key)] = std::move(value);  // a repeated key keeps its last value
            Space();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}') return false;
            ++p_;
            --depth_;
            return true;
        }
    }

    bool Array(nlohmann::json& out) {
        if (!Deeper()) return false;
        ++p_;
        out = nlohmann::json::array();
        auto& items = out.get_ref<nlohmann::json::array_t&>();
        Space();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            --depth_;
            return true;
        }
        for (;;) {
            // The element is added as null and then filled in place. The reference from back()
            // holds during the nested call because only this loop grows items. After a trailing
            // comma Value meets the ] and fails.
            items.emplace_back();
            if (!Value(items.back())) return false;
            Space();
            if (p_ == end_) return false;
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']') return false;
            ++p_;
            --depth_;
            return true;
        }
    }

    // ASCII with the one-letter escapes; \u escapes, other bytes and control characters are
    // left to nlohmann (which checks UTF-8 and surrogates).
    bool String(std::string& s) {
        // Entered with p_ on the opening quote and left, on success, just past the closing one.
        // Stretches without escapes are appended in one go instead of byte by byte.
        ++p_;
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            s.append(run, p_);
            if (p_ == end_) return false;
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            // The loop above also stops at control characters and bytes from 0x80 up, and these
            // fail here. A backslash needs one more byte after it, since the next line reads
            // p_[1].
            if (*p_ != '\\' || end_ - p_ < 2) return false;
            char e = p_[1];
            p_ += 2;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    s += e;
                    break;
                case 'b':
                    s += '\b';
                    break;
                case 'f':
                    s += '\f';
                    break;
                case 'n':
                    s += '\n';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 't':
                    s += '\t';
                    break;
                default:
                    return false;
            }
        }
    }

    // The JSON number grammar; integers as nlohmann keeps them (unsigned when not negative),
    // fractions through from_chars, which rounds as strtod does. Out of range: nlohmann's.
    bool Number(nlohmann::json& out) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !Digit(*p_)) return false;
        const char* digits = p_;
        // A leading 0 is the whole integer part, so 01 leaves the 1 unread and the caller fails on
        // it.
        if (*p_ == '0')
            ++p_;
        else
            while (p_ < end_ && Digit(*p_)) ++p_;
        const char* digitsEnd = p_;
        bool fraction = false;
        if (p_ < end_ && *p_ == '.') {
            fraction = true;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            fraction = true;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) return false;
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (fraction) {
            // The conversion must end exactly where the grammar check ended. A value such as 1e400
            // gives a range error, so the text is left to nlohmann.
            double d = 0;
            auto [at, ec] = std::from_chars(start, p_, d);
            if (ec != std::errc() || at != p_) return false;
            out = d;
            return true;
        }
        std::uint64_t v = 0;
        for (const char* c = digits; c < digitsEnd; ++c) {
            const auto d = static_cast<std::uint64_t>(*c - '0');
            // Tests for overflow before it can happen. With v at 1844674407370955161, a digit 5
            // gives exactly UINT64_MAX and passes, while for a 6 the limit drops to
            // 1844674407370955160 and the number is refused.
            if (v > (UINT64_MAX - d) / 10) return false;
            v = v * 10 + d;
        }
        if (!negative) {
            out = v;
            return true;
        }
        // The negative side reaches one further than the positive: a magnitude of 2^63 is still
        // allowed. It gets its own case below because it does not fit an int64_t before the sign
        // is applied.
        if (v > std::uint64_t{1} << 63) return false;
        out = v == std::uint64_t{1} << 63 ? INT64_MIN : -static_cast<std::int64_t>(v);
        return true;
    }

    const char* p_;
    const char* end_;
    std::size_t maxDepth_;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
};

}  // namespace

JsonReader::Result JsonReader::Read(std::string_view text, std::size_t maxDepth,
                                    nlohmann::json& out) {
    Reader reader(text, maxDepth);
    // Filled separately so that a read that fails halfway does not leave a partial value in out.
    nlohmann::json value;
    if (reader.Document(value)) {
        out = std::move(value);
        return Result::Read;
    }
    // Whichever comes first in the text decides: a fault before the limit is reached gives
    // LeftToNlohmann, even if deeper nesting follows.
    return reader.TooDeep() ? Result::TooDeep : Result::LeftToNlohmann;
}

}  // namespace engine
