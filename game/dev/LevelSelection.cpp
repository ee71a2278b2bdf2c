/*
 * Lists the levels of the level table in a panel and starts the one that is chosen. Start builds
 * m_levels from the raw table text, Show fills the scroll view from it, and both an entry's press
 * and the "--level" flag end in SelectLevel. That method writes the level to the config and the
 * save, then either restarts play or leaves the start to the main menu. Two more buttons push the
 * current game forward and grant weapons and currency.
 */
#include "game/dev/LevelSelection.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/Managers.h"
#include "game/app/PrefabPoolManager.h"
#include "game/app/frame/EventManager.h"
#include "game/app/frame/ResourceHelper.h"
#include "game/data/ConfigManager.h"
#include "game/data/ConfigTable.h"
#include "game/data/RandomSource.h"
#include "game/data/SaveManager.h"
#include "game/dev/DevTools.h"
#include "game/play/GameManager.h"
#include "game/play/Knife.h"
#include "game/play/KnifeManager.h"
#include "game/play/PieceManager.h"
#include "game/screens/UILevel.h"

namespace tw {
namespace {

const char* const kMainMenuPath = "Canvas/BasePanel/Panel/MainMenuPanel";
const char* const kLevelLabelPath = "Canvas/BasePanel/Panel/UILevel";

// Picks one name of a comma-separated list at random: "a,b" gives "a" or "b". An empty text still
// yields one, empty, name, so the range handed to the random source is never empty.
std::string PickOne(const std::string& alternatives) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (;;) {
        const auto comma = alternatives.find(',', start);
        // For the last name comma is npos; the count is then larger than the rest of the text, and
        // substr stops at its end.
        names.push_back(alternatives.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names[static_cast<std::size_t>(
        RandomSource::Get().Range(0, static_cast<int>(names.size())))];
}

LevelConfig OpenLevel(int id) {
    LevelConfig level;
    level.id = id;
    level.type = 1;
    return level;
}

}  // namespace

// Reads the table as a stream in which the last digit of levelend steers the level being built: 2
// marks it as a bonus level and adds no piece, 1 adds the row's piece and closes the level, other
// digits just add a piece. If the first three rows hold 0, 0 and 1, level 1 gets three pieces and
// pieceindex 2, and level 2 is opened. Rows after the last closing one do not reach the result.
std::map<int, LevelConfig> LevelSelection::BuildLevels(const std::string& levelListText) {
    engine::DataErrors faults;
    ConfigTable t("level_list", levelListText, faults);
    std::map<int, LevelConfig> levels;
    LevelConfig open = OpenLevel(1);
    int a = 1;
    const std::size_t rows = t.Rows("id");
    for (std::size_t i = 0; i < rows; ++i) {
        int levelend = 0;
        std::string pieces;
        // A row lacking either value is skipped whole, so it neither adds a piece nor closes a
        // level.
        if (!t.Read("pieces", i, pieces) || !t.Read("levelend", i, levelend)) continue;
        const int d = levelend % 10;
        if (d == 2) {
            open.bonus = true;
            continue;
        }
        open.pieces.push_back(PickOne(pieces));
        if (d != 1) continue;
        // Raising the id only when a level closes keeps the map's keys at 1 to n without gaps,
        // which InitScrollView relies on.
        ++a;
        open.pieceindex = static_cast<int>(i);
        open.type = 1;
        levels.emplace(open.id, open);
        open = OpenLevel(a);
    }
    return levels;
}

void LevelSelection::Awake() {
    auto* root = &gameObject();
    itemPrefab = root->Find("Item");
    itemRoot = root->Find("scrollview/Viewport/Content");
    btnOpen = root->Find("btnOpen");
    btnNext = root->Find("btnNext");
    scrollview = root->Find("scrollview");
    Bind("btnOpen", &LevelSelection::Show);
    Bind("btnNext", &LevelSelection::OnClickNext);
    Bind("scrollview/Close", &LevelSelection::OnClickClose);
    Bind("scrollview/Grant", &LevelSelection::OnClickJB);
    // Compiled only into development builds, so the buttons are always shown here.
    if (auto* b = btnOpen.Get()) b->SetActive(true);
    if (auto* b = btnNext.Get()) b->SetActive(true);
    if (auto* s = scrollview.Get()) s->SetActive(false);
}

void LevelSelection::Bind(const std::string& path, void (LevelSelection::*handler)()) {
    engine::GameObject* go = gameObject().Find(path);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Log::Write("LevelSelection: no button ", path);
        return;
    }
    // The listener holds a Ref, not this pointer, so a press after the component is gone does
    // nothing.
    engine::Ref<LevelSelection> self(this);
    button->AddListener([self, handler] {
        if (auto* s = self.Get()) (s->*handler)();
    });
}

void LevelSelection::Start() {
    // The levels must be built first, because SelectLevel looks the number up in them.
    InitLevelList();
    const auto* app = engine::Application::Current();
    if (const int level = app ? DevTools::LevelOption(app->Options()) : 0; level > 0)
        SelectLevel(level);
}

void LevelSelection::InitLevelList() {
    m_levels = BuildLevels(ResourceHelper::LoadConfigString("level_list"));
}

void LevelSelection::Show() {
    if (auto* s = scrollview.Get()) s->SetActive(true);
    InitScrollView();
}

void LevelSelection::InitScrollView() {
    engine::GameObject* root = itemRoot.Get();
    engine::GameObject* item = itemPrefab.Get();
    // The list is filled once: on later calls the content already has children and the method
    // stops here.
    if (!root || !item || root->ChildCount() > 0) return;
    const int n = static_cast<int>(m_levels.size());
    for (int level = 1; level <= n; ++level) {
        engine::GameObject& entry = engine::Resources::Instantiate(*item, root);
        entry.SetActive(true);
        entry.name = "Level " + std::to_string(level);
        entry.transform.SetLocalScale({1, 1, 1});
        // Entries hang downwards from the top, each centred in its 120-unit row: level 1 at -60,
        // level 2 at -180.
        if (auto* rt = entry.GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, -kItemHeight * (level - 0.5f)});
        if (auto* label = entry.Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->text = "Level " + std::to_string(level);
        engine::Ref<LevelSelection> self(this);
        if (auto* button = entry.GetComponent<engine::Button>())
            button->AddListener([self, level] {
                if (auto* s = self.Get()) s->SelectLevel(level);
            });
    }
    // The content must be as tall as its rows together, for example 6000 for 50 levels.
    if (auto* rt = root->GetComponent<engine::RectTransform>())
        rt->SetSizeDelta({rt->SizeDelta().x, kItemHeight * n});
}

void LevelSelection::SelectLevel(int level) {
    ConfigManager* config = Managers::Config();
    SaveManager* save = Managers::Save();
    // A number beyond the table, which "--level" can pass, ends in the log message and changes
    // nothing.
    auto it = m_levels.find(level);
    if (!config || !save || it == m_levels.end()) {
        engine::Log::Write("LevelSelection: level ", level, " is not in the level table");
        return;
    }
    // An entry the config already has is kept, since the one built here may hold other randomly
    // picked pieces.
    if (!config->levelConfigs.count(level)) config->levelConfigs[level] = it->second;
    save->playerData.level.SetValue(level);
    engine::Log::Write("LevelSelection: level ", level, " chosen");
    auto& rt = engine::Runtime::Current();
    engine::GameObject* menu = rt.Find(kMainMenuPath);
    // On the main menu the level starts with the player's next tap.
    if (!menu || !menu->ActiveInHierarchy()) {
        // The pieces on screen are cleared before the start event goes out, so its listeners do
        // not meet those of the level just left.
        if (GameManager* gm = Managers::Game())
            if (PieceManager* pm = gm->pieceManager.Get()) pm->ClearPieces();
        EventManager::TriggerEvent(EVENT_TYPE::OnGameStart);
    }
    // The menu shows the chosen level too, so the next tap's level is never a surprise.
    if (engine::GameObject* label = rt.Find(kLevelLabelPath))
        if (auto* ui = label->GetComponent<UILevel>()) ui->ShowLevel(level);
    OnClickClose();
}

// Throws an extra knife of the current kind, ten times as wide in originScale as it is high, then
// publishes the progress and asks the game to check for a win. When no knife can be spawned, those
// last two steps still run.
void LevelSelection::OnClickNext() {
    GameManager* gm = Managers::Game();
    if (!gm || !gm->knifeManager) return;
    const std::string name = gm->knifeManager->GetKnifePrefabName();
    engine::GameObject* go =
        name.empty() ? nullptr
                     : PrefabPoolManager::Singleton().SpawnObject(name, PREFAB_TYPE::KNIFE);
    Knife* knife = go ? go->GetComponent<Knife>() : nullptr;
    if (knife) {
        if (engine::GameObject* root = gm->knifeRoot.Get()) go->SetParent(root);
        // The scale is set between Reset and Go, so Go starts with this width whatever Reset
        // leaves behind.
        knife->Reset(false);
        knife->originScale = {10, 1, 0};
        knife->Go(0);
    }
    if (PieceManager* pm = gm->pieceManager.Get())
        EventManager::TriggerEvent(EVENT_TYPE::OnLevelProgressChange, EventArg(pm->GetProgress()));
    gm->CheckGameWin();
}

void LevelSelection::OnClickJB() {
    SaveManager* save = Managers::Save();
    if (!save) return;
    // The same ids, 1 to 80, as in the cheat gesture and the editor's weapon sequence.
    for (int id = 1; id <= 80; ++id) save->SetWeaponUnlock(id);
    save->ChangeCoin(10000, "unknown");
    save->ChangeDiamond(100);
}

void LevelSelection::OnClickClose() {
    if (auto* s = scrollview.Get()) s->SetActive(false);
}

}  // namespace tw
