#include "engine/scene/transition.h"

#include "engine/base/frame_time.h"
#include "engine/render/render_context.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

// The director hands a finished transition's incoming scene over as it is, still entered.
bool handingOver(const Scene* in) { return in && Director::instance().getNextScene() == in; }

// A turn of `degrees` about the vertical line through the centre of the design area.
Mat4 turnAboutCentre(const RenderContext& context, float degrees) {
    const Size design = context.view().getDesignResolutionSize();
    const float cx = design.width / 2;
    return Mat4::translation(cx, 0, 0) * Mat4::rotationY(degrees) * Mat4::translation(-cx, 0, 0);
}

}  // namespace

bool TransitionScene::initWithDuration(float seconds, Scene* in) {
    if (!in || !Scene::init()) return false;
    duration_ = seconds > 0 ? seconds : 0;
    in_ = in;
    return true;
}

// The outgoing scene is whatever runs when the transition starts; it keeps running (drawn,
// animated) until the transition ends, but no input reaches either scene meanwhile.
void TransitionScene::onEnter() {
    Scene::onEnter();
    Director& director = Director::instance();
    director.getEventDispatcher().setEnabled(false);
    Scene* running = director.getRunningScene();
    if (running && running != in_.get()) {
        out_ = running;
        out_->onExitTransitionDidStart();
    }
    if (!in_->isRunning()) in_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    elapsed_ += dt;
    if (finished_ || elapsed_ < duration_ - TIME_EPSILON) return;
    finished_ = true;
    // A transition that another one has taken over as its outgoing scene hands over nothing.
    Director& director = Director::instance();
    if (director.getRunningScene() == this) director.replaceScene(in_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_->isRunning() && !handingOver(in_.get())) in_->onExit();
    Director::instance().getEventDispatcher().setEnabled(true);
}

// The outgoing scene goes with the transition; the incoming one only if it is not handed over.
void TransitionScene::cleanup() {
    Scene::cleanup();
    if (RefPtr<Scene> out = std::move(out_)) out->cleanup();
    if (!handingOver(in_.get())) in_->cleanup();
}

void TransitionScene::visit(RenderContext& context, const Mat4& parentTransform) {
    if (!isVisible()) return;
    setDrawOrder(context.nextDrawOrder());
    drawScenes(context, parentTransform);
}

// --- the horizontal flip ------------------------------------------------------------------

TransitionFlipX* TransitionFlipX::create(float seconds, Scene* in, Orientation orientation) {
    auto* transition = new TransitionFlipX();
    transition->orientation_ = orientation;
    return autoreleasedIf(transition, transition->initWithDuration(seconds, in));
}

// Positive turns take the right edge away from the viewer: RIGHT_OVER turns the old scene's
// right edge away (0 to 90 degrees), then brings the new one in from -90 to 0; LEFT_OVER the
// mirror image.
void TransitionFlipX::drawScenes(RenderContext& context, const Mat4& parentTransform) {
    const float sign = orientation_ == Orientation::RIGHT_OVER ? 1.f : -1.f;
    const float p = progress();
    if (p < 0.5f) {
        if (out_) out_->visit(context, parentTransform * turnAboutCentre(context, sign * 90 * (p * 2)));
    } else {
        in_->visit(context, parentTransform * turnAboutCentre(context, -sign * 90 * (2 - p * 2)));
    }
}

// --- the fade through a colour --------------------------------------------------------------

TransitionFade* TransitionFade::create(float seconds, Scene* in, const Color3B& color) {
    auto* transition = new TransitionFade();
    transition->color_ = color;
    return autoreleasedIf(transition, transition->initWithDuration(seconds, in));
}

// The old scene under a veil that thickens to the full colour by half time, then the new
// scene under the same veil thinning away.
void TransitionFade::drawScenes(RenderContext& context, const Mat4& parentTransform) {
    const float p = progress();
    Scene* shown = p < 0.5f ? out_.get() : in_.get();
    if (shown) shown->visit(context, parentTransform);
    const float veil = p < 0.5f ? p * 2 : 2 - p * 2;
    const View& view = context.view();
    const Vec2 origin = view.getVisibleOrigin();
    const Size size = view.getVisibleSize();
    const Vec2 corners[4] = {origin, origin + Vec2(size.width, 0), origin + Vec2(0, size.height),
                             origin + Vec2(size.width, size.height)};
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const auto alpha = static_cast<std::uint8_t>(veil * 255 + 0.5f);
    if (alpha > 0) context.addQuad(nullptr, parentTransform, corners, uvs, Color4B(color_, alpha));
}

}  // namespace engine
