/*
 * Loads the translation rows, settles on a language and answers lookups by key. A constructor
 * first fills m_langs and availableLangs through InitDic, then InitSystemLang picks lang, since
 * the pick searches the codes just gathered. A missing translation comes back as the key itself,
 * and Translate and ChangeLang test for exactly that. Labels held in uiTexts are rewritten on a
 * language change, and dead ones are dropped in the same pass.
 */
#include "game/app/LangManager.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <mutex>

#include "engine/assets/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Application.h"
#include "engine/ui/Text.h"
#include "game/app/Managers.h"
#include "game/data/ConfigManager.h"

namespace tw {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The system language: the command line's --lang wins over the device.
std::string SystemLanguage() {
    if (auto* app = engine::Application::Current(); app && !app->Options().lang.empty())
        return app->Options().lang;
    return engine::Platform::Device().SystemLanguage();
}

// The table read ahead, taken by the first LangManager() after ReadAhead.
std::future<std::vector<LangItem>>& TableAhead() {
    static std::future<std::vector<LangItem>> table;
    return table;
}

}  // namespace

LangManager::LangManager() {
    auto& ahead = TableAhead();
    // get() empties the future, so it serves one manager; a later one finds it invalid and loads
    // the table itself. If the worker is still reading, get() waits for it.
    InitDic(ahead.valid() ? ahead.get() : ConfigManager::LoadLang());
    InitSystemLang(SystemLanguage());
}

void LangManager::ReadAhead() {
    static std::once_flag once;
    std::call_once(once, [] {
        TableAhead() = std::async(std::launch::async, [] { return ConfigManager::LoadLang(); });
    });
}

LangManager::LangManager(std::vector<LangItem> items, const std::string& systemLanguage) {
    InitDic(std::move(items));
    InitSystemLang(systemLanguage);
}

void LangManager::InitDic(std::vector<LangItem> items) {
    for (auto& item : items) {
        for (const auto& [code, text] : item.translations)
            if (std::find(availableLangs.begin(), availableLangs.end(), code) ==
                availableLangs.end())
                availableLangs.push_back(code);
        // Copied before the row is moved away; when two rows share a key, the later one replaces
        // the earlier.
        std::string key = item.key;
        m_langs[key] = std::move(item);
    }
}

std::string LangManager::LangForSystemLanguage(const std::string& tag) {
    const std::string t = Lower(tag);
    // The primary subtag decides: every Chinese script and region reads the one Chinese text.
    const std::string primary = t.substr(0, t.find_first_of("-_"));
    // "zh-Hant-TW" is cut at the first separator to "zh" and gives "cn"; a tag without a separator
    // is compared whole.
    if (primary == "zh" || primary == "cn") return "cn";
    if (primary == "ja" || primary == "jp") return "jp";
    if (primary == "pt") return "pt-br";
    return "en";
}

void LangManager::InitSystemLang(const std::string& systemLanguage) {
    // A table code given as is ("pt-br", "cn") is taken directly; anything else is a tag.
    const std::string wanted = Lower(systemLanguage);
    for (const auto& code : availableLangs)
        if (Lower(code) == wanted) {
            lang = code;
            return;
        }
    lang = LangForSystemLanguage(systemLanguage);
}

std::string LangManager::GetTranslation(const std::string& key) const {
    auto it = m_langs.find(key);
    if (it == m_langs.end()) return key;
    auto t = it->second.translations.find(lang);
    if (t == it->second.translations.end()) return key;
    return t->second;
}

std::string LangManager::Translate(const std::string& key, const std::string& english) {
    LangManager* lm = Managers::Lang();
    std::string text = lm ? lm->GetTranslation(key) : key;
    return text == key ? english : text;
}

std::string LangManager::Sprite(const std::string& english) {
    LangManager* lm = Managers::Lang();
    if (!lm || lm->lang == "en" || english.empty()) return english;
    std::string suffix;
    for (char c : lm->lang)
        if (c != '-') suffix += c;
    // For "pt-br" the suffix is "ptbr", so "text_tap" becomes "text_tap_ptbr"; the English name is
    // kept unless a file of that name resolves.
    std::string local = english + "_" + suffix;
    return engine::Resources::ResolveFile("Sprite/" + local, {".svg", ".png"}) ? local : english;
}

void LangManager::ChangeLang(const std::string& newLang) {
    lang = newLang;
    for (auto it = uiTexts.begin(); it != uiTexts.end();) {
        engine::Text* text = it->second.text.Get();
        if (!text) {
            it = uiTexts.erase(it);
            continue;
        }
        std::string tr = GetTranslation(it->second.key);
        // Without a text in the new language the label keeps what it showed before, rather than
        // showing a raw key.
        if (tr != it->second.key) text->text = tr;
        ++it;
    }
}

void LangManager::RegisterText(engine::Text& text, const std::string& key) {
    auto it = uiTexts.find(&text);
    // A dead label's address may come back for a new one: refresh such an entry.
    if (it != uiTexts.end() && it->second.text.Alive()) return;
    uiTexts[&text] = Label{engine::Ref<engine::Text>(text), key};
}

void LangManager::UnRegisterText(const engine::Text& text) {
    // Erasing an address that was not registered does nothing, so labels that had no translation
    // may call this too.
    uiTexts.erase(&text);
}

}  // namespace tw
