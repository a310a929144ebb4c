#pragma once
// The learn screen: the level's kana on a scrolling strip, and the way to its test.
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"

class CardSprite;
class LearnStripPosition;

class LevelMenuLearn : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    const char* className() const override { return "LevelMenuLearn"; }

    // Builds the title, the strip of the level's kana, the test card and the hint.
    void listaNiveles();
    // Any scroll of the strip removes the hint, fades the test card in and wakes the caption.
    void selectedItemEventScrollView(engine::Node* sender, engine::ScrollView::ScrollEventType type);
    // A touch on the test card's place starts the test, seen or not; every touch is claimed.
    bool onTouchBegan(engine::Touch* touch) override;
    // No key listener is registered; the hook only logs.
    void onKeyReleased(engine::KeyCode key) override;

    CardSprite* testCard = nullptr;  // child of the layer; invisible until the strip is scrolled

protected:
    LevelMenuLearn() = default;

private:
    void buildStrip();

    LearnStripPosition* position_ = nullptr;  // child of the layer: the strip's caption
};
