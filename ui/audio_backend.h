#pragma once

namespace tessaro {

// Picks the sound server client of Qt Multimedia before its first use. From
// Qt 6.10 on, Qt tries a PipeWire client first; on a machine where no
// PipeWire server runs (no sound server at all, or PulseAudio alone), that
// try fills the terminal with the PipeWire library's errors before Qt falls
// back to PulseAudio. Where no PipeWire server can be reached, the PulseAudio
// client is chosen at once: it plays through PulseAudio, and through
// PipeWire's own PulseAudio server where that runs. A choice in the
// environment (QT_AUDIO_BACKEND) is kept.
void choose_audio_backend();

}  // namespace tessaro
