/*
 * Builds rows and corner buttons with BotonesLayer on an empty layer, then checks them from
 * outside: by tag and position, and by tapping points on the screen and seeing what the callbacks,
 * the log and the Java bridge received. The share text lives in a static member of BotonesLayer,
 * so it outlasts a layer and holds what the latest insertar_redes_sociales call put there. The
 * tests therefore insert their own row before reading it.
 */
#include "ui/botones_layer.h"

#include <gmock/gmock.h>

#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/native/java_bridge.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"
#include "services/localized_string.h"
#include "tests/support/menu_fixture.h"

namespace {

using engine::Vec2;
using menu_test::childrenWithTag;
using menu_test::findAllOf;

class BotonesLayerTest : public menu_test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        layer_ = runEmptyLayer();
    }
    // The Twitter test registers a handler that holds a reference to a local vector. That vector
    // is gone once the test body ends, so the bridge is cleared before the rest is torn down.
    void TearDown() override {
        engine::JavaBridge::clear();
        MenuTest::TearDown();
    }
    engine::Layer* layer_ = nullptr;
};

TEST_F(BotonesLayerTest, ShareTextIsTheLastMessageFollowedByTheStoreLink) {
    const std::string link = LocalizedString("Store_URL_android");
    const struct {
        std::vector<std::string> messages;
        std::string expected;
    } cases[] = {
        {{"first "}, "first " + link},
        {{"first ", "second "}, "second " + link},
        {{""}, link},
    };
    for (const auto& c : cases) {
        // Rows pile up on the same layer from case to case; only the static text matters here.
        // With "first " then "second " the result starts with "second ", so a new message replaces
        // the earlier one and is not appended to it.
        for (const std::string& message : c.messages)
            BotonesLayer::insertar_redes_sociales(layer_, Vec2(475, 267), 0.7f, message);
        EXPECT_EQ(BotonesLayer::text_publicar, c.expected);
    }
}

TEST_F(BotonesLayerTest, SocialRowStandsAHundredAndFiveApartAtScaleSevenTenths) {
    BotonesLayer::insertar_redes_sociales(layer_, Vec2(475, 267), 0.7f, "hi ");
    std::vector<engine::Button*> buttons = findAllOf<engine::Button>(layer_);
    ASSERT_EQ(buttons.size(), 3u);
    // Expected x values are 475, 580 and 685. The loop also relies on the buttons being found in
    // left-to-right order.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(buttons[i]->getPositionX(), 475 + 105 * i, 0.01) << i;
        EXPECT_EQ(buttons[i]->getTag(), BotonesLayer::kTagBoton);
    }
}

TEST_F(BotonesLayerTest, TwitterButtonHandsTheShareTextToTheJavaSide) {
    std::vector<std::string> published;
    engine::JavaBridge::registerStaticMethod(
        "com/quorvane/Marlowind/RedesSociales", "publicarTwitter_Java", "(Ljava/lang/String;)V",
        [&published](const std::vector<engine::JavaValue>& arguments) {
            published.push_back(std::get<std::string>(arguments.at(0)));
        });
    BotonesLayer::insertar_redes_sociales(layer_, Vec2(475, 267), 0.7f, "kana ");
    engine::LogCapture log;
    tap(Vec2(580, 267));  // Facebook: logs only
    EXPECT_TRUE(log.contains("facebook: " + BotonesLayer::text_publicar));
    EXPECT_TRUE(published.empty());
    // The third button: 475 + 2 * 105 = 685.
    tap(Vec2(685, 267));
    EXPECT_TRUE(log.contains("twiter: " + BotonesLayer::text_publicar));
    EXPECT_TRUE(log.contains("twiter2: " + BotonesLayer::text_publicar));
    EXPECT_THAT(published, testing::ElementsAre(BotonesLayer::text_publicar));
}

TEST_F(BotonesLayerTest, CornerButtonsGoByTheirTagsAndLeaveTheOthers) {
    int backs = 0, news = 0;
    BotonesLayer::insertar_SubGameLayer(layer_, [&] { ++backs; }, [&] { ++news; });
    // This third button carries the general tag kTagBoton, so it has to survive the two removals
    // by tag below.
    BotonesLayer::insertar_record(layer_, Vec2(375, 200), 1.0f);
    tap(VisibleRect::leftTop() + Vec2(64, -50));
    tap(VisibleRect::rightTop() + Vec2(-64, -50));
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(news, 1);
    layer_->removeChildByTag(BotonesLayer::kTagBotonAtras);
    layer_->removeChildByTag(BotonesLayer::kTagBotonNuevo);
    EXPECT_EQ(findAllOf<engine::Button>(layer_).size(), 1u);
    EXPECT_EQ(childrenWithTag(layer_, BotonesLayer::kTagBoton).size(), 1u);
}

TEST_F(BotonesLayerTest, SubGameLayerLeftPlacesTheBackButtonOnly) {
    int news = 0;
    BotonesLayer::insertar_SubGameLayerLeft(layer_, [] {}, [&] { ++news; });
    std::vector<engine::Button*> buttons = findAllOf<engine::Button>(layer_);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->getTag(), BotonesLayer::kTagBotonAtras);
    // Taps where insertar_SubGameLayer would place its right-hand button; the count staying at 0
    // shows that nothing answers there.
    tap(VisibleRect::rightTop() + Vec2(-64, -50));
    EXPECT_EQ(news, 0);
}

}  // namespace
