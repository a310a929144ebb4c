#pragma once
// Kana that learners take for one another, within one syllabary.
#include <vector>

#include "kana/kana_ref.h"

// The look-alikes of `kana` in its own syllabary, most alike first; none for most kana.
std::vector<KanaRef> lookAlikesOf(const KanaRef& kana);
