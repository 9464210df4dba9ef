#include "settings/ini_file.h"

#include "settings/kept_file.h"

#include "settings/ini_text.h"
#include "settings/settings_location.h"
#include "settings/settings_lock.h"
#include "settings/temporary_files.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {

namespace {

constexpr std::size_t max_file_size = IniFile::max_size;

using Cause = IniWriteError::Cause;

// Why a step of a write failed; write_string turns it into an IniWriteError
// that names the settings file.
struct Refused {
    Cause cause;
    int error = 0;
    std::filesystem::path related;
};

// The first folder on the way to `path` that exists but is no folder (or a
// link to no folder); nothing when every existing one is a folder.
std::optional<std::filesystem::path> file_in_the_way(const std::filesystem::path& path) {
    std::filesystem::path walked;
    for (const std::filesystem::path& part : path.parent_path()) {
        walked /= part;
        struct stat info {};
        if (::stat(walked.c_str(), &info) != 0) {
            return std::nullopt;  // missing from here on (or out of reach)
        }
        if (!S_ISDIR(info.st_mode)) {
            return walked;
        }
    }
    return std::nullopt;
}

// The first folder on the way to `path` that does not exist.
std::filesystem::path missing_folder(const std::filesystem::path& path) {
    std::filesystem::path walked;
    for (const std::filesystem::path& part : path.parent_path()) {
        walked /= part;
        struct stat info {};
        if (::lstat(walked.c_str(), &info) != 0) {
            return walked;
        }
    }
    return path.parent_path();
}

// The refusal for a call on `path` (the settings file, or a file beside it)
// that failed with `error`; a refused permission is blamed on `denied`, the
// file or folder that the call would have changed.
Refused refusal_for(int error, const std::filesystem::path& path,
                    const std::filesystem::path& denied) {
    switch (error) {
        case ENOTDIR:
        case ENOENT:
            if (std::optional<std::filesystem::path> in_the_way = file_in_the_way(path)) {
                return {Cause::not_a_folder, error, std::move(*in_the_way)};
            }
            if (error == ENOENT) {
                return {Cause::missing_folder, error, missing_folder(path)};
            }
            break;
        case EACCES:
        case EPERM:
            return {Cause::no_permission, error, denied};
        default:
            break;
    }
    return {Cause::system, error, {}};
}

// Permissions of a new settings file, and of its lock's companion file, before
// the umask: the per-user file is the player's alone.
constexpr mode_t new_file_mode = 0644;
constexpr mode_t new_per_user_file_mode = 0600;

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

enum class Status { ok, missing, refused };

struct Contents {
    Status status = Status::refused;
    std::string bytes;
    bool whole = false;  // bytes are all of the file, not its first lines only
    struct stat info {};
    int error = 0;  // when refused: the errno, or 0 for a file of another kind
};

enum class Links { followed, refused };

// Reads a regular file (after following links, unless they are refused: then
// a link is refused with ELOOP): all of it when it has at most limit bytes
// (max_file_size unless given), else the complete lines within its first
// max_file_size bytes. The non-blocking open keeps a FIFO from hanging; the
// type check keeps devices and directories out.
Contents load(const std::filesystem::path& file, std::size_t cap = IniFile::max_size,
              Links links = Links::followed) {
    Contents c;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY |
                                            (links == Links::refused ? O_NOFOLLOW : 0));
    if (fd < 0) {
        c.status = errno == ENOENT || errno == ENOTDIR ? Status::missing : Status::refused;
        c.error = errno;
        return c;
    }
    Descriptor guard(fd);
    if (::fstat(fd, &c.info) != 0) {
        c.error = errno;
        return c;
    }
    if (!S_ISREG(c.info.st_mode) || c.info.st_size < 0) {
        return c;
    }
    // The file may grow after fstat: read to its end, but never past the cap
    // (one byte more than the cap tells an over-long file).
    const std::size_t limit = cap + 1;
    c.bytes.resize(std::min(static_cast<std::size_t>(c.info.st_size), cap) + 1);
    std::size_t used = 0;
    while (used < limit) {
        if (used == c.bytes.size()) {
            c.bytes.resize(std::min(2 * c.bytes.size(), limit));
        }
        const ssize_t n = ::read(fd, c.bytes.data() + used, c.bytes.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            c.error = errno;
            return c;
        }
        if (n == 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
    }
    c.whole = used <= cap;
    if (c.whole) {
        c.bytes.resize(used);
    } else {
        // The line the cap cuts through is not read at all.
        const std::size_t last_break = std::string_view(c.bytes.data(), cap).find_last_of("\r\n");
        c.bytes.resize(last_break == std::string_view::npos ? 0 : last_break + 1);
    }
    c.status = Status::ok;
    return c;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The path a write replaces: a link to the settings file is written through,
// so the link itself stays in place. Throws Refused for a link that leads
// nowhere.
std::filesystem::path write_target(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return file;
    }
    char resolved[PATH_MAX];
    if (::realpath(file.c_str(), resolved) == nullptr) {
        const int error = errno;
        if (error == ENOENT && !file_in_the_way(file)) {
            // A link to nothing: a write would have to make a file elsewhere.
            throw Refused{Cause::not_a_file, error, {}};
        }
        throw refusal_for(error, file, file);
    }
    return std::filesystem::path(resolved);
}

enum class Replaced { done, taken };

// Writes `bytes` to a new file beside `target` and renames it over `target`;
// nothing of `target` changes unless every step succeeded (else it throws
// Refused). `old` holds the replaced file's owner and permissions, when there
// is one; without it, a new file is made with `mode` and a file that appeared
// meanwhile is not replaced (Replaced::taken).
Replaced replace_file(const std::filesystem::path& target, std::string_view bytes,
                      const struct stat* old, mode_t mode) {
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = temporary_for(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST) {
            throw refusal_for(errno, target, dir);
        }
    }
    if (fd < 0) {
        throw Refused{Cause::system, EEXIST, {}};
    }
    Descriptor out(fd);
    int error = 0;
    bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) {
        error = errno;
    }
    if (ok && old != nullptr) {
        if (::geteuid() == 0) {
            // Keep a user's file theirs when root edits it; a failure here is harmless.
            [[maybe_unused]] const int ignored = ::fchown(fd, old->st_uid, old->st_gid);
        }
        ok = ::fchmod(fd, old->st_mode & 07777) == 0;
        if (!ok) {
            error = errno;
        }
    }
    if (!out.close() && ok) {
        ok = false;
        error = errno;
    }
    std::optional<Replaced> result;
    if (ok && old == nullptr) {
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            result = Replaced::done;
        } else {
            error = errno;
            if (error == EEXIST) {
                result = Replaced::taken;
            } else if (error == EINVAL || error == ENOSYS) {
                // A file system without the flag: the lock keeps the writers
                // of this program apart all the same.
                if (::rename(temp.c_str(), target.c_str()) == 0) {
                    result = Replaced::done;
                } else {
                    error = errno;
                }
            }
        }
    } else if (ok) {
        if (::rename(temp.c_str(), target.c_str()) == 0) {
            result = Replaced::done;
        } else {
            error = errno;
        }
    }
    if (result != Replaced::done) {
        ::unlink(temp.c_str());
        if (!result) {
            throw refusal_for(error, target, dir);
        }
        return *result;
    }
    const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);  // makes the rename itself durable; best effort
        ::close(dir_fd);
    }
    return Replaced::done;
}

