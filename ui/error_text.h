#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace tessaro {

// The message an error gives the player, in language lang (0 English, 1000
// Russian): a first line saying what failed ("Unable to write to <path>" for
// a file that could not be written, "Unable to use the card file <path>" for
// a card file that could not be used, else what()) and, for those two,
// error_cause on the lines after.
QString error_text(const std::exception& error, int lang);

// What went wrong and what to do about it, in language lang, naming the
// file as what it is to the player (the settings file, the saved match, the
// record); empty for an error of another kind.
QString error_cause(const std::exception& error, int lang);

// The language errors are told in: what `source` says while it is set (the
// main window sets it to the game's language), English otherwise.
void set_error_language(std::function<int()> source);
int error_language();

}  // namespace tessaro
