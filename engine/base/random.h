#pragma once
// The process's one pseudo-random source. Seeded once per run (from the clock, or from
// the runner's --seed), so a scripted run with a fixed seed deals the same cards every time.
#include <cstdint>
#include <random>
#include <vector>

namespace engine {

class Random {
public:
    // The clock's whole seconds, or the fixed seed when one was set.
    static std::uint32_t clockSeed();
    static void setFixedSeed(std::uint32_t seed);
    static void clearFixedSeed();

    static void seed(std::uint32_t seed);
    // Like the C library's rand(): 0 to randMax() inclusive.
    static int randInt();
    static constexpr int randMax() { return 0x7fffffff; }
    static std::uint32_t next32();
    // Uniform float in [0, 1).
    static float uniform();
    static std::mt19937& generator();

    template <class T>
    static void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = next32() % i;
            std::swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace engine
