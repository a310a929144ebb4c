#include "modes/locked_level_hint.h"

#include "engine/actions/actions.h"
#include "engine/text/label.h"
#include "engine/scene/director.h"
#include "engine/scene/event_listener.h"
#include "engine/scene/layer.h"
#include "engine/ui/scroll_view.h"
#include "services/localized_number.h"

namespace {

constexpr float kTapSlop = 12;  // a touch that moved further was a scroll, not a tap
constexpr float kTextSize = 34;
constexpr float kPadding = 16;
constexpr float kShownSeconds = 1.6f, kFadeSeconds = 0.3f;
const engine::Color4B kPlate(0, 0, 0, 215);
const char* const kHintName = "lockedHint";

}  // namespace

LockedLevelHint* LockedLevelHint::create(engine::ScrollView* list, int highestUnlocked) {
    auto* hint = engine::initAndAutorelease(new LockedLevelHint());
    if (!hint) return nullptr;
    hint->list_ = list;
    hint->highestUnlocked_ = highestUnlocked;
    hint->listen();
    return hint;
}

// Not swallowing: the list still scrolls with every touch the hint looks at.
void LockedLevelHint::listen() {
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch* touch) {
        touchStart_ = touch->getLocation();
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch* touch) {
        if ((touch->getLocation() - touchStart_).length() > kTapSlop) return;
        if (engine::Node* button = lockedButtonAt(touch->getLocation())) show(button);
    };
    engine::Director::instance().getEventDispatcher().addListener(listener, this);
}

engine::Node* LockedLevelHint::lockedButtonAt(engine::Vec2 world) const {
    const auto& items = list_->getItems();
    for (std::size_t level = static_cast<std::size_t>(highestUnlocked_) + 1; level < items.size(); ++level) {
        if (items[level]->getChildren().empty()) continue;
        engine::Node* button = items[level]->getChildren().front();
        const engine::Vec2 local = button->convertToNodeSpace(world);
        const engine::Size size = button->getContentSize();
        if (engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return button;
    }
    return nullptr;
}

void LockedLevelHint::show(engine::Node* button) {
    if (engine::Node* earlier = getChildByName(kHintName)) removeChild(earlier, true);
    engine::Label* text = engine::Label::createWithSystemFont(LocalizedWithNumber("LockedLevel", highestUnlocked_),
                                                              "", kTextSize);
    if (!text) return;
    const engine::Size box = text->getContentSize();
    engine::ColorLayer* plate =
        engine::ColorLayer::create(kPlate, box.width + 2 * kPadding, box.height + 2 * kPadding);
    if (!plate) return;
    plate->setName(kHintName);
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = convertToNodeSpace(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    plate->setPosition(centre.x - plate->getContentSize().width / 2, centre.y - plate->getContentSize().height / 2);
    text->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(text);
    plate->setCascadeOpacityEnabled(true);
    addChild(plate);
    plate->runAction(engine::Sequence::create({engine::DelayTime::create(kShownSeconds),
                                               engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()}));
}
