/*
 * Runs the achievement screen, with one list of tiers to collect and a "Mine" list of collected
 * titles, one of which can be worn. OnEnable runs Init, which builds the groups and the first
 * list's rows, then refreshes both lists from the save. Collecting a tier redraws both lists and
 * the tab marks; tapping a "Mine" row changes the worn title, saves it and raises an event. Row
 * names carry data: the group index in the first list and the title id in the second, which the
 * click handlers parse back.
 */
#include "game/rewards/UIAchimentMenuButtonEvent.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/app/AudioManager.h"
#include "game/app/Managers.h"
#include "game/app/frame/AttachHook.h"
#include "game/app/frame/EventManager.h"
#include "game/data/ConfigManager.h"
#include "game/data/SaveManager.h"
#include "game/rewards/AchievementTitle.h"
#include "game/rewards/UIAchievementScrollViewItemAnimation.h"
#include "game/screens/UIGoldPanel.h"
#include "game/screens/UIPanelSwitch.h"
#include "game/screens/UITool.h"
#include "game/services/SocialAndStats.h"

namespace tw {
namespace {

const engine::Color kAwardReady = engine::Color::FromBytes(58, 24, 13);
const engine::Color kAwardWaiting = engine::Color::FromBytes(79, 81, 83);
// Badges of tiers not reached yet are dimmed, so the ones to collect stand out.
const engine::Color kBadgeDim(0.55f, 0.55f, 0.55f, 1);
// Rows visible at once in the "Mine" list, for the scroll to the worn title.
constexpr int kMineRowsInView = 5;

SaveManager* Save() {
    return Managers::Save();
}

void PlayClick() {
    if (AudioManager* a = Managers::Audio()) a->PlaySFX(AUDIO_SFX::CLICK);
}

SocialAndStats* Stats() {
    return Managers::Stats();
}

void SetActive(const engine::Ref<engine::GameObject>& r, bool on) {
    if (engine::GameObject* go = r.Get()) go->SetActive(on);
}

// A missing row, child or Text component is skipped silently, so a row prefab may leave out a
// label.
void SetText(engine::GameObject* row, const char* path, const std::string& text) {
    engine::GameObject* go = row ? row->Find(path) : nullptr;
    if (auto* t = go ? go->GetComponent<engine::Text>() : nullptr) t->text = text;
}

// The whole text has to be a number that fits an int; "12x", an empty name or an overflow gives
// the fallback.
int ParseInt(const std::string& text, int fallback) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc() && end == text.data() + text.size() ? v : fallback;
}

// The slider's maximum is at least 1, so a target of 0 still leaves a usable range. The label is
// not capped: a count of 7 against a target of 5 reads "7" and "/5". Setting the value without
// notifying keeps a redraw from looking like user input.
void SetProgress(engine::GameObject* row, const AchievementConfig& tier, int count) {
    engine::GameObject* bar = row->Find("Image/CompletedSlider");
    if (auto* slider = bar ? bar->GetComponent<engine::Slider>() : nullptr) {
        slider->SetMinValue(0);
        slider->SetMaxValue(static_cast<float>(std::max(1, tier.target)));
        slider->SetValueWithoutNotify(static_cast<float>(count));
    }
    SetText(row, "Image/ScheduleText/CurrentScheduleText", std::to_string(count));
    SetText(row, "Image/ScheduleText/SumScheduleText", "/" + std::to_string(tier.target));
}

}  // namespace

// Returns 0 when there is no save, which ScrollToWorn takes as no title worn.
int UIAchimentMenuButtonEvent::Worn() {
    SaveManager* save = Save();
    return save ? save->playerData.achievement_equiped : 0;
}

