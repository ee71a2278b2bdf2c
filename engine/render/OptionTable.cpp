/*
 * Keeps a program's command-line flags in one ordered list that serves both lookup and the help
 * text. The adding methods return the table itself so that calls can be chained, and the order of
 * adding is the order in which flags are searched and printed.
 */
#include "engine/render/OptionTable.h"

namespace engine {

namespace {
// Where the help column starts, counted from the line's start.
constexpr size_t kHelpColumn = 26;
}  // namespace

OptionTable& OptionTable::Switch(std::string name, std::string help, Reader read) {
    options_.push_back({std::move(name), "", std::move(help), std::move(read)});
    return *this;
}

OptionTable& OptionTable::Value(std::string name, std::string valueName, std::string help,
                                Reader read) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help), std::move(read)});
    return *this;
}

OptionTable& OptionTable::Add(const OptionTable& other) {
    options_.insert(options_.end(), other.options_.begin(), other.options_.end());
    return *this;
}

// With two flags of the same name the earlier one is found. The pointer goes into the vector, so
// adding more flags may invalidate it.
const OptionTable::Option* OptionTable::Find(const std::string& name) const {
    for (const auto& o : options_)
        if (o.name == name) return &o;
    return nullptr;
}

std::string OptionTable::Help() const {
    const std::string indent(kHelpColumn, ' ');
    std::string out;
    for (const auto& o : options_) {
        // For example "level" with "N" gives "  --level N", 11 characters, padded with 15 spaces
        // to column 26.
        std::string head = "  --" + o.name + (o.valueName.empty() ? "" : " " + o.valueName);
        // A name too long for its column puts the help on the next line.
        head +=
            head.size() < kHelpColumn ? std::string(kHelpColumn - head.size(), ' ') : "\n" + indent;
        out += head;
        for (char c : o.help) {
            out += c;
            if (c == '\n') out += indent;
        }
        out += '\n';
    }
    return out;
}

}  // namespace engine
