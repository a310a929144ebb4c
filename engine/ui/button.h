#pragma once
// A push button: normal, pressed (while held) and disabled looks, from image files or sprite frames.
#include <string>

#include "engine/nodes/sprite.h"
#include "engine/ui/widget.h"

namespace engine {

enum class TextureResType { LOCAL, PLIST };  // an image file, or a sprite-frame name

// Swaps one look of a widget: removes `old` from `owner` and adds a sprite of `name` at
// `zOrder`. An empty name gives no look; a missing image gives none too (the sprite logs it).
Sprite* replaceLook(Node* owner, Sprite* old, const std::string& name, TextureResType type, int zOrder);

class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    const char* className() const override { return "Button"; }

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setEnabled(bool enabled) override;

protected:
    Button() = default;
    void onPressStateChanged() override;
    void updateLook();
    Sprite* normal_ = nullptr;    // children
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace engine
