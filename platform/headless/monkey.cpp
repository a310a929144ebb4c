/*
 * Plays random inputs and measures the scene after each one. A look at the scene gathers the
 * centres of visible controls, and the next input aims at them, so one look comes before the first
 * input. Inputs step the game themselves and draw their choices from a single seeded generator.
 * The run ends when the inputs are used up, the game ends or the node count passes its limit.
 */
#include "platform/headless/monkey.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/engine_run.h"
#include "engine/base/ref_counted.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"

namespace platform {

namespace {

constexpr std::size_t kMostNodes = 5000;  // far above any screen; more means nodes pile up
constexpr int kTouch = 0;
constexpr int kUnreachedOdds = 200;  // one input in about this many opens a screen no flow opens

// Every node of the scene, the incoming scene of a transition included.
void collect(const engine::Node& node, std::vector<const engine::Node*>& nodes) {
    // Parents come before their children: nodes[0] is the scene itself and nodes[1] its first
    // child, or the incoming scene during a transition. look() takes the screen's name from that
    // order.
    nodes.push_back(&node);
    if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(&node)) {
        const engine::Scene* in = transition->getInScene();
        // An incoming scene that is also a child of the transition is reached by the loop below;
        // collecting it here too would count its nodes twice.
        if (in && in->getParent() != &node) collect(*in, nodes);
    }
    for (const engine::Node* child : node.getChildren()) collect(*child, nodes);
}

bool isControl(const engine::Node& node) {
    const std::string name = node.className();
    // Matches part of the class name, so "MenuItemLabel" counts as a control through "MenuItem".
    for (const char* kind : {"Button", "MenuItem", "CheckBox", "Card", "Sprite"})
        if (name.find(kind) != std::string::npos) return true;
    return false;
}

class Monkey {
public:
    // Without a seed the generator starts from 1, so such runs share one sequence of rolls. The
    // options are held by reference and must outlive the object.
    explicit Monkey(const RunOptions& options)
        : options_(options), random_(options.seed.value_or(1)), unreached_(unreachedScreens()) {}

    int run(std::ostream& out) {
        int played = 0;
        look();
        while (played < options_.monkeyInputs && !engine::Director::instance().isEnded()) {
            play();
            ++played;
            const std::size_t nodes = look();
            // 5000 nodes still pass and 5001 stop the run. The message names the screen and the
            // input count, which with the seed helps to find the spot again.
            if (nodes > kMostNodes) {
                out << "monkey: " << nodes << " nodes on " << screen_ << " after input " << played << '\n';
                return 1;
            }
        }
        out << "monkey: played " << played << " inputs"
            << (engine::Director::instance().isEnded() ? " (the game ended)" : "") << ", " << screens_.size()
            << " screens, at most " << mostNodes_ << " nodes;";
        for (const auto& [name, visits] : screens_) out << ' ' << name << '=' << visits;
        out << '\n';
        return 0;
    }

private:
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }
    // Gives 0 to count - 1, so `count` must be at least 1; callers with a list check that it is
    // not empty.
    int below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

    // The node count, the screen's name (its first layer's class), and the visible controls.
    std::size_t look() {
        // Dropped first, so that positions from an earlier scene are not aimed at; with no scene
        // the list stays empty and target() falls back to anywhere().
        targets_.clear();
        const engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) return 0;
        std::vector<const engine::Node*> nodes;
        collect(*scene, nodes);
        // The reference is held until another scene runs. While it is held, the scene's address
        // cannot pass to a new scene, so comparing pointers is enough to recognise it.
        if (scene != opened_.get()) opened_.reset();
        std::string screen = nodes.size() > 1 ? nodes[1]->className() : scene->className();
        if (opened_) screen = openedName_;
        // Counts a visit only when the name changes: looks at A, A, B, A give A=2 and B=1.
        if (screen != screen_) ++screens_[screen];
        screen_ = screen;
        for (const engine::Node* node : nodes) {
            if (!isControl(*node) || !node->isVisibleInTree()) continue;
            const engine::Size size = node->getContentSize();
            // The centre of the node's own box, moved to world space: a 100x40 node is touched at
            // its local (50, 20).
            targets_.push_back(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        }
        mostNodes_ = std::max(mostNodes_, nodes.size());
        return nodes.size();
    }

