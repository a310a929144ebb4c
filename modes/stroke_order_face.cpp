/*
 * Gives a circle a second, hidden label and swaps the visible labels while the circle is squeezed
 * to zero width. The face's own visibility is the only record of which side is up. A circle that
 * was never given a face ignores the turn.
 */
#include "modes/stroke_order_face.h"

#include "engine/actions/actions.h"
#include "engine/text/label.h"

namespace {

const char* const kStrokeFont = "Font/KanjiStrokeOrders.ttf";
const char* const kFaceName = "stroke_order";
constexpr float kFaceSize = 210;  // in the circle's own units: the numbers must stay legible
constexpr float kHalfTurnSeconds = 0.1f;
constexpr int kTurnTag = 1601;

void showFace(engine::Node* circle, bool strokes) {
    for (engine::Node* child : circle->getChildren()) {
        // The face is a label too, so its name is tested first; children that are not labels show
        // on both sides.
        if (child->getName() == kFaceName)
            child->setVisible(strokes);
        else if (dynamic_cast<engine::Label*>(child))
            child->setVisible(!strokes);
    }
}

}  // namespace

void addStrokeOrderFace(engine::Node* circle, const std::string& kana) {
    engine::Label* face =
        engine::Label::createWithTTF(kana, kStrokeFont, kFaceSize, engine::Size(), engine::TextHAlignment::CENTER);
    face->setColor(engine::Color3B::BLACK);
    const engine::Size size = circle->getContentSize();
    face->setPosition(size.width / 2, size.height / 2);
    face->setVisible(false);
    circle->addChild(face, 1, kFaceName);
}

void turnStrokeOrder(engine::Node* circle) {
    engine::Node* face = circle->getChildByName(kFaceName);
    if (!face || circle->getActionByTag(kTurnTag)) return;  // a turn under way finishes first
    const bool strokes = !face->isVisible();
    // Read only with no turn running: a width taken halfway through would become the one the
    // circle returns to.
    const float scaleX = circle->getScaleX(), scaleY = circle->getScaleY();
    engine::Action* turn = engine::Sequence::create({
        engine::ScaleTo::create(kHalfTurnSeconds, 0, scaleY),
        engine::CallFunc::create([circle, strokes] { showFace(circle, strokes); }),
        engine::ScaleTo::create(kHalfTurnSeconds, scaleX, scaleY),
    });
    turn->setTag(kTurnTag);
    circle->runAction(turn);
}
