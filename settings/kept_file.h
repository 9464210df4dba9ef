#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tessaro {

// A file the game keeps whole between runs: the match in progress, the
// player's record. It is read whole and replaced whole, atomically, under
// the same kind of lock as config.ini and with no temporary left behind, so
// a crash at any moment leaves the old text or the new one. Writes, removals
// and setting aside throw IniWriteError (what(): "Unable to write to <path>").
class KeptFile {
  public:
    // The longest kept file read or written: far above anything the game
    // writes (a kept match holds at most 5000 hands of about 120 bytes).
    static constexpr std::size_t max_size = std::size_t{1} << 20;

    explicit KeptFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& path() const { return file_; }

    // Whether there is something at the path (nothing is read).
    bool exists() const;

    struct Contents {
        enum class Status { missing, ok, unreadable };
        Status status = Status::missing;
        std::string text;  // when ok: all of it (unreadable when over max_size)
        int error = 0;     // when unreadable: the errno, 0 for no regular file or too long
    };
    Contents read() const;

    // Replaces the file with text; its folder is made (0700) when missing.
    void write(std::string_view text);
    // Removes the file; nothing happens when there is none.
    void remove();
    // Renames the file to "<name>.damaged-<UTC time>" beside it (never over
    // another file) and returns that path.
    std::filesystem::path set_aside();

    void set_while_waiting(std::function<void()> while_waiting) {
        while_waiting_ = std::move(while_waiting);
    }

  private:
    std::filesystem::path file_;
    std::function<void()> while_waiting_;
};

}  // namespace tessaro
