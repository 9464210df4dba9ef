#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro::test {

// A fresh directory under $TMPDIR (or /tmp), removed with everything in it.
// It is readable by everyone so that an unprivileged child process can use it.
class TempDir {
  public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, std::string_view bytes);

// Names of the entries of a directory, sorted.
std::vector<std::string> entries(const std::filesystem::path& dir);

}  // namespace tessaro::test
