// The splash switches and the replacement picture, which is outside input.

#include "ui/splash.h"
#include "ui_test_main.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

using tessaro::splash_replacement;
using tessaro::splash_suppressed;

namespace {

// Overwrites four bytes at the given offset, lowest byte first, as BMP headers store numbers.
// Going through an unsigned value keeps the shifts well defined for negative input: -5000 becomes
// 0xffffec78 and is written as 78 ec ff ff.
void put_le32(std::fstream& file, std::streamoff at, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    const char bytes[] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                          static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
    file.seekp(at);
    file.write(bytes, 4);
}

// The string is built from a list of four characters, so zero bytes count towards its length:
// le32(62) gives 3e 00 00 00, four characters long.
std::string le32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
            static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
}

// An RLE8 picture of width x height whose rows are each one run of colour 1
// (a width up to 255), with a two-colour palette.
std::string rle8_bmp(int width, int height) {
    std::string data;
    // At most four rows are written whatever the height says. A claimed 5000x5000 thus comes with
    // 4 * 4 + 2 = 18 bytes of picture data, while 4x2 is complete with 10.
    for (int row = 0; row < height && row < 4; ++row) {
        data += static_cast<char>(std::min(width, 255));
        data += '\x01';
        // The length is given because a string made from the bare literal would stop at its first
        // zero byte and be empty.
        data += std::string("\0\0", 2);  // end of line
    }
    data += std::string("\0\1", 2);  // end of picture
    // File header, information header and two palette entries of four bytes: the picture data
    // starts at byte 62.
    const std::uint32_t offset = 14 + 40 + 8;
    std::string file =
        "BM" + le32(offset + static_cast<std::uint32_t>(data.size())) + le32(0) + le32(offset);
    file += le32(40) + le32(static_cast<std::uint32_t>(width)) +
            le32(static_cast<std::uint32_t>(height));
    // One plane, 8 bits per pixel, then compression 1, which is RLE8, and the size of the
    // compressed data.
    file += std::string("\1\0\x08\0", 4) + le32(1) + le32(static_cast<std::uint32_t>(data.size()));
    file += le32(2835) + le32(2835) + le32(2) + le32(0);
    file += le32(0x00000000) + le32(0x003030c8);  // palette: black, red
    return file + data;
}

}  // namespace

