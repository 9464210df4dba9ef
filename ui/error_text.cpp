/*
 * Turns an exception into the words the player reads, in the language asked for. error_text
 * chooses the first line by the exception's dynamic type and puts the result of error_cause under
 * it; error_cause makes the same type test and passes the error to the cause_text overload for
 * that type. The language is not stored as a number: a function set through set_error_language is
 * asked again at each call of error_language.
 */
#include "ui/error_text.h"

#include "resources/card_library.h"
#include "resources/text_ids.h"
#include "settings/ini_file.h"
#include "ui/text.h"

#include <cerrno>
#include <cstring>

namespace tessaro {

namespace {

QString path_text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// strerror answers in the C library's locale, whatever `lang` is, hence fromLocal8Bit. The text is
// copied into the QString at once, because a later strerror call may overwrite its buffer.
QString system_text(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The text of the three that names the file as what it is to the player.
int named(FileRole role, int settings, int kept_match, int player_record) {
    // There is no default label, so the settings role and a value outside the enumeration both end
    // at the last return and get the settings wording.
    switch (role) {
        case FileRole::kept_match:
            return kept_match;
        case FileRole::player_record:
            return player_record;
        case FileRole::settings:
            break;
    }
    return settings;
}

QString cause_text(const IniWriteError& error, int lang) {
    using Cause = IniWriteError::Cause;
    // Some errors carry no related path; the file itself is then named, so that the %1 of a
    // message is not filled with an empty path.
    const QString related = path_text(error.related().empty() ? error.file() : error.related());
    switch (error.cause()) {
        case Cause::unwritable_entry:
            return tx(text_id::kUnwritableEntry, lang);
        case Cause::not_a_folder:
            return tx(text_id::kNotAFolder, lang).arg(related);
        case Cause::missing_folder:
            return tx(text_id::kMissingFolder, lang).arg(related);
        case Cause::not_a_file:
            return tx(named(error.role(), text_id::kNotAFile, text_id::kMatchNotAFile,
                            text_id::kRecordNotAFile),
                      lang);
        case Cause::too_large:
            return tx(named(error.role(), text_id::kTooLarge, text_id::kMatchTooLarge,
                            text_id::kRecordTooLarge),
                      lang);
        case Cause::busy:
            return tx(
                named(error.role(), text_id::kBusy, text_id::kMatchBusy, text_id::kRecordBusy),
                lang);
        // An unusable lock is told by its errno: a folder, a link, or 0 when there is no system
        // error to quote. Other numbers add the system's own words. That two-argument arg() fills
        // both places in one pass, so a "%2" inside the path is left alone.
        case Cause::unusable_lock:
            switch (error.error_number()) {
                case EISDIR:
                    return tx(text_id::kLockIsAFolder, lang).arg(related);
                case ELOOP:
                    return tx(text_id::kLockIsALink, lang).arg(related);
                case 0:
                    return tx(text_id::kLockIsNoFile, lang).arg(related);
                default:
                    return tx(text_id::kLockUnopened, lang)
                        .arg(related, system_text(error.error_number()));
            }
        case Cause::no_permission:
            return tx(text_id::kNoPermission, lang).arg(related);
        case Cause::system:
            break;
    }
    // An error number of 0 would make strerror report success in the middle of a failure message,
    // so EIO is described in its place.
    return tx(text_id::kSystemError, lang)
        .arg(system_text(error.error_number() != 0 ? error.error_number() : EIO));
}

QString cause_text(const CardLibraryError& error, int lang) {
    switch (error.cause()) {
        case CardLibraryError::Cause::missing:
            return tx(text_id::kCardsMissing, lang);
        case CardLibraryError::Cause::unreadable:
            return tx(text_id::kCardsUnreadable, lang);
        case CardLibraryError::Cause::damaged:
            break;
    }
    return tx(text_id::kCardsDamaged, lang);
}

// The function object is built at the first call, so it is ready however early another file sets
// it. The reference lets the setter and the reader share the one object.
std::function<int()>& language_source() {
    static std::function<int()> source;
    return source;
}

}  // namespace

QString error_text(const std::exception& error, int lang) {
    const QString cause = error_cause(error, lang);
    QString shown;
    if (const auto* write = dynamic_cast<const IniWriteError*>(&error)) {
        shown = tx(text_id::kUnableToWrite, lang).arg(path_text(write->file()));
    } else if (const auto* cards = dynamic_cast<const CardLibraryError*>(&error)) {
        // what() tells which picture and what is wrong with it, in English:
        // the player is told what can be done about it instead.
        shown = tx(text_id::kUnableToUseCards, lang).arg(path_text(cards->file()));
    } else {
        // An error of another kind has only its what(), which is not translated and is read as
        // UTF-8. Its cause is empty, so no line break follows it.
        shown = QString::fromUtf8(error.what());
    }
    return cause.isEmpty() ? shown : shown + QLatin1Char('\n') + cause;
}

QString error_cause(const std::exception& error, int lang) {
    if (const auto* write = dynamic_cast<const IniWriteError*>(&error)) {
        return cause_text(*write, lang);
    }
    if (const auto* cards = dynamic_cast<const CardLibraryError*>(&error)) {
        return cause_text(*cards, lang);
    }
    return {};
}

// The source is called later, each time a language is needed, so whatever it refers to must live
// until it is replaced. Setting an empty function brings back 0, English.
void set_error_language(std::function<int()> source) {
    language_source() = std::move(source);
}

int error_language() {
    return language_source() ? language_source()() : 0;
}

}  // namespace tessaro
