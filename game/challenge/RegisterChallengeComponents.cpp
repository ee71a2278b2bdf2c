/*
 * Binds the challenge mode's classes to the names scene data uses for them, so that the engine can
 * fill their members and route button calls to their methods. Each Add ties a component name to a
 * type, and the chained calls add its base, its fields and its handlers. The compiler checks the
 * member pointers but not the quoted names, so a string may only change together with the scene
 * data that uses it. RegisterChallengeComponents runs the three groups on the one shared registry.
 */
#include "game/challenge/RegisterChallengeComponents.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/challenge/ChallengeBonus.h"
#include "game/challenge/ChallengeGameManager.h"
#include "game/challenge/ChallengeMainButton.h"
#include "game/challenge/ChallengePieceManager.h"
#include "game/challenge/ChallengeToptenManager.h"
#include "game/challenge/ChallengeToptenScrollView.h"
#include "game/challenge/ChallengeToptenScrollViewItem.h"
#include "game/challenge/ChallengeUIContinue.h"
#include "game/challenge/ChallengeUIGame.h"
#include "game/challenge/ChallengeUIHome.h"
#include "game/challenge/ChallengeUIHomeScore.h"
#include "game/challenge/ChallengeUIManager.h"
#include "game/challenge/ChallengeUIPrize.h"
#include "game/challenge/ChallengeUIResult.h"
#include "game/challenge/ChallengeWeaponPrepare.h"
#include "game/screens/UIGoldPanel.h"

