// The splash switches and the replacement picture, which is outside input.

#include "ui/splash.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <fstream>

using tessaro::splash_replacement;
using tessaro::splash_suppressed;

class SplashTest : public QObject {
    Q_OBJECT
  private slots:
    void switches_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("suppressed");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("-ns") << QStringList{"-ns"} << true;
        QTest::newRow("/ns") << QStringList{"/ns"} << true;
        QTest::newRow("capitals") << QStringList{"-NS"} << true;
        QTest::newRow("mixed, later") << QStringList{"x", "/nS"} << true;
        QTest::newRow("ns") << QStringList{"ns"} << false;
        QTest::newRow("--ns") << QStringList{"--ns"} << false;
        QTest::newRow("-nsx") << QStringList{"-nsx"} << false;
        QTest::newRow("blank") << QStringList{"-ns "} << false;
    }
    void switches() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, suppressed);
        QCOMPARE(splash_suppressed(arguments), suppressed);
    }

    void replacement_picture_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("expected");  // invalid: the built-in picture is used
        QTest::newRow("none") << "none" << QSize();
        QTest::newRow("small bmp") << "bmp 120x80" << QSize(120, 80);
        QTest::newRow("too large for the screen") << "bmp 800x400" << QSize(400, 200);
        QTest::newRow("png named bmp") << "png" << QSize();
        QTest::newRow("garbage") << "garbage" << QSize();
        QTest::newRow("empty") << "empty" << QSize();
        QTest::newRow("directory") << "directory" << QSize();
        QTest::newRow("fifo") << "fifo" << QSize();
        QTest::newRow("over 32 MiB") << "huge" << QSize();
    }
    void replacement_picture() {
        QFETCH(QString, kind);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        const std::filesystem::path executable = dir.filePath("tessaro").toStdString();
        const QString picture = dir.filePath("tessaro.bmp");
        if (kind.startsWith("bmp")) {
            const QStringList size = kind.mid(4).split('x');
            QImage image(size[0].toInt(), size[1].toInt(), QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QVERIFY(image.save(picture, "BMP"));
        } else if (kind == "png") {
            QImage image(50, 50, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(picture, "PNG"));
        } else if (kind == "garbage") {
            std::ofstream(picture.toStdString()) << "BM this is not a bitmap at all";
        } else if (kind == "empty") {
            std::ofstream(picture.toStdString());
        } else if (kind == "directory") {
            std::filesystem::create_directory(picture.toStdString());
        } else if (kind == "fifo") {
            QCOMPARE(mkfifo(picture.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == "huge") {
            std::filesystem::resize_file(
                (std::ofstream(picture.toStdString()), picture.toStdString()),
                tessaro::Splash::max_file_bytes + 1);
        }
        const QImage result = splash_replacement(executable, QSize(400, 300));
        QCOMPARE(result.isNull() ? QSize() : result.size(), expected);
    }

    void window_frames_the_picture_and_closes_on_a_click() {
        QImage picture(209, 300, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QPointer<tessaro::Splash> splash = new tessaro::Splash(picture);
        QCOMPARE(splash->size(), QSize(219, 310));
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
        splash->show();
        QTest::mouseClick(splash, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return splash.isNull(); }));
    }
};

QTEST_MAIN(SplashTest)
#include "splash_test.moc"
