#pragma once
// A scene: the root of what the director shows; sized to the visible design area.
#include "engine/base/ref_counted.h"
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

// A new scene holding a new `layer` once its init() succeeds; the scene alone when it fails.
template <class L>
Scene* sceneWith(L* layer) {
    Scene* scene = Scene::create();
    if (L* ready = initAndAutorelease(layer)) scene->addChild(ready);
    return scene;
}

}  // namespace engine
