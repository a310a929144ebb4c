/*
 * Turns ad callbacks into text reports and game actions, and paces the end-of-level interstitial.
 * The callbacks share one report sink, and an ad's name decides whether anything beyond the report
 * happens. The interstitial takes a separate path: a global counter, raised once per call, decides
 * when to load and when to show, while the dismissal callback loads the next one.
 */
#include "services/ad_listener.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/globals.h"
#include "engine/base/log.h"

int countInterstitial = 0;

namespace {

constexpr const char* kBanner = "home";
constexpr const char* kInterstitial = "gameover";
constexpr const char* kRewarded = "rewarded";

// A function-local static is built on first use, so a sink can be set even while other globals are
// still being initialised.
IMListener::ReportSink& reportSink() {
    static IMListener::ReportSink sink;
    return sink;
}

template <class... Args>
void report(const char* format, Args... args) {
    if (!reportSink()) return;
    // The first snprintf only measures. The second writes into a string of that length, its
    // terminator landing on the string's own final NUL; a negative length, meaning a format error,
    // is treated as zero.
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, args...);
    reportSink()(text);
}

void reportName(const char* callback, const std::string& name) { report("%s name=%s", callback, name.c_str()); }

}  // namespace

void IMListener::setReportSink(ReportSink sink) { reportSink() = std::move(sink); }

void IMListener::adViewDidReceiveAd(const std::string& name) {
    reportName("adViewDidReceiveAd", name);
    // The banner is shown as soon as it arrives; full-screen ads wait for their moment.
    if (name == kBanner) engine::AdPlugin::show(kBanner);
}

void IMListener::adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) {
    report("%s\nname=%s,\nmsg=%s", "adViewDidFailToReceiveAdWithError", name.c_str(), message.c_str());
}

void IMListener::adViewWillPresentScreen(const std::string& name) { reportName("adViewWillPresentScreen", name); }

void IMListener::adViewDidDismissScreen(const std::string& name) { reportName("adViewDidDismissScreen", name); }

void IMListener::adViewWillDismissScreen(const std::string& name) {
    reportName("adViewWillDismissScreen", name);
    // The next full-screen ad of the same kind loads while the player goes on.
    if (name == kInterstitial)
        engine::AdPlugin::cache(kInterstitial);
    else if (name == kRewarded)
        engine::AdPlugin::cache(kRewarded);
}

void IMListener::adViewWillLeaveApplication(const std::string& name) {
    reportName("adViewWillLeaveApplication", name);
}

void IMListener::reward(const std::string& name, const std::string& currency, double amount) {
    if (!reportSink()) return;
    // Truncated toward zero; an amount out of range (or not a number) cannot overflow the total.
    const double total = std::isnan(amount) ? totalCoins : totalCoins + amount;
    // The sum is made in double and clamped before the cast, because casting an out-of-range
    // double to int is undefined. With 10 coins, an amount of 2.7 gives 12.
    totalCoins = static_cast<int>(std::clamp(total, double(INT_MIN), double(INT_MAX)));
    report("%s name=%s currency=%s amount=%lf total=%d", "reward", name.c_str(), currency.c_str(), amount,
           totalCoins);
}

void ManagerAds_Quorvane::showInterstitialGame(int threshold) {
    ++countInterstitial;
    engine::log("ManagerAds_Quorvane countInterstitial: %d", countInterstitial);
    // With threshold 3, calls one and two only count, call three loads the ad, and call four asks
    // for it again, shows it and restarts the count at 0.
    if (countInterstitial >= threshold) {
        engine::log("ManagerAds_Quorvane RequestInterstitial: %d", countInterstitial);
        engine::AdPlugin::cache(kInterstitial);
    }
    if (countInterstitial > threshold) {
        engine::log("ManagerAds_Quorvane ShowInterstitial: %d", countInterstitial);
        engine::AdPlugin::show(kInterstitial);
        countInterstitial = 0;
    }
}
