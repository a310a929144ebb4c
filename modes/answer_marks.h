#pragma once
// The marks of an answered question, which do not rest on colour alone: the right card turns
// green with a ✓, a wrong pick turns red with a ✗, and the text of both turns dark so that it
// reads on the tint (at least 4.5:1).
class CardSprite;

void markRightCard(CardSprite* card);
void markWrongCard(CardSprite* card);
