/*
 * Plays one matching level from the deal to the won panel. After init() has built the board, each
 * touch goes through handleHit() to the up-card or the down-card path, which move turnedCount,
 * firstCard and secondCard, and ends in checkGameWin(). A mismatch leaves a delayed action that
 * turns both cards back, so code that changes the turn while it waits must stop it by kTurnBackTag
 * first. The level and the mode come from the globals nLevelActivo and nGameMode, and winning
 * moves nLevelActivo on.
 */
#include "modes/game_layer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "base/globals.h"
#include "base/refit.h"
#include "base/text_tones.h"
#include "base/visible_rect.h"
#include "engine/actions/actions.h"
#include "engine/base/random.h"
#include "engine/nodes/sprite.h"
#include "kana/symbol.h"
#include "modes/board_toggle.h"
#include "modes/game_clock.h"
#include "modes/level_widgets.h"
#include "modes/memory_variant.h"
#include "scoring/score.h"
#include "services/ad_listener.h"
#include "services/kana_voice.h"
#include "services/localized_string.h"
#include "services/sound.h"
#include "ui/botones_layer.h"

using engine::Color3B;
using engine::Vec2;

namespace {

struct GridSize {
    int rows, columns;
};

// The board of every level (0 to 27) is 4 rows by 3 columns.
constexpr std::array<GridSize, kNumLevels + 1> kLevelGrid = [] {
    std::array<GridSize, kNumLevels + 1> grid{};
    for (GridSize& g : grid) g = {4, 3};
    return grid;
}();

// A level outside 0 to kNumLevels gets the grid of level 0, so the index stays inside the array.
GridSize gridOfLevel(int level) {
    if (level < 0 || level > kNumLevels) return kLevelGrid[0];
    return kLevelGrid[static_cast<std::size_t>(level)];
}

// The kana card of pair 3 is dealt as 3 and its reading as 1003; taking the offset off again gives
// both the same cardValue, which is what makes them a pair.
constexpr int kReadingOffset = 1000;  // deck values from here on are reading cards
const char* const kKanaCardName = "kana";  // the cards that show a kana once turned
constexpr int kEmptyPair = 5;         // a row has five vowels: pair index 5 is always empty
const char* const kStarImage = "Icons/estrella.png";
const char* const kStarName = "estrellas";
const Color3B kUnlit(166, 166, 166);

void addStar(engine::Node* parent, Vec2 position, bool lit) {
    engine::Sprite* star = engine::Sprite::create(kStarImage);
    if (!star) return;
    star->setPosition(position);
    star->setScale(0.11f);
    star->setName(kStarName);
    if (!lit) {
        star->setColor(kUnlit);
        star->setOpacity(150);
    }
    parent->addChild(star, 0);
    followPoint(star, VisibleRect::top);
}

// Where the cards of a grid stand in the visible area: spread over its width and height, with
// one scale on both axes to keep them round, the closer spacing setting it so that neighbours
// touch at most.
struct Board {
    float scale, x0, y0, dx, dy;
    int columns;
    // Slot 7 of three columns is column 1 of row 2, counted from 0 at the bottom left.
    Vec2 place(int slot) const { return {x0 + (slot % columns) * dx, y0 + (slot / columns) * dy}; }
};

// On a visible area of 720 by 1280 that starts at 0, 0, three columns give dx = 695 / 3 - 5, about
// 227, and four rows give dy = 1040 / 4 - 5 = 255. The smaller one sets the scale, about 0.89, and
// the first card is centred near x 133, y 272.5.
Board boardOf(GridSize grid) {
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const Vec2 centre = VisibleRect::center();
    const float sx = (visible.size.width - 25) / grid.columns / 256;
    const float sy = (visible.size.height - 240) / grid.rows / 256;
    const float dx = 256 * sx - 5, dy = 256 * sy - 5;
    return {std::min(dx, dy) / 256, centre.x - (grid.columns - 1) * dx / 2,
            centre.y - (grid.rows - 1) * dy / 2 + 15, dx, dy, grid.columns};
}

// An empty result means no card: deal() leaves that slot blank. The test for kEmptyPair comes
// first so that the kana and the reading of that pair both drop out.
std::string cardText(int value, bool reading) {
    if (value == kEmptyPair) return "";
    if (reading) return Symbol::getSymbol(TS_ROMAJI, nLevelActivo, value);
    if (nGameMode == 2) return Symbol::getSymbol(TS_KATAKANA, nLevelActivo, value);
    if (nGameMode == 1) return Symbol::getSymbol(TS_HIRAGANA, nLevelActivo, value);
    return "";
}

}  // namespace

