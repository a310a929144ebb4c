#pragma once
// The face of the kana that teach writing (the learn circles, the test prompt): the pen face,
// whose kana follow the strokes a learner writes, or the gothic one. The learner's choice is kept
// in the store; the pen face until the gothic one is chosen.
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Label;
}

extern const char* const kPenKanaFont;

bool penKanaChosen();
void choosePenKana(bool pen);

// A centred label of `text` in the pen face or the gothic one.
engine::Label* kanaLabelIn(bool pen, const std::string& text, float size, engine::Color3B color);

// A centred label of `text` in the chosen face. A text without kana (a reading) stays in the
// gothic face: the pen face holds only the kana of the kana table.
engine::Label* kanaLabel(const std::string& text, float size, engine::Color3B color);
