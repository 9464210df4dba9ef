#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace tessaro {

// A fixed buffer for composing the short texts the table shows, without
// touching the heap. A text that would not fit is cut off.
class TextBuffer {
  public:
    TextBuffer& clear() {
        size_ = 0;
        return *this;
    }
    TextBuffer& add(std::string_view part) {
        const std::size_t n = part.size() < room() ? part.size() : room();
        std::memcpy(data_.data() + size_, part.data(), n);
        size_ += n;
        return *this;
    }
    TextBuffer& add(char c) {
        if (room() > 0) {
            data_[size_++] = c;
        }
        return *this;
    }
    TextBuffer& add(int number) {
        const auto [end, error] =
            std::to_chars(data_.data() + size_, data_.data() + data_.size(), number);
        if (error == std::errc{}) {
            size_ = static_cast<std::size_t>(end - data_.data());
        }
        return *this;
    }
    std::string_view view() const { return {data_.data(), size_}; }

  private:
    std::size_t room() const { return data_.size() - size_; }

    std::array<char, 512> data_{};
    std::size_t size_ = 0;
};

}  // namespace tessaro
