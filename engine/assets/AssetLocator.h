#pragma once

#include <string>
#include <vector>

namespace engine {

// Finds where the program's own data is read from, relative to the running executable, so that
// an installed or moved tree finds its data and no build path is baked into the program.
class AssetLocator {
  public:
    // The file a build tree leaves beside its programs (or up to two folders above them): one
    // asset root per line.
    static constexpr const char* kBuildRootsFile = "asset-roots.txt";

    // The folder of the running executable ("" when the system does not say).
    static std::string ExecutableDir();
    // The executable's file name without its folder ("" when unknown).
    static std::string ExecutableName();

    // The roots for a data folder: the folder itself, then every ".zip" archive directly in it,
    // in name order (an archive holds the same folders as a data folder).
    static std::vector<std::string> RootsOfFolder(const std::string& folder);

    // The roots of a colon-separated list of data folders and archives, in order; parts that
    // are neither go to missing when given (and are left out).
    static std::vector<std::string> RootsOfList(const std::string& list,
                                                std::vector<std::string>* missing = nullptr);

    // The roots a program at exeDir named exeName uses by default, first found wins:
    // the roots listed in $TW_ASSETS (colon-separated), the installed "<exeDir>/../share/
    // <exeName>" folder, then the roots named by a build tree's kBuildRootsFile. Empty when
    // none is found.
    static std::vector<std::string> FindRoots(const std::string& exeDir, const std::string& exeName,
                                              const char* envRoots);
    // FindRoots for the running program and its environment.
    static std::vector<std::string> DefaultRoots();
};

}  // namespace engine
