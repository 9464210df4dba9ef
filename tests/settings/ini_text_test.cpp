/*
 * Puts random text through with_value and find_value and checks rules that must hold for whatever
 * text comes up, instead of fixed outputs. Each round glues fragments into a text, picks a
 * section, key and value, writes them with with_value and reads the result back with find_value.
 * The same text, before and after the write, then serves the checks on the other keys and on the
 * bytes replaced. The generator's seed is fixed, so a failing round comes back on the next run.
 */
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tessaro::ini {
namespace {

// Strips space, tab and vertical tab from both ends and leaves quotes alone: "\tw " gives "w" and
// two spaces give an empty string.
std::string trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

// Texts made of the pieces an ini file is made of, in random order: whatever
// the text, a write must be read back, must not change what any other key
// reads, must change bytes within one line only, and must change nothing
// when it is made a second time.
TEST(IniText, AWriteIsReadBackAndChangesNothingElse) {
    // The zero byte is built with a count because the literal "\0" would convert to an empty
    // string. Adding or moving a piece changes the text of nearly every round.
    const std::vector<std::string> pieces = {"[",       "]",
                                             "=",       ";",
                                             "#",       " ",
                                             "\t",      "\v",
                                             "\r",      "\n",
                                             "\r\n",    "\"",
                                             "'",       "S",
                                             "s",       "T",
                                             "K",       "k",
                                             "A",       "v",
                                             "1",       "\xEF\xBB\xBF",
                                             "\xff",    std::string(1, '\0'),
                                             "[S]",     "[s]\n",
                                             "K=",      "\nK=1\n",
                                             "[T]\r\n", "\nA = 2\r",
                                             "; K=c\n"};
    // No piece holds the letter U or B, so these choices make the write add a section or key that
    // the text lacks.
    const std::vector<std::string> sections = {"S", "T", "U"};
    const std::vector<std::string> keys = {"K", "A", "B"};
    const std::vector<std::string> values = {"",  "v",  "12",   "a b", "x;y=z", "\"q",
                                             "ü", " v", "\tw ", "  ",  "\v1"};

    std::mt19937 random(2024);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        // From 0 to 39 pieces; 0 gives the empty text.
        const std::size_t count = random() % 40;
        for (std::size_t i = 0; i < count; ++i) {
            text += pieces[random() % pieces.size()];
        }
        const std::string& section = sections[random() % sections.size()];
        const std::string& key = keys[random() % keys.size()];
        const std::string& value = values[random() % values.size()];
        ASSERT_TRUE(writable(section, key, value));

        const std::string out = with_value(text, section, key, value);
        SCOPED_TRACE(testing::PrintToString(text) + " + " + section + "/" + key + "=" + value +
                     " -> " + testing::PrintToString(out));
        // A read trims the value's outer blanks.
        ASSERT_EQ(find_value(out, section, key), trimmed(value));
        // The same write again changes nothing.
        ASSERT_EQ(with_value(out, section, key, value), out);
        for (const std::string& other_section : sections) {
            for (const std::string& other_key : keys) {
                if (other_section != section || other_key != key) {
                    ASSERT_EQ(find_value(out, other_section, other_key),
                              find_value(text, other_section, other_key));
                }
            }
        }
        // Length of the front that both texts share.
        std::size_t same_front = 0;
        while (same_front < text.size() && same_front < out.size() &&
               text[same_front] == out[same_front]) {
            ++same_front;
        }
        // The shared back stops where the shared front ends. Going from "aa" to "aaa", the front
        // takes 2 and the back 0; without the bound the two would overlap and the length passed to
        // substr would wrap around.
        std::size_t same_back = 0;
        while (same_back < text.size() - same_front && same_back < out.size() - same_front &&
               text[text.size() - 1 - same_back] == out[out.size() - 1 - same_back]) {
            ++same_back;
        }
        // What the write took out of the old text. A line break in it would mean that lines were
        // joined or dropped.
        const std::string removed = text.substr(same_front, text.size() - same_front - same_back);
        ASSERT_EQ(removed.find_first_of("\r\n"), std::string::npos);
    }
}

}  // namespace
}  // namespace tessaro::ini
