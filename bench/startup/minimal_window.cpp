// The yardstick for the game's start-up: a plain Qt Widgets window of the
// same size with a menu bar, a bottom tool bar of nine captioned buttons and
// the same labels, and nothing else.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    auto* table = new QWidget(&window);
    table->setFixedSize(674, 440);
    window.setCentralWidget(table);
    for (const char* title : {"Game", "Language", "About"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("Item"));
        menu->addAction(QStringLiteral("Other item"));
    }
    auto* tools = new QToolBar(table);
    tools->setGeometry(0, 399, 674, 41);
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int i = 0; i < 9; ++i) {
        tools->addAction(QStringLiteral("Button %1").arg(i));
    }
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(QStringLiteral("Label %1").arg(i), table);
        label->move(8 + 60 * i, 300);
    }
    window.show();
    if (qEnvironmentVariableIsSet("TESSARO_QUIT_AFTER_START")) {
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    }
    return QApplication::exec();
}
