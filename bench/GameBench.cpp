// The real game against bare SDL programs doing the same work, each comparison printed as a
// ratio in one run (software renderer, dummy video driver, no sound):
//   1. start-up: from spawning the game's executable with its data to its first presented
//      frame, against a bare SDL program (bench/bare-startup) that opens a window and presents
//      once (median of paired runs), with the shared libraries each maps; and the game's --help;
//      from the build tree, then from this build installed into a temporary prefix (its data
//      in data.zip, as a player's copy has it);
//   2. headless simulation: the game's executable playing 40 s with the bot, as a whole
//      process, against real time;
//   3. a busy play frame, drawing included: the game runs in this process as its main runs it
//      (headless 1080x1920, every frame drawn, the bot playing); one frame of steady play is
//      recorded call by call and replayed by bare SDL calls between the following frames
//      (same textures, sizes, tints, clips and filtering); also heap allocations in frames of
//      steady play and frame-time hitches (steady frames over twice the median).
//
//   GameBench [--seconds S] [--where] [--copies] [--play-only] [--busiest]
//                                       S of play for part 3 (default 40); --where also prints
//                                       where steady frames allocate, by call stack, and each
//                                       hitch; --copies lists the recorded frame's scaled texture
//                                       copies; --play-only runs part 3 alone
//                                       --busiest: part 3 alone, every steady frame recorded,
//                                       and each new slowest one listed call by call (its own
//                                       cost and bare SDL's replaying it; heap allocations then
//                                       include the recording)
//   GameBench --startup [--game EXE]    part 1 only; EXE instead of this tree's game and its
//                                       installed copy (an older build or an installed tree,
//                                       for before and after; it needs --ready-fd)
//   GameBench --simulation [--game EXE] [--against OLD]
//                                       part 2 only (EXE as for --startup); OLD, an older
//                                       build, runs in turn with it for a before and after
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "bench/AllocationStacks.h"
#include "bench/CountingAllocator.h"
#include "bench/PlayedRun.h"
#include "engine/render/DrawCall.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteCache.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string TempFolder() {
    char name[] = "/tmp/tw-gamebench-XXXXXX";
    return mkdtemp(name) ? name : "/tmp";
}

// ---- 1. start-up ----

// Milliseconds from spawning argv to the child's byte on its descriptor 3 (--ready-fd 3), or,
// with untilExit, to its exit; -1 on failure. With mapped, the child's mapped shared libraries
// are counted once it is ready (it must live a while after: give it frames to run).
// With cpuMs, the child's processor time (user and system) once it has exited.
using Libraries = std::set<std::string>;
double Spawn(const std::vector<std::string>& args, bool untilExit, Libraries* mapped = nullptr,
             double* cpuMs = nullptr);

// Shared objects in a process's address space, by file name (the vDSO is not a file).
Libraries MappedLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    Libraries files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        const std::string name = path.substr(path.rfind('/') + 1);
        // The loader's cache stays mapped after a dlopen; it is no library.
        if (name.find(".so") != std::string::npos && name != "ld.so.cache") files.insert(name);
    }
    return files;
}

double Spawn(const std::vector<std::string>& args, bool untilExit, Libraries* mapped,
             double* cpuMs) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end first: it may itself be descriptor 3.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    char byte = 0;
    const ssize_t n = untilExit ? 1 : read(fds[0], &byte, 1);
    auto end = Clock::now();
    if (mapped) *mapped = MappedLibraries(pid);
    close(fds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    if (untilExit) end = Clock::now();
    if (cpuMs)
        *cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (n != 1 || !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) return -1;
    return Ms(end - start);
}

