#include "game/screens/UIBackKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"

namespace tw {
namespace {

bool Visible(const engine::GameObject* go) {
    return go && go->ActiveInHierarchy();
}

// Parts of the panel root that are not screens.
bool IsScreen(const std::string& name) {
    return name != "GoldPanel" && name != "UILevel" && name != UITool::UI_Animations;
}

// Screens the main menu opens and that go back to it.
bool OpenedByMainMenu(const std::string& name) {
    for (const std::string* n :
         {&UITool::SingInMenuPanel, &UITool::AchimentMenuPanel, &UITool::SettingMenuPanel,
          &UITool::DailyLotteryMenuPanel, &UITool::VipMenuPanel})
        if (name == *n) return true;
    return false;
}

}  // namespace

engine::GameObject* UIBackKey::TopPanel(const UIPanelSwitch& ps) {
    engine::GameObject* root = ps.gameObject().GetChild(2);
    if (!root) return nullptr;
    engine::GameObject* top = nullptr;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject* p = root->GetChild(i);
        if (!Visible(p) || !IsScreen(p->name)) continue;
        // A panel opened over another that stays visible is above it, wherever it sits.
        bool under = false;
        for (const auto& [opened, from] : ps.nextMenuDic)
            if (from == p->name && opened != p->name && Visible(ps.Panel(opened))) under = true;
        if (!under) top = p;
    }
    return top;
}

bool UIBackKey::GoBack() {
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    if (!ps || !engine::EventSystem::Current()) return false;  // none, or a fade is running
    if (Visible(engine::Runtime::Current().Find("Canvas/TestAdOverlay"))) return false;
    engine::GameObject* top = TopPanel(*ps);
    if (!top || top->name == UITool::MainMenuPanel) return false;
    bool hasBack = false;
    for (const char* path : kBackButtons) {
        engine::GameObject* go = top->Find(path);
        if (!go) continue;
        hasBack = true;
        auto* button = go->GetComponent<engine::Button>();
        if (!Visible(go) || !button || !button->IsInteractable()) continue;
        engine::Log::Write("back: ", top->name, "/", path);
        button->Press();
        return true;
    }
    // A back button that is hidden or disabled now (a spin, a card still coming) holds the key.
    if (hasBack) return false;
    if (ps->nextMenuDic.count(top->name)) return ps->OpenNextMenu(top->name, "");
    if (!OpenedByMainMenu(top->name)) return false;
    if (top->name == UITool::SingInMenuPanel) ps->isFirstOpenSinginMenu = false;
    return ps->PanelSwitch(top->name, UITool::MainMenuPanel, UIAnEnum::flick);
}

void UIBackKey::Update() {
    engine::Input& in = engine::Input::Get();
    if (in.GetKeyDown("escape") || in.GetKeyDown("back")) GoBack();
}

}  // namespace tw
