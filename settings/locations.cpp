#include "settings/locations.h"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace tessaro {
namespace {

constexpr const char* kSettingsName = "config.ini";

bool writable(const fs::path& p) {
    return ::access(p.c_str(), W_OK) == 0;
}

// A folder we may create and rename files in.
bool writable_folder(const fs::path& dir) {
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

// The user's configuration folder: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config. Empty when no home folder can be found at all.
fs::path config_home() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        return fs::path(xdg);
    }
    fs::path home;
    if (const char* h = std::getenv("HOME"); h != nullptr && h[0] != '\0') {
        home = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
        home = pw->pw_dir;
    }
    if (home.empty()) {
        return {};
    }
    return home / ".config";
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Copies `from` to `to` so that `to` appears whole or not at all, and never
// replaces a file another instance created in the meantime. Best effort.
void copy_new_file(const fs::path& from, const fs::path& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return;
    }
    std::string tmp = (to.parent_path() / ".config.ini.XXXXXX").string();
    int out = ::mkstemp(tmp.data());
    if (out < 0) {
        ::close(in);
        return;
    }
    bool ok = true;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;
        }
        if (n <= 0) {
            break;
        }
        if (!write_all(out, buf, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    if (ok) {
        // A hard link fails when the name is already taken, unlike rename.
        if (::link(tmp.c_str(), to.c_str()) != 0 && errno != EEXIST) {
            struct stat st {};
            if (::stat(to.c_str(), &st) != 0) {
                ::rename(tmp.c_str(), to.c_str());
            }
        }
    }
    ::unlink(tmp.c_str());
}

}  // namespace

fs::path settings_file(const fs::path& exe_dir) {
    const fs::path local = exe_dir / kSettingsName;
    std::error_code ec;
    const fs::file_status st = fs::status(local, ec);
    const bool local_exists = fs::exists(st);
    // The writer replaces the file through a temporary file beside it, so the
    // folder has to be writable as well as the file itself.
    if (local_exists ? fs::is_regular_file(st) && writable(local) && writable_folder(exe_dir)
                     : writable_folder(exe_dir)) {
        return local;
    }

    const fs::path base = config_home();
    if (base.empty()) {
        return local;
    }
    const fs::path dir = base / "tessaro";
    const fs::path user = dir / kSettingsName;
    fs::create_directories(base, ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        return user;
    }
    if (local_exists && fs::is_regular_file(st) && !fs::exists(fs::symlink_status(user, ec))) {
        copy_new_file(local, user);
    }
    return user;
}

fs::path find_data_file(const fs::path& exe_dir, std::string_view name) {
    const fs::path places[] = {
        exe_dir / name,
        (exe_dir / ".." / "share" / "tessaro" / name).lexically_normal(),
    };
    std::string looked;
    for (const fs::path& p : places) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) {
            return p;
        }
        looked += looked.empty() ? "" : ", ";
        looked += p.string();
    }
    throw DataFileMissing("Cannot find " + std::string(name) + "; looked in " + looked);
}

}  // namespace tessaro
