/*
 * Names the temporary files kept beside a file, recognises such names again and clears leftovers
 * from the folder. Making and matching share one form, a dot, the file's name, a dot and eight
 * letters or digits, so a change to one must be made to the other.
 */
#include "settings/temporary_files.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {

constexpr std::size_t suffix_length = 8;

bool is_letter_or_digit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string random_suffix() {
    static std::atomic<std::uint64_t> counter{0};
    // The counter gives two calls within one clock tick different seeds, and the process id
    // separates processes. Nothing checks that the name is free.
    std::uint64_t x =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++counter * 0x9E3779B97F4A7C15u);
    // splitmix64 finaliser
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9u;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBu;
    x ^= x >> 31;
    static constexpr char alphabet[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    for (std::size_t i = 0; i < suffix_length; ++i) {
        s.push_back(alphabet[x % 62]);
        x /= 62;
    }
    return s;
}

}  // namespace

std::filesystem::path temporary_for(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    std::string name = ".";
    name += file.filename().string();
    name += '.';
    name += random_suffix();
    return temp.replace_filename(name);
}

bool is_temporary_of(std::string_view entry, std::string_view file_name) {
    // The length is compared first, which keeps the indexing below in range. For "config.ini" an
    // entry must have 10 + 2 + 8 = 20 bytes, so ".config.ini.lock" with 16 is no match.
    if (file_name.empty() || entry.size() != file_name.size() + 2 + suffix_length ||
        entry.front() != '.' || entry.substr(1, file_name.size()) != file_name ||
        entry[1 + file_name.size()] != '.') {
        return false;
    }
    for (const char c : entry.substr(2 + file_name.size())) {
        if (!is_letter_or_digit(c)) {
            return false;
        }
    }
    return true;
}

// Removes matches whatever their age, so no other writer of this file may have one in use
// meanwhile. Failures are passed over silently.
void remove_stale_temporaries(const std::filesystem::path& file) {
    const std::filesystem::path parent = file.parent_path();
    const std::string name = file.filename().string();
    const int dir_fd =
        ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) {
        return;
    }
    // On success the stream owns dir_fd and closedir() closes it; only a failure leaves it to be
    // closed here.
    DIR* dir = ::fdopendir(dir_fd);
    if (dir == nullptr) {
        ::close(dir_fd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (!is_temporary_of(entry->d_name, name)) {
            continue;
        }
        // Files only: a folder or a link of that name is not ours.
        struct stat info {};
        if (::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            ::unlinkat(dir_fd, entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

}  // namespace tessaro
