#include "ui/sound_list.h"

#include <QLibrary>
#include <QtGlobal>

#include <system_error>

#ifndef TESSARO_SOUND_MODULE_DIR
#define TESSARO_SOUND_MODULE_DIR "../lib/tessaro"
#endif

namespace tessaro {

namespace fs = std::filesystem;

SoundList::SoundList(fs::path exe_dir, QObject* parent)
    : QObject(parent), exe_dir_(std::move(exe_dir)) {}

std::vector<fs::path> SoundList::module_places(const fs::path& exe_dir) {
    // Beside the program in the build folder; in the library folder when
    // installed, as far from the program's folder as the install put it.
    return {exe_dir / kSoundModuleName,
            (exe_dir / TESSARO_SOUND_MODULE_DIR / kSoundModuleName).lexically_normal()};
}

void SoundList::load() {
    if (tried_ || !on_) {
        return;
    }
    tried_ = true;
    QString why = QStringLiteral("not found");
    for (const fs::path& place : module_places(exe_dir_)) {
        std::error_code error;
        if (!fs::is_regular_file(place, error)) {
            continue;
        }
        QLibrary module(QString::fromStdString(place.string()));
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        const auto make = reinterpret_cast<MakeSoundPlayer>(module.resolve(kMakeSoundPlayer));
        if (make != nullptr) {
            // The module stays loaded for the rest of the run: QLibrary
            // unloads only on unload(), never in its destructor.
            player_ = make(this);
            return;
        }
        why = module.errorString();
    }
    qWarning("tessaro: the game is silent: the sound module %s cannot be loaded (%s)",
             kSoundModuleName, qPrintable(why));
}

void SoundList::set_on(bool on) {
    on_ = on;
}

void SoundList::play(int index) {
    if (index < 0 || index >= count) {
        return;
    }
    last_played_ = index;
    if (!on_) {
        return;
    }
    load();
    if (player_ != nullptr) {
        player_->play(index);
    }
}

}  // namespace tessaro
