#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Which collider layers (by name) see each other. By default knives, bullets, beams and
// bolts reach fruit and nothing else meets anything: split fruit crossing other fruit, and
// every other layer, stay silent until a pair is switched on.
class PhysicsLayers {
  public:
    PhysicsLayers();

    void SetCollision(const std::string& a, const std::string& b, bool collide);
    bool Collides(const std::string& a, const std::string& b) const;
    // Every pair off.
    void Clear();

    // Index form for the per-step loop: a layer's index (made on first ask) and the pair test.
    int IndexOf(const std::string& name);
    bool Collides(int a, int b) const;

  private:
    std::unordered_map<std::string, int> index_;
    std::vector<std::vector<bool>> matrix_;
};

}  // namespace engine