// What a write leaves in the file: the edited text, and the replaced file's
// owner and permissions when there is one.
struct Plan {
    std::string text;
    bool exists = false;
    struct stat info {};
};

// The settings a read finds: the file's, or while it does not exist the
// seed's (when there is one); nothing when neither can be read.
std::optional<std::string> settings_text(const std::filesystem::path& file,
                                         const std::filesystem::path& seed) {
    Contents c = load(file);
    if (c.status == Status::missing && !seed.empty()) {
        c = load(seed);
    }
    if (c.status != Status::ok) {
        return std::nullopt;
    }
    return std::move(c.bytes);
}

// A write's plan: the file's settings with the one change made; throws
// Refused when the file must not be written.
Plan plan_write(const std::filesystem::path& target, const std::filesystem::path& seed,
                std::string_view section, std::string_view key, std::string_view value) {
    Contents c = load(target);
    if (c.status == Status::refused) {
        throw c.error == 0 ? Refused{Cause::not_a_file, 0, {}}
                           : refusal_for(c.error, target, target);
    }
    // A file longer than the cap is not ours to shorten.
    if (c.status == Status::ok && !c.whole) {
        throw Refused{Cause::too_large, 0, {}};
    }
    // Replacing the file needs only the folder's permission; the file's own
    // says whether this process may change it.
    if (c.status == Status::ok && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        throw refusal_for(errno, target, target);
    }
    Plan plan;
    plan.exists = c.status == Status::ok;
    plan.info = c.info;
    if (!plan.exists && !seed.empty()) {
        // The first write of the per-user file starts from what reads found.
        c.bytes = settings_text(seed, {}).value_or("");
    }
    plan.text = ini::with_value(c.bytes, section, key, value);
    // Never leave a file that a read would take only in part.
    if (plan.text.size() > max_file_size) {
        throw Refused{Cause::too_large, 0, {}};
    }
    return plan;
}

