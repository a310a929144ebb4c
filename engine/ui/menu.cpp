/*
 * Builds tappable image and text items on top of the widget press handling, plus a screen-sized
 * node to hold them. Each factory adds the looks as children and sizes the item to them, because
 * hitTest checks the content size. Widget then drives the item: onPressStateChanged when the
 * highlight flips, releaseUpEvent on a release inside.
 */
#include "engine/ui/menu.h"

#include <utility>

#include "engine/scene/director.h"

namespace engine {

// --- items ----------------------------------------------------------------------------------

bool MenuItem::init() {
    if (!Widget::init()) return false;
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setTouchEnabled(true);
    return true;
}

// Runs the item's callback first and then lets the base report ENDED. The press is already over
// here: handleTouchEnded has cleared the highlight.
void MenuItem::releaseUpEvent() {
    if (callback_) {
        const Callback callback = callback_;  // a copy: the callback may replace it
        callback(this);
    }
    Widget::releaseUpEvent();
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
    // An empty name means no selected look, and a press then leaves the normal sprite showing.
    Sprite* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    return createWithSprites(Sprite::create(normalImage), selected, std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, Callback callback) {
    MenuItemImage* item = initAndAutorelease(new MenuItemImage());
    if (!item) return nullptr;
    item->normal_ = normal;
    if (item->normal_) {
        // Only the normal look sets the touch box. At 200 x 80 both looks are centred on (100,
        // 40), even if the selected one is larger.
        item->setContentSize(item->normal_->getContentSize());
        item->addChild(item->normal_);
    }
    item->selectedSprite_ = selected;
    if (item->selectedSprite_) {
        item->selectedSprite_->setVisible(false);
        item->addChild(item->selectedSprite_);
    }
    const Vec2 centre(item->contentSize_.width / 2, item->contentSize_.height / 2);
    for (Sprite* look : {item->normal_, item->selectedSprite_}) {
        if (look) look->setPosition(centre);
    }
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::onPressStateChanged() {
    if (!selectedSprite_) return;
    selectedSprite_->setVisible(highlighted_);
    if (normal_) normal_->setVisible(!highlighted_);
}

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    MenuItemLabel* item = initAndAutorelease(new MenuItemLabel());
    if (!item) return nullptr;
    if (label) {
        // The item takes the label's box; the label fills it from the corner.
        label->setAnchorPoint(Vec2());
        label->setPosition(Vec2());
        // Measured once, here: the item does not follow a label whose text changes later.
        item->setContentSize(label->getContentSize());
        item->addChild(label);
    }
    item->label_ = label;
    item->setCallback(std::move(callback));
    return item;
}

// --- the menu ---------------------------------------------------------------------------------

Menu* Menu::create() { return createWithItems({}); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = initAndAutorelease(new Menu());
    if (!menu) return nullptr;
    for (MenuItem* item : items) {
        // Null entries are skipped, so the result of a failed create can be passed in.
        if (item) menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    if (!Node::init()) return false;
    // Screen-sized, with its origin at its position: items placed at (0, 0) stand on that point.
    const Size win = Director::instance().getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    // In a 960 x 640 window an item at (0, 0) stands at (480, 320).
    setPosition(Vec2(win.width / 2, win.height / 2));
    return true;
}

}  // namespace engine
