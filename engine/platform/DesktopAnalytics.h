#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Analytics.h"

namespace engine {

// Analytics on the desktop: one JSON line per call appended to a file (analytics.jsonl in the
// data folder), {"t": seconds since start, "call": "event", "name": ..., then "label", "key" and
// "value", or "attributes"}, keys in name order. Each line is written in room kept between
// calls, so that reporting while the game plays allocates nothing.
class DesktopAnalytics : public Analytics {
  public:
    using SecondsSource = std::function<double()>;

    // Without a source, "t" counts from construction on a steady clock.
    explicit DesktopAnalytics(std::string filePath, SecondsSource secondsSinceStart = {});
    ~DesktopAnalytics() override;
    DesktopAnalytics(const DesktopAnalytics&) = delete;
    DesktopAnalytics& operator=(const DesktopAnalytics&) = delete;

    void Event(const std::string& name) override;
    void Event(const std::string& name, const std::string& label) override;
    void Event(const std::string& name, const std::string& key, const std::string& value) override;
    void Event(const std::string& name, const Attributes& attributes) override;

    const std::string& Path() const { return path; }

  private:
    // Starts the line with "call" (after attributes, when given), ends it with "name", "t" and
    // value when given; the caller writes the keys that sort between.
    void Begin(const Attributes* attributes);
    void End(const std::string& name, const std::string* value);
    void Append();

    std::string path;
    SecondsSource seconds;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::FILE* file = nullptr;
    bool failureLogged = false;
    std::string line;
};

}  // namespace engine
