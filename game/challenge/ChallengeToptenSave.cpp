/*
 * Loads the ranking table from the key-value store, writes it back and judges when its period has
 * run out. Load deciphers the text, checks its nesting, parses the JSON and tries the rows,
 * leaving the result in json, which Save and CheckIsExpired then work on. A table that fails one
 * of these steps leaves json empty. The expiry rules are static and take the time and the clock as
 * arguments.
 */
#include "game/challenge/ChallengeToptenSave.h"

#include "engine/core/JsonNesting.h"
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
    auto& kv = Store();
    const std::string text = kv.GetString(kToptenKey, "");
    if (text.empty()) {
        // A value of another kind reads as empty; it is kept too before a new table replaces it.
        if (kv.HasKey(kToptenKey) && kv.GetString(kToptenKey, "?") == "?")
            KeepUnreadable(kv.RawText(kToptenKey), "it is not a text");
        return;
    }
    std::string why = "it does not decipher";
    if (auto plain = SaveManager::RijndaelDecrypt(text, cipherKey)) {
        if (engine::JsonNesting::Sane(*plain))
            json = ChallengeToptenSaveModel::FromText(*plain, why);
        else
            why = "it nests too deep";
    }
    // Each row is parsed only as a test and the result is dropped, so json->players keeps its
    // strings. One bad row rejects the whole table.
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
    const std::string where = Store().KeepAside(kUnreadableName, text);
    engine::Log::Write("ChallengeToptenSave: the stored table is unreadable (", why,
                       "); a new table is made and the old text is kept as ",
                       where.empty() ? "nowhere (it could not be written)" : where);
}

void ChallengeToptenSave::Save() {
    // Without a table nothing is written, so the stored text stays as it is.
    if (!json) return;
    Store().SetString(kToptenKey, SaveManager::RijndaelEncrypt(json->ToText(), cipherKey));
}

// Moves the day from lastupdate's weekday on to Thursday (4) for type 1, else to the next Sunday
// (7): Tuesday (2) gives +2, Friday (5) also +2. The sum can pass the month's end, so
// LocalToUtcSeconds has to accept a day such as 32.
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
    // Type 1 is over from Thursday on, type 2 from Sunday on; a table of another type ends by age
    // alone.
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