// The game's executable as a player starts it, in a window (the dummy driver's), with its data
// and a fresh save, to its first presented frame; against the bare SDL program doing the same.
void CompareStartup(const std::string& exe, const char* which) {
    constexpr int kPairs = 21;
    auto game = [&exe](const std::string& data, const char* frames, Libraries* mapped = nullptr) {
        return Spawn({exe, "--frames", frames, "--data-dir", data, "--ready-fd", "3"}, false,
                     mapped);
    };
    auto bare = [](const char* frames, Libraries* mapped = nullptr) {
        return Spawn({TW_BARE_STARTUP_EXE, "--frames", frames, "--ready-fd", "3"}, false, mapped);
    };
    std::vector<double> games, bares, ratios;
    Libraries gameLibraries, bareLibraries;
    for (int i = -1; i < kPairs; ++i) {
        const std::string data = TempFolder();
        if (i < 0) {
            // Untimed: warms the file cache and counts the libraries mapped when the first frame
            // is presented (the programs run on meanwhile).
            game(data, "30", &gameLibraries);
            bare("30", &bareLibraries);
        } else {
            games.push_back(game(data, "1"));
            bares.push_back(bare("1"));
            // Each pair runs under the same load: its own ratio varies less than the medians'.
            if (games.back() > 0 && bares.back() > 0) ratios.push_back(games.back() / bares.back());
        }
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
    }
    const double g = Median(games), b = Median(bares);
    std::printf(
        "start-up to the first presented frame, %s, median of %d pairs (window on the dummy "
        "driver): game %.1f ms (%d shared libraries mapped at that frame), bare SDL %.1f ms (%d), "
        "ratio %.2f (goal <= 1.5; the pairs' own ratios: median %.2f)\n",
        which, kPairs, g, static_cast<int>(gameLibraries.size()), b,
        static_cast<int>(bareLibraries.size()), b > 0 && g > 0 ? g / b : -1, Median(ratios));
    // What the game maps beyond SDL's own: each should be one its first frame needs.
    std::string extra;
    for (const auto& name : gameLibraries)
        if (!bareLibraries.count(name)) extra += " " + name;
    std::printf("mapped by the game at that frame, not by the bare program:%s\n",
                extra.empty() ? " none" : extra.c_str());
    // What every run of the program pays before it does anything: the loader and the static
    // initialisers (the bare program has no --help: SDL's own libraries are its whole cost).
    std::vector<double> help;
    for (int i = 0; i < kPairs; ++i) help.push_back(Spawn({exe, "--help"}, true));
    std::printf("the game's --help, median of %d: %.1f ms\n", kPairs, Median(help));
    std::fflush(stdout);
}

// The same for this build installed as a player's copy is (cmake --install into a temporary
// prefix): its data in share/tangy-whirl/data.zip rather than the build tree's folders.
void CompareInstalledStartup() {
    const std::string prefix = TempFolder();
    if (Spawn({TW_CMAKE_COMMAND, "--install", TW_BUILD_DIR, "--prefix", prefix}, true) < 0) {
        std::printf("start-up of an installed copy: cmake --install %s failed (build it first)\n",
                    TW_BUILD_DIR);
    } else {
        CompareStartup(prefix + "/bin/tangy-whirl", "installed (data.zip)");
    }
    std::error_code ignored;
    std::filesystem::remove_all(prefix, ignored);
}

// ---- 2. headless simulation ----

// The bot playing 40 s of the game headless, as a whole process from spawn to exit, each run
// with a fresh data folder (a first start, as a player's first session); the goal compares it
// with real time. The processor time shows how much of the wall time is waiting (the saves'
// fsync) rather than work.
struct SimulationFigures {
    double wall = -1, cpu = -1;
};

// One run of the bot's 40 s, seeded with seed.
void RunSimulation(const std::string& game, int seed, std::vector<double>& walls,
                   std::vector<double>& cpus) {
    const std::string data = TempFolder();
    double cpu = -1;
    walls.push_back(Spawn({game, "--headless", "--autoplay", "--seconds", "40", "--seed",
                           std::to_string(seed), "--data-dir", data},
                          true, nullptr, &cpu));
    cpus.push_back(cpu);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
}

