#include "modes/main_menu.h"

#include <memory>

#include "app/controller.h"
#include "base/globals.h"
#include "base/multi_resolucion.h"
#include "base/refit.h"
#include "base/text_tones.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "engine/native/ad_plugin.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "kana/card_sprite.h"
#include "modes/level_menu_list.h"
#include "modes/level_widgets.h"
#include "modes/look_alike_button.h"
#include "modes/review_button.h"
#include "services/ad_listener.h"
#include "services/localized_string.h"
#include "ui/botones_layer.h"

using engine::Vec2;

namespace {

const engine::Color4B kBackground(175, 0, 0, 255);
constexpr const char* kCardImage = "Juego/circulo.png";
constexpr const char* kOptionsIcon = "Menu/configuracion2.png";
constexpr float kCardScale = 1.5f;
constexpr float kBarHeight = 267;  // the button bar's middle above the bottom edge
constexpr float kTurnDelay = 0.5f;
constexpr const char* kPreloadListKey = "preloadList";
constexpr std::uint8_t kFrontOpacity = 225;
// Card values after numbering: the shown cards are these two; the hidden ones are 0 and 3.
constexpr int kKatakanaCard = 1;
constexpr int kHiraganaCard = 2;

engine::Label* frontLabel(const std::string& text, float size, engine::Color3B color) {
    auto* label = engine::Label::createWithSystemFont(text, "", size, engine::Size(), engine::TextHAlignment::CENTER,
                                                      engine::TextVAlignment::TOP);
    label->setColor(color);
    // Like the card's own front label: reads correctly once the mirrored front has turned.
    label->setRotationSkewY(180);
    return label;
}

}  // namespace

engine::Scene* mainMenu::scene() {
    return engine::sceneWith(new mainMenu());
}

void mainMenu::preload() {
    std::vector<std::string> images = BotonesLayer::menuRowIcons();
    images.insert(images.end(), {kCardImage, kOptionsIcon, reviewButtonIcon()});
    for (const std::string& image : images) engine::Texture::preloadImageFile(image);
}

bool mainMenu::init() {
    if (!Layer::init()) return false;

    engine::log("Banner show");
    engine::AdPlugin::cache("home");
    engine::AdPlugin::setListener(std::make_unique<IMListener>());
    engine::AdPlugin::show("home");

    listenForKeys();
    listenForTouches(true);

    addChild(engine::ColorLayer::create(kBackground));
    placeButtons();
    dealCards();
    preloadListAfterFirstFrame();

    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTurnDelay), engine::CallFunc::create([this] { turnShownCards(); })}));
    return true;
}

// The list is the main menu's next screen. Its files are read from the update after the menu's
// first frame: read beside that frame, they held it up, and a tap comes later than that.
void mainMenu::preloadListAfterFirstFrame() {
    schedule(
        [this, firstFrame = true](float) mutable {
            if (firstFrame) {
                firstFrame = false;  // the update comes before the frame's drawing
                return;
            }
            unschedule(kPreloadListKey);
            LevelMenuList::preload();
        },
        kPreloadListKey);
}

void mainMenu::turnShownCards() {
    for (CardSprite* card : cards)
        if (card->cardValue == kKatakanaCard || card->cardValue == kHiraganaCard) card->voltearCarta();
}

// The button rows stand on the bottom edge of the visible area, however tall the frame.
void mainMenu::placeButtons() {
    placeFollowing(this, VisibleRect::leftBottom, [this] {
        BotonesLayer::insertar_configuracionImagen(this, VisibleRect::leftBottom() + Vec2(64, kBarHeight), 0.7f,
                                                   kOptionsIcon,
                                                   [] { controller::Play(CS_OPTIONS, GT_STANDARD); });
    });
    placeFollowing(this, VisibleRect::bottom, [this] {
        BotonesLayer::insertar_redes_sociales(this, VisibleRect::bottom() + Vec2(100, kBarHeight), 0.7f,
                                              LocalizedString("twiterMsg_Velmaris"));
    });
    BotonesLayer::insertar_boton_mas_juegos(this);
    placeFollowing(this, VisibleRect::bottom, [this] {
        insertReviewButton(this);
        insertLookAlikeButton(this);
    });
}

void mainMenu::dealCards() {
    const Vec2 factor = MultiResolucion::CalcularScaleFactor();
    const Vec2 scale(factor.x * kCardScale, factor.y * kCardScale);
    const Vec2 center = VisibleRect::center();
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const Vec2 position(center.x - 176.4f + 25 + 312.5f * column, center.y - 176.4f + 100 + 280 * row);
            CardSprite* card = CardSprite::createCard(kCardImage, "", 1, scale, position, engine::Color3B());
            addChild(card);
            cards.push_back(card);
            // The menu writes its own two-line labels on the front instead of the card's one.
            card->frontSprite->setOpacity(kFrontOpacity);
            card->frontSprite->removeAllChildren();
        }
    }
    cards[0]->setVisible(false);
    cards[3]->setVisible(false);
    labelCard(cards[2], "ひらがな", LocalizedString("Hiragana"));
    labelCard(cards[1], "カタカナ", LocalizedString("Katakana"));
    for (std::size_t i = 0; i < cards.size(); ++i) cards[i]->cardValue = static_cast<int>(i);
}

void mainMenu::labelCard(CardSprite* card, const char* kana, const std::string& romaji) {
    // All four cards are alike; the upper-left one gives the front's size.
    const engine::Size front = cards[2]->frontSprite->getBoundingBox().size;
    addStackedLabels(card->frontSprite, Vec2(front.width / 2, front.height / 2),
                     frontLabel(kana, 45, engine::Color3B::BLACK), frontLabel(romaji, 35, kReadingRed));
}

bool mainMenu::onTouchBegan(engine::Touch* touch) {
    bool chosen = false;
    for (CardSprite* card : cards) {
        if (!card->onTouch(touch)) continue;
        if (card->cardValue == kKatakanaCard) {
            nGameMode = 2;
            chosen = true;
        } else if (card->cardValue == kHiraganaCard) {
            nGameMode = 1;
            chosen = true;
        }
    }
    if (chosen) controller::Play(CS_LEVEL_MENU_LIST, GT_STANDARD);
    return true;
}

void mainMenu::onKeyReleased(engine::KeyCode key) {
    engine::log("salir %d", static_cast<int>(key));
    engine::log("salir");
    if (BotonesLayer::isLayerPublicidad) {
        BotonesLayer::quitar_publicidad();
        return;
    }
    engine::Director::instance().end();
}
