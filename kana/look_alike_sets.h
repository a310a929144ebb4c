#pragma once
// The sets of look-alike kana of the drill, read from "Data/look_alike_sets.txt": one set a
// line, its kana apart by spaces, "#" lines skipped. A kana the table lacks or a set that mixes
// syllabaries is left out with a log line; a missing file gives no sets, with one log line.
#include <string>
#include <vector>

#include "kana/kana_ref.h"

using LookAlikeSet = std::vector<KanaRef>;

std::vector<LookAlikeSet> parseLookAlikeSets(const std::string& text);
std::vector<LookAlikeSet> loadLookAlikeSets();