// Looks the parts up by scene path, so renaming or moving one of these objects breaks its link
// here. A part that isn't found stays null, and the code that uses it checks for that.
void UIAchimentMenuButtonEvent::FindParts() {
    engine::GameObject& root = gameObject();
    auto content = [&](const char* path) -> engine::RectTransform* {
        engine::GameObject* go = root.Find(path);
        return go ? go->GetComponent<engine::RectTransform>() : nullptr;
    };
    AllContent = content("AllAchimentScroll View/Viewport/Content");
    MineContent = content("MineAchimentScroll View/Viewport/Content");
    if (engine::GameObject* sb = root.Find("MineAchimentScroll View/Scrollbar Vertical"))
        mineSb = sb->GetComponent<engine::Scrollbar>();
    allButton = root.Find("BackgroundImage/AllImage");
    mineButton = root.Find("BackgroundImage/MineImage");
    allTrueImage = root.Find("BackgroundImage/AllImage/AllTrue");
    allFalseImage = root.Find("BackgroundImage/AllImage/AllFalse");
    allNewImage = root.Find("BackgroundImage/AllImage/NewImage");
    mineTrueImage = root.Find("BackgroundImage/MineImage/MineTrue");
    mineFalseImage = root.Find("BackgroundImage/MineImage/MineFalse");
    mineNewImage = root.Find("BackgroundImage/MineImage/NewImage");
}

// Does its work once, with groups_ as the marker. If the save or the config isn't there yet,
// groups_ stays null and the next OnEnable tries again. The default title is settled before the
// worn title is drawn, and Build comes before MakeAllRows, which takes its row count from the
// groups.
void UIAchimentMenuButtonEvent::Init() {
    if (groups_) return;
    SaveManager* save = Save();
    ConfigManager* cm = Managers::Config();
    if (!save || !cm) return;
    FindParts();
    AttachHook<UIAchimentMenuButtonEvent>::Run(gameObject());
    groups_ = std::make_unique<AchievementGroups>(cm->achievementConfigs, *save);
    WearDefaultTitle();
    ShowWornTitle();
    groups_->Build();
    MakeAllRows();
    // Called for the drawing it does; the result is not used here.
    IsNewAllAchi();
    groups_->RecordBaseline();
    // The animation looks for "Viewport/Content" below its own object, so it has to sit two levels
    // above the content. The check for an existing component avoids running the pop-in twice on
    // the same rows.
    for (engine::RectTransform* c : {AllContent.Get(), MineContent.Get()}) {
        engine::GameObject* view =
            c && c->gameObject().Parent() ? c->gameObject().Parent()->Parent() : nullptr;
        if (view && !view->GetComponent<UIAchievementScrollViewItemAnimation>())
            view->AddComponent<UIAchievementScrollViewItemAnimation>();
    }
}

// Wears and saves kDefaultTitle unless the save already reports IsAchievementLocked for it or the
// config lacks it. It uses the save and groups_ unchecked, so it must stay behind the checks in
// Init.
void UIAchimentMenuButtonEvent::WearDefaultTitle() {
    SaveManager* save = Save();
    if (save->IsAchievementLocked(kDefaultTitle) || !groups_->Config(kDefaultTitle)) return;
    save->SetAchievementLock(kDefaultTitle);
    save->playerData.achievement_equiped = kDefaultTitle;
    save->SaveData();
}

// Draws the worn title on each widget in achimentArray. When the worn id has no config, the
// widgets keep what they showed before.
void UIAchimentMenuButtonEvent::ShowWornTitle() {
    const AchievementConfig* worn = groups_ ? groups_->Config(Worn()) : nullptr;
    if (!worn) return;
    SaveManager* save = Save();
    const bool isNew = save && save->IsNewAchiment(worn->id);
    for (auto& w : achimentArray)
        if (engine::GameObject* widget = w.Get()) AchievementTitle::Show(*widget, *worn, isNew);
}