    engine::Vec2 anywhere() {
        const engine::Director& director = engine::Director::instance();
        const engine::Vec2 origin = director.getVisibleOrigin();
        const engine::Size size = director.getVisibleSize();
        return engine::Vec2(origin.x + uniform(0, size.width), origin.y + uniform(0, size.height));
    }

    engine::Vec2 target() { return targets_.empty() ? anywhere() : targets_[static_cast<std::size_t>(below(static_cast<int>(targets_.size())))]; }

    static engine::Vec2 pixels(engine::Vec2 design) {
        return engine::Director::instance().getView()->designToPixel(design);
    }

    static std::vector<engine::UnreachedScreen> unreachedScreens() {
        const engine::Application* app = engine::Application::getInstance();
        return app ? app->unreachedScreens() : std::vector<engine::UnreachedScreen>();
    }

    // Opens one of the screens no flow opens, unless a change of screen is under way.
    void openUnreached() {
        engine::Director& director = engine::Director::instance();
        const engine::Scene* running = director.getRunningScene();
        // Leaves a pending or running change of scene undisturbed. The input still counts as
        // played, though no frame is stepped.
        if (!running || director.getNextScene() || dynamic_cast<const engine::TransitionScene*>(running)) return;
        const auto pick = static_cast<std::size_t>(below(static_cast<int>(unreached_.size())));
        const engine::UnreachedScreen& screen = unreached_[pick];
        // Stored before the replacement, so the next look() can recognise the scene and report it
        // under its listed name instead of a class name.
        opened_ = engine::RefPtr<engine::Scene>(screen.build());
        openedName_ = screen.name;
        director.replaceScene(opened_.get());
        engine::fixedSteps(1);
    }

    void play() {
        // With no such screens nothing is rolled here, so the same seed gives another sequence
        // than with some.
        if (!unreached_.empty() && below(kUnreachedOdds) == 0) return openUnreached();
        engine::EventDispatcher& events = engine::Director::instance().getEventDispatcher();
        // Of 100 rolls, 50 tap a control, 10 tap anywhere, 12 drag, 4 press back and 24 wait. A
        // wait lasts 1 to 60 frames for rolls 76 to 94, and up to 240 frames (4 s) for 95 to 99.
        const int roll = below(100);
        if (roll < 50) {
            tap(events, target());
        } else if (roll < 60) {
            tap(events, anywhere());
        } else if (roll < 72) {
            // Starts on a control and ends on a control or anywhere, with even odds, after 1 to 30
            // moves.
            drag(events, target(), below(2) ? target() : anywhere(), 1 + below(30));
        } else if (roll < 76) {
            events.keyReleased(engine::KeyCode::BACK);
            engine::fixedSteps(1);
        } else {
            engine::fixedSteps(1 + below(roll < 95 ? 60 : 240));
        }
    }

    static void tap(engine::EventDispatcher& events, engine::Vec2 at) {
        events.touchBegan(kTouch, pixels(at));
        engine::fixedSteps(1);
        events.touchEnded(kTouch, pixels(at));
        engine::fixedSteps(1);
    }

    static void drag(engine::EventDispatcher& events, engine::Vec2 from, engine::Vec2 to, int moves) {
        events.touchBegan(kTouch, pixels(from));
        engine::fixedSteps(1);
        for (int i = 1; i <= moves; ++i) {
            events.touchMoved(kTouch, pixels(from + (to - from) * (static_cast<float>(i) / moves)));
            engine::fixedSteps(1);
        }
        events.touchEnded(kTouch, pixels(to));
        engine::fixedSteps(1);
    }

    const RunOptions& options_;
    std::mt19937 random_;
    std::vector<engine::Vec2> targets_;
    std::string screen_;
    const std::vector<engine::UnreachedScreen> unreached_;
    engine::RefPtr<engine::Scene> opened_;  // the unreached screen last opened, while it runs
    std::string openedName_;
    std::map<std::string, int> screens_;  // visits by screen
    std::size_t mostNodes_ = 0;
};

}  // namespace

int runMonkey(const RunOptions& options, std::ostream& out) {
    return Monkey(options).run(out);
}

}  // namespace platform
