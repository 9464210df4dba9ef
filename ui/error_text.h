#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace tessaro {

// The message an error gives the player: its what() as the first line and,
// for a settings file that could not be written or a card file that could
// not be used, what went wrong and what to do about it on the lines after,
// in language lang (0 English, 1000 Russian).
QString error_text(const std::exception& error, int lang);

// The language errors are told in: what `source` says while it is set (the
// main window sets it to the game's language), English otherwise.
void set_error_language(std::function<int()> source);
int error_language();

}  // namespace tessaro