namespace tw {

namespace {

// Inherits names the base by its registered string, so only what the subclass adds is listed here:
// startAnimation for the game manager and nothing for the piece manager.
void RegisterPlay(engine::ComponentRegistry& r) {
    r.Add<ChallengeGameManager>("ChallengeGameManager")
        .Inherits("GameManager")
        .Field("startAnimation", &ChallengeGameManager::startAnimation);
    r.Add<ChallengePieceManager>("ChallengePieceManager").Inherits("PieceManager");
    // Bound by name alone: no field is filled from a scene and no handler can be called.
    r.Add<ChallengeBonus>("ChallengeBonus");
}

// The ranking has three levels: the manager refers to a scroll view, the view to an item prefab,
// and the item to the labels and pictures of one row.
void RegisterRanking(engine::ComponentRegistry& r) {
    r.Add<ChallengeToptenManager>("ChallengeToptenManager")
        .Field("scrollView", &ChallengeToptenManager::scrollView)
        .Field("loading", &ChallengeToptenManager::loading);
    r.Add<ChallengeToptenScrollView>("ChallengeToptenScrollView")
        .Field("itemPrefab", &ChallengeToptenScrollView::itemPrefab)
        .Field("itemRoot", &ChallengeToptenScrollView::itemRoot)
        .Field("rect", &ChallengeToptenScrollView::rect);
    using Item = ChallengeToptenScrollViewItem;
    // The alias only shortens the member pointers; the registered string keeps the full class
    // name, since that is what scene data holds.
    r.Add<Item>("ChallengeToptenScrollViewItem")
        .Field("txtNo", &Item::txtNo)
        .Field("txtName", &Item::txtName)
        .Field("txtScore", &Item::txtScore)
        .Field("imgNo", &Item::imgNo)
        .Field("weapons", &Item::weapons)
        .Field("spriteNo", &Item::spriteNo)
        .Field("spriteMine", &Item::spriteMine)
        .Field("spriteNormal", &Item::spriteNormal)
        .Field("bgSpriteMine", &Item::bgSpriteMine)
        .Field("bgSpriteNormal", &Item::bgSpriteNormal)
        .Field("tipMe", &Item::tipMe)
        .Field("bg", &Item::bg)
        .Field("bgWeapon", &Item::bgWeapon)
        .Field("noscore", &Item::noscore)
        .Field("input", &Item::input)
        .Handler("OnNameChange", &Item::OnNameChange);
}

void RegisterScreens(engine::ComponentRegistry& r) {
    // uiHome and uiGame link the screens: ChallengeWeaponPrepare reaches both through the manager,
    // and its OnStartGame returns without doing anything when either is empty.
    r.Add<ChallengeUIManager>("ChallengeUIManager")
        .Field("uiGame", &ChallengeUIManager::uiGame)
        .Field("uiHome", &ChallengeUIManager::uiHome)
        .Field("uiContinue", &ChallengeUIManager::uiContinue)
        .Field("uiResult", &ChallengeUIManager::uiResult)
        .Field("uiWeapon", &ChallengeUIManager::uiWeapon)
        .Field("uiPrize", &ChallengeUIManager::uiPrize)
        .Field("goldPanel", &ChallengeUIManager::goldPanel)
        .Field("fadeImage", &ChallengeUIManager::fadeImage)
        .Field("eventSystem", &ChallengeUIManager::eventSystem)
        .Field("toptenManager", &ChallengeUIManager::toptenManager);
    // The order of weaponImages matters, because ChallengeWeaponPrepare pairs entry i with
    // weaponPos[i] and with life i; an empty entry is skipped. weaponPos is not listed, so it is
    // not filled through this table. The spelling OnClickWepaon is the same in the string and the
    // method; changing the string alone would part it from scene data that uses it.
    r.Add<ChallengeUIHome>("ChallengeUIHome")
        .Field("weaponImages", &ChallengeUIHome::weaponImages)
        .Field("weaponSkillImages", &ChallengeUIHome::weaponSkillImages)
        .Field("weaponBgImages", &ChallengeUIHome::weaponBgImages)
        .Field("textHighScore", &ChallengeUIHome::textHighScore)
        .Field("weaponBgNormal", &ChallengeUIHome::weaponBgNormal)
        .Field("weaponBgNull", &ChallengeUIHome::weaponBgNull)
        .Field("timer", &ChallengeUIHome::timer)
        .Field("score", &ChallengeUIHome::score)
        .Field("BtnStartText", &ChallengeUIHome::BtnStartText)
        .Field("team", &ChallengeUIHome::team)
        .Field("weaponPanel", &ChallengeUIHome::weaponPanel)
        .Field("timerGroup", &ChallengeUIHome::timerGroup)
        .Field("scoreGroup", &ChallengeUIHome::scoreGroup)
        .Handler("OnClickStart", &ChallengeUIHome::OnClickStart)
        .Handler("OnClickBack", &ChallengeUIHome::OnClickBack)
        .Handler("OnClickGift", &ChallengeUIHome::OnClickGift)
        .Handler("OnClickWepaon", &ChallengeUIHome::OnClickWepaon)
        .Handler("OnClickChangeWeapon", &ChallengeUIHome::OnClickChangeWeapon);
    r.Add<ChallengeUIHomeScore>("ChallengeUIHomeScore")
        .Field("scoreText", &ChallengeUIHomeScore::scoreText)
        .Field("textChangeTime", &ChallengeUIHomeScore::textChangeTime);
    // icon is where the fly-in starts; without it FlyIn returns early and moves nothing.
    // OnClickChangeWeapon forwards to the ChallengeUIHome method of the same name, so both screens
    // share one re-draw.
    r.Add<ChallengeWeaponPrepare>("ChallengeWeaponPrepare")
        .Field("icon", &ChallengeWeaponPrepare::icon)
        .Handler("OnStartGame", &ChallengeWeaponPrepare::OnStartGame)
        .Handler("OnClickChangeWeapon", &ChallengeWeaponPrepare::OnClickChangeWeapon)
        .Handler("OnClickBack", &ChallengeWeaponPrepare::OnClickBack);
    // ChallengeWeaponPrepare hides scoreObj while the weapons fly to the lives and shows it again
    // in its delayed call. The objLifes list read by the same code is not bound here; it is read
    // only after LayoutLives has run.
    r.Add<ChallengeUIGame>("ChallengeUIGame")
        .Field("objLife", &ChallengeUIGame::objLife)
        .Field("scoreText", &ChallengeUIGame::scoreText)
        .Field("lifeBg", &ChallengeUIGame::lifeBg)
        .Field("scoreObj", &ChallengeUIGame::scoreObj)
        .Field("nextNo", &ChallengeUIGame::nextNo)
        .Field("nextScore", &ChallengeUIGame::nextScore)
        .Handler("OnClickCancel", &ChallengeUIGame::OnClickCancel);
    r.Add<ChallengeUIContinue>("ChallengeUIContinue")
        .Field("btnCancel", &ChallengeUIContinue::btnCancel)
        .Field("btnCancelText", &ChallengeUIContinue::btnCancelText)
        .Field("light", &ChallengeUIContinue::light)
        .Field("weapon", &ChallengeUIContinue::weapon)
        .Handler("OnClickContinue", &ChallengeUIContinue::OnClickContinue)
        .Handler("OnClickCancel", &ChallengeUIContinue::OnClickCancel);
    // team and score are also field names of ChallengeUIHome. Each string is tied to a member
    // pointer of its own class, so the two screens hold separate references.
    r.Add<ChallengeUIResult>("ChallengeUIResult")
        .Field("team", &ChallengeUIResult::team)
        .Field("no", &ChallengeUIResult::no)
        .Field("noImg", &ChallengeUIResult::noImg)
        .Field("name", &ChallengeUIResult::name)
        .Field("weapons", &ChallengeUIResult::weapons)
        .Field("score", &ChallengeUIResult::score)
        .Field("prize", &ChallengeUIResult::prize)
        .Field("noSprites", &ChallengeUIResult::noSprites)
        .Field("btnGet", &ChallengeUIResult::btnGet)
        .Field("prizeIcon", &ChallengeUIResult::prizeIcon)
        .Field("iconCoin", &ChallengeUIResult::iconCoin)
        .Field("iconDiamond", &ChallengeUIResult::iconDiamond)
        .Handler("OnClickGet", &ChallengeUIResult::OnClickGet);
    r.Add<ChallengeUIPrize>("ChallengeUIPrize")
        .Field("icons", &ChallengeUIPrize::icons)
        .Field("prizes", &ChallengeUIPrize::prizes)
        .Field("imgCoin", &ChallengeUIPrize::imgCoin)
        .Field("imgDiamond", &ChallengeUIPrize::imgDiamond)
        .Handler("OnClickOK", &ChallengeUIPrize::OnClickOK);
    // The strings follow the members letter for letter, capitals included:
    // NotSufficientFundsHintObj starts with a capital while btnMain does not.
    r.Add<ChallengeMainButton>("ChallengeMainButton")
        .Field("timer", &ChallengeMainButton::timer)
        .Field("NotSufficientFundsHintObj", &ChallengeMainButton::NotSufficientFundsHintObj)
        .Field("NotSufficientFundsHintImage", &ChallengeMainButton::NotSufficientFundsHintImage)
        .Field("NotSufficientFundsHintText", &ChallengeMainButton::NotSufficientFundsHintText)
        .Field("tutorial", &ChallengeMainButton::tutorial)
        .Field("tutorialText", &ChallengeMainButton::tutorialText)
        .Field("tutorialPos", &ChallengeMainButton::tutorialPos)
        .Field("btnSpriteNormal", &ChallengeMainButton::btnSpriteNormal)
        .Field("btnSpriteGray", &ChallengeMainButton::btnSpriteGray)
        .Field("btnMain", &ChallengeMainButton::btnMain)
        .Handler("OnClickButton", &ChallengeMainButton::OnClickButton);
}

}  // namespace

// Has to run before a scene with these components is loaded, since the names are looked up in the
// registry. The three groups can run in any order, as none of them reads what another added.
void RegisterChallengeComponents() {
    auto& r = engine::ComponentRegistry::Instance();
    RegisterPlay(r);
    RegisterRanking(r);
    RegisterScreens(r);
}

}  // namespace tw
