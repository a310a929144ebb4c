#include "modes/game_clock.h"

#include <algorithm>
#include <cstdio>

#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "modes/level_widgets.h"
#include "scoring/high_scores_layer.h"
#include "scoring/score.h"
#include "services/localized_string.h"

using engine::Vec2;

namespace {

constexpr int kClockTag = 11130;
const Vec2 kClockOffset(-215, -50);  // from the top centre: between the back button and the stars
// The digits start just past the back button, so that a longer time grows towards the stars;
// up to "999" they keep one size, and a longer time is drawn smaller rather than reach them.
constexpr float kClockLeft = -255;  // from the top centre
constexpr float kClockRoom = 98;    // to the first star
constexpr float kClockScale = 0.74f;
constexpr float kLineSize = 45;
constexpr float kTimeRise = 290, kBestRise = 235;  // between the stars and the title
constexpr bool kSmallerFirst = true;

std::string secondsLine(const std::string& name, float seconds, const std::string& tail = "") {
    char text[160];
    std::snprintf(text, sizeof text, "%s: %.1f s%s", name.c_str(), static_cast<double>(seconds), tail.c_str());
    return text;
}

void fitClock(engine::Label* digits) {
    const float width = digits->getContentSize().width;
    digits->setScale(width > 0 ? std::min(kClockScale, kClockRoom / width) : kClockScale);
}

}  // namespace

std::string gameTimeTable(int mode, int level, bool memory) {
    char name[32];
    std::snprintf(name, sizeof name, "%s_%c%02d", memory ? "memory" : "matching", mode == 2 ? 'k' : 'h', level);
    return name;
}

void startGameClock(engine::Node* board) {
    placeFollowing(board, VisibleRect::top, [board] {
        Score::insertTimeUp(kClockTag, board, VisibleRect::top() + kClockOffset, kClockScale, 1, 0, false,
                            engine::Color3B::WHITE, "");
    });
    auto* holder = dynamic_cast<Score*>(board->getChildByTag(kClockTag));
    auto* digits = holder ? dynamic_cast<engine::Label*>(holder->getChildByTag(kClockTag)) : nullptr;
    if (!digits) return;
    digits->setAnchorPoint(Vec2(0, 0.5f));
    digits->setPositionX(VisibleRect::top().x + kClockLeft);
    holder->onShown = [digits] { fitClock(digits); };
    fitClock(digits);
}

GameTime recordGameTime(engine::Node* board, const std::string& table) {
    GameTime time;
    time.seconds = Score::getTime(kClockTag, board);
    const float earlier = HighScoresLayer::getMaxRecord(table, kSmallerFirst);  // 0: none yet
    HighScoresLayer::record(table, time.seconds);
    time.newBest = earlier > 0 && time.seconds < earlier;
    time.best = earlier > 0 && earlier < time.seconds ? earlier : time.seconds;
    return time;
}

void addGameTimeLines(engine::Node* panel, const GameTime& time) {
    const Vec2 centre = VisibleRect::center();
    engine::Label* seconds = titleLabel(secondsLine(LocalizedString("Tiempo"), time.seconds), kLineSize, engine::Color3B::WHITE);
    seconds->setPosition(centre + Vec2(0, kTimeRise));
    panel->addChild(seconds);
    const std::string tail = time.newBest ? ", " + LocalizedString("NuevoRecord") : "";
    engine::Label* best = titleLabel(secondsLine(LocalizedString("MejorTiempo"), time.best, tail), kLineSize,
                                     time.newBest ? engine::Color3B::YELLOW : engine::Color3B::WHITE);
    best->setPosition(centre + Vec2(0, kBestRise));
    panel->addChild(best);
}