void PrintSimulation(const char* what, int runs, const SimulationFigures& f) {
    constexpr double kMs = 40 * 1000;
    std::printf(
        "headless simulation%s, 40 s played by the bot, whole process, median of %d (fresh data "
        "folder each): %.0f ms, %.0fx real time (goal >= 1000x); processor time %.0f ms (%.0fx)\n",
        what, runs, f.wall, f.wall > 0 ? kMs / f.wall : -1, f.cpu, f.cpu > 0 ? kMs / f.cpu : -1);
}

// With against, that executable (an older build) runs in turn with game, run for run with the
// same seeds, so that both see the same load of the machine.
void CompareSimulation(const std::string& game, const std::string& against) {
    constexpr int kRuns = 7;
    std::vector<double> walls, cpus, oldWalls, oldCpus;
    for (int i = 0; i < kRuns; ++i) {
        if (!against.empty()) RunSimulation(against, i + 1, oldWalls, oldCpus);
        RunSimulation(game, i + 1, walls, cpus);
    }
    const SimulationFigures now{Median(walls), Median(cpus)};
    if (!against.empty()) {
        const SimulationFigures old{Median(oldWalls), Median(oldCpus)};
        PrintSimulation(" (--against)", kRuns, old);
        PrintSimulation("", kRuns, now);
        std::printf("against the older build: wall %.2fx, processor %.2fx\n",
                    old.wall > 0 ? now.wall / old.wall : -1, old.cpu > 0 ? now.cpu / old.cpu : -1);
    } else {
        PrintSimulation("", kRuns, now);
    }
    std::fflush(stdout);
}

// ---- 3. play frames ----

void ReplayCall(SDL_Renderer* r, const engine::DrawCall& d) {
    using K = engine::DrawCall::Kind;
    {
        switch (d.kind) {
            case K::Clear:
                SDL_RenderSetClipRect(r, nullptr);
                SDL_SetRenderDrawColor(r, d.color[0], d.color[1], d.color[2], 255);
                SDL_RenderClear(r);
                break;
            case K::Clip: {
                SDL_Rect c{d.clip.x, d.clip.y, std::max(0, d.clip.width),
                           std::max(0, d.clip.height)};
                SDL_RenderSetClipRect(r, d.clipped ? &c : nullptr);
                break;
            }
            case K::Fill: {
                SDL_FRect f{d.dst[0], d.dst[1], d.dst[2], d.dst[3]};
                SDL_SetRenderDrawColor(r, d.color[0], d.color[1], d.color[2], d.color[3]);
                SDL_RenderFillRectF(r, &f);
                break;
            }
            case K::Copy:
            case K::CopyRotated: {
                SDL_FRect f{d.dst[0], d.dst[1], d.dst[2], d.dst[3]};
                SDL_Rect s{d.source.x, d.source.y, d.source.width, d.source.height};
                SDL_SetTextureColorMod(d.texture, d.color[0], d.color[1], d.color[2]);
                SDL_SetTextureAlphaMod(d.texture, d.color[3]);
                if (d.opaque) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_NONE);
                if (d.kind == K::Copy)
                    SDL_RenderCopyF(r, d.texture, d.hasSource ? &s : nullptr, &f);
                else
                    SDL_RenderCopyExF(r, d.texture, d.hasSource ? &s : nullptr, &f, d.angle,
                                      nullptr, d.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
                if (d.opaque) SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_BLEND);
                break;
            }
            case K::Geometry:
                SDL_RenderGeometryRaw(r, d.texture, d.xy.data(), sizeof(float) * 2,
                                      reinterpret_cast<const SDL_Color*>(d.colors.data()),
                                      sizeof(int), d.uv.data(), sizeof(float) * 2,
                                      static_cast<int>(d.colors.size()), d.indices.data(),
                                      static_cast<int>(d.indices.size()), sizeof(int));
                break;
        }
    }
}

