#include "engine/ui/menu.h"

#include <utility>

#include "engine/scene/director.h"

namespace engine {

// --- items ----------------------------------------------------------------------------------

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    const Callback callback = callback_;  // a copy: the callback may replace it
    callback(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
    Sprite* selected = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    return createWithSprites(Sprite::create(normalImage), selected, std::move(callback));
}

MenuItemImage* MenuItemImage::createWithSprites(Sprite* normal, Sprite* selected, Callback callback) {
    MenuItemImage* item = initAndAutorelease(new MenuItemImage());
    if (!item) return nullptr;
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setCascadeOpacityEnabled(true);
    item->setCascadeColorEnabled(true);
    item->normal_ = normal;
    if (item->normal_) {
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

void MenuItemImage::selected() {
    MenuItem::selected();
    if (!selectedSprite_) return;
    selectedSprite_->setVisible(true);
    if (normal_) normal_->setVisible(false);
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    if (selectedSprite_) selectedSprite_->setVisible(false);
    if (normal_) normal_->setVisible(true);
}

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    MenuItemLabel* item = initAndAutorelease(new MenuItemLabel());
    if (!item) return nullptr;
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setCascadeOpacityEnabled(true);
    item->setCascadeColorEnabled(true);
    if (label) {
        // The item takes the label's box; the label fills it from the corner.
        label->setAnchorPoint(Vec2());
        label->setPosition(Vec2());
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
    setPosition(Vec2(win.width / 2, win.height / 2));
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    if (!listener_) {
        listener_ = TouchListener::create();
        listener_->setSwallowTouches(true);
        listener_->onTouchBegan = [this](Touch* touch) { return onTouchBegan(touch); };
        listener_->onTouchMoved = [this](Touch* touch) { onTouchMoved(touch); };
        listener_->onTouchEnded = [this](Touch* touch) { onTouchEnded(touch); };
        listener_->onTouchCancelled = [this](Touch*) { onTouchCancelled(); };
    }
    Director::instance().getEventDispatcher().addListener(listener_.get(), this);
}

void Menu::onExit() {
    if (listener_) Director::instance().getEventDispatcher().removeListener(listener_.get());
    onTouchCancelled();
    Node::onExit();
}

bool Menu::onTouchBegan(Touch* touch) {
    if (tracked_ || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracked_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracked_) return;
    // The pressed look follows whether the finger is still on the item it began on.
    if (itemAt(touch->getLocation()) == tracked_.get()) {
        tracked_->selected();
    } else {
        tracked_->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch) {
    if (!tracked_) return;
    const RefPtr<MenuItem> item = std::move(tracked_);
    item->unselected();
    if (itemAt(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled() {
    if (!tracked_) return;
    tracked_->unselected();
    tracked_.reset();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {  // front-most first
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(item->convertToNodeSpace(worldPoint))) return item;
    }
    return nullptr;
}

}  // namespace engine
