#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/LangItem.h"

namespace engine {
class Text;
}

namespace tw {

// The translation table: picks the language at start and answers lookups; keeps the visible
// labels so that a language change rewrites them.
class LangManager {
  public:
    struct Label {
        engine::Ref<engine::Text> text;
        std::string key;
    };

    // Reads "Config/lang" and picks the language: the --lang override when given, else the
    // device's system language.
    LangManager();
    // Starts reading the table on a worker thread for the next LangManager() to take (the
    // table is most of the language's start-up); at most once.
    static void ReadAhead();
    // A table and a system language tag given by the caller (tests, tools).
    LangManager(std::vector<LangItem> items, const std::string& systemLanguage);

    std::map<std::string, LangItem> m_langs;
    std::map<const engine::Text*, Label> uiTexts;
    std::vector<std::string> availableLangs;
    std::string lang = "en";

    // The current language's text, or the key itself when there is none.
    std::string GetTranslation(const std::string& key) const;
    // The running game's text for key in its language; the English given when the game has no
    // language manager or the table no such row (texts built in code, not in scenes).
    static std::string Translate(const std::string& key, const std::string& english);
    // The sprite of lettering drawn as art in the running game's language ("text_tap_cn" for
    // "text_tap"), or the English one when there is none.
    static std::string Sprite(const std::string& english);
    // Switches language and rewrites every registered label that is still alive.
    void ChangeLang(const std::string& newLang);
    void RegisterText(engine::Text& text, const std::string& key);
    void UnRegisterText(const engine::Text& text);

    // The table's language code for a device language tag ("pt-PT" → "pt-br", "ko" → "en").
    static std::string LangForSystemLanguage(const std::string& tag);

  private:
    void InitDic(std::vector<LangItem> items);
    void InitSystemLang(const std::string& systemLanguage);
};

}  // namespace tw
