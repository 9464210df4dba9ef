/*
 * Runs the main window: it builds the table, menus and keyboard walk, turns clicks and keys into
 * calls on the game, and shows what the game asks for in return. A move goes from a handler into
 * game_, which calls back into the view methods at the end for cards, labels and notices; after it
 * the handler hands over the announcements and lets the keeper store the match. Most handlers do
 * their work inside guarded(), and code placed after that call runs even when the work failed.
 * Coach, keeper and announcements follow the game as listeners and must be unregistered before
 * they go.
 */
#include "ui/tform1.h"

#include "resources/partners.h"
#include "resources/text_ids.h"
#include "settings/ini_file.h"
#include "settings/locations.h"
#include "ui/accessible_names.h"
#include "ui/announcer.h"
#include "ui/caption_fit.h"
#include "ui/coach_panel.h"
#include "ui/error_text.h"
#include "ui/game_size.h"
#include "ui/history_window.h"
#include "ui/key_map.h"
#include "ui/language_pass.h"
#include "ui/main_menu.h"
#include "ui/match_keeper.h"
#include "ui/message_box.h"
#include "ui/picture.h"
#include "ui/responsive_settings.h"
#include "ui/screen_reader_keys.h"
#include "ui/sound_list.h"
#include "ui/start_language.h"
#include "ui/statistics_window.h"
#include "ui/table_announcements.h"
#include "ui/table_colours.h"
#include "ui/table_focus.h"
#include "ui/text.h"
#include "ui/tform2.h"
#include "ui/tform3.h"
#include "ui/tform4.h"
#include "ui/transition_image.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <cstdlib>
#include <stdexcept>
#include <string>

#ifndef TESSARO_HOME_PAGE
// Used only when the build does not define the address itself.
#define TESSARO_HOME_PAGE "https://tessaro.games"
#endif

