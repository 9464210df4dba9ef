#include "ui/keep_game.h"

#include "resources/text_ids.h"
#include "settings/ini_file.h"
#include "ui/error_text.h"
#include "ui/message_box.h"
#include "ui/responsive_settings.h"
#include "ui/text.h"

#include <QDir>

namespace tessaro {

namespace {

// The reason a kept file cannot be taken, as the player is told it.
int problem_text(KeptFileProblem problem, const KeptFile& file) {
    switch (problem) {
        case KeptFileProblem::empty:
            return text_id::kFileEmpty;
        case KeptFileProblem::cut_short:
            return text_id::kFileCutShort;
        case KeptFileProblem::version:
            return text_id::kFileOfOtherVersion;
        case KeptFileProblem::impossible:
            return file.role() == FileRole::player_record ? text_id::kRecordImpossible
                                                          : text_id::kFileUnreachableTable;
        case KeptFileProblem::unreadable:
            return file.is_link() ? text_id::kFileIsALink : text_id::kFileUnreadable;
        case KeptFileProblem::foreign:
            break;
    }
    return text_id::kFileNotOfThisGame;
}

QString native(const std::filesystem::path& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path.string()));
}

// Sets a file that cannot be taken aside and tells the player in one box:
// `message` (%1: why, %2: where it went) or, when it cannot be moved, that
// it stays where it is and why it could not be moved.
void refuse(QWidget* parent, KeptFile& file, const QString& why, int message, int lang) {
    QString told;
    try {
        told = tx(message, lang).arg(why, native(file.set_aside()));
    } catch (const std::exception& error) {
        // It stays where it is, and is refused again next time.
        const int in_place = file.role() == FileRole::player_record ? text_id::kRecordRefusedInPlace
                                                                    : text_id::kMatchRefusedInPlace;
        QString cause = error_cause(error, lang);
        if (cause.isEmpty()) {
            cause = QString::fromUtf8(error.what());
        }
        told = tx(in_place, lang).arg(why, native(file.path()), cause);
    }
    MessageBoxes::show(parent, told);
}

KeptFile responsive(std::filesystem::path path, FileRole role) {
    KeptFile file(std::move(path), role);
    file.set_while_waiting(&process_events_but_input);
    return file;
}

}  // namespace

KeepGame::KeepGame(std::filesystem::path match_file, std::filesystem::path record_file)
    : match_(responsive(std::move(match_file), FileRole::kept_match)),
      record_file_(responsive(std::move(record_file), FileRole::player_record)) {}

bool KeepGame::match_kept() const {
    return match_.exists();
}

std::optional<KeptMatch> KeepGame::take_match(QWidget* parent, int lang) {
    const KeptFile::Contents contents = match_.read();
    if (contents.status == KeptFile::Contents::Status::missing) {
        return std::nullopt;
    }
    try {
        if (contents.status == KeptFile::Contents::Status::unreadable) {
            throw KeptMatchError(KeptFileProblem::unreadable, "the file cannot be read");
        }
        KeptMatch match = load_match(contents.text);
        match_written_ = contents.text;
        return match;
    } catch (const KeptFileError& error) {
        match_written_.clear();
        refuse(parent, match_, tx(problem_text(error.problem(), match_), lang),
               text_id::kMatchRefused, lang);
        return std::nullopt;
    }
}

std::optional<int> KeepGame::kept_partner() const {
    const KeptFile::Contents contents = match_.read();
    if (contents.status != KeptFile::Contents::Status::ok) {
        return std::nullopt;
    }
    try {
        return load_match(contents.text).state.girl;
    } catch (const KeptFileError&) {
        return std::nullopt;
    }
}

void KeepGame::after_move(QWidget* parent, Game& game) {
    if (const std::optional<HandResult> hand = hands_.take()) {
        loaded_record(parent, game.state().lang).add(*hand);
        write_record(parent);
    }
    try {
        if (hands_.match_over()) {
            match_.remove();
            match_written_.clear();
        } else {
            const std::string text = save_match(game.kept());
            if (text != match_written_) {
                match_.write(text);
                match_written_ = text;
            }
        }
        match_failure_told_ = false;
    } catch (const std::exception& error) {
        match_written_.clear();
        failed(parent, error, match_failure_told_);
    }
}

void KeepGame::left_unfinished(QWidget* parent, int girl) {
    loaded_record(parent, error_language()).add_unfinished(girl);
    write_record(parent);
}

const PlayerRecord& KeepGame::record(QWidget* parent, int lang) {
    return loaded_record(parent, lang);
}

PlayerRecord& KeepGame::loaded_record(QWidget* parent, int lang) {
    if (record_) {
        return *record_;
    }
    record_.emplace();
    const KeptFile::Contents contents = record_file_.read();
    if (contents.status == KeptFile::Contents::Status::missing) {
        return *record_;
    }
    try {
        if (contents.status == KeptFile::Contents::Status::unreadable) {
            throw PlayerRecordError(KeptFileProblem::unreadable, "the file cannot be read");
        }
        *record_ = load_record(contents.text);
    } catch (const KeptFileError& error) {
        refuse(parent, record_file_, tx(problem_text(error.problem(), record_file_), lang),
               text_id::kRecordRefused, lang);
    }
    return *record_;
}

bool KeepGame::reset_record(QWidget* parent) {
    record_.emplace();
    try {
        record_file_.write(save_record(*record_));
        record_failure_told_ = false;
        return true;
    } catch (const std::exception& error) {
        show_error(parent, error);
        return false;
    }
}

void KeepGame::write_record(QWidget* parent) {
    try {
        record_file_.write(save_record(*record_));
        record_failure_told_ = false;
    } catch (const std::exception& error) {
        failed(parent, error, record_failure_told_);
    }
}

void KeepGame::failed(QWidget* parent, const std::exception& error, bool& told) {
    if (!told) {
        told = true;
        show_error(parent, error);
    }
}

}  // namespace tessaro
