/*
 * Checks how the player's record is made, ciphered, stored, read back, repaired and changed, and
 * how FakeInt keeps its numbers. A SaveManager loads its record while it is constructed, so a test
 * first puts a text in the store or sets the clock, then builds the manager and looks at its data,
 * the events and the log. Building a second manager on the same store plays the part of a restart.
 * Events and stored text outlast a manager within one test, which is why many tests clear the
 * event list just before the step they measure.
 */
#include "game/data/SaveManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Crypto.h"
#include "engine/platform/FileKeyValueStore.h"
#include "engine/platform/Files.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/TempDir.h"
#include "game/data/DataTestWorld.h"

namespace tw {
namespace {

using engine::testing::LogCapture;
using testing::DataTestWorld;

// The full stored text of a record made on 5 March 2024, every field in its place.
const char* const kNewRecordJson =
    R"({"coin":0,"diamond":0,"level":1,"weapons":[1],"weaponequiped":1,"highscore":0,"mute":0,)"
    R"("vibrate":1,"adweapons":[],"juices":[],"achievements":[],"achievement_finished":[],)"
    R"("achievement_equiped":0,"vip":0,"last_signin_date":"","total_signin_count":0,)"
    R"("isSignin":0,"firstLottery":0,"newEquipWeapons":[],"newAchiments":[],)"
    R"("weaponLotteryCount":[],"last_weaponLottery_date":"","firstGame":0,)"
    R"("firstFourPickOne":0,"firstTryWeapon":0,"firstPlayGame":0,"firstJuiceLottery":0,)"
    R"("firstWeaponLottery":0,"last_freeLottery_date":"","firstFail":0,"firstOpenSignIn":0,)"
    R"("firstOpenMainMenu":0,"firstOpenGameScene":0,"firstFlyKnife":0,"firstKnifeMiss":0,)"
    R"("firstOpenContinued":0,"bonusPassed":0,"freeWeaponLottery":0,"finishFirstLevel":0,)"
    R"("bank":-1,"bankBuyed":0,"videoCoin":0,"videoDiamond":0,"challenge_weapons":[],)"
    R"("challenge_highscore":0,"challenge_weapon_clear":0,"lastplayday":20240305,"playday":0,)"
    R"("rateus":0,"playername":"","challenge_tutorial":0})";

// The world is a member, so it exists before a test body builds its first SaveManager and is
// destroyed after the last one. Managers built without arguments read and write this world's
// store.
struct SaveManagerTest : ::testing::Test {
    DataTestWorld world;
};

// An empty store makes the constructor fill in a new record and raise OnFirstOpen, but nothing is
// written: the write count stays 0 until something saves. A start that ends before the first save
// therefore counts as a first start again next time.
TEST_F(SaveManagerTest, FirstStartMakesADefaultRecordWithoutWritingIt) {
    SaveManager save;
    EXPECT_EQ(world.events.seen, std::vector<std::string>{"OnFirstOpen"});
    const auto& d = save.playerData;
    EXPECT_EQ(d.level.GetValue(), 1);
    EXPECT_EQ(d.weapons, std::vector<int>{1});
    EXPECT_EQ(save.GetWeaponEquiped(), 1);
    EXPECT_EQ(d.vibrate, 1);
    EXPECT_EQ(d.mute, 0);
    EXPECT_EQ(d.bank.GetValue(), -1);
    // The day is packed into one number as year * 10000 + month * 100 + day, so 5 March 2024 gives
    // 20240305.
    EXPECT_EQ(d.lastplayday, 20240305);
    EXPECT_EQ(d.playday, 0);
    EXPECT_EQ(world.store->WriteCount(), 0);
}

// Undoes the stored form layer by layer: Base64 first, then AES-128, then JSON. The text is
// compared byte for byte, so the order of the fields and the lack of spaces count as well as the
// values; adding or moving a field changes the expected text.
TEST_F(SaveManagerTest, StoredTextOfANewRecordIsTheCipheredJson) {
    SaveManager save;
    save.SaveData();
    const std::string stored = world.store->GetString("save");
    auto cipher = engine::Crypto::Base64Decode(stored);
    ASSERT_TRUE(cipher.has_value());
    // AES works on blocks of 16 bytes, so a whole ciphertext has a length divisible by 16.
    EXPECT_EQ(cipher->size() % 16, 0u);
    auto plain = engine::Crypto::Aes128EcbDecrypt(*cipher, "Qw7#tPe2Vb9!kR4m");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, kNewRecordJson);
    auto j = nlohmann::json::parse(*plain);
    EXPECT_EQ(j["level"], 1);
    EXPECT_EQ(j["adweapons"], nlohmann::json::array());
}

// The key passed to the constructor is used for both writing and reading. With the default key the
// same text decrypts to an empty optional, while a second manager given the matching key finds the
// record and raises no first open.
TEST_F(SaveManagerTest, CipherKeyIsASetting) {
    // With a null store the manager falls back to the world's store, which is where the text is
    // looked up after the save.
    SaveManager save(nullptr, "0123456789abcdef");
    save.SaveData();
    const std::string stored = world.store->GetString("save");
    EXPECT_FALSE(SaveManager::RijndaelDecrypt(stored, SaveManager::kDefaultCipherKey));
    EXPECT_EQ(SaveManager::RijndaelDecrypt(stored, "0123456789abcdef").value_or(""),
              kNewRecordJson);
    world.events.seen.clear();
    SaveManager again(nullptr, "0123456789abcdef");
    EXPECT_TRUE(world.events.seen.empty());  // read back, not a first start
}

// Each round is one start of the game on the record saved by the round before. A start on a later
// local date adds one to playday however many days lie between: going from 6 to 9 March moves it
// from 1 to 2, not to 4.
TEST_F(SaveManagerTest, PlayDaysCountLaterDaysOnly) {
    struct Start {
        engine::CivilTime local;
        int playday;
    };
    const Start starts[] = {
        {{2024, 3, 5, 10, 0, 0}, 0},   // first start
        {{2024, 3, 5, 23, 59, 0}, 0},  // same day
        {{2024, 3, 6, 0, 1, 0}, 1},    // next day, one hour before UTC midnight
        {{2024, 3, 6, 18, 0, 0}, 1},  {{2024, 3, 9, 8, 0, 0}, 2},  // days skipped count once
        {{2024, 4, 1, 8, 0, 0}, 3},                                // across a month end
    };
    for (const auto& s : starts) {
        // The clock has to move before the manager is built, because the constructor compares the
        // date with lastplayday.
        world.SetLocal(s.local);
        SaveManager save;
        EXPECT_EQ(save.playerData.playday, s.playday) << s.local.month << "/" << s.local.day;
        // The packed dates keep their order across a month end, 20240401 being greater than
        // 20240309, but their difference is no count of days.
        EXPECT_EQ(save.playerData.lastplayday,
                  s.local.year * 10000 + s.local.month * 100 + s.local.day);
        // Without this save the store would stay empty, so each round would be a first start with
        // playday at 0.
        save.SaveData();
    }
    // The event list is not cleared inside the loop, so this count covers all six starts.
    EXPECT_EQ(std::count(world.events.seen.begin(), world.events.seen.end(), "OnFirstOpen"), 1);
}

// Covers values that read well but make no sense in play. A level below 1 becomes 1, a fraction is
// cut off (4.9 gives 4), and a missing or empty weapon list becomes just weapon 1. A list that has
// entries is left alone, even when weapon 1 is not among them.
TEST_F(SaveManagerTest, LoadedRecordsAreRepaired) {
    struct Case {
        const char* json;
        int level;
        std::vector<int> weapons;
        int equipped;
    };
    const Case cases[] = {
        {R"({"level":0,"weapons":[1,3],"weaponequiped":3})", 1, {1, 3}, 3},
        {R"({"level":-5,"weapons":[],"weaponequiped":0})", 1, {1}, 1},
        {R"({"level":7})", 7, {1}, 1},
        // An equipped weapon that is not owned falls back to weapon 1.
        {R"({"level":4,"weapons":[1,3],"weaponequiped":9})", 4, {1, 3}, 1},
        {R"({"level":4.9,"weapons":[2,3],"weaponequiped":2})", 4, {2, 3}, 2},
    };
    for (const auto& c : cases) {
        world.StoreJson(c.json);
        world.events.seen.clear();
        SaveManager save;
        EXPECT_EQ(save.playerData.level.GetValue(), c.level) << c.json;
        EXPECT_EQ(save.playerData.weapons, c.weapons) << c.json;
        EXPECT_EQ(save.GetWeaponEquiped(), c.equipped) << c.json;
        EXPECT_TRUE(world.events.seen.empty()) << c.json;  // no first open, no weapon event
    }
}

// Fills the record with awkward values, such as a negative count, map keys out of order and a name
// beyond ASCII, and expects them back unchanged from a second manager. The first manager is gone
// by then, so the values can have come from the store alone.
TEST_F(SaveManagerTest, RecordSurvivesSaveAndLoad) {
    {
        SaveManager save;
        auto& d = save.playerData;
        d.coin.SetValue(1234);
        d.diamond.SetValue(-7);
        d.level.SetValue(42);
        d.weapons = {1, 5, 65};
        d.weaponequiped.SetValue(65);
        d.adweapons = {{65, 2}, {70, 1}};
        d.achievements = {{12, 3}, {1, 0}};
        d.achievement_finished = {28};
        d.last_signin_date = "3/5/2024";
        d.last_freeLottery_date = "05/03/2024/17/09/41";
        d.challenge_weapons = {FakeInt(5), FakeInt(33)};
        d.playername = "Kiwi \xE2\x9C\x93";
        d.bank.SetValue(20);
        save.SaveData();
        auto j = nlohmann::json::parse(world.StoredJson());
        // A map is stored as a list of "key,value" texts in the order of its keys, so entry 1
        // comes before entry 12 although it was given second.
        EXPECT_EQ(j["achievements"], (nlohmann::json{"1,0", "12,3"}));
        // The FakeInt values are stored as plain numbers; the parts they are held in do not reach
        // the text.
        EXPECT_EQ(j["challenge_weapons"], (nlohmann::json{5, 33}));
    }
    SaveManager again;
    const auto& d = again.playerData;
    EXPECT_EQ(d.coin.GetValue(), 1234);
    EXPECT_EQ(d.diamond.GetValue(), -7);
    EXPECT_EQ(d.level.GetValue(), 42);
    EXPECT_EQ(d.weapons, (std::vector<int>{1, 5, 65}));
    EXPECT_EQ(again.GetWeaponEquiped(), 65);
    EXPECT_EQ(again.GetAdWeaponViewCount(65), 2);
    EXPECT_EQ(again.GetAchievementCount(12), 3);
    EXPECT_EQ(d.last_signin_date, "3/5/2024");
    EXPECT_EQ(d.last_freeLottery_date, "05/03/2024/17/09/41");
    ASSERT_EQ(d.challenge_weapons.size(), 2u);
    EXPECT_EQ(d.challenge_weapons[1].GetValue(), 33);
    EXPECT_EQ(d.playername, "Kiwi \xE2\x9C\x93");
    EXPECT_EQ(d.bank.GetValue(), 20);
}

// Saving writes the record's text in kept room rather than through the stored form; both must
// give the same text for any record.
TEST_F(SaveManagerTest, SavedTextIsTheStoredFormsText) {
    struct Case {
        const char* what;
        // A plain function pointer is enough here because the lambdas capture nothing; each one
        // changes the record it is handed.
        void (*fill)(PlayerData&);
    };
    const Case cases[] = {
        {"new", [](PlayerData&) {}},
        {"played",
         [](PlayerData& d) {
             d.coin.SetValue(SaveManager::kMaxCount);
             d.diamond.SetValue(-SaveManager::kMaxCount);
             d.level.SetValue(SaveManager::kMaxLevel);
             d.weapons = {1, 5, 65, 70};
             d.adweapons = {{65, 2}, {-3, 0}, {70, 2147483647}};
             // The smallest 32-bit number is written as a subtraction because 2147483648 does not
             // fit an int literal before the minus sign is applied.
             d.achievements = {{12, 3}, {1, -2147483647 - 1}};
             d.challenge_weapons = {FakeInt(5), FakeInt(-33)};
             d.weaponLotteryCount = {0, 3, 9};
             d.last_freeLottery_date = "05/03/2024/17/09/41";
         }},
        {"odd texts",
         [](PlayerData& d) {
             // Quotes, backslashes and control characters have to be escaped, while the bytes of a
             // multi-byte character have to be treated just as the stored form treats them.
             d.playername = "Kiwi \"Q\" \\ \n\t\x01 \xE2\x9C\x93";
             // This is not valid UTF-8: 0xFF cannot occur in it, and the last two bytes begin a
             // three-byte character that is cut short. By default nlohmann's dump throws on such
             // text, so both ways of writing have to deal with it, and alike.
             d.last_signin_date = "broken \xFF\xE6\x97";
             // The length of 12 is given because the constructor would otherwise stop at the zero
             // byte and lose the rest.
             d.last_weaponLottery_date = std::string("nul \0 inside", 12);
         }},
    };
    for (const Case& c : cases) {
        // The store is not emptied between cases, so from the second round on the manager loads
        // what the case before saved. The odd texts are thus laid over the record of the "played"
        // case.
        SaveManager save;
        c.fill(save.playerData);
        save.SaveData();
        EXPECT_EQ(world.StoredJson(), save.ToStored().ToText()) << c.what;
        // The string starts with other text in it to show that WriteStoredText replaces what is
        // there and does not append.
        std::string text = "kept room";
        save.WriteStoredText(text);
        EXPECT_EQ(text, save.ToStored().ToText()) << c.what;
    }
}

// For key 65 the texts give 1 and then 9, and the 1 stays. The repeat is passed over silently,
// whereas an entry whose key is no number is dropped with a log line; that is why two odd entries
// leave one line.
TEST_F(SaveManagerTest, MapTextsKeepTheFirstOfARepeatedKey) {
    world.StoreJson(R"({"adweapons":["65,1","65,9","70,2"],"achievements":["3,4","x,1"]})");
    LogCapture log;
    SaveManager save;
    EXPECT_EQ(save.GetAdWeaponViewCount(65), 1);
    EXPECT_EQ(save.GetAdWeaponViewCount(70), 2);
    EXPECT_EQ(save.GetAchievementCount(3), 4);
    EXPECT_EQ(save.playerData.achievements.size(), 1u);
    EXPECT_EQ(log.lines.size(), 1u);  // the malformed "x,1"
}

// Reading can fail at four points: the Base64, the decryption, the JSON, and the demand that the
// JSON is an object. At each of them the stored text is copied aside unchanged, one log line names
// the copy, and a new record starts with a first open.
TEST_F(SaveManagerTest, UnreadableRecordIsKeptAsideAndANewOneStarts) {
    const std::string notJson =
        SaveManager::RijndaelEncrypt("{\"coin\": 5", SaveManager::kDefaultCipherKey);
    const std::string notObject =
        SaveManager::RijndaelEncrypt("[1,2]", SaveManager::kDefaultCipherKey);
    // An empty object would load as a record, so the differing key is the sole reason this text
    // cannot be read.
    const std::string wrongKey = SaveManager::RijndaelEncrypt("{}", "fedcba9876543210");
    const std::string texts[] = {"not Base64 at all!", wrongKey, notJson, notObject};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        world.store->SetString("save", texts[i]);
        world.events.seen.clear();
        LogCapture log;
        SaveManager save;
        EXPECT_EQ(world.events.seen, std::vector<std::string>{"OnFirstOpen"}) << i;
        EXPECT_EQ(save.playerData.level.GetValue(), 1);
        // Each different text gets the next free number, so the first ends in -1 and the fourth in
        // -4, and no copy replaces an earlier one.
        const std::string where = "save.unreadable-" + std::to_string(i + 1);
        EXPECT_EQ(world.store->KeptAside().at(where), texts[i]) << where;
        ASSERT_EQ(log.lines.size(), 1u) << i;
        EXPECT_NE(log.lines[0].find(where), std::string::npos) << log.lines[0];
    }
    // Kept copies live outside the store, so saves never rewrite them.
    EXPECT_FALSE(world.store->HasKey("save.unreadable"));

