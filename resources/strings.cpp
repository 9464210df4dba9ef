#include "resources/strings.h"

#include <array>

namespace tessaro {

namespace {

using namespace std::string_view_literals;

constexpr int kTextsPerLanguage = 62;
constexpr int kEnglishBase = 12000;
constexpr int kRussianBase = 13000;

// Text k of each language sits at index k - 1; numbers without a text are empty.
constexpr std::array<std::string_view, kTextsPerLanguage> kEnglish{{
    "Game"sv,                                                          // 1
    "New Game"sv,                                                      // 2
    "Backshirt"sv,                                                     // 3
    "Exit"sv,                                                          // 4
    "About"sv,                                                         // 5
    "Home Page"sv,                                                     // 6
    "About"sv,                                                         // 7
    "Go !"sv,                                                          // 8
    "Begin Play"sv,                                                    // 9
    "Discard"sv,                                                       // 10
    "Discard"sv,                                                       // 11
    "Fold"sv,                                                          // 12
    "Refuse"sv,                                                        // 13
    "Call"sv,                                                          // 14
    "Support bet"sv,                                                   // 15
    "Bet +1"sv,                                                        // 16
    "Your Bet +1"sv,                                                   // 17
    "Bet +5"sv,                                                        // 18
    "Your Bet +5"sv,                                                   // 19
    "Bet +10"sv,                                                       // 20
    "Your Bet +10"sv,                                                  // 21
    "Bet +15"sv,                                                       // 22
    "Your Bet +15"sv,                                                  // 23
    "My Rate"sv,                                                       // 24
    "Your Rate"sv,                                                     // 25
    "General Rate"sv,                                                  // 26
    "My Money"sv,                                                      // 27
    "Your Money"sv,                                                    // 28
    "Overwind not necessary You cards and click on button Discard"sv,  // 29
    "Change not necessary cards !"sv,                                  // 30
    "Pair"sv,                                                          // 31
    "Two Pair"sv,                                                      // 32
    "Three-tuple"sv,                                                   // 33
    "Full House"sv,                                                    // 34
    "Street"sv,                                                        // 35
    "Flash"sv,                                                         // 36
    "Poker!"sv,                                                        // 37
    "You Win!"sv,                                                      // 38
    "Beside you"sv,                                                    // 39
    "I have won"sv,                                                    // 40
    "Beside me"sv,                                                     // 41
    "The Tie up! The Rate is returned!"sv,                             // 42
    "I have lost"sv,                                                   // 43
    "The Yahoo! I have won! "sv,                                       // 44
    "Yes! You are a rights... This really picture!"sv,                 // 45
    "Presently Your move!"sv,                                          // 46
    "Select Shirt"sv,                                                  // 47
    "Choice Players"sv,                                                // 48
    "Language"sv,                                                      // 49
    "Russian"sv,                                                       // 50
    "English"sv,                                                       // 51
    {},                                                                // 52: none
    {},                                                                // 53: none
    {},                                                                // 54: none
    {},                                                                // 55: none
    {},                                                                // 56: none
    "Count of the cards"sv,                                            // 57
    "Of my card"sv,                                                    // 58
    "Of you card"sv,                                                   // 59
    "View"sv,                                                          // 60
    "Your choice"sv,                                                   // 61
    "Next picture"sv,                                                  // 62
}};

constexpr std::array<std::string_view, kTextsPerLanguage> kRussian{{
    "Игра"sv,                                                             // 1
    "Новая игра"sv,                                                       // 2
    "Рубашка"sv,                                                          // 3
    "Выход"sv,                                                            // 4
    "О программе"sv,                                                      // 5
    "Домашняя страница"sv,                                                // 6
    "О программе"sv,                                                      // 7
    "Расклад"sv,                                                          // 8
    "Новый расклад"sv,                                                    // 9
    "Смена карт"sv,                                                       // 10
    "Смена карт"sv,                                                       // 11
    "Пас"sv,                                                              // 12
    "Отказываюсь"sv,                                                      // 13
    "Продолжить"sv,                                                       // 14
    "Поддержать ставку"sv,                                                // 15
    "Ставка +1"sv,                                                        // 16
    "Ваша ставка +1"sv,                                                   // 17
    "Ставка +5"sv,                                                        // 18
    "Ваша ставка +5"sv,                                                   // 19
    "Ставка +10"sv,                                                       // 20
    "Ваша ставка +10"sv,                                                  // 21
    "Ставка +15"sv,                                                       // 22
    "Ваша ставка +15"sv,                                                  // 23
    "Моя ставка"sv,                                                       // 24
    "Ваша ставка"sv,                                                      // 25
    "Общая ставка"sv,                                                     // 26
    "Мои деньги"sv,                                                       // 27
    "Ваши деньги"sv,                                                      // 28
    "Переверните не нужные Вам карты и кликните на кнопку Смена карт"sv,  // 29
    "Смените не нужные карты !"sv,                                        // 30
    "Пара"sv,                                                             // 31
    "Две Пары"sv,                                                         // 32
    "Тройка"sv,                                                           // 33
    "Полный дом"sv,                                                       // 34
    "Стрит"sv,                                                            // 35
    "Флеш"sv,                                                             // 36
    "Каре!"sv,                                                            // 37
    "Ты выиграл !"sv,                                                     // 38
    "У тебя"sv,                                                           // 39
    "Я выиграла"sv,                                                       // 40
    "У меня"sv,                                                           // 41
    "Ничья ! Ставка возвращена..."sv,                                     // 42
    "Я проиграла вчистую ! :-("sv,                                        // 43
    "Ура ! Я выиграла ! Сожалею..."sv,                                    // 44
    "Да! Ты прав... Это действительно картинка! :-)))"sv,                 // 45
    "Сейчас Ваш ход..."sv,                                                // 46
    "Выбери рубашку"sv,                                                   // 47
    "Выбор партнерши"sv,                                                  // 48
    "Выбор языка"sv,                                                      // 49
    "Русский"sv,                                                          // 50
    "Английский"sv,                                                       // 51
    {},                                                                   // 52: none
    {},                                                                   // 53: none
    {},                                                                   // 54: none
    {},                                                                   // 55: none
    {},                                                                   // 56: none
    "Подсчет карт"sv,                                                     // 57
    "Мои карты"sv,                                                        // 58
    "Ваши карты"sv,                                                       // 59
    "Просмотр"sv,                                                         // 60
    "Ваш выбор"sv,                                                        // 61
    "Следующая картинка"sv,                                               // 62
}};

// The second block: what went wrong with a file and what the player can do
// about it, at 12101.. and 13101... "%1" and "%2" stand for a path or the
// system's error text, filled in by the window that shows the message.
constexpr int kNoticeBase = 100;
constexpr int kNoticesPerLanguage = 17;

constexpr std::array<std::string_view, kNoticesPerLanguage> kEnglishNotices{{
    // 1: a setting that a read would not give back
    "The setting holds a character that the settings file cannot keep."sv,
    // 2: a folder on the way is a file (%1)
    "%1 is a file, not a folder.\n"
    "Move that file aside or remove it; the game then makes the folder itself."sv,
    // 3: a folder on the way is missing (%1)
    "The folder %1 does not exist.\nCreate it, then try again."sv,
    // 4: the settings file is something else than a file
    "The settings file is not a regular file (it is a folder, a device or a link to nothing).\n"
    "Move it aside or remove it; the game then starts a new one."sv,
    // 5: the settings file is over the size cap
    "The settings file is larger than 1 MiB, so the game does not rewrite it.\n"
    "Move it aside or remove it; the game then starts a new one."sv,
    // 6: another copy holds the lock
    "Another running copy of the game is writing the settings file.\n"
    "Wait until it has finished, or close it, then try again."sv,
    // 7..10: the lock's companion (%1) cannot be used
    "The lock file %1 is a folder.\nRemove it; the game then makes a new lock file."sv,
    "The lock file %1 is a symbolic link.\nRemove it; the game then makes a new lock file."sv,
    "The lock file %1 is not a regular file.\nRemove it; the game then makes a new lock file."sv,
    "The lock file %1 cannot be opened (%2).\n"
    "Remove it; the game then makes a new lock file."sv,
    // 11: no permission on the file or folder (%1)
    "You have no permission to change %1.\n"
    "Allow your user to write to it, or ask the computer's administrator."sv,
    // 12: anything else, with the system's text (%1)
    "The system reports: %1.\nCheck the disk (free space, errors), then try again."sv,
    // 13..15: the card file
    "The card file is missing.\nReinstall the game to get it back."sv,
    "The card file cannot be read.\nCheck its permissions, or reinstall the game."sv,
    "The card file is damaged or is not a card file.\nReinstall the game to replace it."sv,
    // 16: the back chooser without some of its backs
    "Backs without a picture cannot be chosen: the card file cannot be read."sv,
    // 17: a back's cell without its picture, for a screen reader (%1: its name)
    "%1, unavailable"sv,
}};

constexpr std::array<std::string_view, kNoticesPerLanguage> kRussianNotices{{
    "В настройке есть символ, который файл настроек не может сохранить."sv,
    "%1 — это файл, а не папка.\n"
    "Переместите или удалите этот файл; тогда игра сама создаст папку."sv,
    "Папки %1 не существует.\nСоздайте её и попробуйте снова."sv,
    "Файл настроек — не обычный файл (это папка, устройство или ссылка в никуда).\n"
    "Переместите или удалите его; тогда игра заведёт новый."sv,
    "Файл настроек больше 1 МиБ, поэтому игра не перезаписывает его.\n"
    "Переместите или удалите его; тогда игра заведёт новый."sv,
    "Другая запущенная копия игры сейчас записывает файл настроек.\n"
    "Дождитесь, пока она закончит, или закройте её и попробуйте снова."sv,
    "Файл блокировки %1 — это папка.\nУдалите её; тогда игра создаст новый файл блокировки."sv,
    "Файл блокировки %1 — это символическая ссылка.\n"
    "Удалите её; тогда игра создаст новый файл блокировки."sv,
    "Файл блокировки %1 — не обычный файл.\n"
    "Удалите его; тогда игра создаст новый файл блокировки."sv,
    "Файл блокировки %1 не открывается (%2).\n"
    "Удалите его; тогда игра создаст новый файл блокировки."sv,
    "У вас нет прав на изменение %1.\n"
    "Разрешите своему пользователю запись в него или обратитесь к администратору компьютера."sv,
    "Система сообщает: %1.\nПроверьте диск (свободное место, ошибки) и попробуйте снова."sv,
    "Файл с картами отсутствует.\nПереустановите игру, чтобы восстановить его."sv,
    "Файл с картами не удаётся прочитать.\n"
    "Проверьте права доступа к нему или переустановите игру."sv,
    "Файл с картами повреждён или это не файл с картами.\n"
    "Переустановите игру, чтобы заменить его."sv,
    "Рубашки без картинки выбрать нельзя: файл с картами не читается."sv,
    "%1, недоступна"sv,
}};

// The third block: the kept match and the player's record, at 12201.. and
// 13201... "%1" and "%2" are filled in by the window that shows the text.
constexpr int kKeptBase = 200;
constexpr int kKeptPerLanguage = 29;

constexpr std::array<std::string_view, kKeptPerLanguage> kEnglishKept{{
    "Continue"sv,                                // 1: Game menu item
    "Statistics"sv,                              // 2: Game menu item, window caption
    "This is how you have played against me"sv,  // 3: the window's heading
    "Partner"sv,                                 // 4: the partner chooser
    "Matches won"sv,                             // 5
    "Matches lost"sv,                            // 6
    "Matches left unfinished"sv,                 // 7
    "Hands played"sv,                            // 8
    "Hands won"sv,                               // 9
    "Hands lost"sv,                              // 10
    "Hands folded"sv,                            // 11
    "Hands tied"sv,                              // 12
    "Best hand"sv,                               // 13
    "Biggest pot won"sv,                         // 14
    "Longest run of hands won"sv,                // 15
    "none yet"sv,                                // 16: no best hand
    "Reset"sv,                                   // 17: button
    "Close"sv,                                   // 18: button
    "Shall I forget every match and every hand you have played against all of us?"sv,  // 19
    "no combination"sv,  // 20: a best hand without one
    // 21: a kept match refused (%1: why, %2: where it was put)
    "The saved match cannot be continued: %1.\n"
    "It was put aside as %2. Start a new match with New Game."sv,
    "the file is empty"sv,                                    // 22
    "the file is cut short"sv,                                // 23
    "the file was written by another version of the game"sv,  // 24
    "the file holds a table that the rules cannot reach"sv,   // 25
    "the file is not a file of this game"sv,                  // 26
    // 27: the record refused (%1: why, %2: where it was put)
    "Your record cannot be read: %1.\n"
    "It was put aside as %2, and a new record is kept from now on."sv,
    "&Yes"sv,  // 28: the buttons of a question
    "&No"sv,   // 29
}};

constexpr std::array<std::string_view, kKeptPerLanguage> kRussianKept{{
    "Продолжить игру"sv,
    "Статистика"sv,
    "Вот как ты играешь против меня"sv,
    "Партнерша"sv,
    "Выиграно матчей"sv,
    "Проиграно матчей"sv,
    "Брошено матчей"sv,
    "Сыграно раздач"sv,
    "Выиграно раздач"sv,
    "Проиграно раздач"sv,
    "Раздач с пасом"sv,
    "Раздач вничью"sv,
    "Лучшая рука"sv,
    "Самый большой выигранный банк"sv,
    "Самая длинная серия выигранных раздач"sv,
    "пока нет"sv,
    "Сбросить"sv,
    "Закрыть"sv,
    "Забыть все матчи и раздачи, что ты сыграл против всех нас?"sv,
    "без комбинации"sv,
    "Сохранённую игру нельзя продолжить: %1.\n"
    "Файл отложен под именем %2. Начните новую игру командой «Новая игра»."sv,
    "файл пуст"sv,
    "файл обрезан"sv,
    "файл записан другой версией игры"sv,
    "в файле позиция, невозможная по правилам"sv,
    "это не файл этой игры"sv,
    "Вашу статистику не удаётся прочитать: %1.\n"
    "Файл отложен под именем %2, статистика ведётся заново."sv,
    "&Да"sv,
    "&Нет"sv,
}};

}  // namespace

std::string_view string_at(int id) {
    if (id > kEnglishBase && id <= kEnglishBase + kTextsPerLanguage) {
        return kEnglish[static_cast<std::size_t>(id - kEnglishBase - 1)];
    }
    if (id > kRussianBase && id <= kRussianBase + kTextsPerLanguage) {
        return kRussian[static_cast<std::size_t>(id - kRussianBase - 1)];
    }
    if (const int k = id - kEnglishBase - kNoticeBase; k >= 1 && k <= kNoticesPerLanguage) {
        return kEnglishNotices[static_cast<std::size_t>(k - 1)];
    }
    if (const int k = id - kRussianBase - kNoticeBase; k >= 1 && k <= kNoticesPerLanguage) {
        return kRussianNotices[static_cast<std::size_t>(k - 1)];
    }
    if (const int k = id - kEnglishBase - kKeptBase; k >= 1 && k <= kKeptPerLanguage) {
        return kEnglishKept[static_cast<std::size_t>(k - 1)];
    }
    if (const int k = id - kRussianBase - kKeptBase; k >= 1 && k <= kKeptPerLanguage) {
        return kRussianKept[static_cast<std::size_t>(k - 1)];
    }
    return {};
}

}  // namespace tessaro
