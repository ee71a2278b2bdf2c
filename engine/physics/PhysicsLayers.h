#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Which collider layers (by name) see each other. A new matrix starts from the program's
// starting pairs; every other pair stays silent until it is switched on.
class PhysicsLayers {
  public:
    using Pair = std::pair<std::string, std::string>;

    PhysicsLayers();

    // The pairs that meet in every matrix made from now on (the program's own collision
    // rules, given once at start-up); none by default.
    static void SetStartingPairs(std::vector<Pair> pairs);

    void SetCollision(const std::string& a, const std::string& b, bool collide);
    bool Collides(const std::string& a, const std::string& b) const;
    // Every pair off.
    void Clear();

    // Index form for the per-step loop: a layer's index (made on first ask) and the pair test.
    int IndexOf(const std::string& name);
    bool Collides(int a, int b) const;

  private:
    static std::vector<Pair>& Starting();

    std::unordered_map<std::string, int> index_;
    std::vector<std::vector<bool>> matrix_;
};

}  // namespace engine
