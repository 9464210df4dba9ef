/*
 * Drives the real windows of the program from test code, inside a temporary folder that is thrown
 * away afterwards. Table writes the settings and links the cards, then builds a Desktop fed with
 * scripted random numbers. Message boxes are answered by a callback that only records their text.
 * Tests press widgets found by object name and read the results from labels, messages and
 * config.ini. Dialogs that block their caller are served by when_modal, which has to be armed
 * before the dialog is opened.
 */
#include "ui_fixture.h"

#include "ui/announcer.h"
#include "ui/message_box.h"
#include "ui/transition_image.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessaro::testing {

Table::Table(const std::string& config_ini, bool with_cards) {
    TransitionImage::set_transitions_enabled(false);
    // Never the user's own configuration folder.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((folder() / "xdg").string()));
    if (!config_ini.empty()) {
        std::ofstream(folder() / "config.ini") << config_ini;
    }
    if (with_cards) {
        std::filesystem::create_symlink(TESSARO_CARDS_DAT, folder() / "cards.dat");
    }
    // Installed before the Desktop is built, so that messages raised during construction are
    // recorded too.
    MessageBoxes::set_answerer([this](QWidget*, const QString& text) { messages_.append(text); });
    desktop_ = std::make_unique<Desktop>(folder(), random_);
    desktop_->form1.show();
    // What start-up does once the window is on the screen; the sounds are
    // left unloaded (the sound tests load them).
    desktop_->form4.load_backs();
}

Table::~Table() {
    // The windows go while their folder still exists. Write permission comes back next, because
    // break_settings_file may have taken it and dir_, destroyed after this body, must be able to
    // delete its contents. The answerer holds this, so it is cleared last.
    desktop_.reset();
    std::filesystem::permissions(folder(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    MessageBoxes::set_answerer({});
}

std::filesystem::path Table::folder() const {
    return dir_.path().toStdString();
}

std::string Table::config() const {
    std::ifstream in(folder() / "config.ini");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Table::break_settings_file() {
    // A read-only folder; and since root may write there all the same, a
    // directory where the file should be. The per-user place the program
    // then turns to cannot be made either: its parent is a plain file.
    const auto file = folder() / "config.ini";
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    // With a file inside, the directory cannot be removed by a plain remove or replaced by a
    // rename.
    std::ofstream(file / "keep") << "x";
    std::filesystem::remove_all(folder() / "xdg");
    std::ofstream(folder() / "xdg") << "not a folder";
    std::filesystem::permissions(folder(),
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
}

void Table::click(const char* tool_button) {
    auto* button = find<QToolButton>(tool_button);
    if (button == nullptr) {
        throw std::logic_error(std::string("no tool button ") + tool_button);
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void Table::restart() {
    // Reset first, since assignment alone would build the second Desktop while the first is still
    // alive. Unused random numbers and recorded messages carry over.
    desktop_.reset();
    desktop_ = std::make_unique<Desktop>(folder(), random_);
    desktop_->form1.show();
    desktop_->form4.load_backs();
}

bool Table::enabled(const char* tool_button) {
    return find<QToolButton>(tool_button)->isEnabled();
}

QString Table::label(const char* name) {
    return find<QLabel>(name)->text();
}

void Table::console(const QString& typed) {
    QTest::keyClick(&form1(), Qt::Key_F11);
    auto* edit = find<QLineEdit>("Edit1");
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_F11);
}

void Table::start_match(int girl) {
    when_modal([girl](QWidget* dialog) {
        auto* choice = dialog->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(girl));
        // Clicks near the left edge, on the button's indicator, because the centre of a wide radio
        // button can lie outside the area that reacts.
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(5, choice->height() / 2));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
    });
    form1().findChild<QAction*>(QStringLiteral("N2"))->trigger();
}

void when_modal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    auto attempts = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action, attempts] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr || ++*attempts > 300) {
            // Stopped before the action runs, as an action that waits runs the event loop and
            // would otherwise be started again. After 300 empty polls, about 3 seconds, it gives
            // up silently, so callers must check that their action ran.
            poll->stop();
            poll->deleteLater();
            if (modal != nullptr) {
                action(modal);
            }
        }
    });
    poll->start();
}

void whole_hand_script(Table& table) {
    table.random().add({1, 14, 27, 2, 16, 5, 19, 33, 47, 10});
    table.random().add({2, 0});
    // Code 40 is 13 * 3 + 1, the ace of spades, which makes the fourth ace.
    table.random().add({0, 0, 0, 0, 40});
    table.random().add({4, 18, 32, 9, 11, 1, 3});
}

Heard::Heard(Table& table) {
    // Bound to the present Desktop's announcer; after Table::restart a new Heard is needed.
    QObject::connect(&table.form1().announcer(), &Announcer::said,
                     [this](const QString& message) { said_ << message; });
}

QStringList Heard::take() {
    QTest::qWait(1);
    QCoreApplication::processEvents();
    QStringList out = said_;
    said_.clear();
    return out;
}

}  // namespace tessaro::testing
