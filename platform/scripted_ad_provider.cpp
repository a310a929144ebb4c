/*
 * Records init, cache and show as text in calls_, and raises ad events for listeners on demand.
 * cache reports the ad as received at once, whereas show only records. Listeners hear of a screen
 * opening or closing through present and dismiss.
 */
#include "platform/scripted_ad_provider.h"

namespace platform {

void ScriptedAdProvider::init() { calls_.push_back("init"); }

void ScriptedAdProvider::cache(const std::string& name) {
    calls_.push_back("cache " + name);
    AdPlugin::notify([&](AdListener& listener) { listener.adViewDidReceiveAd(name); });
}

void ScriptedAdProvider::show(const std::string& name) { calls_.push_back("show " + name); }

void ScriptedAdProvider::present(const std::string& name) {
    AdPlugin::notify([&](AdListener& listener) { listener.adViewWillPresentScreen(name); });
}

void ScriptedAdProvider::dismiss(const std::string& name) {
    AdPlugin::notify([&](AdListener& listener) { listener.adViewWillDismissScreen(name); });
    AdPlugin::notify([&](AdListener& listener) { listener.adViewDidDismissScreen(name); });
}

}  // namespace platform
