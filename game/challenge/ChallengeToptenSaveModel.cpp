#include "game/challenge/ChallengeToptenSaveModel.h"

namespace tw {

std::string ChallengeToptenSaveModel::ToText() const {
    nlohmann::ordered_json j;
    j["type"] = type;
    j["group"] = group;
    j["players"] = players;
    j["lastupdate"] = lastupdate;
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChallengeToptenSaveModel> ChallengeToptenSaveModel::FromText(const std::string& text,
                                                                           std::string& why) {
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "it is not a JSON object";
        return std::nullopt;
    }
    ChallengeToptenSaveModel m;
    auto number = [&](const char* key, auto& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) {
            why = std::string("\"") + key + "\" is not a number";
            return false;
        }
        out = it->template get<std::remove_reference_t<decltype(out)>>();
        return true;
    };
    if (!number("type", m.type) || !number("group", m.group) || !number("lastupdate", m.lastupdate))
        return std::nullopt;
    if (auto it = j.find("players"); it != j.end()) {
        if (!it->is_array()) {
            why = "\"players\" is not an array";
            return std::nullopt;
        }
        for (const auto& row : *it) {
            if (!row.is_string()) {
                why = "a row of \"players\" is not text";
                return std::nullopt;
            }
            m.players.push_back(row.get<std::string>());
        }
    }
    return m;
}

}  // namespace tw
