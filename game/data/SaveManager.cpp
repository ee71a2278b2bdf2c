/*
 * Keeps the player's progress in memory and moves it to and from one enciphered JSON text in the
 * key-value store. Loading takes the text through Base64, AES and the JSON parser into the stored
 * form, corrects it there and copies it into playerData; saving goes straight from playerData to
 * text. One field macro drives both directions, so the overload sets at the top have to cover each
 * field type it lists. Many operations change playerData and save at once, while the ad-view and
 * achievement counters stay in memory until a later save.
 */
#include "game/data/SaveManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/TimeService.h"

namespace tw {
namespace {

int ToStored(const FakeInt& v) {
    return v.GetValue();
}
int ToStored(int v) {
    return v;
}
const std::string& ToStored(const std::string& v) {
    return v;
}
const std::vector<int>& ToStored(const std::vector<int>& v) {
    return v;
}
std::vector<int> ToStored(const std::vector<FakeInt>& v) {
    std::vector<int> out;
    out.reserve(v.size());
    for (const auto& f : v) out.push_back(f.GetValue());
    return out;
}
// Each pair becomes one "key,value" text in ascending key order, so {7:2, 3:1} gives ["3,1",
// "7,2"]. FromStored for maps splits the texts at the comma again.
std::vector<std::string> ToStored(const std::map<int, int>& m) {
    std::vector<std::string> out;
    out.reserve(m.size());
    for (const auto& [key, value] : m)
        out.push_back(std::to_string(key) + "," + std::to_string(value));
    return out;
}

// The stored text of each kind of field, as the stored form's JSON text has it.
void WriteStored(std::string& out, int v) {
    engine::JsonText::Int(out, v);
}
void WriteStored(std::string& out, const FakeInt& v) {
    engine::JsonText::Int(out, v.GetValue());
}
void WriteStored(std::string& out, const std::string& v) {
    engine::JsonText::String(out, v);
}
// The element overloads have to stay declared above this template: for int and std::string
// elements the call is looked up where the template is defined, so a later overload would not be
// found.
template <typename T>
void WriteStored(std::string& out, const std::vector<T>& v) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0) out += ',';
        WriteStored(out, v[i]);
    }
    out += ']';
}
// Has to give the same entries as ToStored for maps, but builds them on the stack so that no
// string is allocated per pair.
void WriteStored(std::string& out, const std::map<int, int>& m) {
    out += '[';
    bool first = true;
    for (const auto& [key, value] : m) {
        if (!first) out += ',';
        first = false;
        // A 32-bit int takes at most 11 characters with its sign, so key, comma and value need at
        // most 23 of the 32.
        char entry[32];
        char* end = std::to_chars(entry, entry + 12, key).ptr;
        *end++ = ',';
        end = std::to_chars(end, entry + sizeof entry, value).ptr;
        engine::JsonText::String(out,
                                 std::string_view(entry, static_cast<std::size_t>(end - entry)));
    }
    out += ']';
}

// Accepts a text only when the whole of it is one int: "-3" reads, while "", "12x", " 5", "+5" and
// a number beyond the int range are refused. On failure out keeps the value it had.
bool ParseDecimal(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

void FromStored(int v, FakeInt& out) {
    out.SetValue(v);
}
void FromStored(int v, int& out) {
    out = v;
}
void FromStored(const std::string& v, std::string& out) {
    out = v;
}
void FromStored(const std::vector<int>& v, std::vector<int>& out) {
    out = v;
}
void FromStored(const std::vector<int>& v, std::vector<FakeInt>& out) {
    out.assign(v.begin(), v.end());
}
// "id,count" texts; a repeated id keeps its first entry, a malformed text is left out.
void FromStored(const std::vector<std::string>& v, std::map<int, int>& out) {
    // The target may still hold the previous record when a load is repeated, and emplace below
    // would let those old entries win.
    out.clear();
    for (const auto& text : v) {
        const auto comma = text.find(',');
        int key = 0, value = 0;
        // The split is at the first comma, so "5,2,1" leaves "2,1" as its value, which
        // ParseDecimal refuses because it does not end after the 2.
        if (comma == std::string::npos ||
            !ParseDecimal(std::string_view(text).substr(0, comma), key) ||
            !ParseDecimal(std::string_view(text).substr(comma + 1), value)) {
            engine::Log::Write("SaveManager: left out the malformed map entry \"", text, "\"");
            continue;
        }
        out.emplace(key, value);
    }
}

// Counts stop at the limit rather than wrap to a huge debt.
int SaturatedCount(int value, int change) {
    // The sum is taken in 64 bits, where two ints cannot overflow, and is clamped before it is
    // narrowed: 999,999,900 + 500 gives 1,000,000,000.
    const auto sum = static_cast<std::int64_t>(value) + change;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, -SaveManager::kMaxCount, SaveManager::kMaxCount));
}

