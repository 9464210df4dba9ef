/*
 * Pins down how IniFile finds values in an INI file and which bytes it changes when it writes one.
 * The table-driven tests put a row's content into config.ini in a temporary directory, call
 * IniFile and compare the result exactly. One IniFile serves all rows of a table while the file is
 * replaced underneath it, so its answers have to follow what is on disk at each call. The read
 * tables cover lookup and number parsing; the write tables compare the whole file and then read
 * the value back, which ties both halves to the same rules.
 */
#include "settings/ini_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tessaro {
namespace {

using test::read_bytes;
using test::TempDir;
using test::write_bytes;

// The UTF-8 byte-order mark. It is skipped only as the first three bytes of a file; further on it
// is part of its line, so "[S]" behind it does not open a section.
const std::string bom = "\xEF\xBB\xBF";
// No row expects this text as a value, so getting it back proves that the default was used.
constexpr const char* fallback = "<default>";

// An expected "" and no expected value are different results: "K=" is found and empty, while a
// missing K gives the default.
struct ReadCase {
    const char* what;
    std::string content;
    std::string section;
    std::string key;
    std::optional<std::string> expected;  // nothing: the default
};

TEST(IniRead, FindsValuesAsTheProfileRulesSay) {
    // Longer than the 2047 bytes a read returns. The quoted row also fixes the order: quotes come
    // off first, leaving 2047 letters. Cutting first would leave the opening quote without its
    // partner, and it would stay in the value.
    const std::string long_value(3000, 'a');
    // Lookup stops at the first section whose name matches: in "first section counts" the later
    // [s] holds K, yet the default comes back. A line without "=" is no entry and does not hide a
    // real one below it. The NUL row passes its length, 9, because a plain literal would end at
    // the NUL.
    const std::vector<ReadCase> cases = {
        {"CR LF", "[Configuration]\r\nBackshirt=58\r\n", "Configuration", "Backshirt", "58"},
        {"LF", "[S]\nA=1\nK=v\n", "S", "K", "v"},
        {"lone CR", "[S]\rA=1\rK=v\rZ=2", "S", "K", "v"},
        {"last line without break", "[S]\nK=v", "S", "K", "v"},
        {"byte-order mark", bom + "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"mark only at the very start", "\n" + bom + "[S]\nK=v\n", "S", "K", std::nullopt},
        {"blanks trimmed", " \t[ S \v] junk\n\v K \t=  v  x \t\n", "S", "K", "v  x"},
        {"case ignored", "[configuration]\nbackSHIRT=1\n", "CONFIGURATION", "Backshirt", "1"},
        {"non-ASCII bytes compared exactly", "[Sé]\nK=1\n", "SÉ", "K", std::nullopt},
        {"section without ]", "[S\nK=v\n", "S", "K", "v"},
        {"rest of section line ignored", "[S] K=x\nK=v\n", "S", "K", "v"},
        {"; line is a comment", "[S]\n ;K=x\nK=v\n", "S", "K", "v"},
        {"only comment", "[S]\n;K=x\n", "S", "K", std::nullopt},
        {"# is nothing special", "[S]\n#K=v\n", "S", "#K", "v"},
        {"# key is not K", "[S]\n#K=v\n", "S", "K", std::nullopt},
        {"; inside a value", "[S]\nK=a ;b\n", "S", "K", "a ;b"},
        {"split at first =", "[S]\nK = a=b\n", "S", "K", "a=b"},
        {"entries before a section", "K=v\n[S]\nA=1\n", "S", "K", std::nullopt},
        {"names match whole", "[S]\nKey=1\n", "S", "K", std::nullopt},
        {"section names match whole", "[Section]\nK=1\n", "Sect", "K", std::nullopt},
        {"first section counts", "[S]\nA=1\n[T]\nK=t\n[s]\nK=2\n", "S", "K", std::nullopt},
        {"first key counts", "[S]\nK=1\nk=2\n", "S", "K", "1"},
        {"key ends at next section", "[S]\n[T]\nK=1\n", "S", "K", std::nullopt},
        {"double quotes", "[S]\nK= \"a b\" \n", "S", "K", "a b"},
        {"single quotes", "[S]\nK='a'\n", "S", "K", "a"},
        {"one pair only", "[S]\nK=\"\"a\"\"\n", "S", "K", "\"a\""},
        {"unmatched quotes kept", "[S]\nK=\"a'\n", "S", "K", "\"a'"},
        {"lone quote kept", "[S]\nK=\"\n", "S", "K", "\""},
        {"empty quotes", "[S]\nK=''\n", "S", "K", ""},
        {"empty value", "[S]\nK=\n", "S", "K", ""},
        {"blank value", "[S]\nK= \t \n", "S", "K", ""},
        {"key without =", "[S]\nK\nK=v\n", "S", "K", "v"},
        {"only key without =", "[S]\nK\n", "S", "K", std::nullopt},
        {"empty section name", "[]\nK=v\n", "", "K", "v"},
        {"cut to 2047", "[S]\nK=" + long_value + "\n", "S", "K", long_value.substr(0, 2047)},
        {"quotes off, then cut", "[S]\nK=\"" + long_value + "\"\n", "S", "K",
         long_value.substr(0, 2047)},
        {"non-ASCII comment and value", "; коммент\n[S]\nK=значение\n", "S", "K", "значение"},
        {"NUL and high bytes", std::string("[S]\nK=a\0\xff", 9) + "\n", "S", "K",
         std::string("a\0\xff", 3)},
        {"empty file", "", "S", "K", std::nullopt},
    };
    TempDir dir;
    const IniFile ini(dir / "config.ini");
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the content under the same IniFile, so a value remembered from the row before
        // would fail here.
        write_bytes(ini.path(), c.content);
        EXPECT_EQ(ini.read_string(c.section, c.key, fallback), c.expected.value_or(fallback));
    }
}

// Reading must leave the directory empty, without even the lock file that a write leaves beside
// config.ini.
TEST(IniRead, MissingFileGivesDefaultsAndCreatesNothing) {
    TempDir dir;
    const IniFile ini(dir / "config.ini");
    EXPECT_EQ(ini.read_string("Configuration", "Language", "English"), "English");
    EXPECT_EQ(ini.read_int("Configuration", "Backshirt", 0), 0);
    EXPECT_TRUE(test::entries(dir.path()).empty());
}

TEST(IniRead, IntegersInDecimalOrHexadecimal) {
    // No row spells out -7, so this result can only be the default.
    constexpr std::int32_t def = -7;
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    // The whole value must be a number once outer blanks and quotes are off: "58abc" gives the
    // default, not 58. Hexadecimal takes one prefix of 0x, x or $ and no sign. It is not wrapped
    // into negatives either: 0xFFFFFFFF is 4294967295, above the maximum, so it gives the default
    // and not -1.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"58", 58},
        {"+58", 58},
        {"-58", -58},
        {"0", 0},
        {"-0", 0},
        {"065", 65},
        {"000000000000000000065", 65},
        {"0x3A", 58},
        {"0X3a", 58},
        {"x3A", 58},
        {"X3a", 58},
        {"$41", 65},
        {"0x0000000000000041", 65},
        {"2147483647", max},
        {"-2147483648", min},
        {"0x7FFFFFFF", max},
        {" 42 ", 42},
        {"\"42\"", 42},
        {"2147483648", def},
        {"-2147483649", def},
        {"99999999999999999999", def},
        {"0x80000000", def},
        {"0xFFFFFFFF", def},
        {"", def},
        {"58abc", def},
        {"abc", def},
        {"0x", def},
        {"$", def},
        {"x", def},
        {"+", def},
        {"-", def},
        {"--1", def},
        {"+-1", def},
        {"-0x10", def},
        {"+$10", def},
        {"0x-1", def},
        {"0xx1", def},
        {"$0x1", def},
        {"00x1", def},
        {"0x3G", def},
        {"1 2", def},
        {" 1 2", def},
        {"1e3", def},
        {"1.0", def},
        {"٣", def},
    };
    TempDir dir;
    const IniFile ini(dir / "config.ini");
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE("value '" + value + "'");
        write_bytes(ini.path(), "[Configuration]\r\nBackshirt=" + value + "\r\n");
        EXPECT_EQ(ini.read_int("Configuration", "Backshirt", def), expected);
    }
    // Here the key itself is absent, while the row with the empty value has the key and nothing
    // after "=". Both end in the default.
    write_bytes(ini.path(), "[Configuration]\r\n");
    EXPECT_EQ(ini.read_int("Configuration", "Backshirt", def), def);
}

