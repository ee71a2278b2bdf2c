#include "engine/platform/DesktopAnalytics.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

DesktopAnalytics::DesktopAnalytics(std::string filePath, SecondsSource secondsSinceStart)
    : path(std::move(filePath)), seconds(std::move(secondsSinceStart)) {}

DesktopAnalytics::~DesktopAnalytics() {
    if (file) std::fclose(file);
}

nlohmann::json DesktopAnalytics::Line(const std::string& name) const {
    const double t =
        seconds ? seconds()
                : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nlohmann::json line;
    line["t"] = std::round(t * 1000) / 1000;
    line["call"] = "event";
    line["name"] = name;
    return line;
}

void DesktopAnalytics::Append(const nlohmann::json& line) {
    if (!file) file = std::fopen(path.c_str(), "ae");
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const bool ok = file && std::fprintf(file, "%s\n", text.c_str()) >= 0 && std::fflush(file) == 0;
    if (!ok && !failureLogged) {
        failureLogged = true;
        Log::Write("Analytics: cannot append to ", path);
    }
}

void DesktopAnalytics::Event(const std::string& name) {
    Append(Line(name));
}

void DesktopAnalytics::Event(const std::string& name, const std::string& label) {
    auto line = Line(name);
    line["label"] = label;
    Append(line);
}

void DesktopAnalytics::Event(const std::string& name, const std::string& key,
                             const std::string& value) {
    auto line = Line(name);
    line["key"] = key;
    line["value"] = value;
    Append(line);
}

void DesktopAnalytics::Event(const std::string& name, const Attributes& attributes) {
    auto line = Line(name);
    line["attributes"] = attributes;
    Append(line);
}

}  // namespace engine
