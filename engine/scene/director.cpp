#include "engine/scene/director.h"

#include <limits>

#include "engine/actions/action_manager.h"
#include "engine/base/frame_change.h"
#include "engine/base/log.h"
#include "engine/render/render_context.h"
#include "engine/render/view.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "engine/text/label.h"

namespace engine {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() : actions_(std::make_unique<ActionManager>()) {}

Director::~Director() { reset(); }

// --- scenes ----------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (running_) logTagged("scene", "runWithScene: a scene is already running; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == running_.get()) return;
    next_ = scene;
}

// The old scene leaves (unless a transition takes it over as its outgoing scene), the new one
// enters (unless a finished transition hands over its incoming scene, which is in already).
// next_ stays set until the old scene has left, so a transition can tell that hand-over.
void Director::setNextScene() {
    RefPtr<Scene> next = next_;
    const auto* leaving = dynamic_cast<const TransitionScene*>(running_.get());
    const bool handOver = leaving && leaving->getInScene() == next.get();
    const bool intoTransition = dynamic_cast<const TransitionScene*>(next.get()) != nullptr;
    if (running_ && !intoTransition) {
        running_->onExitTransitionDidStart();
        running_->onExit();
        running_->cleanup();
    }
    if (!handOver) next->onEnter();
    next_.reset();
    running_ = next;
    if (!intoTransition) running_->onEnterTransitionDidFinish();
    markFrameChanged();
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size(); }

void Director::setView(View* view) {
    view_ = view;
    markFrameChanged();
}

void Director::setFrameSize(float width, float height) {
    if (!view_) return;
    const Size before = view_->getFrameSize();
    view_->setFrameSize(width, height);
    const Size after = view_->getFrameSize();
    if (after.width != before.width || after.height != before.height) events_.frameRefitted();
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    markFrameChanged();
}

void Director::startAnimation() {
    animating_ = true;
    markFrameChanged();
}

// --- the frame -------------------------------------------------------------------------------

bool Director::mainLoop(float dt) {
    bool drawn = false;
    if (animating_) {
        if (next_) setNextScene();
        time_ += dt;
        scheduler_.update(dt);
        actions_->update(dt);
        // A frame whose update asked for another scene is not drawn: the old scene's last state
        // would show for that frame only (the splash, its logo already let go, showed black),
        // and the next frame draws the new scene.
        drawn = needsDraw() && !next_;
        if (drawn) drawScene();
    }
    ReleasePool::drain();
    ++frames_;
    return drawn;
}

// A transition's scenes move with its clock, not through their setters.
bool Director::needsDraw() const {
    return isFrameChanged() || dynamic_cast<const TransitionScene*>(running_.get()) != nullptr;
}

double Director::secondsUntilNextFrame() const {
    if (!animating_) return std::numeric_limits<double>::infinity();
    if (next_ || needsDraw() || actions_->hasRunningActions()) return 0;
    return scheduler_.secondsToNextCall();
}

// Visits even without a renderer: the visit also sets the draw order that touches follow.
// Labels changed since the last frame place their glyphs in a visit that draws nothing, before
// the one that draws: a glyph placed while the frame is drawn changes a glyph page the frame
// has already drawn from, and the GL driver then finishes all it was given before it takes the
// page's new pixels, in series with the frame, once for every label that adds glyphs.
void Director::drawScene() {
    if (!view_) return;
    clearFrameChanged();
    if (Label::takeGlyphsDue() && renderer_) visitScene(nullptr);
    visitScene(renderer_);
    if (renderer_ && renderer_->wantsVisitAgain()) visitScene(renderer_);
}

void Director::visitScene(Renderer* renderer) {
    if (renderer) renderer->beginFrame(view_->getFrameSize(), Color4F(0, 0, 0, 1));
    RenderContext context(renderer, *view_);
    if (running_) running_->visit(context, Mat4::identity());
    if (renderer) renderer->endFrame();
}

void Director::reset() {
    next_.reset();
    if (RefPtr<Scene> running = std::move(running_)) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
    }
    scheduler_.clear();
    actions_->clear();
    events_.clear();
    events_.setEnabled(true);
    ended_ = false;
    animating_ = true;
    interval_ = 1.0f / 60;
    frames_ = 0;
    time_ = 0;
    markFrameChanged();
}

}  // namespace engine
