/*
 * Declares a widget that pairs a selected flag with three optional sprites and one listener. A
 * release toggles the flag and reports the new state, while setSelected changes it silently.
 */
#pragma once
// A check box: background, pressed background, tick; each release on it flips the tick.
#include <functional>
#include <string>

#include "engine/ui/button.h"

namespace engine {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    static CheckBox* create();
    bool init() override;
    const char* className() const override { return "CheckBox"; }

    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // There is one listener: a second call replaces the first, and an empty function stops the
    // reports.
    void addEventListener(std::function<void(CheckBox*, EventType)> callback) { callback_ = std::move(callback); }

protected:
    CheckBox() = default;
    void releaseUpEvent() override;
    void onPressStateChanged() override;
    void updateLook();
    // Each of the three stays null until its image is loaded, so test them before use.
    Sprite* background_ = nullptr;  // children
    Sprite* backgroundSelected_ = nullptr;
    Sprite* cross_ = nullptr;
    bool selected_ = false;
    std::function<void(CheckBox*, EventType)> callback_;
};

}  // namespace engine
