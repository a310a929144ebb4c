/*
 * Declares a layer that is both the factory and the holder of what it builds: the static inserts
 * create an instance, which sits between the caller's parent and the widget and turns the widget's
 * release into a call of its action.
 */
#pragma once
// The shared factory of image buttons and check boxes whose action runs on release.
#include <functional>
#include <string>

#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"

class ButtonFin : public engine::Layer {
public:
    using Action = std::function<void()>;
    static engine::Button* insertButtonFin(int tag, engine::Node* parent, const std::string& normalImage,
                                           const std::string& pressedImage, const std::string& iconImage,
                                           engine::Vec2 position, float buttonScale, float iconScale,
                                           const std::string& font, const std::string& text,
                                           const std::string& caption, const Action& action);
    // The action takes no argument, so a caller that needs the new state must ask the returned
    // box.
    static engine::CheckBox* insertCheckBox(int tag, engine::Node* parent, const std::string& labelFrame,
                                            const std::string& pressedBackground, const std::string& tickMark,
                                            const std::string& background, engine::Vec2 position, bool ticked,
                                            const Action& action);
    void touchEvent(engine::Node* sender, engine::Widget::TouchEventType type);
    const char* className() const override { return "ButtonFin"; }

    // Called on a release; while it is empty, a release does nothing.
    Action action;

protected:
    // Protected, so that outside code gets holders through the inserts, which hand them to a
    // parent.
    ButtonFin() = default;

private:
    // Holds `widget`, runs `onRelease` on its release, and joins `parent`.
    void attach(engine::Node* parent, engine::Widget* widget, const Action& onRelease);
};
