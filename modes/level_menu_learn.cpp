/*
 * Shows the kana of level nLevelActivo as circles on a horizontal strip and leads on to that
 * level's test. init() builds it all once: the background, then through listaNiveles() the strip,
 * its caption, the title, the test card and the hint, and last the back button. Scroll events of
 * the strip drive the rest by waking the caption, removing the hint and starting the test card's
 * fade. The strip and the hint are found again by node name, while testCard and position_ are kept
 * as pointers to children of the layer.
 */
#include "modes/level_menu_learn.h"

#include <cstdio>

#include "app/controller.h"
#include "base/globals.h"
#include "base/multi_resolucion.h"
#include "base/refit.h"
#include "base/text_tones.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/base/log.h"
#include "kana/card_sprite.h"
#include "kana/kana_font.h"
#include "modes/learn_strip_position.h"
#include "modes/level_menu_quiz.h"
#include "modes/level_widgets.h"
#include "modes/stroke_order_face.h"
#include "services/kana_voice.h"
#include "services/localized_string.h"
#include "services/sound.h"
#include "ui/botones_layer.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kStripHeight = 600;
constexpr float kStripRise = 225;  // the strip's centre above the visible centre
constexpr float kCell = 256;       // side of an entry panel
constexpr float kTailExtra = 525;  // lets the last circles be scrolled well into view
// Times the screen's scale factor. At a factor of 1 a 256-wide picture is drawn about 486 wide,
// while neighbouring circles stand 512 apart: one panel plus one picture width.
constexpr float kCircleScale = 1.9f;
constexpr std::uint8_t kCircleOpacity = 225;
constexpr float kKanaSize = 70;
const Vec2 kTestCardOffset(0, -250);
const Vec2 kPositionOffset(0, -95);  // under the strip, above the test card
constexpr float kTurnDelay = 0.3f;
constexpr float kFadeSeconds = 1.5f;
constexpr int kFadeTag = 1501;  // the test card's fade-in, started once
// Positions 0 to 4 of a row. A row may hold fewer kana; its gaps come back as empty strings.
constexpr int kVowels = 5;

// snprintf stops at the buffer's end, so a very long translation is cut off instead of overrunning
// it.
std::string levelTitle() {
    char text[128];
    std::snprintf(text, sizeof text, "%s: %d", LocalizedString("Nivel").c_str(), nLevelActivo);
    return text;
}

}  // namespace

engine::Scene* LevelMenuLearn::scene() {
    return engine::sceneWith(new LevelMenuLearn());
}

bool LevelMenuLearn::init() {
    if (!Layer::init()) return false;
    listenForTouches(true);
    addLevelBackground(this);
    listaNiveles();
    BotonesLayer::insertar_boton_atras(this, [] { controller::Play(CS_LEVEL_MENU_LIST, GT_STANDARD); });
    return true;
}

void LevelMenuLearn::listaNiveles() {
    buildStrip();
    // The lookup needs the name that buildStrip() gives the strip. If it finds none, position_
    // stays null and scrolling just skips the caption.
    if (auto* strip = dynamic_cast<engine::ScrollView*>(getChildByName("listaNiveles"))) {
        position_ = LearnStripPosition::create(strip, VisibleRect::center() + kPositionOffset);
        addChild(position_);
    }
    engine::Label* title = titleLabel(levelTitle(), 80, engine::Color3B::BLACK);
    title->setPosition(VisibleRect::top() + Vec2(0, -60));
    addChild(title);
    followPoint(title, VisibleRect::top);

    const Vec2 center = VisibleRect::center();
    testCard =
        labelledCircleCard(MultiResolucion::CalcularScaleFactor(), center + kTestCardOffset, "テスト", 50,
                           LocalizedString("Test"), 45);
    addChild(testCard);
    turnAfter(this, testCard, kTurnDelay);
    // The scroll handler takes an opacity below 255 as the sign that the card has still to be
    // faded in.
    testCard->setOpacity(0);

    engine::Label* hint = systemLabel(LocalizedString("MoveToLearn"), 70, engine::Color3B::WHITE);
    // The hint takes the test card's own place; the first scroll swaps one for the other.
    hint->setPosition(center + kTestCardOffset);
    addChild(hint, 0, "Move");
}

