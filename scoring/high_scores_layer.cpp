#include "scoring/high_scores_layer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/refit.h"
#include "base/visible_rect.h"
#include "engine/base/log.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"
#include "engine/text/label.h"

using engine::FileUtils;
using engine::ValueMap;
using engine::Vec2;

namespace {

// "" when the table's name would lead out of the writable directory.
std::string scoreFilePath(const std::string& table) {
    if (!engine::isPlainFileName("score" + table)) {
        engine::log("\"%s\" is not a score table name", table.c_str());
        return "";
    }
    return FileUtils::instance().getWritablePath() + "score" + table + ".plist";
}

// The table's entries; none for a bad name or a damaged file.
ValueMap storedEntries(const std::string& path) {
    return path.empty() ? ValueMap{} : engine::readDictionaryFile(path).value_or(ValueMap{});
}

// The result's text in %g form: equal results share one entry of the table.
std::string resultText(float result) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(result));
    return text;
}

// Entries that are not numbers ("nan" from a damaged file or a NaN result) are left out: they
// have no place in an order and would leave the whole table unsorted.
std::vector<float> sortedResults(const ValueMap& table, bool ascending) {
    std::vector<float> results;
    results.reserve(table.size());
    for (const auto& entry : table) {
        const float value = entry.second.asFloat();
        if (!std::isnan(value)) results.push_back(value);
    }
    if (results.size() < table.size()) {
        engine::log("HighScoresLayer: %zu entries that are not numbers left out", table.size() - results.size());
    }
    if (ascending) {
        std::sort(results.begin(), results.end());
    } else {
        std::sort(results.begin(), results.end(), [](float a, float b) { return a > b; });
    }
    return results;
}

// Whether `format` holds exactly one floating-point conversion (besides any "%%"), the only
// shape that may be handed one double: anything else would read arguments that are not there.
bool takesOneReal(std::string_view format) {
    int conversions = 0;
    for (std::size_t at = format.find('%'); at != std::string_view::npos; at = format.find('%', at)) {
        ++at;
        if (at < format.size() && format[at] == '%') {
            ++at;
            continue;
        }
        at = format.find_first_not_of("-+ #0123456789.", at);  // flags, width and precision
        if (at < format.size() && format[at] == 'l') ++at;      // "%lf" is a double too
        if (at >= format.size() || std::string_view("fFeEgGaA").find(format[at]) == std::string_view::npos)
            return false;
        ++conversions;
        ++at;
    }
    return conversions == 1;
}

// The caller's row format, or "%g" (with a log line) when it is not one floating-point conversion.
std::string safeRowFormat(const std::string& rowFormat) {
    if (takesOneReal(rowFormat)) return rowFormat;
    engine::log("HighScoresLayer: row format \"%s\" is not one floating-point conversion; rows use %%g",
                rowFormat.c_str());
    return "%g";
}

std::string formatRow(const std::string& rowFormat, float value) {
    char text[500];
    std::snprintf(text, sizeof text, rowFormat.c_str(), static_cast<double>(value));
    return text;
}

engine::Label* tableLabel(const std::string& text, const std::string& font, engine::Color3B color, Vec2 position) {
    const auto wrapWidth = static_cast<int>(VisibleRect::getVisibleRect().size.width);
    engine::Label* label = engine::Label::createWithTTF(text, font, 70, engine::Size(),
                                                        engine::TextHAlignment::CENTER);
    label->setMaxLineWidth(static_cast<float>(wrapWidth));
    label->setColor(color);
    label->setPosition(position);
    onRefit(label, [label] {
        label->setMaxLineWidth(static_cast<float>(static_cast<int>(VisibleRect::getVisibleRect().size.width)));
    });
    return label;
}

}  // namespace

bool HighScoresLayer::init() { return ColorLayer::init(); }

void HighScoresLayer::insertar(engine::Node* parent, const std::string& table, float result, bool ascending,
                               const std::string& rowFormat, const std::string& title, const std::string& font,
                               int rows, engine::Color3B color, Vec2 position) {
    auto* layer = engine::initAndAutorelease(new HighScoresLayer());
    parent->addChild(layer, 10000);

    const ValueMap entries = record(table, result);
    layer->addChild(tableLabel(title, font, color, position));
    layer->addChild(tableLabel("________", font, color, Vec2(position.x, position.y - 30)));
    const std::vector<float> results = sortedResults(entries, ascending);
    const std::size_t shown = std::min(results.size(), static_cast<std::size_t>(std::max(rows, 0)));
    const std::string format = safeRowFormat(rowFormat);
    for (std::size_t i = 0; i < shown; ++i) {
        const Vec2 at(position.x, position.y - 120 - 60 * static_cast<float>(i));
        parent->addChild(tableLabel(formatRow(format, results[i]), font, color, at));
    }
}

ValueMap HighScoresLayer::record(const std::string& table, float result) {
    const std::string path = scoreFilePath(table);
    ValueMap entries = path.empty() ? ValueMap{} : engine::dictionaryToRewrite(path);
    const std::string text = resultText(result);
    entries[text] = text;
    if (!path.empty() && !engine::writeDictionaryFile(entries, path))
        engine::log("write plist file failed");
    return entries;
}

float HighScoresLayer::getMaxRecord(const std::string& table, bool ascending) {
    // An absent or damaged file holds no result.
    const std::vector<float> results = sortedResults(storedEntries(scoreFilePath(table)), ascending);
    return results.empty() ? 0 : results.front();
}
