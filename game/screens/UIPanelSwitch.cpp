/*
 * Keeps the panels by name and moves between them, either at once or behind a fade. Awake
 * registers the panels, finds the components other screens reach through instan and prepares one
 * reusable fade tween; Start fits the layout to the screen shape. Each request to change panels
 * first goes through Refuse, so a target without content leaves the current panel showing.
 * nextMenuDic remembers which panel opened which, and Update runs the press feedback on buttons.
 */
#include "game/screens/UIPanelSwitch.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UITweens.h"
#include "game/app/Global.h"
#include "game/app/Managers.h"
#include "game/app/TimeIntercept.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/rewards/UIWeaponMenu.h"
#include "game/rewards/UIWeaponMenuButtonEvent.h"
#include "game/screens/LevelPurse.h"
#include "game/screens/UIMainMenuButtonEvent.h"
#include "game/screens/UITool.h"

namespace tw {
namespace {

// The panels' parent is found by its position among this object's children, so reordering them in
// the scene breaks registration and layout.
constexpr int kPanelRootIndex = 2;
constexpr const char* kButtonTag = "ButtonTag";

}  // namespace

// The ratio is height divided by width, as Start computes it. The match is strict: a difference of
// exactly 0.1 does not count.
bool UIPanelSwitch::Is4By3Screen(float ratio) {
    return std::fabs(ratio - k4By3Ratio) < 0.1f;
}

// amb is stored as a plain Component, so the board is recovered by a cast. The result is null if
// no board was found.
AchievementBoard* UIPanelSwitch::Achievements() const {
    return dynamic_cast<AchievementBoard*>(amb.Get());
}

// panelIndex_ is asked first; menuPanel serves names that were added only there.
engine::GameObject* UIPanelSwitch::Panel(const std::string& name) const {
    if (auto hit = panelIndex_.find(name); hit != panelIndex_.end()) return hit->second.Get();
    auto it = menuPanel.find(name);
    return it == menuPanel.end() ? nullptr : it->second.Get();
}

// A panel that exists but has no children counts as having no screen, since showing it would leave
// nothing to see or press.
bool UIPanelSwitch::HasScreen(const std::string& name) const {
    const engine::GameObject* p = Panel(name);
    return p && p->ChildCount() > 0;
}

// True means the caller must stop. Callers ask before hiding anything, so a refused change leaves
// the panels as they were.
bool UIPanelSwitch::Refuse(const char* operation, const std::string& current,
                           const std::string& target) const {
    if (HasScreen(target)) return false;
    engine::Log::Write(operation, ": ", target.empty() ? "(none)" : target,
                       " has no screen; staying on ", current);
    return true;
}

void UIPanelSwitch::Awake() {
    // Set first, so that code reached from the later steps can already find this object through
    // instan.
    instan = this;
    if (!gameObject().GetComponent<LevelPurse>()) gameObject().AddComponent<LevelPurse>();
    if (engine::GameObject* root = gameObject().GetChild(kPanelRootIndex)) {
        if (auto* main = root->Find(UITool::MainMenuPanel))
            Mbe = main->GetComponent<UIMainMenuButtonEvent>();
        if (auto* achi = root->Find(UITool::AchimentMenuPanel))
            amb = dynamic_cast<engine::Component*>(achi->GetComponent<AchievementBoard>());
        if (auto* weapons = root->Find(UITool::WeaponBarMenuPanel)) {
            wm = weapons->GetComponent<UIWeaponMenu>();
            wbe = weapons->GetComponent<UIWeaponMenuButtonEvent>();
        }
        panelRoot = root->GetComponent<engine::RectTransform>();
    }
    if (AchievementBoard* board = Achievements()) board->Init();
    // VIP is bought, so it outlasts the run that bought it.
    if (SaveManager* save = Managers::Save()) isVip = save->IsVIP();
    // Needs isVip from the save just above, as that decides which group of objects is shown.
    VipBtnSwitch();
    TI = gameObject().GetComponent<TimeIntercept>();
    if (TimeIntercept* ti = TI.Get()) {
        if (Global::Exists()) ti->saveManager = Global::Singleton().saveManager.get();
        engine::Ref<UIPanelSwitch> self(this);
        // TimeIntercept reports the remaining seconds through this callback. The Ref keeps it
        // harmless if the switcher has been destroyed by then.
        ti->setDailyFreeLotteryCD = [self](float seconds) {
            if (UIPanelSwitch* s = self.Get()) s->DailyFreeLotteryCD = seconds;
        };
    }
    // Panels are known from the start: a screen may switch before the first frame has run.
    RegisterPanels();
    if (auto* fade = gameObject().Find("FadeImage"))
        fadeImage = fade->GetComponent<engine::UIImage>();
    eventSystem = engine::Runtime::Current().Find("EventSystem");
    // Comes after the FadeImage lookup; without an image no tween is built, and fades fall back to
    // immediate switches.
    BuildFadeTween();
}

void UIPanelSwitch::Start() {
    // The tall-screen inset is subtracted from the current offset, so applying the layout twice
    // would inset the panels twice.
    if (!layoutApplied_) {
        const float ratio = static_cast<float>(engine::Screen::height()) /
                            static_cast<float>(engine::Screen::width());
        ApplyScreenLayout(ratio);
    }
    // Registers again to pick up panels added since Awake; known names are simply overwritten.
    RegisterPanels();
    if (UIWeaponMenu* weapons = wm.Get()) weapons->Instance();
}

// Children are keyed by object name, so of two with the same name the later one wins.
void UIPanelSwitch::RegisterPanels() {
    engine::GameObject* root = gameObject().GetChild(kPanelRootIndex);
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* child = root->GetChild(i);
        menuPanel[child->name] = child;
        panelIndex_[child->name] = child;
    }
}

