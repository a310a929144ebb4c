#pragma once
// Input events: a touch (one finger or the mouse) and the keys the game listens for.
#include "engine/base/geometry.h"

namespace engine {

class Touch {
public:
    Touch(int id, Vec2 locationInView, Vec2 location)
        : id_(id), inView_(locationInView), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    // Frame pixels, origin top-left, y down (as the window reports them).
    Vec2 getLocationInView() const { return inView_; }
    // Design points of the running scene, origin bottom-left, y up.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 locationInView, Vec2 location) {
        previous_ = location_;
        inView_ = locationInView;
        location_ = location;
    }

private:
    int id_;
    Vec2 inView_;
    Vec2 start_, previous_, location_;
};

enum class KeyCode { BACK, MENU, ENTER, SPACE, OTHER };

}  // namespace engine