struct WriteCase {
    const char* what;
    // No file and an empty file are separate starting points that must lead to the same bytes.
    std::optional<std::string> before;  // nothing: no file
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};

TEST(IniWrite, ChangesOnlyTheEntryAndKeepsEveryOtherByte) {
    // The length is given because of the NUL inside; it counts bytes, and "ü" takes two of them in
    // UTF-8.
    const std::string odd_bytes("; ü\xff\x01 junk\x00 line\r\n", 19);
    const std::string big_line(1'000'000, 'q');
    // Existing line breaks stay as they are, but a line that IniFile adds ends in CR LF even in an
    // LF file, and so does a changed last line that had no break. A new key goes after the
    // section's last entry, or right after the section line if there is none, so comments and
    // blank lines below stay below. Replacing keeps the key's spelling and the blanks around "=",
    // and drops the blanks after the old value.
    const std::vector<WriteCase> cases = {
        {"no file", std::nullopt, "Win", "Girl3", "mira", "[Win]\r\nGirl3=mira\r\n"},
        {"empty file", "", "Win", "Girl3", "mira", "[Win]\r\nGirl3=mira\r\n"},
        {"replace keeps spelling and blanks", "[s]\r\n \tkEy \v=  old  \r\nX=1\r\n", "S", "KEY",
         "new", "[s]\r\n \tkEy \v=  new\r\nX=1\r\n"},
        {"replace empty value", "[S]\r\nK=\r\n", "S", "K", "v", "[S]\r\nK=v\r\n"},
        {"write empty value", "[S]\r\nK=1\r\n", "S", "K", "", "[S]\r\nK=\r\n"},
        {"LF file keeps LF", "[S]\nK=1\nX=2\n", "S", "K", "9", "[S]\nK=9\nX=2\n"},
        {"lone CR kept", "[S]\rK=1\rX=2", "S", "K", "9", "[S]\rK=9\rX=2"},
        {"changed last line gets CR LF", "[S]\nK=1", "S", "K", "9", "[S]\nK=9\r\n"},
        {"same value again", "[S]\r\nK=9\r\n", "S", "K", "9", "[S]\r\nK=9\r\n"},
        {"insert after last entry, comments stay after", "[S]\nA=1\n; note\n\n[T]\nB=2\n", "S", "K",
         "v", "[S]\nA=1\nK=v\r\n; note\n\n[T]\nB=2\n"},
        {"insert after section line", "[S]\n; c\n[T]\n", "S", "K", "v", "[S]\nK=v\r\n; c\n[T]\n"},
        {"commented key is not the key", "[S]\n;K=1\n", "S", "K", "v", "[S]\nK=v\r\n;K=1\n"},
        {"line without = is not an entry", "[S]\nA=1\nK\n", "S", "K", "v", "[S]\nA=1\nK=v\r\nK\n"},
        {"section line at the end without break", "[S]", "S", "K", "v", "[S]\r\nK=v\r\n"},
        {"last entry at the end without break", "[S]\nA=1", "S", "K", "v", "[S]\nA=1\r\nK=v\r\n"},
        {"section without ]", "[S\nA=1\n", "S", "K", "v", "[S\nA=1\nK=v\r\n"},
        {"append after break, no blank line", "[S]\r\nA=1\r\n", "T", "K", "v",
         "[S]\r\nA=1\r\n[T]\r\nK=v\r\n"},
        {"append keeps blank lines already there", "[S]\r\n\r\n", "T", "K", "v",
         "[S]\r\n\r\n[T]\r\nK=v\r\n"},
        {"append after a last line without break", "[S]\nA=1", "T", "K", "v",
         "[S]\nA=1\r\n[T]\r\nK=v\r\n"},
        {"append after lone CR", "[S]\r", "T", "K", "v", "[S]\r[T]\r\nK=v\r\n"},
        {"entries before a section are left alone", "K=1\n[S]\n", "S", "K", "v",
         "K=1\n[S]\nK=v\r\n"},
        {"byte-order mark kept", bom + "[S]\r\nK=1\r\n", "S", "K", "2", bom + "[S]\r\nK=2\r\n"},
        {"byte-order mark only", bom, "S", "K", "v", bom + "[S]\r\nK=v\r\n"},
        {"odd bytes kept", odd_bytes + "[S]\r\nK=1\r\n" + odd_bytes, "s", "k", "2",
         odd_bytes + "[S]\r\nK=2\r\n" + odd_bytes},
        {"first of two sections", "[S]\nK=1\n[T]\n[s]\nK=2\n", "S", "K", "9",
         "[S]\nK=9\n[T]\n[s]\nK=2\n"},
        {"insert into first of two sections", "[S]\nA=1\n[s]\nK=2\n", "S", "K", "9",
         "[S]\nA=1\nK=9\r\n[s]\nK=2\n"},
        {"first of two keys", "[S]\nK=1\nk=2\n", "S", "K", "9", "[S]\nK=9\nk=2\n"},
        {"value with ; and =", "[S]\r\n", "S", "K", "a;b=c", "[S]\r\nK=a;b=c\r\n"},
        {"megabyte line kept", big_line + "\n[S]\nK=1\n", "S", "K", "2", big_line + "\n[S]\nK=2\n"},
    };
    TempDir dir;
    IniFile ini(dir / "config.ini");
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous row's file, so that a row without content really starts with none.
        // The lock file is left from one row to the next.
        std::filesystem::remove(ini.path());
        if (c.before) {
            write_bytes(ini.path(), *c.before);
        }
        ini.write_string(c.section, c.key, c.value);
        EXPECT_EQ(read_bytes(ini.path()), c.after);
        // Works without trimming because no value in this table has outer blanks or quotes, which
        // a read would take off.
        EXPECT_EQ(ini.read_string(c.section, c.key, fallback), c.value);
        // Beside the file only the lock's companion, which stays for good.
        EXPECT_EQ(test::entries(dir.path()),
                  (std::vector<std::string>{".config.ini.lock", "config.ini"}));
    }
}

