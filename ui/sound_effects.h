#pragma once

#include "ui/sound_player.h"

#include <array>

class QMediaDevices;
class QSoundEffect;

namespace tessaro {

// The five sounds as Qt Multimedia sound effects. One plays at a time; a new
// one cuts the one still playing.
//
// The sounds are loaded only while there is a device to play them on.
// Without one the game is silent and stays quiet about it (Qt Multimedia
// would complain once per sound and again on every play); when a device
// appears later, the sounds are loaded then. A sound asked for while it is
// still loading plays as soon as it is loaded.
class SoundEffects : public SoundPlayer {
  public:
    explicit SoundEffects(QObject* parent = nullptr);

    void play(int index) override;
    bool silent() const override { return effects_[0] == nullptr; }
    bool playing(int index) const override;
    bool loading() const override;
    // The sound at index, or nullptr while there is no sound device.
    const QSoundEffect* effect(int index) const {
        return effects_.at(static_cast<std::size_t>(index));
    }

  private:
    void load_if_device();

    QMediaDevices* devices_ = nullptr;
    std::array<QSoundEffect*, count> effects_{};
};

}  // namespace tessaro
