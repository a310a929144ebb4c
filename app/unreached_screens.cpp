// The screens the game can show that no flow of it opens yet, for the monkey: the help page
// with its picture, and a table of best results with one more result in it. A tap or the back
// key leaves either for the main menu.
#include "app/app_delegate.h"
#include "app/controller.h"
#include "base/visible_rect.h"
#include "engine/base/random.h"
#include "scoring/high_scores_layer.h"
#include "services/localized_string.h"
#include "ui/info_layer.h"

namespace {

const char* const kFont = "Font/Roboto-Bold.ttf";
const char* const kTable = "Monkey";
constexpr int kRows = 5;
// Both screens stand on the light common background: near-black text reads on it, white does not.
const engine::Color3B kText(36, 33, 33);

void toMainMenu() { controller::Play(CS_MAIN_MENU, GT_STANDARD); }

engine::Scene* helpPage() {
    return InfoLayer::createSceneFondo(LocalizedString("Ayuda"), kText, "Menu/info.png", toMainMenu);
}

engine::Scene* bestResults() {
    engine::Scene* scene = InfoLayer::createScene("", kText, toMainMenu);
    const bool ascending = engine::Random::uniform() < 0.5f;
    HighScoresLayer::insertar(scene, kTable, engine::Random::uniform() * 100, ascending, "%.1f",
                              LocalizedString("ProximoGame"), kFont, kRows, kText,
                              VisibleRect::center() + engine::Vec2(0, 300));
    return scene;
}

}  // namespace

std::vector<engine::UnreachedScreen> AppDelegate::unreachedScreens() const {
    return {{"InfoLayer", helpPage}, {"HighScoresLayer", bestResults}};
}
