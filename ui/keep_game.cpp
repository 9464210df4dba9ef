/*
 * Gives MatchKeeping its files, its ids and its way of talking to the player, through the
 * KeptStore overrides. A settled hand comes from the game through hands_ into keeping_, which gets
 * the game's state along with it. Failures take two roads: read throws a KeptFileError, while
 * write and remove go through change, which tells the player and returns false. A file turned down
 * ends in refuse, which moves it aside and shows one box.
 */
#include "ui/keep_game.h"

#include "resources/text_ids.h"
#include "settings/ini_file.h"
#include "ui/error_text.h"
#include "ui/message_box.h"
#include "ui/responsive_settings.h"
#include "ui/text.h"

#include <QDir>
#include <QRandomGenerator>

namespace tessaro {

namespace {

// The reason a kept file cannot be taken, as the player is told it.
int problem_text(KeptFileProblem problem, const KeptFile& file) {
    // Two problems are worded by the file as well: an impossible record differs from an impossible
    // match, and an unreadable file that is a link is called a link.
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
        // The move comes before the box because the message names the new place. If set_aside
        // throws, `told` is still empty and the handler below fills it.
        told = tx(message, lang).arg(why, native(file.set_aside()));
    } catch (const std::exception& error) {
        // It stays where it is, and is refused again next time.
        const int in_place = file.role() == FileRole::player_record ? text_id::kRecordRefusedInPlace
                                                                    : text_id::kMatchRefusedInPlace;
        QString cause = error_cause(error, lang);
        // error_cause is empty for kinds of error it does not know; what() then keeps the message
        // from ending without a reason.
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

// Members are built in the order the header declares them: both files before keeping_, which is
// given this object as its store, and keeping_ before hands_, whose callback uses it. The callback
// holds `this` and game_ is a reference, so this object must stay where it is and `game` must
// outlive it.
KeepGame::KeepGame(std::filesystem::path match_file, std::filesystem::path record_file,
                   QWidget* parent, Game& game)
    : parent_(parent),
      game_(game),
      match_(responsive(std::move(match_file), FileRole::kept_match)),
      record_file_(responsive(std::move(record_file), FileRole::player_record)),
      keeping_(*this),
      hands_([this](const HandResult& hand) { keeping_.settled(game_.kept(), hand); }) {}

void KeepGame::begin(bool on_table) {
    // The state is read from the game here, so this must be called while the old match is still in
    // it. An empty optional tells keeping_ that no match is on the table.
    std::optional<KeptMatch> table;
    if (on_table) {
        table = game_.kept();
    }
    keeping_.begin(table);
}

std::optional<std::string> KeepGame::read(Kept which) {
    KeptFile::Contents contents = file(which).read();
    switch (contents.status) {
        case KeptFile::Contents::Status::missing:
            return std::nullopt;
        case KeptFile::Contents::Status::ok:
            return std::move(contents.text);
        case KeptFile::Contents::Status::unreadable:
            break;
    }
    // An unreadable file must not look like a missing one: returning nothing here would say that
    // no file was ever kept.
    throw KeptFileError(KeptFileProblem::unreadable, "the file cannot be read");
}

bool KeepGame::change(Kept which, const std::function<void(KeptFile&)>& how) {
    try {
        how(file(which));
        // Success arms the message again, for this file alone. Three failed writes, a good one and
        // another failure show two boxes, and a failing match file does not silence the record's.
        failure_told(which) = false;
        return true;
    } catch (const std::exception& error) {
        // Told once until a change of the same file succeeds again.
        if (!failure_told(which)) {
            // The flag is set before the box is shown, so that a change failing again while the
            // box is open does not open a second one.
            failure_told(which) = true;
            show_error(parent_, error);
        }
        return false;
    }
}

bool KeepGame::write(Kept which, const std::string& text) {
    return change(which, [&text](KeptFile& file) { file.write(text); });
}

bool KeepGame::remove(Kept which) {
    return change(which, [](KeptFile& file) { file.remove(); });
}

void KeepGame::refuse(Kept which, const KeptFileError& error, bool starting_new) {
    const int lang = error_language();
    // `starting_new` alters the wording for a match only; a record has one message either way.
    int message = text_id::kRecordRefused;
    if (which == Kept::match) {
        message = starting_new ? text_id::kMatchSetAsideForNew : text_id::kMatchRefused;
    }
    // The qualified name is needed: inside the class a plain refuse finds the member and hides the
    // free function.
    tessaro::refuse(parent_, file(which), tx(problem_text(error.problem(), file(which)), lang),
                    message, lang);
}

// The upper bound is exclusive, so ids run from 1 to 999,999,999,999 and 0 is never handed out.
std::int64_t KeepGame::new_id() {
    return static_cast<std::int64_t>(
        QRandomGenerator::system()->bounded(qint64{1}, qint64{1'000'000'000'000}));
}

}  // namespace tessaro
