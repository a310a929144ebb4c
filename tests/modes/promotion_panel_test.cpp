#include <gmock/gmock.h>

#include <map>

#include "base/globals.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "modes/main_menu.h"
#include "services/localized_string.h"
#include "tests/support/menu_fixture.h"
#include "ui/botones_layer.h"

namespace {

using engine::Vec2;
using menu_test::childrenWithTag;
using menu_test::findAll;
using menu_test::findAllOf;

constexpr Vec2 kArrow(686, 1284);
constexpr Vec2 kClose(713, 1334 - 768 + 678);  // where the close button stands once the panel is down

class PromotionPanelTest : public menu_test::MenuTest {
protected:
    mainMenu* buildMenu() {
        runScene(mainMenu::scene());
        return dynamic_cast<mainMenu*>(runningLayer());
    }

    static std::size_t captions(engine::Node* parent) {
        return findAll(parent, [](engine::Node* n) {
                   auto* label = dynamic_cast<engine::Label*>(n);
                   return label && label->getString() == "More\nGames";
               }).size();
    }
};

TEST_F(PromotionPanelTest, ArrowOpensThePanelThatDropsInAndItsButtonClosesIt) {
    mainMenu* menu = buildMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(BotonesLayer::pLayer_, menu);
    for (int round = 0; round < 2; ++round) {
        tap(kArrow);
        EXPECT_TRUE(BotonesLayer::isLayerPublicidad);
        EXPECT_TRUE(childrenWithTag(menu, BotonesLayer::kTagBotonMasJuegos).empty());
        EXPECT_EQ(captions(menu), 1u);
        std::vector<engine::Node*> panels = childrenWithTag(menu, BotonesLayer::kTagPublicidadTop);
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels[0]->getLocalZOrder(), 10000);
        EXPECT_GT(panels[0]->getPositionY(), 1334 - 768);  // still on its way down
        advance(2.0f);
        EXPECT_NEAR(panels[0]->getPositionY(), 1334 - 768, 0.01);

        tap(kClose);
        EXPECT_FALSE(BotonesLayer::isLayerPublicidad);
        EXPECT_TRUE(childrenWithTag(menu, BotonesLayer::kTagPublicidadTop).empty());
        std::vector<engine::Node*> arrows = childrenWithTag(menu, BotonesLayer::kTagBotonMasJuegos);
        ASSERT_EQ(arrows.size(), 1u);
        // The arrow jumps again, and the caption was not stacked a second time.
        auto* arrow = findAllOf<engine::Button>(arrows[0]).front();
        EXPECT_EQ(arrow->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(captions(menu), 1u) << "round " << round;
    }
}

TEST_F(PromotionPanelTest, TouchesOnTheOpenPanelDoNotReachTheCardsUnderIt) {
    buildMenu();
    tap(kArrow);
    advance(2.5f);
    nGameMode = 0;
    tap(Vec2(223.6f, 800));  // bare panel over the Hiragana card
    EXPECT_EQ(nGameMode, 0);
    EXPECT_EQ(engine::Director::instance().getNextScene(), nullptr);
    tap(Vec2(536.1f, 500));  // the Katakana card below the panel still answers
    EXPECT_EQ(nGameMode, 2);
}

TEST_F(PromotionPanelTest, QuitarPublicidadWithThePanelClosedChangesNothing) {
    mainMenu* menu = buildMenu();
    const std::vector<engine::Node*> before = menu->getChildren();
    BotonesLayer::quitar_publicidad();
    EXPECT_EQ(menu->getChildren(), before);
    EXPECT_FALSE(BotonesLayer::isLayerPublicidad);
}

TEST_F(PromotionPanelTest, LeavingTheMenuWithThePanelOpenDoesNotKeepTheNextMenuFromEnding) {
    buildMenu();
    tap(kArrow);
    ASSERT_TRUE(BotonesLayer::isLayerPublicidad);
    engine::Director::instance().replaceScene(mainMenu::scene());
    frames(1);
    EXPECT_FALSE(BotonesLayer::isLayerPublicidad);
    keyBack();
    EXPECT_TRUE(engine::Director::instance().isEnded());
}

// The captions under a grid's buttons, in slot order (each button adds its caption after itself).
std::vector<std::string> slotCaptions(engine::Node* parent) {
    std::vector<std::string> texts;
    for (engine::Node* child : parent->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

TEST_F(PromotionPanelTest, GridLaysOutTwelveGamesWithTheirRandomSlots) {
    engine::Random::seed(7);
    constexpr int kBuilds = 300;
    std::map<std::string, int> seen[12];
    for (int i = 0; i < kBuilds; ++i) {
        engine::RefPtr<engine::Node> parent(engine::Node::create());
        BotonesLayer::insertar_publicidad(parent.get(), Vec2(0, 0));
        const std::vector<std::string> texts = slotCaptions(parent.get());
        ASSERT_EQ(texts.size(), 12u);
        for (int slot = 0; slot < 12; ++slot) ++seen[slot][texts[slot]];
    }
    const struct {
        int slot;
        const char* first;
        const char* second;
        double share;  // of the first
    } random[] = {
        {1, "Letter Train", "Fish Pond", 1.0 / 2},
        {2, "Kanji Cards", "Clock Time", 1.0 / 3},
        {3, "Color Dots", "Balloon Pop", 1.0 / 3},
    };
    for (const auto& r : random) {
        EXPECT_EQ(seen[r.slot].size(), 2u) << r.first;
        EXPECT_NEAR(seen[r.slot][r.first] / double(kBuilds), r.share, 0.08) << r.first;
        EXPECT_EQ(seen[r.slot][r.first] + seen[r.slot][r.second], kBuilds) << r.first;
    }
    const char* fixed[] = {"Math Cards", nullptr,     nullptr,     nullptr,   "Word Stars", "Sky Blocks",
                           "Fruit Pairs", "Rocket Hop", "Star Maze", "Dice Duel", "Tiny Farm", "Number Grid"};
    for (int slot = 0; slot < 12; ++slot) {
        if (!fixed[slot]) continue;
        EXPECT_EQ(seen[slot].size(), 1u) << slot;
        EXPECT_EQ(seen[slot][fixed[slot]], kBuilds) << slot;
    }
}

TEST_F(PromotionPanelTest, GridStandsAroundTheOptionsPoint) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    const Vec2 center = VisibleRect::center();
    BotonesLayer::insertar_publicidad(parent.get(), center + Vec2(-325, -225));
    std::vector<engine::Button*> buttons = findAllOf<engine::Button>(parent.get());
    ASSERT_EQ(buttons.size(), 12u);
    const float columns[] = {-234, -79, 76, 231};
    const float rows[] = {120.6f, -52.2f, -225};
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(buttons[i]->getPositionX() - center.x, columns[i % 4], 0.01) << i;
        EXPECT_NEAR(buttons[i]->getPositionY() - center.y, rows[i / 4], 0.01) << i;
        EXPECT_FLOAT_EQ(buttons[i]->getScale(), 0.85f) << i;
    }
}

TEST_F(PromotionPanelTest, StripShowsThreeGamesInTheTopLeftCorner) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    BotonesLayer::insertar_publicidad_botones(parent.get());
    std::vector<engine::Button*> buttons = findAllOf<engine::Button>(parent.get());
    ASSERT_EQ(buttons.size(), 3u);
    const std::vector<std::vector<std::string>> choices = {
        {"Number Grid", "Math Cards"}, {"Letter Train", "Word Stars"}, {"Star Maze", "Color Dots"}};
    const std::vector<std::string> texts = slotCaptions(parent.get());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->getPosition(), VisibleRect::leftTop() + Vec2(70 + 150.0f * i, -48)) << i;
        EXPECT_THAT(choices[i], testing::Contains(texts[i])) << i;
    }
}

