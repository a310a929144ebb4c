#pragma once
// The application base: the platform creates the game's subclass, calls initGLContextAttrs()
// and then startPreloads() before the surface exists, applicationDidFinishLaunching() once the
// engine is ready, and the background/foreground handlers when the app is hidden and shown again.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A screen the game can show that no flow of it opens yet: its name (its layer's class) and a
// builder of its scene. Leaving it is the screen's own business.
struct UnreachedScreen {
    const char* name;
    std::function<Scene*()> build;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void initGLContextAttrs() {}
    // The files the first frames need can be decoded on worker threads while the platform makes
    // its window and GL context (Texture::preloadImageFile, preloadFontFile).
    virtual void startPreloads() {}
    // The monkey opens these now and then, so that they are played too; no flow uses them.
    virtual std::vector<UnreachedScreen> unreachedScreens() const { return {}; }

    // Two-letter language code of the device ("en", "es", ...): the platform's override if set,
    // else LC_ALL, LC_MESSAGES, LANG; "en" when none says.
    std::string getCurrentLanguageCode() const;
    static void setLanguageOverride(const std::string& code);
    // Hands the URL as one argument to the system's opener (never through a shell).
    // Only http(s) and mailto URLs are opened. False when nothing could be started.
    bool openURL(const std::string& url);
};

// The system opener used by openURL; tests swap in a recorder.
using UrlOpener = bool (*)(const std::string& url);
void setUrlOpener(UrlOpener opener);

}  // namespace engine