// Starts at the number of rows already made, so a repeated call adds just what is missing: with
// three rows and five groups it makes "3" and "4". GetButtonEvent reads the group index back from
// that name.
void UIAchimentMenuButtonEvent::MakeAllRows() {
    engine::GameObject* tmpl = achimentRowObj.Get();
    engine::RectTransform* content = AllContent.Get();
    if (!tmpl || !content) return;
    // The listeners capture a Ref and test it on each click, so a row that outlives this component
    // does nothing when tapped.
    engine::Ref<UIAchimentMenuButtonEvent> self(this);
    for (size_t k = allObjList.size(); k < groups_->sumKindList.size(); ++k) {
        engine::GameObject& row = engine::Resources::Instantiate(*tmpl, &content->gameObject());
        row.transform.SetLocalScale({1, 1, 1});
        row.name = std::to_string(k);
        if (engine::GameObject* award = row.Find("GetImage/AwardButton"))
            if (auto* b = award->GetComponent<engine::Button>())
                b->AddListener([self](engine::GameObject* sender) {
                    if (UIAchimentMenuButtonEvent* s = self.Get()) s->GetButtonEvent(sender);
                });
        allObjList.emplace_back(&row);
    }
}

// Draws the current tier of one group and hides the row when the group has none. Reaching the
// target exactly is enough: a count of 5 for a target of 5 lights the badge and enables the
// button, a count of 4 does neither.
void UIAchimentMenuButtonEvent::DrawAllRow(int group) {
    engine::GameObject* row =
        group < static_cast<int>(allObjList.size()) ? allObjList[group].Get() : nullptr;
    if (!row) return;
    const AchievementConfig* t = groups_->Current(group);
    row->SetActive(t != nullptr);
    if (!t) return;
    const int count = groups_->Count(*t);
    const bool reached = count >= t->target;
    SetText(row, "GetImage/BonusText", "+" + std::to_string(t->diamond));
    if (engine::GameObject* icon = row->Find("IconImage")) {
        AchievementTitle::Show(*icon, *t, false);
        if (auto* image = icon->GetComponent<engine::UIImage>())
            image->SetColor(reached ? engine::Color::White() : kBadgeDim);
    }
    SetProgress(row, *t, count);
    if (engine::GameObject* award = row->Find("GetImage/AwardButton")) {
        if (auto* b = award->GetComponent<engine::Button>()) b->SetInteractable(reached);
        if (auto* face = award->GetComponent<engine::UIImage>())
            face->sprite = reached ? "btn_small_green" : "btn_gray";
        if (engine::GameObject* label = award->Find("Text"))
            if (auto* text = label->GetComponent<engine::Text>())
                text->SetColor(reached ? kAwardReady : kAwardWaiting);
    }
}

void UIAchimentMenuButtonEvent::DrawAllRows() {
    for (int g = 0; g < static_cast<int>(allObjList.size()); ++g) DrawAllRow(g);
    FitContent(AllContent.Get());
}

// Keeps the width and takes the height from the layout group. The callers run it after rows have
// been shown or hidden, so the scroll area matches the final list.
void UIAchimentMenuButtonEvent::FitContent(engine::RectTransform* content) {
    if (!content) return;
    if (auto* layout = content->gameObject().GetComponent<engine::VerticalLayoutGroup>()) {
        const engine::Vector2 size = content->SizeDelta();
        content->SetSizeDelta({size.x, layout->PreferredHeight()});
    }
}

// Asking also redraws the first list. Before Init has built the groups it draws nothing and
// answers false.
bool UIAchimentMenuButtonEvent::IsNewAllAchi() {
    if (!groups_) return false;
    DrawAllRows();
    return groups_->AnyCurrentReached();
}

// Records a fresh baseline through the groups, as Init does once at its end; without groups it
// does nothing.
void UIAchimentMenuButtonEvent::InitTheGameNewAchiment() {
    if (groups_) groups_->RecordBaseline();
}

bool UIAchimentMenuButtonEvent::IsTheGameGetNewAchiment() {
    return groups_ && groups_->FindNewTiers();
}

// The first mark depends on a reached current tier, the second on the save's list of new titles.
// Collecting a tier or wearing a new title can change these, so both handlers call this after
// their changes.
void UIAchimentMenuButtonEvent::RefreshTabMarks() {
    SaveManager* save = Save();
    SetActive(allNewImage, groups_ && groups_->AnyCurrentReached());
    SetActive(mineNewImage, save && !save->playerData.newAchiments.empty());
}

