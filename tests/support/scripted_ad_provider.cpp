/*
 * Stands in for an ad network: what is asked of it goes into a list of strings, and its answers go
 * out through the ad plug-in's notify.
 */
#include "tests/support/scripted_ad_provider.h"

namespace testing_support {

void ScriptedAdProvider::init() { calls_.push_back("init"); }

void ScriptedAdProvider::cache(const std::string& name) {
    // Recorded before the listener is told, so a show made in reply is listed after its cache.
    calls_.push_back("cache " + name);
    engine::AdPlugin::notify([&](engine::AdListener& listener) { listener.adViewDidReceiveAd(name); });
}

void ScriptedAdProvider::show(const std::string& name) { calls_.push_back("show " + name); }

void ScriptedAdProvider::present(const std::string& name) {
    engine::AdPlugin::notify([&](engine::AdListener& listener) { listener.adViewWillPresentScreen(name); });
}

void ScriptedAdProvider::dismiss(const std::string& name) {
    engine::AdPlugin::notify([&](engine::AdListener& listener) { listener.adViewWillDismissScreen(name); });
    engine::AdPlugin::notify([&](engine::AdListener& listener) { listener.adViewDidDismissScreen(name); });
}

}  // namespace testing_support