engine::Scene* GameLayer::scene(GameType) {
    return engine::sceneWith(new GameLayer());
}

bool GameLayer::init() {
    if (!Layer::init()) return false;
    // The colour hints start off, in step with the "ColorOFF" text the toggle is built with.
    g_color = false;
    addLevelBackground(this);
    addStarRow();
    addColorToggle();
    addMemoryToggle(this);
    BotonesLayer::insertar_boton_atras(this, [] { controller::Play(CS_LEVEL_MENU_LIST, GT_STANDARD); });
    deal();
    if (memoryVariantOn()) hideDownText(cards);
    startGameClock(this);
    // Not swallowing: the buttons and the toggle above the board see their touches first.
    listenForTouches(false);
    return true;
}

void GameLayer::addStarRow() {
    const Vec2 top = VisibleRect::top();
    for (float d : {-125.f, -65.f, -5.f, 55.f, 115.f}) addStar(this, Vec2(top.x + d, top.y - 50), false);
}

void GameLayer::addColorToggle() {
    placeFollowing(this, VisibleRect::top, [this] {
        colorLabel = addBoardToggle(this, LocalizedString("ColorOFF"), VisibleRect::top() + Vec2(280, -60),
                                    [this] { toggleColorHints(); });
    });
}

void GameLayer::toggleColorHints() {
    Sound::playSound("CLICK2", 1.0f);
    for (CardSprite* card : cards) {
        if (engine::Node* label = card->backSprite->getChildByTag(CardSprite::kBackLabelTag)) {
            // g_color still holds the old state in this loop: when it is true the hints are being
            // switched off, so the text goes back to black.
            label->setColor(g_color ? Color3B::BLACK : CardSprite::textColorOf(card->cardValue));
        }
    }
    const bool wasOn = g_color;
    g_color = !g_color;
    colorLabel->setString(LocalizedString(wasOn ? "ColorOFF" : "ColorON"));
    colorLabel->setColor(wasOn ? Color3B::BLACK : kReadingRed);
}

void GameLayer::deal() {
    const GridSize grid = gridOfLevel(nLevelActivo);
    std::vector<int> deck;
    for (int t = 0; t < grid.rows * grid.columns / 2.0; ++t) {
        deck.push_back(t);
        deck.push_back(t + kReadingOffset);
    }
    // One generator seeded once per run: two deals within the same second still differ.
    engine::Random::shuffle(deck);

    const Board board = boardOf(grid);
    std::size_t next = 0;
    for (int slot = 0; slot < grid.rows * grid.columns && next < deck.size(); ++slot) {
        const bool reading = deck[next] >= kReadingOffset;
        const int value = reading ? deck[next] - kReadingOffset : deck[next];
        ++next;
        const std::string text = cardText(value, reading);
        if (text.empty()) {
            // checkGameWin() takes the blanks off the slot count; with the empty pair alone
            // missing, that leaves 10 cards of 12.
            ++blankCount;
            continue;
        }
        CardSprite* card = CardSprite::createCard("Juego/circulo.png", text, value, Vec2(board.scale, board.scale),
                                                  board.place(slot), Color3B::WHITE);
        if (!reading) card->setName(kKanaCardName);
        card->frontSprite->setOpacity(220);
        card->backSprite->setOpacity(220);
        addChild(card, 0);
        cards.push_back(card);
        // Blank slots have no entry in cards, so a card's index is not its slot; the two vectors
        // must grow together for a refit to put each card back in its place.
        cardSlots.push_back(slot);
    }
    onRefit(this, [this, grid, board = board]() mutable {
        const Board refitted = boardOf(grid);
        // A matched card keeps its shrink.
        const float ratio = refitted.scale / board.scale;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Scaling by the ratio of new to old suits both sizes: when the board goes from 0.8 to
            // 0.6, a matched card at 0.56 goes to 0.42, still 0.7 of the unmatched ones.
            cards[i]->setScale(cards[i]->getScaleX() * ratio, cards[i]->getScaleY() * ratio);
            cards[i]->setPosition(refitted.place(cardSlots[i]));
        }
        // The next refit measures its ratio from this board; without the update it would apply the
        // earlier change again.
        board = refitted;
    });
}

