#pragma once

#include <memory>
#include <string>

#include <QObject>
#include <QString>

#include "meeting_service/meeting_service.h"

class QIODevice;
class QLocalServer;
class QLocalSocket;

namespace tarvix::meeting_service {

// Changes committed by another process on the same data directory (the command line) reach the
// running client through a local socket named after that directory: the client listens, the
// other process sends one line per change after committing it. The socket is owner-only and
// every line is checked before the service looks at the store again.
class MeetingPushListener : public QObject {
  Q_OBJECT

 public:
  // The service must outlive the listener.
  explicit MeetingPushListener(MeetingService* service, QObject* parent = nullptr);
  ~MeetingPushListener() override;

  // Listens for the service's data directory. False with *error for an in-memory service, when
  // another client already listens for the same directory, or when the socket cannot be made.
  bool Start(std::string* error);

  // The socket of a data directory: in XDG_RUNTIME_DIR (else the temporary directory), named by
  // a hash of the directory's canonical path.
  static QString SocketPathFor(const QString& data_dir);
  // One change as one line of JSON, and back. Parse answers false for anything malformed.
  static QByteArray Encode(const MeetingChange& change);
  static bool Parse(const QByteArray& line, MeetingChange* change);

  // Reads the complete lines a peer has sent so far and hands each change to the service. False
  // when the peer sent a malformed or oversized notice and must be dropped.
  bool ReadNotices(QIODevice* peer);

 private:
  void OnNewConnection();
  void OnReadyRead(QLocalSocket* socket);

  MeetingService* service_;
  QLocalServer* server_ = nullptr;
};

// Tells a running client on the same data directory about every change the service reports.
// Without a running client the notices are dropped; nothing waits or retries.
class RunningClientNotifier : public MeetingServiceObserver {
 public:
  explicit RunningClientNotifier(QString data_dir);
  void OnMeetingChanged(const MeetingChange& change) override;

 private:
  QString socket_path_;
};

}  // namespace tarvix::meeting_service
