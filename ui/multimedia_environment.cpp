#include "ui/multimedia_environment.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/stat.h>

#include <string>

namespace tessaro {

#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
namespace {

// Where a PipeWire client connects: PIPEWIRE_REMOTE, a name or a path, else
// "pipewire-0"; a name is a socket in PIPEWIRE_RUNTIME_DIR or
// XDG_RUNTIME_DIR.
bool pipewire_server_reachable() {
    std::string remote = qEnvironmentVariable("PIPEWIRE_REMOTE").toStdString();
    if (remote.empty()) {
        remote = "pipewire-0";
    }
    if (remote.front() != '/') {
        QString dir = qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR");
        if (dir.isEmpty()) {
            dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
        }
        if (dir.isEmpty()) {
            return false;
        }
        remote = dir.toStdString() + "/" + remote;
    }
    struct stat info {};
    return ::stat(remote.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace
#endif

void prepare_multimedia_environment() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 10, 0)
    if (!qEnvironmentVariableIsSet("QT_AUDIO_BACKEND") && !pipewire_server_reachable()) {
        qputenv("QT_AUDIO_BACKEND", "pulseaudio");
    }
#endif
    // An empty list: no device type is tried.
    for (const char* name :
         {"QT_FFMPEG_DECODING_HW_DEVICE_TYPES", "QT_FFMPEG_ENCODING_HW_DEVICE_TYPES"}) {
        if (!qEnvironmentVariableIsSet(name)) {
            qputenv(name, QByteArray(""));
        }
    }
}

}  // namespace tessaro
