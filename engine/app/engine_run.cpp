/*
 * Puts the engine's shared singletons into a known state for a run, steps the director through it,
 * and empties them afterwards. The director is reset first at both ends, and the release pool is
 * drained after it to free what was still waiting there.
 */
#include "engine/app/engine_run.h"

#include "engine/base/ref_counted.h"
#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/render/texture_cache.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"

namespace engine {

void startEngine(View& view, const std::string& resourceDir, const std::string& dataDir) {
    Director& director = Director::instance();
    director.reset();
    ReleasePool::drain();
    FileUtils& files = FileUtils::instance();
    files.setSearchPaths({resourceDir});
    files.setWritablePath(dataDir);
    // The store follows the writable directory chosen here.
    KeyValueStore::instance().reset();
    director.setView(&view);
}

bool frame(float dt) { return Director::instance().mainLoop(dt); }

void fixedSteps(int count) {
    const Director& director = Director::instance();
    // The end is checked before each frame, so a game that ends in the third of ten frames runs
    // three.
    for (int i = 0; i < count && !director.isEnded(); ++i) frame(kFixedStep);
}

void shutDownEngine() {
    Director& director = Director::instance();
    director.reset();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAllTextures();
    ReleasePool::drain();
    // Renderer and view are detached last, after the scenes, caches and pending releases are gone.
    director.setRenderer(nullptr);
    director.setView(nullptr);
}

}  // namespace engine
