/*
 * Holds the preferences in memory as one JSON object and writes the whole object out after a
 * change. Load fills values once, in the constructor, and the getters read only that copy. Save
 * turns it into text and either replaces the file itself or, when writing behind, leaves the text
 * in pending_ for WriterLoop. The writer's results come back through fields under mutex_, and
 * ReportWritten brings them to the calling thread. No lock covers values and lastWriteOk, so
 * callers must not use one store from several threads at once.
 */
#include "engine/platform/FileKeyValueStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonText.h"

namespace engine {

FileKeyValueStore::FileKeyValueStore(std::string dataDir)
    : folder(std::move(dataDir)), path(Files::Join(folder, kFileName)) {
    // Said at start, once: the player keeps playing, but should know before investing time.
    if (!Files::MakeDirs(folder) || ::access(folder.c_str(), W_OK) != 0) {
        Log::Write("FileKeyValueStore: the data folder ", folder,
                   " cannot be written; progress will not be kept");
        // Also makes the next Set write even an unchanged value.
        lastWriteOk = false;
    }
    Load();
}

void FileKeyValueStore::Load() {
    // A missing file is an ordinary first start, so nothing is kept aside or logged.
    if (!Files::Exists(path)) return;
    const auto text = Files::ReadText(path);
    if (!text) {
        KeepAside("cannot be read");
        return;
    }
    if (!JsonNesting::Sane(*text)) {
        KeepAside("nests deeper than " + std::to_string(JsonNesting::kSaneDepth) + " levels");
        return;
    }
    auto parsed = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    // A failed parse gives a discarded value, which is no object either, so one test covers both;
    // a file holding [1] parses but ends here too.
    if (!parsed.is_object()) {
        KeepAside(parsed.is_discarded() ? "is not valid JSON" : "is not a JSON object");
        return;
    }
    values = std::move(parsed);
}

void FileKeyValueStore::KeepAside(const std::string& reason) {
    // link() refuses an existing name, so an older kept file is never replaced.
    for (int n = 1; n < 10000; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        // The second name is made before the first is removed, so the bytes have a name at every
        // moment.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            Log::Write("FileKeyValueStore: ", path, " ", reason, "; kept as ", aside,
                       " and starting empty");
            return;
        }
        if (errno != EEXIST) {
            Log::Write("FileKeyValueStore: ", path, " ", reason, " and cannot be kept aside (",
                       std::strerror(errno), "); starting empty");
            return;
        }
    }
    Log::Write("FileKeyValueStore: ", path, " ", reason, "; too many kept files, starting empty");
}

void FileKeyValueStore::Save() {
    text.clear();
    JsonText::Value(text, values);
    if (!WritesBehind()) {
        std::string error;
        const bool ok = Files::WriteAtomic(path, text, &error);
        Report(ok, error);
        return;
    }
    ReportWritten();
    {
        // The text changes places with the older pending one, so that all three keep their room.
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.swap(text);
        hasPending_ = true;
    }
    changed_.notify_all();
}

void FileKeyValueStore::Report(bool ok, const std::string& error) {
    // Once per spell of failures: a folder that cannot be written fails every save alike.
    if (!ok && lastWriteOk)
        Log::Write("FileKeyValueStore: ", error,
                   "; progress will not be kept until the data folder can be written");
    if (ok && !lastWriteOk) Log::Write("FileKeyValueStore: ", path, " is written again");
    lastWriteOk = ok;
}

// Takes the results under the lock and logs after releasing it. Say lastWriteOk is true and two
// writes ended, the first failing: failed and latestOk are both true, so the fault is logged, then
// the recovery, and lastWriteOk ends true.
void FileKeyValueStore::ReportWritten() {
    bool failed = false, latestOk = true;
    std::string error;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!written_) return;
        written_ = false;
        failed = failedSince_;
        failedSince_ = false;
        latestOk = latestOk_;
        error.swap(writeError_);
    }
    // A failure is told even when a later write went well before anyone looked.
    if (failed) Report(false, error);
    if (latestOk) Report(true, error);
}

