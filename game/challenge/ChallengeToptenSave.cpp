#include "game/challenge/ChallengeToptenSave.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/challenge/ChallengeToptenPlayer.h"
#include "game/data/SaveManager.h"

namespace tw {

ChallengeToptenSave::ChallengeToptenSave(engine::KeyValueStore* store_, std::string key)
    : store(store_), cipherKey(std::move(key)) {
    if (cipherKey.size() != 16) {
        engine::Log::Write(
            "ChallengeToptenSave: the cipher key setting is not 16 bytes; using the default");
        cipherKey = kDefaultCipherKey;
    }
}

engine::KeyValueStore& ChallengeToptenSave::Store() const {
    return store ? *store : engine::Platform::Store();
}

void ChallengeToptenSave::Load() {
    json.reset();
    const std::string text = Store().GetString(kToptenKey, "");
    if (text.empty()) return;
    std::string why = "it does not decipher";
    if (auto plain = SaveManager::RijndaelDecrypt(text, cipherKey))
        json = ChallengeToptenSaveModel::FromText(*plain, why);
    if (json)
        for (std::size_t i = 0; i < json->players.size(); ++i)
            if (!ChallengeToptenPlayer::FromRowString(json->players[i])) {
                why = "row " + std::to_string(i + 1) + " is malformed";
                json.reset();
                break;
            }
    if (!json) KeepUnreadable(text, why);
}

void ChallengeToptenSave::KeepUnreadable(const std::string& text, const std::string& why) {
    auto& kv = Store();
    std::string key = kUnreadableKey;
    for (int n = 2; kv.HasKey(key); ++n) {
        if (kv.GetString(key) == text) {
            engine::Log::Write("ChallengeToptenSave: the stored table is unreadable (", why,
                               "); it is already kept under \"", key, "\"");
            return;
        }
        key = std::string(kUnreadableKey) + "." + std::to_string(n);
    }
    kv.SetString(key, text);
    engine::Log::Write("ChallengeToptenSave: the stored table is unreadable (", why,
                       "); a new table is made and the old text is kept under \"", key, "\"");
}

void ChallengeToptenSave::Save() {
    if (!json) return;
    Store().SetString(kToptenKey, SaveManager::RijndaelEncrypt(json->ToText(), cipherKey));
}

std::int64_t ChallengeToptenSave::PeriodEnd(std::int64_t lastupdate, int type,
                                            const engine::Clock& clock) {
    engine::CivilTime day = clock.ToLocal(lastupdate);
    day.day += (type == 1 ? 4 : 7) - day.weekday;
    day.hour = day.minute = day.second = day.millisecond = 0;
    return clock.LocalToUtcSeconds(day);
}

bool ChallengeToptenSave::IsExpired(const ChallengeToptenSaveModel& model, std::int64_t now,
                                    const engine::Clock& clock) {
    if (now - model.lastupdate > kMaxAgeSeconds) return true;
    const int today = clock.ToLocal(now).weekday;
    if (model.type == 1 && today > 3) return true;
    if (model.type == 2 && today <= 3) return true;
    // A table last grown in an earlier period of the same kind (six days ago, say) is over
    // too, although its weekday matches again.
    return (model.type == 1 || model.type == 2) &&
           now >= PeriodEnd(model.lastupdate, model.type, clock);
}

bool ChallengeToptenSave::CheckIsExpired(std::int64_t now, const engine::Clock& clock) const {
    return json && IsExpired(*json, now, clock);
}

}  // namespace tw
