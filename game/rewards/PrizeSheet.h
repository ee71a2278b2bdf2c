#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace tw {

// The weapons a prize can unlock: those of one shop sheet, or of a scene sheet of tiles
// named by weapon id, and which of them are still locked.
class PrizeSheet {
  public:
    // The shop sheet index (0-based position) of the catalogue with this id; -1 when the
    // catalogue is missing.
    static int IndexOfCatalog(int catalogId);
    // The weapons of the shop sheet at index, in tile order: the shop's page when it has been
    // built, else the weapons of that sheet's catalogue by id.
    static std::vector<int> Weapons(int index);
    static std::vector<int> Locked(int index);
    // The locked weapons among the children of sheet named by weapon id, in child order.
    static std::vector<int> LockedOf(const engine::GameObject& sheet);

  private:
    static std::vector<int> TileIds(const engine::GameObject& sheet);
    static std::vector<int> OnlyLocked(const std::vector<int>& ids);
};

}  // namespace tw
