#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/challenge/ChallengeToptenSaveModel.h"

namespace engine {
class Clock;
class KeyValueStore;
}  // namespace engine

namespace tw {

class ChallengeToptenManager;

// Reads and writes the ranking table under the store key "topten", enciphered like the save
// record but under a key of its own, and says when a table's period is over.
class ChallengeToptenSave {
  public:
    static constexpr const char* kDefaultCipherKey = "Hn3$uYc8Ds5^jT6p";
    static constexpr const char* kToptenKey = "topten";
    // The name under which a table that cannot be read is kept, outside the store, before a
    // new one replaces it.
    static constexpr const char* kUnreadableName = "topten.unreadable";
    // One week and almost an hour: older than this a table is over whatever the weekday.
    static constexpr std::int64_t kMaxAgeSeconds = 608399;

    // Without a store the platform's is used at each access; a key that is not 16 bytes is
    // refused (logged) for the default.
    explicit ChallengeToptenSave(engine::KeyValueStore* store = nullptr,
                                 std::string cipherKey = kDefaultCipherKey);

    std::optional<ChallengeToptenSaveModel> json;
    ChallengeToptenManager* toptenManager = nullptr;

    // Loads the stored table into json; an unreadable one is kept aside and reads as none.
    void Load();
    void Save();
    bool CheckIsExpired(std::int64_t now, const engine::Clock& clock) const;

    // 1 from Sunday to Wednesday (weekday 0 to 3), else 2.
    static int KindOfDay(int weekday) { return weekday < 4 ? 1 : 2; }
    // The UTC instant of 00:00 local on the day the period holding lastupdate ends.
    static std::int64_t PeriodEnd(std::int64_t lastupdate, int type, const engine::Clock& clock);
    static bool IsExpired(const ChallengeToptenSaveModel& model, std::int64_t now,
                          const engine::Clock& clock);

  private:
    engine::KeyValueStore& Store() const;
    void KeepUnreadable(const std::string& text, const std::string& why);

    engine::KeyValueStore* store;
    std::string cipherKey;
};

}  // namespace tw
