#pragma once
// The 27 levels of the chosen syllabary with their stars and locks.
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

class LevelMenuList : public engine::Layer {
public:
    static engine::Scene* scene();
    // Decodes the images and reads the fonts the list shows on worker threads, for its first
    // build to take: the main menu starts it while it waits for a tap, and the list itself, for
    // what nothing started before, while it builds.
    static void preload();
    bool init() override;
    const char* className() const override { return "LevelMenuList"; }

    // Reads the progress and builds the list of levels (entry n holds level n; entry 0 the title).
    void listaNiveles();
    // A tap on an unlocked level chooses it (selection ended); nothing else does.
    void selectedItemEvent(engine::Node* sender, engine::ScrollView::EventType type);
    // No key listener is registered; the hook only logs.
    void onKeyReleased(engine::KeyCode key) override;

protected:
    LevelMenuList() = default;

private:
    engine::Widget* titleEntry(float width) const;
    // Adds the circle to `open` when the level is unlocked.
    engine::Widget* levelEntry(int level, float width, std::vector<engine::Button*>& open) const;
    static void fillVisibleArea(engine::ScrollView* list);
};
