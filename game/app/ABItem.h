#pragma once

#include <string>

namespace tw {

// One level file of the server's file list and its hash in the GetFileHash form.
struct ABItem {
    std::string file;
    std::string md5;
};

}  // namespace tw
