#pragma once
// Quad particles in gravity mode, from a particle definition property list or a preset.
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

struct ParticleConfig {
    int totalParticles = 100;
    float duration = -1;        // seconds; -1 emits for ever
    float emissionRate = 10;    // particles per second
    float life = 1, lifeVar = 0;
    float speed = 100, speedVar = 0;
    float angle = 90, angleVar = 0;  // degrees, 90 is up
    Vec2 gravity;
    Vec2 sourcePositionVar;
    float startSize = 32, startSizeVar = 0, endSize = -1, endSizeVar = 0;  // endSize -1: same as start
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    bool additive = false;
    std::string textureFile;
};

class ParticleSystem : public Node {
public:
    // Null (with a log line) when the file cannot be read.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleConfig& config);
    // The built-in "flower" effect.
    static ParticleSystem* createFlower();
    const char* className() const override { return "ParticleSystem"; }

    ParticleConfig& config() { return config_; }
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setStartColor(const Color4F& c) { config_.startColor = c; }
    void setStartColorVar(const Color4F& c) { config_.startColorVar = c; }
    void setEndColor(const Color4F& c) { config_.endColor = c; }
    void setEndColorVar(const Color4F& c) { config_.endColorVar = c; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    void stopSystem() { active_ = false; }
    void resetSystem();
    bool isActive() const { return active_; }
    std::size_t getParticleCount() const { return particles_.size(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& context, const Mat4& worldTransform) override;

private:
    ParticleSystem() = default;
    struct Particle {
        Vec2 pos, dir;
        float life, timeToLive, size, deltaSize, rotation, deltaRotation;
        Color4F color, deltaColor;
    };
    void emitOne();
    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0, elapsed_ = 0;
    bool active_ = true, autoRemove_ = false;
};

}  // namespace engine
