#include "engine/text/font_catalog.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/preloads.h"
#include "engine/files/file_utils.h"
#include "engine/text/font_face.h"

namespace engine {

const char* const kDefaultSystemFont = "Font/Roboto-Medium.ttf";
const char* const kFallbackFont = "Font/VL-Gothic-Regular.ttf";

namespace {

struct Catalog {
    std::map<std::string, std::unique_ptr<FontFace>> faces;  // by full path; null: not a font
    std::set<std::string> reported;                         // names already logged as missing
    Preloads<std::unique_ptr<FontFace>> preloaded;          // by full path
    std::map<std::string, std::string> paths;               // name -> full path, found in `searched`
    std::vector<std::string> searched;
};

// Lives for the process (and is never destroyed) so that no atlas texture outlives the GL
// context only to be freed after it.
Catalog& catalog() {
    static Catalog* instance = new Catalog();
    return *instance;
}

void reportOnce(const std::string& name, const char* format) {
    if (catalog().reported.insert(name).second) logTagged("render", format, name.c_str());
}

// Safe on any thread: `path` is a full path.
std::unique_ptr<FontFace> readFace(const std::string& path) {
    return FontFace::create(FileUtils::instance().getData(path), path);
}

// A found path is kept while the search paths stay the same: every label asks for its font, and
// looking for the file each time was a good part of building a screen.
std::string pathOf(const std::string& name) {
    Catalog& known = catalog();
    const std::vector<std::string>& searched = FileUtils::instance().searchPaths();
    if (searched != known.searched) {
        known.paths.clear();
        known.searched = searched;
    }
    auto found = known.paths.find(name);
    if (found != known.paths.end()) return found->second;
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (!path.empty()) known.paths.emplace(name, path);
    return path;
}

// Resolves the name again when the search paths changed; reads a file only once.
FontFace* load(const std::string& name) {
    std::string path = pathOf(name);
    if (path.empty()) return nullptr;
    auto& faces = catalog().faces;
    auto found = faces.find(path);
    if (found != faces.end()) return found->second.get();
    std::optional<std::unique_ptr<FontFace>> preloaded = catalog().preloaded.take(path);
    FontFace* face = faces.emplace(path, preloaded ? std::move(*preloaded) : readFace(path)).first->second.get();
    if (face && name != kFallbackFont) face->setFallback(load(kFallbackFont));
    return face;
}

FontFace* defaultFont() {
    FontFace* face = load(kDefaultSystemFont);
    if (!face) reportOnce(kDefaultSystemFont, "default font \"%s\" missing or unreadable: labels stay empty");
    return face;
}

}  // namespace

FontFace* fontForFile(const std::string& file) {
    if (file.empty()) return defaultFont();
    if (FontFace* face = load(file)) return face;
    reportOnce(file, "font \"%s\" missing or unreadable, using the default font");
    return defaultFont();
}

void preloadFontFile(const std::string& file) {
    const std::string name = file.empty() ? kDefaultSystemFont : file;
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty() || catalog().faces.count(path)) return;
    catalog().preloaded.start(path, [path] { return readFace(path); });
    if (name != kFallbackFont) preloadFontFile(kFallbackFont);  // load() gives it to every other font
}

FontFace* fontForSystemName(const std::string& name) {
    if (!name.empty()) {
        std::string file = "Font/" + name + ".ttf";
        if (FileUtils::instance().isFileExist(file)) return fontForFile(file);
    }
    return defaultFont();
}

}  // namespace engine
