#pragma once
// A coordinate of a scripted touch, as the headless runner's scripts and the browser's script
// player write it: a number of design points, or an edge of the layout area (the view's safe
// area) and a signed offset from it ("top-50", "right-64", "left+30", "bottom+10"), so that
// one script taps the same button on frames of every shape.
#include <optional>
#include <string>

namespace engine {
class View;
}

namespace platform {

// The design coordinate `word` names on `view`'s frame; nullopt when it names none.
std::optional<float> scriptCoordinate(const std::string& word, const engine::View& view);

}  // namespace platform
