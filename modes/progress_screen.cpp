#include "modes/progress_screen.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "app/controller.h"
#include "base/globals.h"
#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "kana/kana_knowledge.h"
#include "kana/symbol.h"
#include "modes/level_progress.h"
#include "modes/level_widgets.h"
#include "modes/review_button.h"
#include "services/localized_string.h"
#include "ui/botones_layer.h"

using engine::Vec2;

namespace {

constexpr int kVowels = 5;
constexpr float kCellWidth = 68, kCellHeight = 33, kGap = 2;
constexpr float kChartTop = 1100;  // design points, from the bottom of the visible area
constexpr float kKanaSize = 22;
constexpr int kPassPercent = 80;

const engine::Color4B kTints[] = {
    {150, 150, 150, 255},  // not yet seen
    {235, 95, 95, 255},    // weak
    {245, 195, 70, 255},   // learning
    {95, 200, 105, 255},   // known
};
const char* const kKnowledgeKeys[] = {"NoVisto", "Debil", "Aprendiendo", "Sabido"};

int levelsPassed(int mode) {
    int passed = 0;
    for (int level = 1; level <= kNumLevels; ++level) passed += storedScore(mode, level) >= kPassPercent;
    return passed;
}

std::string statisticsText() {
    char text[256];
    std::snprintf(text, sizeof text, "%s: %d + %d   %s: %d\n%s: %d", LocalizedString("NivelesSuperados").c_str(),
                  levelsPassed(1), levelsPassed(2), LocalizedString("TestsHechos").c_str(),
                  KanaMemory::testsTaken(1) + KanaMemory::testsTaken(2), LocalizedString("Pendientes").c_str(),
                  dueReviewCount());
    return text;
}

void addCell(engine::Node* screen, Vec2 lowerLeft, const std::string& text, KanaKnowledge knowledge,
             const std::string& name) {
    engine::ColorLayer* cell = engine::ColorLayer::create(kTints[knowledge], kCellWidth - kGap, kCellHeight - kGap);
    cell->setPosition(lowerLeft);
    cell->setName(name);
    screen->addChild(cell);
    engine::Label* label = systemLabel(text, kKanaSize, engine::Color3B::BLACK);
    label->setPosition((kCellWidth - kGap) / 2, (kCellHeight - kGap) / 2);
    cell->addChild(label);
}

}  // namespace

engine::Scene* ProgressScreen::scene() {
    return engine::sceneWith(new ProgressScreen());
}

bool ProgressScreen::init() {
    if (!Layer::init()) return false;
    listenForKeys();
    addLevelBackground(this);
    engine::Label* title = titleLabel(LocalizedString("Progreso"), 64, engine::Color3B::BLACK);
    title->setPosition(VisibleRect::top() + Vec2(0, -55));
    addChild(title);
    followPoint(title, VisibleRect::top);
    addStatistics();
    // The charts stand on the bottom edge.
    placeFollowing(this, VisibleRect::bottom, [this] {
        const float middle = VisibleRect::center().x;
        addChart(1, middle - kVowels * kCellWidth - 10);
        addChart(2, middle + 10);
    });
    addLegend();
    BotonesLayer::insertar_boton_atras(this, [] { controller::Play(CS_MAIN_MENU, GT_STANDARD); });
    return true;
}

void ProgressScreen::addStatistics() {
    engine::Label* statistics = titleLabel(statisticsText(), 30, engine::Color3B::WHITE);
    statistics->setPosition(VisibleRect::top() + Vec2(0, -145));
    statistics->setName("estadisticas");
    addChild(statistics);
    followPoint(statistics, VisibleRect::top);
}

// One line per row of the table, its kana at their vowel places (the yōon rows at a, u, o).
void ProgressScreen::addChart(int mode, float left) {
    const float top = VisibleRect::bottom().y + kChartTop;
    engine::Label* heading = titleLabel(LocalizedString(mode == 1 ? "Hiragana" : "Katakana"), 30,
                                        engine::Color3B::WHITE);
    heading->setPosition(left + kVowels * kCellWidth / 2, top + 22);
    addChild(heading);
    const KanaMemory::Records records = KanaMemory::all();
    for (const KanaRef& kana : kanaOfRows(mode, kNumLevels)) {
        const KanaKnowledge knowledge = knowledgeOf(records, kana);
        const Vec2 corner(left + kana.position * kCellWidth, top - kana.row * kCellHeight);
        addCell(this, corner, kanaText(kana), knowledge, kanaId(kana) + " " + knowledgeName(knowledge));
    }
}

// The legend spreads over the width the frame has now, on the bottom edge.
void ProgressScreen::addLegend() {
    std::vector<std::pair<engine::Node*, engine::Node*>> keys;
    for (int k = KK_NOT_SEEN; k <= KK_KNOWN; ++k) {
        engine::ColorLayer* swatch = engine::ColorLayer::create(kTints[k], 30, 30);
        addChild(swatch);
        engine::Label* label = titleLabel(LocalizedString(kKnowledgeKeys[k]), 24, engine::Color3B::WHITE);
        addChild(label);
        keys.emplace_back(swatch, label);
    }
    const auto place = [keys] {
        const float y = VisibleRect::bottom().y + 95;
        const float step = VisibleRect::getVisibleRect().size.width / keys.size();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const float x = VisibleRect::left().x + step * (k + 0.5f);
            keys[k].first->setPosition(x - 15, y);
            keys[k].second->setPosition(x, y - 25);
        }
    };
    place();
    onRefit(this, place);
}

void ProgressScreen::onKeyReleased(engine::KeyCode key) {
    engine::log("salir %d", static_cast<int>(key));
    controller::Play(CS_MAIN_MENU, GT_STANDARD);
}
