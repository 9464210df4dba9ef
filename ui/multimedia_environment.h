#pragma once

namespace tessaro {

// Sets up what Qt Multimedia reads from the environment before its first
// use, so that a machine without a sound device or a video card stays quiet:
//  - the sound server client: from Qt 6.10 on, Qt tries a PipeWire client
//    first; where no PipeWire server runs (no sound server at all, or
//    PulseAudio alone) that try fills the terminal with the PipeWire
//    library's errors before Qt falls back to PulseAudio. Where no PipeWire
//    server can be reached, the PulseAudio client is chosen at once: it plays
//    through PulseAudio, and through PipeWire's own PulseAudio server where
//    that runs;
//  - video hardware: Qt's FFmpeg back end probes the video decoders and
//    encoders of the graphics card when it starts (and libvdpau complains of
//    a missing driver); the game plays five short sound files and no video,
//    so nothing is probed.
// Whatever the environment already says is kept.
void prepare_multimedia_environment();

}  // namespace tessaro
