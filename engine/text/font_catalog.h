#pragma once
// Font files by name, each loaded once for the process and shared by every label that uses
// it. Missing fonts fall back to the default system font with one log line per name.
#include <string>

namespace engine {

class FontFace;

// The system font: Latin letters and digits, of the same family as the bold font.
extern const char* const kDefaultSystemFont;
// Every other font's fallback: the glyphs they lack (kana, kanji).
extern const char* const kFallbackFont;

// A TTF file by name ("" means the default system font). Null only when the default itself
// is missing or broken.
FontFace* fontForFile(const std::string& file);
// Starts reading and checking a TTF file ("": the default system font), and the fallback font,
// on worker threads, for the first label that uses it.
void preloadFontFile(const std::string& file);
// A system font by name: "Font/<name>.ttf" when that file exists, otherwise the default.
FontFace* fontForSystemName(const std::string& name);

}  // namespace engine