    // The same unreadable text met again is not copied a second time.
    { SaveManager again; }
    EXPECT_EQ(world.store->KeptAside().size(), std::size(texts));

    // The next save replaces the unreadable text with a good record.
    SaveManager save;
    save.SaveData();
    EXPECT_EQ(world.StoredJson(), kNewRecordJson);
}

// Here the store's file holds a number, list, object, null or true where the ciphered text
// belongs. Even {"coin":9}, which looks like a record, is not taken as one, and null is put aside
// like the others and not treated as a missing entry.
TEST_F(SaveManagerTest, ASaveValueThatIsNoTextIsKeptAsideWithOneLogLine) {
    for (const std::string value : {"5", "[1,2]", "{\"coin\":9}", "null", "true"}) {
        SCOPED_TRACE(value);
        engine::testing::TempDir dir;
        // The file is written by hand because SetString stores its value as a string and could not
        // produce these cases.
        ASSERT_TRUE(engine::Files::WriteAtomic(dir.File("prefs.json"), "{\"save\":" + value + "}"));
        engine::FileKeyValueStore file(dir.Path());
        world.events.seen.clear();
        LogCapture log;
        SaveManager save(&file);
        EXPECT_EQ(world.events.seen, std::vector<std::string>{"OnFirstOpen"});
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("save.unreadable-1"), std::string::npos) << log.lines[0];
        // The copy holds the value as its raw JSON text, without the key or braces around it.
        EXPECT_EQ(engine::Files::ReadBytes(dir.File("save.unreadable-1")), value);
    }
}

