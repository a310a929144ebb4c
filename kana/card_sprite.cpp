/*
 * A card with two faces made from one image, turned over in two stages around the vertical axis.
 * initCard adds both faces as children and leaves the front hidden and edge-on; voltearCarta then
 * turns the shown face away and the other one in. The turns are relative, so each face's angle is
 * the sum of all turns so far, and the flipping flag keeps a second flip from starting between
 * them.
 */
#include "kana/card_sprite.h"

#include "base/globals.h"
#include "engine/actions/actions.h"
#include "engine/text/label.h"

using engine::Color3B;
using engine::Vec3;

namespace {

// Length of one stage; a whole flip runs two, about 0.2 s.
constexpr float kFaceTurnSeconds = 0.1f;
constexpr float kLabelSize = 100;
const Color3B kBackTint(166, 166, 166);

engine::Label* faceLabel(const std::string& text, engine::Sprite* face) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "", kLabelSize, engine::Size(),
                                                               engine::TextHAlignment::CENTER);
    const engine::Size size = face->getBoundingBox().size;
    label->setPosition(size.width / 2, size.height / 2);
    face->addChild(label);
    return label;
}

engine::RotateBy* quarterTurn(float degrees) { return engine::RotateBy::create(kFaceTurnSeconds, Vec3(0, degrees, 0)); }

// First stage, on the shown face: it turns edge-on, starts `stageTwo` and hides.
engine::Sequence* turnAway(float degrees, std::function<void()> stageTwo) {
    return engine::Sequence::create(
        {quarterTurn(degrees), engine::CallFunc::create(std::move(stageTwo)), engine::Hide::create()});
}

// Second stage, on the other face: it shows and turns on from edge-on into view.
engine::Sequence* turnIn(float degrees, std::function<void()> done) {
    return engine::Sequence::create(
        {engine::Show::create(), quarterTurn(degrees), engine::CallFunc::create(std::move(done))});
}

}  // namespace

CardSprite* CardSprite::createCard(const std::string& image, const std::string& text, int cardValue,
                                   engine::Vec2 scale, engine::Vec2 position, engine::Color3B color) {
    CardSprite* card = engine::initAndAutorelease(new CardSprite());
    if (card) card->initCard(image, text, cardValue, scale, position, color);
    return card;
}

bool CardSprite::init() { return Sprite::init(); }

void CardSprite::initCard(const std::string& image, const std::string& text, int value, engine::Vec2 scale,
                          engine::Vec2 position, engine::Color3B /*color*/) {
    cardValue = value;
    setPosition(position);
    setScale(scale.x, scale.y);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    frontSprite = engine::Sprite::create(image);
    backSprite = engine::Sprite::create(image);
    // If either face fails, both are replaced, so the two stay alike.
    if (!frontSprite || !backSprite) {
        // The image was reported missing; empty faces keep the card usable.
        frontSprite = engine::Sprite::create();
        backSprite = engine::Sprite::create();
    }
    addChild(frontSprite, 0);
    // Mirrored, so that it reads correctly when seen from behind at -180 degrees.
    frontSprite->setFlippedX(true);
    frontSprite->setColor(Color3B::WHITE);
    // Zero-length actions set the starting state. From -90 degrees, the -90 of the first flip
    // brings the front to -180, where its mirrored image reads correctly.
    frontSprite->runAction(
        engine::Spawn::create({engine::RotateBy::create(0, Vec3(0, -90, 0)), engine::Hide::create()}));
    addChild(backSprite, 0);
    backSprite->setColor(kBackTint);

    engine::Label* frontLabel = faceLabel(text, frontSprite);
    // The text gets a mirroring of its own to match the flipped face.
    frontLabel->setRotationSkewY(180);
    frontSprite->setCascadeOpacityEnabled(true);
    engine::Label* backLabel = faceLabel(text, backSprite);
    backLabel->setTag(CardSprite::kBackLabelTag);

    frontLabel->setColor(CardSprite::textColorOf(cardValue));
    // With g_color off the back text is black, so the value's colour shows only on the front.
    backLabel->setColor(g_color ? CardSprite::textColorOf(cardValue) : Color3B::BLACK);
}

bool CardSprite::onTouch(engine::Touch* touch) {
    // The size comes from a face, as the card itself is created without an image. A 100 x 140 face
    // at scale 0.5 and position (200, 300) gives an area from (175, 265) to (225, 335). The touch
    // is compared with the card's own position, so the parent's space has to coincide with world
    // space.
    const engine::Size face = backSprite->getContentSize();
    const float width = face.width * getScaleX();
    const float height = face.height * getScaleY();
    const engine::Rect area(getPositionX() - width / 2, getPositionY() - height / 2, width, height);
    return area.containsPoint(touch->getLocation());
}

// Starts a flip and returns the side the card is turning to, before the animation has run. A call
// during a flip changes nothing and returns that same side.
bool CardSprite::voltearCarta() {
    if (flipping) return faceUp;
    flipping = true;
    const bool toFront = !faceUp;
    engine::Sprite* away = toFront ? backSprite : frontSprite;
    engine::Sprite* in = toFront ? frontSprite : backSprite;
    // The first flip takes the back from 0 to -90 and the front from -90 to -180; the next one
    // adds 90 to each and restores both.
    const float degrees = toFront ? -90.f : 90.f;
    away->runAction(turnAway(degrees, [this, in, degrees] {
        in->runAction(turnIn(degrees, [this] { flipping = false; }));
    }));
    faceUp = toFront;
    return faceUp;
}

// Red, green, blue, magenta and yellow, each deep enough to read on the light card face.
Color3B CardSprite::textColorOf(int value) {
    switch (value) {
    case 0: return Color3B(190, 0, 0);
    case 1: return Color3B(0, 120, 0);
    case 2: return Color3B::BLUE;
    case 3: return Color3B(170, 0, 170);
    case 4: return Color3B(110, 110, 0);
    // Values outside 0 to 4 get black text.
    default: return Color3B::BLACK;
    }
}
