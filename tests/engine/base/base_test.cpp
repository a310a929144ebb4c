/*
 * Checks the small shared pieces that other engine code rests on: value conversions, the log,
 * random numbers and reference counting. Log captures nest, and the random generator's seed is
 * static state, so the order of calls and scopes inside a test is part of what it checks. The
 * reference tests watch a live-object counter to see when an object is really destroyed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref_counted.h"
#include "engine/base/value.h"

namespace {

using engine::Value;

TEST(ValueTest, NumbersReadAsTheirShortestText) {
    struct Case {
        Value value;
        const char* text;
    };
    // 0.1f widened to double is about 0.100000001490116, so "0.1" shows that a float is shortened
    // as a float. 9007199254740993 is 2^53 + 1, which a double cannot hold, so its text must come
    // from the integer itself.
    const Case cases[] = {{Value(0.1), "0.1"}, {Value(2.0), "2"}, {Value(0.1f), "0.1"}, {Value(-1e-300), "-1e-300"},
                          {Value(1.0 / 3), "0.3333333333333333"}, {Value(42), "42"}, {Value(true), "true"},
                          {Value(9007199254740993LL), "9007199254740993"}};
    for (const Case& c : cases) EXPECT_EQ(c.value.asString(), c.text);
}

TEST(ValueTest, MismatchedConversionsGiveEmptyResults) {
    const Value map(engine::ValueMap{{"a", 1}});
    EXPECT_EQ(map.asInt(), 0);
    EXPECT_EQ(map.asString(), "");
    EXPECT_TRUE(map.asValueVector().empty());
    EXPECT_TRUE(Value("x").asValueMap().empty());
    EXPECT_EQ(Value("12").asInt(), 12);
    // Numbers beyond the target type stop at its limit instead of wrapping or becoming infinite:
    // 1e30 reads as the largest int, and 1e300 as the largest float, even from a text.
    EXPECT_EQ(Value(1e30).asInt(), 2147483647);
    EXPECT_EQ(Value("1e300").asFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(Value(-1e300).asFloat(), -std::numeric_limits<float>::max());
    Value changed(5);
    // On a value that can be changed, asking for the map turns the integer 5 into a map, so the
    // old content is gone.
    changed.asValueMap()["k"] = "v";
    EXPECT_EQ(changed.type(), Value::Type::MAP);
}

TEST(LogTest, LinesCarryTheirTagAndReachEveryNestedCapture) {
    engine::LogCapture outer;
    {
        engine::LogCapture inner;
        engine::log("salir %d", 4);
        engine::logTagged("files", "%s missing", "a.plist");
        EXPECT_EQ(inner.lines(), (std::vector<std::string>{"kana: salir 4", "files: a.plist missing"}));
    }
    engine::log("after");
    // Two lines came while the inner capture was alive and one after it ended, which makes three.
    EXPECT_EQ(outer.lines().size(), 3u);
    EXPECT_TRUE(outer.contains("kana: after"));
}

TEST(RandomTest, AFixedSeedRepeatsTheSequenceAndStandsInForTheClock) {
    engine::Random::setFixedSeed(77);
    EXPECT_EQ(engine::Random::clockSeed(), 77u);
    engine::Random::clearFixedSeed();
    engine::Random::seed(5);
    const int first = engine::Random::randInt();
    const float unit = engine::Random::uniform();
    engine::Random::seed(5);
    EXPECT_EQ(engine::Random::randInt(), first);
    EXPECT_EQ(engine::Random::uniform(), unit);
    EXPECT_GE(unit, 0.f);
    EXPECT_LT(unit, 1.f);
}

// Counts how many of its kind are alive.
class Counted : public engine::RefCounted {
public:
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    static inline int alive = 0;
};

// A held reference keeps the object whatever else lets go; an adopted one is the creator's
// own, so the object goes with its last handle and never leaks a count.
TEST(RefPtrTest, AdoptedAndSharedHandlesFreeTheObjectWithTheLastOne) {
    {
        engine::RefPtr<Counted> first = engine::RefPtr<Counted>::adopt(new Counted());
        EXPECT_EQ(first->referenceCount(), 1u);
        engine::RefPtr<Counted> second = first;
        EXPECT_EQ(first->referenceCount(), 2u);
        first.reset();
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(second->referenceCount(), 1u);
    }
    EXPECT_EQ(Counted::alive, 0);
    {
        engine::RefPtr<Counted> held(new Counted());  // the creator's reference and the handle's
        EXPECT_EQ(held->referenceCount(), 2u);
        // Drops the creator's reference, 2 to 1, so the handle's own end brings the count to zero
        // and frees the object.
        held->release();
    }
    EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
