#pragma once

#include "engine/seeded_random.h"

namespace tessaro {

// The program's one random source, seeded once from the clock.
class ClockRandom : public SeededRandom {
  public:
    ClockRandom();
};

}  // namespace tessaro
