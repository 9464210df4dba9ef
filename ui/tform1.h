#pragma once

#include "engine/game.h"
#include "engine/random.h"
#include "engine/table_view.h"
#include "resources/card_library.h"
#include "resources/languages.h"
#include "settings/settings_location.h"
#include "ui/main_menu.h"
#include "ui/qt_translations.h"

#include <QMainWindow>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTimer;

namespace tessaro {

class AccessibleNames;
class CoachPanel;
class MatchKeeper;
class Announcer;
class TableAnnouncements;
class TableFocus;
class SoundList;
class TForm2;
class TForm3;
class TForm4;
class TransitionImage;

// The main window: the table with both hands, the partner picture, the
// labels of bets, pot and money, the menus and the tool bar. It owns the
// game and shows what the rules ask for (TableView).
class TForm1 : public QMainWindow, public TableView {
    Q_OBJECT
  public:
    // exe_dir: the executable's folder (settings file and card-face library).
    TForm1(std::filesystem::path exe_dir, RandomSource& random);
    ~TForm1() override;

    // The other three windows, created after this one.
    void attach(TForm2& form2, TForm3& form3, TForm4& form4);

    Game& game() { return game_; }
    TGameState& state() { return game_.state(); }
    int lang() const { return game_.state().lang; }
    const std::filesystem::path& exe_dir() const { return exe_dir_; }
    // config.ini for the whole run: beside the program, or the per-user file
    // (made at the first write, read from the program's own until then).
    const SettingsLocation& settings() const { return settings_; }
    const std::filesystem::path& settings_path() const;
    std::filesystem::path card_file() const;
    // 2 on a high-density screen (pictures at twice the size), else 1.
    int picture_scale() const;
    SoundList& sounds() { return *sounds_; }
    // Tells the screen reader what just happened (see announcer.h).
    Announcer& announcer() { return *announcer_; }
    QTimer& timer() { return *Timer1; }

    // Puts every caption and hint of the window into the current language.
    void languag();

    // Handlers of the window's controls.
    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void hod_my(int step);
    void aimageClick(int slot);
    void aimage21DblClick();
    void N2Click();
    void N12Click();  // Continue
    void N13Click();  // Statistics
    void N14Click();  // History
    void N4Click();
    // Game menu: the coach, the size of the game, the sounds.
    void coach_switched(bool on);
    void size_chosen(int percent);
    void sound_switched(bool on);
    // The coach beside the table, or the table alone.
    void show_coach(bool on);
    CoachPanel* coach() const { return coach_; }
    void N6Click();
    void N7Click();
    void N9Click();
    void N10Click();
    void N11Click();
    void Timer1Timer();
    void Edit1Enter();

    // TableView
    void open_cards() override;
    void show_card(CardView view, int number) override;
    void close_cards() noexcept override;
    void play_sound(int index) override;
    void show_notice(std::string_view text) override;
    void message(std::string_view text) override;
    void set_enabled(Control control, bool enabled) override;
    void set_visible(Control control, bool visible) override;
    void set_label(Label label, std::string_view text) override;
    void set_label_visible(Label label, bool visible) override;
    void set_card_cursor(bool hand) override;
    void show_partner(int girl, int stage) override;
    void record_beaten(int girl) override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void build_table(QWidget* table);
    QAction* action_for(Control control) const;
    QAction* key_action(const QList<QKeySequence>& keys);
    void build_focus();
    // The end of a handler of the match on the table: keeps what it changed.
    void keep_move();
    QLabel* label_for(Label label) const;
    void set_language(const Language& language);
    QLineEdit* console();

    std::filesystem::path exe_dir_;
    SettingsLocation settings_;
    Game game_;
    std::optional<CardLibrary> library_;
    SoundList* sounds_;
    std::unique_ptr<AccessibleNames> names_;
    std::unique_ptr<MatchKeeper> keeper_;
    Announcer* announcer_;
    std::unique_ptr<TableAnnouncements> announcements_;
    TableFocus* focus_ = nullptr;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    TForm4* form4_ = nullptr;
    bool centred_ = false;
    QWidget* table_ = nullptr;
    CoachPanel* coach_ = nullptr;
    // The size the game is drawn at in this run (Game → Size).
    int game_size_ = 100;

    MainMenu menu_;
    QtTranslations qt_texts_;
    QLabel* Image24;
    std::array<QLabel*, 5> partner_cards_{};          // Image6..Image10
    std::array<TransitionImage*, 5> player_cards_{};  // aimage1..aimage5
    TransitionImage* aimage21;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label7;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLineEdit* Edit1 = nullptr;
    QTimer* Timer1;
};

}  // namespace tessaro
