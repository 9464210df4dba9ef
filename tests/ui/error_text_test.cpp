// The message of a failed write or an unusable card file, as the player
// reads it: every line in the game's language, and a kept file named as what
// it is to the player.
#include "ui/error_text.h"
#include "resources/card_library.h"
#include "settings/ini_file.h"
#include "ui_test_main.h"

#include <QTest>

#include <functional>
#include <memory>

using tessaro::CardLibraryError;
using tessaro::FileRole;
using tessaro::IniWriteError;
using Cause = IniWriteError::Cause;

namespace {

// Passed as lang to error_text: 0 selects the English wording and 1000 the Russian, as the rows
// below expect.
constexpr int kEnglish = 0;
constexpr int kRussian = 1000;

using MakeError = std::function<std::shared_ptr<std::exception>()>;

// Returns a recipe rather than an error, so a data row can hold it by value and the exception is
// made only when the test calls it. The lambda copies the pointer, not the characters, so file
// must outlive the row; string literals do.
MakeError write_error(const char* file, Cause cause, FileRole role) {
    return [=] { return std::make_shared<IniWriteError>(file, cause, 0, "", role); };
}

// The path is given twice, inside the English message and by itself. No expected text below
// contains "wrong magic number", so a row fails if that message reaches the player.
MakeError cards_error(CardLibraryError::Cause cause) {
    return [=] {
        return std::make_shared<CardLibraryError>(
            "Cannot open the card library /opt/tessaro/cards.dat: wrong magic number",
            "/opt/tessaro/cards.dat", cause);
    };
}

}  // namespace

// Lets QTest store the type in a column and fetch it again. The macro has to stand outside any
// namespace and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(MakeError)

class ErrorTextTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test finds this by its _data suffix and runs the test once per row. Values must be
    // streamed in column order, with exactly the column types.
    void every_line_is_in_the_games_language_data() {
        QTest::addColumn<MakeError>("error");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the settings, busy")
            << write_error("/opt/tessaro/config.ini", Cause::busy, FileRole::settings) << kEnglish
            << "Unable to write to /opt/tessaro/config.ini\nAnother running copy of the game is "
               "writing the settings file.\nWait until it has finished, or close it, then try "
               "again.";
        // Same cause as the row above; the role alone turns "writing the settings file" into
        // "saving the match".
        QTest::newRow("the saved match, busy")
            << write_error("/opt/tessaro/match.txt", Cause::busy, FileRole::kept_match) << kEnglish
            << "Unable to write to /opt/tessaro/match.txt\nAnother running copy of the game is "
               "saving the match.\nWait until it has finished, or close it, then try again.";
        QTest::newRow("the record, too large, in Russian")
            << write_error("/opt/tessaro/record.txt", Cause::too_large, FileRole::player_record)
            << kRussian
            << "Не удаётся записать файл /opt/tessaro/record.txt\nВаша статистика заняла бы "
               "больше 1 МиБ, поэтому игра её не записывает.\nСбросьте её кнопкой «Сбросить» в "
               "окне «Статистика», чтобы начать заново.";
        QTest::newRow("the record, no regular file")
            << write_error("/opt/tessaro/record.txt", Cause::not_a_file, FileRole::player_record)
            << kEnglish
            << "Unable to write to /opt/tessaro/record.txt\nYour record is not a regular file (it "
               "is a folder, a device or a symbolic link, which the game does not follow).\nMove "
               "it aside or remove it; the game then keeps your record in a new one.";
        QTest::newRow("a damaged card file, in Russian")
            << cards_error(CardLibraryError::Cause::damaged) << kRussian
            << "Не удаётся использовать файл с картами /opt/tessaro/cards.dat\nФайл с картами "
               "повреждён или это не файл с картами.\nПереустановите игру, чтобы заменить его.";
        QTest::newRow("a missing card file")
            << cards_error(CardLibraryError::Cause::missing) << kEnglish
            << "Unable to use the card file /opt/tessaro/cards.dat\nThe card file is "
               "missing.\nReinstall the game to get it back.";
    }
    void every_line_is_in_the_games_language() {
        QFETCH(MakeError, error);
        QFETCH(int, lang);
        QFETCH(QString, expected);
        // The pointer returned by error() is a temporary that lives until the comparison ends, so
        // the exception outlasts the call that reads it.
        QCOMPARE(tessaro::error_text(*error(), lang), expected);
    }
};

// The .moc include must follow the class, because Q_OBJECT is used in a .cpp file.
TESSARO_UI_TEST_GUILESS("error_text", ErrorTextTest)
#include "error_text_test.moc"
