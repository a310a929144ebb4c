#pragma once
// Why a level is locked: a tap on a locked circle of the level list shows "pass level N first"
// (N: the highest unlocked level) on a dark plate over that circle for a moment. The locked
// buttons stay disabled; the hint watches the list's touches beside them.
#include "engine/scene/node.h"

namespace engine {
class ScrollView;
}

class LockedLevelHint : public engine::Node {
public:
    // Watches the level buttons of `list` (item n holds level n) above `highestUnlocked`.
    static LockedLevelHint* create(engine::ScrollView* list, int highestUnlocked);
    const char* className() const override { return "LockedLevelHint"; }

private:
    LockedLevelHint() = default;
    void listen();
    engine::Node* lockedButtonAt(engine::Vec2 world) const;
    void show(engine::Node* button);

    engine::ScrollView* list_ = nullptr;  // a sibling on the same screen, so it outlives the hint
    int highestUnlocked_ = 1;
    engine::Vec2 touchStart_;
};
