/*
 * Plays the opening of the juice wheel and supplies the base class with its prize rows, panel
 * names and ads. OnEnable hides the dial, segments, spin button and currency, PlaceFrames lays the
 * juice frames over the success screen's slots, and StartIntro schedules the whole show with timed
 * tweens. Their callbacks lead to IntroEnd, which moves the juices to emptyObj and pops the dial
 * in, and to Arrive, which reveals a segment per landing. introEnded_ and arrivals_ carry the
 * progress between callbacks, and OnLeave puts back juices that had not landed.
 */
#include "game/rewards/UIJuiceLotteryMenu.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/app/AudioManager.h"
#include "game/app/Global.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/data/WEAPON_CATALOG.h"
#include "game/rewards/JuiceTurn.h"
#include "game/rewards/PrizeSheet.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UISucceedMenu.h"
#include "game/screens/UITool.h"
#include "game/services/AnotherAdManager.h"

namespace tw {
namespace {

// Caps what Frames returns and is also the number of landings Arrive waits for before it shows the
// spin button, so both change together.
constexpr int kFrames = 4;

UISucceedMenu* WinScreen() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    engine::GameObject* panel = ps ? ps->Panel(UITool::SucceedMenuPanel) : nullptr;
    return panel ? panel->GetComponent<UISucceedMenu>() : nullptr;
}

}  // namespace

std::vector<LotteryPrize> UIJuiceLotteryMenu::PrizeRows() const {
    ConfigManager* cm = Global::Exists() ? Global::Singleton().configManager.get() : nullptr;
    return cm ? LotteryPrizeTable::Rows(cm->juiceLotteryConfigs) : std::vector<LotteryPrize>{};
}

int UIJuiceLotteryMenu::PrizeSheetIndex() const {
    return PrizeSheet::IndexOfCatalog(static_cast<int>(WEAPON_CATALOG::JUICE));
}

std::string UIJuiceLotteryMenu::CloseTarget() const {
    return UISucceedMenu::NewAchievementThisGame() ? UITool::NewAchimentShowPanel
                                                   : UITool::GameMenuPanel;
}

void UIJuiceLotteryMenu::CloseInterstitial() {
    if (Global::Exists())
        if (AnotherAdManager* ads = Global::Singleton().adManager.get())
            ads->ShowInterstitialAd("ins6", true);
}

void UIJuiceLotteryMenu::FireTurns() {
    JuiceTurn::Turns();
}

std::vector<engine::GameObject*> UIJuiceLotteryMenu::Frames() const {
    std::vector<engine::GameObject*> frames;
    if (engine::GameObject* panel = gameObject().Find("FruitFramePanel"))
        for (int i = 0; i < panel->ChildCount() && i < kFrames; ++i)
            frames.push_back(panel->GetChild(i));
    return frames;
}

void UIJuiceLotteryMenu::OnEnable() {
    BuildVisit();
    SetShown("Dial/DialImage1/DialBGImage", true);
    // The achievement notice picks its next panel from this name: one that is neither empty nor
    // the continued-life panel sends it to the game menu, not to the defeat screen.
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->preSwitchMenuName = UITool::JuiceLotteryMenuPanel;
    RestoreLayout();
    // Segments are children 1 to kSegmentCount of the wheel, and child 0 is passed over. Arrive
    // uses the same offset when it shows segment n + 1.
    if (engine::GameObject* wheel = DialImage1())
        for (int k = 1; k <= kSegmentCount && k < wheel->ChildCount(); ++k)
            wheel->GetChild(k)->SetActive(false);
    if (engine::GameObject* dial = Dial()) dial->SetActive(false);
    if (engine::GameObject* spin = SpinButton()) spin->SetActive(false);
    ShowCurrency(false);
    PlaceFrames();
    StartIntro();
    ListenAds(true);
    if (Global::Exists())
        if (AudioManager* a = Global::Singleton().audioManager.get())
            a->PlaySFX(AUDIO_SFX::JUICES_DIAL);
    Custom("RequestReward");
    // The box is spent only now that its wheel is really showing.
    if (SaveManager* save = Global::Exists() ? Global::Singleton().saveManager.get() : nullptr) {
        save->playerData.juices.clear();
        save->SaveData();
    }
}

