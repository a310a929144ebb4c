#include "engine/native/ad_plugin.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

struct PluginState {
    // Providers may hold engine objects: the director must outlive them at process exit, so it
    // is made first (statics are destroyed in reverse order of construction).
    PluginState() { (void)Director::instance(); }
    std::unique_ptr<AdProvider> provider;
    std::unique_ptr<AdListener> listener;
    // A listener replaced while one of its callbacks runs waits here until the callback returns.
    std::vector<std::unique_ptr<AdListener>> retired;
    int notifyDepth = 0;
};

PluginState& state() {
    static PluginState plugin;
    return plugin;
}

}  // namespace

void AdPlugin::init() {
    logTagged("ads", "init");
    PluginState& plugin = state();
    if (!plugin.provider) plugin.provider = createNoAdService();
    plugin.provider->init();
}

void AdPlugin::setListener(std::unique_ptr<AdListener> next) {
    logTagged("ads", "setListener");
    PluginState& plugin = state();
    if (plugin.notifyDepth > 0) plugin.retired.push_back(std::move(plugin.listener));
    plugin.listener = std::move(next);
}

void AdPlugin::cache(const std::string& name) {
    logTagged("ads", "cache %s", name.c_str());
    if (AdProvider* provider = state().provider.get()) provider->cache(name);
}

void AdPlugin::show(const std::string& name) {
    logTagged("ads", "show %s", name.c_str());
    if (AdProvider* provider = state().provider.get()) provider->show(name);
}

void AdPlugin::setProvider(std::unique_ptr<AdProvider> next) { state().provider = std::move(next); }

AdListener* AdPlugin::beginNotify() {
    PluginState& plugin = state();
    ++plugin.notifyDepth;
    return plugin.listener.get();
}

void AdPlugin::endNotify() {
    PluginState& plugin = state();
    if (--plugin.notifyDepth == 0) plugin.retired.clear();
}

}  // namespace engine
