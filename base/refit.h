#pragma once
// Keeps what a screen laid out from the visible area in place when the frame changes shape
// (a desktop window resized, full screen toggled) while the screen is showing.
#include <functional>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

// One of VisibleRect's named points (VisibleRect::top, VisibleRect::rightTop, ...).
using VisiblePoint = engine::Vec2 (*)();

// Runs `layout` whenever the frame is refitted, for as long as `node` lives.
void onRefit(engine::Node* node, std::function<void()> layout);
// Moves `node` by as much as `point` moves whenever the frame is refitted, so that whatever
// stood at an offset from it keeps that offset (and any move of its own under way).
void followPoint(engine::Node* node, VisiblePoint point);
// Moves what `child` places on the screen by `shift` (in its parent's points): a holder layer
// (a layer at the screen's corner, as the image buttons have) has its content moved instead.
void shiftPlaced(engine::Node* child, engine::Vec2 shift);
// Runs `place`, which adds children to `parent`, and makes each child it added follow `point`.
void placeFollowing(engine::Node* parent, VisiblePoint point, const std::function<void()>& place);
