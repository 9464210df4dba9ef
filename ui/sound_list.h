#pragma once

#include <QObject>

#include <array>

class QMediaDevices;
class QSoundEffect;

namespace tessaro {

// The five sounds of the game, played by index: 0 raskl, 1 bum, 2 money_s,
// 3 disk, 4 mus. One plays at a time; a new one cuts the one still playing.
//
// The sounds are loaded only while there is a device to play them on.
// Without one the game is silent and stays quiet about it (Qt Multimedia
// would complain once per sound and again on every play); when a device
// appears later, the sounds are loaded then.
class SoundList : public QObject {
    Q_OBJECT
  public:
    explicit SoundList(QObject* parent = nullptr);

    void play(int index);
    // The index last asked for, whether or not it could be heard (tests).
    int last_played() const { return last_played_; }
    // The sound at index, or nullptr while there is no sound device.
    const QSoundEffect* effect(int index) const {
        return effects_.at(static_cast<std::size_t>(index));
    }
    bool silent() const { return effects_[0] == nullptr; }

    static constexpr int count = 5;

  private:
    void load_if_device();

    QMediaDevices* devices_;
    std::array<QSoundEffect*, count> effects_{};
    int last_played_ = -1;
};

}  // namespace tessaro