bool GameLayer::onTouchBegan(engine::Touch* touch) {
    // No early exit: a touch in the overlap of two neighbours handles both.
    const std::vector<CardSprite*> deck = cards;
    for (CardSprite* card : deck) {
        if (card->onTouch(touch)) handleHit(card, touch);
    }
    checkGameWin();
    return true;
}

bool GameLayer::turnInProgress() const {
    return (firstCard && firstCard->flipping) || (secondCard && secondCard->flipping);
}

void GameLayer::handleHit(CardSprite* card, engine::Touch* touch) {
    // A card in mid-turn counts as up whatever its faceUp says, so a second tap cannot turn it
    // again through the down-card path.
    if (card->faceUp || card->flipping) {
        handleUpCard(card);
    } else {
        handleDownCard(card, touch);
    }
}

// Touching one of two mismatched cards before they turn back keeps that card as the first of a new
// turn and turns only the other one down. With fewer than two cards up, or while either is still
// turning, the touch does nothing.
void GameLayer::handleUpCard(CardSprite* card) {
    if (turnedCount != 2 || turnInProgress()) return;
    stopActionByTag(kTurnBackTag);
    if (card == firstCard && !card->matched) {
        secondCard->voltearCarta();
        turnedCount = 1;
    } else if (card == secondCard && !card->matched) {
        firstCard->voltearCarta();
        firstCard = card;
        turnedCount = 1;
    }
}

void GameLayer::handleDownCard(CardSprite* card, engine::Touch* touch) {
    switch (turnedCount) {
        case 0:
            Sound::playSound("UFF", 0.3f);
            firstCard = card;
            firstCard->voltearCarta();
            turnedCount = 1;
            break;
        case 1:
            secondCard = card;
            secondCard->voltearCarta();
            turnedCount = 2;
            secondCardTurned(touch);
            break;
        // Two cards are already up: a mismatch waiting to turn back, or a pair just found, since
        // showPairFound() leaves turnedCount at 2. The mismatch is turned down at once, the pair
        // stays up, and the touched card opens the next turn.
        default:
            if (turnInProgress()) return;
            Sound::playSound("UFF", 0.3f);
            stopActionByTag(kTurnBackTag);
            if (!firstCard->matched && !secondCard->matched) {
                firstCard->voltearCarta();
                secondCard->voltearCarta();
            }
            firstCard = card;
            firstCard->voltearCarta();
            turnedCount = 1;
            break;
    }
    // After the turn's own sounds, so that their volume does not soften the voice.
    if (card->faceUp && card->getName() == kKanaCardName)
        speakKana(kanaKindOfMode(nGameMode), nLevelActivo, card->cardValue);
}

void GameLayer::secondCardTurned(engine::Touch* touch) {
    // Each value is in the deck just twice, once as kana and once as reading, so equal values
    // cannot be two kana cards.
    if (secondCard->cardValue == firstCard->cardValue) {
        showPairFound(touch);
        return;
    }
    Sound::playSound("UFF", 0.3f);
    auto* turnBack = engine::Sequence::create({
        engine::DelayTime::create(1.0f),
        engine::CallFunc::create([this] {
            // The callback reads firstCard and secondCard when it fires, a second later, not when
            // it is made, so neither may change while it is pending.
            firstCard->voltearCarta();
            secondCard->voltearCarta();
            turnedCount = 0;
        }),
    });
    turnBack->setTag(kTurnBackTag);
    runAction(turnBack);
}

