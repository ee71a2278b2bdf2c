// Cost of the key-value store's durable write against the bare minimum a durable replace needs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/FileKeyValueStore.h"

namespace {

// A save record is Base64 text; 4 KB of it.
std::string SaveValue() {
    // 37 shares no factor with 64, so the index visits all 64 letters in a scattered order before
    // it repeats: i = 0, 1, 2 gives 0, 37 and 10 (74 % 64). The 4096 characters are 64 such
    // rounds, the same on every call.
    std::string value;
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 4096; ++i) value += letters[(i * 37) % 64];
    return value;
}

class BenchDir {
  public:
    BenchDir() {
        // mkdtemp writes the chosen name over the six X's in place, so it needs this writable
        // string. When it fails, path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        // The error_code overload reports a failed removal instead of throwing, which must not
        // happen in a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// write + fsync + rename of the bytes the store would write, nothing else; with syncFolder also
// the folder fsync that makes the rename itself durable.
bool RawReplace(const std::string& path, const std::string& bytes, bool syncFolder = false) {
    // The temporary file lies beside the target, hence on the same file system, which rename needs
    // to replace the target in one step.
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // A short write counts as a failure; it is not continued.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Flushing comes before the rename, so the final name does not point at bytes still waiting to
    // be written. fsync and close stand left of "&& ok" so that they run even after a failed
    // write; otherwise the descriptor would stay open.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (ok && syncFolder) {
        const std::string folder = std::filesystem::path(path).parent_path().string();
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = dirFd >= 0 && ::fsync(dirFd) == 0;
        if (dirFd >= 0) ::close(dirFd);
    }
    return ok;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_StoreSetString(benchmark::State& state) {
    // Declared before the store, so the folder is removed only after the store is destroyed.
    BenchDir dir;
    engine::FileKeyValueStore store(dir.path);
    const std::string value = SaveValue();
    for (auto _ : state) store.SetString("save", value);
    if (!store.LastWriteOk()) state.SkipWithError("store write failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
}
// Wall-clock time, because waiting for the disk in fsync uses hardly any CPU time.
BENCHMARK(BM_StoreSetString)->UseRealTime();

void BM_RawWriteFsyncRename(benchmark::State& state) {
    BenchDir dir;
    // The object {"save":"..."} adds 11 characters around the value, so 4107 bytes are written,
    // while the throughput below counts the 4096 of the value.
    const std::string bytes = nlohmann::json{{"save", SaveValue()}}.dump();
    const std::string path = dir.path + "/prefs.json";
    for (auto _ : state)
        if (!RawReplace(path, bytes)) state.SkipWithError("raw write failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_RawWriteFsyncRename)->UseRealTime();

// All three, interleaved so that disk state drifts alike. "ratio" is store time over the bare
// write + fsync + rename; "ratio_synced" over the same plus the folder fsync the store also does.
void BM_StoreOverRaw(benchmark::State& state) {
    BenchDir storeDir, rawDir;
    engine::FileKeyValueStore store(storeDir.path);
    const std::string value = SaveValue();
    const std::string bytes = nlohmann::json{{"save", value}}.dump();
    const std::string rawPath = rawDir.path + "/prefs.json";
    double storeSeconds = 0, rawSeconds = 0, syncedSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        store.SetString("save", value);
        const auto t1 = std::chrono::steady_clock::now();
        bool ok = RawReplace(rawPath, bytes);
        const auto t2 = std::chrono::steady_clock::now();
        // The call stands left of "&& ok" so that the synced variant runs in every round, even
        // when the plain one failed.
        ok = RawReplace(rawPath, bytes, true) && ok;
        const auto t3 = std::chrono::steady_clock::now();
        if (!ok || !store.LastWriteOk()) state.SkipWithError("write failed");
        storeSeconds += Seconds(t1 - t0);
        rawSeconds += Seconds(t2 - t1);
        syncedSeconds += Seconds(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    // Mean per iteration in microseconds: 0.02 s over 10 iterations gives 2000.
    state.counters["store_us"] = benchmark::Counter(storeSeconds / n * 1e6);
    state.counters["raw_us"] = benchmark::Counter(rawSeconds / n * 1e6);
    state.counters["synced_us"] = benchmark::Counter(syncedSeconds / n * 1e6);
    // Taken from the totals: 0.03 s against 0.02 s gives 1.5. Without measured raw time the ratio
    // is reported as 0.
    state.counters["ratio"] = benchmark::Counter(rawSeconds > 0 ? storeSeconds / rawSeconds : 0);
    state.counters["ratio_synced"] =
        benchmark::Counter(syncedSeconds > 0 ? storeSeconds / syncedSeconds : 0);
}
BENCHMARK(BM_StoreOverRaw)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
