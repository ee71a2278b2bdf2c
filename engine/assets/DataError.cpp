/*
 * Formats data faults as single lines and collects them, logging each as it is added.
 */
#include "engine/assets/DataError.h"

#include "engine/core/Log.h"

namespace engine {

std::string DataError::ToString() const {
    std::string s = file;
    s += ": ";
    s += path.empty() ? "/" : path;
    if (!key.empty()) s += " [" + key + "]";
    s += ": " + message;
    return s;
}

void DataErrors::Add(std::string file, std::string path, std::string key, std::string message) {
    errors_.push_back({std::move(file), std::move(path), std::move(key), std::move(message)});
    // The arguments have been moved from, so the stored entry is logged.
    Log::Line(errors_.back().ToString());
}

}  // namespace engine
