// The headless runner: start the application without a window, then drive it from a script on
// a fixed 1/60 s step.
//
//   1. the script interpreter (one line, one command)
//   2. runHeadless: start, run, and free everything afterwards
#include "platform/headless/headless_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/engine_run.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/key_value_store.h"
#include "engine/render/changed_area_renderer.h"
#include "engine/render/view.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "platform/damaged_install.h"
#include "platform/headless/kept_urls.h"
#include "platform/headless/label_listing.h"
#include "platform/headless/monkey.h"
#include "platform/headless/offscreen_gl.h"
#include "platform/scene_dump.h"
#include "platform/script_coordinate.h"
#include "platform/startup.h"

namespace platform {

namespace {

constexpr int FRAMES_WITHOUT_SCRIPT = 600;  // 10 s of game time
constexpr float LONGEST_STEP_SECONDS = 3600;  // keeps frame counts in range

// Rounds to the nearest frame: 0.5 s gives 30, 0.01 s (0.6 of a frame) gives 1 and 0.005 s (0.3 of
// a frame) gives 0. Callers check durations against LONGEST_STEP_SECONDS first, so the largest
// result is 216000, well within an int.
int framesFor(float seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

// --- 1. the script interpreter ----------------------------------------------------------

// Why a script stops before its end: `quit` (status 0, no message), a bad line (status 2) or a
// command that could not be carried out (status 1).
struct Stop {
    int status;
    // Printed after "line N: " on the error stream. An empty message prints nothing, which is how
    // `quit` ends quietly.
    std::string message;
};
using Result = std::optional<Stop>;  // nullopt: go on with the next line

Stop badLine(const std::string& message) { return {2, message}; }

// The whole word must be a number: "1.5s" stops at the "s" and fails. std::from_chars accepts
// "inf" and "nan", so isfinite turns them away before they reach a range check or a coordinate.
// `value` may already be overwritten when this returns false, so use it only after true.
bool parseFloat(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Follows the same whole-word rule as parseFloat: "1.5" stops at the point and fails. A number too
// large for an int comes back as an error, and "-1" parses but fails the sign test.
bool parseCount(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end && value >= 0;
}

// Numbers in `words` after the command; a failure names the first bad one.
Result parseFloats(const std::vector<std::string>& words, std::vector<float>& values) {
    // Emptied first, so values[0] belongs to words[1], values[1] to words[2], and so on.
    values.clear();
    for (std::size_t i = 1; i < words.size(); ++i) {
        float value = 0;
        if (!parseFloat(words[i], value)) return badLine(words[0] + ": \"" + words[i] + "\" is not a number");
        values.push_back(value);
    }
    return std::nullopt;
}

// The first `count` words after the command as coordinates.
Result parseCoordinates(const std::vector<std::string>& words, std::size_t count, std::vector<float>& values) {
    values.clear();
    // The second test keeps a short line from being read past its end; it then yields fewer values
    // than `count`. Callers that index the result check the number of arguments beforehand.
    for (std::size_t i = 1; i <= count && i < words.size(); ++i) {
        const std::optional<float> value = scriptCoordinate(words[i], *engine::Director::instance().getView());
        if (!value) return badLine(words[0] + ": \"" + words[i] + "\" is not a coordinate");
        values.push_back(*value);
    }
    return std::nullopt;
}

// Carries out a script against the running application. Handlers check their arguments before they
// act, so a bad line sends no input and steps no frame; they return nullopt to go on or a Stop to
// end the run. The GL objects live as long as the runner, so later shots reuse them. Both streams
// are held by reference and must outlive it.
class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Returns 0 when the script runs out or the game has ended, otherwise the status of the first
    // Stop. Lines after a Stop are not read.
    int run(std::istream& script) {
        std::string line;
        for (int number = 1; std::getline(script, line); ++number) {
            // Tested before the line is parsed: once the game has ended, the remaining lines are
            // skipped, and even a misspelt command among them leaves the status at 0.
            if (engine::Director::instance().isEnded()) return 0;
            const std::vector<std::string> words = wordsOf(line);
            // Blank lines and lines holding only a comment still count in `number`, so messages
            // match the script's own numbering. Past this point words[0] exists, which execute()
            // relies on.
            if (words.empty()) continue;
            if (Result stop = execute(words)) {
                if (!stop->message.empty()) err_ << "line " << number << ": " << stop->message << '\n';
                return stop->status;
            }
            // Lets a program that feeds the script through a pipe read the answer to one command
            // before it sends the next.
            out_.flush();
        }
        return 0;
    }

private:
    static std::vector<std::string> wordsOf(const std::string& line) {
        // Without a '#', find gives npos and substr takes the whole line. A '#' cuts even inside a
        // word: "shot a#1.png" is read as "shot a". Blanks part the words, so a file name with a
        // space in it counts as two arguments.
        std::istringstream stream(line.substr(0, line.find('#')));
        std::vector<std::string> words;
        for (std::string word; stream >> word;) words.push_back(word);
        return words;
    }

    // Chooses the handler by the first word. touch() and shot() serve several commands and look at
    // words[0] again to tell them apart.
    Result execute(const std::vector<std::string>& words) {
        const std::string& command = words[0];
        if (command == "wait") return wait(words);
        if (command == "frames") return frames(words);
        if (command == "tap" || command == "down" || command == "move" || command == "up") return touch(words);
        if (command == "drag") return drag(words);
        if (command == "key") return key(words);
        if (command == "dump") return withoutArguments(words, [this] { dump(); });
        if (command == "store") return withoutArguments(words, [this] { store(); });
        if (command == "urls") return withoutArguments(words, [this] { urls(); });
        if (command == "labels") return withoutArguments(words, [this] { labels(); });
        if (command == "shot" || command == "shot-behind-text") return shot(words);
        if (command == "size") return size(words);
        if (command == "open") return open(words);
        // A wrong argument count already holds a Stop, which value_or keeps; the nullopt of a good
        // line becomes the quiet Stop. So `quit` ends with 0 and `quit now` with 2.
        if (command == "quit") return expectArguments(words, 0, "no arguments").value_or(Stop{0, ""});
        return badLine("unknown command \"" + command + "\"");
    }

    // `count` leaves out the command itself: `drag` asks for 5 and needs 6 words. Run it before
    // indexing `words` or the parsed values.
    static Result expectArguments(const std::vector<std::string>& words, std::size_t count, const std::string& usage) {
        if (words.size() != count + 1) return badLine(words[0] + " takes " + usage);
        return std::nullopt;
    }

    // Runs `action` only after the count is checked, so `dump x` prints no dump and ends the
    // script with status 2.
    template <class Action>
    static Result withoutArguments(const std::vector<std::string>& words, Action action) {
        if (Result failure = expectArguments(words, 0, "no arguments")) return failure;
        action();
        return std::nullopt;
    }

    Result wait(const std::vector<std::string>& words) {
        std::vector<float> seconds;
        if (Result failure = expectArguments(words, 1, "one argument: seconds")) return failure;
        if (Result failure = parseFloats(words, seconds)) return failure;
        if (seconds[0] < 0 || seconds[0] > LONGEST_STEP_SECONDS) return badLine("wait: seconds must be 0 to 3600");
        // `wait 0.5` steps 30 frames at once, without waiting in real time; `wait 0` asks for
        // none.
        engine::fixedSteps(framesFor(seconds[0]));
        return std::nullopt;
    }

    Result frames(const std::vector<std::string>& words) {
        if (Result failure = expectArguments(words, 1, "one argument: a frame count")) return failure;
        int count = 0;
        // The limit is the longest wait in frames, 3600 s * 60 = 216000, the number the message
        // spells out. Change both together.
        if (!parseCount(words[1], count) || count > framesFor(LONGEST_STEP_SECONDS))
            return badLine("frames: \"" + words[1] + "\" is not a frame count from 0 to 216000");
        engine::fixedSteps(count);
        return std::nullopt;
    }

    // Scripts speak in design coordinates, while the event dispatcher is given pixels.
    static engine::Vec2 toPixels(float x, float y) {
        return engine::Director::instance().getView()->designToPixel(engine::Vec2(x, y));
    }

    // `down`, `move` and `up` only send their event; the script must step frames itself with
    // `wait` or `frames`. `tap` steps its own.
    Result touch(const std::vector<std::string>& words) {
        std::vector<float> xy;
        if (Result failure = expectArguments(words, 2, "two arguments: X Y")) return failure;
        if (Result failure = parseCoordinates(words, 2, xy)) return failure;
        engine::EventDispatcher& events = engine::Director::instance().getEventDispatcher();
        const engine::Vec2 at = toPixels(xy[0], xy[1]);
        const std::string& command = words[0];
        if (command == "down") events.touchBegan(TOUCH_ID, at);
        if (command == "move") events.touchMoved(TOUCH_ID, at);
        if (command == "up") events.touchEnded(TOUCH_ID, at);
        if (command == "tap") {
            events.touchBegan(TOUCH_ID, at);
            // One frame between press and release lets the game run while the finger is down; the
            // one after the release lets it react before the next line.
            engine::fixedSteps(1);
            events.touchEnded(TOUCH_ID, at);
            engine::fixedSteps(1);
        }
        return std::nullopt;
    }

    // Down at the start (one frame), a move every frame along the line for S seconds, up at the
    // end (one frame).
    Result drag(const std::vector<std::string>& words) {
        std::vector<float> v;
        if (Result failure = expectArguments(words, 5, "five arguments: X1 Y1 X2 Y2 S")) return failure;
        if (Result failure = parseCoordinates(words, 4, v)) return failure;
        float seconds = 0;
        if (!parseFloat(words[5], seconds)) return badLine("drag: \"" + words[5] + "\" is not a number");
        // The duration joins the four coordinates as v[4]. It is parsed apart from them because it
        // is a plain number and not a coordinate.
        v.push_back(seconds);
        if (v[4] < 0 || v[4] > LONGEST_STEP_SECONDS) return badLine("drag: seconds must be 0 to 3600");
        engine::EventDispatcher& events = engine::Director::instance().getEventDispatcher();
        const engine::Vec2 from(v[0], v[1]), to(v[2], v[3]);
        // At least one move, so a drag of 0 s still reaches its end and the division below has no
        // zero divisor. A drag of 0.5 s makes 30 moves and takes 32 frames with the press and the
        // release.
        const int moves = std::max(1, framesFor(v[4]));
        events.touchBegan(TOUCH_ID, toPixels(from.x, from.y));
        engine::fixedSteps(1);
        for (int i = 1; i <= moves; ++i) {
            // Counting from 1 puts the last move exactly on the end point, before the touch is
            // lifted there. From x = 100 to 200 in 0.05 s there are 3 moves, to about 133.3, 166.7
            // and 200.
            const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / moves);
            events.touchMoved(TOUCH_ID, toPixels(at.x, at.y));
            engine::fixedSteps(1);
        }
        events.touchEnded(TOUCH_ID, toPixels(to.x, to.y));
        engine::fixedSteps(1);
        return std::nullopt;
    }

    Result key(const std::vector<std::string>& words) {
        if (Result failure = expectArguments(words, 1, "one argument: back")) return failure;
        if (words[1] != "back") return badLine("key: unknown key \"" + words[1] + "\" (only back)");
        // Only the release is sent, with no press before it and no frame after it; the script
        // steps on with `wait` or `frames`.
        engine::Director::instance().getEventDispatcher().keyReleased(engine::KeyCode::BACK);
        return std::nullopt;
    }

    void dump() {
        // Without a running scene the command prints nothing and the script goes on.
        if (const engine::Scene* scene = engine::Director::instance().getRunningScene()) dumpScene(*scene, out_);
    }

    void labels() {
        if (const engine::Scene* scene = engine::Director::instance().getRunningScene()) listLabels(*scene, out_);
    }

    void store() {
        for (const auto& [key, value] : engine::KeyValueStore::instance().entries())
            out_ << key << '=' << value << '\n';
    }

    void urls() {
        // Listing does not clear the addresses, so a second `urls` repeats those of the first.
        for (const std::string& url : keptURLs()) out_ << "url=" << url << '\n';
    }

    // The frame takes a new size as a resized window's would, between two frames.
    Result size(const std::vector<std::string>& words) {
        if (Result failure = expectArguments(words, 1, "one argument: WxH")) return failure;
        int width = 0, height = 0;
        if (!parseFrameSize(words[1], width, height))
            return badLine("size: \"" + words[1] + "\" is not a frame size such as 1080x2340");
        // The offscreen framebuffer is left alone here; prepareFramebuffer() compares sizes at the
        // next shot and resizes it then.
        engine::Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
        return std::nullopt;
    }

    // Shows one of the screens that no flow of the game opens (the monkey opens them too).
    static Result open(const std::vector<std::string>& words) {
        // Without an application the list stays empty, and whatever name the script gives is
        // refused.
        const engine::Application* app = engine::Application::getInstance();
        const std::vector<engine::UnreachedScreen> screens =
            app ? app->unreachedScreens() : std::vector<engine::UnreachedScreen>();
        // Joined before the checks because both error messages list the names, as in "first,
        // second".
        std::string names;
        for (const engine::UnreachedScreen& screen : screens) names += (names.empty() ? "" : ", ") + std::string(screen.name);
        if (Result failure = expectArguments(words, 1, "one argument: a screen (" + names + ")")) return failure;
        const auto screen = std::find_if(screens.begin(), screens.end(),
                                         [&](const engine::UnreachedScreen& s) { return words[1] == s.name; });
        if (screen == screens.end()) return badLine("open: no screen \"" + words[1] + "\" (" + names + ")");
        engine::Director::instance().replaceScene(screen->build());
        // Steps the game once after the replacement, so a tap or a dump on the next line does not
        // come before the new scene has had a frame.
        engine::fixedSteps(1);
        return std::nullopt;
    }

    // The offscreen framebuffer, made on the first shot and resized with the frame.
    Result prepareFramebuffer() {
        const engine::Size frame = engine::Director::instance().getView()->getFrameSize();
        const int width = static_cast<int>(frame.width), height = static_cast<int>(frame.height);
        // An unchanged size keeps the framebuffer as it is, together with the last shot's pixels
        // that changed_ builds on.
        if (gl_ && width == glWidth_ && height == glHeight_) return std::nullopt;
        if (gl_ && !gl_->resize(width, height)) return Stop{1, "shot: no framebuffer of the frame's size"};
        if (!gl_) {
            // Held locally until create() succeeds, so a non-null gl_ means a working context.
            // changed_ refers to the renderer inside it and is made only afterwards; a later
            // resize keeps that same renderer, so the reference stays good.
            auto gl = std::make_unique<OffscreenGL>();
            if (!gl->create(width, height)) return Stop{1, "shot: no OpenGL context to draw with"};
            gl_ = std::move(gl);
            changed_ = std::make_unique<engine::ChangedAreaRenderer>(*gl_->renderer());
        }
        // Recorded only after success, so these tell the size the framebuffer really has.
        glWidth_ = width;
        glHeight_ = height;
        return std::nullopt;
    }

    Result shot(const std::vector<std::string>& words) {
        if (Result failure = expectArguments(words, 1, "one argument: FILE")) return failure;
        engine::Director& director = engine::Director::instance();
        // Must come before changed_ is used below, since it is null until the first framebuffer
        // exists.
        if (Result failure = prepareFramebuffer()) return failure;
        // Only a shot draws: frames in between are visited without a renderer, so GL work
        // never piles up unflushed however long the script runs. The framebuffer keeps the
        // last shot, so a shot redraws only where it differs from that one.
        director.setRenderer(changed_.get());
        // This switch is shared by all labels, so it is on for this one drawing and put back right
        // after; otherwise later plain shots would lack their text too.
        engine::Label::setGlyphFillHidden(words[0] == "shot-behind-text");
        director.drawScene();
        engine::Label::setGlyphFillHidden(false);
        // Taken away before the file is written, so a failed write does not leave the renderer
        // set.
        director.setRenderer(nullptr);
        if (!gl_->writePNG(words[1])) return Stop{1, "shot: cannot write \"" + words[1] + "\""};
        return std::nullopt;
    }

    // One finger for the whole script: `down`, `move` and `up` on separate lines continue the same
    // touch.
    static constexpr int TOUCH_ID = 0;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<OffscreenGL> gl_;  // made on the first shot
    // Declared after gl_ so that it is destroyed first, while the renderer it refers to still
    // exists.
    std::unique_ptr<engine::ChangedAreaRenderer> changed_;  // in front of gl_'s renderer
    int glWidth_ = 0, glHeight_ = 0;
};

// --- 2. start, run, free ----------------------------------------------------------------

int runScriptOption(const RunOptions& options) {
    // The order decides which option wins: monkey inputs come before a script, and with neither
    // the game simply runs for 600 frames.
    if (options.monkeyInputs > 0) return runMonkey(options, std::cout);
    if (options.scriptPath.empty()) {
        engine::fixedSteps(FRAMES_WITHOUT_SCRIPT);
        return 0;
    }
    // Standard input is read a line at a time as it arrives, whereas a script file is loaded whole
    // before its first command runs.
    if (options.scriptPath == "-") return runScript(std::cin, std::cout, std::cerr, options);
    const std::string path = engine::absolutePath(options.scriptPath);
    engine::FileUtils& files = engine::FileUtils::instance();
    if (!files.isFileExist(path)) {
        std::cerr << "cannot read the script \"" << options.scriptPath << "\"\n";
        return 2;
    }
    std::istringstream script(files.getString(path));
    return runScript(script, std::cout, std::cerr, options);
}


}  // namespace

// The runner is a temporary, so its GL context and framebuffer are freed before this returns, and
// thus before runHeadless() shuts the engine down. Another call starts with no framebuffer.
int runScript(std::istream& script, std::ostream& out, std::ostream& err, const RunOptions& /*options*/) {
    return ScriptRunner(out, err).run(script);
}

int runHeadless(engine::Application& app, const RunOptions& options) {
    // Lives in this function so that it outlasts shutDownEngine() below.
    engine::View view;
    if (!prepareEngine(options, view)) return 1;
    // Set before the application's own code runs, so an address opened while the game starts is
    // kept as well.
    keepURLsInsteadOfOpening();
    app.initGLContextAttrs();
    startPreloads(app, options);
    // Stands as the exit status when the game does not start; otherwise the script, the monkey or
    // the plain run replaces it.
    int status = 1;
    if (startGame(app, options)) {
        // As in a window, the first frame enters and draws the first scene before any input,
        // so a script may begin with a tap or a dump.
        engine::fixedSteps(1);
        status = runScriptOption(options);
    } else
        engine::logTagged("main", "the application did not start");
    // Everything goes, so a sanitizer run sees no leak.
    engine::shutDownEngine();
    // Comes after the shutdown, so an address opened while the game is torn down still launches
    // nothing.
    stopKeepingURLs();
    return status;
}

}  // namespace platform
