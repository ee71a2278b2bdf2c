/*
 * Emits bursts of short-lived particles, moves them each frame and draws them as sprites or plain
 * rectangles. Play starts a burst; Update passes the frame time to Simulate, which ages and
 * removes particles and then, while looping, emits the bursts that have come due. Draw derives
 * colour and size from each particle's age, so neither is stored as it changes. The worldSpace
 * flag must mean the same to Burst and Draw, since it decides which space the stored positions are
 * in.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Rect.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCache.h"

namespace engine {

std::uint64_t ParticleSystem::NextSeed() {
    // Each system draws from its own stream, so effects never shift the game's random
    // sequence, and runs repeat exactly.
    static std::uint64_t counter = 0x5EED0000;
    return ++counter;
}

void ParticleSystem::OnEnable() {
    // The room and the picture of a burst are made when the effect is shown (pooled effects
    // are shown once while loading), not in the frame it plays.
    if (particles_.capacity() < static_cast<size_t>(2 * std::max(burstCount, 0)))
        particles_.reserve(2 * std::max(burstCount, 0));
    ResolveSprite();
    if (playOnEnable) Play();
}

void ParticleSystem::ResolveSprite() {
    // A named sprite that has not loaded is tried again on the next call, for instance when no
    // Runtime existed the first time.
    if (cachedName_ == sprite && (cached_ || sprite.empty())) return;
    cachedName_ = sprite;
    cached_ = sprite.empty() || !Runtime::HasCurrent() ? nullptr : SpriteCache::Load(sprite);
}

void ParticleSystem::OnDisable() {
    // A hidden effect is over; shown again it starts from nothing.
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::Play() {
    // A one-shot effect never counts as emitting; IsPlaying stays true through its live particles.
    emitting_ = loop;
    sinceBurst_ = 0;
    Burst();
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Burst() {
    // Ordering the two ends lets a range be given either way round.
    float lo = std::min(lifetime.x, lifetime.y), hi = std::max(lifetime.x, lifetime.y);
    const Affine& w = transform().World();
    // Local up in the emitter's own space, turned into the world for world-space particles.
    Vector3 up = worldSpace ? w.ApplyVector({0, 1, 0}).Normalized() : Vector3{0, 1, 0};
    // The heading as an angle: an unrotated up of (0, 1) gives 90 degrees.
    float base = std::atan2(up.y, up.x);
    Vector3 origin = worldSpace ? w.t : Vector3{};
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        // The lower limit keeps the age / life division in Draw away from zero.
        p.life = std::max(random_.Range(lo, hi), 1e-3f);
        float speed = random_.Range(std::min(startSpeed.x, startSpeed.y),
                                    std::max(startSpeed.x, startSpeed.y));
        // Half the spread, in radians: 90 degrees allows 45 to either side.
        float half = spread * 0.5f * static_cast<float>(M_PI) / 180.f;
        float a = base + random_.Range(-half, half);
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.position = {origin.x, origin.y};
        p.z = origin.z;
        p.size =
            random_.Range(std::min(startSize.x, startSize.y), std::max(startSize.x, startSize.y));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new bursts are added, so a new particle starts at age 0 and
    // first moves on the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (!emitting_) return;
    // The 0.05 s floor applies when no interval is set and lifetimes are tiny; a zero period would
    // keep the loop below from ending.
    float every = interval > 0 ? interval : std::max(std::max(lifetime.x, lifetime.y), 0.05f);
    sinceBurst_ += dt;
    // A long step catches up: 0.25 s at a period of 0.1 s emits two bursts and carries 0.05 s
    // over.
    while (sinceBurst_ >= every) {
        sinceBurst_ -= every;
        Burst();
    }
}

Color ParticleSystem::ColorAt(float t) const {
    Color end = endColorSet ? endColor : startColor.WithAlpha(0);
    return Color::Lerp(startColor, end, t);
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles_.empty()) return;
    ResolveSprite();
    const Sprite* s = cached_ && !cached_->IsMissing() ? cached_.get() : nullptr;
    float aspect = s && s->Width() > 0 ? static_cast<float>(s->Height()) / s->Width() : 1.f;
    const Affine& w = transform().World();
    for (const auto& p : particles_) {
        float t = std::clamp(p.age / p.life, 0.f, 1.f);
        // With endSize 0.5, a particle halfway through its life is drawn at 0.75 of its start
        // size.
        float size = p.size * (1 + (endSize - 1) * t);
        if (size <= 0) continue;
        Affine a;
        // World-space particles take only their position, not the emitter's current rotation or
        // scale; local ones pass through its present transform and so follow it.
        if (worldSpace) {
            a.t = {p.position.x, p.position.y, p.z};
        } else {
            Affine local;
            local.t = {p.position.x, p.position.y, 0};
            a = w * local;
        }
        Rect r = Rect::Centered(size, size * aspect);
        Color c = ColorAt(t);
        if (s)
            ctx.DrawSprite(*s, a, r, c);
        else
            ctx.DrawRect(a, r, c);
    }
}

}  // namespace engine
