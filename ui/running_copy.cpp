#include "ui/running_copy.h"

#include "resources/text_ids.h"
#include "ui/message_box.h"
#include "ui/text.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <system_error>

#include <sys/stat.h>
#include <sys/un.h>

namespace tessaro {

namespace {

// The ask: a greeting, then both tokens (base64, each perhaps empty).
constexpr char kAsk[] = "tessaro front ";
constexpr char kAnswer[] = "ok\n";
constexpr qint64 kLongestAsk = 4096;
// Longer than any second copy waits: a client that says nothing is let go.
constexpr int kClientPatienceMs = 10000;
// Room for the folder Qt binds the socket in before it moves it into place
// with its permissions set.
constexpr qsizetype kBindingRoom = 24;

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
    if (runtime.startsWith(QLatin1Char('/'))) {
        socket =
            runtime + QStringLiteral("/tessaro-") + QLatin1String(hash) + QStringLiteral(".socket");
    } else {
        socket = QString::fromStdString(canonical.string()) + QStringLiteral("/.tessaro-") +
                 QLatin1String(hash) + QStringLiteral(".socket");
    }
    constexpr qsizetype longest = sizeof(sockaddr_un::sun_path) - 1;
    if (QFile::encodeName(socket).size() + kBindingRoom > longest) {
        return {};
    }
    return socket;
}

AskResult ask_running_copy(const QString& socket, const ActivationTokens& tokens,
                           std::chrono::milliseconds patience, const std::function<bool()>& ended) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + patience;
    const auto left = [deadline] {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return static_cast<int>(std::max<decltype(ms)>(ms, 0));
    };
    const QByteArray ask =
        kAsk + tokens.xdg_activation_token.toBase64() + ' ' + tokens.startup_id.toBase64() + '\n';
    for (;;) {
        if (!socket.isEmpty()) {
            QLocalSocket client;
            client.connectToServer(socket);
            if (client.waitForConnected(left())) {
                client.write(ask);
                client.flush();
                while (!client.canReadLine() && left() > 0 && client.waitForReadyRead(left())) {
                }
                if (client.canReadLine()) {
                    return client.readLine(kLongestAsk) == kAnswer ? AskResult::answered
                                                                   : AskResult::unanswered;
                }
            }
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
    : QObject(parent),
      socket_(std::move(socket)),
      come_to_front_(std::move(come_to_front)),
      server_(new QLocalServer(this)) {
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &RunningCopyListener::take_connection);
}

bool RunningCopyListener::listen() {
    if (socket_.isEmpty()) {
        return false;
    }
    if (server_->listen(socket_)) {
        return true;
    }
    // The lock is ours, so a socket under the name was left by a copy that
    // was killed. Nothing but a socket is removed.
    struct stat info {};
    if (server_->serverError() != QAbstractSocket::AddressInUseError ||
        ::lstat(QFile::encodeName(socket_).constData(), &info) != 0 || !S_ISSOCK(info.st_mode)) {
        return false;
    }
    QLocalServer::removeServer(socket_);
    return server_->listen(socket_);
}

void RunningCopyListener::take_connection() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        QTimer::singleShot(kClientPatienceMs, client, &QLocalSocket::abort);
        const auto read = [this, client] {
            if (!client->canReadLine()) {
                if (client->bytesAvailable() > kLongestAsk) {
                    client->abort();
                }
                return;
            }
            const QByteArray line = client->readLine(kLongestAsk).trimmed();
            if (!line.startsWith(QByteArray(kAsk).trimmed())) {
                client->abort();
                return;
            }
            const QList<QByteArray> parts = line.mid(qsizetype(sizeof(kAsk)) - 1).split(' ');
            const ActivationTokens tokens{QByteArray::fromBase64(parts.value(0)),
                                          QByteArray::fromBase64(parts.value(1))};
            client->write(kAnswer);
            client->disconnectFromServer();  // once the answer is out
            come_to_front_(tokens);
        };
        connect(client, &QLocalSocket::readyRead, this, read);
        if (client->bytesAvailable() > 0) {
            read();
        }
    }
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
