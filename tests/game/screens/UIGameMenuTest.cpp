/*
 * Drives the in-game HUD and the level display through bus events and direct button calls.
 * HudWorld opens the HUD on top of MenuWorld; tests that must change something before the first
 * showing use MenuWorld itself. Results are read from the scene objects, the recorded events and
 * the player record. Switches made with nll take effect at once, while losing a level or ending a
 * bonus level goes through a fade that needs time to run.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/screens/UIGameMenu.h"
#include "game/screens/UILevel.h"
#include "game/screens/UITool.h"
#include "tests/game/screens/MenuWorld.h"

namespace tw::testing {
namespace {

// A plain character pointer, so it is wrapped in std::string before a child path is added.
constexpr const char* kHud = "Canvas/BasePanel/Panel/GameMenuPanel";

// Opening the HUD here already raises one OnGameStart, which the tests' counts include.
struct HudWorld : MenuWorld {
    UIGameMenu* hud = nullptr;
    HudWorld() {
        ps->PanelSwitch(UITool::MainMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
        Step();
        hud = Find(kHud)->GetComponent<UIGameMenu>();
    }
    std::string Score() {
        return Find(std::string(kHud) + "/ScoreText")->GetComponent<engine::Text>()->text;
    }
    // Reads the hint's own flag, not its visibility. After quitting, when the whole HUD is hidden,
    // it still tells whether the hint itself was switched off.
    bool HintShown() { return Find(std::string(kHud) + "/GoBackHint")->ActiveSelf(); }
};

TEST(UIGameMenuTest, EveryShowingStartsPlay) {
    HudWorld w;
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameStart), 1);
    w.ps->PanelSwitch(UITool::GameMenuPanel, UITool::ContinuedLifeMenuPanel, UIAnEnum::nll);
    // Coming back from the continue offer shows the HUD again, which raises the second start.
    w.ps->PanelSwitch(UITool::ContinuedLifeMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameStart), 2);
}

TEST(UIGameMenuTest, ScoreShowsTheLastReportedInteger) {
    HudWorld w;
    EXPECT_EQ(w.Score(), "0");
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelScoreChange, 12);
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelScoreChange, 1234567);
    EXPECT_EQ(w.Score(), "1234567");
    // Hidden, it no longer listens.
    w.ps->PanelSwitch(UITool::GameMenuPanel, UITool::MainMenuPanel, UIAnEnum::nll);
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelScoreChange, 5);
    EXPECT_EQ(w.Score(), "1234567");
}

// Each ending gets its own world, because it leaves the HUD for another panel.
TEST(UIGameMenuTest, PlayEndsLeadToTheResultScreens) {
    {
        HudWorld w;
        EventManager::TriggerEvent(EVENT_TYPE::OnGameFinishLevel);
        EXPECT_TRUE(w.Shown(UITool::SucceedMenuPanel));
        EXPECT_FALSE(w.Shown(UITool::GameMenuPanel));
    }
    {
        HudWorld w;
        EventManager::TriggerEvent(EVENT_TYPE::OnGameFailed, 2);
        EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));  // the fade's first half
        // Past the middle of the fade, where the panels are exchanged.
        w.Run(0.35);
        EXPECT_TRUE(w.Shown(UITool::ContinuedLifeMenuPanel));
        EXPECT_FALSE(w.Shown(UITool::GameMenuPanel));
    }
    {
        HudWorld w;
        EventManager::TriggerEvent(EVENT_TYPE::OnBonusLevelFinish);  // no count: ignored
        w.Run(0.35);
        EXPECT_TRUE(w.Shown(UITool::GameMenuPanel));
        EventManager::TriggerEvent(EVENT_TYPE::OnBonusLevelFinish, 61);
        w.Run(0.35);
        EXPECT_EQ(w.ps->coinCountGoldLevel, 61);
        EXPECT_TRUE(w.Shown(UITool::GoldAccountMenuPanel));
    }
}

TEST(UIGameMenuTest, PauseHintResumesOrQuitsToTheMenu) {
    HudWorld w;
    w.hud->GoBackBtnEvent();
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGamePause), 1);
    EXPECT_TRUE(w.HintShown());
    EXPECT_FALSE(w.Find(std::string(kHud) + "/GoBackHint/BGImage/TryRow")->ActiveSelf());
    // The card is 372 high without the try-out row and 450 with it, as the try-out test below
    // checks.
    EXPECT_FLOAT_EQ(w.hud->pauseBG->rectTransform().SizeDelta().y, 372);
    // Lets the card finish its slide to the centre, y = 0.
    w.Run(0.6);
    EXPECT_NEAR(w.Find(std::string(kHud) + "/GoBackHint/BGImage")->transform.Position().y, 0, 1e-3);
    w.hud->ResumeBtnEvent();
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameResume), 1);
    EXPECT_FALSE(w.HintShown());

    // Pauses again, since the hint was closed by resuming and quitting is done from the open card.
    w.hud->GoBackBtnEvent();
    w.hud->QuitBtnEvent();
    EXPECT_EQ(w.events->Count(EVENT_TYPE::OnGameQuit), 1);
    EXPECT_FALSE(w.HintShown());
    EXPECT_TRUE(w.Shown(UITool::MainMenuPanel));
    EXPECT_FALSE(w.Shown(UITool::GameMenuPanel));
}

// Weapon 65 is only being tried, while 4 is the player's own. The pause card shows the icon of 65,
// and quitting must write 4 back to the record and clear the flag, or the player would keep the
// tried weapon.
TEST(UIGameMenuTest, QuitDuringATryOutRestoresTheOwnWeapon) {
    HudWorld w;
    w.ps->isTryOutWeapon = true;
    w.ps->currentEquipWeapon = 4;
    w.player().weaponequiped.SetValue(65);
    w.hud->GoBackBtnEvent();
    EXPECT_FLOAT_EQ(w.hud->pauseBG->rectTransform().SizeDelta().y, 450);
    EXPECT_TRUE(w.Find(std::string(kHud) + "/GoBackHint/BGImage/TryRow")->ActiveSelf());
    EXPECT_EQ(w.hud->puaseWeaponTryIcon->sprite, "dao_65_l");
    w.hud->QuitBtnEvent();
    EXPECT_FALSE(w.ps->isTryOutWeapon);
    EXPECT_EQ(w.player().weaponequiped.GetValue(), 4);
}

TEST(UIGameMenuTest, HeartsRefillOneAfterAnother) {
    HudWorld w;
    // Puts the heart at the size a lost life leaves it, so the refill has to reset it and not just
    // show it.
    w.hud->hearts[1]->transform.SetLocalScale({3, 3, 3});
    EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeRecharge);
    EXPECT_FLOAT_EQ(w.hud->hearts[0]->transform.LocalScale().x, 0);
    w.Run(0.2);
    EXPECT_NEAR(w.hud->hearts[0]->transform.LocalScale().x, 1, 1e-3);
    // At 0.2 s the first heart is full while the third is still below half size, which proves they
    // start in turn. After 0.5 s all of them are done.
    EXPECT_LT(w.hud->hearts[2]->transform.LocalScale().x, 0.5f);
    w.Run(0.3);
    for (auto& h : w.hud->hearts) {
        EXPECT_NEAR(h->transform.LocalScale().x, 1, 1e-3);
        EXPECT_FLOAT_EQ(h->GetComponent<engine::UIImage>()->Alpha(), 1);
    }
}

TEST(UIGameMenuTest, ALostLifeFadesItsHeart) {
    HudWorld w;
    // The argument is the index of the lost heart. It grows to three times its size while fading
    // out, and this runs even though the bar is hidden.
    EventManager::TriggerEvent(EVENT_TYPE::OnGameLifeChange, 0);
    w.Run(0.8);
    auto& heart = *w.hud->hearts[0];
    EXPECT_NEAR(heart.transform.LocalScale().x, 3, 1e-3);
    EXPECT_NEAR(heart.GetComponent<engine::UIImage>()->Alpha(), 0, 1e-3);
    // The bar stays as the scene has it with one life.
    EXPECT_FALSE(w.Find(std::string(kHud) + "/Hearts")->ActiveSelf());
}

// Uses MenuWorld because gameLife has to be set before the HUD first shows; HudWorld would have
// opened it already.
TEST(UIGameMenuTest, HeartsBarShowsWithTwoLivesOrMore) {
    MenuWorld w;
    Global::Singleton().configManager->gameLife = 2;
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    EXPECT_TRUE(w.Find(std::string(kHud) + "/Hearts")->ActiveSelf());
}

TEST(UILevelTest, ShowsTheSavedLevelAndFollowsProgress) {
    MenuWorld w;
    auto* level = w.Panel("UILevel")->GetComponent<UILevel>();
    EXPECT_EQ(level->levelText->text, "Level 1");
    // Changing the record alone is not relied on here: the label is read again after the HUD has
    // been shown.
    w.player().level.SetValue(7);
    w.ps->PanelSwitch(UITool::MainMenuPanel, UITool::GameMenuPanel, UIAnEnum::nll);
    EXPECT_EQ(level->levelText->text, "Level 7");
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, 0.5f);
    EXPECT_FLOAT_EQ(level->LevelProgressSlider->Value(), 0.5f);
    Global::Singleton().langManager->ChangeLang("pt-br");
    // Called after the language change, so the text is built from the new translation: 12 gives
    // "Fase 12".
    level->ShowLevel(12);
    EXPECT_EQ(level->levelText->text, "Fase 12");
    // Hidden, it still follows progress: the bar is right when it shows again.
    w.ps->PanelSwitch(UITool::GameMenuPanel, UITool::SucceedMenuPanel, UIAnEnum::nll);
    EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, 1.f);
    EXPECT_FLOAT_EQ(level->LevelProgressSlider->Value(), 1.f);
}

}  // namespace
}  // namespace tw::testing
