#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/PlayerData.h"
#include "game/data/PlayerDataJson.h"

namespace engine {
class KeyValueStore;
}

namespace tw {

// Owns the one player record: loads it at construction, offers the operations that change it
// and writes it back, enciphered, under the store key "save".
class SaveManager {
  public:
    static constexpr const char* kDefaultCipherKey = "Qw7#tPe2Vb9!kR4m";
    static constexpr const char* kSaveKey = "save";
    // Where an unreadable or repaired record's text is kept: a file of its own beside the
    // store, "save.unreadable-<n>", written once.
    static constexpr const char* kUnreadableName = "save.unreadable";
    // Older builds kept them in the store under this key, then ".2", ".3"...; they are moved
    // out at load.
    static constexpr const char* kUnreadableKey = "save.unreadable";
    // Coins and diamonds stop at plus or minus this; far below the 32-bit edge, so that sums
    // of a count and a reward never wrap.
    static constexpr int kMaxCount = 1'000'000'000;
    // A level beyond this is read as this one (the level list loops long before).
    static constexpr int kMaxLevel = 1'000'000;

    // Loads (or creates) the record. Without a store the platform's store is used at each
    // access; a cipher key that is not 16 bytes is refused (logged) for the default.
    explicit SaveManager(engine::KeyValueStore* store = nullptr,
                         std::string cipherKey = kDefaultCipherKey);

    PlayerData playerData;

    // Base64 of AES-128-ECB/PKCS#7 over the UTF-8 text, and back; nothing when the text is no
    // Base64, does not decipher or the key is not 16 bytes.
    static std::string RijndaelEncrypt(std::string_view pString, std::string_view pKey);
    static std::optional<std::string> RijndaelDecrypt(std::string_view pString,
                                                      std::string_view pKey);

    void LoadData();
    // Writes the record. The store may write it behind, on a thread of its own: a change that
    // is announced (coins, diamonds, a level won) waits for the saves before it to be on disk,
    // so that a kill at any moment loses at most the last change announced.
    void SaveData();
    void WaitForSaves();
    static PlayerDataJson CreateNewData();
    static void FixPlayerData(PlayerDataJson& json);
    void ClearData();
    void CheckPlayDay();

    // The stored form of the current record, as SaveData writes it.
    PlayerDataJson ToStored() const;
    // The text of ToStored, written into out (its room reused) without building the stored form.
    void WriteStoredText(std::string& out) const;
    const std::string& CipherKey() const { return cipherKey; }
    // The store the record lives in (null: the platform's), for records kept beside it.
    engine::KeyValueStore* GetStore() const { return store; }

    int GetCoin() const { return playerData.coin.GetValue(); }
    int GetDiamond() const { return playerData.diamond.GetValue(); }
    int GetHighScore() const { return playerData.highscore.GetValue(); }
    int GetWeaponEquiped() const { return playerData.weaponequiped.GetValue(); }
    void ChangeCoin(int change, const std::string& origin);
    void ChangeDiamond(int change);

    bool IsWeaponUnlocked(int id) const;
    void SetWeaponUnlock(int id);
    void SetWeaponEquiped(int id);
    int GetAdWeaponViewCount(int id) const;
    void AddAdWeaponViewCount(int id);

    void AddAchievementCount(int id);
    int GetAchievementCount(int id) const;
    bool IsAchievementLocked(int id) const;
    void SetAchievementLock(int id);
    int CountAchievementLock() const;

    bool IsVIP() const;
    void SetVIP();
    bool IsFirstLottery() const;
    void SetFirstLottery();
    bool IsFirstFourPickOne() const;
    void SetFirstFourPickOne();
    bool IsFirstGame() const;
    void SetFirstGame();
    bool IsFirstTryWeapon() const;
    void SetFirstTryWeapon();
    void NoFirstTryWeapon();

    const std::string& GetLastSinginDate() const { return playerData.last_signin_date; }
    void SetLastSinginDate(const std::string& date);
    int GetTotalSignin() const { return playerData.total_signin_count; }
    void AddTotalSignin();
    void SetTotalSignin(int count) { playerData.total_signin_count = count; }
    bool IsSignin() const;
    void SetIsSigin(int i);

    bool IsNewWeapon(int id) const;
    void AddNewWeapon(int id);
    void RemoveNewWeapon(int id);
    bool IsNewAchiment(int id) const;
    void AddNewAchiment(int id);
    void RemoveNewAchiment(int id);

    // Lottery indexes are 0 to 2; others read 0 and are not counted.
    int GetWeaponLotteryCount(int index) const;
    void AddWeaponLotteryCount(int index);

    const std::string& GetLastWeaponLotteryDate() const {
        return playerData.last_weaponLottery_date;
    }
    void SetLastWeaponLotteryDate(const std::string& date);
    const std::string& GetLastFreeLotteryDate() const { return playerData.last_freeLottery_date; }
    void SetLastFreeLotteryDate(const std::string& date);
    bool IsFinishFirstLevel() const;
    void SetFinishaFirstLevel();

  private:
    engine::KeyValueStore& Store() const;
    // Reads the stored text into a stored-form record; nothing (with the reason) if unreadable.
    // Fields that do not read take their defaults, each noted in repairs.
    std::optional<PlayerDataJson> ReadStored(const std::string& text, std::string& why,
                                             std::vector<std::string>& repairs) const;
    // Where the text went, for the log line.
    std::string KeepAside(const std::string& text);
    void MoveKeptTextsOut();
    void FromStored(const PlayerDataJson& json);

    engine::KeyValueStore* store;
    std::string cipherKey;
    // Room kept between saves (the text, its cipher, its Base64), so that saving while the game
    // plays allocates nothing once a record has been as long.
    std::string plain_, cipher_, encoded_;
};

}  // namespace tw
