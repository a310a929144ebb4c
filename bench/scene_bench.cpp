// Update and visit of a 500-node scene with 100 running actions through the null renderer:
// the engine's whole per-frame cost without the GPU.
#include <benchmark/benchmark.h>

#include "engine/actions/action_manager.h"
#include "engine/actions/actions.h"
#include "engine/base/ref_counted.h"
#include "engine/render/renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

namespace {

constexpr int NODES = 500;
constexpr int ACTIONS = 100;
constexpr float FRAME_SECONDS = 1.0f / 60;

// Rows of coloured "cards" (colour layers, each with a plain node on it) with a mix of the
// game's actions running on every other card.
engine::Scene* buildScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* screen = engine::Layer::create();
    scene->addChild(screen);
    int actions = 0;
    // The scene and the screen are the 2, and each card brings a label, hence the doubling. With
    // 248 cards the sum is 498, so one more is added; with 249 it is 500 and the loop ends.
    for (int i = 0; screen->getChildrenCount() * 2 + 2 < NODES; ++i) {
        // 37 and 256 share no factor, so the 249 cards get 249 different shades: 0, 37, 74 and,
        // for i = 7, 259 % 256 = 3.
        const auto shade = static_cast<std::uint8_t>(i * 37 % 256);
        engine::ColorLayer* card = engine::ColorLayer::create(engine::Color4B(shade, 128, 255 - shade, 220), 60, 80);
        card->setPosition(static_cast<float>(i % 10 * 70), static_cast<float>(i / 10 * 50));
        card->setCascadeOpacityEnabled(true);
        engine::Node* label = engine::Node::create();
        label->setContentSize(engine::Size(40, 20));
        label->setPosition(30, 40);
        card->addChild(label);
        screen->addChild(card, i % 3);
        if (i % 2 == 0 && actions < ACTIONS) {
            // Counting before the switch makes the first action case 1. The 100 actions split into
            // 25 of each kind, and the last one goes to card 198.
            ++actions;
            switch (actions % 4) {
                case 0: card->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, engine::Vec3(0, -90, 0)))); break;
                case 1: card->runAction(engine::RepeatForever::create(engine::JumpBy::create(2, engine::Vec2(), 6, 5))); break;
                case 2:
                    card->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        {engine::FadeTo::create(0.5f, 100), engine::FadeTo::create(0.5f, 255)})));
                    break;
                default:
                    // The second scaling undoes the first, so the card is back near its own size
                    // after each round instead of growing for ever.
                    card->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        {engine::ScaleBy::create(0.3f, 1.1f), engine::DelayTime::create(0.1f), engine::ScaleBy::create(0.3f, 1 / 1.1f)})));
            }
        }
    }
    return scene;
}

void BM_SceneUpdateAndVisit(benchmark::State& state) {
    engine::View view;
    view.setFrameSize(750, 1334);
    view.setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::EXACT_FIT);
    engine::NullRenderer renderer;
    engine::Director& director = engine::Director::instance();
    director.setView(&view);
    director.setRenderer(&renderer);
    director.runWithScene(buildScene());
    // One frame runs untimed, so work done only on the first frame stays out of the figure.
    director.mainLoop(FRAME_SECONDS);
    for (auto _ : state) director.mainLoop(FRAME_SECONDS);
    state.counters["quads"] = static_cast<double>(renderer.quadCount());
    state.counters["actions"] = static_cast<double>(director.getActionManager().size());
    // The director outlives this function but the view and the renderer are locals, so the scene
    // is let go first and both pointers are cleared before the locals end.
    director.reset();
    engine::ReleasePool::drain();
    director.setRenderer(nullptr);
    director.setView(nullptr);
}
BENCHMARK(BM_SceneUpdateAndVisit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
