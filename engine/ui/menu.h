#pragma once
// A menu of image and text items; a tap (press and release on the same item) runs its callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/node.h"
#include "engine/text/label.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Node* sender)>;
    const char* className() const override { return "MenuItem"; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void activate();  // runs the callback
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    MenuItem() = default;
    Callback callback_;
    bool selected_ = false, enabled_ = true;
};

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Callback callback);
    // Looks made elsewhere (e.g. from sprite frames); either may be null.
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected, Callback callback);
    const char* className() const override { return "MenuItemImage"; }
    void selected() override;
    void unselected() override;

private:
    MenuItemImage() = default;
    Sprite* normal_ = nullptr;
    Sprite* selectedSprite_ = nullptr;
};

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, Callback callback);
    const char* className() const override { return "MenuItemLabel"; }
    Label* getLabel() const { return label_; }

private:
    MenuItemLabel() = default;
    Label* label_ = nullptr;
};

class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    const char* className() const override { return "Menu"; }
    void onEnter() override;
    void onExit() override;

private:
    Menu() = default;
    ~Menu() override = default;
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    // Made on first entry; the menu keeps a reference of its own besides the dispatcher's.
    RefPtr<TouchListener> listener_;
    // The item a held touch began on, held so that it outlives a removal.
    RefPtr<MenuItem> tracked_;
};

}  // namespace engine
