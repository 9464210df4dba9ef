#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/random.h"

namespace tessaro::testing {

// A random source that hands out a script and fails loudly when the script
// runs out or holds a value the caller cannot take.
class ScriptedRandom : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> values) : values_(values) {}

    void add(std::initializer_list<int> values) { values_.insert(values_.end(), values); }
    void add(const std::vector<int>& values) {
        values_.insert(values_.end(), values.begin(), values.end());
    }
    std::size_t left() const { return values_.size(); }
    bool used_up() const { return values_.empty(); }

    int below(int n) override {
        if (values_.empty()) {
            throw std::logic_error("scripted random source ran out");
        }
        const int value = values_.front();
        values_.pop_front();
        if (value < 0 || value >= n) {
            throw std::logic_error("scripted value " + std::to_string(value) + " is not below " +
                                   std::to_string(n));
        }
        return value;
    }

  private:
    std::deque<int> values_;
};

}  // namespace tessaro::testing
