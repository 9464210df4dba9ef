#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// Sentences the game puts together into one line or one spoken message,
// stopped as the language writes it: "Your Money 785. My Money 783" in
// English, "你的钱 785。我的钱 783" in Chinese, which puts no blank after
// its stop (the string table's sentence stop, text 12325).

// Whether text already ends a sentence, or a phrase that the next one goes
// on from: a stop, a mark of exclamation or question, a colon or an
// ellipsis, in the Latin or the full-width form.
bool ends_sentence(std::string_view text);
// Appends next to out as a sentence of its own: after the language's stop
// and its blank, or only its blank where out already ends a sentence;
// nothing before it where out is empty, and nothing at all for an empty next.
void append_sentence(std::string& out, std::string_view next, int lang);
// Ends out with the language's stop unless it ends a sentence already or is empty.
void end_sentence(std::string& out, int lang);

}  // namespace tessaro
