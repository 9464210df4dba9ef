/*
 * Turns an exception into the text shown to the player. error_text() starts with what() and finds
 * out by dynamic_cast whether a cause_text() overload can add an explanation; other exceptions
 * show what() alone. The overloads pick a translated text by cause and, where it has a place for
 * one, fill in a path or the system's own wording. The language source is kept apart from this:
 * error_language() asks it at each call.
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

QString system_text(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString cause_text(const IniWriteError& error, int lang) {
    using Cause = IniWriteError::Cause;
    // An error that names no related path is told with its own file instead.
    const QString related = path_text(error.related().empty() ? error.file() : error.related());
    switch (error.cause()) {
        case Cause::unwritable_entry:
            return tx(text_id::kUnwritableEntry, lang);
        case Cause::not_a_folder:
            return tx(text_id::kNotAFolder, lang).arg(related);
        case Cause::missing_folder:
            return tx(text_id::kMissingFolder, lang).arg(related);
        case Cause::not_a_file:
            return tx(text_id::kNotAFile, lang);
        case Cause::too_large:
            return tx(text_id::kTooLarge, lang);
        case Cause::busy:
            return tx(text_id::kBusy, lang);
        case Cause::unusable_lock:
            switch (error.error_number()) {
                case EISDIR:
                    return tx(text_id::kLockIsAFolder, lang).arg(related);
                case ELOOP:
                    return tx(text_id::kLockIsALink, lang).arg(related);
                case 0:
                    return tx(text_id::kLockIsNoFile, lang).arg(related);
                default:
                    // Both places are filled by one arg() call, so a "%2" within the path is not
                    // taken for a place.
                    return tx(text_id::kLockUnopened, lang)
                        .arg(related, system_text(error.error_number()));
            }
        case Cause::no_permission:
            return tx(text_id::kNoPermission, lang).arg(related);
        case Cause::system:
            break;
    }
    // Cause::system ends here. strerror(0) would describe success, so an error number of 0 is told
    // as EIO.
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

// A local static is built at the first call, so it is ready even for a call made during static
// initialisation.
std::function<int()>& language_source() {
    static std::function<int()> source;
    return source;
}

}  // namespace

QString error_text(const std::exception& error, int lang) {
    QString shown = QString::fromUtf8(error.what());
    if (const auto* write = dynamic_cast<const IniWriteError*>(&error)) {
        shown += QLatin1Char('\n') + cause_text(*write, lang);
    } else if (const auto* cards = dynamic_cast<const CardLibraryError*>(&error)) {
        shown += QLatin1Char('\n') + cause_text(*cards, lang);
    }
    return shown;
}

void set_error_language(std::function<int()> source) {
    language_source() = std::move(source);
}

int error_language() {
    // Calling an empty std::function throws, so it is tested first; without a source the answer is
    // 0, English.
    return language_source() ? language_source()() : 0;
}

}  // namespace tessaro
