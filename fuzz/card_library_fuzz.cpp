// Random bytes as the card-face library file: opening either succeeds or
// throws CardLibraryError, and so does every fetch; a fetched picture lies
// wholly inside the file.

#include "resources/card_library.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("cards.dat", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 ||
        pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    try {
        const tessaro::CardLibrary library("/proc/self/fd/" + std::to_string(fd));
        for (int number = 0; number <= 66; ++number) {
            for (int scale = 0; scale <= 3; ++scale) {
                try {
                    if (library.fetch(number, scale).size() > size) {
                        std::abort();
                    }
                } catch (const tessaro::CardLibraryError&) {
                }
            }
        }
    } catch (const tessaro::CardLibraryError&) {
    }
    return 0;
}
