#pragma once
// A scene: the root of what the director shows; sized to the visible design area.
#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* className() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
