#include "web/http_exchange.h"

#include <QAbstractSocket>
#include <QByteArrayView>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

// A response head longer than this, or a chunk-size line longer than that, is
// not HTTP as far as this client is concerned.
constexpr qsizetype kMaxHeadBytes = 1024 * 1024;
constexpr qsizetype kMaxChunkLineBytes = 64 * 1024;

bool IsHttps(const QUrl& url) { return url.scheme().compare(u"https", Qt::CaseInsensitive) == 0; }

int DefaultPort(const QUrl& url) { return IsHttps(url) ? 443 : 80; }

// The whole request: the path and query as the address spells them, the host
// as the address names it (its port only when not the scheme's own).
QByteArray RequestFor(const QUrl& url) {
  QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
  if (!target.startsWith('/')) target.prepend('/');
  QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
  if (host.contains(':')) host = '[' + host + ']';  // an IPv6 address
  if (url.port(DefaultPort(url)) != DefaultPort(url)) host += ':' + QByteArray::number(url.port());
  return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: vb wininet\r\nConnection: close\r\n\r\n";
}

bool AllOf(QByteArrayView text, bool (*is)(char)) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), is);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Where the head at the start of `bytes` ends (just past its blank line), or
// -1 while it has not all arrived. Lines end in CR LF, or in LF alone.
qsizetype HeadEnd(const QByteArray& bytes) {
  qsizetype from = 0;
  for (;;) {
    const qsizetype lf = bytes.indexOf('\n', from);
    if (lf < 0) return -1;
    if (lf == from || (lf == from + 1 && bytes[from] == '\r')) return lf + 1;
    from = lf + 1;
  }
}

// "HTTP/1.1 200 OK" gives 200; anything that is not a status line gives 0.
int StatusOf(const QByteArray& line) {
  const qsizetype space = line.indexOf(' ');
  if (!line.startsWith("HTTP/") || space < 0) return 0;
  const QByteArray code = line.mid(space + 1, 3);
  if (code.size() != 3 || !AllOf(code, IsDigit) || code[0] == '0') return 0;
  if (line.size() > space + 4 && line[space + 4] != ' ') return 0;
  return code.toInt();
}

// A response head: its status and its header fields, names in lower case,
// every comma-separated value on its own.
struct Head {
  int status = 0;
  QList<std::pair<QByteArray, QByteArray>> fields;

  QList<QByteArray> Values(const char* name) const {
    QList<QByteArray> values;
    for (const auto& [n, value] : fields) {
      if (n != name) continue;
      for (const QByteArray& v : value.split(',')) values.append(v.trimmed());
    }
    return values;
  }
  QByteArray First(const char* name) const {
    for (const auto& [n, value] : fields) {
      if (n == name) return value;
    }
    return {};
  }
};

Head ParseHead(const QByteArray& head) {
  Head parsed;
  QList<QByteArray> lines = head.split('\n');
  for (QByteArray& line : lines) {
    if (line.endsWith('\r')) line.chop(1);
  }
  parsed.status = StatusOf(lines.value(0));
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    if ((line.startsWith(' ') || line.startsWith('\t')) && !parsed.fields.isEmpty()) {
      parsed.fields.last().second += ' ' + line.trimmed();  // a folded line goes on with the field above
      continue;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0) parsed.fields.append({line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed()});
  }
  return parsed;
}

// "1a;name=value" gives 26; a line that is not a chunk size gives -1.
qint64 ChunkSize(const QByteArray& line) {
  const qsizetype semicolon = line.indexOf(';');
  const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
  if (!AllOf(digits, IsHexDigit) || digits.size() > 15) return -1;
  return digits.toLongLong(nullptr, 16);
}

// One GET: connect, send, read the head, read the body as framed, stop.
class Exchange {
 public:
  Exchange(int stallTimeoutMs, qint64 maxBytes) : stallMs_(stallTimeoutMs), maxBytes_(maxBytes) {}

