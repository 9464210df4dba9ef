#pragma once

#include "settings/ini_file.h"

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
// and setting aside throw IniWriteError (what(): "Unable to write to <path>",
// role(): the file's role).
//
// A symbolic link in place of the file is never followed: it is no file of
// the game's, whatever it leads to. A read finds it unreadable, a write or a
// removal is refused, and setting aside renames the link itself; the lock's
// companion lies beside the path, never beside a link's target.
class KeptFile {
  public:
    // The longest kept file read or written: far above anything the game
    // writes (a kept match holds at most 5000 hands of about 120 bytes).
    static constexpr std::size_t max_size = std::size_t{1} << 20;

    // role: FileRole::kept_match or FileRole::player_record.
    KeptFile(std::filesystem::path file, FileRole role) : file_(std::move(file)), role_(role) {}

    const std::filesystem::path& path() const { return file_; }
    FileRole role() const { return role_; }

    // Whether there is something at the path, a link to nothing included
    // (nothing is read).
    bool exists() const;
    // Whether a symbolic link is at the path.
    bool is_link() const;

    struct Contents {
        enum class Status { missing, ok, unreadable };
        Status status = Status::missing;
        std::string text;  // when ok: all of it (unreadable when over max_size)
        int error = 0;  // when unreadable: the errno (ELOOP for a link), 0 for no regular file or
                        // too long
    };
    Contents read() const;

    // Replaces the file with text; its folder is made (0700) when missing.
    void write(std::string_view text);
    // Removes the file; nothing happens when there is none.
    void remove();
    // Renames the file (or the link) to "<name>.damaged-<UTC time>" beside it
    // (never over another file) and returns that path.
    std::filesystem::path set_aside();

    void set_while_waiting(std::function<void()> while_waiting) {
        while_waiting_ = std::move(while_waiting);
    }

  private:
    std::filesystem::path file_;
    FileRole role_;
    std::function<void()> while_waiting_;
};

}  // namespace tessaro
