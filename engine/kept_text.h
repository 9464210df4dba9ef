#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro {

// What is wrong with a kept file that cannot be taken.
enum class KeptFileProblem {
    empty,       // nothing in it
    foreign,     // not a file of this kind
    version,     // of a version this game does not know
    cut_short,   // ends before its last line
    impossible,  // whole, but not a state the game can be in
    unreadable,  // not to be read at all: no permission, no regular file, too long
};

// A kept file that cannot be taken: problem() says what kind of fault,
// what() describes it in plain English.
class KeptFileError : public std::runtime_error {
  public:
    KeptFileError(KeptFileProblem problem, const std::string& what)
        : std::runtime_error(what), problem_(problem) {}
    KeptFileProblem problem() const { return problem_; }

  private:
    KeptFileProblem problem_;
};

// The line format of the files the game keeps between runs (the match in
// progress, the player's record): a header line "<kind> <version>", then
// lines "<name> <number> <number> ...", then "end". Every number is a
// decimal whole number with an optional '-'; fields are parted by one blank.

// Writes the lines.
class KeptTextWriter {
  public:
    KeptTextWriter(std::string_view kind, int version) {
        text_.append(kind).append(" ").append(std::to_string(version)).append("\n");
    }
    template <typename... Numbers>
    KeptTextWriter& line(std::string_view name, Numbers... numbers) {
        text_.append(name);
        (number(static_cast<long long>(numbers)), ...);
        text_.push_back('\n');
        return *this;
    }
    template <typename Number, std::size_t N>
    KeptTextWriter& line(std::string_view name, const std::array<Number, N>& numbers) {
        text_.append(name);
        for (const Number n : numbers) {
            number(static_cast<long long>(n));
        }
        text_.push_back('\n');
        return *this;
    }
    std::string finish() {
        text_.append("end\n");
        return std::move(text_);
    }

  private:
    // A blank and the number: a match keeps thousands of them, written
    // after every move, so without a string of its own for each.
    void number(long long value) {
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        text_.push_back(' ');
        text_.append(digits, written.ptr);
    }

    std::string text_;
};

// Reads the lines in the one order they were written; any deviation throws
// Error, a KeptFileError. A file of an older version the game still reads
// (oldest..version) is read as it was written; version() says which.
template <typename Error>
class KeptTextReader {
  public:
    KeptTextReader(std::string_view text, std::string_view kind, int version)
        : KeptTextReader(text, kind, version, version) {}
    KeptTextReader(std::string_view text, std::string_view kind, int oldest, int version)
        : rest_(text) {
        if (text.empty()) {
            throw Error(KeptFileProblem::empty, "the file is empty");
        }
        if (text.find('\r') != std::string_view::npos) {
            throw Error(KeptFileProblem::foreign, "the file has line ends the game does not write");
        }
        const std::string_view header = next_line();
        const std::size_t blank = header.find(' ');
        if (header.substr(0, blank) != kind || blank == std::string_view::npos) {
            throw Error(KeptFileProblem::foreign,
                        "the file is not a Tessaro " + std::string(kind) + " file");
        }
        std::int64_t found = 0;
        if (!parse(header.substr(blank + 1), found) || found < oldest || found > version) {
            throw Error(KeptFileProblem::version,
                        "the file is of version " + std::string(header.substr(blank + 1)) +
                            ", which this version of the game does not know");
        }
        version_ = static_cast<int>(found);
    }

    int version() const { return version_; }

    // The N numbers of the next line, which must be called `name`, each
    // within low..high.
    template <std::size_t N>
    std::array<std::int64_t, N> numbers(std::string_view name, std::int64_t low,
                                        std::int64_t high) {
        if (rest_.empty()) {
            throw Error(KeptFileProblem::cut_short,
                        "the file is cut short before \"" + std::string(name) + "\"");
        }
        std::string_view line = next_line();
        const std::size_t blank = line.find(' ');
        if (line.substr(0, blank) != name) {
            throw Error(KeptFileProblem::impossible, "\"" + std::string(name) +
                                                         "\" was expected, not \"" +
                                                         std::string(line.substr(0, 40)) + "\"");
        }
        line.remove_prefix(blank == std::string_view::npos ? line.size() : blank);
        std::array<std::int64_t, N> values{};
        for (std::int64_t& value : values) {
            if (line.empty() || line.front() != ' ') {
                throw Error(KeptFileProblem::impossible,
                            "\"" + std::string(name) + "\" has too few numbers");
            }
            line.remove_prefix(1);
            const std::size_t end = line.find(' ');
            if (!parse(line.substr(0, end), value)) {
                throw Error(KeptFileProblem::impossible,
                            "\"" + std::string(name) + "\" holds something that is not a number");
            }
            if (value < low || value > high) {
                throw Error(KeptFileProblem::impossible,
                            "\"" + std::string(name) + "\" holds " + std::to_string(value) +
                                ", out of its range " + std::to_string(low) + " to " +
                                std::to_string(high));
            }
            line.remove_prefix(end == std::string_view::npos ? line.size() : end);
        }
        if (!line.empty()) {
            throw Error(KeptFileProblem::impossible,
                        "\"" + std::string(name) + "\" has too many numbers");
        }
        return values;
    }
    std::int64_t number(std::string_view name, std::int64_t low, std::int64_t high) {
        return numbers<1>(name, low, high)[0];
    }
    bool flag(std::string_view name) { return number(name, 0, 1) != 0; }

    // The closing line, with nothing after it.
    void finish() {
        if (rest_.empty()) {
            throw Error(KeptFileProblem::cut_short, "the file is cut short before its end");
        }
        if (next_line() != "end" || !rest_.empty()) {
            throw Error(KeptFileProblem::impossible, "the file goes on after its last field");
        }
    }

  private:
    std::string_view next_line() {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) {
            // A last line without its line end was cut off while written.
            rest_ = {};
            throw Error(KeptFileProblem::cut_short, "the file is cut short in its last line");
        }
        const std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return line;
    }

    static bool parse(std::string_view text, std::int64_t& value) {
        if (text.empty() || text.size() > 12 || (text.size() > 1 && text[0] == '0') ||
            text == "-" || (text.size() > 1 && text[0] == '-' && text[1] == '0')) {
            return false;
        }
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc{} && end == text.data() + text.size();
    }

    std::string_view rest_;
    int version_ = 0;
};

}  // namespace tessaro
