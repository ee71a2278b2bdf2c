// sfxgen: renders the game's sound effects from a readable description (see sounds.sfx).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "AudioTable.h"
#include "DescriptionParser.h"
#include "SoundMaster.h"
#include "SoundRenderer.h"
#include "WavWriter.h"

using namespace tw::sfxgen;

namespace {

void Usage() {
    std::cerr << "usage: sfxgen [--check] [--require AUDIO_TABLE.json]... [--only NAME] [--quiet]\n"
                 "              DESCRIPTION.sfx [OUTPUT_DIR]\n"
                 "  renders every sound to OUTPUT_DIR/<name>.wav (16-bit mono 44.1 kHz);\n"
                 "  --check renders in memory only and fails on any problem;\n"
                 "  --require fails unless every \"file\" of the table has a sound.\n";
}

// The problems a rendered sound can have; empty when it is fit to ship.
std::vector<std::string> Problems(const SoundDesc& s, const std::vector<double>& samples,
                                  const MasterReport& r, std::size_t clipped) {
    std::vector<std::string> out;
    // This check and the next return at once, because the figures below mean nothing without
    // finite samples.
    if (samples.empty()) return {"renders no samples"};
    for (double x : samples)
        if (!std::isfinite(x)) return {"renders a non-finite sample"};
    // Level leaves loudness at -200 when it finds silence; the peak test also catches a sound that
    // can be measured but stays under -60 dBFS.
    if (r.loudness <= -200.0 || r.peakDb < -60.0) out.push_back("is silent");
    // The margin allows for rounding, since limiting can leave a peak right at the ceiling.
    if (r.peakDb > s.peakDb + 1e-6)
        out.push_back("peaks at " + std::to_string(r.peakDb) + " dBFS, above its ceiling");
    if (clipped > 0) out.push_back("clips " + std::to_string(clipped) + " samples");
    if (s.loop && samples.size() > 2) {
        // The step across the seam should look like any other step of the sound.
        double sum = 0.0;
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const double d = samples[i] - samples[i - 1];
            sum += d * d;
        }
        const double typical = std::sqrt(sum / static_cast<double>(samples.size() - 1));
        const double seam = std::abs(samples.front() - samples.back());
        // A typical step of 0.01 allows a seam of 0.06; for 0.001 the floor of 0.02 holds, so a
        // very smooth loop is not reported for a tiny step.
        if (seam > std::max(6.0 * typical, 0.02)) out.push_back("clicks at its loop point");
    }
    return out;
}

