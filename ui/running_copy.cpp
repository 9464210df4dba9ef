#include "ui/running_copy.h"

#include "resources/text_ids.h"
#include "ui/message_box.h"
#include "ui/text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tessaro {

namespace {

// The ask: a greeting, then both tokens (base64, each perhaps empty).
constexpr char kAsk[] = "tessaro front ";
constexpr char kAnswer[] = "ok\n";
constexpr qsizetype kLongestAsk = 4096;
// Longer than any second copy waits: a client that says nothing is let go.
constexpr int kClientPatienceMs = 10000;

// The socket's address; false when the path does not fit.
bool address_of(const QString& socket, sockaddr_un& address) {
    const QByteArray path = QFile::encodeName(socket);
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// Makes a listening socket at `address`, which only this user can reach;
// -1 with errno when it cannot.
int bind_private(const sockaddr_un& address) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return -1;
    }
    // The socket file takes its permissions from the umask when it is made.
    const mode_t umask = ::umask(0077);
    const int bound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));  // NOLINT
    const int error = errno;
    ::umask(umask);
    if (bound != 0 || ::listen(fd, 8) != 0) {
        const int failure = bound != 0 ? error : errno;
        ::close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

// The answer of the copy at the other end of `fd`, read until a line is
// whole, the other end closes, or `left()` is out.
QByteArray answer_line(int fd, const std::function<int()>& left) {
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLongestAsk) {
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, left());
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[256];
        const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        answer.append(buffer, static_cast<qsizetype>(got));
    }
    return answer;
}

}  // namespace

ActivationTokens ActivationTokens::from_environment() {
    return {qgetenv("XDG_ACTIVATION_TOKEN"), qgetenv("DESKTOP_STARTUP_ID")};
}

QString running_copy_socket(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    if (ec) {
        canonical = folder.lexically_normal();
    }
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(QString::fromStdString(canonical.string())),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    QString socket;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat folder_info {};
    if (runtime.startsWith(QLatin1Char('/')) &&
        ::stat(QFile::encodeName(runtime).constData(), &folder_info) == 0 &&
        S_ISDIR(folder_info.st_mode)) {
        socket =
            runtime + QStringLiteral("/tessaro-") + QLatin1String(hash) + QStringLiteral(".socket");
    } else {
        socket = QString::fromStdString(canonical.string()) + QStringLiteral("/.tessaro-") +
                 QLatin1String(hash) + QStringLiteral(".socket");
    }
    sockaddr_un address{};
    return address_of(socket, address) ? socket : QString();
}

AskResult ask_running_copy(const QString& socket, const ActivationTokens& tokens,
                           std::chrono::milliseconds patience, const std::function<bool()>& ended) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    const std::function<int()> left = [deadline] {
        // Rounded up: the patience is never cut short.
        const auto ms =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return static_cast<int>(std::max<decltype(ms)>(ms, 0));
    };
    const QByteArray ask =
        kAsk + tokens.xdg_activation_token.toBase64() + ' ' + tokens.startup_id.toBase64() + '\n';
    sockaddr_un address{};
    const bool reachable = address_of(socket, address);
    for (;;) {
        const int fd =
            reachable ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0) : -1;
        if (fd >= 0) {
            // Refused while the other copy does not listen; EAGAIN while its
            // queue of connections is full.
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&address),  // NOLINT
                          sizeof(address)) == 0 &&
                ::send(fd, ask.constData(), static_cast<std::size_t>(ask.size()), MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(ask.size())) {
                const QByteArray answer = answer_line(fd, left);
                if (answer.contains('\n')) {
                    ::close(fd);
                    return answer == kAnswer ? AskResult::answered : AskResult::unanswered;
                }
            }
            ::close(fd);
        }
        // Not listening yet (its window is not drawn), or no more (it is
        // ending), or no socket for it at all.
        if (ended && ended()) {
            return AskResult::ended;
        }
        if (left() == 0) {
            return AskResult::unanswered;
        }
        QThread::msleep(static_cast<unsigned long>(std::min(left(), 50)));
    }
}

RunningCopyListener::RunningCopyListener(QString socket, ComeToFront come_to_front, QObject* parent)
    : QObject(parent), socket_(std::move(socket)), come_to_front_(std::move(come_to_front)) {}

RunningCopyListener::~RunningCopyListener() {
    if (fd_ < 0) {
        return;
    }
    ::close(fd_);
    // A copy that starts meanwhile finds no socket and waits for the lock.
    const QByteArray path = QFile::encodeName(socket_);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && info.st_ino == inode_) {
        ::unlink(path.constData());
    }
}

bool RunningCopyListener::listen() {
    sockaddr_un address{};
    if (fd_ >= 0 || !address_of(socket_, address)) {
        return false;
    }
    const QByteArray path = QFile::encodeName(socket_);
    int fd = bind_private(address);
    struct stat info {};
    if (fd < 0 && errno == EADDRINUSE && ::lstat(path.constData(), &info) == 0 &&
        S_ISSOCK(info.st_mode)) {
        // The lock is ours, so the socket was left by a copy that was
        // killed. Nothing but a socket is removed.
        ::unlink(path.constData());
        fd = bind_private(address);
    }
    if (fd < 0 || ::lstat(path.constData(), &info) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    fd_ = fd;
    inode_ = info.st_ino;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &RunningCopyListener::take_connections);
    return true;
}

void RunningCopyListener::take_connections() {
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            return;  // EAGAIN: none left
        }
        read_ask(client);
    }
}

void RunningCopyListener::read_ask(int client) {
    // Owned by the listener, so that none is left when it goes.
    auto* reader = new QSocketNotifier(client, QSocketNotifier::Read, this);
    auto buffer = std::make_shared<QByteArray>();
    const auto done = [reader, client] {
        reader->setEnabled(false);
        ::close(client);
        reader->deleteLater();
    };
    QTimer::singleShot(kClientPatienceMs, reader, done);
    connect(reader, &QSocketNotifier::activated, this, [this, client, buffer, done] {
        char chunk[512];
        const ssize_t got = ::recv(client, chunk, sizeof(chunk), 0);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (got <= 0) {
            done();
            return;
        }
        buffer->append(chunk, static_cast<qsizetype>(got));
        const qsizetype end = buffer->indexOf('\n');
        if (end < 0) {
            if (buffer->size() > kLongestAsk) {
                done();
            }
            return;
        }
        const QByteArray line = buffer->left(end);
        const QByteArray greeting = QByteArray(kAsk);
        if (!line.startsWith(greeting)) {
            done();
            return;
        }
        const QList<QByteArray> parts = line.mid(greeting.size()).split(' ');
        const ActivationTokens tokens{QByteArray::fromBase64(parts.value(0)),
                                      QByteArray::fromBase64(parts.value(1))};
        [[maybe_unused]] const ssize_t sent =
            ::send(client, kAnswer, sizeof(kAnswer) - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        done();
        come_to_front_(tokens);
    });
}

std::optional<int> leave_to_running_copy(const std::filesystem::path& folder,
                                         const ActivationTokens& tokens, int lang,
                                         const std::function<bool()>& ended) {
    constexpr std::chrono::seconds patience{3};
    switch (ask_running_copy(running_copy_socket(folder), tokens, patience, ended)) {
        case AskResult::answered:
            return 0;
        case AskResult::ended:
            return std::nullopt;
        case AskResult::unanswered:
            break;
    }
    MessageBoxes::show(nullptr, tx(text_id::kAlreadyRunning, lang));
    return 1;
}

}  // namespace tessaro
