#include "modes/memory_variant.h"

#include "app/controller.h"
#include "base/refit.h"
#include "base/text_tones.h"
#include "base/visible_rect.h"
#include "engine/files/key_value_store.h"
#include "engine/text/label.h"
#include "kana/card_sprite.h"
#include "modes/board_toggle.h"
#include "services/localized_string.h"
#include "services/sound.h"

namespace {

const char* const kStoreKey = "memory_game";
const engine::Vec2 kToggleRise(0, 72);  // in the free band under the board

}  // namespace

bool memoryVariantOn() { return engine::KeyValueStore::instance().getBoolForKey(kStoreKey, false); }

void addMemoryToggle(engine::Node* board) {
    const bool on = memoryVariantOn();
    const std::string text = LocalizedString(on ? "MemoriaON" : "MemoriaOFF");
    engine::Label* label = nullptr;
    placeFollowing(board, VisibleRect::bottom, [board, &label, &text, on] {
        label = addBoardToggle(board, text, VisibleRect::bottom() + kToggleRise, [on] {
            Sound::playSound("CLICK2", 1.0f);
            engine::KeyValueStore::instance().setBoolForKey(kStoreKey, !on);
            // A game half played with the other rule would time nothing fair: deal anew.
            controller::Play(CS_GAME_LAYER_2, GT_STANDARD);
        });
    });
    label->setColor(on ? kReadingRed : engine::Color3B::BLACK);
}

void hideDownText(const std::vector<CardSprite*>& cards) {
    for (CardSprite* card : cards)
        if (engine::Node* label = card->backSprite->getChildByTag(CardSprite::kBackLabelTag)) label->setVisible(false);
}
