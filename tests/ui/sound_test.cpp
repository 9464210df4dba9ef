// The five sounds: carried inside the program, decodable (8-bit and 16-bit
// PCM), one at a time; silent and quiet without a sound device. The sound
// module is loaded late, and a sound asked for before it is never dropped.
//
// Run twice by CTest: once beside a real sound server with a null output
// (TESSARO_SOUND_DEVICE=yes, see with_sound_server.sh) and once with the
// sound server address pointing nowhere (TESSARO_SOUND_DEVICE=no).
//
// Waits use QTest::qWaitFor rather than QTRY_*: Qt 6.8's QTRY_* macros narrow
// a std::chrono count to int inside the macro, which -Wconversion reports at
// every use.

#include "ui/sound_effects.h"
#include "ui/sound_list.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

using tessaro::SoundEffects;
using tessaro::SoundList;

namespace {

bool device_expected() {
    return qEnvironmentVariable("TESSARO_SOUND_DEVICE") == "yes";
}

// Counts the warnings Qt and the program print while it is installed.
class WarningCounter {
  public:
    WarningCounter() {
        seen().clear();
        previous_ = qInstallMessageHandler(&WarningCounter::handle);
    }
    ~WarningCounter() { qInstallMessageHandler(previous_); }
    static QStringList& seen() {
        static QStringList lines;
        return lines;
    }

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            seen() << text;
        }
        previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

}  // namespace

class SoundTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        const QString mode = qEnvironmentVariable("TESSARO_SOUND_DEVICE");
        QVERIFY2(mode == "yes" || mode == "no", "TESSARO_SOUND_DEVICE must be yes or no");
        QCOMPARE(!QMediaDevices::audioOutputs().isEmpty(), device_expected());
    }

    void every_sound_loads() {
        if (!device_expected()) {
            QSKIP("without a sound device nothing is loaded; see silent_without_a_device");
        }
        SoundEffects sounds;
        QVERIFY(!sounds.silent());
        for (int i = 0; i < SoundEffects::count; ++i) {
            const QSoundEffect& effect = *sounds.effect(i);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return effect.status() != QSoundEffect::Loading &&
                           effect.status() != QSoundEffect::Null;
                },
                5000));
            QVERIFY2(effect.status() == QSoundEffect::Ready,
                     qPrintable(effect.source().toString()));
        }
    }

    void one_sound_at_a_time() {
        if (!device_expected()) {
            QSKIP("without a sound device nothing plays; see silent_without_a_device");
        }
        SoundEffects sounds;
        QVERIFY(QTest::qWaitFor([&] { return !sounds.loading(); }, 5000));
        for (int i = 0; i < SoundEffects::count; ++i) {
            QCOMPARE(sounds.effect(i)->status(), QSoundEffect::Ready);
        }
        sounds.play(-1);  // out of range: nothing
        sounds.play(5);
        QVERIFY(!sounds.playing(4) && !sounds.playing(1));
        sounds.play(4);
        QVERIFY(QTest::qWaitFor([&] { return sounds.effect(4)->isPlaying(); }, 2000));
        sounds.play(1);  // bum cuts mus off
        QVERIFY(!sounds.effect(4)->isPlaying());
        QVERIFY(QTest::qWaitFor([&] { return sounds.effect(1)->isPlaying(); }, 2000));
        // ... and plays to its end.
        QVERIFY(QTest::qWaitFor([&] { return !sounds.effect(1)->isPlaying(); }, 5000));
    }

    // The game goes on without sound, and says so at most once, not once
    // per sound and play.
    void silent_without_a_device() {
        if (device_expected()) {
            QSKIP("a sound device is there");
        }
        WarningCounter counter;
        SoundList sounds(TESSARO_BIN_DIR);
        sounds.load();
        QVERIFY(sounds.player() != nullptr);
        QVERIFY(sounds.player()->silent());
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i < SoundList::count; ++i) {
                sounds.play(i);
                QCOMPARE(sounds.last_played(), i);
                QVERIFY(!sounds.player()->playing(i));
                QTest::qWait(20);
            }
        }
        QVERIFY2(WarningCounter::seen().size() <= 1,
                 qPrintable(WarningCounter::seen().join(QLatin1Char('\n'))));
    }

    // The first sound of a run may come before the module is loaded: it
    // loads the module then, and plays as soon as its file is read.
    void a_sound_before_the_module_is_loaded_still_plays() {
        if (!device_expected()) {
            QSKIP("a sound device is needed to hear it");
        }
        SoundList sounds(TESSARO_BIN_DIR);
        QVERIFY(!sounds.loaded());
        QVERIFY(sounds.player() == nullptr);
        sounds.play(0);
        QVERIFY(sounds.player() != nullptr);
        QVERIFY(QTest::qWaitFor([&] { return sounds.player()->playing(0); }, 5000));
        const tessaro::SoundPlayer* first = sounds.player();
        sounds.load();  // once only
        QCOMPARE(sounds.player(), first);
        QVERIFY(QTest::qWaitFor([&] { return !sounds.player()->loading(); }, 5000));
    }

    // A program without its module plays on in silence, and says so once.
    void without_the_module_the_game_is_silent_and_says_so_once() {
        QTemporaryDir empty;
        WarningCounter counter;
        SoundList sounds(empty.path().toStdString());
        for (int i = 0; i < SoundList::count; ++i) {
            sounds.play(i);
            QCOMPARE(sounds.last_played(), i);
        }
        QVERIFY(sounds.loaded());
        QVERIFY(sounds.player() == nullptr);
        QCOMPARE(WarningCounter::seen().size(), 1);
        QVERIFY2(WarningCounter::seen().first().contains("tessaro-sound.so"),
                 qPrintable(WarningCounter::seen().first()));
    }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
