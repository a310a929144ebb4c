#pragma once
// Particle effects and a red flash on a screen's nodes.
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

class Effects : public engine::Layer {
public:
    // A particle system from a definition file, replacing the parent's earlier one (tag 7777);
    // colour sets 0 to 7 recolour it, any other value keeps the file's colours.
    static void insertParticleEffectFromFile(engine::Node* parent, engine::Vec2 position, const std::string& file,
                                             int colourSet);
    // A half-second burst of ten stars of the built-in flower effect.
    static void insertParticleEffect(engine::Node* parent, engine::Vec2 position, int startSize,
                                     engine::Color3B colour);
    // Tints the node red and back, half a second each way.
    static void insertEffect1(engine::Node* node);

    static constexpr int kTagParticulas = 7777;
};
