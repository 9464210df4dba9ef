// The five sounds: carried inside the program, decodable (8-bit and 16-bit
// PCM), one at a time; silence without a sound device.

#include "ui/sound_list.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTest>

using tessaro::SoundList;

class SoundTest : public QObject {
    Q_OBJECT
  private slots:
    void every_sound_loads() {
        SoundList sounds;
        for (int i = 0; i < SoundList::count; ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(sounds.effect(i).status() != QSoundEffect::Loading &&
                                         sounds.effect(i).status() != QSoundEffect::Null,
                                     5000);
            QVERIFY2(sounds.effect(i).status() == QSoundEffect::Ready,
                     qPrintable(sounds.effect(i).source().toString()));
        }
    }

    void one_sound_at_a_time() {
        SoundList sounds;
        QTRY_VERIFY_WITH_TIMEOUT(sounds.effect(4).status() == QSoundEffect::Ready &&
                                     sounds.effect(1).status() == QSoundEffect::Ready,
                                 5000);
        sounds.play(-1);  // out of range: nothing
        sounds.play(5);
        QCOMPARE(sounds.last_played(), -1);
        sounds.play(4);
        QCOMPARE(sounds.last_played(), 4);
        if (QMediaDevices::audioOutputs().isEmpty()) {
            QSKIP("no sound device: the game is silent, and the cut-off cannot be heard");
        }
        QTRY_VERIFY_WITH_TIMEOUT(sounds.effect(4).isPlaying(), 2000);
        sounds.play(1);  // bum cuts mus off
        QVERIFY(!sounds.effect(4).isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(sounds.effect(1).isPlaying(), 2000);
    }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
