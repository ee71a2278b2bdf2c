/*
 * Plays a grid of levels, weapons, skills and runs in child processes and turns their result lines
 * into a table, a record and a plot. Run fills in the default levels and weapons, writes one job
 * file per group, then keeps a pool of workers going until the groups are done or something fails.
 * Parent and workers share nothing but files in a temporary work folder: a job file goes in, and
 * result lines and a log come out. Results are read after the last worker has ended well, so a
 * failed or stopped run writes no table.
 */
#include "game/balance/BalanceRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "engine/assets/DataError.h"
#include "engine/platform/ChildProcess.h"
#include "engine/render/Application.h"
#include "game/balance/BalanceEconomy.h"
#include "game/balance/BalanceOutcome.h"
#include "game/balance/BalancePlot.h"
#include "game/balance/BalanceRecord.h"
#include "game/balance/BalanceTable.h"
#include "game/balance/BalanceWorker.h"
#include "game/data/TableLoader.h"
#include "game/data/Tables.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Rounds to whole seconds and shows minutes from 60 up: 125.4 becomes "2 min 5 s" and 42 becomes
// "42 s". Negative input counts as 0.
std::string Duration(double seconds) {
    const long s = std::lround(std::max(0.0, seconds));
    std::ostringstream out;
    if (s >= 60) out << s / 60 << " min ";
    out << s % 60 << " s";
    return out.str();
}

// Counts the lines a worker has written so far (a line is written whole, then flushed).
struct Progress {
    std::string file;
    // Keeps the last count, so progress holds steady when the file cannot be opened.
    long lines = 0;
    // Counts the whole file afresh on each call, so it can be called at will without counting a
    // line twice. A worker that has not made its file yet leaves the count as it was.
    void Poll() {
        std::ifstream in(file, std::ios::binary);
        if (!in) return;
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
    }
};

// A running child with the index of its group, which leads to the expected job count in groups and
// the result file in progress. Workers end in a different order from the one they start in, so the
// position in the running list cannot serve for that.
struct Worker {
    engine::ChildProcess process;
    size_t group = 0;
    std::string log;
};

}  // namespace

// Counts the rows before the loop whose code ends in 1, then adds four levels per loop turn. With
// codes 0, 1, 0, 1, 10, 11 the walk back stops at index 4, two rows count as fixed levels, and the
// result is 2 + 4 * 3 = 14.
int BalanceRunner::DefaultLastLevel() {
    engine::DataErrors faults;
    const auto rows = TableLoader::Load(Tables::LevelList(), faults);
    // The loop part: the rows from the last one after a fixed row (codes of 10 and more).
    size_t loopStart = rows.size();
    while (loopStart > 1 && rows[loopStart - 1].value.levelend >= 10) --loopStart;
    // No row was stepped over, so the list has no loop part; an empty list ends here too. Run
    // turns the 0 into an error, as it lies below the first level.
    if (loopStart == rows.size()) return 0;
    int fixed = 0;
    for (size_t i = 0; i < loopStart; ++i)
        if (rows[i].value.levelend % 10 == 1) ++fixed;
    return fixed + 4 * BalanceSettings::kLoopTurns;
}

std::vector<int> BalanceRunner::DefaultWeapons() {
    engine::DataErrors faults;
    std::vector<int> weapons{1};
    std::set<int> sheets;
    for (const auto& r : TableLoader::Load(Tables::WeaponList(), faults)) {
        const auto& w = r.value;
        // The sheet is marked as taken before the id is compared. If weapon 1 is itself the first
        // skilled weapon of its sheet, that sheet adds no second weapon, and weapon 1 is not
        // listed twice.
        if (w.skill > 0 && w.type >= 1 && w.type <= 3 && sheets.insert(w.type).second && w.id != 1)
            weapons.push_back(w.id);
    }
    return weapons;
}

// A group holds skills times runs jobs: 3 skills and 10 runs make 30. Run uses the group size as
// the number of result lines a worker must deliver. The seed is made from the skill's place in the
// list, not its value, so adding a lower skill shifts the seeds of the ones above it.
std::vector<std::vector<BalanceJob>> BalanceRunner::PlanJobs(const BalanceSettings& s) {
    std::vector<std::vector<BalanceJob>> groups;
    for (int level = s.firstLevel; level <= s.lastLevel; ++level)
        for (int weapon : s.weapons) {
            std::vector<BalanceJob> group;
            for (size_t k = 0; k < s.skills.size(); ++k)
                for (int run = 0; run < s.runs; ++run)
                    group.push_back(
                        {level, s.skills[k], weapon, run,
                         BalanceJob::SeedFor(s.seed, level, static_cast<int>(k), weapon, run)});
            groups.push_back(std::move(group));
        }
    return groups;
}

