#pragma once
// Reals as text without the locale: the shortest text that reads back as the same double, and
// the strict reading of such text (the whole text, no blanks, no leading "+").
//
// The C++ library's floating-point to_chars/from_chars do this where the library has them;
// some (the browser build's) do not, and there the printf/strtod forms below stand in.
#include <optional>
#include <string>

namespace engine {

std::string realToText(double value);
std::optional<double> realFromText(const std::string& text);

// The stand-ins, always built so that they are tested beside the library's forms:
// %.*g with the fewest digits that read back exactly, and strtod on a checked text.
std::string shortestPrintedReal(double value);
std::optional<double> strictStrtod(const std::string& text);

}  // namespace engine
