#include "stage/nodes/ParticleEmitter.h"

#include "stage/render/DrawContext.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/FrameContext.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {

namespace {
constexpr int kDotPixels = 32;

// A white disc whose alpha falls off towards the rim; made once and kept for the process.
Texture* softDot() {
    static Texture* dot = [] {
        SDL_Surface* pixels =
            SDL_CreateRGBSurfaceWithFormat(0, kDotPixels, kDotPixels, 32, SDL_PIXELFORMAT_ARGB8888);
        const float radius = kDotPixels / 2.0f;
        for (int y = 0; y < kDotPixels; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
            for (int x = 0; x < kDotPixels; ++x) {
                const float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
                const float alpha = std::clamp(1.0f - distance * distance, 0.0f, 1.0f);
                row[x] = SDL_MapRGBA(pixels->format, 255, 255, 255, static_cast<Uint8>(alpha * 255));
            }
        }
        RefPtr<Texture> made = Texture::fromSurface(pixels, "soft dot");
        made->retain(); // kept for the life of the process
        return made.get();
    }();
    return dot;
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

std::uint8_t times(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}
} // namespace

ParticleEmitter* ParticleEmitter::create(const ParticleOptions& options) {
    RefPtr<Texture> texture;
    if (options.textureFile.empty()) {
        texture = softDot();
    } else {
        texture = TextureCache::shared().textureForFile(options.textureFile,
                                                        FrameContext::shared().contentScaleFactor());
        if (!texture) return nullptr;
    }
    auto* emitter = new ParticleEmitter();
    emitter->autorelease();
    emitter->options_ = options;
    emitter->texture_ = texture;
    emitter->random_.seed(options.seed);
    emitter->particles_.reserve(static_cast<std::size_t>(std::max(0, options.maxParticles)));
    if (options.startsEmitting) emitter->start();
    return emitter;
}

void ParticleEmitter::start() {
    emitting_ = true;
    emittedFor_ = 0;
    emissionDebt_ = 0;
    FrameContext::markChanged();
}

void ParticleEmitter::stop() {
    emitting_ = false;
}

void ParticleEmitter::reset() {
    particles_.clear();
    start();
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleEmitter::spread(float value, float variance) {
    std::uniform_real_distribution<float> offset(-variance, variance);
    return variance > 0 ? value + offset(random_) : value;
}

void ParticleEmitter::emitOne() {
    Particle particle;
    particle.position = Vec2(spread(0, options_.positionVariance.x), spread(0, options_.positionVariance.y));
    const float radians = spread(options_.angle, options_.angleVariance) * std::numbers::pi_v<float> / 180;
    const float speed = spread(options_.speed, options_.speedVariance);
    particle.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    particle.life = std::max(0.05f, spread(options_.life, options_.lifeVariance));
    particle.startSize = std::max(0.0f, spread(options_.startSize, options_.startSizeVariance));
    particles_.push_back(particle);
}

void ParticleEmitter::advance(Particle& particle, float dt) const {
    particle.age += dt;
    particle.velocity += options_.gravity * dt;
    particle.position += particle.velocity * dt;
}

void ParticleEmitter::update(float dt) {
    for (Particle& particle : particles_)
        advance(particle, dt);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (emitting_) {
        emittedFor_ += dt;
        if (options_.duration >= 0 && emittedFor_ > options_.duration) emitting_ = false;
    }
    if (emitting_) {
        emissionDebt_ += options_.emissionRate * dt;
        while (emissionDebt_ >= 1 && static_cast<int>(particles_.size()) < options_.maxParticles) {
            emitOne();
            emissionDebt_ -= 1;
        }
        emissionDebt_ = std::min(emissionDebt_, 1.0f); // a full emitter does not save up a burst
    }
    if (emitting_ || !particles_.empty()) FrameContext::markChanged();
}

void ParticleEmitter::draw(DrawContext& context) {
    if (particles_.empty()) return;
    const AffineTransform toPixels = context.nodeToPixels(*this);
    const Color3B tint = displayedColor();
    const std::uint8_t opacity = displayedOpacity();
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.life;
        const float size = particle.startSize + (options_.endSize - particle.startSize) * t;
        const Color4B& from = options_.startColor;
        const Color4B& to = options_.endColor;
        const Color4B colour(times(mix(from.r, to.r, t), tint.r), times(mix(from.g, to.g, t), tint.g),
                             times(mix(from.b, to.b, t), tint.b), times(mix(from.a, to.a, t), opacity));
        const Rect area(particle.position - Vec2(size / 2, size / 2), Size(size, size));
        context.drawTexture(toPixels, *texture_, area, colour);
    }
}

} // namespace stage