// Makes the folder of the per-user file; throws Refused when it cannot be had.
void make_settings_folder(const std::filesystem::path& file) {
    if (create_settings_folder(file)) {
        return;
    }
    const int error = errno;
    if (std::optional<std::filesystem::path> in_the_way = file_in_the_way(file)) {
        throw Refused{Cause::not_a_folder, ENOTDIR, std::move(*in_the_way)};
    }
    throw refusal_for(error, file, file.parent_path().parent_path());
}

// The refusal for a lock that could not be taken on `target`.
Refused refusal_for(const SettingsLock::Refusal& refusal, const std::filesystem::path& target) {
    using Reason = SettingsLock::Refusal::Reason;
    switch (refusal.reason) {
        case Reason::busy:
            return {Cause::busy, refusal.error, {}};
        case Reason::unusable:
            return {Cause::unusable_lock, refusal.error, SettingsLock::lock_file(target)};
        case Reason::uncreated:
            return refusal_for(refusal.error, SettingsLock::lock_file(target),
                               target.parent_path());
        case Reason::failed:
            break;
    }
    return {Cause::system, refusal.error, {}};
}

}  // namespace

IniWriteError::IniWriteError(const std::filesystem::path& file, Cause cause, int error_number,
                             std::filesystem::path related, FileRole role)
    : std::runtime_error("Unable to write to " + file.string()),
      file_(file),
      role_(role),
      cause_(cause),
      error_number_(error_number),
      related_(std::move(related)) {}

std::string IniFile::read_string(std::string_view section, std::string_view key,
                                 std::string_view fallback) const {
    std::optional<std::string> value = find_string(section, key);
    return value ? std::move(*value) : std::string(fallback);
}

std::optional<std::string> IniFile::find_string(std::string_view section,
                                                std::string_view key) const {
    const std::optional<std::string> text = settings_text(location_.file, location_.seed);
    if (!text) {
        return std::nullopt;
    }
    return ini::find_value(*text, section, key);
}

std::int32_t IniFile::read_int(std::string_view section, std::string_view key,
                               std::int32_t fallback) const {
    const std::optional<std::string> text = settings_text(location_.file, location_.seed);
    if (!text) {
        return fallback;
    }
    const std::optional<std::string> value = ini::find_value(*text, section, key);
    if (!value) {
        return fallback;
    }
    return ini::parse_int(*value).value_or(fallback);
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
    const std::filesystem::path& file = location_.file;
    const std::filesystem::path& seed = location_.seed;
    try {
        if (!ini::writable(section, key, value)) {
            throw Refused{Cause::unwritable_entry, 0, {}};
        }
        std::filesystem::path target = write_target(file);
        // A write that is refused as things stand is refused before the lock's
        // companion file (or the per-user folder) is made.
        const Plan first = plan_write(target, seed, section, key, value);
        const mode_t new_mode = seed.empty() ? new_file_mode : new_per_user_file_mode;
        if (!seed.empty() && !first.exists) {
            make_settings_folder(file);
            target = write_target(file);
        }
        // Read, edit and replace under the lock, so that no other writer's
        // change made in between is lost. Whoever may read the settings may
        // lock them.
        SettingsLock::Refusal refusal;
        const std::optional<SettingsLock> lock =
            SettingsLock::take(target, first.exists ? (first.info.st_mode & 0666) : new_mode,
                               while_waiting_, &refusal);
        if (!lock) {
            throw refusal_for(refusal, target);
        }
        // What writers killed before their rename left behind: no other
        // writer has a temporary while this one holds the lock.
        remove_stale_temporaries(target);
        // A new file is never put over one that appeared meanwhile (made by
        // some other program): the write then starts again from that one.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Plan plan = plan_write(target, seed, section, key, value);
            if (replace_file(target, plan.text, plan.exists ? &plan.info : nullptr, new_mode) ==
                Replaced::done) {
                return;
            }
        }
        throw Refused{Cause::system, EEXIST, {}};
    } catch (const Refused& refused) {
        throw IniWriteError(file, refused.cause, refused.error, refused.related);
    }
}