TEST_F(PromotionPanelTest, StoreLinksOpenTheGamesAddressOrAnEmptyOne) {
    const struct {
        int game;
        std::string address;
    } cases[] = {
        {0, LocalizedString("ProductosURL1a")},
        {17, LocalizedString("ProductosURL18a")},
        {18, ""},
        {-1, ""},
    };
    for (const auto& c : cases) {
        openedUrls().clear();
        engine::LogCapture log;
        BotonesLayer::abrir_url_tienda(static_cast<enumJuegos>(c.game));
        EXPECT_THAT(log.lines(), testing::Contains("kana: ANDROID: " + c.address)) << c.game;
        if (c.address.empty())
            EXPECT_TRUE(openedUrls().empty()) << c.game;  // the opener refuses an empty address
        else
            EXPECT_THAT(openedUrls(), testing::ElementsAre(c.address)) << c.game;
    }
}

TEST_F(PromotionPanelTest, GameButtonOpensItsStorePage) {
    buildMenu();
    tap(kArrow);
    advance(2.5f);
    engine::LogCapture log;
    tap(Vec2(146, 566 + 150));  // bottom-left slot of the panel: Star Maze
    EXPECT_TRUE(log.contains("voy a tienda"));
    EXPECT_THAT(openedUrls(), testing::ElementsAre(LocalizedString("ProductosURL18a")));
}

}  // namespace
