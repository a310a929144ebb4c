#pragma once
// The director owns the frame: scenes, the clock, the scheduler, actions, input dispatch,
// drawing and the release pool. The platform calls mainLoop() once per frame.
#include <memory>

#include "engine/base/ref_counted.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scheduler.h"

namespace engine {

class ActionManager;
class Renderer;
class Scene;
class View;

class Director {
public:
    static Director& instance();

    // --- scenes -------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame, so the caller finishes its handler.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene waiting to be switched in, if any.
    Scene* getNextScene() const { return next_.get(); }

    // Stops the frame loop: the platform sees isEnded() and closes.
    void end() { ended_ = true; }
    bool isEnded() const { return ended_; }
    // Background / foreground: the loop neither updates nor draws while stopped.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(float seconds) { interval_ = seconds; }
    float getAnimationInterval() const { return interval_; }

    // --- services -------------------------------------------------------------------------
    void setView(View* view);  // not owned
    View* getView() const { return view_; }
    // The platform's frame changed size: the view refits and the nodes listening follow.
    void setFrameSize(float width, float height);
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;  // the design resolution
    void setRenderer(Renderer* renderer);  // not owned; null: draw nothing
    Renderer* getRenderer() const { return renderer_; }
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }

    // --- the frame --------------------------------------------------------------------------
    // One frame: switch to a pending scene, run schedules and actions by dt, draw, drain the
    // release pool. Does nothing but drain while stopped. A frame that would look like the
    // last one is not drawn, nor one that asked for another scene; true when this one was
    // drawn, so that a platform presents only then
    // (a window swaps its buffers, a browser's animation-frame callback leaves the canvas).
    bool mainLoop(float dt);
    // Whether the next frame would differ from the last one drawn.
    bool needsDraw() const;
    // How long the platform may wait for input before the next frame is due: 0 while anything
    // moves, the time to the next scheduled callback when all is still, infinity when nothing
    // is scheduled or the loop is stopped.
    double secondsUntilNextFrame() const;
    // Draws the running scene once without advancing time (screenshots).
    void drawScene();
    std::uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return time_; }

    // Drops the scenes, schedules, actions and listeners (tests, shutdown).
    void reset();

private:
    void visitScene(Renderer* renderer);  // one pass over the running scene; null draws nothing
    Director();
    ~Director();
    void setNextScene();

    RefPtr<Scene> running_, next_;
    bool ended_ = false, animating_ = true;
    float interval_ = 1.0f / 60;
    View* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    Scheduler scheduler_;
    std::unique_ptr<ActionManager> actions_;
    EventDispatcher events_;
    std::uint64_t frames_ = 0;
    double time_ = 0;
};

}  // namespace engine