  HttpAnswer Run(const QUrl& url, const std::optional<QList<QSslCertificate>>& trusted) {
    request_ = RequestFor(url);
    const QString host = url.host(QUrl::FullyEncoded);
    const auto port = quint16(url.port(DefaultPort(url)));
    QSslSocket* secure = nullptr;
    if (IsHttps(url)) {
      secure = new QSslSocket;
      socket_.reset(secure);
      // The default configuration looks the system's authorities up as a
      // certificate needs them.
      QSslConfiguration config = QSslConfiguration::defaultConfiguration();
      if (trusted) config.setCaCertificates(*trusted);
      config.setPeerVerifyMode(QSslSocket::VerifyPeer);
      secure->setSslConfiguration(config);
      QObject::connect(secure, &QSslSocket::encrypted, &loop_, [this] { Connected(); });
    } else {
      socket_ = std::make_unique<QTcpSocket>();
      QObject::connect(socket_.get(), &QTcpSocket::connected, &loop_, [this] { Connected(); });
    }
    socket_->setProxy(QNetworkProxy::NoProxy);
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, &loop_, [this] { Received(); });
    QObject::connect(socket_.get(), &QTcpSocket::errorOccurred, &loop_, [this] { Ended(); });
    QObject::connect(socket_.get(), &QTcpSocket::disconnected, &loop_, [this] { Ended(); });
    silence_.setSingleShot(true);
    QObject::connect(&silence_, &QTimer::timeout, &loop_, [this] { Silent(); });

