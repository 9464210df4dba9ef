// cardmaker: builds the card-face library file cards.dat from an SVG deck
// and the program's own card backs, or writes every picture of such a file
// out as PNG files.
//
//   cardmaker --deck anglo_poker.svgz --output cards.dat
//   cardmaker --export cards.dat DIR     (DIR/card-01-1x.png ... card-65-2x.png)

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backs.h"
#include "card_file_writer.h"
#include "faces.h"
#include "resources/card_file_format.h"
#include "resources/card_library.h"

namespace {

namespace format = tessaro::card_file;

// Returns the exit code for a wrong command line, so that main can tell it apart from the 1 used
// for failures.
int usage() {
    std::fputs(
        "usage: cardmaker --deck DECK.svgz --output cards.dat\n"
        "       cardmaker --export cards.dat DIR\n",
        stderr);
    return 2;
}

// Fetches each picture from the library at both scales and writes its bytes unchanged, creating
// the directory first if needed. An exception ends the export, leaving the files written so far.
void export_pictures(const std::filesystem::path& file, const std::filesystem::path& dir) {
    const tessaro::CardLibrary library(file);
    std::filesystem::create_directories(dir);
    int written = 0;
    for (int number = format::kFirstFace; number <= format::kLastBack; ++number) {
        // The numbers have a gap of one between the last face and the first back, and no picture
        // is fetched for it.
        if (number == format::kLastFace + 1) {
            continue;
        }
        for (int scale = 1; scale <= 2; ++scale) {
            const std::vector<std::uint8_t> png = library.fetch(number, scale);
            char name[32];
            // Two digits keep the names in numeric order when sorted: card 7 at scale 2 becomes
            // card-07-2x.png.
            std::snprintf(name, sizeof name, "card-%02d-%dx.png", number, scale);
            std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(png.data()),
                      static_cast<std::streamsize>(png.size()));
            if (!out) {
                throw std::runtime_error("cannot write " + (dir / name).string());
            }
            ++written;
        }
    }
    std::printf("%d pictures written to %s\n", written, dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // Options are matched by position, so --output before --deck falls through to the usage
        // text.
        if (args.size() == 4 && args[0] == "--deck" && args[2] == "--output") {
            std::vector<cardmaker::Picture> pictures = cardmaker::render_faces(args[1]);
            std::vector<cardmaker::Picture> backs = cardmaker::draw_backs();
            // The order of joining does not matter to the file, since write_card_file sorts its
            // list.
            pictures.insert(pictures.end(), backs.begin(), backs.end());
            cardmaker::write_card_file(args[3], std::move(pictures));
            return 0;
        }
        if (args.size() == 3 && args[0] == "--export") {
            export_pictures(args[1], args[2]);
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "cardmaker: %s\n", error.what());
        return 1;
    }
    return usage();
}
