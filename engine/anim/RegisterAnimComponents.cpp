/*
 * Tells the component registry which data keys fill which members of the three animation
 * components. Most keys map straight to a member through Field. Custom pairs a reader with a
 * copier where one member is not enough or the data may take two forms, as with the particle
 * ranges and the end colour.
 */
#include "engine/anim/RegisterAnimComponents.h"

#include "engine/anim/FlipBook.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/ComponentRegistry.h"

namespace engine {

namespace {

// A range written as one number (both ends) or [min, max].
bool ReadRange(Vector2& out, const nlohmann::json& j, ReadContext& ctx) {
    // A plain 0.5 becomes {0.5, 0.5}, so the later random draw between both ends has no spread.
    if (j.is_number()) {
        out = {j.get<float>(), j.get<float>()};
        return true;
    }
    return FieldIO::Read(j, out, ctx);
}

// Builds the reader and copier that Custom takes, both bound to one Vector2 member. The copier
// ignores the RemapContext, as two numbers hold no references to remap.
template <typename T>
auto Range(Vector2 T::*member) {
    return std::make_pair(
        [member](T& t, const nlohmann::json& j, ReadContext& ctx) {
            return ReadRange(t.*member, j, ctx);
        },
        [member](const T& s, T& d, const RemapContext&) { d.*member = s.*member; });
}

}  // namespace

void RegisterAnimComponents() {
    auto& reg = ComponentRegistry::Instance();
    reg.Add<SkeletonAnimation>("SkeletonAnimation")
        .Field("animations", &SkeletonAnimation::animations)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("playOnEnable", &SkeletonAnimation::playOnEnable);
    reg.Add<FlipBook>("FlipBook")
        .Field("frames", &FlipBook::frames)
        .Field("fps", &FlipBook::fps)
        .Field("loop", &FlipBook::loop)
        .Field("playOnEnable", &FlipBook::playOnEnable);

    using P = ParticleSystem;
    auto lifetime = Range(&P::lifetime);
    auto speed = Range(&P::startSpeed);
    auto size = Range(&P::startSize);
    auto endColor = [](P& p, const nlohmann::json& j, ReadContext& ctx) {
        // Without this flag ColorAt ignores endColor and fades the start colour out.
        p.endColorSet = true;
        return FieldIO::Read(j, p.endColor, ctx);
    };
    // The flag must travel with the colour, or a copy would lose its end colour and fade out
    // instead.
    auto copyEndColor = [](const P& s, P& d, const RemapContext&) {
        d.endColor = s.endColor;
        d.endColorSet = s.endColorSet;
    };
    // Several keys are alternative spellings of one member: count and burstCount, speed and
    // startSpeed, size and startSize, color and startColor, playOnAwake and playOnEnable. The
    // members behind each pair must stay the same.
    reg.Add<P>("ParticleSystem")
        .Field("burstCount", &P::burstCount)
        .Field("count", &P::burstCount)
        .Custom("lifetime", lifetime.first, lifetime.second)
        .Custom("speed", speed.first, speed.second)
        .Custom("startSpeed", speed.first, speed.second)
        .Custom("size", size.first, size.second)
        .Custom("startSize", size.first, size.second)
        .Field("endSize", &P::endSize)
        .Field("spread", &P::spread)
        .Field("gravity", &P::gravity)
        .Field("color", &P::startColor)
        .Field("startColor", &P::startColor)
        .Custom("endColor", endColor, copyEndColor)
        .Field("sprite", &P::sprite)
        .Field("worldSpace", &P::worldSpace)
        .Field("loop", &P::loop)
        .Field("interval", &P::interval)
        .Field("playOnEnable", &P::playOnEnable)
        .Field("playOnAwake", &P::playOnEnable)
        .Field("sortingOrder", &P::sortingOrder);
}

}  // namespace engine