// Sounds dropped from the description would otherwise linger in the output folder. Only files
// this tool wrote before (its manifest) are ever removed.
void RemoveStale(const std::filesystem::path& outDir, const std::set<std::string>& names) {
    const std::filesystem::path manifest = outDir / ".sfxgen-manifest";
    // Without a manifest no line is read and nothing is removed.
    std::ifstream previous(manifest);
    for (std::string name; std::getline(previous, name);) {
        // Names still described are kept. One with a slash, a backslash or a leading dot is
        // skipped, so removal stays on files directly in outDir.
        if (name.empty() || names.count(name) || name.find_first_of("/\\") != std::string::npos ||
            name[0] == '.')
            continue;
        // Given an error code, remove reports failure there instead of throwing, so a file that
        // cannot be deleted is passed over.
        std::error_code ec;
        std::filesystem::remove(outDir / (name + ".wav"), ec);
    }
    // Reading must be over before the next line truncates the same file.
    previous.close();
    std::ofstream next(manifest, std::ios::trunc);
    for (const std::string& name : names) next << name << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false, quiet = false;
    std::vector<std::string> tables, positional;
    std::string only;
    // An option missing its value falls through to the dash branch: a final --only prints the
    // usage and exits with 2. A repeated --require adds a table, while a repeated --only replaces
    // the name.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check") {
            check = true;
        } else if (a == "--quiet") {
            quiet = true;
        } else if ((a == "--require" || a == "--only") && i + 1 < argc) {
            (a == "--require" ? tables.emplace_back() : only) = argv[++i];
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            Usage();
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    // --check takes the description with or without an output folder, which it then ignores;
    // otherwise both are needed.
    if (positional.size() != (check ? 1u : 2u) && !(check && positional.size() == 2)) {
        Usage();
        return 2;
    }

    Description desc;
    try {
        desc = DescriptionParser::ParseFile(positional[0]);
    } catch (const std::exception& e) {
        std::cerr << "sfxgen: " << e.what() << "\n";
        return 1;
    }

    int failures = 0;
    std::set<std::string> names;
    // Holds every sound even under --only, so --require is tested against the whole description.
    for (const SoundDesc& s : desc.sounds) names.insert(s.name);
    for (const std::string& table : tables) {
        try {
            for (const std::string& file : AudioTable::FileNames(table)) {
                const std::string clip = AudioTable::ClipName(file);
                if (!names.count(clip)) {
                    std::cerr << "sfxgen: " << table << " lists \"" << file
                              << "\" but the description has no sound '" << clip << "'\n";
                    ++failures;
                }
            }
        } catch (const std::exception& e) {
            // A table that throws counts as one failure, and the next table is still checked.
            std::cerr << "sfxgen: " << e.what() << "\n";
            ++failures;
        }
    }
    if (!only.empty() && !names.count(only)) {
        std::cerr << "sfxgen: no sound '" << only << "'\n";
        return 1;
    }

    std::filesystem::path outDir;
    if (!check) {
        outDir = positional[1];
        std::error_code ec;
        std::filesystem::create_directories(outDir, ec);
        if (ec) {
            std::cerr << "sfxgen: cannot create " << outDir << ": " << ec.message() << "\n";
            return 1;
        }
    }

    const SoundRenderer renderer(desc.house.sampleRate);
    for (const SoundDesc& s : desc.sounds) {
        if (!only.empty() && s.name != only) continue;
        std::vector<double> samples;
        try {
            samples = renderer.Render(s);
        } catch (const std::exception& e) {
            std::cerr << positional[0] << ":" << s.line << ": " << e.what() << "\n";
            // The remaining sounds are still rendered, so one run can report several failures.
            ++failures;
            continue;
        }
        // Level changes samples in place, so it must come before the conversion and the checks,
        // which would otherwise judge the raw mix.
        const MasterReport report = SoundMaster::Level(samples, s, desc.house);
        std::vector<std::int16_t> pcm;
        const std::size_t clipped = WavWriter::ToPcm(samples, pcm);
        const auto problems = Problems(s, samples, report, clipped);
        for (const std::string& p : problems)
            std::cerr << positional[0] << ":" << s.line << ": sound '" << s.name << "' " << p
                      << "\n";
        // Each problem counts, and a single one keeps the file from being written. An earlier file
        // of that name stays, as RemoveStale keeps names that are still described.
        failures += static_cast<int>(problems.size());
        if (!quiet) {
            // snprintf cuts the line at 199 characters, so a long name cannot overrun the buffer.
            char line[200];
            std::snprintf(
                line, sizeof line, "%-28s %6.3f s  peak %6.2f dBFS  %6.1f LUFS  limit %4.1f dB",
                s.name.c_str(), static_cast<double>(samples.size()) / desc.house.sampleRate,
                report.peakDb, report.loudness, report.reductionDb);
            std::cout << line << "\n";
        }
        if (!check && problems.empty()) {
            try {
                WavWriter::Write((outDir / (s.name + ".wav")).string(), pcm, desc.house.sampleRate);
            } catch (const std::exception& e) {
                std::cerr << "sfxgen: " << e.what() << "\n";
                ++failures;
            }
        }
    }
    // Runs even after failures, because the names come from the description and not from what was
    // written.
    if (!check && only.empty()) RemoveStale(outDir, names);
    // Wrong usage exits with 2, while a failed check, render or write exits with 1.
    if (failures > 0) {
        std::cerr << "sfxgen: " << failures << " problem(s)\n";
        return 1;
    }
    return 0;
}
