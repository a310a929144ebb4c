#include "kana/kana_memory.h"

#include <algorithm>
#include <ctime>

#include "engine/base/log.h"
#include "engine/files/dictionary_file.h"
#include "engine/files/file_utils.h"

namespace {

// Counts no answers could have made (an edited or damaged file) are brought into range when
// read, so that counting on from them stays defined and the box is one the schedule knows.
constexpr int kMostCount = 1'000'000'000;

std::string testsKey(int mode) { return "TestsTaken_" + std::to_string(mode); }

int testsIn(const engine::ValueMap& memory, int mode) {
    const auto it = memory.find(testsKey(mode));
    return it == memory.end() ? 0 : std::clamp(it->second.asInt(), 0, kMostCount);
}

KanaRecord recordOfValue(const engine::Value& value) {
    const engine::ValueMap& fields = value.asValueMap();
    const auto field = [&fields](const char* key) {
        const auto it = fields.find(key);
        return it == fields.end() ? engine::Value() : it->second;
    };
    KanaRecord record;
    record.asked = std::clamp(field("asked").asInt(), 0, kMostCount);
    record.right = std::clamp(field("right").asInt(), 0, record.asked);
    record.box = std::clamp(field("box").asInt(), 0, kTopBox);
    record.due = field("due").asInt64();
    const engine::Value confused = field("confused");  // held: the loop walks its vector
    for (const engine::Value& id : confused.asValueVector()) record.confusions.push_back(id.asString());
    return record;
}

engine::Value valueOfRecord(const KanaRecord& record) {
    engine::ValueVector confused;
    for (const std::string& id : record.confusions) confused.emplace_back(id);
    return engine::ValueMap{{"asked", record.asked},
                            {"right", record.right},
                            {"box", record.box},
                            {"due", record.due},
                            {"confused", std::move(confused)}};
}

void write(const engine::ValueMap& memory) {
    if (!engine::writeDictionaryFile(memory, KanaMemory::filePath()))
        engine::log("kana memory: \"%s\" could not be written", KanaMemory::filePath().c_str());
}

}  // namespace

namespace KanaMemory {

std::string filePath() { return engine::FileUtils::instance().getWritablePath() + "kana_memory.plist"; }

std::string recordKey(const KanaRef& kana, KanaDirection direction) {
    return kanaId(kana) + (direction == KD_TO_READING ? ":r" : ":k");
}

Records all() {
    Records records;
    for (const auto& [key, value] : engine::dictionaryToRewrite(filePath()))
        if (value.type() == engine::Value::Type::MAP) records[key] = recordOfValue(value);
    return records;
}

KanaRecord recordOf(const Records& records, const KanaRef& kana, KanaDirection direction) {
    const auto it = records.find(recordKey(kana, direction));
    return it == records.end() ? KanaRecord() : it->second;
}

void recordAnswer(const KanaRef& kana, KanaDirection direction, const std::vector<KanaRef>& picked, long long now) {
    engine::ValueMap memory = engine::dictionaryToRewrite(filePath());
    const std::string key = recordKey(kana, direction);
    const auto old = memory.find(key);
    std::vector<std::string> pickedIds;
    for (const KanaRef& wrong : picked) pickedIds.push_back(kanaId(wrong));
    memory[key] = valueOfRecord(afterAnswer(old == memory.end() ? KanaRecord() : recordOfValue(old->second),
                                            pickedIds, now));
    write(memory);
}

void countTest(int mode) {
    engine::ValueMap memory = engine::dictionaryToRewrite(filePath());
    memory[testsKey(mode)] = testsIn(memory, mode) + 1;
    write(memory);
}

int testsTaken(int mode) { return testsIn(engine::dictionaryToRewrite(filePath()), mode); }

long long now() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace KanaMemory
