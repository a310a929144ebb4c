/*
 * Keeps a retained tree of nodes, works out where and how each one is shown, and passes lifecycle
 * and draw calls down through it. Adding or removing a child changes the list, the parent pointer
 * and the reference count together, and the list is sorted only when its order is needed. Setters
 * of shown fields mark the frame as changed only when the value differs. Opacity and colour are
 * pushed down into stored displayed values, while transforms are computed from the fields on
 * request. Entering the running scene resumes actions and schedules, exiting pauses them, and
 * cleanup or destruction removes them.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/base/frame_change.h"
#include "engine/base/log.h"
#include "engine/render/render_context.h"
#include "engine/scene/director.h"

// Sections: 1. life and tree, 2. geometry, 3. look, 4. actions and schedules, 5. lifecycle, 6. drawing.

namespace engine {

namespace {

constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;
// Shares the key space of schedule(): a callback scheduled under this same key would replace the
// node's update entry.
constexpr const char* UPDATE_KEY = "__update";

// Global arrival counter: among children of equal z, the one added first is drawn first.
std::uint64_t nextArrival() {
    static std::uint64_t arrival = 0;
    return ++arrival;
}

// Multiplies two 0..255 values as fractions of 255, rounding down: 128 under 128 gives 16384 / 255
// = 64, and a parent of 255 leaves the own value as it is.
std::uint8_t mix(std::uint8_t own, std::uint8_t parent) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(own) * parent / 255);
}

Color3B mix(Color3B own, Color3B parent) {
    return {mix(own.r, parent.r), mix(own.g, parent.g), mix(own.b, parent.b)};
}

// Sets a field that the frame shows; a new value means the next frame differs.
template <class T>
void assignShown(T& field, const T& value) {
    if (field == value) return;
    field = value;
    markFrameChanged();
}

ActionManager& actions() { return Director::instance().getActionManager(); }
Scheduler& scheduler() { return Director::instance().getScheduler(); }

}  // namespace

// --- 1. life and tree -------------------------------------------------------------------

Node* Node::create() { return initAndAutorelease(new Node()); }

Node::Node() = default;

// Children get no exit or cleanup call here; they only lose their parent and one reference. The
// parent pointer is cleared before the release because a child held elsewhere lives on and must
// not point at a dead node.
Node::~Node() {
    // Whatever still points at this node (actions, schedules, listeners) must not outlive it.
    Director& director = Director::instance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAllFor(this);
    director.getEventDispatcher().removeListenersForNode(this);
    std::vector<Node*> children;
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_);
}

// The other overloads end up in this one through a virtual call, so an override of it sees every
// add. A null child is ignored, and a child that already has a parent is refused, not moved.
void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_ || child == this) {
        logTagged("scene", "addChild: the %s already has a parent", child->className());
        return;
    }
    // The tree's own reference, given back in removeChild, removeAllChildrenWithCleanup or the
    // destructor.
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // The child's displayed values may stem from an earlier parent or from none, so they are
    // worked out again; 255 and WHITE mean that the parent has no influence.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Under a running parent both enter hooks follow at once. Otherwise the child waits until the
    // parent's own onEnter reaches it.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the add, so that the child's onEnter, which may run inside it, already sees the
    // tag.
    if (child) child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->name_ = name;
    addChild(child, localZOrder);
}

// Neither retains the child nor sets its parent; the caller must have done both.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextArrival();
    children_.push_back(child);
    childrenDirty_ = true;
    markFrameChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    RefPtr<Node> keep(child);  // exit hooks may drop other references
    // The exit hooks and cleanup run while the child is still attached, so they can still reach
    // its parent.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The hooks may have changed the children; look the child up afterwards.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A hook has already removed the child and given back the tree's reference; a second release
    // would be one too many.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
    markFrameChanged();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
    else
        logTagged("scene", "removeChildByTag: no child with tag %d", tag);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

// The list is emptied before any hook runs. Children added by a hook land in the new list and
// stay, and a hook that removes a sibling still waiting here finds it missing from the list, so it
// is released once, below.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(children_);
    if (!children.empty()) markFrameChanged();
    for (Node* child : children) {
        if (child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed by the time the call returns,
    // so touch no member after it.
    if (parent_) parent_->removeChild(this, cleanup);
}

// Searches direct children only. With duplicate tags the one drawn first wins, that is, lowest z
// and then earliest added.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

// Returns the live list, not a copy: adding or removing children while looping over it invalidates
// the loop.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Arrival numbers are unique, so no two children compare equal and std::sort need not be
    // stable. Children added with z 1, 0, 1 come out as second, first, third.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The arrival number stays, so a node that returns to an earlier z also returns to its old
    // place among its equals.
    if (parent_) parent_->childrenDirty_ = true;
    markFrameChanged();
}

// --- 2. geometry ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { assignShown(position_, position); }

void Node::setAnchorPoint(const Vec2& anchor) { assignShown(anchorPoint_, anchor); }

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { assignShown(ignoreAnchor_, ignore); }

void Node::setContentSize(const Size& size) { assignShown(contentSize_, size); }

void Node::setScale(float scale) {
    // Writes the fields directly, so overrides of setScaleX and setScaleY are not called, unlike
    // in the two-argument form.
    assignShown(scaleX_, scale);
    assignShown(scaleY_, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { assignShown(scaleX_, scaleX); }

void Node::setScaleY(float scaleY) { assignShown(scaleY_, scaleY); }

void Node::setRotation(float degrees) { assignShown(rotationZ_, degrees); }

void Node::setRotation3D(const Vec3& degrees) { assignShown(rotation3D_, degrees); }

void Node::setRotationSkewY(float degrees) { assignShown(rotationSkewY_, degrees); }

// position * [anchor offset when ignored] * rotation about y, x * in-plane rotation * skew * scale
// * -anchor. The in-plane part is built directly; the 3D turn only when there is one.
Mat4 Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // Adding the anchor here cancels the -anchor at the end when nothing is scaled or turned. Size
    // 100 x 40, anchor (0.5, 0.5) and position (10, 10) give origin (60, 30), and the content
    // starts at (60 - 50, 30 - 20) = (10, 10).
    const Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;

    // In-plane rotation is clockwise; the skew turns the x axis clockwise by rotationSkewY.
    float a = scaleX_, b = 0, c = 0, d = scaleY_;  // columns (a, b) and (c, d)
    // Only the x column turns; the y column keeps (0, scaleY). At 180 degrees a becomes -scaleX
    // and b about 0, a horizontal mirror.
    if (rotationSkewY_ != 0) {
        const float skew = rotationSkewY_ * DEGREES_TO_RADIANS;
        b = -std::sin(skew) * scaleX_;
        a = std::cos(skew) * scaleX_;
    }
    const float spin = rotationZ_ + rotation3D_.z;
    if (spin != 0) {
        // The angle is negated because the formulas turn counter-clockwise: at 90 degrees the x
        // axis (1, 0) becomes (0, -1), pointing down. The new values go into temporaries since
        // each pair needs both old ones.
        const float r = -spin * DEGREES_TO_RADIANS, cr = std::cos(r), sr = std::sin(r);
        const float a2 = cr * a - sr * b, b2 = sr * a + cr * b;
        const float c2 = cr * c - sr * d, d2 = sr * c + cr * d;
        a = a2, b = b2, c = c2, d = d2;
    }
    Mat4 planar;
    planar.m[0] = a;
    planar.m[1] = b;
    planar.m[4] = c;
    planar.m[5] = d;
    // Moves the anchor to zero after scale and rotation: with scale 2 and anchor (50, 20) the
    // offset is (-100, -40).
    planar.m[12] = -(a * anchor.x + c * anchor.y);
    planar.m[13] = -(b * anchor.x + d * anchor.y);
    if (rotation3D_.x == 0 && rotation3D_.y == 0) {
        planar.m[12] += origin.x;
        planar.m[13] += origin.y;
        return planar;
    }
    // The origin is added only after the 3D turn, so the node turns about its anchor; added
    // earlier, the position itself would swing round the axis. The x turn applies first, then the
    // y turn.
    Mat4 turned = rotation3D_.x == 0 ? Mat4::rotationY(rotation3D_.y) * planar
                                     : Mat4::rotationY(rotation3D_.y) * Mat4::rotationX(rotation3D_.x) * planar;
    turned.m[12] += origin.x;
    turned.m[13] += origin.y;
    return turned;
}

Mat4 Node::getNodeToWorldTransform() const {
    Mat4 transform = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first and the
    // root's last. Nothing is cached: the cost grows with depth on every call.
    for (const Node* p = parent_; p; p = p->parent_) transform = p->getNodeToParentTransform() * transform;
    return transform;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().transformRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- 3. look -------------------------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

void Node::setVisible(bool visible) { assignShown(visible_, visible); }

void Node::setOpacity(std::uint8_t opacity) {
    // The own value is kept apart from the displayed one, so a parent's fade never overwrites it
    // and it comes back when the parent does.
    realOpacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    assignShown(displayedOpacity_, mix(realOpacity_, parentOpacity));
    // The parent's value stops at a node that does not cascade: its children keep what they had,
    // worked out against 255.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    assignShown(displayedColor_, mix(realColor_, parentColor));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // Switching off feeds the children 255, which brings back their own opacity; this node's
    // displayed value does not change.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- 4. actions and schedules --------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node outside the running scene is added paused; onEnter resumes it.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actions().removeAction(action); }

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    scheduler().schedule(this, std::move(callback), interval, key);
}

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node, which is why the destructor has to
    // unschedule it. Calling again replaces the entry under the same key, so update() does not run
    // twice a frame.
    schedule([this](float dt) { update(dt); }, 0, UPDATE_KEY);
}

void Node::unscheduleUpdate() { unschedule(UPDATE_KEY); }

bool Node::isUpdateScheduled() const { return isScheduled(UPDATE_KEY); }

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }

// Also ends scheduleUpdate(), whose entry is an ordinary one under UPDATE_KEY.
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllFor(this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

double Node::secondsSinceLastCall(const std::string& key) const {
    return scheduler().secondsSinceLastCall(this, key);
}

// --- 5. lifecycle ----------------------------------------------------------------------------

namespace {

// Hooks may add or remove children; walk a retained copy.
template <class Hook>
void forEachChild(const std::vector<Node*>& children, Hook hook) {
    // The references keep a child alive for the whole loop even if a sibling's hook removes it.
    // Children added meanwhile are not visited.
    std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
    for (const RefPtr<Node>& child : snapshot) hook(child.get());
}

}  // namespace

void Node::onEnter() {
    // Set before the children are walked, so that a child added by one of their hooks is entered
    // by addChild.
    running_ = true;
    actions().resumeTarget(this);
    scheduler().resumeTarget(this);
    forEachChild(children_, [](Node* child) {
        // A child that a hook removed and added again has already been entered by addChild; the
        // check prevents a second onEnter.
        if (!child->running_) child->onEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild(children_, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    forEachChild(children_, [](Node* child) {
        if (child->running_) child->onExit();
    });
    // The reverse of onEnter: children leave first, while this node still counts as running.
    // Actions and schedules are only paused, so a node removed without cleanup carries on with
    // them when it is added again.
    running_ = false;
    actions().pauseTarget(this);
    scheduler().pauseTarget(this);
}

// Leaves the tree and the running flag as they are. A node added again afterwards has to set up
// its actions, schedules and listeners anew.
void Node::cleanup() {
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllFor(this);
    Director::instance().getEventDispatcher().removeListenersForNode(this);
    forEachChild(children_, [](Node* child) { child->cleanup(); });
}

// --- 6. drawing ------------------------------------------------------------------------------

void Node::visit(RenderContext& context, const Mat4& parentTransform) {
    // The whole subtree is skipped, and its nodes keep the draw order of their last visit.
    if (!visible_) return;
    const Mat4 world = parentTransform * getNodeToParentTransform();
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Sorting has put negative z first, so the loop can stop at the first child with z >= 0, and
    // the second loop goes on from the same index. With z -1, 0 and 2 the order is -1, this node,
    // 0, 2.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(context, world);
    drawOrder_ = context.nextDrawOrder();
    draw(context, world);
    for (; i < children_.size(); ++i) children_[i]->visit(context, world);
}

// A plain node still gets its draw order in visit, so listeners bound to it have their place from
// front to back.
void Node::draw(RenderContext& /*context*/, const Mat4& /*worldTransform*/) {}

}  // namespace engine