// The tween runs from clear to opaque. Auto-kill is off so that the same tween can be played
// forward and backward for every fade, and it is paused until PanelSwitch needs it.
void UIPanelSwitch::BuildFadeTween() {
    engine::UIImage* image = fadeImage.Get();
    if (!image || fadeTw.IsActive()) return;
    image->SetAlpha(0);
    fadeTw = engine::UITweens::Fade(*image, 1, switchTime)
                 .SetEase(engine::Ease::OutCirc)
                 .SetAutoKill(false);
    fadeTw.Pause();
}

void UIPanelSwitch::ApplyScreenLayout(float ratio) {
    layoutApplied_ = true;
    if (IsTallScreen(ratio))
        if (engine::RectTransform* rt = panelRoot.Get()) {
            engine::Vector2 max = rt->OffsetMax();
            // Lowers the top edge by kTallInset. The loop below raises each backdrop's top edge by
            // the same amount, which cancels the inset for backdrops only.
            rt->SetOffsetMax({max.x, max.y - kTallInset});
            // Content keeps clear of the notch band; full-screen backdrops still cover it.
            engine::GameObject& root = rt->gameObject();
            for (int i = 0; i < root.ChildCount(); ++i)
                if (engine::GameObject* backdrop = root.GetChild(i)->Find("Backdrop"))
                    if (auto* r = backdrop->GetComponent<engine::RectTransform>())
                        r->SetOffsetMax({r->OffsetMax().x, r->OffsetMax().y + kTallInset});
        }
    if (!Is4By3Screen(ratio)) return;
    engine::Runtime& rt = engine::Runtime::Current();
    // Walks up from this object and changes only the nearest canvas.
    for (engine::GameObject* up = &gameObject(); up; up = up->Parent())
        if (auto* canvas = up->GetComponent<engine::Canvas>()) {
            canvas->matchWidthOrHeight = 1;
            break;
        }
    if (engine::GameObject* root = gameObject().GetChild(kPanelRootIndex)) {
        if (auto* scroll = root->Find(UITool::WeaponBarMenuPanel + "/WeaponScrollView")) {
            // The scroll view and its viewport get the same width; at a ratio of 4/3 that is 1440.
            for (engine::GameObject* go : {scroll, scroll->Find("Viewport")})
                if (auto* r = go ? go->GetComponent<engine::RectTransform>() : nullptr)
                    r->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                                 ratio * 1080);
            if (auto* content = scroll->Find("Viewport/Content"))
                if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
                    grid->padding.left = 360;
                    grid->padding.right = 360;
                    grid->spacing = {270, 20};
                }
        }
        if (auto* backdrop = root->Find(UITool::DefeatedMenuPanel + "/ScoreBGImage"))
            if (auto* image = backdrop->GetComponent<engine::UIImage>()) {
                image->sprite = "bg_over_ipad";
                image->SetNativeSize();
            }
    }
    for (auto* bg : {BackGround1.Get(), BackGround2.Get()})
        if (auto* r = bg ? bg->GetComponent<engine::RectTransform>() : nullptr) {
            // Both anchors are put at the centre first, so that the size delta is the full size
            // and not an addition to the parent's. At a ratio of 4/3 it is 1440 by 2560.
            r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            r->SetSizeDelta({ratio * 1080, ratio * 1920});
        }
    if (auto* bottom = rt.Find("game/bottom"))
        if (auto* sr = bottom->GetComponent<engine::SpriteRenderer>())
            sr->SetSprite("pic_game_bottom_ipad");
    if (auto* cam = engine::Camera::main()) cam->orthographicSize = 9.6f;
}

