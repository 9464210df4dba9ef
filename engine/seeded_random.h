/*
 * Turns a 64-bit seed into a repeatable stream of numbers: the same seed and the same calls give
 * the same results. Seeding fills the four state words, each draw advances them, and below()
 * scales the upper half of a draw to its range, drawing again when a value would favour some
 * results.
 */
#pragma once

#include <cstdint>

#include "engine/random.h"

namespace tessaro {

// xoshiro256** seeded through splitmix64: small, fast and well spread.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        for (std::uint64_t& word : state_) {
            seed += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t next() {
        const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = rotl(state_[3], 45);
        return result;
    }

    // Uniform 0 .. n - 1 (0 when n < 1), by multiply and reject, without bias.
    int below(int n) override {
        if (n < 1) {
            return 0;
        }
        const auto range = static_cast<std::uint32_t>(n);
        std::uint64_t m = (next() >> 32) * range;
        if (static_cast<std::uint32_t>(m) < range) {
            // Unsigned wrap makes this 2^32 mod range, 4 for n = 6. Redrawing low halves under it
            // leaves each result equally many draws.
            const std::uint32_t threshold = (0u - range) % range;
            while (static_cast<std::uint32_t>(m) < threshold) {
                m = (next() >> 32) * range;
            }
        }
        return static_cast<int>(m >> 32);
    }

  private:
    // k must stay within 1..63, as a shift by 64 is undefined.
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::uint64_t state_[4]{};
};

}  // namespace tessaro