// One bad field must not cost the player the whole record. Bad list elements are dropped one by
// one, so "x" and 2.5e10 go while 1 and 7 stay, and weapon 7 can remain equipped. The diamond
// count does not fit 32 bits and falls back to 0; it is not cut to the limit. The value of "mute"
// is nested 100,000 deep, which could exhaust the stack of a reader that recurses once per level.
TEST_F(SaveManagerTest, FieldsThatDoNotReadAreRepairedAndTheRestIsKept) {
    const std::string json =
        R"({"coin":250,"level":"seven","diamond":12345678901,"weapons":[1,"x",7,2.5e10],)"
        R"("weaponequiped":7,"vibrate":{"on":1},"bank":[],"playername":3,"highscore":88,)"
        R"("mute":)" +
        std::string(100000, '[') + std::string(100000, ']') + "}";
    world.StoreJson(json);
    world.events.seen.clear();
    LogCapture log;
    SaveManager save;
    EXPECT_TRUE(world.events.seen.empty());  // the player's record, not a new one
    const auto& d = save.playerData;
    EXPECT_EQ(d.coin.GetValue(), 250);
    EXPECT_EQ(d.highscore.GetValue(), 88);
    EXPECT_EQ(d.weapons, (std::vector<int>{1, 7}));
    EXPECT_EQ(save.GetWeaponEquiped(), 7);
    // The rest take the defaults of a new record.
    EXPECT_EQ(d.level.GetValue(), 1);
    EXPECT_EQ(d.diamond.GetValue(), 0);
    EXPECT_EQ(d.vibrate, 1);
    EXPECT_EQ(d.mute, 0);
    EXPECT_EQ(d.bank.GetValue(), -1);
    EXPECT_EQ(d.playername, "");
    // One line per repair, naming the field, and one saying where the text as it was went.
    const char* fields[] = {"\"diamond\"", "\"level\"", "\"weapons\"",   "\"mute\"",
                            "\"vibrate\"", "\"bank\"",  "\"playername\""};
    // Seven fields and the closing line make eight. Two bad weapons still give one line, and the
    // lines follow the record's own field order, not the order of the text: "diamond" comes before
    // "level".
    ASSERT_EQ(log.lines.size(), std::size(fields) + 1);
    for (std::size_t i = 0; i < std::size(fields); ++i)
        EXPECT_NE(log.lines[i].find(fields[i]), std::string::npos) << log.lines[i];
    EXPECT_NE(log.lines.back().find("save.unreadable-1"), std::string::npos);
    // The copy is the ciphered text as stored, and loading leaves that text in place in the store;
    // a repair alone does not overwrite it.
    EXPECT_EQ(world.store->KeptAside().at("save.unreadable-1"), world.store->GetString("save"));
}

