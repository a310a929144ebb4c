/*
 * Builds particle systems from definition files or from a config in code, and moves them step by
 * step. A file's values become a ParticleConfig, and each emission rolls one Particle from it with
 * its rates of change worked out in advance. update() then emits, ages and removes particles, and
 * draw() turns the survivors into one quad each. Positions are relative to the node, so live
 * particles move along when the node moves.
 */
#include "engine/nodes/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/frame_change.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/files/file_utils.h"
#include "engine/nodes/asset_path.h"
#include "engine/nodes/node_colour.h"
#include "engine/render/render_context.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float GL_ONE_FACTOR = 1;  // a destination factor of ONE in a definition file means additive
constexpr int MOST_PARTICLES = 10000;  // far above any effect; a damaged count allocates no more

float minusOneToOne() { return Random::uniform() * 2 - 1; }

float number(const ValueMap& dict, const char* key, float fallback) {
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asFloat();
}

// A particle count from 0 to MOST_PARTICLES; a number that is none keeps the fallback.
int count(const ValueMap& dict, const char* key, int fallback) {
    const float value = number(dict, key, static_cast<float>(fallback));
    // clamp would let a NaN through, and casting one to int is undefined.
    if (std::isnan(value)) return fallback;
    return static_cast<int>(std::clamp(value, 0.f, static_cast<float>(MOST_PARTICLES)));
}

Color4F colour(const ValueMap& dict, const std::string& prefix, const Color4F& fallback) {
    return {number(dict, (prefix + "Red").c_str(), fallback.r), number(dict, (prefix + "Green").c_str(), fallback.g),
            number(dict, (prefix + "Blue").c_str(), fallback.b), number(dict, (prefix + "Alpha").c_str(), fallback.a)};
}

// Each channel gets its own roll: base 0.5 with variance 0.2 lands between 0.3 and 0.7, and what
// would leave 0..1 is cut off.
Color4F varied(const Color4F& base, const Color4F& variance) {
    auto channel = [](float b, float v) { return std::clamp(b + v * minusOneToOne(), 0.f, 1.f); };
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

// The gravity-mode keys of the usual particle-designer files.
ParticleConfig configFrom(const ValueMap& d, const std::string& file) {
    // The struct's defaults serve as fallbacks for missing keys. Count and life are read before
    // the rate, which falls back on their quotient: 250 particles living 4 seconds give 62.5 a
    // second.
    ParticleConfig c;
    c.totalParticles = count(d, "maxParticles", c.totalParticles);
    c.duration = number(d, "duration", c.duration);
    c.life = number(d, "particleLifespan", c.life);
    c.lifeVar = number(d, "particleLifespanVariance", c.lifeVar);
    // Designer files usually leave the rate out: it is the count that keeps the system full.
    c.emissionRate = number(d, "emissionRate", c.life > 0 ? c.totalParticles / c.life : c.emissionRate);
    c.speed = number(d, "speed", c.speed);
    c.speedVar = number(d, "speedVariance", c.speedVar);
    c.angle = number(d, "angle", c.angle);
    c.angleVar = number(d, "angleVariance", c.angleVar);
    c.gravity = Vec2(number(d, "gravityx", 0), number(d, "gravityy", 0));
    c.sourcePositionVar = Vec2(number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0));
    c.startSize = number(d, "startParticleSize", c.startSize);
    c.startSizeVar = number(d, "startParticleSizeVariance", c.startSizeVar);
    c.endSize = number(d, "finishParticleSize", c.endSize);
    c.endSizeVar = number(d, "finishParticleSizeVariance", c.endSizeVar);
    c.startColor = colour(d, "startColor", c.startColor);
    c.startColorVar = colour(d, "startColorVariance", c.startColorVar);
    c.endColor = colour(d, "finishColor", c.endColor);
    c.endColorVar = colour(d, "finishColorVariance", c.endColorVar);
    c.startSpin = number(d, "rotationStart", c.startSpin);
    c.startSpinVar = number(d, "rotationStartVariance", c.startSpinVar);
    c.endSpin = number(d, "rotationEnd", c.endSpin);
    c.endSpinVar = number(d, "rotationEndVariance", c.endSpinVar);
    c.additive = number(d, "blendFuncDestination", 0) == GL_ONE_FACTOR;
    if (number(d, "emitterType", 0) != 0) {
        logTagged("render", "particles \"%s\": only gravity mode is drawn", file.c_str());
    }
    auto texture = d.find("textureFileName");
    if (texture != d.end() && !texture->second.asString().empty()) {
        c.textureFile = pathBeside(file, texture->second.asString());
    }
    return c;
}

// A soft white dot: the look of a particle whose definition names no usable texture.
Texture* builtInDot() {
    static RefPtr<Texture> dot = [] {
        constexpr int N = 32;
        std::vector<std::uint8_t> rgba(N * N * 4, 255);
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                // Pixel centres mapped to -1..1 around the middle: x = 0 gives -0.96875 and x = 31
                // gives 0.96875.
                float dx = (x + 0.5f) / N * 2 - 1, dy = (y + 0.5f) / N * 2 - 1;
                float falloff = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                // Squaring softens the rim: halfway out, 0.5 becomes 0.25, a byte of 64.
                rgba[(y * N + x) * 4 + 3] = unitToByte(falloff * falloff);
            }
        }
        return RefPtr<Texture>(Texture::createWithRGBA(N, N, rgba.data(), "particle-dot"));
    }();
    return dot.get();
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ValueMap definition = FileUtils::instance().getValueMapFromFile(plistFile);
    if (definition.empty()) {
        logTagged("render", "particles: no definition in \"%s\"", plistFile.c_str());
        return nullptr;
    }
    return createWithConfig(configFrom(definition, plistFile));
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
    ParticleSystem* system = initAndAutorelease(new ParticleSystem());
    if (!system) return nullptr;
    system->config_ = config;
    // A config made in code has not passed through count(), so the limit is applied here as well.
    system->config_.totalParticles = std::clamp(config.totalParticles, 0, MOST_PARTICLES);
    Texture* texture = config.textureFile.empty() ? nullptr : TextureCache::instance().addImage(config.textureFile);
    system->setTexture(texture);
    return system;
}

