/*
 * Keeps the uncollected achievement tiers in lists by display group, pays them out, and works out
 * which were reached during a level. Build fills the lists from the save record, and the other
 * methods work on that result. For a level, RecordBaseline notes where each group stands,
 * FindNewTiers compares later counts with it, and CollectReported pays what was found. Tier
 * indexes count within the remaining tiers, so they shift when one is erased.
 */
#include "game/rewards/AchievementGroups.h"

#include <algorithm>
#include <utility>

#include "game/app/frame/EventManager.h"
#include "game/data/SaveManager.h"

namespace tw {

AchievementGroups::AchievementGroups(std::vector<AchievementConfig> configs, SaveManager& save)
    : configs_(std::move(configs)), save_(save) {}

const AchievementConfig* AchievementGroups::Config(int id) const {
    if (id < 1 || id > static_cast<int>(configs_.size())) return nullptr;
    return &configs_[static_cast<size_t>(id - 1)];
}

void AchievementGroups::Build() {
    sumKindList.clear();
    if (configs_.empty()) return;
    int current = configs_.front().displaygroup;
    Group list;
    // A list closes when the display group changes, so tiers of one group must be adjacent in the
    // table. For groups 1, 1, 2, 3 with group 2 collected the lists are {1, 1} and {3}; with group
    // 1 collected instead, an empty list comes first, because current starts at the first row's
    // group.
    for (const AchievementConfig& a : configs_) {
        if (save_.IsAchievementLocked(a.id)) continue;
        if (a.displaygroup != current) {
            sumKindList.push_back(std::move(list));
            list = {};
            current = a.displaygroup;
        }
        list.push_back(a);
    }
    sumKindList.push_back(std::move(list));
}

int AchievementGroups::Count(const AchievementConfig& tier) const {
    return save_.GetAchievementCount(tier.id);
}

// The pointer leads into the list itself, so it must not be used after Build or after a tier of
// that group is collected.
const AchievementConfig* AchievementGroups::Current(int group) const {
    if (group < 0 || group >= static_cast<int>(sumKindList.size())) return nullptr;
    const Group& g = sumKindList[static_cast<size_t>(group)];
    return g.empty() ? nullptr : &g.front();
}

bool AchievementGroups::IsCurrentReached(int group) const {
    const AchievementConfig* t = Current(group);
    return t && IsReached(*t);
}

bool AchievementGroups::AnyCurrentReached() const {
    for (int g = 0; g < static_cast<int>(sumKindList.size()); ++g)
        if (IsCurrentReached(g)) return true;
    return false;
}

float AchievementGroups::Ratio(int group) const {
    const AchievementConfig* t = Current(group);
    if (!t) return 0;
    // Avoids a division by zero and treats a tier without a positive target as complete. Other
    // ratios are not capped: a count of 25 against a target of 10 gives 2.5.
    if (t->target <= 0) return 1;
    return static_cast<float>(Count(*t)) / static_cast<float>(t->target);
}

void AchievementGroups::Sort() {
    // Hidden (empty) groups keep their places and the others sort stably around them; a
    // plain neighbour exchange would stop every group at the first empty one.
    std::vector<size_t> slots;
    std::vector<std::pair<float, Group>> lists;
    for (size_t k = 0; k < sumKindList.size(); ++k)
        if (!sumKindList[k].empty()) {
            slots.push_back(k);
            // Ratio still sees the full list: std::move is only a cast, and the actual move
            // happens inside emplace_back once both arguments are evaluated.
            lists.emplace_back(Ratio(static_cast<int>(k)), std::move(sumKindList[k]));
        }
    std::stable_sort(lists.begin(), lists.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // With ratios 0.2, empty, 0.9 the slots are 0 and 2, so the result is 0.9, empty, 0.2.
    for (size_t i = 0; i < slots.size(); ++i) sumKindList[slots[i]] = std::move(lists[i].second);
}

// Does not test whether the tier was reached; CollectCurrent and CollectReported see to that. The
// id comes back even for a tier that was already collected and so paid nothing.
int AchievementGroups::CollectTier(int group, int index) {
    if (group < 0 || group >= static_cast<int>(sumKindList.size())) return 0;
    Group& g = sumKindList[static_cast<size_t>(group)];
    if (index < 0 || index >= static_cast<int>(g.size())) return 0;
    // A copy, because the erase below destroys the element while its id is still needed.
    const AchievementConfig tier = g[static_cast<size_t>(index)];
    // Paid once: a tier already collected (another screen, an old record) pays nothing more.
    if (!save_.IsAchievementLocked(tier.id)) {
        // The payment, the new mark and the lock go to the store in one save, so a stop in
        // between can neither pay a tier twice nor lose its diamonds.
        save_.playerData.diamond.Add(tier.diamond);
        save_.playerData.newAchiments.push_back(tier.id);
        save_.SetAchievementLock(tier.id);
        EventManager::TriggerEvent(EVENT_TYPE::OnDiamondChanged);
    }
    g.erase(g.begin() + index);
    return tier.id;
}

int AchievementGroups::CollectCurrent(int group) {
    return IsCurrentReached(group) ? CollectTier(group, 0) : 0;
}

int AchievementGroups::FirstUnreached(const Group& g) const {
    for (size_t i = 0; i < g.size(); ++i)
        if (!IsReached(g[i])) return static_cast<int>(i);
    return -1;
}

void AchievementGroups::RecordBaseline() {
    theGameAchimetList.clear();
    reported_.clear();
    ShowTheGameAchimentList.clear();
    for (const Group& g : sumKindList)
        if (!g.empty()) theGameAchimetList[g.front().displaygroup] = FirstUnreached(g);
}

// Scans each group from its baseline index to the first tier still unreached and reports the one
// before it. With a baseline of 1 and tiers 1 and 2 now reached, the scan stops at 3 and records
// 2; if it stops at 1, nothing is new.
bool AchievementGroups::FindNewTiers() {
    ShowTheGameAchimentList.clear();
    reported_.clear();
    for (int k = 0; k < static_cast<int>(sumKindList.size()); ++k) {
        if (static_cast<int>(ShowTheGameAchimentList.size()) >= kMaxReported) break;
        const Group& g = sumKindList[static_cast<size_t>(k)];
        if (g.empty()) continue;
        auto base = theGameAchimetList.find(g.front().displaygroup);
        // A group without a baseline, or one with nothing left to reach back then (-1), has no
        // starting point.
        if (base == theGameAchimetList.end() || base->second < 0) continue;
        // A group whose every remaining tier was reached is not reported.
        for (int i = base->second; i < static_cast<int>(g.size()); ++i) {
            if (IsReached(g[static_cast<size_t>(i)])) continue;
            if (i != base->second) {
                reported_[g.front().displaygroup] = i - 1;
                ShowTheGameAchimentList.push_back(g.front().displaygroup);
            }
            break;
        }
    }
    return !ShowTheGameAchimentList.empty();
}

int AchievementGroups::IndexOf(int displaygroup) const {
    for (size_t k = 0; k < sumKindList.size(); ++k)
        if (!sumKindList[k].empty() && sumKindList[k].front().displaygroup == displaygroup)
            return static_cast<int>(k);
    return -1;
}

const AchievementConfig* AchievementGroups::Reported(int displaygroup) const {
    const int k = IndexOf(displaygroup);
    auto it = reported_.find(displaygroup);
    if (k < 0 || it == reported_.end()) return nullptr;
    const Group& g = sumKindList[static_cast<size_t>(k)];
    return it->second < static_cast<int>(g.size()) ? &g[static_cast<size_t>(it->second)] : nullptr;
}

int AchievementGroups::CollectReported() {
    int paid = 0;
    for (int displaygroup : ShowTheGameAchimentList) {
        const AchievementConfig* t = Reported(displaygroup);
        if (!t) continue;
        const int group = IndexOf(displaygroup);
        // The subtraction is valid because Reported returns a pointer into this same list.
        const int index = static_cast<int>(t - sumKindList[static_cast<size_t>(group)].data());
        // Read before CollectTier, which locks the tier and erases the element t points to.
        const int diamonds = save_.IsAchievementLocked(t->id) ? 0 : t->diamond;
        if (CollectTier(group, index) != 0) paid += diamonds;
    }
    // The erasures shifted the indexes, so the old baseline no longer fits; this also clears the
    // report, so a second call pays nothing.
    RecordBaseline();
    return paid;
}

}  // namespace tw
