// At scale 2 (QT_SCALE_FACTOR=2) every picture of the windows must be drawn
// from its double-size picture. Each picture area is grabbed as the window
// draws it and again with the plain picture put in its place, which the
// painter enlarges; the area drawn from the double-size picture must be
// clearly sharper. TESSARO_SHARPNESS_SAVE=<folder> keeps both grabs of every
// area there as PNG files, for a look.

#include "resources/partner_pictures.h"
#include "resources/partners.h"
#include "ui/application.h"
#include "ui/picture.h"
#include "ui/splash.h"
#include "ui/tform1.h"
#include "ui/tform2.h"
#include "ui/transition_image.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/ui_fixture.h"
#include "ui_test_main.h"

using tessaro::TransitionImage;
using tessaro::testing::Table;

namespace {

// A picture area passes when it holds clearly more detail finer than a
// logical pixel than the same area drawn from the plain picture (see
// fine_detail(): the painter enlarges a partner picture without smoothing,
// which leaves none), or clearly stronger edges (see edge_energy(): icons and
// the banner are enlarged with smoothing, which softens them; icons drawn on
// the pixel grid have no finer detail at 2x, only their edges stay sharp).
constexpr double kMinimumDetail = 2.0;
constexpr double kMinimumGain = 3.0;
constexpr double kMinimumEdgeGain = 2.0;

QImage grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

double luminance(QRgb pixel) {
    return 0.299 * qRed(pixel) + 0.587 * qGreen(pixel) + 0.114 * qBlue(pixel);
}

// The detail finer than a logical pixel in area (device pixels, on the 2x2
// grid of logical pixels): the mean square of what is left of the luminance
// when each 2x2 block is replaced by its mean. A plain picture enlarged
// without smoothing leaves nothing; enlarged with smoothing, little.
double fine_detail(const QImage& image, QRect area) {
    double sum = 0;
    int blocks = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const double block[4] = {luminance(image.pixel(x, y)), luminance(image.pixel(x + 1, y)),
                                     luminance(image.pixel(x, y + 1)),
                                     luminance(image.pixel(x + 1, y + 1))};
            const double mean = (block[0] + block[1] + block[2] + block[3]) / 4;
            for (double v : block) {
                sum += (v - mean) * (v - mean);
            }
            ++blocks;
        }
    }
    return blocks == 0 ? 0.0 : sum / (4.0 * blocks);
}

// The edge energy in area: the mean square of the luminance steps between
// neighbouring pixels. Enlarging with smoothing spreads each step over two
// device pixels and loses most of it.
double edge_energy(const QImage& image, QRect area) {
    double sum = 0;
    int pairs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double here = luminance(image.pixel(x, y));
            if (x < area.right()) {
                const double step = luminance(image.pixel(x + 1, y)) - here;
                sum += step * step;
                ++pairs;
            }
            if (y < area.bottom()) {
                const double step = luminance(image.pixel(x, y + 1)) - here;
                sum += step * step;
                ++pairs;
            }
        }
    }
    return pairs == 0 ? 0.0 : sum / pairs;
}

// A logical rectangle as device pixels of a grab at scale 2.
QRect device(QRect logical) {
    return {logical.x() * 2, logical.y() * 2, logical.width() * 2, logical.height() * 2};
}

// The device pixels in which two grabs of one widget differ, grown to the
// 2x2 grid: where a picture lies, found by drawing the widget without it.
QRect differing(const QImage& a, const QImage& b) {
    QRect found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                found |= QRect(x / 2 * 2, y / 2 * 2, 2, 2);
            }
        }
    }
    return found;
}

// One picture area: the widget as the window draws it, and as drawn with the
// plain picture in its place (taken back afterwards).
struct Area {
    QString name;
    QImage drawn;
    QImage from_plain;
    QRect pixels;  // device pixels of both grabs
};

// Grabs widget as it is and with put_plain() done, then does put_back().
// where is the picture area in logical pixels; when it is null the area is
// found from one more grab with take_away() done.
Area area(const QString& name, QWidget* widget, QRect where, const std::function<void()>& put_plain,
          const std::function<void()>& put_back, const std::function<void()>& take_away = {}) {
    Area a{name, grab(widget), {}, {}};
    const QSize size = widget->size();
    put_plain();
    a.from_plain = grab(widget);
    // The plain picture takes exactly the room of the double-size one.
    if (widget->size() != size) {
        qWarning("%s: %dx%d with the plain picture, %dx%d as drawn", qPrintable(name),
                 widget->width(), widget->height(), size.width(), size.height());
        a.from_plain = QImage();
    }
    if (where.isNull() && take_away) {
        take_away();
        const QImage without = grab(widget);
        a.pixels = differing(a.drawn, without) | differing(a.from_plain, without);
    } else {
        a.pixels = device(where);
    }
    put_back();
    return a;
}