// Petals thrown out in every direction, slowing to a glow; additive so overlaps brighten.
ParticleSystem* ParticleSystem::createFlower() {
    ParticleConfig c;
    c.totalParticles = 250;
    c.life = 4;
    c.lifeVar = 1;
    c.emissionRate = c.totalParticles / c.life;
    c.speed = 80;
    c.speedVar = 10;
    c.angle = 90;
    c.angleVar = 360;
    c.startSize = 30;
    c.startSizeVar = 10;
    c.startColor = {0.5f, 0.5f, 0.5f, 1};
    c.startColorVar = {0.5f, 0.5f, 0.5f, 0.5f};
    // Black adds nothing in additive blending, so petals fade by darkening even though their alpha
    // ends at 1.
    c.endColor = {0, 0, 0, 1};
    c.additive = true;
    return createWithConfig(c);
}

void ParticleSystem::setTexture(Texture* texture) {
    // Null stands for the built-in dot, both for a config without a texture file and for an image
    // that gave no texture.
    texture_ = texture ? texture : builtInDot();
    markFrameChanged();
}

// Starts over, also after stopSystem(): live particles vanish at once, while config and texture
// stay.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
    markFrameChanged();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Rolls one particle and stores its changes as rates per second, so that update() only adds them
// in proportion to dt: a size going from 32 to 16 over 4 seconds has a deltaSize of -4.
void ParticleSystem::emitOne() {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * minusOneToOne());
    p.life = p.timeToLive;
    // A particle with no life would divide by zero; its rates stay 0, and the ageing pass in the
    // same update() removes it.
    float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
    p.pos = Vec2(c.sourcePositionVar.x * minusOneToOne(), c.sourcePositionVar.y * minusOneToOne());
    float radians = (c.angle + c.angleVar * minusOneToOne()) * PI / 180;
    p.dir = Vec2(std::cos(radians), std::sin(radians)) * (c.speed + c.speedVar * minusOneToOne());

    p.color = varied(c.startColor, c.startColorVar);
    Color4F end = varied(c.endColor, c.endColorVar);
    p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                    (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(0.f, c.startSize + c.startSizeVar * minusOneToOne());
    // A negative end size means no change, whatever endSizeVar says: the rolled start size is used
    // again and the rate comes out 0.
    float endSize = c.endSize < 0 ? p.size : std::max(0.f, c.endSize + c.endSizeVar * minusOneToOne());
    p.deltaSize = (endSize - p.size) * perSecond;

    p.rotation = c.startSpin + c.startSpinVar * minusOneToOne();
    // The end spin is an angle reached at death, not a speed: 0 to 360 over 2 seconds turns 180
    // degrees a second.
    float endSpin = c.endSpin + c.endSpinVar * minusOneToOne();
    p.deltaRotation = (endSpin - p.rotation) * perSecond;
    particles_.push_back(p);
    markFrameChanged();
}

// Emission comes before ageing, so new particles already move by the whole dt in the step that
// makes them.
void ParticleSystem::update(float dt) {
    // Live particles move every step; so does the frame.
    if (!particles_.empty()) markFrameChanged();
    if (active_ && config_.emissionRate > 0) {
        float interval = 1 / config_.emissionRate;
        std::size_t room = static_cast<std::size_t>(std::max(config_.totalParticles, 0));
        emitCounter_ += dt;
        // Unspent time carries over: at 10 a second and a dt of 0.25, two particles come out and
        // 0.05 seconds remain.
        while (particles_.size() < room && emitCounter_ > interval) {
            emitOne();
            emitCounter_ -= interval;
        }
        // A full system does not save up emissions for a burst later.
        if (particles_.size() >= room) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        // Ends emission only; live particles play out their lives. A negative duration keeps
        // emitting.
        if (config_.duration >= 0 && elapsed_ > config_.duration) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays where it is, since the particle moved in has not been aged yet.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity first, then position with the new velocity: at (0,50) with gravity (0,-100) and
        // dt 0.1 it becomes (0,40), a move of 4 up.
        p.dir = p.dir + config_.gravity * dt;
        p.pos = p.pos + p.dir * dt;
        // Channels may drift slightly outside 0..1 here; unitToByte() clamps them when drawing.
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                   p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Last, since removal may free this system.
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) removeFromParent();
}

void ParticleSystem::draw(RenderContext& context, const Mat4& worldTransform) {
    // In the order of the corners below: bottom-left, bottom-right, top-left, top-right. v is 1 at
    // the bottom because texture rows run top-down.
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    BlendMode blend = config_.additive ? BlendMode::ADDITIVE : BlendMode::PREMULTIPLIED;
    for (const Particle& p : particles_) {
        float half = p.size / 2;
        float radians = -p.rotation * PI / 180;  // rotation is clockwise
        // Half-axes of the turned square, y a quarter turn from x. Size 32 turned by 90 degrees
        // gives x = (0,-16) and y = (16,0).
        Vec2 x = Vec2(std::cos(radians), std::sin(radians)) * half;
        Vec2 y(-x.y, x.x);
        const Vec2 corners[4] = {p.pos - x - y, p.pos + x - y, p.pos - x + y, p.pos + x + y};
        context.addQuad(texture_.get(), worldTransform, corners, uvs, displayedColour(p.color, *this), blend);
    }
}

}  // namespace engine
