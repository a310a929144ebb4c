#include "modes/level_menu_list.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/controller.h"
#include "base/globals.h"
#include "base/multi_resolucion.h"
#include "base/refit.h"
#include "base/text_tones.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture.h"
#include "kana/symbol.h"
#include "modes/level_progress.h"
#include "modes/locked_level_hint.h"
#include "modes/level_widgets.h"
#include "services/localized_string.h"
#include "ui/botones_layer.h"

using engine::Size;
using engine::Vec2;

namespace {

constexpr float kTitleHeight = 250;
constexpr float kTitleMargin = 80;
constexpr float kEntryHeight = 200;
constexpr float kTailHeight = 500;  // lets the last levels be scrolled up from the bottom edge
constexpr float kButtonScale = 1.1f;
constexpr std::uint8_t kButtonOpacity = 225;
constexpr std::uint8_t kLockedOpacity = 150;
constexpr int kShiftBase = 150, kShiftRange = 51;  // a button stands 150 to 200 off the centre
constexpr float kNumberRise = 65;
constexpr float kStarScale = 0.06f, kStarStep = 35;
const engine::Color3B kUnlitTint(166, 166, 166);
constexpr std::uint8_t kUnlitOpacity = 75;
constexpr int kVowels = 5, kStars = 3;
constexpr const char* kStarImage = "Icons/estrella.png";
constexpr const char* kCircleImage = "Juego/circulo.png";

constexpr float kKanaSize = 30, kReadingSize = 28;
constexpr float kFaceRadius = 109;  // the circle picture's face, inside its ring
constexpr float kRingMargin = 10, kReadingGap = 6;

// A row's kana share the width of the face at the readings' depth in equal slots, so that every
// reading stands apart and inside the ring; readings too wide for a slot are drawn smaller.
void addRowKana(engine::Button* button, int level, tipoSimbol kind, const LevelTones& tones) {
    std::vector<engine::Label*> readings;
    float widest = 0, depth = 0;
    int shown = 0;
    for (int k = 0; k < kVowels; ++k) {
        readings.push_back(systemLabel(Symbol::getSymbol(TS_ROMAJI, level, k), kReadingSize, tones.reading));
        if (readings.back()->getString().empty()) continue;
        widest = std::max(widest, readings.back()->getContentSize().width);
        depth = readings.back()->getContentSize().height;
        ++shown;
    }
    const float chord = 2 * (std::sqrt(kFaceRadius * kFaceRadius - depth * depth) - kRingMargin);
    const float slot = chord / static_cast<float>(std::max(shown, 1));
    const float fit = widest > 0 ? std::min(1.f, (slot - kReadingGap) / widest) : 1.f;
    const Size size = button->getContentSize();
    int slotIndex = 0;
    for (int k = 0; k < kVowels; ++k) {
        // An empty position keeps its (empty) labels, at the middle.
        const bool empty = readings[static_cast<std::size_t>(k)]->getString().empty();
        const float x = empty ? size.width / 2 : size.width / 2 - chord / 2 + (slotIndex++ + 0.5f) * slot;
        if (fit < 1) readings[static_cast<std::size_t>(k)]->setSystemFontSize(kReadingSize * fit);
        addStackedLabels(button, Vec2(x, size.height / 2),
                         systemLabel(Symbol::getSymbol(kind, level, k), kKanaSize, tones.kana),
                         readings[static_cast<std::size_t>(k)]);
    }
}

void addStars(engine::Button* button, int score) {
    const Size size = button->getContentSize();
    for (int j = 0; j < kStars; ++j) {
        engine::Sprite* star = engine::Sprite::create(kStarImage);
        if (!star) return;  // the missing image has been reported
        star->setScale(kStarScale);
        star->setPosition(size.width / 2 - kStarStep + kStarStep * j,
                          size.height / 2 - 2 * star->getBoundingBox().size.height);
        if (!starLit(j, score)) {
            star->setColor(kUnlitTint);
            star->setOpacity(kUnlitOpacity);
        }
        button->addChild(star);
    }
}

// The circle is dimmed and cannot be tapped; its picture alone fades, so that the texts keep
// their locked tones at full strength and stay legible on the dimmed face.
void showLocked(engine::Button* button) {
    button->setOpacity(kLockedOpacity);
    button->setEnabled(false);
    button->setCascadeOpacityEnabled(false);
    for (engine::Node* child : button->getChildren())
        if (dynamic_cast<engine::Sprite*>(child)) child->setOpacity(kLockedOpacity);
}

}  // namespace

engine::Scene* LevelMenuList::scene() {
    preload();
    return engine::sceneWith(new LevelMenuList());
}

void LevelMenuList::preload() {
    // A star is 500 x 500 pixels and a circle 256 x 256, and the entries use three fonts and
    // the kana table: reading them in turn was most of the list's first build. What no worker
    // has begun when the build needs it, the build reads itself. The star, the longest to
    // decode, goes first, so that it is ready when the build adds the stars after all entries.
    // The circle, needed by the first entry, goes last: a build started at once decodes it
    // itself sooner than it would wait for a worker just woken; one opened later finds it done.
    engine::Texture::preloadImageFile(kStarImage);
    Symbol::preload();
    engine::Texture::preloadImageFile(BotonesLayer::backIcon());
    preloadLabelFonts();
    engine::Texture::preloadImageFile(kCircleImage);
}

