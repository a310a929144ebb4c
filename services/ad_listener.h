#pragma once
// The game's side of the ads: the listener that keeps the banner shown and reloads full-screen
// ads after they close, and the pacing of the end-of-level interstitial.
#include <functional>
#include <string>

#include "engine/native/ad_plugin.h"

// Calls of showInterstitialGame since the last interstitial was shown.
extern int countInterstitial;

class IMListener : public engine::AdListener {
public:
    using ReportSink = std::function<void(const std::string& report)>;

    void adViewDidReceiveAd(const std::string& name) override;
    void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) override;
    void adViewWillPresentScreen(const std::string& name) override;
    void adViewDidDismissScreen(const std::string& name) override;
    void adViewWillDismissScreen(const std::string& name) override;
    void adViewWillLeaveApplication(const std::string& name) override;
    void reward(const std::string& name, const std::string& currency, double amount) override;

    // A sink for a one-line report of every callback (e.g. an on-screen debug text); empty by
    // default, and while empty rewards are not added to totalCoins.
    static void setReportSink(ReportSink sink);
};

class ManagerAds_Quorvane {
public:
    // Requests the interstitial once the count reaches `threshold` and shows it once it passes.
    static void showInterstitialGame(int threshold);
};