// Both lists are refreshed on each showing, because counts and collected titles may have changed
// while the panel was hidden. Sort precedes the drawing since rows are filled by group position.
// ShowTab gets the remembered tab, so the panel reopens where the player left it.
void UIAchimentMenuButtonEvent::OnEnable() {
    Init();
    if (!groups_) return;
    RebuildMine();
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get()) SetActive(ps->goldObj, true);
    groups_->Sort();
    DrawAllRows();
    RefreshTabMarks();
    ShowTab(allActive_);
    ScrollSoon();
}

// Hides the new mark on the worn row and the gold panel that OnEnable showed. The save's list of
// new titles is left alone.
void UIAchimentMenuButtonEvent::OnDisable() {
    if (engine::GameObject* worn = itemObj.Get())
        if (engine::GameObject* mark = worn->Find("IconImage/NewImage")) mark->SetActive(false);
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get()) SetActive(ps->goldObj, false);
}

// The button sits at GetImage/AwardButton inside the row, so two steps up reach the row whose name
// is the group index. The tier is checked again here, so collecting doesn't rest on the button's
// interactable state.
void UIAchimentMenuButtonEvent::GetButtonEvent(engine::GameObject* btn) {
    engine::GameObject* holder = btn ? btn->Parent() : nullptr;
    engine::GameObject* row = holder ? holder->Parent() : nullptr;
    if (!row || !groups_) return;
    const int group = ParseInt(row->name, -1);
    const AchievementConfig* t = groups_->Current(group);
    if (!t || !groups_->IsReached(*t)) return;
    UIPanelSwitch* ps = UIPanelSwitch::instan.Get();
    // Uses the tapped row's position, so it runs before the sort and redraw below can change what
    // that row shows.
    if (engine::GameObject* gold = ps ? ps->goldObj.Get() : nullptr)
        if (auto* panel = gold->GetComponent<UIGoldPanel>())
            panel->DiamondProdution1(2, holder->transform.Position());
    // Collecting comes first because the sort, both lists and the marks are all worked out anew
    // from the state it leaves.
    groups_->CollectCurrent(group);
    groups_->Sort();
    DrawAllRows();
    RebuildMine();
    RefreshTabMarks();
    PlayClick();
    if (SocialAndStats* st = Stats()) st->OnButtonClick("Achievement_Get");
}

void UIAchimentMenuButtonEvent::GobackButtonEvent() {
    if (UIPanelSwitch* ps = UIPanelSwitch::instan.Get())
        ps->PanelSwitch(UITool::AchimentMenuPanel, UITool::MainMenuPanel, UIAnEnum::flick);
    PlayClick();
}

// Keeps the tab images and the two scroll views opposite to each other, so one list shows at a
// time. The views are reached as the grandparent of each content object. Switching a hidden view
// on also starts the pop-in of its rows.
void UIAchimentMenuButtonEvent::ShowTab(bool all) {
    allActive_ = all;
    SetActive(allTrueImage, all);
    SetActive(mineFalseImage, all);
    SetActive(allFalseImage, !all);
    SetActive(mineTrueImage, !all);
    auto view = [](const engine::Ref<engine::RectTransform>& content) -> engine::GameObject* {
        engine::RectTransform* c = content.Get();
        engine::GameObject* viewport = c ? c->gameObject().Parent() : nullptr;
        return viewport ? viewport->Parent() : nullptr;
    };
    if (engine::GameObject* v = view(AllContent)) v->SetActive(all);
    if (engine::GameObject* v = view(MineContent)) v->SetActive(!all);
}

void UIAchimentMenuButtonEvent::OnClickAllTab() {
    if (!allActive_) ShowTab(true);
    PlayClick();
}

// A tap on the tab already open just plays the click, so the player's scroll position is kept.
void UIAchimentMenuButtonEvent::OnClickMineTab() {
    if (allActive_) {
        ShowTab(false);
        ScrollSoon();
    }
    PlayClick();
}

