// The yardstick for the game's start-up: a plain Qt Widgets window of the
// game's size and shape (a menu bar of three menus, a bottom tool bar of six
// captioned buttons with icons, labels and eleven pictures), made in code,
// with nothing loaded from files and nothing else to do.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace {

QPixmap picture(int width, int height, int shade) {
    QPixmap pixmap(width, height);
    pixmap.fill(QColor(shade, 255 - shade, 128));
    QPainter painter(&pixmap);
    painter.drawRect(0, 0, width - 1, height - 1);
    painter.drawLine(0, 0, width - 1, height - 1);
    return pixmap;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    auto* table = new QWidget(&window);
    table->setFixedSize(674, 440);
    window.setCentralWidget(table);
    for (const char* title : {"Game", "Language", "About"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QIcon(picture(16, 16, 40)), QStringLiteral("Item"));
        menu->addAction(QStringLiteral("Other item"));
    }
    auto* tools = new QToolBar(table);
    tools->setGeometry(0, 399, 674, 41);
    tools->setIconSize(QSize(16, 16));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (int i = 0; i < 6; ++i) {
        tools->addAction(QIcon(picture(16, 16, 20 * i)), QStringLiteral("Button %1").arg(i));
    }
    for (int i = 0; i < 9; ++i) {
        auto* label = new QLabel(QStringLiteral("Label %1").arg(i), table);
        label->move(8 + 60 * i, 300);
    }
    auto* banner = new QLabel(table);
    banner->setPixmap(picture(200, 50, 200));
    banner->move(88, 0);
    for (int i = 0; i < 10; ++i) {
        auto* card = new QLabel(table);
        card->setPixmap(picture(73, 97, 10 * i));
        card->setGeometry(8 + 72 * (i % 5), i < 5 ? 56 : 184, 73, 97);
    }
    window.show();
    return QApplication::exec();
}
