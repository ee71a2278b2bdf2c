/*
 * Reads a text script into a time-sorted event list and plays it into Input frame by frame. Load
 * hands the file's text to Parse, which replaces the list and rewinds playback only if every line
 * is valid. Advance then walks the list with next_, remembering the tap and keys it pressed so
 * that its next call can release them. It must be called once per frame, since presses and
 * releases are spaced by calls.
 */
#include "engine/input/ScriptPlayer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {

namespace {

// Game time is summed from frame steps; an event counts as due within this much.
constexpr double kTimeSlack = 1e-6;

// The whole token has to be a finite number: "1.5x", "inf" and "nan" all fail. errno is cleared
// first because strtod sets it on a range error but never resets it.
bool ParseNumber(const std::string& token, double& out) {
    if (token.empty()) return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(token.c_str(), &end);
    return errno == 0 && end == token.c_str() + token.size() && std::isfinite(out);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

bool ScriptPlayer::Load(const std::string& file, std::string& error) {
    std::error_code ec;
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::ifstream in(file, std::ios::binary);
    if (!in || std::filesystem::is_directory(file, ec)) {
        error = "cannot read input script " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), error, file);
}

// Events collect in a local list, so a faulty line leaves the earlier script and its playback
// position untouched.
bool ScriptPlayer::Parse(std::string_view text, std::string& error, const std::string& sourceName) {
    std::vector<Event> events;
    std::istringstream lines{std::string(text)};
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        error = sourceName + ":" + std::to_string(lineNo) + ": " + what + " in '" + raw + "'";
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        // Files are opened in binary mode, so Windows line ends keep their carriage return;
        // without this it would show up in error messages.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string t; words >> t;) w.push_back(t);
        if (w.empty()) continue;
        Event e;
        e.line = lineNo;
        if (!ParseNumber(w[0], e.time) || e.time < 0)
            return fail("expected a time in seconds (0 or more)");
        if (w.size() < 2) return fail("expected 'tap <x> <y>' or 'key <name>' after the time");
        std::string verb = Lower(w[1]);
        if (verb == "tap") {
            double x = 0, y = 0;
            if (w.size() != 4 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y))
                return fail("expected 'tap <x> <y>' with two numbers");
            e.kind = Event::Kind::Tap;
            e.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "key") {
            if (w.size() != 3) return fail("expected 'key <name>' with one name");
            e.kind = Event::Kind::Key;
            e.key = Lower(w[2]);
        } else {
            return fail("unknown event '" + w[1] + "' (tap or key)");
        }
        events.push_back(std::move(e));
    }
    // Advance stops at the first event not yet due, so it relies on this order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    events_ = std::move(events);
    next_ = 0;
    tapDown_ = false;
    keysDown_.clear();
    return true;
}

void ScriptPlayer::Advance(double frameTime, int screenWidth, int screenHeight, Input& input) {
    bool releasedTap = false;
    if (tapDown_) {
        input.PointerUp(Input::kMouseId, tapAt_);
        tapDown_ = false;
        releasedTap = true;
    }
    auto releasedKeys = std::move(keysDown_);
    // A moved-from vector has no guaranteed contents, so it is emptied before new keys are added.
    keysDown_.clear();
    for (auto& k : releasedKeys) input.KeyUp(k);

    while (next_ < events_.size() && events_[next_].time <= frameTime + kTimeSlack) {
        const Event& e = events_[next_];
        if (e.kind == Event::Kind::Tap) {
            // Stops the loop instead of skipping ahead, so later events wait too and order is
            // kept. With two taps at 0.5, the first due frame presses one, the next only releases
            // it, and the third presses the other.
            if (releasedTap || tapDown_) break;
            // Scales from reference to screen pixels: 540, 1200 on a 720 by 1280 screen lands at
            // 360, 800.
            tapAt_ = {e.point.x * static_cast<float>(screenWidth) / kReferenceWidth,
                      e.point.y * static_cast<float>(screenHeight) / kReferenceHeight};
            input.PointerMove(Input::kMouseId, tapAt_);
            input.PointerDown(Input::kMouseId, tapAt_);
            tapDown_ = true;
        } else {
            auto busy = [&](const std::vector<std::string>& v) {
                return std::find(v.begin(), v.end(), e.key) != v.end();
            };
            // A key released or pressed in this call cannot go down again until a later one;
            // different keys may share a frame.
            if (busy(releasedKeys) || busy(keysDown_)) break;
            input.KeyDown(e.key);
            keysDown_.push_back(e.key);
        }
        ++next_;
    }
}

bool ScriptPlayer::Finished() const {
    return next_ >= events_.size() && !tapDown_ && keysDown_.empty();
}

}  // namespace engine
