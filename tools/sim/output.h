/*
 * Gathers text in a 64 KiB buffer and passes it to the stdio stream only when the next piece would
 * not fit, on flush() or at destruction. The writers return the object, so a line is built as one
 * chain. The stream is not closed here and must outlive the object.
 */
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace tessaro::sim {

// Buffered writing of lines of numbers and words to a stdio stream.
class Output {
  public:
    explicit Output(std::FILE* stream) : stream_(stream) {}
    ~Output() { flush(); }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    Output& word(std::string_view text) {
        reserve(text.size());
        // A text longer than the whole buffer goes straight to the stream; reserve() has just
        // emptied the buffer, so the order is kept.
        if (text.size() > buffer_.size()) {
            std::fwrite(text.data(), 1, text.size(), stream_);
            return *this;
        }
        std::memcpy(buffer_.data() + size_, text.data(), text.size());
        size_ += text.size();
        return *this;
    }
    Output& number(std::int64_t value) {
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars always has
        // room.
        reserve(24);
        const auto result =
            std::to_chars(buffer_.data() + size_, buffer_.data() + buffer_.size(), value);
        size_ = static_cast<std::size_t>(result.ptr - buffer_.data());
        return *this;
    }
    // A blank and a number.
    Output& field(std::int64_t value) {
        word(" ");
        return number(value);
    }
    Output& end_line() { return word("\n"); }

    void flush() {
        if (size_ > 0) {
            std::fwrite(buffer_.data(), 1, size_, stream_);
            size_ = 0;
        }
        std::fflush(stream_);
    }
    bool failed() const { return std::ferror(stream_) != 0; }

  private:
    void reserve(std::size_t n) {
        if (buffer_.size() - size_ < n) {
            std::fwrite(buffer_.data(), 1, size_, stream_);
            size_ = 0;
        }
    }

    std::FILE* stream_;
    std::array<char, 1 << 16> buffer_{};
    std::size_t size_ = 0;
};

}  // namespace tessaro::sim
