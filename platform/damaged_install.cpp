/*
 * Checks the shipped files and chooses the first screen by the result. A check is started under
 * the full path of its folder and later taken under the same path, so both calls need options that
 * lead to the same folder. An empty `damaged` lets the game run; otherwise the file is logged and
 * a scene with a message stands in for the game.
 */
#include "platform/damaged_install.h"

#include <algorithm>

#include "engine/app/application.h"
#include "engine/base/background_work.h"
#include "engine/base/log.h"
#include "engine/base/preloads.h"
#include "engine/files/file_utils.h"
#include "engine/files/install_check.h"
#include "engine/text/font_catalog.h"
#include "engine/text/label.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "platform/startup.h"

namespace platform {

namespace {

constexpr float kTextSize = 34;

// By the folder checked.
engine::Preloads<engine::InstallCheck>& pendingChecks() {
    // Made on first use and shared by the functions that start a check and those that take it.
    static engine::Preloads<engine::InstallCheck> pending;
    return pending;
}

// A full path, so that the worker reads no search paths.
std::string checkedFolder(const RunOptions& options) { return engine::absolutePath(resourceDirectory(options)); }

// Plain words in the device's language (English or Spanish, the game's two).
std::string message(const std::string& file) {
    // With no application yet, or any language code but "es", the text is English.
    const engine::Application* app = engine::Application::getInstance();
    if (app && app->getCurrentLanguageCode() == "es")
        return "El juego no puede empezar: su archivo \"" + file +
               "\" falta o está dañado.\n\nInstala el juego de nuevo, por favor.";
    return "The game cannot start: its file \"" + file + "\" is missing or damaged.\n\nPlease install the game again.";
}

// The default font unless it is the damaged file, then the first other shipped font.
std::string fontFor(const engine::InstallCheck& check) {
    // The message needs a font from the same files that were checked, so the damaged one must not
    // draw it.
    if (check.damaged != engine::kDefaultSystemFont) return engine::kDefaultSystemFont;
    const auto other = std::find_if(check.files.begin(), check.files.end(), [&](const std::string& file) {
        // The length test comes first because size() - 4 would wrap round for a shorter name;
        // "a.ttf" has 5 characters and is compared from index 1.
        return file != check.damaged && file.size() > 4 && file.compare(file.size() - 4, 4, ".ttf") == 0;
    });
    return other == check.files.end() ? "" : *other;
}

// The message, centred; the back key closes the game.
class DamagedInstallLayer : public engine::ColorLayer {
public:
    static DamagedInstallLayer* create() { return engine::initAndAutorelease(new DamagedInstallLayer()); }
    bool init() override {
        if (!initWithColor(engine::Color4B(24, 24, 32, 255))) return false;
        listenForKeys();
        return true;
    }
    void onKeyReleased(engine::KeyCode key) override {
        // Other keys do nothing here.
        if (key == engine::KeyCode::BACK) engine::Director::instance().end();
    }
    const char* className() const override { return "DamagedInstallLayer"; }
};

engine::Scene* damagedInstallScene(const engine::InstallCheck& check) {
    engine::Director& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    engine::Scene* scene = engine::Scene::create();
    DamagedInstallLayer* layer = DamagedInstallLayer::create();
    // The text box takes 0.8 of the visible width, 360 for a width of 450, so that the long
    // sentences wrap inside the screen.
    engine::Label* text = engine::Label::createWithTTF(message(check.damaged), fontFor(check), kTextSize,
                                                       engine::Size(visible.width * 0.8f, 0),
                                                       engine::TextHAlignment::CENTER);
    // The origin is added because the visible area need not start at 0, 0.
    text->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    layer->addChild(text);
    scene->addChild(layer);
    return scene;
}

void reportDamaged(const engine::InstallCheck& check) {
    engine::logTagged("main", "the game's file \"%s\" is missing or damaged: install the game again",
                      check.damaged.c_str());
}

}  // namespace

void startInstallCheck(const RunOptions& options) {
    const std::string folder = checkedFolder(options);
    // The job holds its own copy of the folder, since it may run after this function has returned.
    pendingChecks().start(folder, [folder] { return engine::checkInstall(folder); });
}

bool startGame(engine::Application& app, const RunOptions& options) {
    engine::limitBusyWorkers(0);  // the context is made: the first screens' glyphs take them all
    const std::string folder = checkedFolder(options);
    std::optional<engine::InstallCheck> started = pendingChecks().take(folder);
    // With no check started for this folder, the files are checked here and the caller waits for
    // it.
    const engine::InstallCheck check = started ? std::move(*started) : engine::checkInstall(folder);
    if (check.damaged.empty()) return app.applicationDidFinishLaunching();
    reportDamaged(check);
    engine::Director::instance().runWithScene(damagedInstallScene(check));
    // True although the game itself was not launched: the caller must go on to run frames, or the
    // message would never be seen.
    return true;
}

bool startGameBeforeTheCheck(engine::Application& app, const RunOptions& options) {
    // Needed even though the game does not wait for it: checkInstallNow() only takes a check that
    // was started and does none of its own.
    startInstallCheck(options);
    return app.applicationDidFinishLaunching();
}

void checkInstallNow(const RunOptions& options) {
    const std::optional<engine::InstallCheck> check = pendingChecks().take(checkedFolder(options));
    // With no check to take, or no damaged file, the running scene stays as it is.
    if (!check || check->damaged.empty()) return;
    reportDamaged(*check);
    // The application has already launched, so its scene is replaced here, where startGame() runs
    // a first one.
    engine::Director::instance().replaceScene(damagedInstallScene(*check));
}

}  // namespace platform