// Returns 2 for bad flags, 1 for a failure, 130 when stopped on request and 0 otherwise. The order
// matters: defaults are resolved before the jobs are planned, job files are written before a
// worker starts, and results are read after the pool is empty.
int BalanceRunner::Run(engine::Application& app) {
    const auto& opt = app.Options();
    BalanceSettings s;
    std::vector<std::string> faults;
    if (!BalanceSettings::Read(opt, s, faults)) {
        for (const auto& f : faults) std::cerr << f << "\n";
        return 2;
    }
    // 0 means that no levels were asked for, since LevelsRead refuses a last level below 1.
    if (s.lastLevel == 0) s.lastLevel = DefaultLastLevel();
    if (s.lastLevel < s.firstLevel) {
        std::cerr << "balance: the level list has no levels to play\n";
        return 1;
    }
    // From here on the list has at least one weapon, which the calls to front() further down rely
    // on.
    if (s.weapons.empty()) s.weapons = DefaultWeapons();
    const std::string self = engine::ChildProcess::SelfPath();
    if (self.empty()) {
        std::cerr << "balance: cannot find this program's own file to start its workers\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(s.outDir, ec);
    if (ec) {
        std::cerr << "balance: cannot make " << s.outDir << ": " << ec.message() << "\n";
        return 1;
    }
    std::random_device rd;
    // Random numbers in the name keep two runs on one machine from sharing a work folder.
    const fs::path work = fs::temp_directory_path(ec) /
                          ("tangy-whirl-balance-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(work, ec);
    if (ec) {
        std::cerr << "balance: cannot make " << work << ": " << ec.message() << "\n";
        return 1;
    }

    const auto groups = PlanJobs(s);
    long total = 0;
    std::vector<Progress> progress(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        const fs::path jobs = work / ("group-" + std::to_string(g) + ".jobs");
        std::ofstream out(jobs);
        // One job per line. The stream closes at the end of each turn of this loop, so the file is
        // complete before the worker that reads it starts.
        for (const auto& j : groups[g]) out << j.ToLine() << '\n';
        total += static_cast<long>(groups[g].size());
        progress[g].file = BalanceWorker::ResultFile(jobs.string());
    }
    // hardware_concurrency may return 0 when the count is unknown, and a pool of 0 would never
    // start a group.
    const int cores = s.workers > 0
                          ? s.workers
                          : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::cout << "balance: " << total << " attempts (levels " << s.firstLevel << "-" << s.lastLevel
              << ", " << s.weapons.size() << " weapons, " << s.skills.size() << " skills, "
              << s.runs << " runs) on " << cores << " workers\n"
              << std::flush;

    const auto started = Clock::now();
    auto lastReport = started;
    std::vector<Worker> running;
    size_t nextGroup = 0;
    int failures = 0;
    std::string failureLog;
    // Each turn fills free places, waits briefly, looks for a stop request, collects ended workers
    // and reports progress. It ends when no group is left to start and no worker is running, or at
    // the first failure.
    while (nextGroup < groups.size() || !running.empty()) {
        while (failures == 0 && nextGroup < groups.size() &&
               static_cast<int>(running.size()) < cores) {
            const size_t g = nextGroup++;
            const fs::path base = work / ("group-" + std::to_string(g));
            Worker w;
            w.group = g;
            w.log = base.string() + ".log";
            // The data folder is named after the group, so workers running side by side do not
            // share one.
            std::vector<std::string> args{"--headless", "--data-dir", base.string() + ".data",
                                          "--balance-worker", base.string() + ".jobs"};
            // Passed on so that the workers play the same assets as the ones this process was
            // given.
            if (!opt.assets.empty()) args.insert(args.end(), {"--assets", opt.assets});
            std::string error;
            if (!w.process.Start(self, args, w.log, w.log, error)) {
                std::cerr << "balance: " << error << "\n";
                ++failures;
                // Leaves the filling loop only; the failure check further down then kills the
                // workers already started.
                break;
            }
            running.push_back(std::move(w));
        }
        // Keeps the loop from using up a core that the workers could play on.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (app.StopAsked()) {
            // Ctrl-C or a terminate request: the workers go with us, and half a table is no
            // result worth keeping.
            for (auto& w : running) w.process.Kill();
            running.clear();
            fs::remove_all(work, ec);
            std::cerr << "balance: stopped on request before the end; nothing written\n";
            // 128 plus 2, the shell's usual code for a program ended by Ctrl-C.
            return 130;
        }
        for (auto it = running.begin(); it != running.end();) {
            if (it->process.Running()) {
                ++it;
                continue;
            }
            // Counted again now, because the last periodic report may be seconds old and the check
            // below needs the final number.
            progress[it->group].Poll();
            // A clean exit code is not enough: a worker that returns 0 after 29 of 30 attempts
            // would leave averages built on fewer runs than asked for.
            if (it->process.ExitCode() != 0 ||
                progress[it->group].lines != static_cast<long>(groups[it->group].size())) {
                ++failures;
                failureLog = it->log;
                std::cerr << "balance: a worker ended with code " << it->process.ExitCode()
                          << " after " << progress[it->group].lines << " of "
                          << groups[it->group].size() << " attempts; its log: " << it->log << "\n";
            }
            // erase returns the element after the removed one, so the loop must not step forward
            // as well.
            it = running.erase(it);
        }
        // One failure ends the run, since the table needs every group. The work folder stays, so
        // that the log named above can be read.
        if (failures > 0) {
            for (auto& w : running) w.process.Kill();
            running.clear();
            break;
        }
        const auto now = Clock::now();
        // Reports every five seconds, and also when the pool has run empty, so that the final
        // count is shown.
        if (now - lastReport >= std::chrono::seconds(5) || running.empty()) {
            lastReport = now;
            long done = 0;
            for (auto& p : progress) {
                p.Poll();
                done += p.lines;
            }
            // The time left assumes the pace so far: 300 of 900 attempts in 60 s gives 60 * 600 /
            // 300 = 120 s, shown as "2 min 0 s". With nothing done there is no pace to divide by,
            // hence the other text.
            const double elapsed = std::chrono::duration<double>(now - started).count();
            std::cout << "balance: " << done << "/" << total << " attempts ("
                      << (100 * done / std::max(1L, total)) << " %), "
                      << (done > 0 ? "about " +
                                         Duration(elapsed * static_cast<double>(total - done) /
                                                  static_cast<double>(done)) +
                                         " left"
                                   : std::string("estimating the time left"))
                      << "\n"
                      << std::flush;
        }
    }
    if (failures > 0) {
        std::cerr << "balance: stopped; the work folder is kept: " << work << "\n";
        return 1;
    }

    std::vector<BalanceOutcome> outcomes;
    // Goes by group and not by finishing order, so the outcomes come in the same order however
    // many workers played them.
    for (const auto& p : progress) {
        std::ifstream in(p.file);
        std::string line;
        while (std::getline(in, line)) {
            auto o = BalanceOutcome::FromLine(line);
            if (!o) {
                std::cerr << "balance: " << p.file << ": not a result line: " << line << "\n";
                // Returns without removing the work folder, so the file with the bad line can be
                // looked at.
                return 1;
            }
            outcomes.push_back(*o);
        }
    }
    const BalanceTable table = BalanceTable::FromOutcomes(outcomes);
    const fs::path csv = fs::path(s.outDir) / "balance.csv";
    {
        std::ofstream out(csv);
        table.WriteCsv(out);
        if (!out) {
            std::cerr << "balance: cannot write " << csv << "\n";
            return 1;
        }
    }
    const fs::path txt = fs::path(s.outDir) / "balance.txt";
    {
        std::ofstream out(txt);
        BalanceRecord{s, BalanceRecord::DataFingerprint()}.Write(out);
        if (!out) {
            std::cerr << "balance: cannot write " << txt << "\n";
            return 1;
        }
    }
    const fs::path png = fs::path(s.outDir) / "balance.png";
    // The economy, the plot and the curve check below share the first weapon of the list, and the
    // economy and the check share the middle skill.
    const BalanceEconomy economy = BalanceEconomy::Of(table, s.weapons.front(), s.MiddleSkill());
    if (!BalancePlot::Draw(table, s.weapons.front(), economy, png.string())) {
        std::cerr << "balance: cannot write " << png << "\n";
        return 1;
    }
    fs::remove_all(work, ec);
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    std::cout << "balance: wrote " << csv.string() << ", " << txt.string() << " and "
              << png.string() << " in " << Duration(elapsed) << "\n";
    // The first 5 levels must clear at 95 % or more, and a level may lie at most 10 points below
    // the one before. Breaches are printed but do not change the exit code.
    const auto walls = table.CurveFaults(s.weapons.front(), s.MiddleSkill(), 5, 0.95, 0.10);
    if (walls.empty())
        std::cout << "balance: the curve at skill " << s.MiddleSkill()
                  << " has no wall and the first levels clear at 95 % or more\n";
    for (const auto& w : walls) std::cout << "balance: " << w << "\n";
    // Without a price above zero there is no draw to set the pay against, so the line is left out.
    if (economy.drawPrice > 0)
        std::cout << "balance: a level pays " << std::fixed << std::setprecision(1)
                  << economy.playCoinsPerLevel << " coins in play and "
                  << economy.wheelCoinsPerLevel << " by the juice wheel: a " << economy.drawPrice
                  << "-coin draw every " << economy.LevelsPerDraw() << " levels\n";
    return 0;
}

}  // namespace tw
