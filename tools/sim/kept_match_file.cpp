/*
 * Keeps a match file in step with a running match, and loads one for resuming.
 */
#include "kept_match_file.h"

namespace tessaro::sim {

void MatchKeeper::keep(const Game& game) {
    if (game.match_over()) {
        file_.remove();
        written_.clear();
        return;
    }
    // written_ changes only after write returns, so a write that throws is tried again at the next
    // call.
    std::string text = save_match(game.kept());
    if (text != written_) {
        file_.write(text);
        written_ = std::move(text);
    }
}

// Missing and unreadable files become KeptMatchError, so callers handle one type.
KeptMatch read_kept_match(const std::filesystem::path& file) {
    const KeptFile::Contents contents = KeptFile(file, FileRole::kept_match).read();
    switch (contents.status) {
        case KeptFile::Contents::Status::missing:
            throw KeptMatchError(KeptFileProblem::foreign, "there is no such file");
        case KeptFile::Contents::Status::unreadable:
            throw KeptMatchError(KeptFileProblem::foreign, "the file cannot be read");
        case KeptFile::Contents::Status::ok:
            break;
    }
    return load_match(contents.text);
}

}  // namespace tessaro::sim
