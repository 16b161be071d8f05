/*
 * Carries meeting changes between processes that share a data directory, over a local socket named
 * after that directory. For each change, RunningClientNotifier opens a connection and writes one
 * newline-terminated JSON notice built by Encode. Once Start has bound the socket,
 * MeetingPushListener reads notices in ReadNotices, checks each with Parse and hands it to
 * MeetingService::OnExternalChange. A malformed or oversized notice makes the listener abort that
 * connection.
 */
#include "meeting_service/meeting_push_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "base/log/log.h"
#include "meeting_service/meeting_request.h"

namespace tarvix::meeting_service {

namespace {

constexpr int kMaxNoticeBytes = 4096;  // a notice line, its newline included
constexpr int kConnectTimeoutMs = 1000;

struct KindName {
  MeetingChange::Kind kind;
  const char* name;
};
// Encode and Parse share this one table, so the names written and the names accepted always agree.
const KindName kKindNames[] = {
    {MeetingChange::Kind::kCreated, "created"},
    {MeetingChange::Kind::kModified, "modified"},
    {MeetingChange::Kind::kCancelled, "cancelled"},
    {MeetingChange::Kind::kOccurrenceCancelled, "occurrence_cancelled"},
    {MeetingChange::Kind::kInvited, "invited"},
};

}  // namespace

MeetingPushListener::MeetingPushListener(MeetingService* service, QObject* parent)
    : QObject(parent), service_(service) {}

MeetingPushListener::~MeetingPushListener() = default;

QString MeetingPushListener::SocketPathFor(const QString& data_dir) {
  // The canonical path is empty for a directory that does not exist, and the absolute path is used
  // instead.
  QString canonical = QFileInfo(data_dir).canonicalFilePath();
  if (canonical.isEmpty()) canonical = QDir(data_dir).absolutePath();
  // Hashing gives every spelling of the same directory one fixed-length socket name: 24 hex
  // characters of its SHA-256.
  const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return QDir(dir).filePath("tarvix-meetings-" + QString::fromLatin1(hash));
}

QByteArray MeetingPushListener::Encode(const MeetingChange& change) {
  QJsonObject o;
  for (const KindName& k : kKindNames) {
    if (k.kind == change.kind) o["kind"] = k.name;
  }
  // The id is written as a decimal string, which Parse requires; period_id is written only when it
  // is non-negative.
  o["meeting_id"] = QString::number(change.meeting_id);
  if (change.period >= 0) o["period_id"] = QString::number(change.period);
  return QJsonDocument(o).toJson(QJsonDocument::Compact) + "\n";
}

bool MeetingPushListener::Parse(const QByteArray& line, MeetingChange* change) {
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
  const QJsonObject o = doc.object();
  MeetingChange c;
  bool known = false;
  for (const KindName& k : kKindNames) {
    if (o.value("kind").toString() == k.name) {
      c.kind = k.kind;
      known = true;
    }
  }
  // An unknown kind, a non-string meeting_id or an id that reads as 0 is rejected.
  if (!known || !o.value("meeting_id").isString()) return false;
  c.meeting_id = MeetingRequest::ReadMeetingId(o.value("meeting_id").toString().toStdString());
  if (c.meeting_id == 0) return false;
  if (o.contains("period_id")) {
    if (!o.value("period_id").isString()) return false;
    c.period = MeetingRequest::ReadPeriodId(o.value("period_id").toString().toStdString());
    if (c.period < 0) return false;
  }
  // occurrence_cancelled must carry a period and other kinds must not, except modified, which may
  // go either way. For example, occurrence_cancelled without period_id, or created with one, is
  // refused.
  if ((c.kind == MeetingChange::Kind::kOccurrenceCancelled) != (c.period >= 0) &&
      c.kind != MeetingChange::Kind::kModified) {
    return false;
  }
  *change = c;
  return true;
}

bool MeetingPushListener::Start(std::string* error) {
  // The socket name comes from the data directory, so a service without one cannot listen.
  if (service_->in_memory()) {
    *error = "an in-memory service has no data directory to listen for";
    return false;
  }
  const QString path = SocketPathFor(service_->data_dir());
  // Asked first: with access options Qt binds elsewhere and renames the socket into place, which
  // would silently take the name from a client that runs.
  QLocalSocket probe;
  probe.connectToServer(path);
  if (probe.waitForConnected(kConnectTimeoutMs)) {
    probe.disconnectFromServer();
    *error = "another client already listens for " + service_->data_dir().toStdString();
    return false;
  }
  // Whatever is left at the path belongs to a client that did not exit cleanly.
  QLocalServer::removeServer(path);
  // The listener owns the server as its Qt parent; it is deleted here only when listen fails.
  auto server = new QLocalServer(this);
  // Restricts connections to the same user.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(path)) {
    *error = "cannot listen on " + path.toStdString() + ": " + server->errorString().toStdString();
    delete server;
    return false;
  }
  connect(server, &QLocalServer::newConnection, this, &MeetingPushListener::OnNewConnection);
  server_ = server;
  TLOG(6) << "meetings: listening for changes on " << path.toStdString();
  return true;
}

void MeetingPushListener::OnNewConnection() {
  // Drains every pending connection, and each socket deletes itself when it disconnects.
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Data that arrived before readyRead was connected is read now.
    if (socket->bytesAvailable() > 0) OnReadyRead(socket);
  }
}

void MeetingPushListener::OnReadyRead(QLocalSocket* socket) {
  if (!ReadNotices(socket)) socket->abort();
}

bool MeetingPushListener::ReadNotices(QIODevice* peer) {
  while (peer->canReadLine()) {
    // A whole line is there, so one that ends without its newline was longer than the limit.
    const QByteArray line = peer->readLine(kMaxNoticeBytes + 1);
    MeetingChange change;
    if (!line.endsWith('\n') || !Parse(line.trimmed(), &change)) {
      TLOG(1) << "meetings: malformed change notice dropped";
      // Returning false makes OnReadyRead abort the connection; notices already passed to the
      // service stay applied.
      return false;
    }
    service_->OnExternalChange(change);
  }
  // No complete line has arrived yet, but more than the limit is buffered, so no valid notice can
  // follow.
  if (peer->bytesAvailable() > kMaxNoticeBytes) {
    TLOG(1) << "meetings: oversized change notice dropped";
    return false;
  }
  return true;
}

RunningClientNotifier::RunningClientNotifier(QString data_dir)
    : socket_path_(MeetingPushListener::SocketPathFor(data_dir)) {}

void RunningClientNotifier::OnMeetingChanged(const MeetingChange& change) {
  QLocalSocket socket;
  socket.connectToServer(socket_path_);
  // Each step (connect, write, disconnect) waits up to kConnectTimeoutMs and blocks the calling
  // thread; if the connection fails, the notice is dropped silently.
  if (!socket.waitForConnected(kConnectTimeoutMs)) return;  // no client runs on this directory
  socket.write(MeetingPushListener::Encode(change));
  socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectTimeoutMs);
}

}  // namespace tarvix::meeting_service
