#pragma once

#include "resources/sound_names.h"

#include <QObject>

namespace tessaro {

// What the sound module gives the game: the five sounds, played by index
// (resources/sound_names.h). The module carries Qt
// Multimedia and the sound server's client with it, so the program loads
// them only once its window is on the screen (see SoundList).
class SoundPlayer : public QObject {
  public:
    using QObject::QObject;

    virtual void play(int index) = 0;
    // True while there is no sound device; play() then does nothing.
    virtual bool silent() const = 0;
    virtual bool playing(int index) const = 0;
    // True while a sound file is still being read. (Qt Multimedia leaks a
    // sound that is let go of while it is being read.)
    virtual bool loading() const = 0;

    static constexpr int count = sound::kCount;
};

// The one function the module exports: makes the player, owned by parent.
using MakeSoundPlayer = SoundPlayer* (*)(QObject* parent);
inline constexpr const char* kMakeSoundPlayer = "tessaro_make_sound_player";
inline constexpr const char* kSoundModuleName = "tessaro-sound.so";

}  // namespace tessaro
