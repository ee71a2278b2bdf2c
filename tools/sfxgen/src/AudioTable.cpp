/*
 * Scans JSON text for quoted strings and collects the names that belong to a "file" key, without
 * building a tree. One index moves forward through the text and is passed by reference to the
 * string and space readers, which leave it just past what they consumed. FileNames loads a file
 * and hands its text to FileNamesInText; ClipName works on a single name, apart from the scan.
 */
#include "AudioTable.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tw::sfxgen {

namespace {

// Reads the JSON string starting at text[i] == '"'; leaves i after the closing quote.
std::string ReadString(const std::string& text, std::size_t& i) {
    std::string out;
    for (++i; i < text.size() && text[i] != '"'; ++i) {
        // The backslash is dropped and the next character kept as it stands, so an escaped quote
        // does not end the string.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out.push_back(text[i]);
    }
    if (i >= text.size()) throw std::runtime_error("unterminated string in the audio table");
    ++i;
    return out;
}

void SkipSpace(const std::string& text, std::size_t& i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
}

}  // namespace

std::vector<std::string> AudioTable::FileNamesInText(const std::string& text) {
    std::vector<std::string> names;
    bool found = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '"') {
            ++i;
            continue;
        }
        const std::string key = ReadString(text, i);
        SkipSpace(text, i);
        // A string counts as a key only if a colon follows, so a value that happens to read "file"
        // is passed over.
        if (key != "file" || i >= text.size() || text[i] != ':') continue;
        found = true;
        ++i;
        SkipSpace(text, i);
        if (i < text.size() && text[i] == '"') {
            names.push_back(ReadString(text, i));
        } else if (i < text.size() && text[i] == '[') {
            ++i;
            for (;;) {
                SkipSpace(text, i);
                if (i >= text.size()) throw std::runtime_error("unterminated \"file\" column");
                // The index stays on the bracket, and the outer loop steps over it.
                if (text[i] == ']') break;
                if (text[i] == ',') {
                    ++i;
                    continue;
                }
                if (text[i] != '"') throw std::runtime_error("\"file\" holds a non-string");
                names.push_back(ReadString(text, i));
            }
        }
    }
    if (!found) throw std::runtime_error("the audio table has no \"file\" column");
    return names;
}

std::vector<std::string> AudioTable::FileNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return FileNamesInText(text.str());
}

std::string AudioTable::ClipName(const std::string& file) {
    std::string name = file;
    const std::string folder = "Audio/";
    if (name.rfind(folder, 0) == 0) name.erase(0, folder.size());
    for (const char* ext : {".wav", ".ogg", ".mp3"}) {
        const std::string e = ext;
        // The strict comparison keeps a name that is nothing but an extension: ".wav" stays
        // ".wav".
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            name.resize(name.size() - e.size());
    }
    return name;
}

}  // namespace tw::sfxgen
