// Cost of saving the player record (JSON, cipher, Base64 and the store's durable atomic write)
// against the bare durable replace of a file of the same size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Crypto.h"
#include "engine/platform/FileKeyValueStore.h"
#include "game/data/SaveManager.h"

namespace {

class BenchDir {
  public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// A record late in a long game: every list and map filled.
void FillRecord(tw::PlayerData& d) {
    d.coin.SetValue(123456);
    d.diamond.SetValue(4321);
    d.level.SetValue(250);
    d.weapons.clear();
    for (int id = 1; id <= 80; ++id) d.weapons.push_back(id);
    d.weaponequiped.SetValue(37);
    d.highscore.SetValue(9876);
    for (int id = 65; id <= 80; ++id) d.adweapons[id] = id % 4;
    d.juices = {3, 7, 11};
    for (int id = 1; id <= 60; ++id) d.achievements[id] = id * 37;
    for (int id = 1; id <= 40; ++id) d.achievement_finished.push_back(id);
    d.achievement_equiped = 28;
    d.last_signin_date = "3/5/2024";
    d.total_signin_count = 4;
    d.newEquipWeapons = {12, 33, 50};
    d.newAchiments = {41, 52};
    d.weaponLotteryCount = {31, 17, 9};
    d.last_weaponLottery_date = "01/03/2024";
    d.last_freeLottery_date = "05/03/2024/17/09/41";
    d.bank.SetValue(180);
    d.challenge_weapons = {5, 19, 33, 37, 65};
    d.challenge_highscore.SetValue(512);
    d.lastplayday = 20240305;
    d.playday = 120;
    d.playername = "KiwiKnight";
}

// write + fsync + rename + folder fsync, what a durable replace needs at least.
bool RawReplace(const std::string& folder, const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) return false;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    ok = ::fsync(dir) == 0;
    return ::close(dir) == 0 && ok;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_SaveData(benchmark::State& state) {
    BenchDir dir;
    engine::FileKeyValueStore store(dir.path);
    tw::SaveManager save(&store);
    FillRecord(save.playerData);
    for (auto _ : state) save.SaveData();
    if (!store.LastWriteOk()) state.SkipWithError("store write failed");
}
BENCHMARK(BM_SaveData)->UseRealTime();

// What a save costs its caller when the store writes behind, as the game's store does: the text
// is made and handed to the writer thread; the disk wait is the writer's (saves made faster than
// the disk replace the one still waiting).
void BM_SaveDataWritingBehind(benchmark::State& state) {
    BenchDir dir;
    engine::FileKeyValueStore store(dir.path);
    store.SetWriteBehind(true);
    tw::SaveManager save(&store);
    FillRecord(save.playerData);
    for (auto _ : state) save.SaveData();
    store.Flush();
    if (!store.LastWriteOk()) state.SkipWithError("store write failed");
}
BENCHMARK(BM_SaveDataWritingBehind)->UseRealTime();

// The record's own work without the disk: JSON text, cipher and Base64.
void BM_SaveDataEncodeOnly(benchmark::State& state) {
    BenchDir dir;
    engine::FileKeyValueStore store(dir.path);
    tw::SaveManager save(&store);
    FillRecord(save.playerData);
    for (auto _ : state) {
        auto text = tw::SaveManager::RijndaelEncrypt(save.ToStored().ToText(), save.CipherKey());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SaveDataEncodeOnly);

// The same work as SaveData does it: text, cipher and Base64 in room kept between saves.
void BM_SaveDataEncodeKeptRoom(benchmark::State& state) {
    BenchDir dir;
    engine::FileKeyValueStore store(dir.path);
    tw::SaveManager save(&store);
    FillRecord(save.playerData);
    std::string plain, cipher, encoded;
    for (auto _ : state) {
        save.WriteStoredText(plain);
        engine::Crypto::Aes128EcbEncrypt(plain, save.CipherKey(), cipher);
        engine::Crypto::Base64Encode(cipher, encoded);
        benchmark::DoNotOptimize(encoded);
    }
}
BENCHMARK(BM_SaveDataEncodeKeptRoom);

// Both, interleaved so that disk state drifts alike; "ratio" is SaveData time over raw time.
void BM_SaveDataOverRaw(benchmark::State& state) {
    BenchDir saveDir, rawDir;
    engine::FileKeyValueStore store(saveDir.path);
    tw::SaveManager save(&store);
    FillRecord(save.playerData);
    save.SaveData();
    // The same number of bytes the store puts on disk.
    const std::string bytes = nlohmann::json{{"save", store.GetString("save")}}.dump();
    const std::string rawPath = rawDir.path + "/prefs.json";
    double saveSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        save.SaveData();
        const auto t1 = std::chrono::steady_clock::now();
        const bool ok = RawReplace(rawDir.path, rawPath, bytes);
        const auto t2 = std::chrono::steady_clock::now();
        if (!ok || !store.LastWriteOk()) state.SkipWithError("write failed");
        saveSeconds += Seconds(t1 - t0);
        rawSeconds += Seconds(t2 - t1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes.size()));
    state.counters["save_us"] = benchmark::Counter(saveSeconds / n * 1e6);
    state.counters["raw_us"] = benchmark::Counter(rawSeconds / n * 1e6);
    state.counters["ratio"] = benchmark::Counter(rawSeconds > 0 ? saveSeconds / rawSeconds : 0);
}
BENCHMARK(BM_SaveDataOverRaw)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