bool LevelMenuList::init() {
    if (!Layer::init()) return false;
    addLevelBackground(this);
    listaNiveles();
    BotonesLayer::insertar_boton_atras(this, [] { controller::Play(CS_MAIN_MENU, GT_STANDARD); });
    return true;
}

void LevelMenuList::listaNiveles() {
    const int storedMax = storedMaxLevel(nGameMode);
    nLevelActivoMax = storedMax == 0 ? 1 : storedMax;

    const engine::Rect visible = VisibleRect::getVisibleRect();
    engine::ScrollView* list = engine::ScrollView::create();
    list->setDirection(engine::ScrollView::Direction::VERTICAL);
    list->setBounceEnabled(true);
    list->setContentSize(visible.size);
    list->setPosition(VisibleRect::center() - Vec2(visible.size.width / 2, visible.size.height / 2));
    list->addEventListener(
        [this](engine::Node* sender, engine::ScrollView::EventType type) { selectedItemEvent(sender, type); });
    list->setName("listaNiveles");
    addChild(list);

    const float width = visible.size.width;
    list->pushBackCustomItem(titleEntry(width));
    std::vector<engine::Button*> open;  // the unlocked levels' circles, level 1 first
    for (int level = 1; level <= kNumLevels; ++level) list->pushBackCustomItem(levelEntry(level, width, open));
    // The stars come last, each after its circle's texts as before: their picture, the list's
    // largest, is decoded on a worker meanwhile.
    for (std::size_t i = 0; i < open.size(); ++i)
        addStars(open[i], storedScore(nGameMode, static_cast<int>(i) + 1));
    list->pushBackCustomItem(emptyPanel(width, kTailHeight));
    addChild(LockedLevelHint::create(list, nLevelActivoMax));
    onRefit(list, [list] { fillVisibleArea(list); });
}

// The list covers the visible area, each entry its whole width with its content at the middle.
void LevelMenuList::fillVisibleArea(engine::ScrollView* list) {
    const engine::Rect visible = VisibleRect::getVisibleRect();
    for (engine::Widget* entry : list->getItems()) {
        const float shift = (visible.size.width - entry->getContentSize().width) / 2;
        for (engine::Node* child : entry->getChildren()) child->setPosition(child->getPosition() + Vec2(shift, 0));
        entry->setContentSize(Size(visible.size.width, entry->getContentSize().height));
    }
    list->setContentSize(visible.size);
    list->setPosition(visible.origin);
}

engine::Widget* LevelMenuList::titleEntry(float width) const {
    engine::Layout* entry = emptyPanel(width, kTitleHeight);
    engine::Label* title =
        titleLabel(LocalizedString(nGameMode == 1 ? "Hiragana" : "Katakana"), 80, engine::Color3B::WHITE);
    title->setPosition(width / 2, kTitleHeight - title->getContentSize().height / 2 - kTitleMargin);
    entry->addChild(title);
    return entry;
}

engine::Widget* LevelMenuList::levelEntry(int level, float width, std::vector<engine::Button*>& open) const {
    engine::Layout* entry = emptyPanel(width, kEntryHeight);
    const Vec2 factor = MultiResolucion::CalcularScaleFactor();
    engine::Button* button =
        imageButton(kCircleImage, kButtonOpacity, Vec2(factor.x * kButtonScale, factor.y * kButtonScale));
    const Size size = button->getContentSize();
    // Odd levels to the left, even ones to the right, a little differently on every visit.
    const float shift = static_cast<float>(kShiftBase + engine::Random::randInt() % kShiftRange);
    button->setPosition(width / 2 + (level % 2 ? -shift : shift), kEntryHeight - size.height / 2);
    entry->addChild(button);

    const bool locked = level > nLevelActivoMax;
    const LevelTones& tones = locked ? kLockedLevelTones : kOpenLevelTones;
    engine::Label* number = systemLabel(std::to_string(level), 45, tones.number);
    number->enableOutline(engine::Color4B::BLACK, 1);
    number->setPosition(size.width / 2, size.height / 2 + kNumberRise);
    button->addChild(number, 0, "num_nivel");

    addRowKana(button, level, kanaKindOfMode(nGameMode), tones);
    if (locked) {
        showLocked(button);
    } else {
        open.push_back(button);
    }
    return entry;
}

void LevelMenuList::selectedItemEvent(engine::Node* sender, engine::ScrollView::EventType type) {
    if (type != engine::ScrollView::EventType::ON_SELECTED_ITEM_END) return;
    scoreCounter = 0;
    nLevelActivo = static_cast<int>(static_cast<engine::ScrollView*>(sender)->getCurSelectedIndex());
    controller::Play(CS_LEARN_GAME, GT_STANDARD);
}

void LevelMenuList::onKeyReleased(engine::KeyCode key) { engine::log("salir %d", static_cast<int>(key)); }
