#include "settings/locations.h"

#include "settings/ini_file.h"

#include "support/temp_dir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using tessaro::DataFileMissing;
using tessaro::find_data_file;
using tessaro::IniFile;
using tessaro::IniWriteError;
using tessaro::settings_file;
using tessaro::SettingsLocation;
using tessaro::test::entries;
using tessaro::test::read_bytes;

namespace {

using tessaro::test::kUnprivileged;

uid_t runner_uid() {
    return ::geteuid() == 0 ? kUnprivileged : ::geteuid();
}

struct Env {
    std::optional<std::string> home;
    std::optional<std::string> xdg;
};

// Runs fn in a child process as the unprivileged runner, with HOME and
// XDG_CONFIG_HOME as given (unset when empty), and returns its text.
std::string as_runner(const Env& env, const std::function<std::string()>& fn) {
    const std::string out = tessaro::test::run_unprivileged([&] {
        env.home ? ::setenv("HOME", env.home->c_str(), 1) : ::unsetenv("HOME");
        env.xdg ? ::setenv("XDG_CONFIG_HOME", env.xdg->c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
        try {
            return fn();
        } catch (const std::exception& e) {
            return std::string("!") + e.what();
        }
    });
    EXPECT_EQ(out.rfind("child failed", 0), std::string::npos) << out;
    return out;
}

class Locations : public ::testing::Test {
  protected:
    void SetUp() override { home_ = make_dir("home", 0755); }

    // A folder (or file) owned by the runner with the given mode.
    fs::path make_dir(const std::string& rel, mode_t mode) {
        fs::path p = root_ / rel;
        fs::create_directories(p);
        own(p, mode);
        return p;
    }
    fs::path make_file(const fs::path& p, const std::string& text, mode_t mode) {
        std::ofstream(p, std::ios::binary) << text;
        own(p, mode);
        return p;
    }
    static void own(const fs::path& p, mode_t mode) {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(p.c_str(), kUnprivileged, kUnprivileged), 0);
        }
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    }

    std::string settings_as_runner(const fs::path& exe_dir, const Env& env) {
        return as_runner(env, [&] { return settings_file(exe_dir).file.string(); });
    }

    // What the runner's start-up finds: the file, its seed, and what a read
    // of `key` in [Configuration] gives there ("-" when nothing).
    std::string start_as_runner(const fs::path& exe_dir, const Env& env, const std::string& key) {
        return as_runner(env, [&] {
            const SettingsLocation where = settings_file(exe_dir);
            return where.file.string() + "|" + where.seed.string() + "|" +
                   IniFile(where).read_string("Configuration", key, "-");
        });
    }

    // The runner's first write of a run; "" when it succeeded, else the error.
    std::string write_as_runner(const fs::path& exe_dir, const Env& env, const std::string& key,
                                const std::string& value) {
        return as_runner(env, [&] {
            try {
                IniFile(settings_file(exe_dir)).write_string("Configuration", key, value);
            } catch (const IniWriteError& e) {
                return std::string(e.what());
            }
            return std::string();
        });
    }

    tessaro::test::TempDir temp_;
    const fs::path& root_ = temp_.path();
    fs::path home_;
};

struct ExeDirCase {
    const char* name;
    mode_t dir_mode;
    std::optional<mode_t> file_mode;  // no config.ini when empty
    bool keeps_local;
};

