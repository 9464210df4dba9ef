#include "ui/error_text.h"

#include "resources/card_library.h"
#include "settings/ini_file.h"
#include "ui/text.h"

#include <cerrno>
#include <cstring>

namespace tessaro {

namespace {

// The texts of the second block of the string table (English ids).
enum Notice : int {
    kUnwritableEntry = 12101,
    kNotAFolder = 12102,
    kMissingFolder = 12103,
    kNotAFile = 12104,
    kTooLarge = 12105,
    kBusy = 12106,
    kLockIsAFolder = 12107,
    kLockIsALink = 12108,
    kLockIsNoFile = 12109,
    kLockUnopened = 12110,
    kNoPermission = 12111,
    kSystemError = 12112,
    kCardsMissing = 12113,
    kCardsUnreadable = 12114,
    kCardsDamaged = 12115,
};

QString path_text(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

QString system_text(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString cause_text(const IniWriteError& error, int lang) {
    using Cause = IniWriteError::Cause;
    const QString related = path_text(error.related().empty() ? error.file() : error.related());
    switch (error.cause()) {
        case Cause::unwritable_entry:
            return tx(kUnwritableEntry, lang);
        case Cause::not_a_folder:
            return tx(kNotAFolder, lang).arg(related);
        case Cause::missing_folder:
            return tx(kMissingFolder, lang).arg(related);
        case Cause::not_a_file:
            return tx(kNotAFile, lang);
        case Cause::too_large:
            return tx(kTooLarge, lang);
        case Cause::busy:
            return tx(kBusy, lang);
        case Cause::unusable_lock:
            switch (error.error_number()) {
                case EISDIR:
                    return tx(kLockIsAFolder, lang).arg(related);
                case ELOOP:
                    return tx(kLockIsALink, lang).arg(related);
                case 0:
                    return tx(kLockIsNoFile, lang).arg(related);
                default:
                    return tx(kLockUnopened, lang).arg(related, system_text(error.error_number()));
            }
        case Cause::no_permission:
            return tx(kNoPermission, lang).arg(related);
        case Cause::system:
            break;
    }
    return tx(kSystemError, lang)
        .arg(system_text(error.error_number() != 0 ? error.error_number() : EIO));
}

QString cause_text(const CardLibraryError& error, int lang) {
    switch (error.cause()) {
        case CardLibraryError::Cause::missing:
            return tx(kCardsMissing, lang);
        case CardLibraryError::Cause::unreadable:
            return tx(kCardsUnreadable, lang);
        case CardLibraryError::Cause::damaged:
            break;
    }
    return tx(kCardsDamaged, lang);
}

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
    return language_source() ? language_source()() : 0;
}

}  // namespace tessaro
