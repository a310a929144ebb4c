#include "modes/level_widgets.h"

#include "base/text_tones.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "engine/text/font_catalog.h"
#include "kana/card_sprite.h"
#include "scoring/button_fin.h"

using engine::Vec2;

namespace {
const engine::Color4B kBackground(175, 0, 0, 255);
const char* const kTitleFont = "Font/Roboto-Bold.ttf";
constexpr std::uint8_t kFrontOpacity = 200;
const char* const kPanelButtonFont = "Font/Roboto-Bold.ttf";
constexpr float kPanelButtonScale = 1.4f;
}  // namespace

tipoSimbol kanaKindOfMode(int mode) { return mode == 1 ? TS_HIRAGANA : TS_KATAKANA; }

void addLevelBackground(engine::Node* screen) { screen->addChild(engine::ColorLayer::create(kBackground)); }

engine::Label* systemLabel(const std::string& text, float size, engine::Color3B color) {
    engine::Label* label =
        engine::Label::createWithSystemFont(text, "", size, engine::Size(), engine::TextHAlignment::CENTER);
    label->setColor(color);
    return label;
}

engine::Label* titleLabel(const std::string& text, float size, engine::Color3B color) {
    engine::Label* label =
        engine::Label::createWithTTF(text, kTitleFont, size, engine::Size(), engine::TextHAlignment::CENTER);
    label->setColor(color);
    // Black titles stand on the dark red background.
    if (color == engine::Color3B::BLACK) label->enableOutline(kTitleOutline, kTitleOutlineWidth);
    return label;
}

void preloadLabelFonts() {
    engine::preloadFontFile(kTitleFont);
    engine::preloadFontFile("");
}

engine::Layout* emptyPanel(float width, float height) {
    engine::Layout* panel = engine::Layout::create();
    panel->setContentSize(engine::Size(width, height));
    return panel;
}

engine::Button* imageButton(const std::string& image, std::uint8_t opacity, Vec2 scale) {
    engine::Button* button = engine::Button::create(image, image);
    button->setOpacity(opacity);
    button->setScale(scale.x, scale.y);
    return button;
}

void addStackedLabels(engine::Node* parent, Vec2 centre, engine::Label* upper, engine::Label* lower) {
    upper->setPosition(centre.x, centre.y + upper->getContentSize().height / 2);
    lower->setPosition(centre.x, centre.y - lower->getContentSize().height / 2);
    parent->addChild(upper);
    parent->addChild(lower);
}

CardSprite* labelledCircleCard(Vec2 scale, Vec2 position, const std::string& upper, float upperSize,
                               const std::string& lower, float lowerSize) {
    CardSprite* card = CardSprite::createCard("Juego/circulo.png", "", 1, scale, position, engine::Color3B());
    engine::Sprite* front = card->frontSprite;
    front->setOpacity(kFrontOpacity);
    engine::Label* top = systemLabel(upper, upperSize, engine::Color3B::BLACK);
    engine::Label* bottom = systemLabel(lower, lowerSize, kReadingRed);
    // The front is mirrored; turned labels read correctly once it faces the player.
    top->setRotationSkewY(180);
    bottom->setRotationSkewY(180);
    const engine::Size face = front->getBoundingBox().size;
    addStackedLabels(front, Vec2(face.width / 2, face.height / 2), top, bottom);
    return card;
}

void turnAfter(engine::Node* screen, CardSprite* card, float seconds) {
    screen->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create([card] { card->voltearCarta(); })}));
}

void addPanelButton(engine::Node* parent, const char* icon, Vec2 offset, float iconScale,
                    const std::function<void()>& action) {
    ButtonFin::insertButtonFin(1, parent, "boton02.png", "boton02OFF.png", icon, VisibleRect::center() + offset,
                               kPanelButtonScale, iconScale, kPanelButtonFont, "", "", action);
}
