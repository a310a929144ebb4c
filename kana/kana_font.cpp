#include "kana/kana_font.h"

#include "engine/files/key_value_store.h"
#include "engine/text/label.h"

const char* const kPenKanaFont = "Font/KleeOne-Regular.ttf";

namespace {

const char* const kGothicKey = "gothic_kana";
constexpr float kPenEnlarging = 1.3f;  // the pen face draws its kana small within the em

// Readings are plain ASCII; every kana starts with a byte above it.
bool holdsKana(const std::string& text) { return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x80; }

}  // namespace

bool penKanaChosen() { return !engine::KeyValueStore::instance().getBoolForKey(kGothicKey, false); }

void choosePenKana(bool pen) { engine::KeyValueStore::instance().setBoolForKey(kGothicKey, !pen); }

engine::Label* kanaLabelIn(bool pen, const std::string& text, float size, engine::Color3B color) {
    engine::Label* label =
        pen ? engine::Label::createWithTTF(text, kPenKanaFont, size * kPenEnlarging, engine::Size(), engine::TextHAlignment::CENTER)
            : engine::Label::createWithSystemFont(text, "", size, engine::Size(), engine::TextHAlignment::CENTER);
    label->setColor(color);
    return label;
}

engine::Label* kanaLabel(const std::string& text, float size, engine::Color3B color) {
    return kanaLabelIn(penKanaChosen() && holdsKana(text), text, size, color);
}
