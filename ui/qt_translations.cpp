/*
 * Keeps at most one Qt translator installed in the application and swaps it when another language
 * is followed.
 */
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace tessaro {

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

bool QtTranslations::follow(std::string_view code) {
    if (translator_) {
        // The old translator goes first, so a failed load below leaves Qt's texts in English
        // rather than in the previous language.
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    if (code == "en") {
        return true;
    }
    auto translator = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") +
                         QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
    if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    // Kept for as long as it is installed, since the application does not take ownership of it.
    translator_ = std::move(translator);
    return true;
}

}  // namespace tessaro
