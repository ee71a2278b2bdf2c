/*
 * Checks LangTableReader against a plain reference that parses the whole text into an ordered JSON
 * document. Each sample text goes through both readings, every one with its own error list. Items
 * and errors are then flattened into one string per side, so a single comparison covers content,
 * order and fault wording.
 */
#include "game/data/LangTableReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/LogCapture.h"

namespace tw {
namespace {

// What the table gave when it was read as an ordered document: the reader must give the same
// items and faults, in the same order.
std::vector<LangItem> ReadAsDocument(const std::string& text, engine::DataErrors& errors) {
    // Must equal the file name the test passes to Read, because it becomes part of each error
    // compared.
    const std::string file = "lang.json";
    std::vector<LangItem> items;
    // With exceptions switched off, a syntax error yields a discarded value instead of a throw.
    // The ordered type keeps the keys in file order, where the default one would sort them.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.Add(file, "", "", j.is_discarded() ? "not valid JSON" : "not a JSON object");
        return items;
    }
    for (const auto& [key, languages] : j.items()) {
        if (!languages.is_object()) {
            // Only this entry is lost; the keys after it are still read.
            errors.Add(file, "/" + key, key, "not an object of language texts; left out");
            continue;
        }
        LangItem item;
        item.key = key;
        for (const auto& [code, value] : languages.items()) {
            // A value that is not a text is reported but does not drop its item: {"k": {"en": 5}}
            // still gives an item k, with no translations.
            if (value.is_string())
                item.translations[code] = value.get<std::string>();
            else
                errors.Add(file, "/" + key + "/" + code, code, "not a text; left out");
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Writes an item as a{en=2;} and then puts each error on a line of its own, so a changed order on
// either side shows up as a difference.
std::string Describe(const std::vector<LangItem>& items, const engine::DataErrors& errors) {
    std::string out;
    for (const auto& item : items) {
        out += item.key + "{";
        for (const auto& [code, text] : item.translations) out += code + "=" + text + ";";
        out += "}";
    }
    for (const auto& e : errors.All()) out += "\n" + e.ToString();
    return out;
}

TEST(LangTableReaderTest, GivesWhatTheOrderedDocumentGave) {
    engine::testing::LogCapture log;
    const char* cases[] = {
        R"({"tip_1": {"en": "Hi", "cn": "网络"}, "a": {"pt-br": "Fase"}})",
        R"({})",
        R"({"k": {}})",
        // A key written twice keeps its first place and its last value.
        R"({"b": {"en": "1"}, "a": {"en": "2"}, "b": {"cn": "3"}})",
        R"({"b": {"en": "1"}, "a": {"en": "2"}, "b": 7})",
        R"({"k": {"en": "1", "cn": "2", "en": "3"}})",
        // Values that are not objects of texts, nested or not.
        R"({"n": 1, "s": "text", "a": [1, {"en": "x"}], "z": null, "t": true})",
        R"({"k": {"en": 5, "cn": ["x", "y"], "jp": {"en": "deep"}, "pt-br": "ok", "x": null}})",
        R"({"k": {"en": "a\"b\\n\u00e9"}, "after": {"en": "still read"}})",
        // Not an object, not JSON.
        R"(["en", "cn"])",
        R"("text")",
        "42",
        R"({"k": {"en": "unterminated})",
        R"({"k": {"en": "x"}} trailing)",
        R"({"k": {"en": "x"},})",
        "",
    };
    for (const std::string text : cases) {
        // Names the sample in a failure message, as all of them share the one check below.
        SCOPED_TRACE(text);
        engine::DataErrors expectedErrors, errors;
        const auto expected = ReadAsDocument(text, expectedErrors);
        const auto items = LangTableReader::Read(text, "lang.json", errors);
        EXPECT_EQ(Describe(items, errors), Describe(expected, expectedErrors));
    }
}

}  // namespace
}  // namespace tw
