#pragma once
// What the menu tests share: the engine fixture with the button atlas loaded, a scripted ad
// provider, a recorder of opened URLs, a fresh state of the promotion panel, and tree lookups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/native/ad_plugin.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/scripted_ad_provider.h"
#include "ui/botones_layer.h"

namespace menu_test {

class MenuTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Juego/botonesMenu.plist");
        auto ads = std::make_unique<testing_support::ScriptedAdProvider>();
        ads_ = ads.get();
        engine::AdPlugin::setProvider(std::move(ads));
        openedUrls().clear();
        engine::setUrlOpener([](const std::string& url) {
            openedUrls().push_back(url);
            return true;
        });
        BotonesLayer::pLayer_ = nullptr;
        BotonesLayer::isLayerPublicidad = false;
    }

    void TearDown() override {
        engine::setUrlOpener(nullptr);
        engine::Director::instance().reset();
        engine::AdPlugin::setListener(nullptr);
        engine::AdPlugin::setProvider(nullptr);
        EngineTest::TearDown();
    }

    // Runs a scene holding one empty layer, for helpers that place things on a parent.
    engine::Layer* runEmptyLayer() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }

    // The layer of the running scene (the scene's first child).
    static engine::Node* runningLayer() {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        return scene && scene->getChildrenCount() ? scene->getChildren().front() : nullptr;
    }

    // URLs handed to the system opener since the test began.
    static std::vector<std::string>& openedUrls() {
        static std::vector<std::string> urls;
        return urls;
    }

    testing_support::ScriptedAdProvider* ads_ = nullptr;  // owned by the ad plug-in

private:
    struct IdleApplication : engine::Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    IdleApplication app_;
};

// Every node under `root` (itself included) that passes `test`, depth first in child order.
inline void collect(engine::Node* node, const std::function<bool(engine::Node*)>& test,
                    std::vector<engine::Node*>& found) {
    if (test(node)) found.push_back(node);
    for (engine::Node* child : node->getChildren()) collect(child, test, found);
}

inline std::vector<engine::Node*> findAll(engine::Node* root, const std::function<bool(engine::Node*)>& test) {
    std::vector<engine::Node*> found;
    if (root) collect(root, test, found);
    return found;
}

template <class T>
std::vector<T*> findAllOf(engine::Node* root) {
    std::vector<T*> found;
    for (engine::Node* node : findAll(root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }))
        found.push_back(static_cast<T*>(node));
    return found;
}

template <class T>
T* findFirst(engine::Node* root) {
    std::vector<T*> found = findAllOf<T>(root);
    return found.empty() ? nullptr : found.front();
}

// The direct children of `parent` that carry `tag`.
inline std::vector<engine::Node*> childrenWithTag(engine::Node* parent, int tag) {
    std::vector<engine::Node*> found;
    for (engine::Node* child : parent->getChildren())
        if (child->getTag() == tag) found.push_back(child);
    return found;
}

}  // namespace menu_test
