#pragma once
// An ad provider driven by tests: cache answers at once with adViewDidReceiveAd, and
// present / dismiss play the screen callbacks of a full-screen ad. Every call is recorded.
#include <string>
#include <vector>

#include "engine/native/ad_plugin.h"

namespace testing_support {

class ScriptedAdProvider : public engine::AdProvider {
public:
    void init() override;
    void cache(const std::string& name) override;
    void show(const std::string& name) override;

    // adViewWillPresentScreen.
    void present(const std::string& name);
    // adViewWillDismissScreen, then adViewDidDismissScreen.
    void dismiss(const std::string& name);

    // "init", "cache home", "show gameover", ... in call order.
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace testing_support
