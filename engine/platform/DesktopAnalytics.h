#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Analytics.h"

namespace engine {

// Analytics on the desktop: one JSON line per call appended to a file (analytics.jsonl in the
// data folder), {"t": seconds since start, "call": "event", "name": ..., then "label", "key" and
// "value", or "attributes"}.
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
    nlohmann::json Line(const std::string& name) const;
    void Append(const nlohmann::json& line);

    std::string path;
    SecondsSource seconds;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::FILE* file = nullptr;
    bool failureLogged = false;
};

}  // namespace engine
