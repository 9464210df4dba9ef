#pragma once

namespace tessaro {

// The program's one source of uniform whole numbers 0 .. n - 1.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual int below(int n) = 0;
};

}  // namespace tessaro
