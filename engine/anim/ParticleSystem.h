#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderable.h"

namespace engine {

class Sprite;

// Particle bursts: Play() emits burstCount particles at once (again every interval seconds
// while looping), each with a lifetime and a speed drawn from their ranges, heading within
// spread degrees around the object's up, falling by gravity, its colour and size going from
// start to end over its life. Particles live in the object's space (they follow it) or, with
// worldSpace, stay where they were emitted. Drawn as one sprite (or square) per particle.
class ParticleSystem : public Renderable {
  public:
    int burstCount = 10;
    Vector2 lifetime{0.5f, 1};  // seconds, min..max
    Vector2 startSpeed{1, 2};   // units per second, min..max
    float spread = 360;         // degrees, centred on local up
    float gravity = 0;          // y acceleration, units/s² (negative falls)
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    bool endColorSet = false;       // false: the start colour fading out
    Vector2 startSize{0.2f, 0.2f};  // units, min..max
    float endSize = 1;              // size at the end of life, as a factor of the start size
    std::string sprite;             // under "Sprite/"; empty draws squares
    bool worldSpace = false;
    bool loop = false;
    float interval = 0;  // seconds between looping bursts; 0 = the longest lifetime
    bool playOnEnable = true;

    struct Particle {
        Vector2 position, velocity;
        float age = 0, life = 1, size = 1;
        float z = 0;
    };

    void Play();
    // Ends emission; live particles finish unless clear.
    void Stop(bool clear = false);
    // Emitting, or any particle still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Starts the random draws afresh (tests, replays).
    void Seed(std::uint64_t seed) { random_.Seed(seed); }

    // Advances every particle (Update does this with the frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& ctx) override;

  private:
    void Burst();
    void ResolveSprite();
    Color ColorAt(float t) const;

    std::vector<Particle> particles_;
    Random random_{NextSeed()};
    bool emitting_ = false;
    float sinceBurst_ = 0;
    std::shared_ptr<Sprite> cached_;
    std::string cachedName_;
    static std::uint64_t NextSeed();
};

}  // namespace engine
