/*
 * Keeps scheduled notifications in a list that outlives the program. The constructor loads the
 * list from a JSON file, Send and CancelAll change it, and TakeDue removes and returns the entries
 * whose time has come. Each change is followed by Save, which rewrites the whole file, so the file
 * matches memory as long as writing succeeds. Nothing here shows a notification or runs a timer.
 */
#include "engine/platform/DesktopNotifications.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace engine {

DesktopNotifications::DesktopNotifications(std::string filePath, NowSource nowUtcMillis)
    : path(std::move(filePath)), now(std::move(nowUtcMillis)) {
    const auto text = Files::ReadText(path);
    // No readable file simply means an empty list, without a log line.
    if (!text) return;
    // With exceptions off, a syntax error yields a discarded value; text that fails the nesting
    // check yields null. Neither is an array, so both end in the log line below.
    const auto list =
        JsonNesting::Sane(*text) ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!list.is_array()) {
        Log::Write("Notifications: ignoring unreadable ", path);
        return;
    }
    for (const auto& item : list) {
        if (!item.is_object()) continue;
        // A field of the wrong kind throws; the entry is dropped, the others stay.
        try {
            ScheduledNotification n;
            // A missing key takes the default given here; only a present key of the wrong type
            // throws.
            n.delaySeconds = item.value("delaySeconds", 0.0);
            n.dueUtcMillis = item.value("dueUtcMillis", std::int64_t{0});
            n.title = item.value("title", "");
            n.text = item.value("text", "");
            const auto colour = item.value("colour", std::vector<float>{1, 1, 1});
            // Any other number of components leaves the struct's own default colour.
            if (colour.size() == 3) {
                n.red = colour[0];
                n.green = colour[1];
                n.blue = colour[2];
            }
            n.icon = item.value("icon", "");
            // Added only once every field has been read, so a throw leaves no half-filled entry
            // behind.
            pending.push_back(std::move(n));
        } catch (const nlohmann::json::exception&) {
            Log::Write("Notifications: ignoring an unreadable entry of ", path);
        }
    }
}

void DesktopNotifications::Send(double delaySeconds, const std::string& title,
                                const std::string& text, float red, float green, float blue,
                                const std::string& icon) {
    ScheduledNotification n;
    n.delaySeconds = delaySeconds;
    // Stored as an absolute time, so it stays meaningful after a restart: 1.5 s at 10000 gives
    // 11500.
    n.dueUtcMillis = now() + static_cast<std::int64_t>(std::llround(delaySeconds * 1000));
    n.title = title;
    n.text = text;
    n.red = red;
    n.green = green;
    n.blue = blue;
    n.icon = icon;
    pending.push_back(n);
    Save();
    Log::Write("Notifications: \"", title, "\" / \"", text, "\" scheduled in ", delaySeconds, " s");
}

void DesktopNotifications::CancelAll() {
    const std::size_t count = pending.size();
    pending.clear();
    Save();
    Log::Write("Notifications: cancelled ", count);
}

std::vector<ScheduledNotification> DesktopNotifications::TakeDue() {
    // Read once, so that all entries are judged against the same moment.
    const std::int64_t t = now();
    std::vector<ScheduledNotification> due;
    // The predicate also collects: each due entry is copied to due, in scheduling order, before it
    // is erased. An entry due exactly at t counts as due.
    std::erase_if(pending, [&](const ScheduledNotification& n) {
        if (n.dueUtcMillis > t) return false;
        due.push_back(n);
        return true;
    });
    // Nothing was removed, so the file needs no rewrite.
    if (due.empty()) return due;
    for (const auto& n : due)
        Log::Write("Notifications: \"", n.title, "\" came due while the game was closed");
    Save();
    return due;
}

void DesktopNotifications::Save() const {
    auto list = nlohmann::json::array();
    // The keys and value types must match what the constructor reads back.
    for (const auto& n : pending)
        list.push_back({{"delaySeconds", n.delaySeconds},
                        {"dueUtcMillis", n.dueUtcMillis},
                        {"title", n.title},
                        {"text", n.text},
                        {"colour", {n.red, n.green, n.blue}},
                        {"icon", n.icon}});
    std::string error;
    // Strings with invalid UTF-8 would make dump throw by default; replace substitutes the bad
    // bytes instead.
    const bool ok = Files::WriteAtomic(
        path, list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &error);
    if (!ok && !failureLogged) Log::Write("Notifications: ", error);
    // Cleared by a successful write, so a run of failures is logged once and a later one is logged
    // anew.
    failureLogged = !ok;
}

}  // namespace engine