// Every area must hold clearly more fine detail or clearly stronger edges as
// drawn than from the plain picture; all are measured, then the ones that
// fail are named.
void check(const std::vector<Area>& areas) {
    QStringList failed;
    for (const Area& a : areas) {
        QVERIFY2(a.drawn.devicePixelRatio() == 2.0, "the test runs at QT_SCALE_FACTOR=2");
        if (a.from_plain.isNull() || a.pixels.isEmpty()) {
            failed << a.name + QStringLiteral(" (moved or not found)");
            continue;
        }
        if (qEnvironmentVariableIsSet("TESSARO_SHARPNESS_SAVE")) {
            const QString stem = qEnvironmentVariable("TESSARO_SHARPNESS_SAVE") + QLatin1Char('/') +
                                 QString(a.name).replace(QLatin1Char(' '), QLatin1Char('-'));
            a.drawn.copy(a.pixels).save(stem + QStringLiteral(".png"));
            a.from_plain.copy(a.pixels).save(stem + QStringLiteral("-plain.png"));
        }
        const double drawn = fine_detail(a.drawn, a.pixels);
        const double plain = fine_detail(a.from_plain, a.pixels);
        const double drawn_edges = edge_energy(a.drawn, a.pixels);
        const double plain_edges = edge_energy(a.from_plain, a.pixels);
        qInfo("%-22s %3dx%-3d fine detail %7.1f (plain %6.1f), edges %7.1f (plain %6.1f)",
              qPrintable(a.name), a.pixels.width(), a.pixels.height(), drawn, plain, drawn_edges,
              plain_edges);
        const bool finer = drawn >= kMinimumDetail && drawn >= kMinimumGain * plain;
        const bool crisper = drawn_edges >= kMinimumEdgeGain * plain_edges;
        if (!finer && !crisper) {
            failed << a.name;
        }
    }
    QVERIFY2(failed.isEmpty(), qPrintable(QStringLiteral("drawn from a picture enlarged: ") +
                                          failed.join(QStringLiteral(", "))));
}

QPixmap plain_partner(int girl, int picture) {
    return tessaro::jpeg_pixmap(tessaro::partner_jpeg(girl, picture));
}

// The icon with only the plain 16x16 pictures.
QIcon plain_icon(const QString& normal, const QString& greyed = {}) {
    QIcon icon;
    icon.addPixmap(QPixmap(normal), QIcon::Normal);
    if (!greyed.isEmpty()) {
        icon.addPixmap(QPixmap(greyed), QIcon::Disabled);
    }
    return icon;
}

// The icon's place is found by drawing the widget with a blank icon of the
// same size, which keeps the layout of the text.
Area icon_area(const QString& name, QWidget* widget, QAction* action, const QIcon& plain) {
    const QIcon real = action->icon();
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return area(
        name, widget, {}, [&] { action->setIcon(plain); }, [&] { action->setIcon(real); },
        [&] { action->setIcon(QIcon(blank)); });
}

// Where a centred, unscaled picture shows in its control (cut to the control).
QRect centred(const TransitionImage* image) {
    const QSize size = image->picture().deviceIndependentSize().toSize();
    return QRect(QPoint((image->width() - size.width()) / 2, (image->height() - size.height()) / 2),
                 size) &
           image->rect();
}

QString partner_name(int girl) {
    return QString::fromStdString(std::string(tessaro::partner(girl).name));
}

}  // namespace

class SharpnessTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        tessaro::prepare_application();
        TransitionImage::set_transitions_enabled(false);
        QVERIFY2(qApp->devicePixelRatio() == 2.0, "run with QT_SCALE_FACTOR=2");
    }

    // Banner, partner picture, tool-button images (normal and greyed) and
    // the menu icons.
    void main_window() {
        Table table;
        table.start_match(3);
        tessaro::TForm1& form1 = table.form1();
        form1.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form1));
        std::vector<Area> areas;

        auto* banner = table.find<QLabel>("Image24");
        const QPixmap shown_banner = banner->pixmap();
        areas.push_back(area(
            "banner", banner, banner->rect(),
            [&] { banner->setPixmap(QPixmap(QStringLiteral(":/media/banner.bmp"))); },
            [&] { banner->setPixmap(shown_banner); }));

        auto* stage = table.find<TransitionImage>("aimage21");
        const QPixmap shown_stage = stage->picture();
        areas.push_back(area(
            "partner stage 1", stage, stage->rect(),
            [&] { stage->set_picture(plain_partner(3, 1)); },
            [&] { stage->set_picture(shown_stage); }));

        // Deal enabled, the others greyed; the next-picture button shown for the look.
        table.find<QAction>("ToolButton4")->setVisible(true);
        const int images[] = {0, 1, 2, 3, 4, 4, 4, 4, 5};
        const char* buttons[] = {"ToolButton1", "ToolButton3",  "ToolButton5",
                                 "ToolButton6", "ToolButton7",  "ToolButton8",
                                 "ToolButton9", "ToolButton10", "ToolButton4"};
        for (int i = 0; i < 9; ++i) {
            QAction* action = table.find<QAction>(buttons[i]);
            auto* button = table.find<QToolButton>(buttons[i]);
            QVERIFY(action && button);
            areas.push_back(icon_area(
                QString::fromLatin1(buttons[i]) +
                    (action->isEnabled() ? QStringLiteral(" image") : QStringLiteral(" greyed")),
                button, action,
                plain_icon(QStringLiteral(":/media/tool%1.png").arg(images[i]),
                           QStringLiteral(":/media/tool%1-grey.png").arg(images[i]))));
        }

        const std::pair<const char*, const char*> menus[] = {{"N1", "N4"}, {"N5", "N6"}};
        const int menu_icons[] = {1, 2};
        for (int i = 0; i < 2; ++i) {
            auto* menu = table.find<QMenu>(menus[i].first);
            QAction* action = table.find<QAction>(menus[i].second);
            QVERIFY(menu && action);
            menu->resize(menu->sizeHint());
            areas.push_back(icon_area(
                QStringLiteral("menu icon of ") + QString::fromLatin1(menus[i].second), menu,
                action, plain_icon(QStringLiteral(":/media/menu%1.png").arg(menu_icons[i]))));
        }
        check(areas);
    }

    // The preview of a partner and a stage in her gallery.
    void partner_dialog() {
        std::string config = "[Win]\nGirl5=";
        config.append(tessaro::partner(5).marker).append("\n");
        Table table(config);
        tessaro::TForm2& dialog = table.form2();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* image = dialog.findChild<TransitionImage*>(QStringLiteral("aimage1"));
        auto* radio = dialog.findChild<QWidget*>(QStringLiteral("RadioButton5"));
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(5, 8));
        QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(),
                 partner_name(5));
        std::vector<Area> areas;
        QPixmap shown = image->picture();
        areas.push_back(area(
            "partner preview", image, centred(image),
            [&] { image->set_picture(plain_partner(5, 0)); }, [&] { image->set_picture(shown); }));

        auto* view = dialog.findChild<QPushButton*>(QStringLiteral("Button6"));
        QVERIFY(view->isEnabled());
        QTest::mouseClick(view, Qt::LeftButton);  // her preview was on show: stage 2
        QCOMPARE(dialog.gallery_step(), 2);
        shown = image->picture();
        areas.push_back(area(
            "gallery stage 2", image, centred(image),
            [&] { image->set_picture(plain_partner(5, 2)); }, [&] { image->set_picture(shown); }));
        dialog.hide();
        check(areas);
    }

    // The built-in splash (a replacement BMP is shown as it is).
    void splash() {
        QTemporaryDir folder;
        tessaro::Splash* splash = tessaro::Splash::show_for(
            {}, std::filesystem::path(folder.path().toStdString()) / "tessaro");
        QVERIFY(splash);
        QCOMPARE(splash->size(), QSize(209 + 10, 300 + 10));
        tessaro::Splash plain(tessaro::jpeg_image(tessaro::splash_jpeg()));
        QCOMPARE(plain.size(), splash->size());
        const QRect picture = splash->rect().adjusted(5, 5, -5, -5);
        check({Area{"splash", grab(splash), grab(&plain), device(picture)}});
        splash->close();
    }
};

TESSARO_UI_TEST("sharpness", SharpnessTest)
#include "sharpness_test.moc"
