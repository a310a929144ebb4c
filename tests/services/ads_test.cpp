// The ad listener's placement rules and the interstitial pacing, through the ad plug-in with a
// scripted provider; and the plug-in's own provider for platforms without ads.
#include <gmock/gmock.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "engine/base/log.h"
#include "engine/native/ad_plugin.h"
#include "engine/scene/scene.h"
#include "services/ad_listener.h"
#include "tests/support/engine_test.h"
#include "tests/support/scripted_ad_provider.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using engine::AdPlugin;

// Puts a scripted provider behind the plug-in and the game's listener in front of it, so a test
// drives one side and reads the calls that reach the other. The plug-in, its listener, the report
// sink and both counters outlive a test, hence the resets on both ends.
class AdsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto provider = std::make_unique<testing_support::ScriptedAdProvider>();
        // The plain pointer is taken before the move, which hands ownership to the plug-in. It is
        // good for as long as this provider stays installed.
        ads_ = provider.get();
        AdPlugin::setProvider(std::move(provider));
        AdPlugin::init();
        AdPlugin::setListener(std::make_unique<IMListener>());
        // Drops whatever init and the listener's installation left in the list, so each test sees
        // only its own calls.
        ads_->clearCalls();
        countInterstitial = 0;
        totalCoins = 0;
    }
    void TearDown() override {
        AdPlugin::setListener(nullptr);
        AdPlugin::setProvider(nullptr);
        // The sink is static, and a test's sink may hold references to its local variables; left
        // in place, it would be called after they are gone.
        IMListener::setReportSink(nullptr);
        countInterstitial = 0;
        totalCoins = 0;
        EngineTest::TearDown();
    }

    testing_support::ScriptedAdProvider* ads_ = nullptr;
};

// One row of the pacing table: so many calls with this threshold, the plug-in calls they lead to
// in order, and the counter left at the end.
struct PacingCase {
    int threshold;
    int calls;
    std::vector<std::string> pluginCalls;
    int counterAfter;
};

// The counter goes up on each call. With threshold 2 the first call does nothing, the second
// reaches 2 and loads an ad, the third goes past it, loads again, shows and sets the counter back
// to 0. With 0 or -1 the first call is already past the threshold, so each one loads and shows.
TEST_F(AdsTest, TheInterstitialIsRequestedAtTheThresholdAndShownPastIt) {
    const PacingCase cases[] = {
        {0, 1, {"cache gameover", "show gameover"}, 0},
        {0, 2, {"cache gameover", "show gameover", "cache gameover", "show gameover"}, 0},
        {2, 1, {}, 1},
        {2, 2, {"cache gameover"}, 2},
        {2, 3, {"cache gameover", "cache gameover", "show gameover"}, 0},
        {-1, 2, {"cache gameover", "show gameover", "cache gameover", "show gameover"}, 0},
    };
    for (const PacingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", " << c.calls << " calls");
        // The counter is global and would carry over from the previous row.
        countInterstitial = 0;
        ads_->clearCalls();
        for (int i = 0; i < c.calls; ++i) ManagerAds_Quorvane::showInterstitialGame(c.threshold);
        EXPECT_THAT(ads_->calls(), ElementsAreArray(c.pluginCalls));
        EXPECT_EQ(countInterstitial, c.counterAfter);
    }
}

// All three lines say 1, so the counter may only be set back after the last of them has been
// logged.
TEST_F(AdsTest, TheFirstInterstitialOfALaunchLogsItsCountThreeTimes) {
    engine::LogCapture log;
    ManagerAds_Quorvane::showInterstitialGame(0);
    EXPECT_TRUE(log.contains("ManagerAds_Quorvane countInterstitial: 1"));
    EXPECT_TRUE(log.contains("ManagerAds_Quorvane RequestInterstitial: 1"));
    EXPECT_TRUE(log.contains("ManagerAds_Quorvane ShowInterstitial: 1"));
}

// The scripted provider reports an arrival within the cache call, which is why "show home" stands
// directly after "cache home". The listener answers with a show for "home" alone; the comparison
// is case-sensitive, so "Home" is loaded and not shown.
TEST_F(AdsTest, OnlyTheBannerIsShownOnArrival) {
    AdPlugin::cache("home");
    AdPlugin::cache("gameover");
    AdPlugin::cache("Home");
    EXPECT_THAT(ads_->calls(), ElementsAre("cache home", "show home", "cache gameover", "cache Home"));
}

// The full-screen placements are loaded again as soon as they close, so the next one can be ready
// in time. The banner "home" gets no reload, nor does "GAMEOVER", as case counts here too.
TEST_F(AdsTest, ClosingAFullScreenAdLoadsTheNextOfItsKind) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"gameover", {"cache gameover"}},
        {"rewarded", {"cache rewarded"}},
        {"home", {}},
        {"GAMEOVER", {}},
    };
    for (const auto& [placement, expected] : cases) {
        SCOPED_TRACE(placement);
        ads_->clearCalls();
        ads_->present(placement);
        ads_->dismiss(placement);
        EXPECT_THAT(ads_->calls(), ElementsAreArray(expected));
    }
}

