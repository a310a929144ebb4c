#pragma once
// A round main-menu button with an icon and a white caption below it (the review round, the
// look-alike drill).
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/ui/button.h"

namespace engine {
class Node;
}

// At `offset` from the middle of the visible bottom edge, beside the button bar; the caption is the localized text of `captionKey`.
// nullptr (logged by the factory) when the button cannot be made.
engine::Button* insertCaptionedMenuButton(engine::Node* menu, const std::string& icon, engine::Vec2 offset,
                                          const std::string& captionKey, const std::function<void()>& action);
