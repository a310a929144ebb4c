// The level list: locks and stars from the stored progress, placement, and choosing a level.
#include <gmock/gmock.h>

#include "base/visible_rect.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "kana/symbol.h"
#include "modes/learn_game.h"
#include "modes/level_menu_list.h"
#include "modes/level_progress.h"
#include "modes/main_menu.h"
#include "tests/modes/levels_fixture.h"

namespace {

using engine::Vec2;
using levels_test::findAllOf;

// Works on the list that build() stored last. The helpers below reach it through list_, so build()
// must have succeeded before any of them is called, and the stored progress and nGameMode must be
// set before build().
class LevelListTest : public levels_test::LevelsTest {
protected:
    LevelMenuList* build() {
        list_ = show<LevelMenuList>(LevelMenuList::scene());
        return list_;
    }
    engine::ScrollView* scrollView() const {
        return static_cast<engine::ScrollView*>(list_->getChildByName("listaNiveles"));
    }
    // Item 0 of the list is the title, so a level's number is also its item index. front() needs
    // that item to hold a button, which is true of levels 1 to kNumLevels but not of the title.
    engine::Button* button(int level) const {
        return findAllOf<engine::Button>(scrollView()->getItem(static_cast<std::size_t>(level))).front();
    }
    // The stars of a level: the button's sprites in front of its looks.
    std::vector<engine::Sprite*> stars(int level) const {
        std::vector<engine::Sprite*> found;
        for (engine::Node* child : button(level)->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite->getLocalZOrder() == 0)
                found.push_back(sprite);
        return found;
    }
    // Opacity and colour must both match. A star with the opacity of one state and the colour of
    // the other counts as neither lit nor unlit.
    static bool lit(const engine::Sprite* star) {
        return star->getOpacity() == 255 && star->getColor() == engine::Color3B::WHITE;
    }
    static bool unlit(const engine::Sprite* star) {
        return star->getOpacity() == 75 && star->getColor() == engine::Color3B(166, 166, 166);
    }
    // Scrolls until the level's button stands in the middle of the screen, and taps it.
    void tapLevel(int level) {
        engine::ScrollView* list = scrollView();
        // Raising the offset by some distance moves the buttons up by as much. With the middle at
        // y 600 and the button at 200, the offset grows by 400.
        list->setScrollOffset(list->getScrollOffset() + VisibleRect::center().y - worldOf(button(level)).y);
        // A frame runs before the tap, and the button's place is then read again, so the tap lands
        // on the button even if the list did not scroll the full distance.
        frames(1);
        tap(worldOf(button(level)));
    }

