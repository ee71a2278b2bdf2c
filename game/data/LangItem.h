#pragma once

#include <map>
#include <string>

namespace tw {

// One key of the "lang" table with its text in every language.
class LangItem {
  public:
    std::string key;
    std::map<std::string, std::string> translations;  // language code -> text
};

}  // namespace tw