// Start-up only chooses: nothing is made until the first write, which makes
// the per-user file from the executable-folder one plus the value written.
TEST_F(Locations, ExecutableFolderOrPerUserFile) {
    const ExeDirCase cases[] = {
        {"writable folder, no file", 0755, std::nullopt, true},
        {"writable folder, writable file", 0755, 0644, true},
        {"writable folder, read-only file", 0755, 0444, false},
        {"read-only folder, no file", 0555, std::nullopt, false},
        // The file alone cannot be replaced safely without its folder.
        {"read-only folder, writable file", 0555, 0644, false},
        {"read-only folder, read-only file", 0555, 0444, false},
    };
    int n = 0;
    for (const ExeDirCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path exe = make_dir("exe" + std::to_string(n), 0755);
        const fs::path home = make_dir("home" + std::to_string(n), 0755);
        ++n;
        const std::string text = "[Configuration]\nBackshirt=60\n";
        if (c.file_mode) {
            make_file(exe / "config.ini", text, *c.file_mode);
        }
        own(exe, c.dir_mode);
        const Env env{home.string(), std::nullopt};
        const fs::path local = exe / "config.ini";
        const fs::path user = home / ".config/tessaro/config.ini";

        const std::string backshirt = c.file_mode ? "60" : "-";
        EXPECT_EQ(start_as_runner(exe, env, "Backshirt"),
                  c.keeps_local ? local.string() + "||" + backshirt
                                : user.string() + "|" + local.string() + "|" + backshirt);
        EXPECT_EQ(entries(home), std::vector<std::string>{});

        EXPECT_EQ(write_as_runner(exe, env, "Language", "Russian"), "");
        const std::string written =
            c.file_mode ? text + "Language=Russian\r\n" : "[Configuration]\r\nLanguage=Russian\r\n";
        if (c.keeps_local) {
            EXPECT_EQ(read_bytes(local), written);
            EXPECT_EQ(entries(home), std::vector<std::string>{});
        } else {
            EXPECT_EQ(read_bytes(user), written);
            if (c.file_mode) {
                EXPECT_EQ(read_bytes(local), text);
            } else {
                EXPECT_FALSE(fs::exists(local));
            }
        }
        EXPECT_EQ(start_as_runner(exe, env, "Language"),
                  c.keeps_local ? local.string() + "||Russian"
                                : user.string() + "|" + local.string() + "|Russian");
    }
}

TEST_F(Locations, ConfigHomeFromEnvironment) {
    const fs::path exe = make_dir("exe", 0555);
    const fs::path xdg = make_dir("xdg", 0755);
    const std::string h = home_.string();
    EXPECT_EQ(settings_as_runner(exe, {h, xdg.string()}), xdg / "tessaro/config.ini");
    // Relative and empty values are not to be trusted and are ignored.
    EXPECT_EQ(settings_as_runner(exe, {h, "relative/dir"}), home_ / ".config/tessaro/config.ini");
    EXPECT_EQ(settings_as_runner(exe, {h, ""}), home_ / ".config/tessaro/config.ini");
    EXPECT_EQ(settings_as_runner(exe, {h, std::nullopt}), home_ / ".config/tessaro/config.ini");
    EXPECT_FALSE(fs::exists(exe / "relative"));

    // Without HOME the account's home folder from the password database.
    const std::string verdict = as_runner({std::nullopt, std::nullopt}, [&] {
        const passwd* pw = ::getpwuid(::getuid());
        const fs::path want = fs::path(pw ? pw->pw_dir : "") / ".config/tessaro/config.ini";
        const fs::path got = settings_file(exe).file;
        return got == want ? std::string("ok") : got.string() + " != " + want.string();
    });
    EXPECT_EQ(verdict, "ok");
}

