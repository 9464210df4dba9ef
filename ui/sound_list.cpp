#include "ui/sound_list.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace tessaro {

namespace {
constexpr std::array<const char*, SoundList::count> kNames{"raskl", "bum", "money_s", "disk",
                                                           "mus"};
}

SoundList::SoundList(QObject* parent) : QObject(parent), devices_(new QMediaDevices(this)) {
    connect(devices_, &QMediaDevices::audioOutputsChanged, this, &SoundList::load_if_device);
    load_if_device();
}

void SoundList::load_if_device() {
    if (!silent() || QMediaDevices::audioOutputs().isEmpty()) {
        return;
    }
    for (std::size_t i = 0; i < effects_.size(); ++i) {
        auto* effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc:/media/%1.wav").arg(kNames[i])));
        effects_[i] = effect;
    }
}

void SoundList::play(int index) {
    if (index < 0 || index >= count) {
        return;
    }
    last_played_ = index;
    if (silent()) {
        return;
    }
    QSoundEffect* wanted = effects_[static_cast<std::size_t>(index)];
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

}  // namespace tessaro