void IniFile::write_int(std::string_view section, std::string_view key, std::int32_t value) {
    write_string(section, key, std::to_string(value));
}

}  // namespace tessaro

namespace tessaro {

namespace {

constexpr mode_t kept_file_mode = 0600;

// Refuses a link in place of a kept file: whatever it leads to is no file of
// the game's (a device, another program's file, nothing at all).
void refuse_link(const std::filesystem::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        throw Refused{Cause::not_a_file, ELOOP, {}};
    }
}

// Runs `change` with the lock of `file` taken and the temporaries of killed
// writers gone; a Refused becomes the IniWriteError naming `file` as `role`.
// Nothing is followed through a link: the lock's companion lies beside
// `file` itself, and `change` works on `file`.
template <typename Change>
void change_kept_file(const std::filesystem::path& file, FileRole role,
                      const std::function<void()>& while_waiting, bool make_folder, Change change) {
    try {
        if (make_folder) {
            make_settings_folder(file);
        }
        SettingsLock::Refusal refusal;
        const std::optional<SettingsLock> lock =
            SettingsLock::take(file, kept_file_mode, while_waiting, &refusal);
        if (!lock) {
            throw refusal_for(refusal, file);
        }
        remove_stale_temporaries(file);
        change();
    } catch (const Refused& refused) {
        throw IniWriteError(file, refused.cause, refused.error, refused.related, role);
    }
}

}  // namespace

bool KeptFile::exists() const {
    struct stat info {};
    return ::lstat(file_.c_str(), &info) == 0;
}

bool KeptFile::is_link() const {
    struct stat info {};
    return ::lstat(file_.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

KeptFile::Contents KeptFile::read() const {
    Contents result;
    const ::tessaro::Contents loaded = load(file_, max_size, Links::refused);
    switch (loaded.status) {
        case Status::missing:
            result.status = Contents::Status::missing;
            break;
        case Status::refused:
            result.status = Contents::Status::unreadable;
            result.error = loaded.error;
            break;
        case Status::ok:
            result.status = loaded.whole ? Contents::Status::ok : Contents::Status::unreadable;
            if (loaded.whole) {
                result.text = loaded.bytes;
            }
            break;
    }
    return result;
}

void KeptFile::write(std::string_view text) {
    if (text.size() > max_size) {
        throw IniWriteError(file_, Cause::too_large, 0, {}, role_);
    }
    change_kept_file(file_, role_, while_waiting_, true, [&] {
        for (int attempt = 0; attempt < 3; ++attempt) {
            const ::tessaro::Contents old = load(file_, max_size, Links::refused);
            if (old.status == Status::refused) {
                refuse_link(file_);
                throw old.error == 0 ? Refused{Cause::not_a_file, 0, {}}
                                     : refusal_for(old.error, file_, file_);
            }
            const bool exists = old.status == Status::ok;
            if (replace_file(file_, text, exists ? &old.info : nullptr, kept_file_mode) ==
                Replaced::done) {
                return;
            }
        }
        throw Refused{Cause::system, EEXIST, {}};
    });
}

void KeptFile::remove() {
    if (!exists()) {
        return;
    }
    change_kept_file(file_, role_, while_waiting_, false, [&] {
        refuse_link(file_);
        if (::unlink(file_.c_str()) != 0 && errno != ENOENT) {
            throw refusal_for(errno, file_, file_.parent_path());
        }
    });
}

std::filesystem::path KeptFile::set_aside() {
    std::filesystem::path aside;
    change_kept_file(file_, role_, while_waiting_, false, [&] {
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        ::gmtime_r(&now, &utc);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        for (int n = 0; n < 100; ++n) {
            std::string name = file_.filename().string() + ".damaged-" + stamp;
            if (n > 0) {
                name += '-';
                name += std::to_string(n);
            }
            aside = file_;
            aside.replace_filename(name);
            // A link is set aside itself, never the file it leads to.
            if (::renameat2(AT_FDCWD, file_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) ==
                0) {
                return;
            }
            if (errno == EINVAL || errno == ENOSYS) {
                // A file system without the flag: the lock keeps the game's writers apart.
                struct stat info {};
                if (::lstat(aside.c_str(), &info) == 0) {
                    continue;
                }
                if (::rename(file_.c_str(), aside.c_str()) == 0) {
                    return;
                }
            }
            if (errno != EEXIST) {
                throw refusal_for(errno, file_, file_.parent_path());
            }
        }
        throw Refused{Cause::system, EEXIST, {}};
    });
    return aside;
}

}  // namespace tessaro
