#pragma once
// The marks of an answered question, which do not rest on colour alone: the right card turns
// green with a ✓, a wrong pick turns red with a ✗, and the text of both turns dark so that it
// reads on the tint (at least 4.5:1).
#include <vector>

#include "kana/kana_ref.h"

class CardSprite;

void markRightCard(CardSprite* card);
void markWrongCard(CardSprite* card);

// A wrong pick among `cards`: `wrong` marked wrong, the card of `rightValue` marked right, and the
// kana `wrongKana` added to `picked` unless it is there already.
void markMiss(CardSprite* wrong, const std::vector<CardSprite*>& cards, int rightValue, const KanaRef& wrongKana,
              std::vector<KanaRef>& picked);
