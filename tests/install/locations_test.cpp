#include "settings/locations.h"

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

namespace fs = std::filesystem;
using tessaro::DataFileMissing;
using tessaro::find_data_file;
using tessaro::settings_file;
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
        return as_runner(env, [&] { return settings_file(exe_dir).string(); });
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

        const fs::path got = settings_as_runner(exe, {home.string(), std::nullopt});
        const fs::path user = home / ".config/tessaro/config.ini";
        EXPECT_EQ(got, c.keeps_local ? exe / "config.ini" : user);
        if (c.keeps_local) {
            EXPECT_FALSE(fs::exists(home / ".config"));
        } else {
            EXPECT_TRUE(fs::is_directory(user.parent_path()));
            EXPECT_EQ(fs::exists(user), c.file_mode.has_value());
            if (c.file_mode) {
                EXPECT_EQ(read_bytes(user), text);
            }
        }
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
        const fs::path got = settings_file(exe);
        return got == want ? std::string("ok") : got.string() + " != " + want.string();
    });
    EXPECT_EQ(verdict, "ok");
}

TEST_F(Locations, PerUserFileIsCopiedOnceAndThenKept) {
    const fs::path exe = make_dir("exe", 0755);
    make_file(exe / "config.ini", "[Win]\nGirl3=abc\n", 0444);
    own(exe, 0555);
    const Env env{home_.string(), std::nullopt};
    const fs::path user = home_ / ".config/tessaro/config.ini";

    ASSERT_EQ(settings_as_runner(exe, env), user);
    EXPECT_EQ(read_bytes(user), "[Win]\nGirl3=abc\n");
    struct stat st {};
    ASSERT_EQ(::stat(user.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, runner_uid());
    ASSERT_EQ(::stat(user.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u) << "settings readable by others";
    EXPECT_EQ(st.st_uid, runner_uid());

    // Later runs keep what the player has written since.
    make_file(user, "[Configuration]\nLanguage=Russian\n", 0600);
    ASSERT_EQ(settings_as_runner(exe, env), user);
    EXPECT_EQ(read_bytes(user), "[Configuration]\nLanguage=Russian\n");
    // No temporary files left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(user.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(Locations, UnusableConfigHomeStillNamesThePerUserFile) {
    const fs::path exe = make_dir("exe", 0755);
    make_file(exe / "config.ini", "[Configuration]\n", 0444);
    own(exe, 0555);
    const fs::path locked = make_dir("locked", 0555);
    // The writer reports the failure later, naming this path.
    EXPECT_EQ(settings_as_runner(exe, {home_.string(), locked.string()}),
              locked / "tessaro/config.ini");
    EXPECT_FALSE(fs::exists(locked / "tessaro"));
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