void Replay(SDL_Renderer* r, const std::vector<engine::DrawCall>& calls) {
    for (const auto& d : calls) ReplayCall(r, d);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderFlush(r);
}

// The recorded frame replayed call by call, each timed, with the costliest calls listed.
void ProfileFrame(SDL_Renderer* r, const std::vector<engine::DrawCall>& calls, double frameMs) {
    using K = engine::DrawCall::Kind;
    std::vector<std::pair<double, std::size_t>> costs;
    std::vector<double> replayed;
    double total = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const auto t0 = Clock::now();
        ReplayCall(r, calls[i]);
        SDL_RenderFlush(r);
        const double ms = Ms(Clock::now() - t0);
        total += ms;
        replayed.push_back(ms);
        costs.emplace_back(std::max(ms, calls[i].ms), i);
    }
    SDL_RenderSetClipRect(r, nullptr);
    double own = 0;
    for (const auto& d : calls) own += d.ms;
    std::printf(
        "busiest frame: %.1f ms, its %zu calls %.1f ms in the frame, %.1f ms replayed by bare "
        "SDL; the costliest (in the frame / replayed):\n",
        frameMs, calls.size(), own, total);
    std::sort(costs.rbegin(), costs.rend());
    static const char* kNames[] = {"clear", "clip", "fill", "copy", "turned copy", "geometry"};
    for (std::size_t k = 0; k < costs.size() && k < 24; ++k) {
        const auto& d = calls[costs[k].second];
        int w = 0, h = 0;
        Uint32 format = 0;
        if (d.texture) SDL_QueryTexture(d.texture, &format, nullptr, &w, &h);
        std::printf(
            "  %6.2f / %6.2f ms  #%zu %s %s tex %dx%d src %s%dx%d dst %.0fx%.0f at %.0f,%.0f angle "
            "%.0f "
            "colour %d,%d,%d,%d%s%s\n",
            d.ms, replayed[costs[k].second], costs[k].second, kNames[static_cast<int>(d.kind)],
            d.texture ? SDL_GetPixelFormatName(format) + 16 : "", w, h, d.hasSource ? "" : "whole ",
            d.hasSource ? d.source.width : w, d.hasSource ? d.source.height : h, d.dst[2], d.dst[3],
            d.dst[0], d.dst[1], d.angle, d.color[0], d.color[1], d.color[2], d.color[3],
            d.opaque ? " opaque" : "",
            d.kind == K::Geometry
                ? (" " + std::to_string(d.indices.size() / 3) + " triangles").c_str()
                : "");
    }
}

const bench::FrameProbe* g_probe = nullptr;
long g_frame = 0;  // the index in the probe's record of the frame now running

void RecordStack(std::size_t) {
    if (g_probe && g_probe->SteadyNow()) bench::AllocationStacks::Record(g_frame);
}

// Each hitch with the first few call stacks of what it allocated (the probe's frame record).
void PrintHitches(const bench::PlayedRun& run) {
    const auto s = run.Summarise();
    const auto& frames = run.Frames();
    std::vector<double> logic;
    for (const auto& f : frames)
        if (f.steady) logic.push_back(f.logicSeconds * 1000);
    std::printf("steady frames: median %.1f ms, %.1f ms of it before drawing\n", s.medianMs,
                Median(logic));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (!frames[f].steady || frames[f].seconds * 1000 <= 2 * s.medianMs) continue;
        std::printf("hitch: frame %zu, %.1f ms (%.1f ms before drawing), %llu allocations\n", f,
                    frames[f].seconds * 1000, frames[f].logicSeconds * 1000,
                    static_cast<unsigned long long>(frames[f].allocations));
        int shown = 0;
        for (std::size_t i = 0; i < bench::AllocationStacks::Count() && shown < 3; ++i)
            if (bench::AllocationStacks::Tag(i) == static_cast<long>(f)) {
                std::printf("%s\n", bench::AllocationStacks::Functions(i).c_str());
                ++shown;
            }
    }
}