// Three texts under separate keys become two copies, because the third equals the first and is not
// kept twice. The keys are then removed from the store and the whole move is logged in one line.
TEST_F(SaveManagerTest, TextsKeptInTheStoreByOlderBuildsMoveOutOnce) {
    world.store->SetString("save.unreadable", "first");
    world.store->SetString("save.unreadable.2", "second");
    world.store->SetString("save.unreadable.3", "first");
    LogCapture log;
    { SaveManager save; }
    EXPECT_FALSE(world.store->HasKey("save.unreadable"));
    EXPECT_FALSE(world.store->HasKey("save.unreadable.2"));
    EXPECT_FALSE(world.store->HasKey("save.unreadable.3"));
    const std::map<std::string, std::string> kept = {{"save.unreadable-1", "first"},
                                                     {"save.unreadable-2", "second"}};
    EXPECT_EQ(world.store->KeptAside(), kept);
    ASSERT_EQ(log.lines.size(), 1u);
    const int writes = world.store->WriteCount();
    { SaveManager again; }
    // The second start finds nothing left to move, so the write count must not change.
    EXPECT_EQ(world.store->WriteCount(), writes);
}

// These numbers still fit 32 bits, so they are cut to the game's limits and not replaced by
// defaults, with one log line for each of the three. Diamonds have the same limit below zero as
// above it.
TEST_F(SaveManagerTest, CountsStopAtTheirLimitsInsteadOfWrapping) {
    world.StoreJson(R"({"coin":2147483647,"diamond":-2147483648,"level":2147483647})");
    LogCapture log;
    SaveManager save;
    EXPECT_EQ(save.GetCoin(), SaveManager::kMaxCount);
    EXPECT_EQ(save.GetDiamond(), -SaveManager::kMaxCount);
    EXPECT_EQ(save.playerData.level.GetValue(), SaveManager::kMaxLevel);
    EXPECT_EQ(log.lines.size(), 3u);
    // Added in plain 32-bit arithmetic this sum would overflow. The excess is not remembered
    // either, so the later change of -5 counts down from the limit itself.
    save.ChangeCoin(2147483647, "reward");
    EXPECT_EQ(save.GetCoin(), SaveManager::kMaxCount);
    save.ChangeCoin(-5, "shop");
    EXPECT_EQ(save.GetCoin(), SaveManager::kMaxCount - 5);
    save.ChangeDiamond(-2147483647 - 1);
    EXPECT_EQ(save.GetDiamond(), -SaveManager::kMaxCount);
    EXPECT_EQ(nlohmann::json::parse(world.StoredJson())["coin"], SaveManager::kMaxCount - 5);
}