    Heard();
    if (secure) {
      secure->connectToHostEncrypted(host, port);
    } else {
      socket_->connectToHost(host, port);
    }
    if (!done_) loop_.exec(QEventLoop::ExcludeUserInputEvents);
    silence_.stop();
    socket_->disconnect();
    socket_->abort();
    socket_.reset();
    return std::move(answer_);
  }

 private:
  enum class Stage { Connecting, Head, Body };
  enum class Framing { Length, Chunked, UntilClose };
  enum class Chunk { SizeLine, Data, DataEnd };

  void Heard() {
    if (stallMs_ > 0) silence_.start(stallMs_);
  }

  void Connected() {
    Heard();
    stage_ = Stage::Head;
    socket_->write(request_);
  }

  void Received() {
    if (done_) return;
    Heard();
    Take();
  }

  // The server closed the connection, or the connection failed.
  void Ended() {
    if (done_) return;
    Take();
    if (done_) return;
    const bool closed = socket_->error() == QAbstractSocket::RemoteHostClosedError;
    switch (stage_) {
      case Stage::Connecting:
        return Finish(HttpEnd::NoAnswer, socket_->errorString());
      case Stage::Head:
        return Finish(HttpEnd::NoAnswer, closed ? QStringLiteral("the server closed the connection without answering")
                                                : socket_->errorString());
      case Stage::Body:
        if (closed && framing_ == Framing::UntilClose) return Finish(HttpEnd::Whole);
        return Finish(HttpEnd::BrokeOff,
                      closed ? QStringLiteral("the server closed the connection")
                             : QStringLiteral("the connection failed (%1)").arg(socket_->errorString()));
    }
  }

  void Silent() {
    if (done_) return;
    if (stage_ == Stage::Connecting) return Finish(HttpEnd::NoAnswer, QStringLiteral("no connection was made in time"));
    Finish(HttpEnd::Stalled);
  }

  void Finish(HttpEnd end, const QString& error = {}) {
    if (done_) return;
    done_ = true;
    answer_.end = end;
    answer_.error = error;
    silence_.stop();
    loop_.quit();
  }

  // Reads what has arrived and takes from it as much as it completes.
  void Take() {
    try {
      pending_ += socket_->readAll();
      while (!done_ && (stage_ == Stage::Body ? TakeBody() : TakeHead())) {
      }
    } catch (const std::bad_alloc&) {
      Finish(HttpEnd::NoMemory);
    }
  }

  // Each of these returns true when it made progress the next may build on,
  // false when it needs more bytes or the exchange is over.
  bool TakeHead() {
    while (pending_.startsWith('\r') || pending_.startsWith('\n')) pending_.remove(0, 1);
    if (!QByteArrayView("HTTP/").startsWith(QByteArrayView(pending_).first(std::min<qsizetype>(pending_.size(), 5)))) {
      Finish(HttpEnd::NoAnswer, QStringLiteral("the server's answer is not HTTP"));
      return false;
    }
    const qsizetype end = HeadEnd(pending_);
    if (end < 0) {
      if (pending_.size() > kMaxHeadBytes) Finish(HttpEnd::NoAnswer, QStringLiteral("the server's answer is not HTTP"));
      return false;
    }
    const Head head = ParseHead(pending_.left(end));
    pending_.remove(0, end);
    if (head.status == 0) {
      Finish(HttpEnd::NoAnswer, QStringLiteral("the server's answer is not HTTP"));
      return false;
    }
    if (head.status < 200) return true;  // an interim response; the real one follows
    answer_.status = head.status;
    answer_.location = head.First("location");
    stage_ = Stage::Body;

    const QList<QByteArray> codings = head.Values("transfer-encoding");
    const QList<QByteArray> lengths = head.Values("content-length");
    if (head.status == 204 || head.status == 304) {
      Finish(HttpEnd::Whole);  // never a body
    } else if (!codings.isEmpty()) {
      framing_ = codings.last().compare("chunked", Qt::CaseInsensitive) == 0 ? Framing::Chunked : Framing::UntilClose;
    } else if (!lengths.isEmpty()) {
      framing_ = Framing::Length;
      for (const QByteArray& length : lengths) {
        if (!AllOf(length, IsDigit) || length.size() > 18 || length != lengths.first()) {
          Finish(HttpEnd::NoAnswer, QStringLiteral("the server's answer has a length that cannot be read"));
          return false;
        }
      }
      remaining_ = lengths.first().toLongLong();
      if (remaining_ == 0) Finish(HttpEnd::Whole);
    } else {
      framing_ = Framing::UntilClose;
    }
    return true;
  }

  bool TakeBody() {
    switch (framing_) {
      case Framing::UntilClose:
        Keep(pending_);
        pending_.clear();
        return false;
      case Framing::Length:
        TakeData();
        if (remaining_ == 0) Finish(HttpEnd::Whole);
        return false;
      case Framing::Chunked:
        return TakeChunk();
    }
    return false;
  }

  // One step through a chunked body: a size line (extensions ignored), that
  // many bytes, their line end; a size of zero ends the body, and whatever
  // trailer fields follow it are of no use here.
  bool TakeChunk() {
    switch (chunk_) {
      case Chunk::SizeLine: {
        const qsizetype lf = pending_.indexOf('\n');
        if (lf < 0) {
          if (pending_.size() > kMaxChunkLineBytes) Garbled();
          return false;
        }
        remaining_ = ChunkSize(pending_.left(lf));
        pending_.remove(0, lf + 1);
        if (remaining_ < 0) return Garbled();
        if (remaining_ == 0) {
          Finish(HttpEnd::Whole);
          return false;
        }
        chunk_ = Chunk::Data;
        return true;
      }
      case Chunk::Data:
        TakeData();
        if (remaining_ > 0) return false;
        chunk_ = Chunk::DataEnd;
        return true;
      case Chunk::DataEnd:
        if (pending_.isEmpty() || pending_ == "\r") return false;
        if (!pending_.startsWith("\r\n") && !pending_.startsWith('\n')) return Garbled();
        pending_.remove(0, pending_.startsWith('\r') ? 2 : 1);
        chunk_ = Chunk::SizeLine;
        return true;
    }
    return false;
  }

  bool Garbled() {
    Finish(HttpEnd::BrokeOff, QStringLiteral("the server broke its chunked encoding"));
    return false;
  }

  // Up to `remaining_` body bytes of what is pending.
  void TakeData() {
    const auto n = qsizetype(std::min<qint64>(remaining_, pending_.size()));
    Keep(QByteArrayView(pending_).first(n));
    pending_.remove(0, n);
    remaining_ -= n;
  }

  void Keep(QByteArrayView bytes) {
    if (maxBytes_ > 0 && answer_.body.size() + bytes.size() > maxBytes_) {
      answer_.body.append(bytes.first(qsizetype(maxBytes_ - answer_.body.size())));
      Finish(HttpEnd::TooLarge);
      return;
    }
    answer_.body.append(bytes);
  }

  const int stallMs_;
  const qint64 maxBytes_;
  QByteArray request_;
  QEventLoop loop_;
  QTimer silence_;
  std::unique_ptr<QTcpSocket> socket_;
  Stage stage_ = Stage::Connecting;
  Framing framing_ = Framing::UntilClose;
  Chunk chunk_ = Chunk::SizeLine;
  qint64 remaining_ = 0;  // body bytes still due: of the whole body, or of the current chunk
  QByteArray pending_;    // arrived, not yet taken
  HttpAnswer answer_;
  bool done_ = false;
};

}  // namespace

HttpAnswer HttpGet(const QUrl& url, int stallTimeoutMs, qint64 maxBytes,
                   const std::optional<QList<QSslCertificate>>& trusted) {
  return Exchange(stallTimeoutMs, maxBytes).Run(url, trusted);
}