void UIPanelSwitch::SetPanelActive(const std::string& name, bool active) {
    if (engine::GameObject* p = Panel(name)) p->SetActive(active);
}

// Only the fade is delayed; other kinds, or a fade with no live tween, change panels before
// returning. For a fade, true means that it has started, not that the target is showing yet.
bool UIPanelSwitch::PanelSwitch(const std::string& currentPanelName,
                                const std::string& targetPanelName, UIAnEnum UIAn) {
    if (Refuse("PanelSwitch", currentPanelName, targetPanelName)) return false;
    if (UIAn != UIAnEnum::fade || !fadeTw.IsActive()) {
        SetPanelActive(currentPanelName, false);
        SetPanelActive(targetPanelName, true);
        return true;
    }
    // Input stays off until the screen is covered, so no button can be pressed on the panel about
    // to go. Update also skips its feedback meanwhile.
    if (auto* es = eventSystem.Get()) es->SetActive(false);
    engine::Ref<UIPanelSwitch> self(this);
    // The shared tween keeps one completion action: the latest switch wins.
    fadeTw.OnComplete([self, currentPanelName, targetPanelName] {
        UIPanelSwitch* s = self.Get();
        if (!s) return;
        if (auto* es = s->eventSystem.Get()) es->SetActive(true);
        // The panels change places while the fade image is opaque, then the same tween runs
        // backward to uncover the new one.
        s->SetPanelActive(currentPanelName, false);
        s->SetPanelActive(targetPanelName, true);
        s->fadeTw.PlayBackwards();
    });
    fadeTw.PlayForward();
    return true;
}

// Opens the target on top: unlike OpenNextMenu, the current panel stays active. An empty target
// means the panel that opened the current one.
bool UIPanelSwitch::OpenMenu(const std::string& currentPanelName,
                             const std::string& targetPanelName) {
    std::string target = targetPanelName;
    if (target.empty()) {
        auto it = nextMenuDic.find(currentPanelName);
        if (it == nextMenuDic.end()) {
            engine::Log::Write("OpenMenu: nothing opened ", currentPanelName);
            return false;
        }
        target = it->second;
    }
    if (Refuse("OpenMenu", currentPanelName, target)) return false;
    SetPanelActive(target, true);
    nextMenuDic[target] = currentPanelName;
    return true;
}

