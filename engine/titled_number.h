#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "resources/strings.h"

namespace tessaro {

// A text of the form "<title> <number>", as the money labels and the bet notice
// show it. The title part is kept between calls and composed again only when
// the title or the language changes, so a refresh writes just the number.
class TitledNumber {
  public:
    std::string_view compose(int title_id, int lang, std::int32_t number) {
        if (title_id != title_id_ || lang != lang_) {
            const std::string_view title = text(title_id, lang);
            prefix_ = title.size() < kMaxTitle ? title.size() : kMaxTitle;
            std::memcpy(data_.data(), title.data(), prefix_);
            data_[prefix_++] = ' ';
            title_id_ = title_id;
            lang_ = lang;
        }
        const auto result =
            std::to_chars(data_.data() + prefix_, data_.data() + data_.size(), number);
        return {data_.data(), static_cast<std::size_t>(result.ptr - data_.data())};
    }

  private:
    static constexpr std::size_t kMaxTitle = 96;
    std::array<char, kMaxTitle + 1 + 12> data_{};
    std::size_t prefix_ = 0;
    int title_id_ = -1;
    int lang_ = -1;
};

}  // namespace tessaro