// Coins may go below zero: 100 - 250 leaves -150. The coin event carries the reason and the amount
// of the change, the diamond event carries nothing.
TEST_F(SaveManagerTest, CoinsAndDiamondsRaiseTheirEventsAndSave) {
    SaveManager save;
    // Setting the field directly neither saves nor raises an event, so the two writes counted
    // below belong to the two Change calls.
    save.playerData.coin.SetValue(100);
    world.events.seen.clear();
    save.ChangeCoin(-250, "shop");
    EXPECT_EQ(save.GetCoin(), -150);
    save.ChangeDiamond(30);
    EXPECT_EQ(save.GetDiamond(), 30);
    EXPECT_EQ(world.events.seen,
              (std::vector<std::string>{"OnCoinChanged:shop,-250", "OnDiamondChanged"}));
    EXPECT_EQ(world.store->WriteCount(), 2);  // one whole-record write each
    auto j = nlohmann::json::parse(world.StoredJson());
    EXPECT_EQ(j["coin"], -150);
    EXPECT_EQ(j["diamond"], 30);
}

// A new record already owns weapon 1, so unlocking it causes no write and no event. The same holds
// for the second unlock of 17, which would otherwise be announced twice.
TEST_F(SaveManagerTest, UnlockingSavesBeforeTheEventAndOnlyOnce) {
    SaveManager save;
    world.events.seen.clear();
    save.SetWeaponUnlock(1);  // owned: nothing
    EXPECT_EQ(world.store->WriteCount(), 0);
    EXPECT_TRUE(world.events.seen.empty());

    save.SetWeaponUnlock(17);
    EXPECT_TRUE(save.IsWeaponUnlocked(17));
    EXPECT_EQ(world.events.seen, std::vector<std::string>{"OnUnlockWeapon:17"});
    EXPECT_EQ(world.store->WriteCount(), 1);
    save.SetWeaponUnlock(17);
    EXPECT_EQ(world.store->WriteCount(), 1);

    save.SetWeaponEquiped(17);
    // Despite its name this call marks an achievement as finished: it adds the id to
    // achievement_finished and raises OnAchievementUnlock. IsAchievementLocked accordingly returns
    // true for a finished one. The repeated call adds nothing.
    save.SetAchievementLock(28);
    save.SetAchievementLock(28);
    EXPECT_EQ(world.events.seen, (std::vector<std::string>{"OnUnlockWeapon:17", "OnChangeWeapon:17",
                                                           "OnAchievementUnlock:28"}));
    EXPECT_TRUE(save.IsAchievementLocked(28));
    EXPECT_EQ(save.CountAchievementLock(), 1);
    auto j = nlohmann::json::parse(world.StoredJson());
    EXPECT_EQ(j["weaponequiped"], 17);
    // The braces build a JSON list with the single element 28, not the bare number.
    EXPECT_EQ(j["achievement_finished"], nlohmann::json{28});
}

