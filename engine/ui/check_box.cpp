/*
 * Shows two independent states through stacked child sprites: the press swaps one background for
 * the other, and the selection shows or hides the tick above them. Loads, selection changes and
 * presses all go through updateLook, which sets each sprite from the current fields.
 */
#include "engine/ui/check_box.h"

namespace engine {

namespace {
// Drawing order of the looks, all behind whatever callers add.
constexpr int kBackgroundZOrder = -3;
constexpr int kPressedBackgroundZOrder = -2;
constexpr int kCrossZOrder = -1;
}  // namespace

CheckBox* CheckBox::create() { return initAndAutorelease(new CheckBox()); }

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    background_ = replaceLook(this, background_, name, type, kBackgroundZOrder);
    // The plain background alone defines the size; the other two sprites are centred in it,
    // whatever their own sizes.
    setContentSize(background_ ? background_->getContentSize() : Size());
    updateLook();
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    backgroundSelected_ = replaceLook(this, backgroundSelected_, name, type, kPressedBackgroundZOrder);
    updateLook();
}

void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
    cross_ = replaceLook(this, cross_, name, type, kCrossZOrder);
    updateLook();
}

// Does not call the listener, so setting the state from code, even inside the callback, raises no
// event.
void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    updateLook();
}

void CheckBox::releaseUpEvent() {
    setSelected(!selected_);
    if (callback_) {
        const auto callback = callback_;  // a copy: the callback may replace it
        // The flip has already happened, so isSelected() agrees with the event passed here.
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
    Widget::releaseUpEvent();
}

void CheckBox::onPressStateChanged() { updateLook(); }

void CheckBox::updateLook() {
    // Without a pressed image this is false, and the plain background stays visible while held.
    const bool pressedLook = highlighted_ && backgroundSelected_;
    const Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
    for (Sprite* look : {background_, backgroundSelected_, cross_}) {
        if (look) look->setPosition(centre);
    }
    if (background_) background_->setVisible(!pressedLook);
    if (backgroundSelected_) backgroundSelected_->setVisible(pressedLook);
    if (cross_) cross_->setVisible(selected_);
}

}  // namespace engine
