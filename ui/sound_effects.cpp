/*
 * Makes the game's sounds as Qt Multimedia effects and exports the function that builds the
 * player. The effects are created together, at construction or at a later change of the outputs
 * that leaves a device present, so the first slot alone tells whether the set exists. play() and
 * playing() ask silent() for that before they touch a slot.
 */
#include "ui/sound_effects.h"

#include "resources/sound_names.h"
#include "ui/multimedia_environment.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace tessaro {

SoundEffects::SoundEffects(QObject* parent) : SoundPlayer(parent) {
    prepare_multimedia_environment();  // before anything of Qt Multimedia is made
    devices_ = new QMediaDevices(this);
    connect(devices_, &QMediaDevices::audioOutputsChanged, this, &SoundEffects::load_if_device);
    load_if_device();
}

void SoundEffects::load_if_device() {
    // Runs at each change of the outputs; once the effects exist it returns here, so another
    // device does not make a second set.
    if (!silent() || QMediaDevices::audioOutputs().isEmpty()) {
        return;
    }
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        auto* effect = new QSoundEffect(this);
        const std::string_view name = sound::kNames[i];
        effect->setSource(
            QUrl(QStringLiteral("qrc:/media/%1.wav")
                     .arg(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())))));
        effects_[i] = effect;
    }
}

void SoundEffects::play(int index) {
    if (index < 0 || index >= count || silent()) {
        return;
    }
    QSoundEffect* wanted = effects_[static_cast<std::size_t>(index)];
    // A sound that failed to load returns before the loop below, so it does not cut the one being
    // heard.
    if (wanted->status() == QSoundEffect::Error) {
        return;
    }
    for (QSoundEffect* effect : effects_) {
        if (effect->isPlaying()) {
            effect->stop();
        }
    }
    wanted->play();
}

bool SoundEffects::playing(int index) const {
    return index >= 0 && index < count && !silent() &&
           effects_[static_cast<std::size_t>(index)]->isPlaying();
}

bool SoundEffects::loading() const {
    for (const QSoundEffect* effect : effects_) {
        if (effect != nullptr && effect->status() == QSoundEffect::Loading) {
            return true;
        }
    }
    return false;
}

}  // namespace tessaro

// The module's entry point, looked up by name when the program loads it.
extern "C" Q_DECL_EXPORT tessaro::SoundPlayer* tessaro_make_sound_player(QObject* parent) {
    return new tessaro::SoundEffects(parent);
}
