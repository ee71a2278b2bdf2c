/*
 * Tests how a device language picks a table language, how lookups fall back to the key, and how
 * the label and sprite helpers put the result on scene objects. The helpers reach the manager
 * through Global, so the tests install one there first and remove it after the runtime has quit.
 * Labels are listed in uiTexts only while shown: a language change rewrites those at once, and a
 * hidden label catches up when it is next activated.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/Global.h"
#include "game/app/LangLabelHelper.h"
#include "game/app/LangManager.h"
#include "game/app/LangSpriteHelper.h"

namespace tw {
namespace {

// The second row has no cn or jp text on purpose, so a lookup can find the row and still miss the
// language.
std::vector<LangItem> Table() {
    return {
        {"main_4", {{"en", "Level"}, {"cn", "关卡"}, {"jp", "ステージ"}, {"pt-br", "Fase"}}},
        {"ui_pause_quit", {{"en", "Quit"}, {"pt-br", "Sair"}}},
    };
}

TEST(LangManagerTest, LanguageFollowsTheDevice) {
    struct Case {
        const char* device;
        const char* lang;
    };
    // Any Portuguese or Chinese variant maps to the one table code for that language, while
    // unlisted languages and an empty device string end at "en".
    for (const Case& c :
         {Case{"pt-BR", "pt-br"}, Case{"pt-PT", "pt-br"}, Case{"pt", "pt-br"}, Case{"ko-KR", "en"},
          Case{"en-US", "en"}, Case{"de", "en"}, Case{"zh-Hans", "cn"}, Case{"zh-Hant", "cn"},
          Case{"zh", "cn"}, Case{"ja-JP", "jp"}, Case{"", "en"},
          // a table code from the command line is taken as is
          Case{"pt-br", "pt-br"}, Case{"cn", "cn"}}) {
        LangManager lm(Table(), c.device);
        EXPECT_EQ(lm.lang, c.lang) << c.device;
    }
}

TEST(LangManagerTest, LookupsFallBackToTheKey) {
    LangManager lm(Table(), "ja-JP");
    EXPECT_EQ(lm.GetTranslation("main_4"), "ステージ");
    EXPECT_EQ(lm.GetTranslation("ui_pause_quit"), "ui_pause_quit");  // no Japanese text
    EXPECT_EQ(lm.GetTranslation("nope"), "nope");
    // The list is the sorted union over the rows: the table gives en, cn, jp, pt-br in that order,
    // and the second row alone would give only two of them.
    EXPECT_EQ(lm.availableLangs, (std::vector<std::string>{"cn", "en", "jp", "pt-br"}));
    LangManager empty({}, "en");
    EXPECT_EQ(empty.GetTranslation("main_4"), "main_4");
}

// A lookup returns the key on a miss, so getting the key back here means the shipped table lacks
// that language's text.
TEST(LangManagerTest, ShippedTableSpeaksEveryLanguage) {
    LangManager lm;
    for (const char* code : {"en", "cn", "jp", "pt-br"}) {
        lm.ChangeLang(code);
        EXPECT_NE(lm.GetTranslation("ui_main_tap_to_start"), "ui_main_tap_to_start") << code;
    }
}

// The lm pointer is borrowed from the unique_ptr in Global and is valid only until the destructor
// resets it. The runtime quits before that reset, so objects torn down by Quit still find the
// manager.
struct LabelWorld {
    engine::Runtime rt;
    LangManager* lm;
    LabelWorld() {
        Global::Singleton().langManager = std::make_unique<LangManager>(Table(), "en");
        lm = Global::Singleton().langManager.get();
    }
    ~LabelWorld() {
        rt.Quit();
        Global::Singleton().langManager.reset();
    }
    engine::Text& Label(const std::string& key, const std::string& sceneText) {
        auto& go = engine::GameObject::Create("label");
        // The object stays inactive while it is put together, so the helper has its key and the
        // scene text before its first activation, which each test triggers itself.
        go.SetActive(false);
        auto& t = go.AddComponent<engine::Text>();
        t.text = sceneText;
        go.AddComponent<LangLabelHelper>().key = key;
        return t;
    }
};

TEST(LangLabelHelperTest, ALabelShownHiddenAndShownAgainIsRegisteredOnce) {
    LabelWorld w;
    engine::Text& t = w.Label("main_4", "scene text");
    t.gameObject().SetActive(true);
    EXPECT_EQ(t.text, "Level");
    EXPECT_EQ(w.lm->uiTexts.size(), 1u);
    t.gameObject().SetActive(false);
    EXPECT_TRUE(w.lm->uiTexts.empty());
    t.gameObject().SetActive(true);
    // Activating an object that is already active must not add a second entry.
    t.gameObject().SetActive(true);
    EXPECT_EQ(w.lm->uiTexts.size(), 1u);
}

TEST(LangLabelHelperTest, LanguageChangesReachVisibleLabelsNowAndHiddenOnesWhenShown) {
    LabelWorld w;
    engine::Text& shown = w.Label("main_4", "");
    engine::Text& hidden = w.Label("main_4", "");
    // GetTranslation would give back "missing_key" here, but a label without a translation keeps
    // its scene text instead.
    engine::Text& untranslated = w.Label("missing_key", "kept");
    shown.gameObject().SetActive(true);
    untranslated.gameObject().SetActive(true);
    hidden.gameObject().SetActive(true);
    hidden.gameObject().SetActive(false);
    w.lm->ChangeLang("pt-br");
    EXPECT_EQ(shown.text, "Fase");
    // This is still the English text from the first showing, because the label was not in uiTexts
    // when the language changed.
    EXPECT_EQ(hidden.text, "Level");
    EXPECT_EQ(untranslated.text, "kept");
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(hidden.text, "Fase");
}

TEST(LangLabelHelperTest, WithoutAManagerTheSceneTextStays) {
    engine::Runtime rt;
    Global::Singleton().langManager.reset();
    auto& go = engine::GameObject::Create("label");
    go.SetActive(false);
    auto& t = go.AddComponent<engine::Text>();
    t.text = "scene";
    go.AddComponent<LangLabelHelper>().key = "main_4";
    go.SetActive(true);
    EXPECT_EQ(t.text, "scene");
}

TEST(LangSpriteHelperTest, LetteringFollowsTheLanguageWhereALetteredSpriteExists) {
    struct Case {
        std::string lang, sprite, shown;
        bool preserveAspect;
    };
    // The lettered name is the sprite name plus the language code without its hyphen, so
    // text_new_best in pt-br becomes text_new_best_ptbr. Where no such sprite exists, as for
    // btn_close in jp, both the name and preserveAspect stay as they were.
    for (const Case& c : {Case{"en", "text_game_over", "text_game_over", false},
                          Case{"cn", "text_game_over", "text_game_over_cn", true},
                          Case{"jp", "text_tap", "text_tap_jp", true},
                          Case{"pt-br", "text_new_best", "text_new_best_ptbr", true},
                          Case{"jp", "btn_close", "btn_close", false}}) {
        engine::Runtime rt;
        Global::Singleton().langManager = std::make_unique<LangManager>(Table(), c.lang);
        auto& image = engine::GameObject::Create("title").AddComponent<engine::UIImage>();
        // The sprite is set before the helper is added, because the swap is expected right after
        // AddComponent, with no frame stepped.
        image.sprite = c.sprite;
        image.gameObject().AddComponent<LangSpriteHelper>();
        EXPECT_EQ(image.sprite, c.shown) << c.lang;
        EXPECT_EQ(image.preserveAspect, c.preserveAspect) << c.lang;
        auto& word = engine::GameObject::Create("word").AddComponent<engine::SpriteRenderer>();
        word.SetSprite(c.sprite);
        word.gameObject().AddComponent<LangSpriteHelper>();
        EXPECT_EQ(word.SpriteName(), c.shown) << c.lang;
        rt.Quit();
        Global::Singleton().langManager.reset();
    }
}

}  // namespace
}  // namespace tw
