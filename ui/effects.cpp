/*
 * Adds short-lived visual effects to nodes that the caller owns, keeping no state of its own. The
 * file-based particle effect is limited to one per parent, which it enforces through a tag on the
 * child. The flower bursts carry no such tag, so several can run on one parent at once. The tint
 * works on the node itself through an action and adds no child.
 */
#include "ui/effects.h"

#include <array>

#include "engine/actions/actions.h"
#include "engine/nodes/particle_system.h"
#include "engine/render/texture_cache.h"

using engine::Color4F;

namespace {

struct ColourSet {
    Color4F start, end;
};
// Indexed by the colourSet argument. In most sets the hue stays and the opacity drops, as in set
// 0, red going from 0.75 to 0.15; set 6 does not change at all.
constexpr std::array<ColourSet, 8> kColourSets{{
    {{0.8f, 0, 0, 0.75f}, {0.8f, 0, 0, 0.15f}},
    {{0.34f, 0.75f, 0, 0.75f}, {0.34f, 0.75f, 0, 0.15f}},
    {{0, 0.2f, 0.8f, 0.75f}, {0, 0.2f, 0.8f, 0.15f}},
    {{0.8f, 0, 0.8f, 0.75f}, {0.8f, 0, 0.8f, 0.15f}},
    {{0, 0.9f, 0.9f, 0.85f}, {0, 0.8f, 0.8f, 0.85f}},
    {{0.9f, 0.9f, 0, 0.85f}, {0.9f, 0.9f, 0, 0.55f}},
    {{0.8f, 0.6f, 0, 0.75f}, {0.8f, 0.6f, 0, 0.75f}},
    {{0.9f, 0.9f, 0.9f, 0.95f}, {0.9f, 0.9f, 0.9f, 0.65f}},
}};

constexpr int kZParticleEffect = 10000;

}  // namespace

void Effects::insertParticleEffectFromFile(engine::Node* parent, engine::Vec2 position, const std::string& file,
                                           int colourSet) {
    // Created before the earlier effect is removed, so a file that fails to load leaves the
    // running one in place.
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    if (!particles) return;  // the system has logged the unreadable file
    particles->setPosition(position);
    while (parent->getChildByTag(kTagParticulas)) parent->removeChildByTag(kTagParticulas, true);
    particles->setTag(kTagParticulas);
    parent->addChild(particles, 0);
    // The system is already on the parent here, so a value such as -1 or 8 still shows the effect,
    // in the file's colours.
    if (colourSet < 0 || colourSet >= static_cast<int>(kColourSets.size())) return;
    particles->setStartColor(kColourSets[colourSet].start);
    particles->setEndColor(kColourSets[colourSet].end);
}

void Effects::insertParticleEffect(engine::Node* parent, engine::Vec2 position, int startSize,
                                   engine::Color3B colour) {
    engine::ParticleSystem* particles = engine::ParticleSystem::createFlower();
    parent->addChild(particles, kZParticleEffect);
    // A reference, so the assignments below change the system that was just added.
    engine::ParticleConfig& config = particles->config();
    config.totalParticles = 10;
    config.life = 0.3f;
    config.lifeVar = 1.0f;
    config.duration = 0.5f;
    config.endSize = 10.0f;
    config.startSize = static_cast<float>(startSize);
    // Channels of 0 to 255 become 0 to 1, so 51 gives 0.2. Only the variance is set: the colour
    // spreads around the start colour that createFlower chose.
    particles->setStartColorVar(Color4F(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.0f));
    particles->setTexture(engine::TextureCache::instance().addImage("Particle/stars.png"));
    particles->setPosition(position);
}

// The second tint goes to white, not to the colour the node had before, so a node with a colour of
// its own ends up white.
void Effects::insertEffect1(engine::Node* node) {
    node->runAction(engine::Sequence::create({engine::TintTo::create(0.5f, 255, 0, 0),
                                              engine::TintTo::create(0.5f, 255, 255, 255)}));
}
