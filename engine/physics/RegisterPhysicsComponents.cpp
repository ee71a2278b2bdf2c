/*
 * Ties the names used in data to the members of the three physics components, with one chain of
 * calls per type that lists the fields data may set.
 */
#include "engine/physics/RegisterPhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void RegisterPhysicsComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Add<CircleCollider2D>("CircleCollider2D")
        .Field("radius", &CircleCollider2D::radius)
        .Field("offset", &CircleCollider2D::offset)
        .Field("isTrigger", &CircleCollider2D::isTrigger)
        .Field("layer", &CircleCollider2D::layer);
    reg.Add<BoxCollider2D>("BoxCollider2D")
        .Field("size", &BoxCollider2D::size)
        .Field("offset", &BoxCollider2D::offset)
        .Field("isTrigger", &BoxCollider2D::isTrigger)
        .Field("layer", &BoxCollider2D::layer);
    // mass and gravityScale are plain members, but isKinematic goes through its setter, which also
    // switches a live Box2D body to the new type.
    reg.Add<Rigidbody2D>("Rigidbody2D")
        .Field("mass", &Rigidbody2D::mass)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Custom(
            "isKinematic",
            [](Rigidbody2D& r, const nlohmann::json& j, ReadContext& ctx) {
                bool k = false;
                // Nothing is set when the value cannot be read, so the body keeps the kind it had.
                if (!FieldIO::Read(j, k, ctx)) return false;
                r.SetKinematic(k);
                return true;
            },
            [](const Rigidbody2D& s, Rigidbody2D& d, const RemapContext&) {
                d.SetKinematic(s.IsKinematic());
            });
}

}  // namespace engine