// Makes each frame look like its slot in the success screen's box, so the juices seem to carry on
// from there. It also undoes the last visit: tweens are stopped, scales return to 1 because the
// intro shrinks the frames to 0, and juices are shown again because Arrive hides them.
void UIJuiceLotteryMenu::PlaceFrames() {
    UISucceedMenu* win = WinScreen();
    const std::vector<engine::GameObject*> frames = Frames();
    for (size_t i = 0; i < frames.size(); ++i) {
        engine::GameObject& frame = *frames[i];
        engine::Tweens::Kill(frame.transform);
        frame.transform.SetLocalScale({1, 1, 1});
        engine::GameObject* slot =
            win && i < win->imageList.size() ? win->imageList[i].Get() : nullptr;
        if (slot) frame.transform.SetPosition(slot->transform.Position());
        if (frame.ChildCount() == 0) continue;
        engine::GameObject& juice = *frame.GetChild(0);
        engine::Tweens::Kill(juice.transform);
        juice.SetActive(true);
        juice.transform.SetLocalPosition({0, 0, 0});
        juice.transform.SetLocalEulerAngles({0, 0, 0});
        if (!slot || slot->ChildCount() < 2) continue;
        juice.transform.SetLocalRotation(slot->GetChild(0)->transform.LocalRotation());
        auto* from = slot->GetChild(1)->GetComponent<engine::UIImage>();
        auto* to = juice.GetComponent<engine::UIImage>();
        if (from && to && !from->sprite.empty()) {
            to->sprite = from->sprite;
            to->SetNativeSize();
        }
    }
}

// Queues the movements at once, offset by the frame index i. Juice i sets off at 2.3 + 0.3 * i
// seconds and flies for 0.6, so landings come at about 2.9, 3.2, 3.5 and 3.8, in frame order;
// Arrive relies on that order.
void UIJuiceLotteryMenu::StartIntro() {
    using engine::Tweens;
    arrivals_ = 0;
    introEnded_ = false;
    engine::Ref<UIJuiceLotteryMenu> self(this);
    const std::vector<engine::GameObject*> frames = Frames();
    engine::GameObject* wheel = DialImage1();
    for (size_t n = 0; n < frames.size(); ++n) {
        const float i = static_cast<float>(n);
        engine::GameObject& frame = *frames[n];
        if (auto* rect = frame.GetComponent<engine::RectTransform>()) {
            auto rise =
                engine::UITweens::AnchorPosY(*rect, frameRiseY, jucieUpTime).SetDelay(0.1f * i);
            if (!juiceUPAniCurve.Keys().empty())
                rise.SetEase(juiceUPAniCurve);
            else
                rise.SetEase(engine::Ease::OutBack);
        }
        if (frame.ChildCount() == 0) continue;
        engine::GameObject& juice = *frame.GetChild(0);
        // One hop per juice: up to 80 from 1.2 + 0.1 * i, back down to 0 from 1.45 + 0.1 * i.
        // Juice 0 is done at 1.75 s and triggers IntroEnd; the others end up to 0.3 s later and
        // find it already run.
        engine::Tweens::NewSequence()
            .AppendInterval(jucieUpTime)
            .Insert(jucieUpTime + 0.1f * i, Tweens::LocalMoveY(juice, 80, 0.2f))
            .Insert(jucieUpTime + 0.25f + 0.1f * i,
                    Tweens::LocalMoveY(juice, 0, 0.3f).SetEase(engine::Ease::OutCubic))
            .OnComplete([self] {
                if (UIJuiceLotteryMenu* w = self.Get()) w->IntroEnd();
            });
        engine::GameObject* segment = wheel && static_cast<int>(n) + 1 < wheel->ChildCount()
                                          ? wheel->GetChild(static_cast<int>(n) + 1)
                                          : nullptr;
        engine::GameObject* target =
            segment && segment->ChildCount() > 0 ? segment->GetChild(0) : nullptr;
        const float fly = 2.3f + 0.3f * i;
        if (target) {
            engine::Ref<engine::GameObject> aim(target);
            engine::Ref<engine::GameObject> moving(&juice);
            // The segment's place is read when the flight starts: the wheel pops in first.
            Tweens::DelayedCall(fly, [self, aim, moving] {
                engine::GameObject* t = aim.Get();
                engine::GameObject* j = moving.Get();
                if (!t || !j || !self.Get()) return;
                Tweens::Move(*j, t->transform.Position(), 0.6f)
                    .SetEase(engine::Ease::InCubic)
                    .OnComplete([self] {
                        if (UIJuiceLotteryMenu* w = self.Get()) w->Arrive();
                    });
            });
        }
        Tweens::LocalRotate(juice, {0, 0, 160}, 0.5f, engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::InCubic)
            .SetDelay(fly + 0.1f);
        // Starts 0.1 s before the landing. With emptyObj set, IntroEnd has moved the juice out of
        // the frame by then, so it does not shrink along.
        auto shrink = Tweens::Scale(frame, 0, 0.3f).SetDelay(fly + 0.5f);
        if (!chassisAniCurve.Keys().empty()) shrink.SetEase(chassisAniCurve);
    }
}

