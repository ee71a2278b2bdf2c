#pragma once

#include <map>
#include <vector>

#include "game/data/AchievementConfig.h"

namespace tw {

class SaveManager;

// The tiers not yet collected, one list per display group in table order, with the progress
// of each group's current tier and the tiers reached since a level began.
class AchievementGroups {
  public:
    // How many groups one level's notice reports at most.
    static constexpr int kMaxReported = 3;

    using Group = std::vector<AchievementConfig>;

    AchievementGroups(std::vector<AchievementConfig> configs, SaveManager& save);

    std::vector<Group> sumKindList;
    // Display group → index of its first unfinished tier when the level began (-1: none).
    std::map<int, int> theGameAchimetList;
    // Display groups that reached a new tier during the level (kept by group, not by
    // position, since sorting moves the lists).
    std::vector<int> ShowTheGameAchimentList;

    // Regroups every tier that is not collected.
    void Build();
    int Count(const AchievementConfig& tier) const;
    // The group's current tier, or null when it has none left.
    const AchievementConfig* Current(int group) const;
    bool IsReached(const AchievementConfig& tier) const { return Count(tier) >= tier.target; }
    bool IsCurrentReached(int group) const;
    bool AnyCurrentReached() const;
    // Progress of the current tier, count ÷ target.
    float Ratio(int group) const;
    // Highest progress first; stable, and empty groups stay where they are.
    void Sort();

    // Pays the group's current tier, marks it collected and new, and drops it from the list.
    // The tier's id, or 0 when the group had nothing reached.
    int CollectCurrent(int group);
    // Pays a tier of the group by index the same way; 0 when there is no such tier.
    int CollectTier(int group, int index);

    void RecordBaseline();
    // Fills ShowTheGameAchimentList; the highest tier reached of a group is the recorded one.
    bool FindNewTiers();
    // The reported tier of a reported display group (null when none).
    const AchievementConfig* Reported(int displaygroup) const;
    // The position in sumKindList of a display group's list, or -1 when it has no tier left.
    int IndexOf(int displaygroup) const;
    // Collects every reported tier and starts a new baseline; the diamonds paid.
    int CollectReported();

    // The configuration of an id (ids count from 1 in table order), or null.
    const AchievementConfig* Config(int id) const;

  private:
    int FirstUnreached(const Group& g) const;

    std::vector<AchievementConfig> configs_;
    SaveManager& save_;
    // Display group → index of the tier recorded by FindNewTiers.
    std::map<int, int> reported_;
};

}  // namespace tw
