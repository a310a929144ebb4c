#pragma once
// UTF-8 text to code points for layout.
#include <string>

namespace engine {

// Malformed sequences (stray continuation bytes, overlong forms, surrogates, truncated tails)
// become U+FFFD one byte at a time, so broken text still lays out instead of vanishing.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
