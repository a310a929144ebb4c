// No ad service on this device (a desktop, a browser): nothing is shown, and each cache request
// fails, one frame later, the way a real service answers asynchronously.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/native/ad_plugin.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

constexpr const char* kNoService = "no ad service on this platform";
constexpr const char* kAnswerKey = "desktop_ads_answer";

class NoAdService : public AdProvider {
public:
    NoAdService() : clock_(Node::create()) {}

    void init() override { logTagged("ads", "%s: ads stay empty", kNoService); }

    void cache(const std::string& name) override {
        Director& director = Director::instance();
        pending_.push_back({name, director.getTotalFrames()});
        director.getScheduler().schedule(clock_.get(), [this](float) { answer(); }, 0, kAnswerKey);
        director.getScheduler().resumeTarget(clock_.get());
    }

    void show(const std::string& name) override {
        logTagged("ads", "nothing to show for %s: %s", name.c_str(), kNoService);
    }

private:
    struct Request {
        std::string name;
        std::uint64_t frame;
    };

    // Answers the requests made before this frame; the rest wait for the next one.
    void answer() {
        const std::uint64_t now = Director::instance().getTotalFrames();
        std::vector<Request> due, later;
        for (Request& request : pending_) (request.frame < now ? due : later).push_back(std::move(request));
        pending_ = std::move(later);
        if (pending_.empty()) Director::instance().getScheduler().unschedule(clock_.get(), kAnswerKey);
        for (const Request& request : due) {
            logTagged("ads", "no ad for %s: %s", request.name.c_str(), kNoService);
            AdPlugin::notify([&](AdListener& listener) {
                listener.adViewDidFailToReceiveAdWithError(request.name, kNoService);
            });
        }
    }

    // The scheduler's owner for the answers; never part of a scene.
    RefPtr<Node> clock_;
    std::vector<Request> pending_;
};

}  // namespace

std::unique_ptr<AdProvider> createNoAdService() { return std::make_unique<NoAdService>(); }

}  // namespace engine