// Replaces the current panel and records the way back. After MainMenuPanel opens
// WeaponBarMenuPanel, the entry for the weapon panel is the main menu, so a call from the weapon
// panel with an empty target returns there. That return also records the weapon panel as the main
// menu's opener.
bool UIPanelSwitch::OpenNextMenu(const std::string& currentPanelName,
                                 const std::string& targetPanelName) {
    std::string target = targetPanelName;
    if (target.empty()) {
        auto it = nextMenuDic.find(currentPanelName);
        if (it == nextMenuDic.end()) {
            engine::Log::Write("OpenNextMenu: nothing opened ", currentPanelName);
            return false;
        }
        target = it->second;
    }
    if (Refuse("OpenNextMenu", currentPanelName, target)) return false;
    SetPanelActive(currentPanelName, false);
    // The target may already be active, for example beneath a panel that OpenMenu laid over it.
    if (engine::GameObject* p = Panel(target); p && !p->ActiveSelf()) p->SetActive(true);
    nextMenuDic[target] = currentPanelName;
    return true;
}

void UIPanelSwitch::VipBtnSwitch() {
    if (!Global::Exists()) return;
    ConfigManager* cm = Global::Singleton().configManager.get();
    // With VIP closed in the configuration both groups keep their present state.
    if (!cm || cm->gameConfig.vip_open.value == 0) return;
    for (auto& r : vipBefore)
        if (auto* go = r.Get()) go->SetActive(!isVip);
    for (auto& r : vipLater)
        if (auto* go = r.Get()) go->SetActive(isVip);
}

void UIPanelSwitch::Update() {
    if (auto* es = eventSystem.Get(); es && !es->ActiveInHierarchy()) return;
    ButtonFeedback();
}

// Leaves item set; callers clear or replace it afterwards.
void UIPanelSwitch::ShrinkItem() {
    if (engine::GameObject* go = item.Get())
        engine::Tweens::Scale(*go, 1, 0.1f).SetEase(engine::Ease::Linear);
}

// Enlarges the tagged button under the finger and shrinks it when the finger moves off or lifts.
// item is the enlarged button, and isBackPlay says that one still has to be shrunk.
void UIPanelSwitch::ButtonFeedback() {
    const engine::PointerState& pointer = engine::UIModule::Get().LastPointer();
    engine::GameObject* hovered = nullptr;
    // Only a finger on the screen points at a button; a resting mouse does not.
    if (pointer.held || pointer.pressed) {
        resu = engine::UIModule::Get().Raycast(pointer.position);
        for (const auto& hit : resu)
            if (hit.gameObject && hit.gameObject->tag == kButtonTag) {
                hovered = hit.gameObject;
                break;
            }
    }
    // Comparing with item starts the tween once per button and not on every frame of the hold.
    // Sliding straight onto another button shrinks the old one first.
    if (hovered && hovered != item.Get()) {
        ShrinkItem();
        item = hovered;
        engine::Tweens::Scale(*hovered, engine::Vector3{1.2f, 1.2f, 1}, 0.1f)
            .SetEase(engine::Ease::Linear);
        isBackPlay = true;
    } else if (!hovered && isBackPlay) {
        ShrinkItem();
        isBackPlay = false;
        item.Reset();
    }
    // A normal release has already cleared item above. This catches a press that is not held in
    // the same frame, whose button was enlarged a moment ago.
    if (!pointer.held && item.Get()) {
        ShrinkItem();
        item.Reset();
    }
}

// Settles temporary state before saving: a weapon on trial gives way to currentEquipWeapon, and
// four or more juices are exchanged for 5 coins. SaveData comes last so that both changes are
// written.
void UIPanelSwitch::OnDisable() {
    if (!Global::Exists()) return;
    SaveManager* save = Global::Singleton().saveManager.get();
    if (!save) return;
    if (isTryOutWeapon) {
        isTryOutWeapon = false;
        save->playerData.weaponequiped.SetValue(currentEquipWeapon);
    }
    if (save->playerData.juices.size() > 3) {
        save->playerData.juices.clear();
        save->playerData.coin.Add(5);
    }
    save->SaveData();
}

}  // namespace tw
