#pragma once
// The scene-graph node: a tree of children with z-order, tags and names, a 2D/3D transform,
// visibility, opacity and colour (optionally cascading to children), actions and schedules.
//
// Ownership: a parent retains its children. Factories hand nodes out autoreleased, so a node
// that nobody adds is freed at the end of the frame.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_counted.h"

namespace engine {

class Action;
class RenderContext;

class Node : public RefCounted {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init() { return true; }
    // Class name for the runner's `dump` ("Node", "Sprite", "Label", ...).
    virtual const char* className() const { return "Node"; }

    // --- tree -------------------------------------------------------------------------
    virtual void addChild(Node* child);  // the child's own z-order (0 unless set)
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup: also stop the child's actions and schedules (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Sorted by z-order; equal z keeps insertion order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);

    // --- geometry -----------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Anchor in unit coordinates of the content size; (0.5, 0.5) centres it on the position.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    // When true the anchor does not move the node (layers, scenes): the unscaled content's origin sits
    // at the position, while scale and rotation still turn about the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // In-plane rotation, degrees clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotationZ_; }
    // 3D rotation in degrees; the game turns cards about the vertical axis with (0, angle, 0).
    // A positive y angle turns the right edge away from the viewer; +-180 shows the back, mirrored.
    void setRotation3D(const Vec3& degrees);
    const Vec3& getRotation3D() const { return rotation3D_; }
    // Skew-rotation of the node's x axis about the vertical: 180 mirrors the node horizontally
    // (a label on a card's mirrored front uses it to read correctly).
    void setRotationSkewY(float degrees);
    float getRotationSkewY() const { return rotationSkewY_; }

    // The node's rectangle in its parent's coordinates (content box through the local transform).
    virtual Rect getBoundingBox() const;
    Mat4 getNodeToParentTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // World coordinates are design points of the running scene.

    // --- look -------------------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Visible itself and through every ancestor.
    bool isVisibleInTree() const;

    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // When on, this node's displayed opacity/colour multiplies into its children's.
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- actions (run by the director's action manager while the node is running) ------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- scheduling ---------------------------------------------------------------------
    // `callback` runs every `interval` seconds (0: every frame) while the node is running;
    // scheduling again under the same key replaces the earlier entry.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, const std::string& key) { schedule(std::move(callback), 0, key); }
    // Calls the virtual update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    double secondsSinceLastCall(const std::string& key) const;  // see Scheduler
    virtual void update(float /*dt*/) {}

    // --- lifecycle ----------------------------------------------------------------------
    // Called when the node (or an ancestor) joins or leaves the running scene. Overrides must
    // call the base. Leaving pauses actions and schedules; entering resumes them.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions and schedules of this node and its subtree, and removes its event listeners.
    virtual void cleanup();

    // --- drawing --------------------------------------------------------------------------
    // Visits the subtree in draw order (children with z < 0, this node, the others), skipping
    // invisible nodes. `parentTransform` maps the parent's space to the world.
    virtual void visit(RenderContext& context, const Mat4& parentTransform);
    // Emits this node's own quads; the base node draws nothing.
    virtual void draw(RenderContext& context, const Mat4& worldTransform);

    // Order in which the last visit reached this node (higher is drawn later, i.e. in front).
    // Touch listeners bound to nodes are asked front-most first by this order.
    std::uint64_t getDrawOrder() const { return drawOrder_; }
    void setDrawOrder(std::uint64_t order) { drawOrder_ = order; }

protected:
    Node();
    ~Node() override;
    void sortChildrenIfNeeded() const;
    void insertChild(Node* child, int localZOrder);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int tag_ = INVALID_TAG;
    std::string name_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationZ_ = 0;
    Vec3 rotation3D_;
    float rotationSkewY_ = 0;

    bool visible_ = true;
    std::uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    std::uint64_t drawOrder_ = 0;
};

}  // namespace engine
