/*
 * The draws below take their bits from next32 on one shared Mersenne Twister, so a call to seed
 * fixes the numbers and shuffles that follow it. clockSeed only picks a number; the caller has to
 * pass it to seed.
 */
#include "engine/base/random.h"

#include <ctime>
#include <optional>

namespace engine {

namespace {

std::optional<std::uint32_t>& fixedSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

}  // namespace

std::uint32_t Random::clockSeed() {
    if (fixedSeed()) return *fixedSeed();
    return static_cast<std::uint32_t>(std::time(nullptr));
}

void Random::setFixedSeed(std::uint32_t seed) { fixedSeed() = seed; }

void Random::clearFixedSeed() { fixedSeed().reset(); }

std::mt19937& Random::generator() {
    static std::mt19937 engine;
    return engine;
}

void Random::seed(std::uint32_t seed) { generator().seed(seed); }

// The mask clears the top bit, so the cast never yields a negative: 0xffffffff becomes 2147483647.
int Random::randInt() { return static_cast<int>(next32() & static_cast<std::uint32_t>(randMax())); }

std::uint32_t Random::next32() { return static_cast<std::uint32_t>(generator()()); }

float Random::uniform() {
    // 24 random bits: every value is exact in a float and strictly below 1.
    return static_cast<float>(next32() >> 8) / 16777216.0f;
}

}  // namespace engine