// Waits 0.02 seconds so the scroll runs after the caller's row and tab changes. The panel may be
// gone by then, hence the checked Ref.
void UIAchimentMenuButtonEvent::ScrollSoon() {
    engine::Ref<UIAchimentMenuButtonEvent> self(this);
    engine::Tweens::DelayedCall(0.02f, [self] {
        if (UIAchimentMenuButtonEvent* s = self.Get()) s->ScrollToWorn();
    });
}

// Hands out an existing row or appends one new row. Indexes must therefore be asked for in order
// from 0, as RebuildMine does; a skipped index would put the new row at an earlier place than
// requested. The click listener is added once, on creation, and stays with the row when it is
// reused.
engine::GameObject* UIAchimentMenuButtonEvent::MineRow(size_t index) {
    if (index < mineObjList.size()) return mineObjList[index].Get();
    engine::GameObject* tmpl = achimentRowMineObj.Get();
    engine::RectTransform* content = MineContent.Get();
    if (!tmpl || !content) return nullptr;
    engine::GameObject& row = engine::Resources::Instantiate(*tmpl, &content->gameObject());
    row.transform.SetLocalScale({1, 1, 1});
    engine::Ref<UIAchimentMenuButtonEvent> self(this);
    if (auto* b = row.GetComponent<engine::Button>())
        b->AddListener([self](engine::GameObject* sender) {
            if (UIAchimentMenuButtonEvent* s = self.Get()) s->OnClickMineRow(sender);
        });
    mineObjList.emplace_back(&row);
    return &row;
}

// Rebuilds the list from the finished ids, one row per display group. The save and groups_ are
// used unchecked, so callers must make sure that groups_ exists, as OnEnable and GetButtonEvent
// do. Ids without a config are left out.
void UIAchimentMenuButtonEvent::RebuildMine() {
    SaveManager* save = Save();
    mineAchievementDir.clear();
    std::vector<int> order;  // groups by their first collected title
    for (int id : save->playerData.achievement_finished) {
        const AchievementConfig* a = groups_->Config(id);
        if (!a) continue;
        auto& titles = mineAchievementDir[a->displaygroup];
        // Tested before the push, so a group enters the order once, at its first collected title.
        // Finished ids 12, 3, 11, with 12 and 11 in one group, give that group first and the group
        // of 3 second.
        if (titles.empty()) order.push_back(a->displaygroup);
        titles.push_back(*a);
    }
    // Sorting by id makes back() the highest title and lets OnClickMineRow step to a neighbour.
    for (auto& [group, titles] : mineAchievementDir)
        std::sort(
            titles.begin(), titles.end(),
            [](const AchievementConfig& a, const AchievementConfig& b) { return a.id < b.id; });
    size_t n = 0;
    for (int group : order) {
        const auto& titles = mineAchievementDir[group];
        auto worn = std::find_if(titles.begin(), titles.end(),
                                 [](const AchievementConfig& a) { return a.id == Worn(); });
        // A group shows the title worn from it, else its highest.
        const AchievementConfig& shown = worn != titles.end() ? *worn : titles.back();
        if (engine::GameObject* row = MineRow(n++)) DrawMineRow(*row, titles, shown);
    }
    // Surplus rows are hidden and kept, ready for MineRow to hand out again.
    for (size_t k = n; k < mineObjList.size(); ++k) SetActive(mineObjList[k], false);
    FitContent(MineContent.Get());
}

// Names the row after the title shown, which OnClickMineRow and ScrollToWorn rely on. The new mark
// speaks for the whole group: it is set even when the new title is not the one shown.
void UIAchimentMenuButtonEvent::DrawMineRow(engine::GameObject& row,
                                            const std::vector<AchievementConfig>& titles,
                                            const AchievementConfig& shown) {
    SaveManager* save = Save();
    row.SetActive(true);
    row.name = std::to_string(shown.id);
    const bool anyNew = std::any_of(titles.begin(), titles.end(),
                                    [save](const auto& a) { return save->IsNewAchiment(a.id); });
    if (engine::GameObject* icon = row.Find("IconImage")) {
        if (engine::GameObject* mark = icon->Find("NewImage")) mark->SetActive(false);
        AchievementTitle::Show(*icon, shown, anyNew);
    }
    if (engine::GameObject* worn = row.Find("Icon")) worn->SetActive(shown.id == Worn());
    // A group with a single title has nothing to switch to, so the hint stays hidden.
    if (engine::GameObject* sw = row.Find("SwitchableImage")) sw->SetActive(titles.size() > 1);
    // Remembers the worn row, so the next tap can clear its mark without searching the list.
    if (shown.id == Worn()) itemObj = &row;
}

