#pragma once
// What every backend does before the first frame: resource search paths, the writable
// directory, the language, the random seed, the view and the audio backend.
#include "engine/render/view.h"
#include "platform/platform.h"

namespace platform {

// Sets up the engine for `options` with `view` as the director's view (frame size applied),
// and the audio backend unless `withAudio` is false (the browser opens its audio after the
// first frame); its device opens later, in frame(). Returns false (with a log line) when the
// resources cannot be found.
bool prepareEngine(const RunOptions& options, engine::View& view, bool withAudio = true);
// Starts the work that can run while the window and GL context are made: the install check and
// the application's own preloads, on one worker until startGame. Called after prepareEngine,
// before the window is made.
void startPreloads(engine::Application& app, const RunOptions& options);
// The frame function of a native backend: the engine's frame, and in the frame after a first
// scene has been replaced and the new one drawn, the audio device starts opening on a worker. The start-up's
// scene plays nothing; the first sound asked for is that of a touch on the screen after it.
bool frame(float dt);
// The resource folder: options.resourceDir, else "resources" next to the executable, else the
// installed data folder relative to the executable.
std::string resourceDirectory(const RunOptions& options);

}  // namespace platform
