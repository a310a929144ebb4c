#include "engine/base/frame_change.h"

namespace engine {

namespace {

// Raised at start: nothing has been drawn yet.
bool changed = true;

}  // namespace

void markFrameChanged() { changed = true; }

bool isFrameChanged() { return changed; }

void clearFrameChanged() { changed = false; }

}  // namespace engine
