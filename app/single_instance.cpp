/*
 * Keeps one running copy per key and user. The first copy takes a lock file and listens on a local
 * socket of the same name. A later copy fails the lock, sends the summons line to that socket and
 * gets false. The holder emits Summoned when a connection delivers the line.
 */
#include "app/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace velto {
namespace {

constexpr int kConnectWaitMs = 1000;
const QByteArray kSummons = QByteArrayLiteral("show\n");

QString LockDirectory() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Falls back to the temp directory when the platform has no runtime location.
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace

SingleInstance::SingleInstance(const QString& key)
    : name_(QStringLiteral("%1-%2").arg(key).arg(getuid())) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire() {
    lock_ = std::make_unique<QLockFile>(LockDirectory() + QLatin1Char('/') + name_ +
                                        QStringLiteral(".lock"));
    // A timeout of 0 tries once and does not wait for the lock.
    if (lock_->tryLock(0)) {
        // The lock is ours, so a socket of that name can only be a crashed copy's leftover.
        QLocalServer::removeServer(name_);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        server_.listen(name_);
        return true;
    }
    lock_.reset();
    QLocalSocket socket;
    socket.connectToServer(name_);
    // If no connection comes within a second, nothing is sent; the result is still false.
    if (socket.waitForConnected(kConnectWaitMs)) {
        socket.write(kSummons);
        socket.waitForBytesWritten(kConnectWaitMs);
        socket.disconnectFromServer();
    }
    return false;
}

void SingleInstance::Release() {
    server_.close();
    lock_.reset();
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Each chunk that arrives is checked for the summons line.
            if (socket->readAll().contains(kSummons)) Q_EMIT Summoned();
        });
        // Each client socket deletes itself once its client disconnects.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

}  // namespace velto