void GameLayer::showPairFound(engine::Touch* touch) {
    Sound::playSound("ACIERTO2", 1.0f);
    stopActionByTag(kTurnBackTag);
    for (CardSprite* card : {firstCard, secondCard}) {
        card->runAction(engine::Sequence::create({engine::DelayTime::create(0.4f), engine::ScaleBy::create(0.4f, 0.7f)}));
        // Set at once, not after the shrink, so that the checkGameWin() of this same touch counts
        // the pair.
        card->matched = true;
    }
    ++scoreCounter;
    char text[16];
    std::snprintf(text, sizeof text, "+%d", 1);
    const Vec2 at = touch->getLocation();
    const float r = static_cast<float>(engine::Random::randInt() % 50);
    const float fontSize = 50 * cards.front()->getScaleX() + 50;
    Score::toolTipString(0, this, Vec2(at.x + 50, at.y + r), fontSize, Color3B::YELLOW, text, 0.7f, Vec2(30, 60));
}

void GameLayer::checkGameWin() {
    int found = 0;
    for (CardSprite* card : cards) found += card->matched ? 1 : 0;
    while (engine::Node* star = getChildByName(kStarName)) removeChild(star, true);

    const GridSize grid = gridOfLevel(nLevelActivo);
    const int onBoard = grid.rows * grid.columns - blankCount;
    if (onBoard >= 2) {
        const int pairs = onBoard / 2;
        const Vec2 top = VisibleRect::top();
        for (int i = 0; i < pairs; ++i) {
            // Five pairs put the stars at -125, -65, -5, 55 and 115 from the centre, the same
            // places as in addStarRow(); with four cards matched, which is two pairs, the first
            // two are lit.
            addStar(this, Vec2(top.x + 60.f * i - 25.f * pairs, top.y - 50), i < found / 2);
        }
    }
    // A board with no card at all (a damaged kana table) is never won by a stray touch.
    if (onBoard > 0 && found == onBoard) showWonPanel();
}

void GameLayer::showWonPanel() {
    Sound::playSound("ACIERTO", 1.0f);
    // The time belongs to the level just played, so it is recorded before nLevelActivo moves on.
    const GameTime time = recordGameTime(this, gameTimeTable(nGameMode, nLevelActivo, memoryVariantOn()));
    // Level 5 leads to 6, and the last level back to 1; the level line below already shows the new
    // value.
    nLevelActivo = nLevelActivo >= kNumLevels ? 1 : nLevelActivo + 1;

    panel = MenuLayer::create(engine::Color4B(0, 0, 0, 220));
    addChild(panel);
    // The panel covers the whole frame; its content stands at the centre of the layout area.
    const Vec2 centre = VisibleRect::center();
    for (int k = 0; k < 5; ++k) {
        if (engine::Sprite* star = engine::Sprite::create(kStarImage)) {
            star->setScale(0.2f);
            star->setPosition(centre.x - 200 + 100.f * k, centre.y + 400);
            addChild(star);
        }
    }
    auto* title = engine::Label::createWithTTF(LocalizedString("ProximoNivel"), "Font/Roboto-Bold.ttf", 90,
                                               engine::Size(), engine::TextHAlignment::CENTER);
    title->setPosition(centre.x, centre.y + 150);
    panel->addChild(title);
    char line[128];
    std::snprintf(line, sizeof line, "%s   %d/%d", LocalizedString("Nivel").c_str(), nLevelActivo, kNumLevels);
    auto* levelLine = engine::Label::createWithTTF(line, "Font/Roboto-Bold.ttf", 50, engine::Size(),
                                                   engine::TextHAlignment::CENTER);
    levelLine->setPosition(centre);
    panel->addChild(levelLine);
    addGameTimeLines(panel, time);

    addPanelButton(this, "Menu/home.png", Vec2(-100, -220), 1.0f, [] { controller::Play(CS_MAIN_MENU, GT_STANDARD); });
    addPanelButton(this, "Menu/flechaFLIP.png", Vec2(100, -220), 1.1f,
                   [] { controller::Play(CS_LEVEL_MENU_LEARN, GT_STANDARD); });
    ManagerAds_Quorvane::showInterstitialGame(0);
    // The panel's buttons take over from the corner ones (back and new); 11111 and 11113 are
    // cleared too, though no screen of this game places them.
    for (int tag : {11111, 11113, BotonesLayer::kTagBotonAtras, BotonesLayer::kTagBotonNuevo}) {
        if (getChildByTag(tag)) removeChildByTag(tag, true);  // a missing tag is skipped quietly
    }
}
