#pragma once
// Colours given as 0..1 floats (particles, lines) as a node draws them: under the node's
// displayed colour and opacity, so tinting and fading a parent reaches them as it reaches sprites.
#include <algorithm>
#include <cstdint>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

namespace engine {

// A NaN (from a damaged particle file) is no colour: 0.
inline std::uint8_t unitToByte(float unit) {
    return unit > 0 ? static_cast<std::uint8_t>(std::min(unit, 1.f) * 255.f + 0.5f) : 0;
}

// Straight (not premultiplied): the render context premultiplies.
inline Color4B displayedColour(const Color4F& colour, const Node& node) {
    const Color3B tint = node.getDisplayedColor();
    return Color4B(unitToByte(colour.r * tint.r / 255), unitToByte(colour.g * tint.g / 255),
                   unitToByte(colour.b * tint.b / 255), unitToByte(colour.a * node.getDisplayedOpacity() / 255));
}

}  // namespace engine
