#pragma once
// The `labels` command of the headless runner: every label on screen with the size its text
// is seen at, for checks of legibility that need more than the scene dump gives.
#include <iosfwd>

namespace engine {
class Node;
}

namespace platform {

// "labels N", then one line a shown label with text (visible and not transparent up to the
// root), in drawing order of the tree:
//   label size=30.0 inactive=0 box=(350.0,640.0,400.0,694.0) text="あ"
// size is the font size times the label's scale on screen, in design points; inactive=1 marks
// a label on a disabled widget (a control that cannot be used); box as the dump's.
void listLabels(const engine::Node& root, std::ostream& out);

}  // namespace platform
