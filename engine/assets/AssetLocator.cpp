/*
 * Works out the ordered list of folders and zip archives to read data from. DefaultRoots passes
 * the executable's folder and name and an environment variable to FindRoots, which stops at the
 * first source that applies. File system queries report through error codes, so a failed one
 * counts as "not there" instead of throwing.
 */
#include "engine/assets/AssetLocator.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ExecutablePath() {
    std::error_code ec;
    // On Linux this link leads to the running binary, whatever the working directory or the way
    // the program was started.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

bool IsDir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::vector<std::string> SplitColons(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    // Empty parts are dropped: "a::b:" gives "a" and "b".
    while (start <= s.size()) {
        size_t colon = s.find(':', start);
        std::string part = s.substr(start, colon == std::string::npos ? colon : colon - start);
        if (!part.empty()) out.push_back(part);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return out;
}

// Trailing spaces and carriage returns are cut, and lines starting with '#' are comments. A file
// that can't be opened gives no roots.
std::vector<std::string> ReadRootsFile(const fs::path& file) {
    std::vector<std::string> roots;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') roots.push_back(line);
    }
    return roots;
}

}  // namespace

std::string AssetLocator::ExecutableDir() {
    std::string p = ExecutablePath();
    return p.empty() ? p : fs::path(p).parent_path().string();
}

std::string AssetLocator::ExecutableName() {
    std::string p = ExecutablePath();
    return p.empty() ? p : fs::path(p).filename().string();
}

std::vector<std::string> AssetLocator::RootsOfFolder(const std::string& folder) {
    std::vector<std::string> roots{folder};
    std::vector<std::string> archives;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".zip" && it->is_regular_file(ec))
            archives.push_back(it->path().string());
    // Directory iteration has no defined order, so sorting keeps the order of the roots the same
    // on each run.
    std::sort(archives.begin(), archives.end());
    roots.insert(roots.end(), archives.begin(), archives.end());
    return roots;
}

std::vector<std::string> AssetLocator::RootsOfList(const std::string& list,
                                                   std::vector<std::string>* missing) {
    std::vector<std::string> roots;
    for (auto& part : SplitColons(list)) {
        std::error_code ec;
        if (IsDir(part)) {
            auto more = RootsOfFolder(part);
            roots.insert(roots.end(), more.begin(), more.end());
        } else if (fs::is_regular_file(part, ec) && fs::path(part).extension() == ".zip") {
            roots.push_back(part);
        } else if (missing) {
            missing->push_back(part);
        }
    }
    return roots;
}

std::vector<std::string> AssetLocator::FindRoots(const std::string& exeDir,
                                                 const std::string& exeName, const char* envRoots) {
    // A variable that is set and not empty replaces the other sources completely, even when none
    // of its parts exist and the result is empty.
    if (envRoots && *envRoots) return RootsOfList(envRoots);
    if (exeDir.empty()) return {};
    fs::path dir(exeDir);
    if (!exeName.empty()) {
        // For a program "game" in /opt/app/bin this is /opt/app/share/game.
        fs::path installed = (dir.parent_path() / "share" / exeName).lexically_normal();
        if (IsDir(installed)) return RootsOfFolder(installed.string());
    }
    // A build tree: test and benchmark programs sit in sub-folders of it.
    for (int up = 0; up < 3 && !dir.empty(); ++up, dir = dir.parent_path()) {
        std::error_code ec;
        fs::path list = dir / kBuildRootsFile;
        // An existing list ends the search even if it names no roots, so a list nearer to the
        // program hides those further up.
        if (fs::is_regular_file(list, ec)) return ReadRootsFile(list);
        if (dir == dir.root_path()) break;
    }
    return {};
}

std::vector<std::string> AssetLocator::DefaultRoots() {
    return FindRoots(ExecutableDir(), ExecutableName(), std::getenv("TW_ASSETS"));
}

}  // namespace engine
