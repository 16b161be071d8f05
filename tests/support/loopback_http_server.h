#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QTcpSocket;

namespace tarvix_test {

// One request as it arrived on the wire.
struct RecordedHttpRequest {
  std::string method;
  std::string target;     // the raw request target: path and query, still percent-encoded
  std::string path;       // the target up to '?', still percent-encoded
  std::string raw_query;  // the target after '?'
  // Query parameters in the order they were sent, percent-decoded ('+' is left alone).
  std::vector<std::pair<std::string, std::string>> query;
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;

  // Names of the query parameters, in order.
  std::vector<std::string> QueryKeys() const;
  // The first value of `key`; empty when absent.
  std::string QueryValue(const std::string& key) const;
  bool HasQuery(const std::string& key) const;
};

struct ScriptedHttpReply {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // Keep the connection open and never answer (for time-outs).
  bool never_reply = false;

  static ScriptedHttpReply With(int status, std::string body) {
    ScriptedHttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
  }
  static ScriptedHttpReply Never() {
    ScriptedHttpReply reply;
    reply.never_reply = true;
    return reply;
  }
};

// A small HTTP/1.1 server on 127.0.0.1 and a free port, driven by the calling thread's event
// loop, for tests that need a real network peer. It records every request and answers with
// the queued replies in order, then with the default reply.
class LoopbackHttpServer : public QObject {
 public:
  LoopbackHttpServer();
  ~LoopbackHttpServer() override;

  bool IsListening() const { return server_.isListening(); }
  quint16 Port() const { return server_.serverPort(); }
  // "127.0.0.1:<port>" and "http://127.0.0.1:<port>".
  std::string HostAndPort() const;
  std::string Origin() const;

  void EnqueueReply(ScriptedHttpReply reply);
  void SetDefaultReply(ScriptedHttpReply reply);
  // Called for each request that found no queued reply; its answer replaces the default.
  void SetHandler(std::function<ScriptedHttpReply(const RecordedHttpRequest&)> handler);

  const std::vector<RecordedHttpRequest>& Requests() const { return requests_; }
  // Spins the event loop until `count` requests have arrived; false after `timeout_ms`.
  bool WaitForRequests(size_t count, int timeout_ms = 10000);

 private:
  void OnNewConnection();
  void OnReadyRead(QTcpSocket* socket);
  // Parses one complete request from the front of `buffer`; false when more bytes are needed.
  static bool TakeRequest(QByteArray* buffer, RecordedHttpRequest* request, bool* malformed);
  void Answer(QTcpSocket* socket, const RecordedHttpRequest& request);

  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> buffers_;
  std::deque<ScriptedHttpReply> queued_;
  ScriptedHttpReply default_reply_;
  std::function<ScriptedHttpReply(const RecordedHttpRequest&)> handler_;
  std::vector<RecordedHttpRequest> requests_;
};

}  // namespace tarvix_test
