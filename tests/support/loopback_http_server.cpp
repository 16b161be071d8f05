/*
 * Serves HTTP/1.1 from a QTcpServer for tests. Each accepted socket gets a byte buffer in
 * buffers_; OnReadyRead appends incoming data and asks TakeRequest to cut complete requests off
 * its front, and each parsed request is stored in requests_ and passed to Answer. Answer takes a
 * queued reply first, then the handler's, then the default, writes it and closes the connection.
 */
#include "support/loopback_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QUrl>

namespace tarvix_test {
namespace {

// How many bytes may be buffered before the blank line ending the headers must appear.
constexpr int kMaxHeaderBytes = 64 * 1024;

// Unlisted codes still send their own number, with the phrase Status.
const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

std::string Decode(const QByteArray& part) { return QUrl::fromPercentEncoding(part).toStdString(); }

}  // namespace

std::vector<std::string> RecordedHttpRequest::QueryKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, value] : query) keys.push_back(key);
  return keys;
}

// With a repeated key the first pair wins; a key sent without '=' also yields empty, so HasQuery
// tells it apart from an absent key.
std::string RecordedHttpRequest::QueryValue(const std::string& key) const {
  for (const auto& [k, value] : query) {
    if (k == key) return value;
  }
  return {};
}

bool RecordedHttpRequest::HasQuery(const std::string& key) const {
  for (const auto& [k, value] : query) {
    if (k == key) return true;
  }
  return false;
}

LoopbackHttpServer::LoopbackHttpServer() {
  connect(&server_, &QTcpServer::newConnection, this, [this] { OnNewConnection(); });
  // Port 0 lets the system choose a free port; a failed listen shows only through IsListening.
  server_.listen(QHostAddress::LocalHost, 0);
}

LoopbackHttpServer::~LoopbackHttpServer() {
  server_.close();
  // The sockets are children of server_; only their signals to us must end first.
  std::map<QTcpSocket*, QByteArray> open;
  // Swapping empties buffers_ first, so the loop walks a local map that no callback can change.
  open.swap(buffers_);
  for (auto& [socket, buffer] : open) {
    socket->disconnect(this);
    socket->abort();
  }
}

std::string LoopbackHttpServer::HostAndPort() const { return "127.0.0.1:" + std::to_string(Port()); }
std::string LoopbackHttpServer::Origin() const { return "http://" + HostAndPort(); }

void LoopbackHttpServer::EnqueueReply(ScriptedHttpReply reply) { queued_.push_back(std::move(reply)); }
void LoopbackHttpServer::SetDefaultReply(ScriptedHttpReply reply) { default_reply_ = std::move(reply); }
void LoopbackHttpServer::SetHandler(std::function<ScriptedHttpReply(const RecordedHttpRequest&)> handler) {
  handler_ = std::move(handler);
}

bool LoopbackHttpServer::WaitForRequests(size_t count, int timeout_ms) {
  // qWaitFor runs the event loop between checks, which is what lets this server accept and read
  // while the test waits.
  return QTest::qWaitFor([&] { return requests_.size() >= count; }, timeout_ms);
}

void LoopbackHttpServer::OnNewConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    buffers_[socket];
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      // Erasing the buffer makes any later readyRead for this socket a no-op.
      buffers_.erase(socket);
      socket->deleteLater();
    });
  }
}

void LoopbackHttpServer::OnReadyRead(QTcpSocket* socket) {
  auto it = buffers_.find(socket);
  if (it == buffers_.end()) return;
  it->second.append(socket->readAll());
  // One read can hold several requests, so parsing repeats until the buffer has no complete one.
  for (;;) {
    RecordedHttpRequest request;
    bool malformed = false;
    if (!TakeRequest(&it->second, &request, &malformed)) {
      if (malformed) {
        socket->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
      }
      return;
    }
    requests_.push_back(request);
    Answer(socket, request);
  }
}

bool LoopbackHttpServer::TakeRequest(QByteArray* buffer, RecordedHttpRequest* request, bool* malformed) {
  const int header_end = buffer->indexOf("\r\n\r\n");
  if (header_end < 0) {
    *malformed = buffer->size() > kMaxHeaderBytes;
    return false;
  }
  const QList<QByteArray> lines = buffer->left(header_end).split('\n');
  // Needs exactly three space-separated parts, e.g. GET /a?b=1 HTTP/1.1.
  const QList<QByteArray> request_line = lines.value(0).trimmed().split(' ');
  if (request_line.size() != 3) {
    *malformed = true;
    return false;
  }
  long long content_length = 0;
  std::map<std::string, std::string> headers;
  for (int i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const int colon = line.indexOf(':');
    // Lines without a colon or starting with one are skipped; a repeated name keeps its last
    // value.
    if (colon <= 0) continue;
    const std::string name = line.left(colon).trimmed().toLower().toStdString();
    headers[name] = line.mid(colon + 1).trimmed().toStdString();
    if (name == "content-length") content_length = line.mid(colon + 1).trimmed().toLongLong();
  }
  const int body_start = header_end + 4;
  // Example: headers ending at 100 put the body at 104, so Content-Length 10 needs at least 114
  // buffered bytes. A non-numeric length parses as 0.
  if (buffer->size() - body_start < content_length) return false;

  request->method = request_line[0].toStdString();
  request->target = request_line[1].toStdString();
  const QByteArray target = request_line[1];
  const int question = target.indexOf('?');
  request->path = (question < 0 ? target : target.left(question)).toStdString();
  if (question >= 0) {
    const QByteArray raw_query = target.mid(question + 1);
    request->raw_query = raw_query.toStdString();
    for (const QByteArray& pair : raw_query.split('&')) {
      // Empty pairs from '&&' or a trailing '&' are dropped.
      if (pair.isEmpty()) continue;
      const int eq = pair.indexOf('=');
      request->query.emplace_back(Decode(eq < 0 ? pair : pair.left(eq)),
                                  eq < 0 ? std::string() : Decode(pair.mid(eq + 1)));
    }
  }
  request->headers = std::move(headers);
  request->body = buffer->mid(body_start, static_cast<int>(content_length)).toStdString();
  // Only this request's bytes are removed; what follows waits for the next round of the loop.
  buffer->remove(0, body_start + static_cast<int>(content_length));
  return true;
}

void LoopbackHttpServer::Answer(QTcpSocket* socket, const RecordedHttpRequest& request) {
  ScriptedHttpReply reply;
  if (!queued_.empty()) {
    reply = std::move(queued_.front());
    queued_.pop_front();
  } else if (handler_) {
    reply = handler_(request);
  } else {
    reply = default_reply_;
  }
  // Nothing is written and the socket stays open, so the request stays unanswered.
  if (reply.never_reply) return;

  QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " " + ReasonPhrase(reply.status) + "\r\n";
  out += "Content-Type: " + QByteArray::fromStdString(reply.content_type) + "\r\n";
  out += "Content-Length: " + QByteArray::number(static_cast<qulonglong>(reply.body.size())) + "\r\n";
  for (const auto& [name, value] : reply.headers) {
    out += QByteArray::fromStdString(name) + ": " + QByteArray::fromStdString(value) + "\r\n";
  }
  out += "Connection: close\r\n\r\n";
  out += QByteArray::fromStdString(reply.body);
  socket->write(out);
  // Queued bytes are still sent before the socket closes, matching Connection: close.
  socket->disconnectFromHost();
}

}  // namespace tarvix_test