void UIJuiceLotteryMenu::IntroEnd() {
    // Each juice's hop ends here, but only the first may act: a second pass would set the dial
    // back to scale 0 and pop it in again.
    if (introEnded_) return;
    introEnded_ = true;
    // The juices fly above the wheel, so they leave their frames for the holder on top.
    if (engine::GameObject* holder = emptyObj.Get())
        for (engine::GameObject* frame : Frames())
            if (frame->ChildCount() > 0) frame->GetChild(0)->SetParent(holder, true);
    if (engine::GameObject* dial = Dial()) {
        dial->SetActive(true);
        dial->transform.SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(*dial, 1, 0.3f).SetEase(engine::Ease::OutBack);
    }
}

// Handles landing n, counted from 0. IntroEnd filled the holder in frame order and landings come
// in that order too, so the holder's first child is the juice of frame n; taking it out moves the
// next one to the front.
void UIJuiceLotteryMenu::Arrive() {
    const int n = arrivals_++;
    engine::GameObject* wheel = DialImage1();
    if (wheel && n + 1 < wheel->ChildCount()) wheel->GetChild(n + 1)->SetActive(true);
    const std::vector<engine::GameObject*> frames = Frames();
    engine::GameObject* holder = emptyObj.Get();
    if (holder && holder->ChildCount() > 0 && n < static_cast<int>(frames.size())) {
        engine::GameObject* juice = holder->GetChild(0);
        juice->SetActive(false);
        juice->SetParent(frames[n], false);
        // PlaceFrames and StartIntro look for the juice at child 0 of its frame.
        juice->SetSiblingIndex(0);
    }
    if (n + 1 < kFrames) return;
    SetShown("Dial/DialImage1/DialBGImage", false);
    if (engine::GameObject* spin = SpinButton()) spin->SetActive(true);
    ShowCurrency(true);
    if (engine::GameObject* dial = Dial()) {
        engine::Tweens::Scale(*dial, 0.9f, 0.1f).SetEase(engine::Ease::Linear);
        engine::Tweens::Scale(*dial, 1, 0.1f).SetEase(engine::Ease::Linear).SetDelay(0.1f);
    }
}

void UIJuiceLotteryMenu::OnLeave() {
    if (engine::GameObject* dial = Dial()) dial->SetActive(false);
    // Juices still in the air go back to their frames for the next visit.
    engine::GameObject* holder = emptyObj.Get();
    const std::vector<engine::GameObject*> frames = Frames();
    // Juices go only to frames left empty. After two landings frames 0 and 1 have their juice
    // again, so the two still in the holder go to frames 2 and 3. The holder's child count is read
    // anew on each pass because a move shortens it.
    for (size_t i = 0; holder && holder->ChildCount() > 0 && i < frames.size(); ++i)
        if (frames[i]->ChildCount() == 0) holder->GetChild(0)->SetParent(frames[i], false);
}

}  // namespace tw
