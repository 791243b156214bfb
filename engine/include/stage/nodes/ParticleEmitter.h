#pragma once
// Sparks, stars and confetti: a node that keeps emitting small textured particles, each living a
// while, flying off at a speed, pulled by gravity, and shifting colour and size over its life.
// Particles live in the emitter's own space, so they move with it.
//
// `start` begins emitting (an emitter starts when made unless told otherwise), `stop` ends emitting
// and lets the living particles fade out, `reset` clears every particle and emits afresh. Particles
// advance only while the emitter runs on stage.

#include "stage/render/Texture.h"
#include "stage/scene/Node.h"

#include <random>
#include <string>
#include <vector>

namespace stage {

/// How an emitter looks and moves. A value and its variance give a uniform spread value ± variance.
struct ParticleOptions {
    std::string textureFile;                                  // "" = a soft round dot
    int maxParticles = 60;                                    // alive at once
    float emissionRate = 30;                                  // particles per second
    float duration = -1;                                      // seconds of emitting; below 0 = until stopped
    float life = 1.2f, lifeVariance = 0.4f;                   // seconds
    float speed = 80, speedVariance = 30;                     // points per second
    float angle = 90, angleVariance = 40;                     // degrees, counter-clockwise from +x
    Vec2 gravity{0, -60};                                     // points per second²
    Vec2 positionVariance{4, 4};                              // points around the emitter's origin
    float startSize = 14, startSizeVariance = 0, endSize = 4; // points across
    Color4B startColor{255, 230, 120, 255};
    Color4B endColor{255, 120, 40, 0};
    bool startsEmitting = true;
    unsigned seed = 1; // same seed, same particles
};

class ParticleEmitter : public Node {
  public:
    /// Null, with one log line, when the texture file cannot be read.
    static ParticleEmitter* create(const ParticleOptions& options = {});

    void start();
    void stop();
    void reset();
    bool isEmitting() const { return emitting_; }
    std::size_t particleCount() const { return particles_.size(); }
    const ParticleOptions& options() const { return options_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& context) override;

  protected:
    ParticleEmitter() = default;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float startSize = 0;
    };
    float spread(float value, float variance);
    void emitOne();
    void advance(Particle& particle, float dt) const;

    ParticleOptions options_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool emitting_ = false;
    float emittedFor_ = 0;
    float emissionDebt_ = 0;
};

} // namespace stage