// Writes with the lock released, so that Save can queue another text meanwhile. If A is being
// written when B and then C arrive, C replaces B and is written next.
void FileKeyValueStore::WriterLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return hasPending_ || stop_; });
        // Tested instead of stop_, so that a text still pending at the stop gets written first.
        if (!hasPending_) return;
        writing_.swap(pending_);
        hasPending_ = false;
        // Set in the same locked stretch that clears hasPending_; otherwise Flush could take the
        // writer for idle before the write was done.
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool ok = Files::WriteAtomic(path, writing_, &error);
        lock.lock();
        busy_ = false;
        if (!ok) {
            failedSince_ = true;
            writeError_.swap(error);
        }
        latestOk_ = ok;
        written_ = true;
        // The writer and a waiting Flush share this condition, so all are woken.
        changed_.notify_all();
    }
}

void FileKeyValueStore::Flush() {
    if (!WritesBehind()) return;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !hasPending_ && !busy_; });
    }
    ReportWritten();
}

void FileKeyValueStore::SetWriteBehind(bool on) {
    if (on == WritesBehind()) return;
    if (on) {
        // No writer runs yet, so no lock is needed; a true left by an earlier stop would let the
        // new thread return as soon as nothing was pending.
        stop_ = false;
        writer_ = std::thread([this] { WriterLoop(); });
        return;
    }
    Flush();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    // Joining is also what turns WritesBehind false, so later saves write directly.
    writer_.join();
    ReportWritten();
}

FileKeyValueStore::~FileKeyValueStore() {
    // Destroying a thread that is still joinable would terminate the program.
    SetWriteBehind(false);
}

bool FileKeyValueStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

std::string FileKeyValueStore::GetString(const std::string& key,
                                         const std::string& fallback) const {
    const auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

void FileKeyValueStore::SetString(const std::string& key, const std::string& value) {
    const auto it = values.find(key);
    // The file holds it already (or a write on its way does): no rewrite, no fsync. A failed
    // write is always tried again.
    if (WritesBehind()) ReportWritten();
    if (lastWriteOk && it != values.end() && it->is_string() &&
        it->get_ref<const std::string&>() == value)
        return;
    // A text replacing a text keeps its room.
    if (it != values.end() && it->is_string())
        it->get_ref<std::string&>().assign(value);
    else
        values[key] = value;
    Save();
}

int FileKeyValueStore::GetInt(const std::string& key, int fallback) const {
    const auto it = values.find(key);
    if (it == values.end() || !it->is_number_integer()) return fallback;
    const auto wide = it->get<std::int64_t>();
    // An unsigned value can turn negative in wide: 18446744073709551615 becomes -1 and would pass
    // the range test below, so it is compared as unsigned first.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
        return fallback;
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(wide);
}

void FileKeyValueStore::SetInt(const std::string& key, int value) {
    if (WritesBehind()) ReportWritten();
    // A stored 5.0 is not an integer, so setting 5 replaces it and saves.
    if (const auto it = values.find(key);
        lastWriteOk && it != values.end() && it->is_number_integer() && *it == value)
        return;
    values[key] = value;
    Save();
}

void FileKeyValueStore::Remove(const std::string& key) {
    if (values.erase(key) > 0) Save();
}

std::string FileKeyValueStore::RawText(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) return "";
    // A text comes out with its JSON quotes; invalid UTF-8 is replaced, where the default handler
    // would throw.
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Looks for an equal copy before making one. If a-1 holds another text, this one goes to a-2, and
// handing it in again returns a-2 without a write. The result is empty when the write fails or the
// numbers up to 9999 are used up.
std::string FileKeyValueStore::KeepAside(const std::string& name, const std::string& text) {
    for (int n = 1; n < 10000; ++n) {
        const std::string where = Files::Join(folder, name + "-" + std::to_string(n));
        if (const auto old = Files::ReadBytes(where)) {
            if (*old == text) return where;
            continue;
        }
        // Something that cannot be read, such as a folder, has the name; it is left alone.
        if (Files::Exists(where)) continue;
        return Files::WriteAtomic(where, text) ? where : "";
    }
    return "";
}

}  // namespace engine
