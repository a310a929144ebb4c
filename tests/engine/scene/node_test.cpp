/*
 * Checks a scene node's own state: child order and lookup, cascading opacity and colour, and the
 * transforms between node, parent and world space. Several tests build a small tree held by a
 * RefPtr, change properties and read the derived values back at once, without running a frame. The
 * clean-up and drawing tests need a running scene, because actions and the renderer's quads belong
 * to it. Expected numbers are worked out by hand from positions, scales and anchors, so changing
 * one input means recomputing the results below it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/actions.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Color3B;
using engine::Mat4;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::Vec3;

class NodeTest : public testing_support::EngineTest {};

// Hands back a borrowed pointer: the parent holds the node, so the result is good only while the
// node stays attached or something else keeps it.
Node* child(Node* parent, int z, int tag) {
    Node* node = Node::create();
    parent->addChild(node, z, tag);
    return node;
}

// Reads the tags in the order getChildren() gives, which lets a test compare the whole child order
// with one list.
std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* node : parent->getChildren()) tags.push_back(node->getTag());
    return tags;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    engine::RefPtr<Node> parent(Node::create());
    child(parent.get(), 1, 1);
    child(parent.get(), 0, 2);
    child(parent.get(), -1, 3);
    child(parent.get(), 0, 4);
    Node* five = child(parent.get(), 1, 5);
    // The z values are 1, 0, -1, 0, 1 for tags 1 to 5. Sorting gives 3 first, then 2 before 4 and
    // 1 before 5, since equal z keeps the order of adding.
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{3, 2, 4, 1, 5}));
    // Changing z on an attached node must reorder its siblings as well: -2 is below tag 3's -1, so
    // tag 5 moves from last to first.
    five->setLocalZOrder(-2);
    EXPECT_EQ(tagsOf(parent.get()), (std::vector<int>{5, 3, 2, 4, 1}));
}

TEST_F(NodeTest, FindAndRemoveByTagOrNameLookAtDirectChildrenOnly) {
    engine::RefPtr<Node> parent(Node::create());
    Node* a = child(parent.get(), 0, 11191);
    // Tag 123 sits one level down, so the search from the parent must miss it while the search
    // from its own parent finds it.
    Node* grandchild = child(a, 0, 123);
    Node* named = Node::create();
    parent->addChild(named, 0, "Move");
    EXPECT_EQ(parent->getChildByTag(11191), a);
    EXPECT_EQ(parent->getChildByTag(123), nullptr);
    EXPECT_EQ(a->getChildByTag(123), grandchild);
    EXPECT_EQ(parent->getChildByName("Move"), named);
    parent->removeChildByName("Move");
    parent->removeChildByTag(11191);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, RemovingWithCleanupStopsTheSubtreesActionsAndWithoutItKeepsThem) {
    auto* scene = engine::Scene::create();
    runScene(scene);
    // The test holds this node itself, because the scene gives up its reference at each removal
    // and the inner node is still read afterwards.
    engine::RefPtr<Node> parent(Node::create());
    Node* inner = child(parent.get(), 0, 1);
    scene->addChild(parent.get());
    inner->runAction(engine::MoveBy::create(1, Vec2(10, 0)));
    // The action runs on the child, not on the removed node, so the counts show whether clean-up
    // reaches down the subtree.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 1u);
    scene->addChild(parent.get());
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereSwitchedOn) {
    engine::RefPtr<Node> card(Node::create());
    Node* face = child(card.get(), 0, 1);
    Node* label = child(face, 0, 2);
    card->setCascadeOpacityEnabled(true);
    card->setCascadeColorEnabled(true);
    face->setColor(Color3B(166, 166, 166));
    label->setColor(Color3B(255, 0, 0));
    card->setOpacity(0);
    EXPECT_EQ(face->getDisplayedOpacity(), 0);
    // The cascade changes only the displayed value. The face's own opacity stays 255, so it can
    // reappear when the card's opacity rises again.
    EXPECT_EQ(face->getOpacity(), 255);
    EXPECT_EQ(label->getDisplayedOpacity(), 255);  // the face does not pass it on

    // Switching the cascade on takes effect at once, with no new setOpacity call: the label picks
    // up the 0 already displayed by the face.
    face->setCascadeOpacityEnabled(true);
    EXPECT_EQ(label->getDisplayedOpacity(), 0);
    card->setOpacity(200);
    face->setOpacity(128);
    // Displayed opacity is the product of the parent's displayed and the node's own value over
    // 255: 200 * 128 / 255 = 100.4, stored as 100. The label's own 255 leaves that unchanged.
    EXPECT_EQ(face->getDisplayedOpacity(), 100);
    EXPECT_EQ(label->getDisplayedOpacity(), 100);

    EXPECT_EQ(label->getDisplayedColor(), Color3B(255, 0, 0));
    face->setCascadeColorEnabled(true);
    EXPECT_EQ(label->getDisplayedColor(), Color3B(166, 0, 0));
    card->setColor(Color3B(0, 255, 255));
    // Colours multiply per channel: the card's (0, 255, 255) times the face's 166 gives (0, 166,
    // 166). The label's pure red then meets a red factor of 0 and turns black.
    EXPECT_EQ(face->getDisplayedColor(), Color3B(0, 166, 166));
    EXPECT_EQ(label->getDisplayedColor(), Color3B(0, 0, 0));
    face->setCascadeOpacityEnabled(false);
    // Switching the cascade off must restore the label's own 255 rather than leave the last
    // inherited 100 in place.
    EXPECT_EQ(label->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, NodeSpaceRoundTripsThroughScaleAnchorAndRotation) {
    engine::RefPtr<Node> outer(Node::create());
    outer->setPosition(300, 500);
    outer->setScale(2, 0.5f);
    Node* inner = child(outer.get(), 0, 1);
    inner->setContentSize(Size(100, 60));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 20);
    inner->setRotation(30);

    // The anchor sits on the position: the content centre lands on the parent's (10, 20).
    const Vec2 centre = inner->convertToWorldSpace(Vec2(50, 30));
    // The inner position (10, 20) is scaled by (2, 0.5) to (20, 10) and moved by (300, 500),
    // giving (320, 510). The 30 degree rotation has no effect here because the point tested is the
    // anchor itself.
    EXPECT_NEAR(centre.x, 320.f, 1e-3f);
    EXPECT_NEAR(centre.y, 510.f, 1e-3f);
    // Two opposite corners and a point outside the content: the conversion is plain geometry and
    // must not clamp to the content size.
    for (const Vec2 p : {Vec2(0, 0), Vec2(100, 60), Vec2(-37.5f, 81)}) {
        const Vec2 back = inner->convertToNodeSpace(inner->convertToWorldSpace(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST_F(NodeTest, BoundingBoxIsTheContentThroughTheLocalTransform) {
    engine::RefPtr<Node> node(Node::create());
    node->setContentSize(Size(100, 60));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 300);
    node->setScale(0.5f, 2);
    const engine::Rect box = node->getBoundingBox();
    // The anchor stays at (200, 300). The width is 100 * 0.5 = 50, so the left edge is 200 - 25 =
    // 175; the height is 60 * 2 = 120, so the bottom is 300 - 60 = 240.
    EXPECT_FLOAT_EQ(box.minX(), 175);
    EXPECT_FLOAT_EQ(box.minY(), 240);
    EXPECT_FLOAT_EQ(box.size.width, 50);
    EXPECT_FLOAT_EQ(box.size.height, 120);
}

TEST_F(NodeTest, LayersSitWithTheirOriginOnThePositionAndFillTheVisibleArea) {
    engine::Layer* layer = engine::Layer::create();
    engine::RefPtr<Node> keep(layer);
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getContentSize(), Size(750, 1334));
    // A layer's origin is not shifted by an anchor: with a centred one, it would land at (10 -
    // 375, 20 - 667) instead.
    EXPECT_EQ(layer->convertToWorldSpace(Vec2()), Vec2(10, 20));
}

// The card turn: positive angles take the right edge away; -180 shows the node mirrored, and a
// skew-Y of 180 mirrors it back.
TEST_F(NodeTest, TurnsAboutTheVerticalAxisAndTheYSkewMirror) {
    engine::RefPtr<Node> face(Node::create());
    face->setContentSize(Size(100, 100));
    face->setAnchorPoint(Vec2(0.5f, 0.5f));
    face->setPosition(375, 667);
    face->setRotation3D(Vec3(0, 45, 0));
    const Vec3 rightEdge = face->getNodeToWorldTransform().transformPoint(Vec3(100, 50, 0));
    // Negative z is away from the viewer, which fixes the sign convention for positive angles.
    EXPECT_LT(rightEdge.z, 0.f);

    face->setRotation3D(Vec3(0, -180, 0));
    const Vec2 right = face->convertToWorldSpace(Vec2(100, 50));
    // The point is 50 to the right of the anchor at x 375, and the half turn puts it 50 to the
    // left: 325.
    EXPECT_NEAR(right.x, 325.f, 1e-3f);
    EXPECT_NEAR(right.y, 667.f, 1e-3f);

    Node* label = child(face.get(), 0, 1);
    label->setContentSize(Size(40, 20));
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(50, 50);
    label->setRotationSkewY(180);
    const Vec2 labelRight = label->convertToWorldSpace(Vec2(40, 10));
    // The label's right edge is 20 from its centre. The skew flips that to -20 inside the face and
    // the face's half turn flips it back to +20, so x is 375 + 20 = 395.
    EXPECT_NEAR(labelRight.x, 395.f, 1e-3f);  // right of the centre again: reads correctly
    EXPECT_NEAR(labelRight.y, 667.f, 1e-3f);
}

TEST_F(NodeTest, InverseUndoesATransformAndASingularOneGivesIdentity) {
    const Mat4 m = Mat4::translation(3, -4, 5) * Mat4::rotationY(-30) * Mat4::rotationZ(70) * Mat4::scaling(2, 0.5f, 1);
    const Mat4 product = m * m.inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product.m[i], Mat4().m[i], 1e-5f) << i;
    // A zero x scale flattens space and has no inverse. The fallback is compared exactly, while
    // the product above needs a tolerance for rounding.
    const Mat4 flat = Mat4::scaling(0, 1, 1).inverse();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(flat.m[i], Mat4().m[i]) << i;
}

// A visit hands the renderer frame pixels, y up, with premultiplied colours; a turned node is
// drawn in perspective.
TEST_F(NodeTest, AColourLayerDrawsOneProjectedPremultipliedQuad) {
    // Twice the 750 x 1334 design size on both axes, so each point becomes two pixels: the layer's
    // corner (100, 200) is drawn at (200, 400) and its far corner at (400, 600).
    setFrameSize(1500, 2668);
    auto* scene = engine::Scene::create();
    engine::ColorLayer* layer = engine::ColorLayer::create(engine::Color4B(200, 100, 50, 128), 100, 100);
    layer->setPosition(100, 200);
    scene->addChild(layer);
    runScene(scene);
    ASSERT_EQ(renderer_.quadCount(), 1u);
    const engine::Quad& quad = renderer_.batches()[0].quads[0];
    EXPECT_EQ(renderer_.batches()[0].texture, nullptr);
    EXPECT_FLOAT_EQ(quad.corners[0].x, 200);
    EXPECT_FLOAT_EQ(quad.corners[0].y, 400);
    EXPECT_FLOAT_EQ(quad.corners[3].x, 400);
    EXPECT_FLOAT_EQ(quad.corners[3].y, 600);
    // Each channel is multiplied by alpha 128 / 255: 200, 100 and 50 become 100, 50 and 25, while
    // alpha itself stays 128.
    EXPECT_EQ(quad.corners[0].r, 100);
    EXPECT_EQ(quad.corners[0].g, 50);
    EXPECT_EQ(quad.corners[0].b, 25);
    EXPECT_EQ(quad.corners[0].a, 128);

    layer->setRotation3D(Vec3(0, 60, 0));  // the right edge turns away and looks shorter
    frames(1);
    const engine::Quad& turned = renderer_.batches()[0].quads[0];
    // Corners 0 and 1 are the bottom left and right, 2 and 3 the top left and right, so each
    // difference is the height of one side.
    const float leftHeight = turned.corners[2].y - turned.corners[0].y;
    const float rightHeight = turned.corners[3].y - turned.corners[1].y;
    EXPECT_GT(leftHeight, rightHeight);
}

}  // namespace
