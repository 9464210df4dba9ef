/*
 * Seeds the base generator from the system clock's ticks at construction.
 */
#include "engine/clock_random.h"

#include <chrono>

namespace tessaro {

ClockRandom::ClockRandom()
    : SeededRandom(
          static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {
}

}  // namespace tessaro
