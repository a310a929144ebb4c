// The more-games button, the promotion panels with their grids of other games, and the store links.
#include <array>
#include <initializer_list>

#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/app/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "scoring/button_fin.h"
#include "services/localized_string.h"
#include "services/sound.h"
#include "ui/botones_layer.h"

using engine::Vec2;

namespace {

const char* const kFont = "Font/Roboto-Bold.ttf";
// The caption is found by name so that bringing the arrow back does not stack a second one.
const char* const kCaptionName = "masJuegosCaption";
constexpr float kCaptionRight = -112;  // from the layout area's right edge; the arrow starts at -109
constexpr float kPanelHeight = 768;
constexpr int kNumJuegos = 18;

// What one game button shows. Games without an icon appear on no panel.
struct Promo {
    const char* icon;
    const char* caption;
    float iconScale;
};
constexpr std::array<Promo, kNumJuegos> kPromos{{
    {"MasJuegos/kanji_cards.png", "Kanji Cards", 1.0f},
    {nullptr, nullptr, 1.0f},
    {"MasJuegos/math_cards.png", "Math Cards", 1.0f},
    {"MasJuegos/color_dots.png", "Color Dots", 1.0f},
    {"MasJuegos/sky_blocks.png", "Sky Blocks", 1.0f},
    {"MasJuegos/fruit_pairs.png", "Fruit Pairs", 1.0f},
    {"MasJuegos/word_stars.png", "Word Stars", 1.0f},
    {"MasJuegos/rocket_hop.png", "Rocket Hop", 1.0f},
    {"MasJuegos/dice_duel.png", "Dice Duel", 1.0f},
    {nullptr, nullptr, 1.0f},
    {"MasJuegos/tiny_farm.png", "Tiny Farm", 1.0f},
    {"MasJuegos/number_grid.png", "Number Grid", 1.0f},
    {"MasJuegos/fish_pond.png", "Fish Pond", 1.0f},
    {"MasJuegos/clock_time.png", "Clock Time", 1.0f},
    {"MasJuegos/letter_train.png", "Letter Train", 1.0f},
    {"MasJuegos/balloon_pop.png", "Balloon Pop", 1.0f},
    {nullptr, nullptr, 1.0f},
    {"MasJuegos/star_maze.png", "Star Maze", 1.07f},
}};

const char* const kStoreKeys[kNumJuegos] = {
    "ProductosURL1a",  "ProductosURL2a",  "ProductosURL3a",  "ProductosURL4a",  "ProductosURL5a",
    "ProductosURL6a",  "ProductosURL7a",  "ProductosURL8a",  "ProductosURL9a",  "ProductosURL10a",
    "ProductosURL11a", "ProductosURL12a", "ProductosURL13a", "ProductosURL14a", "ProductosURL15a",
    "ProductosURL16a", "ProductosURL17a", "ProductosURL18a",
};

// A slot of a panel: `first`, or with `modulus` set, `first` when a fresh random number modulo
// `modulus` is 1 and `second` otherwise.
struct Slot {
    enumJuegos first;
    enumJuegos second = first;
    unsigned modulus = 0;
};

enumJuegos choose(const Slot& slot) {
    if (slot.modulus == 0) return slot.first;
    return engine::Random::next32() % slot.modulus == 1 ? slot.first : slot.second;
}

void placeGame(engine::Node* parent, enumJuegos juego, Vec2 position, float scale) {
    const Promo& promo = kPromos[juego];
    ButtonFin::insertButtonFin(BotonesLayer::kTagBoton, parent, "boton03.png", "boton03OFF.png", promo.icon, position,
                               scale, promo.iconScale, kFont, "", promo.caption, [juego] {
                                   engine::log("voy a tienda");
                                   BotonesLayer::abrir_url_tienda(juego);
                               });
}

void playLongClick() { Sound::playSound("BOTONLARGO", 1.0f); }

void addCaption(engine::Node* parent) {
    if (parent->getChildByName(kCaptionName)) return;
    auto* caption = engine::Label::createWithTTF(LocalizedString("MoreGamesButton"), kFont, 30, engine::Size(),
                                                 engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
    caption->setColor(engine::Color3B::WHITE);
    // Its right edge keeps clear of the arrow button however long the words are.
    caption->setAnchorPoint(Vec2(1, 0.5f));
    caption->setPosition(VisibleRect::rightTop() + Vec2(kCaptionRight, -55));
    caption->setName(kCaptionName);
    parent->addChild(caption);
    followPoint(caption, VisibleRect::rightTop);
}

// The panel's empty area takes the touches that land on it, so that nothing under it (the
// menu's cards) is chosen through it; its buttons stand in front and still get theirs.
void swallowTouchesOn(engine::Node* panel) {
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [panel](engine::Touch* touch) {
        const engine::Size& size = panel->getContentSize();
        return engine::Rect(0, 0, size.width, size.height).containsPoint(panel->convertToNodeSpace(touch->getLocation()));
    };
    engine::Director::instance().getEventDispatcher().addListener(listener, panel);
}

// The panel spans the frame's width from its left edge: on a refit it takes the new width, its
// grid and title stay at its middle and its close button inside the layout area's right edge.
void followFrameWidth(engine::Node* panel, engine::Node* close) {
    followPoint(panel, VisibleRect::leftTopREAL);
    onRefit(panel, [panel, close] {
        const float width = engine::Director::instance().getVisibleSize().width;
        const float shift = (width - panel->getContentSize().width) / 2;
        panel->setContentSize(engine::Size(width, panel->getContentSize().height));
        for (engine::Node* child : panel->getChildren()) shiftPlaced(child, Vec2(shift, 0));
        if (close) close->setPositionX(VisibleRect::rightBottom().x - VisibleRect::leftTopREAL().x - 40);
    });
}

engine::Node* addCloseButton(engine::Node* panel) {
    auto* close = engine::Button::create("Icons/aspaClose.png", "Icons/aspaClose.png");
    if (!close) return nullptr;  // the back key still closes the panel
    // In the panel's points: just inside the right edge of the layout area, which the panel spans.
    close->setPosition(Vec2(VisibleRect::rightBottom().x - panel->getPositionX() - 40, 678));
    close->setScale(1.2f);
    close->setOpacity(200);
    close->setTouchEnabled(true);
    close->addTouchEventListener([](engine::Node*, engine::Widget::TouchEventType type) {
        if (type != engine::Widget::TouchEventType::ENDED) return;
        playLongClick();
        BotonesLayer::quitar_publicidad();
    });
    panel->addChild(close);
    return close;
}

}  // namespace

void BotonesLayer::insertar_boton_mas_juegos(engine::Node* parent) {
    pLayer_ = parent;
    // A new more-games button means no panel is open on this node: one left open on an earlier
    // menu went with it, and must not keep the back key from ending the game.
    isLayerPublicidad = false;
    addCaption(parent);
    placeFollowing(parent, VisibleRect::rightTop, [parent] {
        auto* arrow = ButtonFin::insertButtonFin(kTagBotonMasJuegos, parent, "boton03.png", "boton03OFF.png",
                                                 kMoreGamesIcon, VisibleRect::rightTop() + Vec2(-64, -52),
                                                 0.7f, 1.0f, kFont, "", "", insertar_publicidad_top);
        arrow->runAction(engine::RepeatForever::create(engine::JumpBy::create(2.0f, Vec2(0, 0), 6, 5)));
    });
}

void BotonesLayer::insertar_publicidad_top() {
    playLongClick();

    auto* panel = engine::ColorLayer::create(engine::Color4B(250, 250, 0, 225),
                                             engine::Director::instance().getVisibleSize().width, kPanelHeight);
    panel->setPosition(VisibleRect::leftTopREAL());
    panel->setTag(kTagPublicidadTop);
    if (engine::Node* earlier = pLayer_->getChildByTag(kTagPublicidadTop)) pLayer_->removeChild(earlier, true);
    pLayer_->addChild(panel, 10000);
    swallowTouchesOn(panel);

    // The panel spans the whole frame; its grid and title stand at its middle.
    const float middle = panel->getContentSize().width / 2;
    insertar_publicidad(panel, Vec2(middle - 320, 150));
    panel->runAction(engine::EaseElasticOut::create(engine::MoveBy::create(2.0f, Vec2(0, -kPanelHeight)), 0.35f));

    auto* title = engine::Label::createWithTTF(LocalizedString("More Games"), kFont, 60, engine::Size(),
                                               engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    title->setColor(engine::Color3B::BLACK);
    title->setPosition(Vec2(middle, 640));
    panel->addChild(title);
    followFrameWidth(panel, addCloseButton(panel));

    pLayer_->removeChildByTag(kTagBotonMasJuegos, true);
    isLayerPublicidad = true;
}

void BotonesLayer::insertar_publicidad(engine::Node* parent, Vec2 position) {
    const Slot rows[3][4] = {
        {{EJ_MATH_CARDS}, {EJ_LETTER_TRAIN, EJ_FISH_POND, 2}, {EJ_KANJI_CARDS, EJ_CLOCK_TIME, 3},
         {EJ_COLOR_DOTS, EJ_BALLOON_POP, 3}},
        {{EJ_WORD_STARS}, {EJ_SKY_BLOCKS}, {EJ_FRUIT_PAIRS}, {EJ_ROCKET_HOP}},
        {{EJ_STAR_MAZE}, {EJ_DICE_DUEL}, {EJ_TINY_FARM}, {EJ_NUMBER_GRID}},
    };
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            Vec2 at(position.x - 64 + 155 * (column + 1), position.y + 172.8f * (2 - row));
            placeGame(parent, choose(rows[row][column]), at, 0.85f);
        }
    }
}

