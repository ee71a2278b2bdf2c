/*
 * Moves the rigid bodies through Box2D, then finds new trigger contacts among the colliders in a
 * pass of its own. Bodies write their positions back before collider shapes are read, so the
 * triggers see this frame's motion. The pass looks at each unordered pair once, and touching_
 * carries the overlaps from the end of one pass into the next, which tells an enter from a stay.
 * Events are gathered first and delivered through handles afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Overlap2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D caps a body's travel per step (2 units), so long frames are cut into short steps.
constexpr double kMaxBodyStep = 1.0 / 120.0;

// The smaller serial goes in the high half, so both orders of a pair give one key: 5 with 2 and 2
// with 5 are both (2 << 32) | 5.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

struct Box {
    float x0, y0, x1, y1;
};

// The area a shape covers along its motion.
Box SweptBounds(const ColliderShape& s0, const ColliderShape& s1) {
    float r = std::max(s0.BoundingRadius(), s1.BoundingRadius());
    return {std::min(s0.center.x, s1.center.x) - r, std::min(s0.center.y, s1.center.y) - r,
            std::max(s0.center.x, s1.center.x) + r, std::max(s0.center.y, s1.center.y) + r};
}

bool Meet(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

struct PhysicsWorld::Item {
    Collider2D* c;
    ColliderShape prev, cur;
    Box bounds;
    int layer;
};

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    world_->SetAllowSleeping(false);
    // Room for a busy scene's pass, made before play rather than at its first contacts.
    constexpr std::size_t kRoom = 256;
    items_.reserve(kRoom);
    touching_.reserve(kRoom);
    events_.reserve(kRoom / 4);
    delivering_.reserve(kRoom / 4);
    hook_ = runtime_.AddPhaseHook(FramePhase::Physics, 0, [this] { Step(runtime_.DeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    runtime_.RemovePhaseHook(hook_);
    // The Box2D bodies die with world_, so the components must drop their pointers; with a null
    // body_ a later OnDisable returns at once.
    for (auto* b : bodies_) b->body_ = nullptr;
    for (auto* c : colliders_) c->hasPrevious_ = false;
}

PhysicsWorld& PhysicsWorld::Get() {
    return Runtime::Current().Module<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(Vector2 g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
    c.serial_ = nextSerial_++;
    c.hasPrevious_ = false;
    colliders_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    // A collider that joins again gets a new serial, so keys left here would match nothing and
    // still be counted.
    std::erase_if(touching_, [&c](std::uint64_t p) {
        return (p >> 32) == c.serial_ || (p & 0xffffffffu) == c.serial_;
    });
    c.hasPrevious_ = false;
}

void PhysicsWorld::AddBody(Rigidbody2D& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& b) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
}

void PhysicsWorld::Step(double dt) {
    if (dt > 0 && !bodies_.empty()) StepBodies(dt);
    StepTriggers();
}

void PhysicsWorld::StepBodies(double dt) {
    for (auto* b : bodies_) b->PushToBody(dt);
    // The small subtraction keeps rounding from adding a step when dt is a whole multiple: 1/60 s
    // gives 2 steps, while 0.02 s gives ceil(2.4) = 3.
    int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxBodyStep - 1e-9)));
    float h = static_cast<float>(dt / steps);
    for (int i = 0; i < steps; ++i) world_->Step(h, 8, 3);
    for (auto* b : bodies_) b->PullFromBody();
}

void PhysicsWorld::StepTriggers() {
    std::vector<Item>& items = items_;
    items.clear();
    for (auto* c : colliders_) {
        Item it{c, {}, c->WorldShape(), {}, layers_.IndexOf(c->layer)};
        // Must be taken before previous_ is overwritten below. With no earlier pose it equals cur,
        // so there is no motion to sweep.
        it.prev = c->hasPrevious_ ? c->previous_ : it.cur;
        it.bounds = SweptBounds(it.prev, it.cur);
        items.push_back(it);
        c->previous_ = it.cur;
        c->hasPrevious_ = true;
    }
    events_.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& b = items[j];
            if (!layers_.Collides(a.layer, b.layer)) continue;
            if (!a.c->isTrigger && !b.c->isTrigger) continue;
            if (&a.c->gameObject() == &b.c->gameObject()) continue;
            std::uint64_t key = PairKey(a.c->serial_, b.c->serial_);
            // The result serves as both the match and the sorted place for an insert. It stays
            // valid because touching_ does not change before the one insert or erase that uses it.
            auto at = std::lower_bound(touching_.begin(), touching_.end(), key);
            bool was = at != touching_.end() && *at == key;
            // Bounds that miss rule out both exact tests, so a pair that has parted is dropped
            // here and can enter again later.
            if (!Meet(a.bounds, b.bounds)) {
                if (was) touching_.erase(at);
                continue;
            }
            bool inside = Overlap2D::Test(a.cur, b.cur);
            // A pair that met only on the way gets an event but no key, because it is apart at the
            // end of the pass; meeting in the next pass enters again.
            if (!was && (inside || Overlap2D::Swept(a.prev, a.cur, b.prev, b.cur)))
                events_.push_back({Ref<Collider2D>(a.c), Ref<Collider2D>(b.c)});
            if (inside && !was)
                touching_.insert(at, key);
            else if (!inside && was)
                touching_.erase(at);
        }
    }
    // Handlers may hide, move or destroy anything, so they run after the whole pass.
    std::vector<Event>& events = delivering_;
    events.swap(events_);
    events_.clear();
    for (auto& e : events) {
        if (auto* a = e.a.Get())
            if (auto* b = e.b.Get()) Deliver(*a, *b);
        // Both handles are asked again, since the first delivery may have destroyed either
        // collider.
        if (auto* b = e.b.Get())
            if (auto* a = e.a.Get()) Deliver(*b, *a);
    }
    events.clear();
}

void PhysicsWorld::Deliver(Collider2D& self, Collider2D& other) {
    GameObject& go = self.gameObject();
    if (!go.ActiveInHierarchy()) return;
    // The receivers as they are now, held by handles (a handler may remove the others); on
    // the stack, as every contact goes through here.
    constexpr int kMost = 32;
    Ref<Component> targets[kMost];
    int count = 0;
    for (int i = 0; i < go.ComponentCount() && count < kMost; ++i)
        if (go.GetComponentAt(i)->IsActiveAndEnabled()) targets[count++] = go.GetComponentAt(i);
    Ref<Collider2D> otherRef(other);
    for (int i = 0; i < count; ++i) {
        auto* c = targets[i].Get();
        if (!c || !otherRef) continue;
        // Checked a second time because a handler earlier in this loop may have disabled this
        // component.
        if (c->IsActiveAndEnabled()) c->OnTriggerEnter2D(other);
    }
}

}  // namespace engine
