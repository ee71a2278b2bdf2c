/*
 * Decides where user files and application data live. The constructor only works out the two
 * paths; the user folder is made on disk when UserDataDir() is first asked for it, and again after
 * SetUserDataDir() has changed the path.
 */
#include "engine/platform/DataFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/assets/AssetLocator.h"
#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {
// Empty when the locator offers no root.
std::string FirstRoot() {
    auto roots = AssetLocator::DefaultRoots();
    return roots.empty() ? std::string() : roots.front();
}
}  // namespace

DataFolders::DataFolders()
    : userDataDir(DefaultUserDataDir(AppIdentity::Get().folder, std::getenv("XDG_DATA_HOME"),
                                     std::getenv("HOME"))),
      appDataDir(FirstRoot()) {}

std::string DataFolders::DefaultUserDataDir(const std::string& folder, const char* xdgDataHome,
                                            const char* home) {
    // Relative XDG paths are invalid and must be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') return Files::Join(xdgDataHome, folder);
    // A relative HOME is treated like an unset one, which leaves the choice to the password
    // database.
    std::string homeDir = home && home[0] == '/' ? home : "";
    if (homeDir.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) homeDir = user->pw_dir;
    }
    if (homeDir.empty()) homeDir = "/tmp";
    return Files::Join(Files::Join(homeDir, ".local/share"), folder);
}

const std::string& DataFolders::UserDataDir() const {
    if (!userDirReady) {
        // Set before the attempt, so a failure is neither retried nor logged again until the path
        // is changed. The path is returned either way.
        userDirReady = true;
        if (!Files::MakeDirs(userDataDir)) Log::Write("DataFolders: cannot create ", userDataDir);
    }
    return userDataDir;
}

void DataFolders::SetUserDataDir(std::string path) {
    userDataDir = std::move(path);
    userDirReady = false;
}

}  // namespace engine
