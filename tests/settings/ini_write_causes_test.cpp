// Why a write failed: every refused write names its cause (and the folder or
// file it is about), keeps "Unable to write to <file>" as its text and
// changes nothing.
#include "settings/ini_file.h"

#include "settings/settings_lock.h"
#include "support/temp_dir.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Cause = IniWriteError::Cause;
using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// out a cause added later. The question mark is for a value outside the list.
const char* name_of(Cause cause) {
    switch (cause) {
        case Cause::unwritable_entry:
            return "unwritable entry";
        case Cause::not_a_folder:
            return "not a folder";
        case Cause::missing_folder:
            return "missing folder";
        case Cause::not_a_file:
            return "not a file";
        case Cause::too_large:
            return "too large";
        case Cause::busy:
            return "busy";
        case Cause::unusable_lock:
            return "unusable lock";
        case Cause::no_permission:
            return "no permission";
        case Cause::system:
            return "system";
    }
    return "?";
}

// "<cause>|<related>|<errno>" of the write's IniWriteError, after checking
// its text; "written" when the write went through.
std::string cause_of(const IniFile& ini, std::string_view key = "K",
                     std::string_view value = "new") {
    try {
        IniFile(ini.location()).write_string("S", key, value);
    } catch (const IniWriteError& e) {
        // The right side is a std::string, so this compares the characters and not two pointers.
        if (e.what() != "Unable to write to " + ini.path().string()) {
            return std::string("wrong text: ") + e.what();
        }
        // A cause without a related path leaves the two bars side by side, as in "too large||0".
        return std::string(name_of(e.cause())) + "|" + e.related().string() + "|" +
               std::to_string(e.error_number());
    }
    return "written";
}

// The same as an ordinary user: root passes every permission check.
std::string cause_as_user(const IniFile& ini) {
    // The write and the check of its text both run inside the callback; the string it gives is the
    // result compared.
    return test::run_unprivileged([&] { return cause_of(ini); });
}

// The default write sets K to "new", so a write that wrongly went through would show as changed
// bytes.
const std::string kContent = "[S]\r\nK=old\r\n";

// One refused write. Both functions get the same fresh folder, because the expected text holds
// paths that are known only once the folder exists.
struct Case {
    const char* what;
    // Prepares the folder and gives the settings of the write.
    std::function<SettingsLocation(const fs::path& dir)> make;
    std::function<std::string(const fs::path& dir)> expected;
    // Set for the cases that rest on permission bits.
    bool as_user = false;
};