// How many of a frame's texture copies draw their source at its own size (1:1, no filtering),
// and, with list, every copy that is scaled.
void CountCopies(const std::vector<engine::DrawCall>& calls, bool list) {
    using K = engine::DrawCall::Kind;
    std::size_t copies = 0, exact = 0, geometry = 0;
    for (const auto& d : calls) {
        if (d.kind == K::Geometry) ++geometry;
        if ((d.kind != K::Copy && d.kind != K::CopyRotated) || !d.texture) continue;
        ++copies;
        int w = 0, h = 0;
        SDL_QueryTexture(d.texture, nullptr, nullptr, &w, &h);
        if (d.hasSource) w = d.source.width, h = d.source.height;
        const bool same = std::lround(d.dst[2]) == w && std::lround(d.dst[3]) == h;
        if (same) ++exact;
        if (!same && list)
            std::printf("  scaled copy: %dx%d drawn at %.1fx%.1f%s\n", w, h, d.dst[2], d.dst[3],
                        d.kind == K::CopyRotated ? " (turned)" : "");
    }
    std::printf(
        "recorded frame: %zu calls, %zu texture copies of which %zu are 1:1, %zu "
        "geometry batches\n",
        calls.size(), copies, exact, geometry);
}

long ResidentKb() {
    long kb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) break;
        std::fclose(status);
    }
    return kb;
}