// The switches are checked as plain lists of arguments. For the picture, a row's kind says what to
// put at tessaro.bmp in a fresh folder, and splash_replacement is then asked for it with a 400x300
// limit. The last test opens a real splash window.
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
        // The trailing blank is part of the argument, so it must not be trimmed into a match.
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
        // Halved to fit the 400 pixels of width, which keeps the proportions: 400x200, not
        // 400x300.
        QTest::newRow("too large for the screen") << "bmp 800x400" << QSize(400, 200);
        QTest::newRow("png named bmp") << "png" << QSize();
        QTest::newRow("garbage") << "garbage" << QSize();
        QTest::newRow("empty") << "empty" << QSize();
        QTest::newRow("directory") << "directory" << QSize();
        QTest::newRow("fifo") << "fifo" << QSize();
        QTest::newRow("over 32 MiB") << "huge" << QSize();
        // Files that lie about their picture, or hold only part of it.
        QTest::newRow("cut short") << "truncated" << QSize();
        QTest::newRow("claims 5000x5000") << "claims 5000x5000" << QSize();
        // A negative height in a BMP header means that the rows run from top to bottom; the size
        // is its absolute value.
        QTest::newRow("claims top-down 5000x5000") << "claims 5000x-5000" << QSize();
        QTest::newRow("data offset past the end") << "offset past end" << QSize();
        QTest::newRow("top-down") << "claims 120x-80" << QSize(120, 80);
        QTest::newRow("8-bit palette") << "indexed" << QSize(40, 30);
        QTest::newRow("run-length, whole") << "rle8 4x2" << QSize(4, 2);
        QTest::newRow("run-length, claims 5000x5000") << "rle8 5000x5000" << QSize();
    }
    void replacement_picture() {
        QFETCH(QString, kind);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        // No such file is created. Its path matters because the picture is put in the same folder.
        const std::filesystem::path executable = dir.filePath("tessaro").toStdString();
        const QString picture = dir.filePath("tessaro.bmp");
        if (kind.startsWith("bmp")) {
            const QStringList size = kind.mid(4).split('x');
            QImage image(size[0].toInt(), size[1].toInt(), QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QVERIFY(image.save(picture, "BMP"));
        } else if (kind == "truncated") {
            QImage image(120, 80, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QVERIFY(image.save(picture, "BMP"));
            // Keeps the 54 header bytes and 40 of the 80 rows, each 120 * 3 = 360 bytes: 14454
            // bytes instead of 28854.
            std::filesystem::resize_file(picture.toStdString(), 54 + 120 * 3 * 40);
        } else if (kind.startsWith("claims") || kind == "offset past end") {
            // A 1-by-1 picture whose header is then changed.
            QImage image(1, 1, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QVERIFY(image.save(picture, "BMP"));
            std::fstream file(picture.toStdString(),
                              std::ios::in | std::ios::out | std::ios::binary);
            if (kind == "offset past end") {
                // Byte 10 of the header holds the offset of the picture data. The 1-by-1 file is
                // only 58 bytes long, so 4000 lies far outside it.
                put_le32(file, 10, 4000);
            } else {
                const QStringList size = kind.mid(7).split('x');
                // Width is stored at byte 18 and height at byte 22. The pixel data stays that of
                // one pixel, so the header now promises more than the file holds.
                put_le32(file, 18, size[0].toInt());
                put_le32(file, 22, size[1].toInt());
                if (size[0] == "120") {  // make it whole again: 120 x 80 rows of 360 bytes
                    // Goes to the end of the 1-by-1 file: 54 header bytes, one pixel of 3 bytes
                    // and 1 byte of row padding.
                    file.seekp(54 + 3 + 1);
                    file << std::string(120 * 3 * 80, '\x40');
                }
            }
        } else if (kind == "indexed") {
            QImage image(40, 30, QImage::Format_Indexed8);
            image.setColorTable({qRgb(0, 0, 0), qRgb(200, 30, 30)});
            image.fill(1);
            QVERIFY(image.save(picture, "BMP"));
        } else if (kind.startsWith("rle8")) {
            const QStringList size = kind.mid(5).split('x');
            std::ofstream(picture.toStdString(), std::ios::binary)
                << rle8_bmp(size[0].toInt(), size[1].toInt());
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
            // Nothing ever writes to this pipe, so a plain blocking open for reading would hang
            // the test instead of failing it.
            QCOMPARE(mkfifo(picture.toLocal8Bit().constData(), 0600), 0);
        } else if (kind == "huge") {
            // The comma expression creates the file before its path is passed on, since
            // resize_file needs an existing file. One byte over the limit is the smallest size to
            // be refused.
            std::filesystem::resize_file(
                (std::ofstream(picture.toStdString()), picture.toStdString()),
                tessaro::Splash::max_file_bytes + 1);
        }
        const QImage result = splash_replacement(executable, QSize(400, 300));
        // A null QImage reports 0x0, while a default QSize is -1x-1, so the null case is mapped by
        // hand to match the table.
        QCOMPARE(result.isNull() ? QSize() : result.size(), expected);
    }

    void window_frames_the_picture_and_closes_on_a_click() {
        QImage picture(209, 300, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QPointer<tessaro::Splash> splash = new tessaro::Splash(picture);
        // The window is ten pixels larger than the picture in both directions: 209 + 10 by 300 +
        // 10.
        QCOMPARE(splash->size(), QSize(219, 310));
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
        splash->show();
        QTest::mouseClick(splash, Qt::LeftButton);
        // The pointer clears itself when the window is destroyed. The test does not delete the
        // window, so the click has to lead to that; waiting runs the event loop, which a deferred
        // deletion needs.
        QVERIFY(QTest::qWaitFor([&] { return splash.isNull(); }));
    }
};

TESSARO_UI_TEST("splash", SplashTest)
#include "splash_test.moc"
