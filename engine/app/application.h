#pragma once
// The application base: the platform creates the game's subclass, calls initGLContextAttrs()
// and then startPreloads() before the surface exists, applicationDidFinishLaunching() once the
// engine is ready, and the background/foreground handlers when the app is hidden and shown again.
#include <string>

namespace engine {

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
