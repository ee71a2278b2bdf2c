#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Command-line flags, each named once with its value's name, its --help text and how its
// value is read, so that parsing, the refusal of unknown flags and --help agree. The engine
// has one for its own flags; a program hands the parser one more for its own.
//
//   OptionTable t;
//   t.Switch("fast", "skip the intro").Value("level", "N", "start at level N", IsWhole);
class OptionTable {
  public:
    // Reads a flag's value (a switch gets ""); false when the value is not one it takes.
    using Reader = std::function<bool(const std::string& value)>;
    struct Option {
        std::string name;       // without the leading "--"
        std::string valueName;  // "N", "FILE"...; empty for a switch, which takes no value
        std::string help;       // one or more lines, '\n' between them
        Reader read;            // none: any value (or, for a switch, its presence) will do
    };

    OptionTable& Switch(std::string name, std::string help, Reader read = {});
    OptionTable& Value(std::string name, std::string valueName, std::string help, Reader read = {});
    // Appends the other table's flags after these.
    OptionTable& Add(const OptionTable& other);

    const Option* Find(const std::string& name) const;
    const std::vector<Option>& Options() const { return options_; }
    // "  --name VALUE        help" per flag, the help in one column and its further lines
    // under it.
    std::string Help() const;

  private:
    std::vector<Option> options_;
};

}  // namespace engine
