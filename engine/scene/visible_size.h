#pragma once
// Screen-sized nodes (scenes, layers) that stay the size of the visible area.
namespace engine {

class Node;

// Gives `node` the visible area's size, and the new one whenever the frame is refitted while
// it still has the old one (a size set since is its own).
void sizeToVisibleArea(Node* node);

}  // namespace engine