// Tapping another row wears the title it shows; tapping the worn row moves on within its group.
void UIAchimentMenuButtonEvent::OnClickMineRow(engine::GameObject* row) {
    SaveManager* save = Save();
    const AchievementConfig* tapped =
        row && groups_ ? groups_->Config(ParseInt(row->name, 0)) : nullptr;
    if (!tapped || !save) return;
    // Indexing a group that isn't there adds an empty entry, which the next check catches before
    // back() is used.
    const auto& titles = mineAchievementDir[tapped->displaygroup];
    if (titles.empty()) return;
    if (engine::GameObject* before = itemObj.Get())
        if (engine::GameObject* mark = before->Find("Icon")) mark->SetActive(false);
    AchievementConfig shown = *tapped;
    if (tapped->id == Worn()) {
        // The worn row steps down through its group's titles, from the lowest to the highest.
        auto it = std::find_if(titles.begin(), titles.end(),
                               [&](const AchievementConfig& a) { return a.id == tapped->id; });
        // With titles 11, 12 and 13 and 13 worn, successive taps wear 12, then 11, then 13 again.
        shown = it == titles.begin() || it == titles.end() ? titles.back() : *(it - 1);
    }
    // The worn id and the new list have to be updated before DrawMineRow, which reads both to set
    // the row's marks.
    save->playerData.achievement_equiped = shown.id;
    if (save->IsNewAchiment(shown.id)) save->RemoveNewAchiment(shown.id);
    save->SaveData();
    EventManager::TriggerEvent(EVENT_TYPE::OnAchievementUse, shown.id);
    DrawMineRow(*row, titles, shown);
    RefreshTabMarks();
    ShowWornTitle();
    PlayClick();
    if (SocialAndStats* st = Stats()) st->OnCustomEvent("ChangeName");
}

// Scrolls the "Mine" list to the row of the worn title. With no title worn, or no visible row
// named after it, the scroll position stays as it is.
void UIAchimentMenuButtonEvent::ScrollToWorn() {
    const int worn = Worn();
    if (worn == 0) return;
    std::vector<engine::GameObject*> rows;
    // Pooled rows that are hidden must not count, or the position worked out below would be too
    // far up.
    for (auto& r : mineObjList)
        if (engine::GameObject* go = r.Get(); go && go->ActiveSelf()) rows.push_back(go);
    const int n = static_cast<int>(rows.size());
    auto at = std::find_if(rows.begin(), rows.end(), [&](engine::GameObject* go) {
        return go->name == std::to_string(worn);
    });
    if (at == rows.end()) return;
    itemObj = *at;
    if (engine::GameObject* mark = (*at)->Find("Icon")) mark->SetActive(true);
    // The value runs from 1 at the top to 0 at the bottom. With nine rows, index 2 gives 1 - 2/4 =
    // 0.5, index 4 gives 0, and later rows stay at 0. The division is reached just with more than
    // five rows, so the divisor is at least 1.
    const int i = static_cast<int>(at - rows.begin());
    // Short lists fit without scrolling; the last page rests at the bottom.
    if (n <= kMineRowsInView)
        minSbValue = 1;
    else if (i > n - kMineRowsInView)
        minSbValue = 0;
    else
        minSbValue = 1 - static_cast<float>(i) / static_cast<float>(n - kMineRowsInView);
    if (engine::Scrollbar* sb = mineSb.Get()) sb->SetValue(minSbValue);
}

}  // namespace tw