void PlayFrames(double seconds, bool where, bool listCopies, bool busiest) {
    const std::string data = TempFolder();
    bench::PlayedRun run([] { return g_allocations.load(std::memory_order_relaxed); });
    if (where) {
        bench::AllocationStacks::Prepare();
        bench::AllocationStacks::SetArmed(true);
        g_allocationHook = RecordStack;
    }
    // The record is taken after some steady play, then replayed between the frames that follow
    // for as long as play goes on (its textures live at least that long).
    constexpr std::size_t kRecordAt = 120, kReplays = 240;
    std::vector<engine::DrawCall> record;
    record.reserve(4096);
    std::vector<double> ours, bare;
    ours.reserve(kReplays);
    bare.reserve(kReplays);
    std::size_t steady = 0;
    long heldPixels = 0;  // sprite rasters held at the last frame
    long residentKb = 0;
    enum { Waiting, Recording, Replaying, Done } phase = Waiting;
    // --busiest: every steady frame recorded; the slowest so far is replayed call by call.
    std::vector<engine::DrawCall> busy;
    std::vector<double> steadyMs;
    double worstBusy = 0;
    if (busiest) {
        busy.reserve(4096);
        steadyMs.reserve(1 << 14);
        phase = Done;
    }
    run.Run(
        {"--seconds", std::to_string(seconds), "--data-dir", data, "--ads", "none", "--seed", "3"},
        [&](const bench::FrameProbe::Frame& f, engine::Application& app) {
            g_probe = run.Probe();
            ++g_frame;
            heldPixels = app.GetRuntime().Module<engine::SpriteCache>().HeldPixels();
            // What play holds (read once a second, while the game still runs), and over a
            // long run whether it levels off.
            if (g_frame % 60 == 0) residentKb = ResidentKb();
            if (seconds > 60 && g_frame % 3600 == 0)
                std::printf("after %ld s of play: resident %.0f MB, sprite rasters %.0f MB\n",
                            g_frame / 60, static_cast<double>(ResidentKb()) / 1024,
                            static_cast<double>(heldPixels) * 4 / 1048576);
            if (!f.steady) {
                if (phase == Replaying || phase == Recording)
                    phase = record.empty() ? Waiting : Done;
                return;
            }
            ++steady;
            if (busiest) {
                steadyMs.push_back(f.seconds * 1000);
                if (!busy.empty() && f.seconds * 1000 > worstBusy && steady > 60 &&
                    f.seconds * 1000 > 1.5 * Median(steadyMs)) {
                    worstBusy = f.seconds * 1000;
                    ProfileFrame(app.Device()->Native(), busy, worstBusy);
                }
                busy.clear();
                app.Render().RecordNextFrame(&busy);
            }
            if (phase == Waiting && steady >= kRecordAt) {
                record.clear();
                app.Render().RecordNextFrame(&record);
                phase = Recording;
            } else if (phase == Recording) {
                CountCopies(record, listCopies);  // while its textures live
                phase = Replaying;
            } else if (phase == Replaying) {
                ours.push_back(f.seconds * 1000);
                const auto t0 = Clock::now();
                Replay(app.Device()->Native(), record);
                bare.push_back(Ms(Clock::now() - t0));
                if (bare.size() >= kReplays) phase = Done;
            }
        });
    g_allocationHook = nullptr;
    g_probe = nullptr;
    bench::AllocationStacks::SetArmed(false);
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);

    const double o = Median(ours), b = Median(bare);
    std::printf(
        "busy play frame, drawing included (1080x1920 software), median of %zu: game %.2f ms, "
        "bare SDL replaying its %zu calls %.2f ms, ratio %.2f (goal <= 1.2)\n",
        ours.size(), o, record.size(), b, b > 0 ? o / b : -1);
    const auto s = run.Summarise();
    std::printf(
        "steady play, %.0f s of game: %zu frames, %zu steady; heap allocations in steady frames "
        "%.2f a frame, %zu frames allocate (goal 0); median frame %.2f ms, worst %.2f ms, %zu "
        "hitches over 2x the median (goal 0)\n",
        seconds, s.frames, s.steady,
        s.steady ? static_cast<double>(s.steadyAllocations) / static_cast<double>(s.steady) : 0.,
        s.allocatingSteady, s.medianMs, s.worstMs, s.hitches);
    std::printf(
        "  outside the steady window: %zu frames settling into a level (%zu allocate), %zu "
        "frames starting or ending play (%zu allocate); %zu of the hitches allocated\n",
        s.settling, s.allocatingSettling, s.edges, s.allocatingEdges, s.allocatingHitches);
    std::printf(
        "resident memory after %.0f s of drawn play: %.0f MB, of which sprite rasters %.0f MB\n",
        seconds, static_cast<double>(residentKb) / 1024,
        static_cast<double>(heldPixels) * 4 / 1048576);
    if (where) {
        std::printf("allocation sites in steady frames (%zu allocations recorded):\n%s",
                    bench::AllocationStacks::Count(), bench::AllocationStacks::Report().c_str());
        PrintHitches(run);
    }
}

}  // namespace

int main(int argc, char** argv) {
    bool where = false, startupOnly = false, playOnly = false, listCopies = false, busiest = false;
    double seconds = 40;
    bool simulationOnly = false;
    std::string game = TW_GAME_EXE;
    std::string against;
    bool customGame = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--where") == 0)
            where = true;
        else if (std::strcmp(argv[i], "--startup") == 0)
            startupOnly = true;
        else if (std::strcmp(argv[i], "--play-only") == 0)
            playOnly = true;
        else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) {
            game = argv[++i];
            customGame = true;
        } else if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
            against = argv[++i];
        else if (std::strcmp(argv[i], "--copies") == 0)
            listCopies = true;
        else if (std::strcmp(argv[i], "--busiest") == 0)
            busiest = playOnly = true;
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--simulation") == 0)
            simulationOnly = true;
    }
    // Nothing to see or hear: the dummy drivers, as in CI.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (simulationOnly) {
        CompareSimulation(game, against);
        return 0;
    }
    if (!playOnly) {
        CompareStartup(game, customGame ? game.c_str() : "build tree");
        if (!customGame) CompareInstalledStartup();
        if (startupOnly) return 0;
        CompareSimulation(game, against);
    }
    PlayFrames(seconds, where, listCopies, busiest);
    return 0;
}
