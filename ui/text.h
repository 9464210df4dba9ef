#pragma once

#include "resources/strings.h"

#include <QString>

#include <string_view>

namespace tessaro {

inline QString qs(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Text id (its English id, named in resources/text_ids.h) in the language of offset lang.
inline QString tx(int id, int lang) {
    return qs(text(id, lang));
}

}  // namespace tessaro