// Adding 0 sends a loaded count through the same limits as a changed one; what only names the
// count in the log line.
int ClampCount(int value, const char* what) {
    const int clamped = SaturatedCount(value, 0);
    if (clamped != value)
        engine::Log::Write("SaveManager: ", value, " ", what, " is beyond the limit; set to ",
                           clamped);
    return clamped;
}

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Takes out one occurrence and keeps the order of the rest; an id that is not listed changes
// nothing.
void RemoveFirst(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

}  // namespace

SaveManager::SaveManager(engine::KeyValueStore* store_, std::string key)
    : store(store_), cipherKey(std::move(key)) {
    // This check has to come before LoadData, which deciphers with the key at once; SaveData
    // relies on it later without checking again.
    if (cipherKey.size() != 16) {
        engine::Log::Write(
            "SaveManager: the cipher key setting is not 16 bytes; using the default");
        cipherKey = kDefaultCipherKey;
    }
    LoadData();
}

engine::KeyValueStore& SaveManager::Store() const {
    return store ? *store : engine::Platform::Store();
}

std::string SaveManager::RijndaelEncrypt(std::string_view pString, std::string_view pKey) {
    const std::string cipher = engine::Crypto::Aes128EcbEncrypt(pString, pKey);
    // Padding gives even an empty text one whole block, so an empty cipher can only mean that the
    // encryption failed.
    if (cipher.empty()) return "";
    return engine::Crypto::Base64Encode(cipher);
}

std::optional<std::string> SaveManager::RijndaelDecrypt(std::string_view pString,
                                                        std::string_view pKey) {
    auto bytes = engine::Crypto::Base64Decode(pString);
    if (!bytes) return std::nullopt;
    return engine::Crypto::Aes128EcbDecrypt(*bytes, pKey);
}

