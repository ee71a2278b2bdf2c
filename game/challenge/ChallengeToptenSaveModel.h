#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tw {

// The stored ranking table: the period kind, the team number, the rivals' row strings and the
// time of the last growth step.
class ChallengeToptenSaveModel {
  public:
    int type = 0;  // 1: Sunday to Wednesday, 2: Thursday to Saturday
    int group = 0;
    std::vector<std::string> players;
    std::int64_t lastupdate = 0;  // Unix seconds, UTC

    // Compact JSON, members in declaration order.
    std::string ToText() const;
    // Nothing (with the reason) when the text is no JSON object or a field has the wrong kind.
    static std::optional<ChallengeToptenSaveModel> FromText(const std::string& text,
                                                            std::string& why);
};

}  // namespace tw