TEST_F(AdsTest, TheReportSinkHearsEveryCallbackAndCountsRewards) {
    // A listener of the test's own, called directly; the sink still hears it because it is shared
    // by all listeners.
    IMListener listener;
    listener.reward("rewarded", "coins", 5.9);
    EXPECT_EQ(totalCoins, 0) << "no sink: rewards are not counted";

    std::vector<std::string> reports;
    IMListener::setReportSink([&](const std::string& report) { reports.push_back(report); });
    listener.adViewWillPresentScreen("gameover");
    listener.adViewDidDismissScreen("gameover");
    listener.adViewWillLeaveApplication("home");
    listener.adViewDidFailToReceiveAdWithError("home", "no fill");
    listener.reward("rewarded", "coins", 5.9);
    listener.reward("rewarded", "coins", 2.5);
    EXPECT_THAT(reports, ElementsAre("adViewWillPresentScreen name=gameover", "adViewDidDismissScreen name=gameover",
                                     "adViewWillLeaveApplication name=home",
                                     "adViewDidFailToReceiveAdWithError\nname=home,\nmsg=no fill",
                                     "reward name=rewarded currency=coins amount=5.900000 total=5",
                                     "reward name=rewarded currency=coins amount=2.500000 total=7"));
    EXPECT_EQ(totalCoins, 7) << "each new total is truncated: 5, then 7.5 to 7";
    // Converting a double beyond the range of int is undefined behaviour, so the total must be
    // limited before the conversion; it stops at INT_MAX.
    listener.reward("rewarded", "coins", 1e300);
    EXPECT_EQ(totalCoins, INT_MAX) << "no overflow";
}

// Counts its own destruction in an int that it only refers to, so that int has to outlive the
// listener.
class CountedListener : public IMListener {
public:
    explicit CountedListener(int& freed) : freed_(freed) {}
    ~CountedListener() override { ++freed_; }

private:
    int& freed_;
};

TEST_F(AdsTest, ThePluginOwnsItsListenerAndFreesTheOldOne) {
    int freed = 0;
    AdPlugin::setListener(std::make_unique<CountedListener>(freed));
    AdPlugin::setListener(std::make_unique<CountedListener>(freed));
    EXPECT_EQ(freed, 1);
    // Removes the second listener while freed still exists; left to TearDown, its destructor would
    // write to a variable that is gone.
    AdPlugin::setListener(nullptr);
    EXPECT_EQ(freed, 2);
}

// A listener that installs a new one from inside its callback (as a menu built on a callback would).
class ReplacingListener : public IMListener {
public:
    // Replacing comes first on purpose: the plug-in gives up its ownership of this object while
    // the object's own method is still running.
    void adViewDidReceiveAd(const std::string& name) override {
        AdPlugin::setListener(std::make_unique<IMListener>());
        IMListener::adViewDidReceiveAd(name);  // uses this object after its replacement
    }
};

// The plug-in has to keep the old listener alive for the length of the callback. That the replaced
// object still does its work shows in "show home", which comes from the base method called after
// the replacement.
TEST_F(AdsTest, AListenerReplacedInItsOwnCallbackLivesUntilItReturns) {
    AdPlugin::setListener(std::make_unique<ReplacingListener>());
    AdPlugin::cache("home");
    EXPECT_THAT(ads_->calls(), ElementsAre("cache home", "show home"));
}

// The line for "show home" has no call of its own here: it comes from the listener, which answers
// the arrival of the cached banner.
TEST_F(AdsTest, EveryPluginCallIsLogged) {
    engine::LogCapture log;
    AdPlugin::init();
    AdPlugin::setListener(std::make_unique<IMListener>());
    AdPlugin::cache("home");
    AdPlugin::show("gameover");
    for (const char* line : {"ads: init", "ads: setListener", "ads: cache home", "ads: show home", "ads: show gameover"})
        EXPECT_TRUE(log.contains(line)) << line;
}

// Records what reaches the listener of the plug-in's own provider.
class RecordingListener : public IMListener {
public:
    explicit RecordingListener(std::vector<std::string>& heard) : heard_(heard) {}
    // Neither override calls the base class, so an arriving banner is noted without being shown.
    void adViewDidReceiveAd(const std::string& name) override { heard_.push_back("receive " + name); }
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string&) override {
        heard_.push_back("fail " + name);
    }

private:
    std::vector<std::string>& heard_;
};

TEST_F(AdsTest, WithoutAnAdServiceACacheFailsOnALaterFrame) {
    // Gives up the scripted provider, so ads_ must not be used in the rest of this test.
    AdPlugin::setProvider(nullptr);
    AdPlugin::init();  // the platform's own provider
    std::vector<std::string> heard;
    AdPlugin::setListener(std::make_unique<RecordingListener>(heard));
    // The answer comes with a frame, so a scene has to be running before frames are advanced.
    runScene(engine::Scene::create());
    AdPlugin::cache("home");
    AdPlugin::show("home");
    EXPECT_TRUE(heard.empty()) << "no answer within the call";
    // The failure for "home" is due here; the show before it adds nothing to the list.
    frames(1);
    AdPlugin::cache("gameover");
    frames(1);
    frames(1);
    EXPECT_THAT(heard, ElementsAre("fail home", "fail gameover"));
    // Further frames bring no repeats: each cache call is answered once.
    frames(3);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
