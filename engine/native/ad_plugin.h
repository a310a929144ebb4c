#pragma once
// The ad plug-in: ads addressed by placement name ("home", "gameover", ...). The game calls
// init once, hands it a listener and asks it to cache (load) and show placements; a provider
// does the work and reports through the listener. Every call is logged under the tag "ads".
#include <memory>
#include <string>

namespace engine {

// What the plug-in reports back, in the order of its slots.
class AdListener {
public:
    virtual ~AdListener() = default;
    virtual void adViewDidReceiveAd(const std::string& name) = 0;
    virtual void adViewDidFailToReceiveAdWithError(const std::string& name, const std::string& message) = 0;
    virtual void adViewWillPresentScreen(const std::string& name) = 0;
    virtual void adViewDidDismissScreen(const std::string& name) = 0;
    virtual void adViewWillDismissScreen(const std::string& name) = 0;
    virtual void adViewWillLeaveApplication(const std::string& name) = 0;
    virtual void reward(const std::string& name, const std::string& currency, double amount) = 0;
};

// The ad service behind the plug-in. Providers report through AdPlugin::notify.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void init() = 0;
    virtual void cache(const std::string& name) = 0;
    virtual void show(const std::string& name) = 0;
};

class AdPlugin {
public:
    // Uses the installed provider, or the one of a device without an ad service when none is.
    static void init();
    // Takes ownership of the listener and frees the one it held before.
    static void setListener(std::unique_ptr<AdListener> listener);
    static void cache(const std::string& name);
    static void show(const std::string& name);

    // Installs a provider (tests install a scripted one); null removes it.
    static void setProvider(std::unique_ptr<AdProvider> provider);
    // Runs `report` on the current listener, if any. A listener replaced from inside its own
    // callback stays alive until the callback returns.
    template <class Report>
    static void notify(Report&& report) {
        AdListener* listener = beginNotify();
        if (listener) report(*listener);
        endNotify();
    }

private:
    static AdListener* beginNotify();
    static void endNotify();
};

// The provider of a device without an ad service: nothing is shown, and every cache is
// answered on a later frame with adViewDidFailToReceiveAdWithError.
std::unique_ptr<AdProvider> createNoAdService();

}  // namespace engine
