#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaro {

// The card-face library could not be opened, is damaged, or lacks a number.
// what() names the file (and the number, for a fetch); the cause says what a
// player can do about it.
class CardLibraryError : public std::runtime_error {
  public:
    enum class Cause {
        missing,     // there is no file under the name
        unreadable,  // the file is there but cannot be read
        damaged,     // the file is no card library, or a damaged one
    };

    // what(): the whole story in English (which picture, what is wrong with
    // it); file: the card file it is about.
    CardLibraryError(const std::string& what, std::filesystem::path file,
                     Cause cause = Cause::damaged)
        : std::runtime_error(what), file_(std::move(file)), cause_(cause) {}

    const std::filesystem::path& file() const { return file_; }
    Cause cause() const { return cause_; }

  private:
    std::filesystem::path file_;
    Cause cause_;
};

// The card-face library file: faces 1..52 (card codes), backs 54..65, each
// at 73x97 (scale 1) and 146x194 (scale 2) as PNG data. Opening validates
// the whole index; the object is the open library and closes when destroyed.
class CardLibrary {
  public:
    explicit CardLibrary(const std::filesystem::path& file);  // throws CardLibraryError
    ~CardLibrary();
    CardLibrary(const CardLibrary&) = delete;
    CardLibrary& operator=(const CardLibrary&) = delete;

    // A copy of the PNG bytes of picture number at scale 1 or 2; throws CardLibraryError.
    std::vector<std::uint8_t> fetch(int number, int scale = 1) const;

    const std::filesystem::path& path() const { return file_; }

  private:
    struct Index;
    std::filesystem::path file_;
    Index* index_ = nullptr;
};

}  // namespace tessaro
