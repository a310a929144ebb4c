#pragma once
// Background images behind a screen: the plain picture, a tiled strip that can scroll, a faint
// raster overlay; and preloading an image as a sprite frame.
#include <string>

#include "engine/scene/layer.h"

class FondoLayer : public engine::Layer {
public:
    // The image centred on the frame, behind everything, enlarged where the layout area is
    // larger (see coverFrame).
    static void insertFondo(engine::Node* parent, const std::string& image);
    // A 160 x 5000 strip of the image from the visible centre, repeated when `tile` is on
    // (nearest or linear filtering), sliding down 25 points a second for ever when `scroll` is on.
    static void insertFondo(engine::Node* parent, const std::string& image, float scale, bool tile, bool nearest,
                            bool scroll);
    // "Background/raster1.png" over the whole visible size, faint, above the screen's content.
    static void insertFondoRaster(engine::Node* parent);
    // Puts the image in the sprite-frame cache under its own name.
    static void preLoad(const std::string& image);

    static constexpr int kZFondo = -10000;
    static constexpr int kZRaster = 10000;
};