// The count runs from 0 to 6, and adding to 6 starts again at 0.
TEST_F(SaveManagerTest, SignInCountWrapsAfterSix) {
    SaveManager save;
    const std::pair<int, int> steps[] = {{0, 1}, {3, 4}, {5, 6}, {6, 0}};
    for (auto [before, after] : steps) {
        save.SetTotalSignin(before);
        save.AddTotalSignin();
        EXPECT_EQ(save.GetTotalSignin(), after) << before;
    }
    // The store would still hold 6 if AddTotalSignin had changed the count without saving it.
    EXPECT_EQ(nlohmann::json::parse(world.StoredJson())["total_signin_count"], 0);
}

// Goes through the small counters and flags, which differ in how they treat a missing entry, a
// repeat or an index out of range.
TEST_F(SaveManagerTest, CountersAndMarks) {
    SaveManager save;
    EXPECT_EQ(save.GetWeaponLotteryCount(1), 0);  // empty list
    save.AddWeaponLotteryCount(1);
    save.AddWeaponLotteryCount(1);
    save.AddWeaponLotteryCount(0);
    save.AddWeaponLotteryCount(3);  // not a lottery: ignored
    // The first add makes a list of three zeros. Two adds at index 1 and one at index 0 give {1,
    // 2, 0}, and index 3 lies past the end.
    EXPECT_EQ(save.playerData.weaponLotteryCount, (std::vector<int>{1, 2, 0}));

    save.AddAdWeaponViewCount(65);
    save.AddAdWeaponViewCount(65);
    EXPECT_EQ(save.GetAdWeaponViewCount(65), 2);
    EXPECT_EQ(save.GetAdWeaponViewCount(66), 0);
    // Achievement counts grow only where an entry exists, unlike the ad weapon counts above, which
    // create theirs on the first view.
    save.AddAchievementCount(5);  // no entry yet: ignored
    EXPECT_EQ(save.GetAchievementCount(5), 0);
    save.playerData.achievements[5] = 0;
    save.AddAchievementCount(5);
    EXPECT_EQ(save.GetAchievementCount(5), 1);

    // The list of new weapons holds repeats, so a weapon added twice has to be removed twice
    // before its mark is gone.
    save.AddNewWeapon(3);
    save.AddNewWeapon(3);
    save.RemoveNewWeapon(3);
    EXPECT_TRUE(save.IsNewWeapon(3));
    save.RemoveNewWeapon(3);
    EXPECT_FALSE(save.IsNewWeapon(3));

    // This mark is a counter and not a flag: one call leaves it "first", the second ends it.
    // NoFirstTryWeapon ends it at once by setting the counter to 10.
    EXPECT_TRUE(save.IsFirstTryWeapon());
    save.SetFirstTryWeapon();
    EXPECT_TRUE(save.IsFirstTryWeapon());
    save.SetFirstTryWeapon();
    EXPECT_FALSE(save.IsFirstTryWeapon());
    save.NoFirstTryWeapon();
    EXPECT_EQ(save.playerData.firstTryWeapon.GetValue(), 10);

    EXPECT_FALSE(save.IsVIP());
    save.SetVIP();
    EXPECT_TRUE(save.IsVIP());
    EXPECT_TRUE(save.IsFirstGame());
    save.SetFirstGame();
    EXPECT_FALSE(save.IsFirstGame());
    EXPECT_FALSE(save.IsFinishFirstLevel());
    save.SetFinishaFirstLevel();
    EXPECT_TRUE(save.IsFinishFirstLevel());
    save.SetIsSigin(1);
    EXPECT_TRUE(save.IsSignin());
}

