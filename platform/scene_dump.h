#pragma once
// The running scene as text, one node a line, two spaces of indent a level, fields in a fixed
// order so that scripts can grep for them:
//   Label tag=123 name="" pos=(375.0,667.0) world=(375.0,667.0) visible=1 opacity=255
//         color=(255,255,255) z=0 text="あ" box=(350.0,640.0,400.0,694.0)
// pos is in the parent's points, world in design points of the screen; box is the node's
// content rectangle in design points (left, bottom, right, top), as drawn. The headless
// runner's `dump` and the browser build print the same text, so their runs can be compared.
#include <ostream>
#include <string>

namespace engine {
class Node;
}

namespace platform {

void dumpScene(const engine::Node& scene, std::ostream& out);

// The dump's own forms, for other listings of the scene: a text in double quotes with \n, \r,
// \t, \" and \\ escaped, and a node's box as "(left,bottom,right,top)".
std::string quoted(const std::string& text);
std::string worldBox(const engine::Node& node);

}  // namespace platform
