#pragma once
// A real HTTP server for tests: a QTcpServer on 127.0.0.1 (or another address
// of this machine) with a port of its own, living in its own thread, so that a blocking download in the test's
// thread really talks to another thread over TCP. Each request target gets a
// scripted response: raw bytes written in pieces, with pauses between them if
// asked, then the connection is closed or held open without a word. Every
// request's head is recorded as received. Given a certificate and key, it
// speaks https instead.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <QThread>
#include <vector>

// One piece of a response, written and flushed on its own after a pause, so
// that the client sees it in a read of its own.
struct HttpWrite {
  QByteArray bytes;
  int pauseBeforeMs = 0;
};

struct HttpResponse {
  std::vector<HttpWrite> writes;
  // After the writes: keep the connection open and send nothing more, instead
  // of closing it.
  bool hold = false;

  // The status line and headers up to the blank line. A negative length sends
  // no Content-Length; "chunked" as transferEncoding announces chunks.
  static QByteArray Head(int status, qint64 contentLength, const QByteArray& extraHeaders = {},
                         const QByteArray& transferEncoding = {});
  // A whole page with Content-Length, in one write.
  static HttpResponse Page(const QByteArray& body, int status = 200, const QByteArray& extraHeaders = {});
  // A whole page with Content-Length whose body goes out in the given pieces.
  static HttpResponse PageInPieces(const std::vector<QByteArray>& pieces, int status = 200);
  // A page without Content-Length: its end is the closing of the connection.
  static HttpResponse UntilClose(const QByteArray& body);
  // Chunked transfer encoding, one write per chunk.
  static HttpResponse Chunked(const std::vector<QByteArray>& chunks);
  // Announces `announced` bytes, sends `body` (fewer), then closes.
  static HttpResponse CloseMidBody(const QByteArray& body, qint64 announced);
  // Sends `bytes` (anything: nothing, a piece of a head, a head and a piece of a
  // body) and then holds the connection silently.
  static HttpResponse Stall(const QByteArray& bytes);
  // A redirect with a small page of its own.
  static HttpResponse Redirect(int status, const QByteArray& location, const QByteArray& body = "moved");
};

struct RecordedRequest {
  QByteArray head;  // request line and header lines, CR LF kept, up to the blank line
  QByteArray method;
  QByteArray target;
  // Every value of a header, name matched without regard to case.
  QList<QByteArray> values(const QByteArray& name) const;
  // Header names as sent, in order.
  QList<QByteArray> names() const;
};

class HttpTestServer {
 public:
  // Listening on the address (127.0.0.1 unless told) when constructed.
  explicit HttpTestServer(const QHostAddress& address = QHostAddress(QHostAddress::LocalHost));
  // An https server on 127.0.0.1 with the configuration's certificate and key.
  explicit HttpTestServer(const QSslConfiguration& tls);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  quint16 port() const { return port_; }
  // "http://ADDRESS:PORT" (https for a secure server) followed by the target ("/page").
  QString url(const QString& target) const;

  // The response for a request target (path and query as sent). A target
  // with no response gets a 404 page. May be called at any time.
  void serve(const QByteArray& target, const HttpResponse& response);
  // The response for a request target when the request's User-Agent is
  // exactly `userAgent` (the program's own downloads, say, as against a web
  // view asking for the same address); it comes before the one of serve().
  void serveTo(const QByteArray& userAgent, const QByteArray& target, const HttpResponse& response);

  std::vector<RecordedRequest> requests() const;
  std::vector<QByteArray> targets() const;
  int connectionsAccepted() const;
  int connectionsEnded() const;
  // Waits (running the caller's events) until `count` connections have ended,
  // closed by either side; false if that did not happen within a generous bound.
  bool waitForConnectionsEnded(int count) const;

 private:
  HttpTestServer(const QHostAddress& address, const QSslConfiguration& tls);
  class Worker;
  QThread thread_;
  Worker* worker_ = nullptr;
  QHostAddress address_;
  QSslConfiguration tls_;
  quint16 port_ = 0;
};
