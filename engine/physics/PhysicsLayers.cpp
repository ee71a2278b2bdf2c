/*
 * Gives a layer name a small index when it is first needed and keeps a square, symmetric table of
 * which pairs meet. Setting a pair may add layers, while asking by name adds nothing and answers
 * false for an unknown one.
 */
#include "engine/physics/PhysicsLayers.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    for (const auto& [a, b] : Starting()) SetCollision(a, b, true);
}

std::vector<PhysicsLayers::Pair>& PhysicsLayers::Starting() {
    static std::vector<Pair> pairs;
    return pairs;
}

void PhysicsLayers::SetStartingPairs(std::vector<Pair> pairs) {
    Starting() = std::move(pairs);
}

int PhysicsLayers::IndexOf(const std::string& name) {
    auto it = index_.find(name);
    if (it != index_.end()) return it->second;
    int i = static_cast<int>(matrix_.size());
    index_.emplace(name, i);
    for (auto& row : matrix_) row.push_back(false);
    // The rows above already hold the new column, so the old count plus one keeps the table
    // square: a third layer gets three cells.
    matrix_.emplace_back(matrix_.size() + 1, false);
    return i;
}

void PhysicsLayers::SetCollision(const std::string& a, const std::string& b, bool collide) {
    int ia = IndexOf(a), ib = IndexOf(b);
    matrix_[ia][ib] = collide;
    matrix_[ib][ia] = collide;
}

bool PhysicsLayers::Collides(const std::string& a, const std::string& b) const {
    auto ia = index_.find(a), ib = index_.find(b);
    if (ia == index_.end() || ib == index_.end()) return false;
    return Collides(ia->second, ib->second);
}

bool PhysicsLayers::Collides(int a, int b) const {
    return matrix_[a][b];
}

void PhysicsLayers::Clear() {
    // Names and indices stay, so an index handed out earlier still means the same layer.
    for (auto& row : matrix_) row.assign(row.size(), false);
}

}  // namespace engine
