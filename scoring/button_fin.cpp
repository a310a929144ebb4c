/*
 * Builds image buttons and check boxes, each a widget inside a holder layer. The static inserts
 * create the widget, then a holder whose attach() takes the widget as its child, listens to its
 * touches and joins the caller's parent. From then on a touch goes from the widget to the holder's
 * touchEvent(), which runs the stored action on a release. Callers get back the widget, not the
 * holder.
 */
#include "scoring/button_fin.h"

#include "engine/files/file_utils.h"
#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/text/label.h"

using engine::TextureResType;

namespace {

constexpr const char* kCaptionFont = "Font/Roboto-Bold.ttf";
constexpr float kCaptionSize = 31;
constexpr float kCaptionDrop = 80;
const engine::Color3B kCaptionColor(36, 33, 33);  // near black, legible on the light panels

// A TTF label when the font is one of the app's files, else the system font of that name.
engine::Label* buttonText(const std::string& font, float size, const std::string& text) {
    if (!engine::FileUtils::instance().isFileExist(font))
        return engine::Label::createWithSystemFont(text, font, size);
    engine::TTFConfig config;
    config.fontFilePath = font;
    config.fontSize = size;
    config.distanceFieldEnabled = true;
    return engine::Label::createWithTTF(config, text);
}

}  // namespace

// The parent keeps the holder and the holder keeps the widget, so taking the holder off takes both
// away. The listener has only a bare pointer to the holder: never move the widget elsewhere
// without it.
void ButtonFin::attach(engine::Node* parent, engine::Widget* widget, const Action& onRelease) {
    addChild(widget);
    widget->addTouchEventListener(
        [this](engine::Node* sender, engine::Widget::TouchEventType type) { touchEvent(sender, type); });
    parent->addChild(this);
    action = onRelease;
}

engine::Button* ButtonFin::insertButtonFin(int tag, engine::Node* parent, const std::string& normalImage,
                                           const std::string& pressedImage, const std::string& iconImage,
                                           engine::Vec2 position, float buttonScale, float iconScale,
                                           const std::string& font, const std::string& text,
                                           const std::string& caption, const Action& action) {
    engine::Button* button = engine::Button::create();
    button->setTouchEnabled(true);
    button->setTag(tag);
    // Only the normal image is looked up, and the answer serves both: the two must come from the
    // atlas together or both be plain files.
    const bool inAtlas = engine::SpriteFrameCache::instance().getSpriteFrameByName(normalImage) != nullptr;
    button->loadTextures(normalImage, pressedImage, "", inAtlas ? TextureResType::PLIST : TextureResType::LOCAL);
    button->setPosition(position);

    ButtonFin* holder = engine::initAndAutorelease(new ButtonFin());
    // Holder and button share the tag: under the parent it names the holder, and inside the holder
    // the button.
    holder->setTag(tag);
    holder->attach(parent, button, action);

    if (!iconImage.empty()) {
        if (engine::Sprite* icon = engine::Sprite::create(iconImage)) {
            // Anchored by its lower-left corner, which stays there at any icon scale.
            icon->setAnchorPoint(engine::Vec2(0, 0));
            icon->setPosition(0, 0);
            icon->setScale(iconScale);
            button->addChild(icon);
        }
    }
    // Icon and text are the button's children and scale with it: an icon scale of 0.5 in a button
    // scaled by 2 shows at full size.
    button->setScale(buttonScale);

    if (engine::Label* label = buttonText(font, iconScale, text)) {
        const engine::Size size = button->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        label->setColor(engine::Color3B::WHITE);
        button->addChild(label);
    }

    // The caption is the parent's child and inherits no button scale, hence the factors here: at
    // 0.5 its font size is 15.5 and it sits 40 below the button's position. It stays behind if the
    // holder alone is removed.
    if (engine::Label* under = engine::Label::createWithTTF(caption, kCaptionFont, kCaptionSize * buttonScale)) {
        under->setPosition(position.x, position.y - kCaptionDrop * buttonScale);
        under->setColor(kCaptionColor);
        parent->addChild(under);
    }
    return button;
}

engine::CheckBox* ButtonFin::insertCheckBox(int /*tag*/, engine::Node* parent, const std::string& labelFrame,
                                            const std::string& pressedBackground, const std::string& tickMark,
                                            const std::string& background, engine::Vec2 position, bool ticked,
                                            const Action& action) {
    engine::CheckBox* box = engine::CheckBox::create();
    box->setTouchEnabled(true);
    engine::Sprite* label = engine::Sprite::createWithSpriteFrameName(labelFrame);
    if (label) label->setPosition(position);
    box->loadTextureBackGroundSelected(pressedBackground, TextureResType::PLIST);
    box->loadTextureBackGround(background, TextureResType::LOCAL);
    box->loadTextureFrontCross(tickMark, TextureResType::LOCAL);
    box->setPosition(position);
    box->setSelected(ticked);

    ButtonFin* holder = engine::initAndAutorelease(new ButtonFin());
    if (label) holder->addChild(label);
    holder->attach(parent, box, action);
    return box;
}

void ButtonFin::touchEvent(engine::Node* /*sender*/, engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::ENDED || !action) return;
    // The action may take this holder off its parent; both stay alive until it returns.
    engine::RefPtr<ButtonFin> keepAlive(this);
    // Running a copy keeps the closure whole even if it gives this holder a new action.
    const Action run = action;
    run();
}
