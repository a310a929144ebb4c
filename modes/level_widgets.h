#pragma once
// What the level screens (level list, mode choice, learn screen, test, matching game) build
// alike: the dark red background, centred labels, image buttons without an action, two-line card
// faces, the delayed first turn of a card and the round buttons of an end-of-level panel.
#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "kana/symbol.h"

class CardSprite;

namespace engine {
class Node;
}

// The kana kind of the chosen syllabary: Hiragana for mode 1, Katakana otherwise.
tipoSimbol kanaKindOfMode(int mode);

// Adds the opaque dark red background to `screen`.
void addLevelBackground(engine::Node* screen);

engine::Label* systemLabel(const std::string& text, float size, engine::Color3B color);
engine::Label* titleLabel(const std::string& text, float size, engine::Color3B color);  // "Font/Roboto-Bold.ttf"
// Starts reading the fonts of both kinds of label on worker threads, unless they are loaded.
void preloadLabelFonts();

// A container panel of that size that draws nothing: an entry of a scrolling list.
engine::Layout* emptyPanel(float width, float height);

// A push button showing `image` at rest and pressed, with no disabled look and no action.
engine::Button* imageButton(const std::string& image, std::uint8_t opacity, engine::Vec2 scale);

// Puts `upper` just above and `lower` just below `centre` of `parent`, and adds both.
void addStackedLabels(engine::Node* parent, engine::Vec2 centre, engine::Label* upper, engine::Label* lower);

// A round card with a two-line front (black text over red text), read once the card has turned.
CardSprite* labelledCircleCard(engine::Vec2 scale, engine::Vec2 position, const std::string& upper, float upperSize,
                               const std::string& lower, float lowerSize);

// Turns `card` to its front `seconds` after now; queued on `screen`, so it stops with it.
void turnAfter(engine::Node* screen, CardSprite* card, float seconds);

// A round end-of-level panel button with `icon`, at `offset` from the visible centre, on `parent`.
void addPanelButton(engine::Node* parent, const char* icon, engine::Vec2 offset, float iconScale,
                    const std::function<void()>& action);
