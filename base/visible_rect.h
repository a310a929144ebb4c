/*
 * Static functions return a rectangle and points by value, so callers need no instance and may
 * alter their copies.
 */
#pragma once
// Named points of the visible area in design coordinates.
#include "engine/base/geometry.h"

class VisibleRect {
public:
    static engine::Rect getVisibleRect();
    static engine::Vec2 left();
    static engine::Vec2 right();
    static engine::Vec2 top();
    static engine::Vec2 bottom();
    static engine::Vec2 center();
    static engine::Vec2 leftTop();
    static engine::Vec2 rightTop();
    static engine::Vec2 leftBottom();
    static engine::Vec2 rightBottom();
    static engine::Vec2 centerREAL();
    static engine::Vec2 leftTopREAL();
    static void lazyInit();

    // One rectangle for the whole program, public and writable from anywhere; it needs exactly one
    // definition in a source file.
    static engine::Rect s_visibleRect;
};
