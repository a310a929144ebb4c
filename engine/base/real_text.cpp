/*
 * Turns doubles into text and back in two forms: the library's to_chars and from_chars when the
 * feature macro is defined, printf and strtod otherwise. Writing looks for the fewest digits that
 * still read back as the same value; reading fails unless the whole text is consumed.
 */
#include "engine/base/real_text.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string shortestPrintedReal(double value) {
    char text[32];
    // Seventeen significant digits tell any two doubles apart, so a finite value stops by then:
    // 0.1 at precision 1, 1.0 / 3 at 16. NaN equals nothing, so it runs the loop out and keeps the
    // last text.
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// strtod also takes what from_chars refuses (leading blanks, "+", hexadecimal); those are
// turned away first so that both read the same texts.
std::optional<double> strictStrtod(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const std::size_t digits = text[0] == '-' ? 1 : 0;
    if (digits >= text.size()) return std::nullopt;
    const unsigned char first = static_cast<unsigned char>(text[digits]);
    // Letters pass here so that strtod can judge words such as inf and nan.
    if (!std::isdigit(first) && first != '.' && !std::isalpha(first)) return std::nullopt;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

#if defined(__cpp_lib_to_chars)

std::string realToText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::optional<double> realFromText(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

#else

std::string realToText(double value) { return shortestPrintedReal(value); }
std::optional<double> realFromText(const std::string& text) { return strictStrtod(text); }

#endif

}  // namespace engine