void LevelMenuLearn::buildStrip() {
    const float width = VisibleRect::getVisibleRect().size.width;
    const Vec2 center = VisibleRect::center();
    engine::ScrollView* strip = engine::ScrollView::create();
    strip->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    strip->setBounceEnabled(true);
    strip->setContentSize(Size(width, kStripHeight));
    // Placed by its lower left corner: 225 - 300 puts the bottom edge 75 below the visible centre.
    strip->setPosition(center.x - width / 2, center.y + kStripRise - kStripHeight / 2);
    strip->addScrollViewEventListener([this](engine::Node* sender, engine::ScrollView::ScrollEventType type) {
        selectedItemEventScrollView(sender, type);
    });
    strip->setName("listaNiveles");
    addChild(strip);
    // The strip spans the visible width on every frame.
    onRefit(strip, [strip] {
        const float refitted = VisibleRect::getVisibleRect().size.width;
        // Measured before the strip is resized below, or the difference would be 0. Going from
        // 1000 to 1200 wide gives 200, and the offset then drops by 100, half the gain.
        const float wider = refitted - strip->getContentSize().width;
        // The empty tail lets the last circle scroll to the strip's left end.
        if (!strip->getItems().empty()) strip->getItems().back()->setContentSize(Size(refitted + kTailExtra, kCell));
        strip->setContentSize(Size(refitted, kStripHeight));
        strip->setPositionX(VisibleRect::center().x - refitted / 2);
        // The circle in the middle stays there.
        strip->setScrollOffset(strip->getScrollOffset() - wider / 2);
    });
    strip->pushBackCustomItem(emptyPanel(kCell, kCell));

    const Vec2 factor = MultiResolucion::CalcularScaleFactor();
    const tipoSimbol kind = kanaKindOfMode(nGameMode);
    // Counts the circles made, not the positions. If position 1 is empty, position 2 becomes the
    // second circle with shown = 1 and no hole is left, while speech and reading still use the
    // real position.
    int shown = 0;
    for (int position = 0; position < kVowels; ++position) {
        const std::string kana = Symbol::getSymbol(kind, nLevelActivo, position);
        if (kana.empty()) continue;  // the row has no kana here
        engine::Layout* entry = emptyPanel(kCell, kCell);
        engine::Button* circle =
            imageButton("Juego/circulo.png", kCircleOpacity, Vec2(factor.x * kCircleScale, factor.y * kCircleScale));
        const Size size = circle->getContentSize();
        // Each further circle stands one more circle's width right within its panel, so that
        // the scaled circles do not overlap.
        circle->setPosition(kCell / 2 + shown * size.width, size.height / 2);
        entry->addChild(circle);
        circle->addTouchEventListener([kind, position, circle](engine::Node*, engine::Widget::TouchEventType type) {
            // A tap that ends on the circle (a drag of the strip cancels it instead).
            if (type != engine::Widget::TouchEventType::ENDED) return;
            // The level is read at the tap, whereas kind and position were fixed when the circle
            // was made.
            speakKana(kind, nLevelActivo, position);
            turnStrokeOrder(circle);
        });
        addStackedLabels(
            circle, Vec2(size.width / 2, size.height / 2), kanaLabel(kana, kKanaSize, engine::Color3B::BLACK),
            systemLabel(Symbol::getSymbol(TS_ROMAJI, nLevelActivo, position), kKanaSize, kReadingRed));
        addStrokeOrderFace(circle, kana);
        strip->pushBackCustomItem(entry);
        ++shown;
    }
    // The tail must stay the last item, because the refit handler resizes whatever item is at the
    // back. Circles overhang their panels to the right: with 256-wide pictures the fifth stands 4
    // * 256 = 1024 past its panel's middle, so it lies over this tail.
    strip->pushBackCustomItem(emptyPanel(width + kTailExtra, kCell));
}

// Runs on every scroll event whatever its type, so each step has to be harmless when repeated:
// once the hint is gone the lookup gives null, and the fade is guarded.
void LevelMenuLearn::selectedItemEventScrollView(engine::Node*, engine::ScrollView::ScrollEventType) {
    if (position_) position_->stripScrolled();
    if (engine::Node* hint = getChildByName("Move")) removeChild(hint, true);
    // One fade from the first scroll on: later events find it running or done.
    if (testCard->getOpacity() < 255 && !testCard->getActionByTag(kFadeTag)) {
        engine::Action* fade = engine::FadeIn::create(kFadeSeconds);
        // Without the tag, each event during the 1.5 seconds of the fade would start another one.
        fade->setTag(kFadeTag);
        testCard->runAction(fade);
    }
}

bool LevelMenuLearn::onTouchBegan(engine::Touch* touch) {
    if (testCard->onTouch(touch)) {
        Sound::playSound("BOTON", 1.0f);
        // Has to come before the scene change: the test screen takes its question from these
        // globals while it is being built, and would otherwise show an earlier test or none.
        LevelMenuTest::incicializacion();
        controller::Play(CS_LEVEL_MENU_TEST, GT_STANDARD);
    }
    return true;
}

void LevelMenuLearn::onKeyReleased(engine::KeyCode key) { engine::log("salir %d", static_cast<int>(key)); }
