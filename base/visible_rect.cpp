/*
 * Gives the named points that screens are laid out from. Most of them call lazyInit first, which
 * brings the shared s_visibleRect up to date from the view, and then pick a corner, edge middle or
 * centre of it. The y axis points up, so tops use maxY. The REAL variants measure the whole frame
 * from the director's origin and size instead.
 */
#include "base/visible_rect.h"

#include "engine/render/view.h"
#include "engine/scene/director.h"

using engine::Director;
using engine::ResolutionPolicy;
using engine::Vec2;

engine::Rect VisibleRect::s_visibleRect;

void VisibleRect::lazyInit() {
    const engine::View* view = Director::instance().getView();
    // Without a view the rectangle keeps its last value, which before the first fit is the default
    // one.
    if (!view) return;
    switch (view->getResolutionPolicy()) {
    case ResolutionPolicy::EXACT_FIT:
    case ResolutionPolicy::SHOW_ALL:
    case ResolutionPolicy::EXPAND:
        // Follows the safe area on every use, in case the platform reports a new one.
        s_visibleRect = view->getSafeAreaRect();
        break;
    // The zero-size test makes this branch fill the rectangle once; later calls leave it alone,
    // unlike the safe-area branch above.
    case ResolutionPolicy::FIXED_WIDTH:
        // The height under fixed width comes from the frame at first use and is kept.
        if (s_visibleRect.size.width == 0 && s_visibleRect.size.height == 0)
            s_visibleRect = engine::Rect(0, 0, Director::instance().getVisibleSize().width,
                                         view->getDesignResolutionSize().height);
        break;
    default:
        break;
    }
}

// Returns a copy, so a caller that holds on to it does not follow later changes and has to ask
// again after a refit.
engine::Rect VisibleRect::getVisibleRect() {
    lazyInit();
    return s_visibleRect;
}

Vec2 VisibleRect::left() {
    lazyInit();
    return {s_visibleRect.minX(), s_visibleRect.midY()};
}

Vec2 VisibleRect::right() {
    lazyInit();
    return {s_visibleRect.maxX(), s_visibleRect.midY()};
}

Vec2 VisibleRect::top() {
    lazyInit();
    return {s_visibleRect.midX(), s_visibleRect.maxY()};
}

Vec2 VisibleRect::bottom() {
    lazyInit();
    return {s_visibleRect.midX(), s_visibleRect.minY()};
}

// For a rectangle at (50, 0) measuring 700 by 1334 this gives (400, 667).
Vec2 VisibleRect::center() {
    lazyInit();
    return {s_visibleRect.midX(), s_visibleRect.midY()};
}

Vec2 VisibleRect::leftTop() {
    lazyInit();
    return {s_visibleRect.minX(), s_visibleRect.maxY()};
}

Vec2 VisibleRect::rightTop() {
    lazyInit();
    return {s_visibleRect.maxX(), s_visibleRect.maxY()};
}

Vec2 VisibleRect::leftBottom() {
    lazyInit();
    return {s_visibleRect.minX(), s_visibleRect.minY()};
}

Vec2 VisibleRect::rightBottom() {
    lazyInit();
    return {s_visibleRect.maxX(), s_visibleRect.minY()};
}

// The centre of the whole frame, which may reach beyond the visible rectangle at the sides.
Vec2 VisibleRect::centerREAL() {
    // The origin has to be added because it need not be zero: with origin (-100, 0) and size 950
    // by 1334 the centre is (375, 667), whereas half the size alone would give x 475.
    const Director& director = Director::instance();
    const engine::Size size = director.getVisibleSize();
    const Vec2 origin = director.getVisibleOrigin();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

// Differs from leftTop where the frame reaches past the layout area, as on frames wider than the
// widest layout.
Vec2 VisibleRect::leftTopREAL() {
    lazyInit();
    const Director& director = Director::instance();
    const Vec2 origin = director.getVisibleOrigin();
    return {origin.x, origin.y + director.getVisibleSize().height};
}
