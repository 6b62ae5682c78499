#include "support/http_test_server.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>
#include <utility>

namespace {

constexpr int kPieceGapMs = 40;

QByteArray ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}

// Plays one response on one connection, a write at a time.
class Exchange : public QObject {
 public:
  Exchange(QTcpSocket* socket, HttpResponse response)
      : QObject(socket), socket_(socket), response_(std::move(response)) {}

  void next() {
    while (index_ < response_.writes.size()) {
      const HttpWrite& w = response_.writes[index_];
      if (w.pauseBeforeMs > 0 && !waited_) {
        waited_ = true;
        QTimer::singleShot(w.pauseBeforeMs, this, [this] { next(); });
        return;
      }
      waited_ = false;
      socket_->write(w.bytes);
      socket_->flush();
      ++index_;
    }
    if (!response_.hold) socket_->disconnectFromHost();
  }

 private:
  QTcpSocket* socket_;
  HttpResponse response_;
  size_t index_ = 0;
  bool waited_ = false;
};

}  // namespace

// ------------------------------------------------------------------ responses

QByteArray HttpResponse::Head(int status, qint64 contentLength, const QByteArray& extraHeaders,
                              const QByteArray& transferEncoding) {
  QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonPhrase(status) + "\r\n";
  head += "Content-Type: text/html\r\n";
  if (contentLength >= 0) head += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
  if (!transferEncoding.isEmpty()) head += "Transfer-Encoding: " + transferEncoding + "\r\n";
  head += "Connection: close\r\n";
  head += extraHeaders;
  head += "\r\n";
  return head;
}

HttpResponse HttpResponse::Page(const QByteArray& body, int status, const QByteArray& extraHeaders) {
  return {{{Head(status, body.size(), extraHeaders) + body}}};
}

HttpResponse HttpResponse::PageInPieces(const std::vector<QByteArray>& pieces, int status) {
  qint64 total = 0;
  for (const QByteArray& p : pieces) total += p.size();
  HttpResponse r{{{Head(status, total)}}};
  for (const QByteArray& p : pieces) r.writes.push_back({p, kPieceGapMs});
  return r;
}

HttpResponse HttpResponse::UntilClose(const QByteArray& body) { return {{{Head(200, -1)}, {body, kPieceGapMs}}}; }

HttpResponse HttpResponse::Chunked(const std::vector<QByteArray>& chunks) {
  HttpResponse r{{{Head(200, -1, {}, "chunked")}}};
  for (const QByteArray& c : chunks) {
    r.writes.push_back({QByteArray::number(c.size(), 16) + "\r\n" + c + "\r\n", kPieceGapMs});
  }
  r.writes.push_back({"0\r\n\r\n", kPieceGapMs});
  return r;
}

HttpResponse HttpResponse::CloseMidBody(const QByteArray& body, qint64 announced) {
  return {{{Head(200, announced)}, {body, kPieceGapMs}}};
}

HttpResponse HttpResponse::Stall(const QByteArray& bytes) {
  HttpResponse r;
  if (!bytes.isEmpty()) r.writes.push_back({bytes});
  r.hold = true;
  return r;
}

HttpResponse HttpResponse::Redirect(int status, const QByteArray& location, const QByteArray& body) {
  return Page(body, status, "Location: " + location + "\r\n");
}

// ------------------------------------------------------------------ requests

QList<QByteArray> RecordedRequest::values(const QByteArray& name) const {
  QList<QByteArray> found;
  const QList<QByteArray> lines = head.split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
      found.append(line.mid(colon + 1).trimmed());
    }
  }
  return found;
}

QList<QByteArray> RecordedRequest::names() const {
  QList<QByteArray> found;
  const QList<QByteArray> lines = head.split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0) found.append(lines[i].left(colon));
  }
  return found;
}

// ------------------------------------------------------------------ server

