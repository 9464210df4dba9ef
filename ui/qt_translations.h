#pragma once

#include <QTranslator>

#include <memory>
#include <string_view>

namespace tessaro {

// Qt's own texts (the buttons of message boxes, the context menus of edit
// boxes) in the game's language, from the translations Qt ships with
// (Debian: qt6-translations-l10n). Installed in the application, so every
// window follows at once.
class QtTranslations {
  public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Follows the language of gettext code `code` ("ru", "pt_BR"); "en"
    // gives Qt's own English back. False when Qt's translation of that
    // language is not installed: Qt's texts then stay in English.
    bool follow(std::string_view code);

  private:
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace tessaro
