#pragma once
// One running copy of the program per user: the first start holds a lock file and listens on
// a local socket; a later start finds the lock taken, asks the running copy to come to the
// front through the socket and ends.  A lock left by a crashed copy is taken over.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

namespace velto {

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // `key` names the program; the user's id is added, so two users each run their own copy.
    explicit SingleInstance(const QString& key = QStringLiteral("velto"));
    ~SingleInstance() override;

    // True when this is the only copy (and it now holds the lock).  False when another copy
    // runs; that copy has then been asked to come to the front.
    bool Acquire();
    // Gives the lock and the socket up (before this process becomes a new program that must
    // be able to take them).
    void Release();

  Q_SIGNALS:
    // Another start asked this copy to come to the front.
    void Summoned();

  private:
    void OnConnection();

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
};

}  // namespace velto
