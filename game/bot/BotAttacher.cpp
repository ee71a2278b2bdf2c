/*
 * Hands the attach hooks a callback for each bot. Later, when a hook passes in its object, the
 * callback gives an object to the bot's AttachIfRequested, which may add the bot's component
 * there. The bots are set up independently, except that the challenge bot can hold back the main
 * menu's tap through a static callback of MenuAutoTapper.
 */
#include "game/bot/BotAttacher.h"

#include "game/app/frame/AttachHook.h"
#include "game/balance/BalanceWorker.h"
#include "game/bot/AchievementAutoPlayer.h"
#include "game/bot/AutoPlayer.h"
#include "game/bot/AutoPlayerChallenge.h"
#include "game/bot/AutoPlayerRewards.h"
#include "game/bot/AutoPlayerScreens.h"
#include "game/bot/AutoPlayerWeapons.h"
#include "game/bot/MenuAutoTapper.h"
#include "game/bot/RateUsAutoPlayer.h"
#include "game/play/GameManager.h"
#include "game/rewards/UIAchimentMenuButtonEvent.h"
#include "game/rewards/UIRateUs.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/services/AdComp.h"

namespace tw {

void BotAttacher::Install() {
    AttachHook<GameManager>::Set([](engine::GameObject& go) { AutoPlayer::AttachIfRequested(go); });
    AttachHook<GameManager>::Add(
        [](engine::GameObject& go) { BalanceWorker::AttachIfRequested(go); });
    // The achievement bot rides on the panel switcher, which stays visible while panels change.
    AttachHook<UIAchimentMenuButtonEvent>::Set([](engine::GameObject&) {
        // The hook's own object is ignored; without a switcher at this moment no achievement bot
        // is added.
        if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
            AchievementAutoPlayer::AttachIfRequested(ps->gameObject());
    });
    AttachHook<UIRateUs>::Set(
        [](engine::GameObject& go) { RateUsAutoPlayer::AttachIfRequested(go); });
    AttachHook<UIMainMenuButtonEvent>::Set(
        [](engine::GameObject& go) { MenuAutoTapper::AttachIfRequested(go); });
    // The screens' tapper rides on the ad receiver: it lives across scenes from the first one.
    AttachHook<AdComp>::Set([](engine::GameObject& go) {
        AutoPlayerScreens::AttachIfRequested(go);
        AutoPlayerRewards::AttachIfRequested(go);
        AutoPlayerWeapons::AttachIfRequested(go);
        engine::Ref<AutoPlayerChallenge> bot(AutoPlayerChallenge::AttachIfRequested(go));
        // The callback outlives this call, so it keeps its own Ref and checks it each time: once
        // the bot is gone it returns false and the menu's tap goes ahead.
        if (bot) MenuAutoTapper::holdOff = [bot] { return bot && bot->WantsMenu(); };
    });
}

}  // namespace tw