class HttpTestServer::Worker : public QObject {
 public:
  // Runs in the server's thread. A secure server hands over a connection once
  // its handshake is done.
  quint16 listen(const QHostAddress& address, const QSslConfiguration& tls) {
    if (tls.localCertificate().isNull()) {
      server_ = new QTcpServer(this);
    } else {
      auto* secure = new QSslServer(this);
      secure->setSslConfiguration(tls);
      server_ = secure;
    }
    QObject::connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] { accept(); });
    if (!server_->listen(address, 0)) return 0;
    return server_->serverPort();
  }

  mutable QMutex mutex;
  std::map<QByteArray, HttpResponse> responses;
  std::map<std::pair<QByteArray, QByteArray>, HttpResponse> agentResponses;  // (user agent, target)
  std::vector<RecordedRequest> requests;
  int accepted = 0;
  int ended = 0;

 private:
  void accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      socket->setParent(this);
      socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      {
        QMutexLocker lock(&mutex);
        ++accepted;
      }
      auto received = std::make_shared<QByteArray>();
      auto answered = std::make_shared<bool>(false);
      QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, received, answered] {
        *received += socket->readAll();
        const qsizetype end = received->indexOf("\r\n\r\n");
        if (*answered || end < 0) return;
        *answered = true;
        answer(socket, received->left(end + 2));
      });
      QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        {
          QMutexLocker lock(&mutex);
          ++ended;
        }
        socket->deleteLater();
      });
    }
  }

  void answer(QTcpSocket* socket, const QByteArray& head) {
    RecordedRequest request;
    request.head = head;
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    HttpResponse response = HttpResponse::Page("<html>no page here</html>", 404);
    {
      QMutexLocker lock(&mutex);
      requests.push_back(request);
      const auto forAgent = agentResponses.find({request.values("User-Agent").value(0), request.target});
      const auto it = responses.find(request.target);
      if (forAgent != agentResponses.end()) response = forAgent->second;
      else if (it != responses.end()) response = it->second;
    }
    (new Exchange(socket, response))->next();
  }

  QTcpServer* server_ = nullptr;
};

HttpTestServer::HttpTestServer(const QHostAddress& address) : HttpTestServer(address, QSslConfiguration()) {}

HttpTestServer::HttpTestServer(const QSslConfiguration& tls)
    : HttpTestServer(QHostAddress(QHostAddress::LocalHost), tls) {}

HttpTestServer::HttpTestServer(const QHostAddress& address, const QSslConfiguration& tls)
    : worker_(new Worker), address_(address), tls_(tls) {
  worker_->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
  QMetaObject::invokeMethod(
      worker_, [this] { port_ = worker_->listen(address_, tls_); }, Qt::BlockingQueuedConnection);
}

HttpTestServer::~HttpTestServer() {
  thread_.quit();
  thread_.wait();
}

QString HttpTestServer::url(const QString& target) const {
  const QString scheme = tls_.localCertificate().isNull() ? QStringLiteral("http") : QStringLiteral("https");
  return QStringLiteral("%1://%2:%3%4").arg(scheme, address_.toString()).arg(port_).arg(target);
}

void HttpTestServer::serve(const QByteArray& target, const HttpResponse& response) {
  QMutexLocker lock(&worker_->mutex);
  worker_->responses[target] = response;
}

void HttpTestServer::serveTo(const QByteArray& userAgent, const QByteArray& target, const HttpResponse& response) {
  QMutexLocker lock(&worker_->mutex);
  worker_->agentResponses[{userAgent, target}] = response;
}

std::vector<RecordedRequest> HttpTestServer::requests() const {
  QMutexLocker lock(&worker_->mutex);
  return worker_->requests;
}

std::vector<QByteArray> HttpTestServer::targets() const {
  std::vector<QByteArray> out;
  for (const RecordedRequest& r : requests()) out.push_back(r.target);
  return out;
}

int HttpTestServer::connectionsAccepted() const {
  QMutexLocker lock(&worker_->mutex);
  return worker_->accepted;
}

int HttpTestServer::connectionsEnded() const {
  QMutexLocker lock(&worker_->mutex);
  return worker_->ended;
}

bool HttpTestServer::waitForConnectionsEnded(int count) const {
  return QTest::qWaitFor([&] { return connectionsEnded() >= count; }, 10000);
}
