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
        // The first and last face and back at both scales, and numbers and
        // scales that are never in a library.
        for (const int number : {0, 1, 27, 52, 53, 54, 65, 66}) {
            for (const int scale : {0, 1, 2, 3}) {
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
