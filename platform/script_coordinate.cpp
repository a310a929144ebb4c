/*
 * Resolves a scripted coordinate, either a plain number or an edge of the safe area plus a signed
 * offset.
 */
#include "platform/script_coordinate.h"

#include <cmath>

#include "engine/base/real_text.h"
#include "engine/render/view.h"

namespace platform {

namespace {

std::optional<float> finiteNumber(const std::string& word) {
    const std::optional<double> value = engine::realFromText(word);
    // Checked after narrowing, because a finite double such as 1e39 becomes infinite as a float.
    if (!value || !std::isfinite(static_cast<float>(*value))) return std::nullopt;
    return static_cast<float>(*value);
}

}  // namespace

std::optional<float> scriptCoordinate(const std::string& word, const engine::View& view) {
    // Tried first so that "-20" is a number and not an offset without an edge.
    if (const std::optional<float> number = finiteNumber(word)) return number;
    // "top-50" splits into "top" and -50; with the area's top at 1334 that gives 1284.
    const std::size_t sign = word.find_first_of("+-");
    if (sign == std::string::npos) return std::nullopt;
    // The strict reading takes no leading '+'.
    const std::optional<float> offset = finiteNumber(word.substr(word[sign] == '+' ? sign + 1 : sign));
    if (!offset) return std::nullopt;
    const engine::Rect area = view.getSafeAreaRect();
    const std::string edge = word.substr(0, sign);
    if (edge == "left") return area.minX() + *offset;
    if (edge == "right") return area.maxX() + *offset;
    if (edge == "bottom") return area.minY() + *offset;
    if (edge == "top") return area.maxY() + *offset;
    return std::nullopt;
}

}  // namespace platform