TEST(IniWriteCauses, EveryRefusedWriteSaysWhyAndChangesNothing) {
    // This line alone is four bytes longer than the cap, so a file that holds it is over the cap
    // whatever else is in it. Some cases capture it by reference, so it has to outlive them.
    const std::string cap_line = "X=" + std::string(IniFile::max_size, 'x') + "\r\n";
    const std::vector<Case> cases = {
        {"a folder on the way is a file",
         [](const fs::path& d) {
             // The path goes through a regular file. The expected text names that file, not the
             // config.ini below it, and 20 is ENOTDIR on Linux.
             write_bytes(d / "plain", "x");
             return SettingsLocation{d / "plain" / "config.ini", {}};
         },
         [](const fs::path& d) { return "not a folder|" + (d / "plain").string() + "|20"; }},
        {"the per-user folder is a file",
         [](const fs::path& d) {
             write_bytes(d / "seed.ini", kContent);
             fs::create_directory(d / "xdg");
             write_bytes(d / "xdg" / "tessaro", "x");
             return SettingsLocation{d / "xdg" / "tessaro" / "config.ini", d / "seed.ini"};
         },
         [](const fs::path& d) {
             return "not a folder|" + (d / "xdg" / "tessaro").string() + "|20";
         }},
        {"a folder above the per-user folder is a file",
         [](const fs::path& d) {
             // Here the file sits one level higher than in the case before, and the expected path
             // moves up with it: xdg is named, not the tessaro folder that cannot exist below it.
             write_bytes(d / "xdg", "x");
             return SettingsLocation{d / "xdg" / "tessaro" / "config.ini", {d / "none.ini"}};
         },
         [](const fs::path& d) { return "not a folder|" + (d / "xdg").string() + "|20"; }},
        {"the folder is missing",
         [](const fs::path& d) {
             // The folder is never created; the 2 expected is ENOENT.
             return SettingsLocation{d / "gone" / "config.ini", {}};
         },
         [](const fs::path& d) { return "missing folder|" + (d / "gone").string() + "|2"; }},
        {"the file is over the cap",
         [&](const fs::path& d) {
             // The file is too large before the write begins. The error number is 0 because the
             // size is the reason, not a failed system call.
             write_bytes(d / "config.ini", kContent + cap_line);
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path&) { return std::string("too large||0"); }},
        {"the write would take the file over the cap",
         [&](const fs::path& d) {
             // Exactly at the cap: "new" is two bytes longer than "o".
             write_bytes(d / "config.ini",
                         "[S]\r\nK=o\r\nX=" + std::string(IniFile::max_size - 14, 'x') + "\r\n");
             // The 14 taken off above is 5 bytes for the section line, 5 for "K=o" with its line
             // end, and 4 for "X=" and the last line end. The file itself is therefore allowed,
             // and only the result, at two bytes over the cap, is refused.
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path&) { return std::string("too large||0"); }},
        {"the file is a folder",
         [](const fs::path& d) {
             // With a folder under the file's name there are no bytes to compare, so the loop
             // below checks the cause alone.
             fs::create_directory(d / "config.ini");
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path&) { return std::string("not a file||0"); }},
        {"the file is a link to nothing",
         [](const fs::path& d) {
             // The target is never created, hence the 2, ENOENT, where the folder case above
             // expects 0.
             fs::create_symlink(d / "nothing", d / "config.ini");
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path&) { return std::string("not a file||2"); }},
        {"the lock file is a folder",
         [](const fs::path& d) {
             write_bytes(d / "config.ini", kContent);
             // The lock's name is a dot, the settings file's name and ".lock"; the cases below
             // take the same name to get in its way.
             fs::create_directory(d / ".config.ini.lock");
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path& d) {
             return "unusable lock|" + (d / ".config.ini.lock").string() + "|" +
                    std::to_string(EISDIR);
         }},
        {"the lock file is a symbolic link",
         [](const fs::path& d) {
             write_bytes(d / "config.ini", kContent);
             write_bytes(d / "elsewhere", "");
             // The target exists and is an ordinary file, so following the link would work. ELOOP
             // shows that the link itself is refused.
             fs::create_symlink(d / "elsewhere", d / ".config.ini.lock");
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path& d) {
             return "unusable lock|" + (d / ".config.ini.lock").string() + "|" +
                    std::to_string(ELOOP);
         }},
        {"the lock file is a FIFO",
         [](const fs::path& d) {
             write_bytes(d / "config.ini", kContent);
             ::mkfifo((d / ".config.ini.lock").c_str(), 0644);
             // Opening a FIFO for reading or writing alone normally waits for the other end, so a
             // test that hangs here points to the way the lock is opened.
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path& d) {
             return "unusable lock|" + (d / ".config.ini.lock").string() + "|0";
         }},
        {"the lock file is root's alone",
         [](const fs::path& d) {
             write_bytes(d / "config.ini", kContent);
             ::chmod((d / "config.ini").c_str(), 0666);
             ::chmod(d.c_str(), 0777);
             // The folder and the settings file are open to everyone, which leaves the lock's mode
             // of 0 as the one obstacle.
             write_bytes(d / ".config.ini.lock", "");
             ::chmod((d / ".config.ini.lock").c_str(), 0);
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path& d) {
             return "unusable lock|" + (d / ".config.ini.lock").string() + "|" +
                    std::to_string(EACCES);
         },
         true},
        {"the folder is read-only",
         [](const fs::path& d) {
             fs::create_directory(d / "locked");
             // The file has to be written before the folder loses its write permission, since an
             // ordinary owner could not create it afterwards. The file stays writable, so the
             // refusal must name the folder.
             write_bytes(d / "locked" / "config.ini", kContent);
             ::chmod((d / "locked" / "config.ini").c_str(), 0666);
             ::chmod((d / "locked").c_str(), 0555);
             return SettingsLocation{d / "locked" / "config.ini", {}};
         },
         [](const fs::path& d) {
             return "no permission|" + (d / "locked").string() + "|" + std::to_string(EACCES);
         },
         true},
        {"the file is read-only",
         [](const fs::path& d) {
             ::chmod(d.c_str(), 0777);
             // Renaming a new file over this one needs permission on the folder only, which
             // everyone has here. The file's own mode must therefore be checked for itself, or the
             // write would replace a read-only file.
             write_bytes(d / "config.ini", kContent);
             ::chmod((d / "config.ini").c_str(), 0444);
             return SettingsLocation{d / "config.ini", {}};
         },
         [](const fs::path& d) {
             return "no permission|" + (d / "config.ini").string() + "|" + std::to_string(EACCES);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir temp;
        // Cases change the mode of this inner folder and leave that of the temporary folder around
        // it alone.
        const fs::path dir = temp / "d";
        fs::create_directory(dir);
        const IniFile ini(c.make(dir));
        // Read before the write. It stays empty when the settings path is no regular file, and
        // then the comparison at the end is skipped.
        const std::string before = fs::is_regular_file(ini.path()) ? read_bytes(ini.path()) : "";
        EXPECT_EQ(c.as_user ? cause_as_user(ini) : cause_of(ini), c.expected(dir));
        // Gives the owner back the rights a case took away; without them an ordinary user could
        // not delete what lies in the read-only folder.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        if (fs::is_directory(dir / "locked")) {
            fs::permissions(dir / "locked", fs::perms::owner_all, fs::perm_options::add);
        }
        if (!before.empty()) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing the contents, which in
            // the cap cases are as long as the cap or longer.
            EXPECT_TRUE(read_bytes(ini.path()) == before) << "the file changed";
        }
    }
}

TEST(IniWriteCauses, AnEntryThatCouldNotBeReadBackIsRefusedAsSuch) {
    TempDir dir;
    const IniFile ini(dir / "config.ini");
    write_bytes(ini.path(), kContent);
    // Written as they stand, these would give the lines "K==v", then "K=line" followed by "break",
    // and "[K=v".
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"K=", "v"}, {"K", "line\r\nbreak"}, {"[K", "v"}}) {
        EXPECT_EQ(cause_of(ini, key, value), "unwritable entry||0") << key;
    }
    // Checked once after all three, so a change made by one of them shows here without saying
    // which.
    EXPECT_EQ(read_bytes(ini.path()), kContent);
}

}  // namespace
}  // namespace tessaro