// Clearing resets the record and saves it straight away, so the stored text equals that of a new
// record. OnFirstOpen is left out, since listeners would otherwise take the reset for a new
// player.
TEST_F(SaveManagerTest, ClearDataStartsOverWithoutAFirstOpen) {
    SaveManager save;
    save.ChangeCoin(500, "test");
    world.events.seen.clear();
    save.ClearData();
    EXPECT_EQ(save.GetCoin(), 0);
    EXPECT_TRUE(world.events.seen.empty());
    EXPECT_EQ(world.StoredJson(), kNewRecordJson);
}

// The block destroys both the manager and its file store, so the second pair can learn the values
// only from the folder on disk.
TEST_F(SaveManagerTest, RecordOutlivesTheProcessInTheFileStore) {
    engine::testing::TempDir dir;
    {
        engine::FileKeyValueStore file(dir.Path());
        SaveManager save(&file);
        save.ChangeCoin(75, "test");
        save.SetWeaponUnlock(9);
        EXPECT_TRUE(file.LastWriteOk());
    }
    engine::FileKeyValueStore reopened(dir.Path());
    world.events.seen.clear();
    SaveManager save(&reopened);
    EXPECT_TRUE(world.events.seen.empty());
    EXPECT_EQ(save.GetCoin(), 75);
    EXPECT_TRUE(save.IsWeaponUnlocked(9));
}

