/*
 * Writes each analytics event as one line of JSON at the end of a file. Every Event overload calls
 * Begin, adds the keys that sort between "call" and "name", then calls End, which completes the
 * line and appends it. The three steps share the line buffer, so they must run in that order and
 * events must not overlap.
 */
#include "engine/platform/DesktopAnalytics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"

namespace engine {

DesktopAnalytics::DesktopAnalytics(std::string filePath, SecondsSource secondsSinceStart)
    : path(std::move(filePath)), seconds(std::move(secondsSinceStart)) {
    // Begin clears the text but keeps this room, so only an unusually long event makes the buffer
    // grow.
    line.reserve(512);
}

DesktopAnalytics::~DesktopAnalytics() {
    if (file) std::fclose(file);
}

// Leaves the line ending in a comma, so whatever follows must start with a key. An empty attribute
// map still writes an empty object, unlike null.
void DesktopAnalytics::Begin(const Attributes* attributes) {
    line.clear();
    line += '{';
    if (attributes) {
        JsonText::Key(line, "attributes");
        line += '{';
        bool first = true;
        for (const auto& [key, value] : *attributes) {
            if (!first) line += ',';
            first = false;
            JsonText::Key(line, key);
            JsonText::String(line, value);
        }
        line += "},";
    }
    line += R"("call":"event",)";
}

void DesktopAnalytics::End(const std::string& name, const std::string* value) {
    const double t =
        seconds ? seconds()
                : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    JsonText::Key(line, "name");
    JsonText::String(line, name);
    line += ',';
    JsonText::Key(line, "t");
    // Rounded to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
    JsonText::Double(line, std::round(t * 1000) / 1000);
    if (value) {
        line += ',';
        JsonText::Key(line, "value");
        JsonText::String(line, *value);
    }
    line += "}\n";
    Append();
}

void DesktopAnalytics::Append() {
    // Opened at the first event and kept open; if that fails, the next event tries again. "a"
    // keeps earlier lines, and "e" keeps child programs from inheriting the file.
    if (!file) file = std::fopen(path.c_str(), "ae");
    // Flushing every line hands it to the system at once, so a later crash of the game does not
    // lose it.
    const bool ok = file && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
                    std::fflush(file) == 0;
    if (!ok && !failureLogged) {
        failureLogged = true;
        Log::Write("Analytics: cannot append to ", path);
    }
}

void DesktopAnalytics::Event(const std::string& name) {
    Begin(nullptr);
    End(name, nullptr);
}

void DesktopAnalytics::Event(const std::string& name, const std::string& label) {
    Begin(nullptr);
    JsonText::Key(line, "label");
    // "label" sorts between "call" and "name", so it goes in before End; the comma joins it to
    // "name".
    JsonText::String(line, label);
    line += ',';
    End(name, nullptr);
}

void DesktopAnalytics::Event(const std::string& name, const std::string& key,
                             const std::string& value) {
    Begin(nullptr);
    JsonText::Key(line, "key");
    JsonText::String(line, key);
    line += ',';
    End(name, &value);
}

void DesktopAnalytics::Event(const std::string& name, const Attributes& attributes) {
    Begin(&attributes);
    End(name, nullptr);
}

}  // namespace engine
