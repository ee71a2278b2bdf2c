#include "game/data/LangTableReader.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <unordered_map>
#include <utility>

namespace tw {
namespace {

// A value in file order: the first place of its key, the last value written for it.
template <typename V>
struct Ordered {
    std::vector<std::pair<std::string, V>> entries;
    std::unordered_map<std::string, std::size_t> places;

    V& Slot(const std::string& key) {
        auto [it, added] = places.try_emplace(key, entries.size());
        if (added) entries.emplace_back(key, V{});
        return entries[it->second].second;
    }
};

// A language's text, or none when the value is not a text.
using Text = std::optional<std::string>;
// A key's texts, or none when its value is not an object.
using Texts = std::optional<Ordered<Text>>;

class Sax : public nlohmann::json_sax<nlohmann::json> {
  public:
    Ordered<Texts> keys;
    bool rootIsObject = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool string(string_t& s) override {
        if (depth_ == 2 && skipFrom_ == 0) *text_ = std::move(s);
        return true;
    }
    bool key(string_t& k) override {
        if (skipFrom_ != 0) return true;
        if (depth_ == 1) {
            texts_ = &keys.Slot(k);
            *texts_ = std::nullopt;
        } else if (depth_ == 2) {
            text_ = &(*texts_)->Slot(k);
            *text_ = std::nullopt;
        }
        return true;
    }
    bool start_object(std::size_t) override {
        Open(true);
        return true;
    }
    bool start_array(std::size_t) override {
        Open(false);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // Anything but a text where a text belongs leaves its slot empty (reported afterwards);
    // what lies inside a skipped container is not looked at.
    void Open(bool object) {
        ++depth_;
        if (skipFrom_ != 0) return;
        if (depth_ == 1) {
            rootIsObject = object;
            if (!object) skipFrom_ = depth_;
        } else if (depth_ == 2) {
            if (object)
                texts_->emplace();
            else
                skipFrom_ = depth_;
        } else {
            skipFrom_ = depth_;  // a text's place holding an object or array
        }
    }

    bool Close() {
        if (skipFrom_ == depth_) skipFrom_ = 0;
        --depth_;
        return true;
    }

    int depth_ = 0;
    int skipFrom_ = 0;  // the depth of the container being skipped, 0 when none
    Texts* texts_ = nullptr;
    Text* text_ = nullptr;
};

}  // namespace

std::vector<LangItem> LangTableReader::Read(std::string_view text, const std::string& file,
                                            engine::DataErrors& errors) {
    std::vector<LangItem> items;
    Sax sax;
    if (!nlohmann::json::sax_parse(text, &sax)) {
        errors.Add(file, "", "", "not valid JSON");
        return items;
    }
    if (!sax.rootIsObject) {
        errors.Add(file, "", "", "not a JSON object");
        return items;
    }
    items.reserve(sax.keys.entries.size());
    for (auto& [key, texts] : sax.keys.entries) {
        if (!texts) {
            errors.Add(file, "/" + key, key, "not an object of language texts; left out");
            continue;
        }
        LangItem item;
        item.key = key;
        for (auto& [code, value] : texts->entries) {
            if (value)
                item.translations[code] = std::move(*value);
            else
                errors.Add(file, "/" + key + "/" + code, code, "not a text; left out");
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace tw