namespace tessaro {

namespace {

constexpr int kClientWidth = 674;
constexpr int kClientHeight = 440;
// The hint starts at x 8 and so ends at 374, ten pixels short of the partner picture at 384.
constexpr int kHintWidth = 366;

const char* const kAboutCredits =
    "Five-card draw against a partner, written in C++ with Qt.\n"
    "Card faces: the Anglo Poker deck of GNOME Aisleriot (GPL-3+).\n"
    "Partner faces: DiceBear \"Lorelei\" by Lisa Wischofsky (CC0).\n"
    "Everything else made for this program; see CREDITS.\n"
    "Free software under the GNU GPL, version 3 or later.";

// The console shows every character as "*", whatever the style would use.
class StarMaskStyle : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter) {
            return '*';
        }
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// A caller that needs a subclass of QLabel passes it in ready made, as build_table does for
// Label1; parent is then not used, so the label must already have its own.
QLabel* coloured_label(QWidget* parent, const char* name, int x, int y, const QColor& colour,
                       QLabel* label = nullptr) {
    if (label == nullptr) {
        label = new QLabel(parent);
    }
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

}  // namespace

// settings_ and sounds_ are built from exe_dir_, not from the argument, which has been moved from;
// exe_dir_ must therefore be declared before them. In the body the order counts too: build_focus
// needs the labels and the tool buttons, and FormCreate needs everything built before it.
TForm1::TForm1(std::filesystem::path exe_dir, RandomSource& random)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      exe_dir_(std::move(exe_dir)),
      settings_(settings_file(exe_dir_)),
      game_(*this, random),
      sounds_(new SoundList(exe_dir_, this)),
      announcer_(new Announcer(this, [this] { return lang(); })),
      announcements_(
          std::make_unique<TableAnnouncements>(*announcer_, this, [this] { return lang(); })) {
    game_.listen(*announcements_);
    install_accessible_roles();
    // The callback captures this window, so the destructor replaces it with an empty one.
    set_error_language([this] { return lang(); });
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Tessaro ver.5.00a"));

    auto* table = new QWidget(this);
    table->setObjectName(QStringLiteral("table"));
    table->setFixedSize(kClientWidth, kClientHeight);
    table->setAutoFillBackground(true);
    QPalette green = table->palette();
    green.setColor(QPalette::Window, kTableGreen);
    table->setPalette(green);
    setCentralWidget(table);
    table_ = table;

    // The handlers are matched to the fields by position. Many share one signature, so two swapped
    // lines would still compile and merely connect the wrong commands.
    const MainMenuHandlers handlers{
        [this] { N2Click(); },
        [this] { N12Click(); },
        [this] { N11Click(); },
        [this] { N13Click(); },
        [this] { N14Click(); },
        [this](bool on) { coach_switched(on); },
        [this](int percent) { size_chosen(percent); },
        [this](bool on) { sound_switched(on); },
        [this] { N4Click(); },
        [this] { N9Click(); },
        [this] { N10Click(); },
        [this](const Language& language) { set_language(language); },
        [this] { N6Click(); },
        [this] { N7Click(); },
        [this] { ToolButton1Click(); },
        [this] { ToolButton3Click(); },
        [this] { ToolButton5Click(); },
        [this](int step) { hod_my(step); },
        [this] { ToolButton4Click(); },
    };
    build_menus(*this, menu_, picture_scale(), handlers);
    build_table(table);
    build_tool_bar(*table, menu_, picture_scale(), handlers);
    build_focus();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer1->setInterval(2000);
    // One notice means one timeout; show_notice starts the timer again for the next.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    // The window takes its size from its contents and cannot be resized by hand. This is what
    // makes it grow and shrink when show_coach changes the central widget.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    setFocusPolicy(Qt::StrongFocus);
    // The window itself has the focus when it opens, not the first stop of the
    // table's keyboard walk: the frame appears only once the keyboard is used.
    setFocus(Qt::OtherFocusReason);

    FormCreate();
}

// Takes the listeners off the game before any member is destroyed, so the game cannot call one
// that is gone. The coach and the keeper may not exist, hence the tests.
TForm1::~TForm1() {
    game_.stop_listening(*announcements_);
    if (coach_ != nullptr) {
        game_.stop_listening(*coach_);
    }
    if (keeper_) {
        game_.stop_listening(keeper_->listener());
    }
    set_error_language({});
}

// The three forms are borrowed, not owned, and must outlive their use here. Handlers test the
// pointers, so the window also works before they are attached.
void TForm1::attach(TForm2& form2, TForm3& form3, TForm4& form4) {
    form2_ = &form2;
    form3_ = &form3;
    form4_ = &form4;
}

const std::filesystem::path& TForm1::settings_path() const {
    return settings_.file;
}

std::filesystem::path TForm1::card_file() const {
    return find_data_file(exe_dir_, "cards.dat");
}

int TForm1::picture_scale() const {
    // The qualified name reaches the free function, which this member of the same name hides.
    return tessaro::picture_scale(this);
}

// Makes the table's widgets at fixed positions; they stay empty until the game fills them through
// the view methods, apart from the banner.
void TForm1::build_table(QWidget* table) {
    Image24 = new QLabel(table);
    Image24->setObjectName(QStringLiteral("Image24"));
    Image24->move(88, 0);
    Image24->setPixmap(media_pixmap(QStringLiteral(":/media/banner.bmp"), picture_scale()));
    Image24->adjustSize();
    Image24->setAccessibleName(QStringLiteral("Tessaro"));

    // Left to right, so that each card lies over the one-pixel edge of its left neighbour.
    for (int k = 0; k < 5; ++k) {
        auto* card = new QLabel(table);
        card->setObjectName(QStringLiteral("Image%1").arg(6 + k));
        // Cards are 73 wide but 72 apart: the first covers x 8 to 80, and the second begins at 80.
        card->setGeometry(8 + 72 * k, 56, 73, 97);
        partner_cards_[static_cast<std::size_t>(k)] = card;
    }
    Label12 = coloured_label(table, "Label12", 168, 160, kLime);
    for (int k = 0; k < 5; ++k) {
        auto* card = new TransitionImage(TransitionImage::Effect::Dissolve, 200,
                                         TransitionImage::Placement::SizeToPicture, table);
        card->setObjectName(QStringLiteral("aimage%1").arg(1 + k));
        card->setGeometry(8 + 72 * k, 184, 73, 97);
        // There is no picture to read yet; show_card makes the card reachable for the keyboard
        // once it has one.
        card->setFocusPolicy(Qt::NoFocus);
        connect(card, &TransitionImage::clicked, this, [this, k] { aimageClick(k); });
        player_cards_[static_cast<std::size_t>(k)] = card;
    }
    Label13 = coloured_label(table, "Label13", 168, 288, kAqua);
    // Gets its own label class, and wraps its text, because the hint is the one label with a fixed
    // width.
    Label1 = coloured_label(table, "Label1", 8, 304, Qt::white, new ShownAndHiddenLabel(table));
    Label1->setWordWrap(true);
    // Starts hidden; set_label_visible shows it and has the hint announced at that moment.
    Label1->hide();
    Label11 = coloured_label(table, "Label11", 8, 328, kAqua);
    Label3 = coloured_label(table, "Label3", 8, 344, kAqua);
    Label7 = coloured_label(table, "Label7", 144, 336, kYellow);
    Label10 = coloured_label(table, "Label10", 280, 328, kLime);
    Label2 = coloured_label(table, "Label2", 280, 344, kLime);

    aimage21 = new TransitionImage(TransitionImage::Effect::QuadUncover, 500,
                                   TransitionImage::Placement::SizeToPicture, table);
    aimage21->setObjectName(QStringLiteral("aimage21"));
    aimage21->setGeometry(384, 16, 281, 369);
    aimage21->set_step(8);
    aimage21->setFocusPolicy(Qt::NoFocus);
    connect(aimage21, &TransitionImage::double_clicked, this, &TForm1::aimage21DblClick);

    // The player's cards take places 0 to 4 and the partner's 5 to 9, the same numbering show_card
    // gets from CardView. The accessible names rely on the two agreeing.
    std::array<QWidget*, 10> views{};
    for (std::size_t k = 0; k < 5; ++k) {
        views[k] = player_cards_[k];
        views[5 + k] = partner_cards_[k];
        connect(key_action(mark_keys(static_cast<int>(k))), &QAction::triggered, this,
                [this, k] { aimageClick(static_cast<int>(k)); });
    }
    names_ = std::make_unique<AccessibleNames>(views, aimage21);
}

// The window owns the action, and keyPressEvent looks for it through trigger_key_action.
QAction* TForm1::key_action(const QList<QKeySequence>& keys) {
    // An action of the window, not a shortcut: see screen_reader_keys.h.
    auto* action = new QAction(this);
    action->setShortcuts(keys);
    addAction(action);
    return action;
}

// The order of the add calls is the order in which Tab and the arrow keys walk the table.
void TForm1::build_focus() {
    focus_ = new TableFocus(this, [this](int slot) { aimageClick(slot); });
    for (QLabel* card : partner_cards_) {
        focus_->add(card);
    }
    focus_->add(Label12);
    focus_->add(aimage21);
    // The slot number tells the focus walk that Space marks this card; the stops added without one
    // have no such key.
    for (int k = 0; k < 5; ++k) {
        focus_->add(player_cards_[static_cast<std::size_t>(k)], k);
    }
    for (QLabel* label : {Label13, Label1, Label11, Label3, Label7, Label10, Label2}) {
        focus_->add(label);
    }
    for (QAction* action : menu_.buttons()) {
        QWidget* button = menu_.ToolBar1->widgetForAction(action);
        focus_->add(button);
        // A button has something to show from the start. Cards and labels become reachable later,
        // when show_card, show_partner or set_label fills them.
        focus_->set_reachable(button, true);
    }
}

// Puts the game into its starting state and restores what the settings hold. The language is
// settled before the keeper looks at a kept match, and the texts are set last, when the menus and
// a coach that was left on are there to receive them.
void TForm1::FormCreate() {
    TGameState& s = state();
    s.lang = 0;
    // The random source was seeded from the clock when it was made, once for the run.
    s.money_my = 800;
    s.money_ai = 800;
    s.girl = 1;
    IniFile settings(settings_);
    const std::int32_t back = settings.read_int("Configuration", "Backshirt", 0);
    // Card backs are pictures 54 to 65; anything else becomes 54. The default of 0 thus gives 54,
    // 60 stays 60 and 66 gives 54.
    s.backshirt = (back < 54 || back > 65) ? 54 : back;
    s.lang = start_language(settings_).offset;
    // A kept match that had ended is completed here; one to play on is read
    // when the player asks to continue it.
    keeper_ = std::make_unique<MatchKeeper>(kept_match_file(exe_dir_, settings_),
                                            player_record_file(exe_dir_, settings_), this, game_);
    game_.listen(keeper_->listener());
    // Continue is offered only when there is a kept match to play on.
    menu_.N12->setEnabled(keeper_->look_at_kept());
    {
        // The kept switches, shown without being written again.
        const QSignalBlocker quiet_sound(menu_.Sound);
        // Checking the item would otherwise call coach_switched, which writes the setting; the
        // panel is opened by a direct call below instead.
        const QSignalBlocker quiet_coach(menu_.Coach);
        // Sound is on unless the stored number is 0, while the coach is off unless it is exactly
        // 1: a stored 2 means sound on but no coach.
        menu_.Sound->setChecked(settings.read_int("Configuration", "Sound", 1) != 0);
        sounds_->set_on(menu_.Sound->isChecked());
        menu_.Coach->setChecked(settings.read_int("Configuration", "Coach", 0) == 1);
        if (menu_.Coach->isChecked()) {
            show_coach(true);
        }
        game_size_ = read_game_size(settings_);
        for (std::size_t k = 0; k < kGameSizes.size(); ++k) {
            menu_.sizes[k]->setChecked(kGameSizes[k] == game_size_);
        }
    }
    languag();
}

// Renames everything already on screen to the current language. It runs at the start and after
// each change of language, when the coach may or may not be open.
void TForm1::languag() {
    const int l = lang();
    qt_texts_.follow(language_of_offset(l).code);
    put_in_language(menu_, *this, l);
    names_->rename(l);
    if (coach_ != nullptr) {
        coach_->rename();
    }
}

// ---- handlers ----

void TForm1::keep_move() {
    // The handlers call this after guarded() and not inside it, so the match is stored as it
    // stands even when the move broke off.
    keeper_->after_move();
}

// hand_over waits until deal() has returned. If deal() throws, it is skipped and the announcements
// stay kept for the next operation.
void TForm1::ToolButton1Click() {
    guarded(this, [this] {
        game_.deal();
        announcements_->hand_over();
    });
    keep_move();
}

// Works like the deal: first the move, then its announcements, then the match is kept.
void TForm1::ToolButton3Click() {
    guarded(this, [this] {
        game_.discard();
        announcements_->hand_over();
    });
    keep_move();
}

void TForm1::ToolButton4Click() {
    guarded(this, [this] {
        game_.next_picture();
        // The picture has no focus of its own to be read by: its name is told.
        announcer_->tell(this, Announcer::Part::Preview, aimage21->accessibleName());
    });
    keep_move();
}

void TForm1::ToolButton5Click() {
    guarded(this, [this] {
        game_.fold();
        announcements_->hand_over();
    });
    keep_move();
}

// Passes on the step chosen in the menu or tool bar unchanged; what the step may be is left to the
// game.
void TForm1::hod_my(int step) {
    guarded(this, [this, step] {
        game_.hod_my(step);
        announcements_->hand_over();
    });
    keep_move();
}

// Reached by a mouse click, by Space in the focus walk and by the card's own keys, so all three
// ways behave alike.
void TForm1::aimageClick(int slot) {
    guarded(this, [this, slot] {
        // Read before the click is played, so that the announcement goes by the state the player
        // clicked in and not by what card_click leaves behind.
        const bool open = state().change_open;
        game_.card_click(slot);
        // at() throws for a slot outside the five cards, and guarded() is there to catch it.
        TransitionImage* card = player_cards_.at(static_cast<std::size_t>(slot));
        // A focused card is read again by the screen reader itself.
        if (open && !card->hasFocus()) {
            announcer_->tell(this, Announcer::Part::Mark, card->accessibleName());
        }
    });
    keep_move();
}

void TForm1::aimage21DblClick() {
    guarded(this, [this] { game_.partner_double_click(); });
}

// The partner chooser opens after new_game() has returned, and a match begins only if it is
// accepted. The move is kept in either case.
void TForm1::N2Click() {
    guarded(this, [this] {
        game_.new_game();
        if (form2_ != nullptr && form2_->exec() == QDialog::Accepted) {
            const int girl = form2_->chosen_girl();
            // Once a new partner is accepted, the kept match can no longer be continued from the
            // menu.
            menu_.N12->setEnabled(false);
            keeper_->start_match(girl, form2_->view_enabled(girl));
        }
    });
    keep_move();
}

// Puts the kept match back on the table. No deal event comes with it, so the coach and the
// announcements are given the state directly.
void TForm1::N12Click() {
    guarded(this, [this] {
        // A match being played is never replaced by the kept one.
        if (keeper_->on_table()) {
            return;
        }
        // Switched off before the attempt, so a kept match that fails to load is not offered again
        // in this run.
        menu_.N12->setEnabled(false);
        if (!keeper_->continue_match()) {
            return;
        }
        if (coach_ != nullptr) {
            coach_->take_up(state());
        }
        announcements_->match_taken_up(state());
    });
}

void TForm1::N14Click() {
    guarded(this, [this] {
        HistoryWindow window(this, game_.history().ended_newest_first(), lang());
        window.exec();
    });
}

void TForm1::N13Click() {
    guarded(this, [this] {
        // A reference into the keeper, which outlives the modal window below; after a reset the
        // window reads the new figures through it.
        const PlayerRecord& record = keeper_->record();
        StatisticsWindow window(this);
        window.show_record(record, state().girl, lang(),
                           [this] { return keeper_->reset_record(); });
    });
}

// The sound is switched before the setting is written, so a failed write still leaves it as the
// player chose for this run.
void TForm1::sound_switched(bool on) {
    guarded(this, [this, on] {
        sounds_->set_on(on);
        if (on) {
            sounds_->load();  // at once, not at the first sound
        }
        responsive_settings(settings_).write_string("Configuration", "Sound", on ? "1" : "0");
    });
}

void TForm1::coach_switched(bool on) {
    // Shown for this run even when the switch cannot be kept.
    show_coach(on);
    guarded(this, [this, on] {
        responsive_settings(settings_).write_string("Configuration", "Coach", on ? "1" : "0");
    });
}

// Opens or closes the coach by exchanging the central widget, and does nothing when it is already
// as asked. The table is taken out first each time, because setCentralWidget deletes the widget it
// replaces.
void TForm1::show_coach(bool on) {
    if (on == (coach_ != nullptr)) {
        return;
    }
    if (on) {
        // The table and the coach side by side; the window grows to hold both.
        takeCentralWidget();
        auto* stage = new QWidget(this);
        stage->setObjectName(QStringLiteral("stage"));
        auto* row = new QHBoxLayout(stage);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(table_);
        // The panel is a child of stage and is deleted with it; coach_ does not own it.
        coach_ = new CoachPanel(stage, *announcer_, this, [this] { return lang(); });
        row->addWidget(coach_);
        setCentralWidget(stage);
        table_->show();
        coach_->show();
        stage->show();
        game_.listen(*coach_);
        // The panel missed the events before it was opened, so it starts from the current state,
        // which may be the middle of a hand.
        coach_->take_up(state());
    } else {
        // The window as it is without the coach: the table alone.
        game_.stop_listening(*coach_);
        QWidget* stage = takeCentralWidget();
        setCentralWidget(table_);
        table_->show();
        // Deleted only now that setCentralWidget has moved the table out of it; earlier, the table
        // would be deleted too. The coach panel goes with it, which is why it stopped listening
        // first and its pointer is cleared next.
        delete stage;
        coach_ = nullptr;
    }
}

// A new size takes effect through a new start of the program. The setting is written first: if
// that fails, neither the new start nor the quit is reached.
void TForm1::size_chosen(int percent) {
    if (percent == game_size_) {
        return;
    }
    guarded(this, [this, percent] {
        responsive_settings(settings_).write_string("Configuration", "Zoom",
                                                    std::to_string(percent));
        // The match on the table is kept at every move: the new start plays on.
        request_new_start(keeper_->on_table());
        QApplication::quit();
    });
    // The click has already moved the check mark to the new size, so it is put back when no new
    // start is coming.
    if (!new_start_requested()) {
        // Not written: the menu shows the size the game is drawn at.
        for (std::size_t k = 0; k < kGameSizes.size(); ++k) {
            menu_.sizes[k]->setChecked(kGameSizes[k] == game_size_);
        }
    }
}

void TForm1::N4Click() {
    QApplication::quit();
}

void TForm1::N6Click() {
    // Through the desktop's URL handler, never a shell command line; a failure is not reported.
    QDesktopServices::openUrl(QUrl(QStringLiteral(TESSARO_HOME_PAGE)));
}

void TForm1::N7Click() {
    guarded(this, [this] {
        MessageBoxes::show(
            this, QStringLiteral("Tessaro ver.5.01b\n\n") + QString::fromUtf8(kAboutCredits));
    });
}

// Writes before it changes anything, so a failed write leaves the language as it was. The game
// must have the new offset before languag(), which reads it back through lang().
void TForm1::set_language(const Language& language) {
    guarded(this, [this, &language] {
        responsive_settings(settings_).write_string("Configuration", "Language", language.word);
        game_.set_language(language.offset);
        languag();
    });
}

// Goes by the word that is stored in the settings, so this command and the language list end in
// the same entry and the same write.
void TForm1::N9Click() {
    set_language(language_of_word("Russian"));
}

void TForm1::N10Click() {
    set_language(language_of_word("English"));
}

void TForm1::N11Click() {
    guarded(this, [this] {
        if (form4_ != nullptr) {
            form4_->exec();
        }
    });
}

// Takes down the notice that show_notice put up two seconds before.
void TForm1::Timer1Timer() {
    Timer1->stop();
    if (form3_ != nullptr) {
        form3_->hide();
    }
}

void TForm1::Edit1Enter() {
    guarded(this, [this] {
        // Held in a variable because the string_view points into it and must stay valid while the
        // console runs the command.
        const QByteArray typed = Edit1->text().toUtf8();
        game_.console_enter(
            std::string_view(typed.constData(), static_cast<std::size_t>(typed.size())));
        // Cleared after the command: one that throws stays in the line and can be corrected.
        Edit1->clear();
    });
    keep_move();
}

QLineEdit* TForm1::console() {
    // Made on first use: the console is hidden at start and most runs never open it.
    if (Edit1 == nullptr) {
        Edit1 = new QLineEdit(table_);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit1->setGeometry(8, 368, 369, 21);
        auto* mask = new StarMaskStyle;
        // setStyle does not take ownership, so the style is made a child of the line and goes with
        // it.
        mask->setParent(Edit1);
        Edit1->setStyle(mask);
        // Password mode is what makes the line ask the style for its mask character.
        Edit1->setEchoMode(QLineEdit::Password);
        Edit1->hide();
        // The window sees the keys of the line before the line does, which is how F11 and Enter
        // work inside it.
        Edit1->installEventFilter(this);
    }
    return Edit1;
}

// Tries the key actions first, then the console key, and passes the rest on to QMainWindow.
void TForm1::keyPressEvent(QKeyEvent* event) {
    if (trigger_key_action(this, event)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F11) {
        // Called for its effect: Edit1 may be null before it and is not after it.
        console();
        Edit1->setVisible(!Edit1->isVisible());
        if (Edit1->isVisible()) {
            Edit1->setFocus();
        }
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Handles keys typed in the console line; everything else goes on as usual.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && Edit1 != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F11) {
            Edit1->hide();
            setFocus();
            // Returning true ends the key here. Passed on, F11 could travel from the line up to
            // keyPressEvent, which would open the console again.
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1Enter();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing this window ends the program, even if another of its windows is still open.
    QApplication::quit();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The window is centred the first time it is shown; later it stays where the player moved it.
    if (!centred_) {
        centred_ = true;
        if (QScreen* screen = this->screen()) {
            const QRect available = screen->availableGeometry();
            // The frame counts as well as the contents: on an area of 1920 by 1040 at 0,0 the
            // centre is 959,519, and a frame of 690 by 480 goes to 614,279.
            move(available.center() -
                 QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
        }
    }
}

// ---- TableView ----

void TForm1::open_cards() {
    // A library still open from before is closed and replaced.
    library_.emplace(card_file());
}

// Draws one card face from the open library, so it works only between open_cards and close_cards.
// The picture is set first, then its accessible name, and then the card becomes a stop for the
// keyboard.
void TForm1::show_card(CardView view, int number) {
    if (!library_) {
        throw std::logic_error("the card-face library is not open");
    }
    const int scale = picture_scale();
    const std::vector<std::uint8_t> png = library_->fetch(number, scale);
    QPixmap picture;
    if (!picture.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG")) {
        throw CardLibraryError("Picture " + std::to_string(number) + " of " +
                                   library_->path().string() + " cannot be read",
                               library_->path());
    }
    // The picture was fetched at the screen's scale: at scale 2, one of 146 pixels is laid out 73
    // wide.
    picture.setDevicePixelRatio(scale);
    // 0 to 4 are the player's cards and the rest the partner's: 7 is partner_cards_[2].
    const int index = static_cast<int>(view);
    int card = number;
    if (index < 5) {
        player_cards_[static_cast<std::size_t>(index)]->set_picture(picture);
        // The picture drawn need not be the card itself, so its name is given the card from the
        // game's state, which must be up to date before this call.
        card = state().cards_my[static_cast<std::size_t>(index)];
    } else {
        QLabel* shown = partner_cards_[static_cast<std::size_t>(index - 5)];
        shown->setPixmap(picture);
        // A plain QLabel does not follow its picture's size, unlike the player's cards, which are
        // made with SizeToPicture.
        shown->resize(picture.deviceIndependentSize().toSize());
    }
    names_->card_shown(index, number, card, lang());
    if (focus_ != nullptr) {
        focus_->set_reachable(
            index < 5 ? static_cast<QWidget*>(player_cards_[static_cast<std::size_t>(index)])
                      : partner_cards_[static_cast<std::size_t>(index - 5)],
            true);
    }
}

void TForm1::close_cards() noexcept {
    library_.reset();
}

void TForm1::play_sound(int index) {
    sounds_->play(index);
}

// Shows the text in the notice window and has its two parts announced separately. Without that
// window just the timer runs.
void TForm1::show_notice(std::string_view text) {
    if (form3_ != nullptr) {
        form3_->show_text(qs(text));
        announcer_->tell(this, Announcer::Part::Notice, form3_->upper_text());
        announcer_->tell(this, Announcer::Part::YourMove, form3_->lower_text());
    }
    // Enabling the timer while it runs does not restart it.
    if (!Timer1->isActive()) {
        // A second notice 1500 ms after the first is therefore taken down after 500 ms, when the
        // first one's time is up.
        Timer1->start();
    }
}

void TForm1::message(std::string_view text) {
    MessageBoxes::show(this, qs(text));
}

QAction* TForm1::action_for(Control control) const {
    return menu_.action_for(control);
}

QLabel* TForm1::label_for(Label label) const {
    switch (label) {
        case Label::Label1:
            return Label1;
        case Label::Label2:
            return Label2;
        case Label::Label3:
            return Label3;
        case Label::Label7:
            return Label7;
        case Label::Label10:
            return Label10;
        case Label::Label11:
            return Label11;
        case Label::Label12:
            return Label12;
        case Label::Label13:
            return Label13;
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    throw std::invalid_argument("unknown label");
}

void TForm1::set_enabled(Control control, bool enabled) {
    action_for(control)->setEnabled(enabled);
}

void TForm1::set_visible(Control control, bool visible) {
    action_for(control)->setVisible(visible);
}

// An empty text takes the label out of the keyboard walk, and a later text brings it back.
void TForm1::set_label(Label label, std::string_view text) {
    QLabel* shown = label_for(label);
    shown->setText(qs(text));
    if (shown == Label1) {
        // The hint keeps its width, narrowed and at worst wrapped, so that it never
        // runs into the partner picture.
        shown->setFont(fitted_font(QApplication::font(), shown->text(), kHintWidth));
        shown->resize(kHintWidth, shown->heightForWidth(kHintWidth));
    } else {
        // The other labels are set on one line and grow or shrink with their text.
        shown->adjustSize();
    }
    if (focus_ != nullptr) {
        focus_->set_reachable(shown, !shown->text().isEmpty());
    }
}

void TForm1::set_label_visible(Label label, bool visible) {
    QLabel* shown = label_for(label);
    // Announced just when the hint goes from hidden to shown, so repeated calls do not repeat it.
    // The text is read at that moment, which means set_label has to come first.
    if (visible && shown == Label1 && !shown->isVisible()) {
        announcer_->tell(this, Announcer::Part::Hint, shown->text());
    }
    shown->setVisible(visible);
}

void TForm1::set_card_cursor(bool hand) {
    for (TransitionImage* card : player_cards_) {
        if (hand) {
            card->setCursor(Qt::PointingHandCursor);
        } else {
            // Gives the card back the cursor of its parent instead of fixing an arrow on it.
            card->unsetCursor();
        }
    }
}

// Picture, accessible name and reachability change together, so the screen reader does not
// describe the stage shown before.
void TForm1::show_partner(int girl, int stage) {
    aimage21->set_picture(partner_pixmap(girl, stage, picture_scale()));
    names_->partner_shown(girl, stage, lang());
    if (focus_ != nullptr) {
        focus_->set_reachable(aimage21, true);
    }
}

// Notes a beaten partner under her own key in the section Win, "Girl3" for partner 3, with that
// partner's marker as the value.
void TForm1::record_beaten(int girl) {
    try {
        responsive_settings(settings_).write_string("Win", "Girl" + std::to_string(girl),
                                                    partner(girl).marker);
    } catch (const IniWriteError& error) {
        // The game shows what() of a failed note: the whole message, then.
        const QByteArray shown = error_text(error, lang()).toUtf8();
        // Thrown again as a plain runtime_error whose what() is the message in the player's
        // language, in UTF-8. Other exceptions pass through unchanged.
        throw std::runtime_error(shown.toStdString());
    }
}

}  // namespace tessaro