// Holds no section or key, since the test always writes K in [S].
struct RepeatCase {
    const char* what;
    std::optional<std::string> before;  // nothing: no file
    std::string value;
    std::string after;  // after the first write, and after every later one
};

// A value written twice leaves the bytes it left when written once: blanks
// the value starts with replace the file's own spacing after "=" instead of
// adding to it; without them, the file's spacing stays.
TEST(IniWrite, WritingAValueAgainChangesNoByte) {
    // Putting the value behind the spacing already there would make the file grow: " v" written to
    // "K = old" would leave two blanks after "=" the first time and three the second. In "blank
    // entry gets a plain value" the two blanks count as spacing, not as an old value, so they
    // stay.
    const std::vector<RepeatCase> cases = {
        {"plain value, tight entry", "[S]\r\nK=old\r\n", "v", "[S]\r\nK=v\r\n"},
        {"plain value keeps the file's spacing", "[S]\r\nK = old\r\n", "v", "[S]\r\nK = v\r\n"},
        {"plain value keeps wide spacing", "[S]\r\nK =  \told  \r\n", "v", "[S]\r\nK =  \tv\r\n"},
        {"one leading blank, tight entry", "[S]\r\nK=old\r\n", " v", "[S]\r\nK= v\r\n"},
        {"one leading blank replaces the spacing", "[S]\r\nK = old\r\n", " v", "[S]\r\nK = v\r\n"},
        {"two leading blanks replace wide spacing", "[S]\r\nK =\t\t old\r\n", "  v",
         "[S]\r\nK =  v\r\n"},
        {"leading tab", "[S]\nK=old\n", "\tv", "[S]\nK=\tv\n"},
        {"trailing blank", "[S]\nK = old\n", "v ", "[S]\nK = v \n"},
        {"blanks on both sides", "[S]\nK = old\n", " v w ", "[S]\nK = v w \n"},
        {"empty value keeps the spacing", "[S]\nK = old\n", "", "[S]\nK = \n"},
        {"blank value", "[S]\nK = old\n", "   ", "[S]\nK =   \n"},
        {"blank entry gets a plain value", "[S]\nK=  \n", "v", "[S]\nK=  v\n"},
        {"last line without break", "[S]\nK = old", " v", "[S]\nK = v\r\n"},
        {"new key with a leading blank", "[S]\r\n", " v", "[S]\r\nK= v\r\n"},
        {"new file, leading blanks", std::nullopt, "  v", "[S]\r\nK=  v\r\n"},
        {"new file, plain value", std::nullopt, "v", "[S]\r\nK=v\r\n"},
    };
    TempDir dir;
    IniFile ini(dir / "config.ini");
    for (const RepeatCase& c : cases) {
        // Done once per case and not before each write, so the second and third writes work on
        // what the one before them left.
        std::filesystem::remove(ini.path());
        if (c.before) {
            write_bytes(ini.path(), *c.before);
        }
        for (int times = 1; times <= 3; ++times) {
            SCOPED_TRACE(std::string(c.what) + ", written " + std::to_string(times) + " times");
            ini.write_string("S", "K", c.value);
            EXPECT_EQ(read_bytes(ini.path()), c.after);
            // Works out what a read should return, since reading drops the outer blanks that
            // writing keeps. For " v w " first is 1 and last is 3, which gives "v w". A value that
            // is empty or all blanks finds no position and becomes "".
            const std::size_t first = c.value.find_first_not_of(" \t");
            const std::size_t last = c.value.find_last_not_of(" \t");
            const std::string trimmed =
                first == std::string::npos ? "" : c.value.substr(first, last - first + 1);
            EXPECT_EQ(ini.read_string("S", "K", fallback), trimmed);
        }
    }
}