    LevelMenuList* list_ = nullptr;
};

TEST_F(LevelListTest, OnAFirstStartOnlyLevelOneIsOpenWithUnlitStars) {
    ASSERT_NE(build(), nullptr);
    // Nothing has been stored in this test, yet the list must open level 1.
    EXPECT_EQ(nLevelActivoMax, 1);
    ASSERT_EQ(scrollView()->getItems().size(), 29u);  // title, 27 levels, tail
    EXPECT_EQ(button(1)->getOpacity(), 225);
    EXPECT_TRUE(button(1)->isEnabled());
    ASSERT_EQ(stars(1).size(), 3u);
    for (engine::Sprite* star : stars(1)) EXPECT_TRUE(unlit(star));
    // Locked levels are dimmer, disabled and carry no stars at all, not even unlit ones.
    for (int level = 2; level <= kNumLevels; ++level) {
        EXPECT_EQ(button(level)->getOpacity(), 150) << level;
        EXPECT_FALSE(button(level)->isEnabled()) << level;
        EXPECT_TRUE(stars(level).empty()) << level;
    }
}

TEST_F(LevelListTest, TheStoredHighestLevelOpensLevelsOfItsSyllabaryOnly) {
    // The key names mode 1 only. Mode 2 has no stored value and must fall back to level 1, which
    // is what `open` expects below.
    store("nLevelActivoMax_nGameMode001", 5);
    for (int mode : {1, 2}) {
        nGameMode = mode;
        ASSERT_NE(build(), nullptr);
        const int open = mode == 1 ? 5 : 1;
        EXPECT_EQ(nLevelActivoMax, open);
        for (int level = 1; level <= kNumLevels; ++level)
            EXPECT_EQ(button(level)->isEnabled(), level <= open) << "mode " << mode << " level " << level;
    }
}

TEST_F(LevelListTest, StarsAreLitByTheLastScore) {
    // The cases stand on both sides of each limit: 29 and 30 for the first star, 79 and 80 for the
    // second, 99 and 100 for the third. The third needs exactly 100, so 150 lights only two, and a
    // negative score lights none.
    const struct {
        int score;
        bool first, second, third;
    } cases[] = {{0, false, false, false}, {29, false, false, false}, {30, true, false, false},
                 {79, true, false, false}, {80, true, true, false},   {99, true, true, false},
                 {100, true, true, true},  {150, true, true, false},  {-5, false, false, false}};
    // Only open levels have stars, so all of them are unlocked before the scores are read.
    store("nLevelActivoMax_nGameMode001", kNumLevels);
    int level = 1;
    // The nine scores go to levels 1 to 9 in order. The loop after the build counts from 1 again,
    // which pairs each level with its own case.
    for (const auto& c : cases) store(scoreKey(1, level++), c.score);
    ASSERT_NE(build(), nullptr);
    level = 1;
    for (const auto& c : cases) {
        const std::vector<engine::Sprite*> shown = stars(level++);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(lit(shown[0]), c.first) << c.score;
        EXPECT_EQ(lit(shown[1]), c.second) << c.score;
        EXPECT_EQ(lit(shown[2]), c.third) << c.score;
        // No star may be left in between: each one must match one of the two looks completely.
        for (engine::Sprite* star : shown) EXPECT_TRUE(lit(star) || unlit(star)) << c.score;
    }
}

TEST_F(LevelListTest, OddLevelsStandLeftAndEvenOnesRightByAFreshDistance) {
    ASSERT_NE(build(), nullptr);
    const float middle = VisibleRect::getVisibleRect().size.width / 2;
    std::vector<float> first;
    for (int level = 1; level <= kNumLevels; ++level) {
        const float shift = button(level)->getPositionX() - middle;
        first.push_back(shift);
        // Turns the shift into a positive distance for the side the level belongs to. Level 3 at
        // 170 left of the middle has a shift of -170 and a distance of 170, while an odd level on
        // the right would come out negative and fail the lower bound.
        const float distance = level % 2 ? -shift : shift;
        EXPECT_GE(distance, 150) << level;
        EXPECT_LE(distance, 200) << level;
    }
    ASSERT_NE(build(), nullptr);
    std::vector<float> second;
    for (int level = 1; level <= kNumLevels; ++level) second.push_back(button(level)->getPositionX() - middle);
    // Whole rows of 27 positions are compared, so a few levels landing on the same place twice
    // would not matter. Only two identical layouts fail.
    EXPECT_NE(first, second);
}

TEST_F(LevelListTest, EachEntryShowsItsNumberAndTheRowsKanaEachReadingApartInsideTheFace) {
    // The progress is stored under mode 2 to match the mode set below, since each syllabary has
    // its own highest level.
    store("nLevelActivoMax_nGameMode002", kNumLevels);
    nGameMode = 2;
    ASSERT_NE(build(), nullptr);
    EXPECT_THAT(textsUnder(scrollView()->getItem(0)), testing::ElementsAre("Katakana"));
    // Each entry keeps five positions, and a kana the row lacks leaves an empty pair. Level 8 has
    // ya, yu and yo in positions 1, 3 and 5, with empty texts in 2 and 4.
    const struct {
        int level;
        std::vector<std::string> texts;  // number, then kana and reading per position
    } cases[] = {
        {1, {"1", "ア", "a", "イ", "i", "ウ", "u", "エ", "e", "オ", "o"}},
        {4, {"4", "タ", "ta", "チ", "chi", "ツ", "tsu", "テ", "te", "ト", "to"}},
        {8, {"8", "ヤ", "ya", "", "", "ユ", "yu", "", "", "ヨ", "yo"}},
        {10, {"10", "ワ", "wa", "", "", "", "", "", "", "ヲ", "wo"}},
        {11, {"11", "ン", "n", "", "", "", "", "", "", "", ""}},
        {16, {"16", "パ", "pa", "ピ", "pi", "プ", "pu", "ペ", "pe", "ポ", "po"}},
        {17, {"17", "キャ", "kya", "", "", "キュ", "kyu", "", "", "キョ", "kyo"}},
        {21, {"21", "ヒャ", "hya", "", "", "ヒュ", "hyu", "", "", "ヒョ", "hyo"}},
    };
    constexpr float kFaceRadius = 109;  // the circle picture's face inside its ring
    for (const auto& c : cases) {
        engine::Button* entry = button(c.level);
        const std::vector<engine::Label*> labels = findAllOf<engine::Label>(entry);
        EXPECT_EQ(textsUnder(entry), c.texts) << c.level;
        // One number and five pairs make 1 + 5 * 2 = 11 labels. The test stops here if any is
        // missing, because the loop below indexes them directly.
        ASSERT_EQ(labels.size(), 11u);
        EXPECT_EQ(labels[0]->getName(), "num_nivel");
        const engine::Size size = entry->getContentSize();
        const engine::Vec2 centre(size.width / 2, size.height / 2);
        // Starts far to the left so that the first reading passes the overlap check.
        float lastRight = -1e9f;
        for (int k = 0; k < 5; ++k) {
            // Label 0 is the number, so position k has its kana at 1 + 2k and its reading right
            // after it: for k = 2 these are labels 5 and 6.
            engine::Label* kana = labels[1 + 2 * k];
            engine::Label* reading = labels[2 + 2 * k];
            EXPECT_FLOAT_EQ(reading->getPositionX(), kana->getPositionX());
            EXPECT_GE(kana->getPositionY(), size.height / 2);
            EXPECT_LE(reading->getPositionY(), size.height / 2);
            // An empty position has no extent worth measuring. Skipping it leaves lastRight at the
            // last real reading, so neighbours across a gap are still compared.
            if (reading->getString().empty()) continue;
            const engine::Rect box = reading->getBoundingBox();
            EXPECT_GT(box.minX(), lastRight) << c.level << ": reading " << k << " runs into the one before";
            lastRight = box.maxX();
            // Readings stand in the lower half, so their bottom corners lie farthest from the
            // centre. If those two are inside the face, the whole text is.
            for (engine::Vec2 corner : {engine::Vec2(box.minX(), box.minY()), engine::Vec2(box.maxX(), box.minY())})
                EXPECT_LE((corner - centre).length(), kFaceRadius) << c.level << ": reading " << k << " over the ring";
        }
    }
}

TEST_F(LevelListTest, ChoosingLevelTwelveOpensItsModeChoice) {
    store("nLevelActivoMax_nGameMode001", kNumLevels);
    // A leftover score is planted so that the 0 expected below proves that choosing a level clears
    // it.
    scoreCounter = 55;
    ASSERT_NE(build(), nullptr);
    tapLevel(12);
    EXPECT_EQ(nLevelActivo, 12);
    EXPECT_EQ(scoreCounter, 0);
    EXPECT_NE(shownOrNext<LearnGame>(), nullptr);
}

TEST_F(LevelListTest, LockedLevelsAndScrollsChooseNothing) {
    // Without stored progress level 2 is locked, so a tap on the middle of its button must not
    // open anything.
    ASSERT_NE(build(), nullptr);
    tapLevel(2);
    EXPECT_EQ(shownOrNext<LearnGame>(), nullptr);

    // The drag starts on level 1, which is open. That leaves the scroll as the only reason why the
    // release chooses nothing.
    const Vec2 levelOne = worldOf(button(1));
    const float before = scrollView()->getScrollOffset();
    touchDown(levelOne);
    frames(1);
    // Ten moves of 8 units, each with its own frame, carry the finger 80 up, and it is released at
    // that same point.
    for (int step = 1; step <= 10; ++step) {
        touchMove(levelOne + Vec2(0, 8.0f * step));
        frames(1);
    }
    touchUp(levelOne + Vec2(0, 80));
    frames(1);
    // Confirms that the list really scrolled. Without this the next check could pass merely
    // because the touch never reached the list.
    EXPECT_NE(scrollView()->getScrollOffset(), before);
    EXPECT_EQ(shownOrNext<LearnGame>(), nullptr);
}

TEST_F(LevelListTest, TheBackButtonLeadsToTheMainMenuAndTheBackKeyDoesNothing) {
    ASSERT_NE(build(), nullptr);
    keyBack();
    frames(1);
    // The list must still be the running layer after the key. The back button is then tried on the
    // same screen.
    EXPECT_NE(dynamic_cast<LevelMenuList*>(runningLayer()), nullptr);
    tap(VisibleRect::leftTop() + Vec2(64, -50));
    EXPECT_NE(shownOrNext<mainMenu>(), nullptr);
}

}  // namespace