// Goes through the layers in order, decipher, parse, then the object check, and why names the
// first that fails. Only a text that passes all three reaches Repaired, so repairs stays empty
// whenever nothing is returned.
std::optional<PlayerDataJson> SaveManager::ReadStored(const std::string& text, std::string& why,
                                                      std::vector<std::string>& repairs) const {
    auto plain = RijndaelDecrypt(text, cipherKey);
    if (!plain) {
        why = "it does not decipher";
        return std::nullopt;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value instead,
    // tested next.
    auto j = nlohmann::json::parse(*plain, nullptr, false);
    if (j.is_discarded()) {
        why = "it is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        why = "the record is not a JSON object";
        return std::nullopt;
    }
    // A fresh record supplies the defaults, so a level that does not read becomes 1 rather than 0.
    return PlayerDataJson::Repaired(j, CreateNewData(), repairs);
}

std::string SaveManager::KeepAside(const std::string& text) {
    const std::string where = Store().KeepAside(kUnreadableName, text);
    return where.empty() ? "nowhere (it could not be written)" : where;
}

void SaveManager::MoveKeptTextsOut() {
    // Older builds kept unreadable texts under store keys, rewritten with every save.
    auto& kv = Store();
    int moved = 0;
    // The first key has no number and later ones count from 2: "save.unreadable",
    // "save.unreadable.2", and so on until a key is missing.
    for (int n = 1;; ++n) {
        const std::string key = n == 1 ? std::string(kUnreadableKey)
                                       : std::string(kUnreadableKey) + "." + std::to_string(n);
        if (!kv.HasKey(key)) break;
        // The raw text stands in when the value is not a string. The key is removed only after
        // KeepAside has returned a name, so a failed write does not lose the text.
        if (kv.KeepAside(kUnreadableName, kv.GetString(key, kv.RawText(key))).empty()) break;
        kv.Remove(key);
        ++moved;
    }
    if (moved > 0)
        engine::Log::Write("SaveManager: moved ", moved,
                           " kept-aside record texts out of the store into files of their own");
}

// Fills playerData from the store, or from a new record when nothing usable is stored. The record
// itself is not written back here: corrections and the day count reach the store with the next
// SaveData.
void SaveManager::LoadData() {
    MoveKeptTextsOut();
    auto& kv = Store();
    const std::string text = kv.GetString(kSaveKey, "");
    std::optional<PlayerDataJson> loaded;
    // Two fallbacks tell the cases apart: a stored empty string comes back as "" for both, whereas
    // a value that is not a string comes back as the fallback, here "?". The raw value is kept
    // aside because the next save replaces it.
    if (text.empty() && kv.HasKey(kSaveKey) && kv.GetString(kSaveKey, "?") == "?") {
        engine::Log::Write(
            "SaveManager: the stored record is not a text; a new record is started "
            "and the old value is kept as ",
            KeepAside(kv.RawText(kSaveKey)));
    } else if (!text.empty()) {
        std::string why;
        std::vector<std::string> repairs;
        loaded = ReadStored(text, why, repairs);
        // KeepAside does its writing while the log arguments are evaluated, so dropping this log
        // line would also drop the copy of the old text.
        if (!loaded)
            engine::Log::Write("SaveManager: the stored record is unreadable (", why,
                               "); a new record is started and the old text is kept as ",
                               KeepAside(text));
        for (const auto& r : repairs) engine::Log::Write("SaveManager: repaired the record: ", r);
        if (!repairs.empty())
            engine::Log::Write("SaveManager: the record as it was is kept as ", KeepAside(text));
    }
    PlayerDataJson record;
    if (loaded) {
        record = std::move(*loaded);
        FixPlayerData(record);
    } else {
        record = CreateNewData();
        // Fires whenever no record could be loaded, which includes an unreadable one and not just
        // a first start.
        EventManager::TriggerEvent(EVENT_TYPE::OnFirstOpen);
    }
    FromStored(record);
    CheckPlayDay();
    // Has to follow FromStored, since IsWeaponUnlocked reads playerData. With weapons {1, 3} and
    // weapon 5 equipped, weapon 1 is equipped instead.
    if (!IsWeaponUnlocked(playerData.weaponequiped.GetValue()))
        playerData.weaponequiped.SetValue(1);
}

void SaveManager::FromStored(const PlayerDataJson& json) {
// The ::tw:: qualification is needed because the member FromStored hides the free overloads of
// that name; ToStored below needs it for the same reason.
#define TW_FROM_STORED(name) ::tw::FromStored(json.name, playerData.name);
    TW_PLAYER_DATA_FIELDS(TW_FROM_STORED)
#undef TW_FROM_STORED
}

PlayerDataJson SaveManager::ToStored() const {
    PlayerDataJson json;
#define TW_TO_STORED(name) json.name = ::tw::ToStored(playerData.name);
    TW_PLAYER_DATA_FIELDS(TW_TO_STORED)
#undef TW_TO_STORED
    return json;
}

// Uses the same field list as ToStored and FromStored, with each field's own name as its JSON key,
// so a field added to the list is loaded and saved together. Renaming a field changes its key, and
// existing records would no longer supply it.
void SaveManager::WriteStoredText(std::string& out) const {
    out.clear();
    out += '{';
    bool first = true;
    auto field = [&](const char* name, const auto& value) {
        if (!first) out += ',';
        first = false;
        engine::JsonText::Key(out, name);
        WriteStored(out, value);
    };
#define TW_WRITE_STORED(name) field(#name, playerData.name);
    TW_PLAYER_DATA_FIELDS(TW_WRITE_STORED)
#undef TW_WRITE_STORED
    out += '}';
}

void SaveManager::SaveData() {
    // One write of the whole record: the store replaces its file atomically. Text, cipher and
    // Base64 are made in kept room (the cipher key was checked at construction).
    WriteStoredText(plain_);
    if (engine::Crypto::Aes128EcbEncrypt(plain_, cipherKey, cipher_))
        engine::Crypto::Base64Encode(cipher_, encoded_);
    else
        encoded_.clear();
    Store().SetString(kSaveKey, encoded_);
}

// Gives both the first record and the defaults for fields that do not read. Setting lastplayday to
// today keeps CheckPlayDay from counting the day of creation.
PlayerDataJson SaveManager::CreateNewData() {
    PlayerDataJson d;
    d.level = 1;
    d.weapons = {1};
    d.weaponequiped = 1;
    d.vibrate = 1;
    d.bank = -1;
    d.lastplayday = TimeService::GetTimeDay();
    return d;
}

// Works on the stored form before it is copied to playerData. A level of 0 or less becomes 1, an
// empty weapon list becomes {1}, and coins and diamonds are brought within kMaxCount.
void SaveManager::FixPlayerData(PlayerDataJson& json) {
    // Absent lists already read as empty ones.
    if (json.level <= 0) json.level = 1;
    if (json.level > kMaxLevel) {
        engine::Log::Write("SaveManager: level ", json.level, " is beyond the last level, ",
                           kMaxLevel, "; the record plays that one");
        json.level = kMaxLevel;
    }
    json.coin = ClampCount(json.coin, "coins");
    json.diamond = ClampCount(json.diamond, "diamonds");
    if (json.weapons.empty()) json.weapons = {1};
    if (json.weaponequiped <= 0) json.weaponequiped = 1;
}

// Stores a fresh record and loads it like any other, so playerData and the store start again from
// the same state. As the record reads back, OnFirstOpen is not fired.
void SaveManager::ClearData() {
    Store().SetString(kSaveKey, RijndaelEncrypt(CreateNewData().ToText(), cipherKey));
    LoadData();
}

void SaveManager::CheckPlayDay() {
    const int today = TimeService::GetTimeDay();
    // Counts days on which the game was loaded, not days passed: going from day 100 to day 103
    // adds 1. A lastplayday of 0 means no day is known yet, so it is set without counting, and a
    // clock turned back changes nothing.
    if (playerData.lastplayday < today) {
        if (playerData.lastplayday != 0) ++playerData.playday;
        playerData.lastplayday = today;
    }
}

void SaveManager::WaitForSaves() {
    Store().Flush();
}

// Waits for earlier saves before announcing this change. Listeners run before SaveData and already
// read the new count, and changes they make to playerData go into the same save.
void SaveManager::ChangeCoin(int change, const std::string& origin) {
    WaitForSaves();
    playerData.coin.SetValue(SaturatedCount(playerData.coin.GetValue(), change));
    // The event carries the change asked for, not the one applied: at 999,999,990 coins a change
    // of 50 reports 50 although only 10 fit.
    EventManager::TriggerEvent(EVENT_TYPE::OnCoinChanged, origin + "," + std::to_string(change));
    SaveData();
}

void SaveManager::ChangeDiamond(int change) {
    WaitForSaves();
    playerData.diamond.SetValue(SaturatedCount(playerData.diamond.GetValue(), change));
    EventManager::TriggerEvent(EVENT_TYPE::OnDiamondChanged);
    SaveData();
}

bool SaveManager::IsWeaponUnlocked(int id) const {
    return Contains(playerData.weapons, id);
}

// An id already unlocked returns early, so the list holds no duplicates from here and the event
// fires once per weapon. The save is requested before listeners run.
void SaveManager::SetWeaponUnlock(int id) {
    if (IsWeaponUnlocked(id)) return;
    playerData.weapons.push_back(id);
    SaveData();
    EventManager::TriggerEvent(EVENT_TYPE::OnUnlockWeapon, id);
}

void SaveManager::SetWeaponEquiped(int id) {
    playerData.weaponequiped.SetValue(id);
    EventManager::TriggerEvent(EVENT_TYPE::OnChangeWeapon, id);
    SaveData();
}

int SaveManager::GetAdWeaponViewCount(int id) const {
    auto it = playerData.adweapons.find(id);
    return it == playerData.adweapons.end() ? 0 : it->second;
}

// An id not seen before starts at 0, so its first view makes it 1. Changes memory only; the count
// is stored with the next SaveData.
void SaveManager::AddAdWeaponViewCount(int id) {
    ++playerData.adweapons[id];
}

// Counts only ids that already have an entry, unlike AddAdWeaponViewCount, and likewise leaves the
// saving to a later call.
void SaveManager::AddAchievementCount(int id) {
    auto it = playerData.achievements.find(id);
    if (it != playerData.achievements.end()) ++it->second;
}

int SaveManager::GetAchievementCount(int id) const {
    auto it = playerData.achievements.find(id);
    return it == playerData.achievements.end() ? 0 : it->second;
}

// True when the id is in the finished list: despite the name, "locked" here stands for achieved,
// and CountAchievementLock counts the same list.
bool SaveManager::IsAchievementLocked(int id) const {
    return Contains(playerData.achievement_finished, id);
}

void SaveManager::SetAchievementLock(int id) {
    if (IsAchievementLocked(id)) return;
    playerData.achievement_finished.push_back(id);
    SaveData();
    EventManager::TriggerEvent(EVENT_TYPE::OnAchievementUnlock, id);
}

int SaveManager::CountAchievementLock() const {
    return static_cast<int>(playerData.achievement_finished.size());
}

bool SaveManager::IsVIP() const {
    return playerData.vip.GetValue() == 1;
}

void SaveManager::SetVIP() {
    playerData.vip.SetValue(1);
    SaveData();
}

// 0 means it has not happened yet; the matching setter stores 1. The four-pick-one and first-game
// flags work alike.
bool SaveManager::IsFirstLottery() const {
    return playerData.firstLottery.GetValue() == 0;
}

void SaveManager::SetFirstLottery() {
    playerData.firstLottery.SetValue(1);
    SaveData();
}

bool SaveManager::IsFirstFourPickOne() const {
    return playerData.firstFourPickOne.GetValue() == 0;
}

void SaveManager::SetFirstFourPickOne() {
    playerData.firstFourPickOne.SetValue(1);
    SaveData();
}

bool SaveManager::IsFirstGame() const {
    return playerData.firstGame.GetValue() == 0;
}

void SaveManager::SetFirstGame() {
    playerData.firstGame.SetValue(1);
    SaveData();
}

// True for counts 0 and 1, so it takes two calls of SetFirstTryWeapon to end it.
bool SaveManager::IsFirstTryWeapon() const {
    return playerData.firstTryWeapon.GetValue() < 2;
}

void SaveManager::SetFirstTryWeapon() {
    playerData.firstTryWeapon.Add(1);
    SaveData();
}

// 10 is past the limit of 2 in IsFirstTryWeapon, so the answer turns false at once.
void SaveManager::NoFirstTryWeapon() {
    playerData.firstTryWeapon.SetValue(10);
    SaveData();
}

void SaveManager::SetLastSinginDate(const std::string& date) {
    playerData.last_signin_date = date;
    SaveData();
}

void SaveManager::AddTotalSignin() {
    ++playerData.total_signin_count;
    // The count runs from 0 to 6: the seventh sign-in takes 6 to 7 and straight back to 0.
    if (playerData.total_signin_count >= 7) playerData.total_signin_count = 0;
    SaveData();
}

bool SaveManager::IsSignin() const {
    return playerData.isSignin.GetValue() == 1;
}

void SaveManager::SetIsSigin(int i) {
    playerData.isSignin.SetValue(i);
    SaveData();
}

bool SaveManager::IsNewWeapon(int id) const {
    return Contains(playerData.newEquipWeapons, id);
}

// Adds without looking for the id, and RemoveNewWeapon takes out one occurrence, so an id added
// twice stays new until it is removed twice.
void SaveManager::AddNewWeapon(int id) {
    playerData.newEquipWeapons.push_back(id);
    SaveData();
}

void SaveManager::RemoveNewWeapon(int id) {
    RemoveFirst(playerData.newEquipWeapons, id);
    SaveData();
}

bool SaveManager::IsNewAchiment(int id) const {
    return Contains(playerData.newAchiments, id);
}

void SaveManager::AddNewAchiment(int id) {
    playerData.newAchiments.push_back(id);
    SaveData();
}

void SaveManager::RemoveNewAchiment(int id) {
    RemoveFirst(playerData.newAchiments, id);
    SaveData();
}

int SaveManager::GetWeaponLotteryCount(int index) const {
    const auto& counts = playerData.weaponLotteryCount;
    // The stored list may be empty or shorter than three, so an index past its end reads as 0
    // instead of reaching outside.
    if (index < 0 || index >= static_cast<int>(counts.size())) return 0;
    return counts[static_cast<std::size_t>(index)];
}

void SaveManager::AddWeaponLotteryCount(int index) {
    if (index < 0 || index > 2) return;
    auto& counts = playerData.weaponLotteryCount;
    if (counts.empty()) counts = {0, 0, 0};
    // A shorter list from an older record grows to reach the index.
    if (static_cast<int>(counts.size()) <= index)
        counts.resize(static_cast<std::size_t>(index) + 1, 0);
    // The index is within the list by now: {4} with index 2 has grown to {4, 0, 0} and becomes {4,
    // 0, 1}.
    ++counts[static_cast<std::size_t>(index)];
    SaveData();
}

void SaveManager::SetLastWeaponLotteryDate(const std::string& date) {
    playerData.last_weaponLottery_date = date;
    SaveData();
}

void SaveManager::SetLastFreeLotteryDate(const std::string& date) {
    playerData.last_freeLottery_date = date;
    SaveData();
}

bool SaveManager::IsFinishFirstLevel() const {
    return playerData.finishFirstLevel != 0;
}

void SaveManager::SetFinishaFirstLevel() {
    playerData.finishFirstLevel = 1;
    SaveData();
}

}  // namespace tw
