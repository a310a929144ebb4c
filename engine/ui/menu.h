#pragma once
// A menu of image and text items; a tap (press and release on the same item) runs its callback.
// Items are widgets: they press, follow the finger, cancel and ignore touches while disabled
// or hidden as every widget does, the front item first where items overlap.
#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/sprite.h"
#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

class MenuItem : public Widget {
public:
    using Callback = std::function<void(Node* sender)>;
    bool init() override;
    const char* className() const override { return "MenuItem"; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

protected:
    MenuItem() = default;
    void releaseUpEvent() override;  // runs the callback
    Callback callback_;
};

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage, Callback callback);
    // Looks made elsewhere (e.g. from sprite frames); either may be null.
    static MenuItemImage* createWithSprites(Sprite* normal, Sprite* selected, Callback callback);
    const char* className() const override { return "MenuItemImage"; }

private:
    MenuItemImage() = default;
    void onPressStateChanged() override;  // the selected look while held, where there is one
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

private:
    Menu() = default;
    ~Menu() override = default;
};

}  // namespace engine
