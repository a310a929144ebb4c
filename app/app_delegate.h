#pragma once
// The game's application: the platform calls its handlers; start-up runs the splash, whose
// end action loads the shared assets and shows the main menu.
#include "engine/app/application.h"

class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
    // The splash logo, the button atlas and the labels' font.
    void startPreloads() override;
    // The help page and the table of best results (app/unreached_screens.cpp).
    std::vector<engine::UnreachedScreen> unreachedScreens() const override;

    // The splash's end action: loadStartAssets, then the main menu without a transition.
    static void startAction();
    // Preloads the sound effects, seeds the random source and loads the button atlas.
    static void loadStartAssets();
};