void BotonesLayer::insertar_publicidad_botones(engine::Node* parent) {
    const Slot slots[3] = {
        {EJ_NUMBER_GRID, EJ_MATH_CARDS, 3},
        {EJ_LETTER_TRAIN, EJ_WORD_STARS, 3},
        {EJ_STAR_MAZE, EJ_COLOR_DOTS, 2},
    };
    placeFollowing(parent, VisibleRect::leftTop, [&] {
        for (int i = 0; i < 3; ++i)
            placeGame(parent, choose(slots[i]), VisibleRect::leftTop() + Vec2(70 + 150.0f * i, -48), 0.67f);
    });
}

void BotonesLayer::quitar_publicidad() {
    if (!isLayerPublicidad) return;
    pLayer_->removeChildByTag(kTagPublicidadTop, true);
    insertar_boton_mas_juegos(pLayer_);
    isLayerPublicidad = false;
}

void BotonesLayer::abrir_url_tienda(enumJuegos juego) {
    playLongClick();
    const auto index = static_cast<unsigned>(juego);
    const std::string address = index < kNumJuegos ? LocalizedString(kStoreKeys[index]) : std::string();
    engine::log("ANDROID: %s", address.c_str());
    if (auto* app = engine::Application::getInstance()) app->openURL(address);
}