TEST_F(Locations, PerUserFileIsMadeAtTheFirstWriteAndThenKept) {
    const fs::path exe = make_dir("exe", 0755);
    make_file(exe / "config.ini", "[Configuration]\nBackshirt=58\n[Win]\nGirl3=abc\n", 0444);
    own(exe, 0555);
    const Env env{home_.string(), std::nullopt};
    const fs::path user = home_ / ".config/tessaro/config.ini";

    // Reads at start-up come from the executable-folder file and make nothing.
    EXPECT_EQ(start_as_runner(exe, env, "Backshirt"),
              user.string() + "|" + (exe / "config.ini").string() + "|58");
    EXPECT_EQ(entries(home_), std::vector<std::string>{});

    EXPECT_EQ(write_as_runner(exe, env, "Backshirt", "60"), "");
    EXPECT_EQ(read_bytes(user), "[Configuration]\nBackshirt=60\n[Win]\nGirl3=abc\n");
    struct stat st {};
    ASSERT_EQ(::stat(user.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, runner_uid());
    ASSERT_EQ(::stat(user.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << "settings readable by others";
    EXPECT_EQ(st.st_uid, runner_uid());
    // Beside it only the lock's companion: no temporary files.
    EXPECT_EQ(entries(user.parent_path()),
              (std::vector<std::string>{".config.ini.lock", "config.ini"}));

    // From then on the per-user file is read and written, not the seed.
    EXPECT_EQ(start_as_runner(exe, env, "Backshirt"),
              user.string() + "|" + (exe / "config.ini").string() + "|60");
    EXPECT_EQ(write_as_runner(exe, env, "Language", "Russian"), "");
    EXPECT_EQ(read_bytes(user),
              "[Configuration]\nBackshirt=60\nLanguage=Russian\r\n[Win]\nGirl3=abc\n");
    EXPECT_EQ(read_bytes(exe / "config.ini"), "[Configuration]\nBackshirt=58\n[Win]\nGirl3=abc\n");

    // Later runs keep what the player has written since.
    make_file(user, "[Configuration]\nLanguage=English\n", 0600);
    EXPECT_EQ(start_as_runner(exe, env, "Backshirt"),
              user.string() + "|" + (exe / "config.ini").string() + "|-");
    EXPECT_EQ(read_bytes(user), "[Configuration]\nLanguage=English\n");
}

// A per-user file that another copy of the program made after this one
// started is written to, not replaced by a fresh copy of the seed.
TEST_F(Locations, PerUserFileMadeMeanwhileIsKept) {
    const fs::path exe = make_dir("exe", 0755);
    make_file(exe / "config.ini", "[Win]\nGirl3=abc\n", 0444);
    own(exe, 0555);
    const Env env{home_.string(), std::nullopt};
    const fs::path user = home_ / ".config/tessaro/config.ini";
    const std::string verdict = as_runner(env, [&] {
        IniFile settings(settings_file(exe));
        if (settings.read_string("Win", "Girl3", "") != "abc") {
            return std::string("the seed was not read");
        }
        // The other copy's first write.
        IniFile(settings_file(exe)).write_string("Configuration", "Language", "Russian");
        settings.write_string("Configuration", "Backshirt", "60");
        return std::string("ok");
    });
    EXPECT_EQ(verdict, "ok");
    EXPECT_EQ(read_bytes(user),
              "[Win]\nGirl3=abc\n[Configuration]\r\nLanguage=Russian\r\nBackshirt=60\r\n");

    // Made by hand in between, with settings of its own: they stay, and the
    // seed's are not brought in.
    fs::remove(user);
    const std::string second = as_runner(env, [&] {
        IniFile settings(settings_file(exe));
        std::ofstream(user, std::ios::binary) << "[Configuration]\nLanguage=English\n";
        settings.write_string("Configuration", "Backshirt", "61");
        return std::string("ok");
    });
    EXPECT_EQ(second, "ok");
    EXPECT_EQ(read_bytes(user), "[Configuration]\nLanguage=English\nBackshirt=61\r\n");
}

TEST_F(Locations, UnusableConfigHomeStillNamesThePerUserFile) {
    const fs::path exe = make_dir("exe", 0755);
    make_file(exe / "config.ini", "[Configuration]\n", 0444);
    own(exe, 0555);
    const fs::path locked = make_dir("locked", 0555);
    const fs::path plain = make_file(root_ / "plain", "not a folder", 0644);
    for (const fs::path& home : {locked, plain}) {
        SCOPED_TRACE(home.string());
        const Env env{home_.string(), home.string()};
        EXPECT_EQ(settings_as_runner(exe, env), home / "tessaro/config.ini");
        // The writer reports the failure, naming this path.
        EXPECT_EQ(write_as_runner(exe, env, "Language", "Russian"),
                  "Unable to write to " + (home / "tessaro/config.ini").string());
    }
    EXPECT_EQ(entries(locked), std::vector<std::string>{});
    EXPECT_EQ(read_bytes(plain), "not a folder");
    EXPECT_EQ(read_bytes(exe / "config.ini"), "[Configuration]\n");
}

TEST_F(Locations, DataFileBesideExecutableThenSharedFolder) {
    const fs::path bin = make_dir("prefix/bin", 0755);
    const fs::path share = make_dir("prefix/share/tessaro", 0755);
    const fs::path shared = root_ / "prefix/share/tessaro/cards.dat";

    make_file(share / "cards.dat", "installed", 0644);
    EXPECT_EQ(find_data_file(bin, "cards.dat"), shared);  // normalised, no ".."

    make_file(bin / "cards.dat", "built", 0644);
    EXPECT_EQ(find_data_file(bin, "cards.dat"), bin / "cards.dat");

    // Only regular files count.
    fs::remove(bin / "cards.dat");
    fs::create_directory(bin / "cards.dat");
    EXPECT_EQ(find_data_file(bin, "cards.dat"), shared);
}

TEST_F(Locations, MissingDataFileNamesEveryPlace) {
    const fs::path bin = make_dir("prefix/bin", 0755);
    try {
        find_data_file(bin, "cards.dat");
        FAIL() << "no error for a missing data file";
    } catch (const DataFileMissing& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find((bin / "cards.dat").string()), std::string::npos) << what;
        EXPECT_NE(what.find((root_ / "prefix/share/tessaro/cards.dat").string()), std::string::npos)
            << what;
    }
}

}  // namespace
