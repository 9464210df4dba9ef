#pragma once

#include <QObject>

#include <array>

class QSoundEffect;

namespace tessaro {

// The five sounds of the game, loaded once at start-up and played by index:
// 0 raskl, 1 bum, 2 money_s, 3 disk, 4 mus. One plays at a time; a new one
// cuts the one still playing. Without a sound device it is silent.
class SoundList : public QObject {
    Q_OBJECT
  public:
    explicit SoundList(QObject* parent = nullptr);

    void play(int index);
    // The index last asked for, whether or not it could be heard (tests).
    int last_played() const { return last_played_; }
    const QSoundEffect& effect(int index) const {
        return *effects_.at(static_cast<std::size_t>(index));
    }

    static constexpr int count = 5;

  private:
    std::array<QSoundEffect*, count> effects_{};
    int last_played_ = -1;
};

}  // namespace tessaro
