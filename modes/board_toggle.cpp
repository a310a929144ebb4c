/*
 * Builds the button as a nested tree: the label sits on a menu item, the item in a menu, the menu
 * on the board. No on/off state is kept here, so the caller uses the returned label to change text
 * and colour when its action runs.
 */
#include "modes/board_toggle.h"

#include <algorithm>

#include "engine/nodes/sprite.h"
#include "engine/nodes/sprite_frame.h"
#include "engine/text/label.h"
#include "engine/ui/menu.h"

namespace {

constexpr float kTextSize = 30;
constexpr float kTextMargin = 40;  // the button's rounded ends

// Returns null when the cache has no frame of that name.
engine::Sprite* frameSprite(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

}  // namespace

engine::Label* addBoardToggle(engine::Node* board, const std::string& text, engine::Vec2 position,
                              std::function<void()> action) {
    auto* item = engine::MenuItemImage::createWithSprites(frameSprite("boton01.png"), frameSprite("boton01OFF.png"),
                                                          [action = std::move(action)](engine::Node*) { action(); });
    engine::Label* label = engine::Label::createWithTTF(text, "Font/Roboto-Bold.ttf", kTextSize, engine::Size(),
                                                        engine::TextHAlignment::LEFT);
    label->setColor(engine::Color3B::BLACK);
    const engine::Size size = item->getContentSize();
    // A long word of a translation shrinks to the button instead of running over its edges.
    const float room = size.width - kTextMargin, width = label->getContentSize().width;
    // A button 240 wide leaves room for 200, so a text 250 wide is drawn at 0.8; a shorter one
    // keeps its size.
    if (room > 0 && width > room) label->setScale(room / width);
    label->setPosition(size.width / 2, size.height / 2);
    item->addChild(label, 10000);
    engine::Menu* menu = engine::Menu::createWithItems({item});
    menu->setPosition(position);
    board->addChild(menu);
    return label;
}
