#include "engine/scene/scene.h"

#include "engine/scene/director.h"
#include "engine/scene/visible_size.h"

namespace engine {

Scene* Scene::create() { return initAndAutorelease(new Scene()); }

// Like a layer: the origin sits at the position and the scene covers the visible area.
bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    sizeToVisibleArea(this);
    return true;
}

}  // namespace engine
