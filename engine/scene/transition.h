#pragma once
// Scene transitions: a scene that shows the outgoing and the incoming scene for a while and
// then hands over to the incoming one. No input reaches either scene meanwhile.
#include "engine/base/geometry.h"
#include "engine/scene/scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    const char* className() const override { return "TransitionScene"; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    float progress() const { return duration_ > 0 ? (elapsed_ < duration_ ? elapsed_ / duration_ : 1.f) : 1.f; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(RenderContext& context, const Mat4& parentTransform) override;

protected:
    bool initWithDuration(float seconds, Scene* in);
    // Draws both scenes for the current progress (0 to 1).
    virtual void drawScenes(RenderContext& context, const Mat4& parentTransform) = 0;
    RefPtr<Scene> in_, out_;
    float duration_ = 0, elapsed_ = 0;
    bool finished_ = false;
};

// The old scene turns away about the vertical axis in the first half, the new one turns in
// during the second half.
class TransitionFlipX : public TransitionScene {
public:
    enum class Orientation { LEFT_OVER, RIGHT_OVER };
    static TransitionFlipX* create(float seconds, Scene* in, Orientation orientation);
    const char* className() const override { return "TransitionFlipX"; }
    Orientation getOrientation() const { return orientation_; }

protected:
    void drawScenes(RenderContext& context, const Mat4& parentTransform) override;
    Orientation orientation_ = Orientation::RIGHT_OVER;
};

// The old scene fades out to a colour, then the new one fades in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* in, const Color3B& color);
    const char* className() const override { return "TransitionFade"; }
    Color3B getColor() const { return color_; }

protected:
    void drawScenes(RenderContext& context, const Mat4& parentTransform) override;
    Color3B color_;
};

}  // namespace engine