// Writing behind (as the game's store does), a change is announced only once the saves before
// it are on disk: a kill at any moment loses at most the last change announced.
TEST_F(SaveManagerTest, AnnouncedChangesFollowTheSavesBeforeThemToDisk) {
    engine::testing::TempDir dir;
    engine::FileKeyValueStore file(dir.Path());
    // With writing behind, a save can return before the file has changed, so what the store
    // answers and what is on disk may differ for a while.
    file.SetWriteBehind(true);
    SaveManager save(&file);
    // What a restart would read at each announcement (-1: no record on disk yet).
    struct DiskWatch {
        std::string folder;
        std::vector<int> coins;
        void Seen(const EventArg&) {
            // A second store on the same folder reads the file itself; asking the first store
            // would show the newest value even if it were not on disk yet.
            engine::FileKeyValueStore disk(folder);
            const auto plain = SaveManager::RijndaelDecrypt(disk.GetString("save"),
                                                            SaveManager::kDefaultCipherKey);
            coins.push_back(plain ? nlohmann::json::parse(*plain)["coin"].get<int>() : -1);
        }
    } watch{dir.Path(), {}};
    EventManager::StartListening(EVENT_TYPE::OnCoinChanged, &watch, &DiskWatch::Seen);
    constexpr int kChanges = 20;
    for (int i = 1; i <= kChanges; ++i) save.ChangeCoin(i, "test");
    // The listener was registered with the address of a local object, so it has to be removed
    // before that object goes out of scope.
    EventManager::StopListening(EVENT_TYPE::OnCoinChanged, &watch, &DiskWatch::Seen);
    ASSERT_EQ(watch.coins.size(), static_cast<std::size_t>(kChanges));
    // At the first announcement no earlier save exists, and the one for this change has not
    // reached the disk yet.
    EXPECT_EQ(watch.coins[0], -1);
    int before = 0;
    for (int i = 2; i <= kChanges; ++i) {
        // Change i adds i coins, so the disk shows the sum up to i - 1. When change 4 is announced
        // it holds 1 + 2 + 3 = 6, one change behind memory.
        before += i - 1;
        EXPECT_EQ(watch.coins[i - 1], before) << "announcing change " << i;
    }
    file.Flush();
    EXPECT_EQ(engine::FileKeyValueStore(dir.Path()).GetString("save"), file.GetString("save"));
}

// The number is held together with an offset that may differ after each write, and reading it back
// must not be affected by that. 200 adds of 1 to 12345 have to give exactly 12545.
TEST(FakeIntTest, ValueSurvivesEveryWriteAndIsNeverOneWord) {
    FakeInt f(12345);
    bool sawOffset = false;
    for (int i = 0; i < 200; ++i) {
        f.Add(1);
        EXPECT_GE(f.offset1, -500);
        EXPECT_LE(f.offset1, 499);
        // An offset may happen to be 0, so the test asks for a non-zero one somewhere in the 200
        // writes and not after each of them.
        sawOffset = sawOffset || f.offset1 != 0;
    }
    EXPECT_TRUE(sawOffset);
    EXPECT_EQ(f.GetValue(), 12545);
    EXPECT_EQ(f.GetString(), "12545");

    // Sums stop at the 32-bit limits.
    const struct {
        std::int32_t value, add, sum;
    } sums[] = {{2147483647, 1, 2147483647},
                {-2147483647 - 1, -1, -2147483647 - 1},
                {2147483000, 2147483000, 2147483647},
                {-5, 3, -2}};
    // The + operator makes a new FakeInt and Add changes the old one in place, so each sum is
    // checked both ways. 2147483000 twice would pass the 32-bit limit and stops at 2147483647.
    for (const auto& w : sums) {
        EXPECT_EQ((FakeInt(w.value) + w.add).GetValue(), w.sum);
        FakeInt added(w.value);
        added.Add(w.add);
        EXPECT_EQ(added.GetValue(), w.sum);
    }

    EXPECT_EQ((3 + FakeInt(4)).GetValue(), 7);
    EXPECT_EQ((FakeInt(4) + FakeInt(-9)).GetValue(), -5);
    FakeInt m(10);
    // SetMax raises the value to its argument and does not lower it: 10 stays with 5 and becomes
    // 15 with 15.
    m.SetMax(5);
    EXPECT_EQ(m.GetValue(), 10);
    m.SetMax(15);
    EXPECT_EQ(m.GetValue(), 15);
    EXPECT_EQ(FakeInt().GetValue(), 0);
}

}  // namespace
}  // namespace tw
