#pragma once

#include "ui/sound_player.h"

#include <QObject>

#include <filesystem>

namespace tessaro {

// The five sounds of the game, played by index (resources/sound_names.h).
//
// The sounds live in a module of their own, beside the program or in its
// library folder, with Qt Multimedia and the sound server's client behind
// it; loading them costs more than drawing the window. So the module is
// loaded once the window is on the screen (load()), or at the first sound
// asked for before that, which then plays as soon as it can: a sound may
// come late, it is never dropped. Without the module the game is silent and
// says so once. Switched off (Game → Sound), nothing is played and the
// module is not loaded at all.
class SoundList : public QObject {
    Q_OBJECT
  public:
    // exe_dir: the program's folder, where the module is looked for.
    explicit SoundList(std::filesystem::path exe_dir, QObject* parent = nullptr);

    void play(int index);
    // Loads the module now, if it is not loaded yet and the sounds are on.
    void load();
    // Whether sounds are played; switching on loads nothing by itself.
    void set_on(bool on);
    bool on() const { return on_; }
    // The index last asked for, whether or not it could be heard (tests).
    int last_played() const { return last_played_; }
    // The player, or nullptr until the module is loaded or when it is missing.
    SoundPlayer* player() const { return player_; }
    bool loaded() const { return tried_; }

    static constexpr int count = SoundPlayer::count;
    // Where the module is looked for, in order.
    static std::vector<std::filesystem::path> module_places(const std::filesystem::path& exe_dir);

  private:
    std::filesystem::path exe_dir_;
    SoundPlayer* player_ = nullptr;
    bool tried_ = false;
    bool on_ = true;
    int last_played_ = -1;
};

}  // namespace tessaro