TEST(IniWrite, IntegersAreWrittenInDecimalAndAddedBesideOtherKeys) {
    TempDir dir;
    IniFile ini(dir / "config.ini");
    write_bytes(ini.path(), "[Configuration]\r\nLanguage=Russian\r\n");
    // The section exists without this key, so the entry is added below Language; the next call has
    // to append a whole section.
    ini.write_int("Configuration", "Backshirt", 58);
    // The lowest value is the hard one to print and parse, as its magnitude, 2147483648, does not
    // fit in an int32_t.
    ini.write_int("Win", "Big", std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(read_bytes(ini.path()),
              "[Configuration]\r\nLanguage=Russian\r\nBackshirt=58\r\n"
              "[Win]\r\nBig=-2147483648\r\n");
    // The defaults passed here differ from the stored values, so a failed lookup cannot pass for a
    // good one.
    EXPECT_EQ(ini.read_int("Configuration", "Backshirt", 0), 58);
    EXPECT_EQ(ini.read_int("Win", "Big", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ini.read_string("Configuration", "Language", "English"), "Russian");
}

// Names and values that would add lines, or be read back as something else.
TEST(IniWrite, RefusesWhatCouldNotBeReadBackAndLeavesTheFile) {
    // Each row breaks a reading rule. A key "a=b" would be split at its first "=" and come back as
    // "a"; ";K" would turn into a comment and "[K" into a section line; "a]b" would end at the
    // bracket. Outer blanks are refused in names, where a read trims them, though the table above
    // accepts them in values.
    const std::vector<std::array<std::string, 3>> refused = {
        {"S", "K", "a\r\n[Win]\r\nGirl1=x"},
        {"S", "K", "a\nb"},
        {"S", "K", "a\rb"},
        {"S", "K\n", "v"},
        {"S\r", "K", "v"},
        {"S", "a=b", "v"},
        {"S", "[K", "v"},
        {"S", ";K", "v"},
        {"S", " K", "v"},
        {"S", "K\t", "v"},
        {"a]b", "K", "v"},
        {" S", "K", "v"},
    };
    TempDir dir;
    const std::string content = "[S]\r\nK=1\r\n";
    IniFile ini(dir / "config.ini");
    write_bytes(ini.path(), content);
    for (const auto& [section, key, value] : refused) {
        SCOPED_TRACE(section + "|" + key + "|" + value);
        // A plain try lets the message be checked as well as the type. An exception of another
        // type leaves the test and GoogleTest reports it as a failure.
        try {
            ini.write_string(section, key, value);
            ADD_FAILURE() << "no error";
        } catch (const IniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + ini.path().string());
        }
        // The refusal must come before the file is touched. Some rows name the existing K in [S],
        // so a write that got through would show here.
        EXPECT_EQ(read_bytes(ini.path()), content);
    }
}

}  // namespace
}  // namespace tessaro
