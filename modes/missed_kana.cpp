#include "modes/missed_kana.h"

#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "modes/level_widgets.h"
#include "modes/result_panel.h"
#include "services/localized_string.h"

std::vector<KanaRef> vFallos;

namespace {

constexpr std::size_t kPerLine = 5;
constexpr float kCountRise = 290;  // between the stars and the heading
const engine::Color3B kMissedColor(255, 210, 120);

std::string missedLines() {
    std::string text = LocalizedString("Fallos") + ":";
    for (std::size_t i = 0; i < vFallos.size(); ++i) {
        text += i > 0 && i % kPerLine == 0 ? "\n" : "   ";
        text += kanaText(vFallos[i]) + " " + readingText(vFallos[i]);
    }
    return text;
}

}  // namespace

void addMissedKana(const KanaRef& kana) {
    if (std::find(vFallos.begin(), vFallos.end(), kana) == vFallos.end()) vFallos.push_back(kana);
}

void addMissesToPanel(engine::Node* panel, int right, int asked, float listRise) {
    const engine::Vec2 centre = panelCentre(panel);
    engine::Label* count =
        titleLabel(std::to_string(right) + " / " + std::to_string(asked), 60, engine::Color3B::WHITE);
    count->setPosition(centre.x, centre.y + kCountRise);
    count->setName("cuenta");
    panel->addChild(count);
    if (vFallos.empty()) return;
    engine::Label* list = systemLabel(missedLines(), 32, kMissedColor);
    list->setPosition(centre.x, centre.y + listRise);
    list->setName("fallos");
    panel->addChild(list);
}
