#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

class QSocketNotifier;

namespace tessaro {

// The way a second copy of the game reaches the copy that already plays on
// the same kept files (see settings/instance_lock.h): a local socket that
// only this user can reach, named after the folder of the kept files. Plain
// sockets under Qt's event loop: Qt Network and the libraries it brings
// would cost every start of the game more time than the window takes to
// draw its table.

// What the second copy passes on so that the desktop lets the running copy
// take the focus: the tokens it was started with, when it has them. Qt takes
// DESKTOP_STARTUP_ID out of the environment when the application object is
// made, so they are read before that.
struct ActivationTokens {
    QByteArray xdg_activation_token;  // XDG_ACTIVATION_TOKEN (Wayland)
    QByteArray startup_id;            // DESKTOP_STARTUP_ID (X11; some Wayland desktops too)

    static ActivationTokens from_environment();
};

// The socket's path for the kept files in `folder`: in $XDG_RUNTIME_DIR when
// that is a folder, else in `folder` itself. Empty when the path would be too
// long for a socket's address.
QString running_copy_socket(const std::filesystem::path& folder);

enum class AskResult {
    answered,    // the running copy comes to the front
    unanswered,  // it could not be reached, or did not answer, in time: stopped or hung
    ended,       // it ended meanwhile
};

// Asks the copy listening at `socket` to come to the front, for at most
// `patience`. A copy still starting (or ending) cannot be reached for a
// while: between attempts, `ended` is asked whether it has ended.
AskResult ask_running_copy(const QString& socket, const ActivationTokens& tokens,
                           std::chrono::milliseconds patience, const std::function<bool()>& ended);

// The running copy's side: answers each ask and calls `come_to_front`.
class RunningCopyListener : public QObject {
    Q_OBJECT
  public:
    using ComeToFront = std::function<void(const ActivationTokens& tokens)>;

    RunningCopyListener(QString socket, ComeToFront come_to_front, QObject* parent = nullptr);
    ~RunningCopyListener() override;
    RunningCopyListener(const RunningCopyListener&) = delete;
    RunningCopyListener& operator=(const RunningCopyListener&) = delete;

    // Starts listening; a socket left by a copy that was killed is replaced.
    // Only for the holder of the lock: no one else may replace the socket.
    bool listen();

  private:
    void take_connections();
    void read_ask(int client);

    QString socket_;
    ComeToFront come_to_front_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    // The socket file's, which goes with the listener while it is still this one.
    unsigned long long inode_ = 0;
};

// A second copy's start: asks the copy that plays on the kept files in
// `folder` to come to the front, passing on `tokens`; when it does not
// answer, tells the player in a box (in language `lang`) that it must be
// closed first. Writes nothing.
// The status this copy ends with; nothing when the running copy ended
// meanwhile (`ended` said so) and this one is to play.
std::optional<int> leave_to_running_copy(const std::filesystem::path& folder,
                                         const ActivationTokens& tokens, int lang,
                                         const std::function<bool()>& ended);

}  // namespace tessaro
