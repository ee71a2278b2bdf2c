#pragma once

#include <string>

namespace engine {

// Where the game keeps its files: a writable per-user folder and the read-only application
// data (the first asset root found beside the executable).
class DataFolders {
  public:
    // The user folder defaults to $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>, with
    // the folder name of the program's AppIdentity.
    DataFolders();

    // Created on first use (a failure is logged once; later writes there fail).
    const std::string& UserDataDir() const;
    // For --data-dir and tests; created on next use.
    void SetUserDataDir(std::string path);
    const std::string& AppDataDir() const { return appDataDir; }
    void SetAppDataDir(std::string path) { appDataDir = std::move(path); }

    // The default user folder named folder for these variables (null for unset).
    static std::string DefaultUserDataDir(const std::string& folder, const char* xdgDataHome,
                                          const char* home);

  private:
    std::string userDataDir;
    std::string appDataDir;
    mutable bool userDirReady = false;
};

}  // namespace engine
