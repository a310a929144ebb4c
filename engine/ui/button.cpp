/*
 * Keeps up to three sprites as children and shows one of them according to the enabled and held
 * state. Loading a look, enabling or disabling, and a change of press all end in updateLook, which
 * works everything out again from the fields. The normal look alone sets the content size; the
 * others are centred in it.
 */
#include "engine/ui/button.h"

namespace engine {

namespace {
constexpr int kLookZOrder = -1;          // behind the labels and icons callers add
constexpr float kPressedGrowth = 1.1f;   // the pressed look when there is no pressed image
}  // namespace

// The caller must store the result over its old pointer, null included, since `old` has left its
// owner by then.
Sprite* replaceLook(Node* owner, Sprite* old, const std::string& name, TextureResType type, int zOrder) {
    if (old) owner->removeChild(old);
    if (name.empty()) return nullptr;
    Sprite* look = type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (look) owner->addChild(look, zOrder);
    return look;
}

Button* Button::create() { return initAndAutorelease(new Button()); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    // Fading or tinting a button fades its looks and the labels put on it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    // Each call replaces its look, so an empty name removes one loaded earlier.
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_ = replaceLook(this, normal_, name, type, kLookZOrder);
    // Must come before updateLook, which centres the looks by this size.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateLook();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    pressed_ = replaceLook(this, pressed_, name, type, kLookZOrder);
    updateLook();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    disabled_ = replaceLook(this, disabled_, name, type, kLookZOrder);
    updateLook();
}

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    updateLook();
}

void Button::onPressStateChanged() { updateLook(); }

void Button::updateLook() {
    // A disabled button never counts as held, even while highlighted_ is set.
    const bool held = enabled_ && highlighted_;
    Sprite* shown = normal_;
    // Without a disabled image the normal look stays up.
    if (!enabled_ && disabled_) shown = disabled_;
    if (held && pressed_) shown = pressed_;
    const Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
    for (Sprite* look : {normal_, pressed_, disabled_}) {
        if (!look) continue;
        look->setPosition(centre);
        look->setVisible(look == shown);
    }
    // The scale is written on every update, so a scale set on this sprite from elsewhere does not
    // last. Growth applies only while held with no pressed image.
    if (normal_) normal_->setScale(held && !pressed_ ? kPressedGrowth : 1.0f);
}

}  // namespace engine
