// A label's content size is its measured text box: screens lay out by it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/label.h"
#include "tests/engine/text/label_fixture.h"

using namespace engine;
using text_test::Box;
using text_test::boxOf;

namespace {

// Checks labels through two readings: the content size, and the quads drawn when the label's
// corner sits at the origin. Line counts are never read from the label; they are worked out from
// its height, so a test can only count lines in a box whose height follows its text. Positions
// come from drawnInBox, which moves the anchor to the corner, so quad coordinates are offsets
// within the box with y growing upwards.
class LabelLayout : public text_test::LabelTest {
protected:
    // Divides the height by that of a one-line "A" and rounds, since the float quotient may fall
    // just short of a whole number. The size must be the label's own: a 60-point label measured
    // against 30 would count about double.
    int lines(Label* label, float size = 30) {
        return static_cast<int>(std::lround(label->getContentSize().height / lineHeight(size)));
    }
};

TEST_F(LabelLayout, BoxGrowsWithTextAndSize) {
    Size two = text("ab")->getContentSize();
    Size four = text("abcd")->getContentSize();
    Size big = text("ab", 60)->getContentSize();
    EXPECT_GT(two.width, 0);
    EXPECT_GT(four.width, two.width);
    EXPECT_FLOAT_EQ(four.height, two.height);
    EXPECT_NEAR(big.width, 2 * two.width, 1);
    EXPECT_NEAR(big.height, 2 * two.height, 1);

    // Changing a label that was already measured must measure it again, with the same result as a
    // new label of that text.
    Label* label = text("ab");
    label->setString("abcd");
    EXPECT_EQ(label->getContentSize(), four);
    label->setSystemFontSize(60);
    EXPECT_GT(label->getContentSize().height, four.height);
}

TEST_F(LabelLayout, EmptyTextIsOneLineHighAndHasNoWidth) {
    Size empty = text("")->getContentSize();
    EXPECT_EQ(empty.width, 0);
    EXPECT_GT(empty.height, 0);
    EXPECT_FLOAT_EQ(empty.height, lineHeight());
    EXPECT_EQ(Label::create()->getContentSize().width, 0);
    EXPECT_TRUE(drawnInBox(text("")).empty());
}

TEST_F(LabelLayout, LineBreaksStartNewLines) {
    struct Case {
        const char* text;
        int lines;
    };
    // A break at the end opens an empty line that still counts, so "a\n" is 2 lines and "\n\n" is
    // 3. "\r\n" is a single break.
    const Case cases[] = {{"a", 1}, {"a\nb", 2}, {"a\n", 2}, {"\n\n", 3}, {"a\r\nb", 2}, {"Privacy\nPolicy", 2}};
    for (const Case& c : cases) EXPECT_EQ(lines(text(c.text)), c.lines) << c.text;
    EXPECT_FLOAT_EQ(text("abc\nd")->getContentSize().width, text("abc")->getContentSize().width);
}

TEST_F(LabelLayout, WrapsWithinTheMaximumWidthWithoutLosingCharacters) {
    struct Case {
        const char* text;
        std::size_t visible;  // characters other than spaces
    };
    // The kana and the alphabet have no spaces to break at, so they must be split between
    // characters. Spaces draw no quad, which is why the quad count can show that no character was
    // lost.
    const Case cases[] = {
        {"the quick brown fox jumps over the lazy dog", 35},
        {"あいうえおかきくけこさしすせそ", 15},
        {"abcdefghijklmnopqrstuvwxyz", 26},
        {"Move to Learn テスト、ひらがな", 19},
    };
    for (const Case& c : cases) {
        Label* label = text(c.text);
        // One line before the limit is set, so the later lines come from wrapping alone.
        ASSERT_EQ(lines(label), 1) << c.text;
        label->setMaxLineWidth(150);
        EXPECT_LE(label->getContentSize().width, 150) << c.text;
        EXPECT_GE(lines(label), 2) << c.text;
        EXPECT_EQ(drawnInBox(label).size(), c.visible) << c.text;
    }
}

TEST_F(LabelLayout, WrapsBetweenWordsAndDropsTheSpaceAtTheBreak) {
    Label* label = text("aaa bbb");
    // Room for all but the last "b": the whole word must move down, not just the letter that
    // overflows.
    label->setMaxLineWidth(text("aaa bb")->getContentSize().width);
    EXPECT_EQ(lines(label), 2);
    // The wider of the two lines, without the space at the break.
    EXPECT_FLOAT_EQ(label->getContentSize().width,
                    std::max(text("aaa")->getContentSize().width, text("bbb")->getContentSize().width));
}

TEST_F(LabelLayout, FixedWidthWrapsAndIsTheBoxWidth) {
    // A fixed width is the box's exact width, not an upper limit, while the zero height leaves the
    // box free to grow with its lines.
    Label* label = Label::createWithSystemFont("one two three four five six", "", 30, Size(160, 0));
    EXPECT_FLOAT_EQ(label->getContentSize().width, 160);
    EXPECT_GE(lines(label), 2);
}

// Quads of the line above and below the middle of a two-line label.
void lineExtents(const std::vector<Quad>& quads, float middle, Box& upper, Box& lower) {
    // Starts inside out, so the first quad replaces every bound. A line without quads stays that
    // way.
    upper = lower = {1e9f, 1e9f, -1e9f, -1e9f};
    for (const Quad& quad : quads) {
        Box b = boxOf(quad);
        Box& line = b.midY() > middle ? upper : lower;
        line = {std::min(line.minX, b.minX), std::min(line.minY, b.minY), std::max(line.maxX, b.maxX),
                std::max(line.maxY, b.maxY)};
    }
}

TEST_F(LabelLayout, AlignsEachLineHorizontally) {
    struct Case {
        TextHAlignment align;
        float (*edge)(const Box&);
    };
    const Case cases[] = {
        {TextHAlignment::LEFT, [](const Box& b) { return b.minX; }},
        {TextHAlignment::CENTER, [](const Box& b) { return b.midX(); }},
        {TextHAlignment::RIGHT, [](const Box& b) { return b.maxX; }},
    };
    for (const Case& c : cases) {
        // Both lines begin and end with "H", so the blank margin beside the letter is the same on
        // each and the compared edges can meet.
        Label* label = text("HH\nHHHHHHHH");
        label->setAlignment(c.align);
        Box upper{}, lower{};
        lineExtents(drawnInBox(label), label->getContentSize().height / 2, upper, lower);
        EXPECT_NEAR(c.edge(upper), c.edge(lower), 3) << static_cast<int>(c.align);
        EXPECT_LT(upper.maxX - upper.minX, (lower.maxX - lower.minX) / 2);
        EXPECT_GE(lower.minX, -1);
        EXPECT_LE(lower.maxX, label->getContentSize().width + 1);
    }
}

TEST_F(LabelLayout, PlacesTheTextVerticallyWithinItsBox) {
    struct Case {
        TextVAlignment align;
        float low, high;  // where the glyph's middle must lie in a 300-point box
    };
    // Heights are measured from the bottom of the box, so TOP is the highest 60 points and CENTER
    // is 150 give or take 30.
    const Case cases[] = {
        {TextVAlignment::TOP, 240, 300},
        {TextVAlignment::CENTER, 120, 180},
        {TextVAlignment::BOTTOM, 0, 60},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("H", "", 30, Size(300, 300), TextHAlignment::LEFT, c.align);
        EXPECT_EQ(label->getContentSize(), Size(300, 300));
        std::vector<Quad> quads = drawnInBox(label);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_GT(boxOf(quads[0]).midY(), c.low) << static_cast<int>(c.align);
        EXPECT_LT(boxOf(quads[0]).midY(), c.high) << static_cast<int>(c.align);
    }
}

TEST_F(LabelLayout, AnchorIsTheMiddle) {
    EXPECT_EQ(text("abc")->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(LabelLayout, CharMapCellsStandInARow) {
    // Any image can be cut into cells: this 64 x 64 one into four of 16 x 64, "0" to "3".
    Label* label = Label::createWithCharMap("Icons/aspaClose.png", 16, 64, '0');
    label->setString("0123");
    EXPECT_EQ(label->getContentSize(), Size(64, 64));
    // The fifth character reuses the first cell and still takes its own 16 points: 5 x 16 = 80.
    label->setString("01230");
    EXPECT_EQ(label->getContentSize(), Size(80, 64));

    // "2" is the third cell across the 64-pixel image.
    label->setString("2");
    std::vector<Quad> quads = drawnInBox(label);
    ASSERT_EQ(quads.size(), 1u);
    // "2" is two after the starting "0", so its cell spans pixels 32 to 48.
    EXPECT_NEAR(quads[0].corners[0].u, 32.0f / 64, 1e-4);
    EXPECT_NEAR(quads[0].corners[3].u, 48.0f / 64, 1e-4);
    EXPECT_NEAR(boxOf(quads[0]).maxX - boxOf(quads[0]).minX, 16, 1e-3);
    EXPECT_NEAR(boxOf(quads[0]).maxY - boxOf(quads[0]).minY, 64, 1e-3);
}

TEST_F(LabelLayout, CharMapWithoutItsImageIsEmpty) {
    // A missing image still yields a label, and setting text on it leaves it with no size and no
    // quads.
    Label* label = Label::createWithCharMap("Icons/Missing.png", 5, 8, '/');
    ASSERT_NE(label, nullptr);
    label->setString("123");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(drawnInBox(label).empty());
}

}  // namespace
