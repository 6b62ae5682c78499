#pragma once
// One HTTP/1.1 GET over a socket of our own: the request goes out exactly
// once, and whether the body is whole is decided here from the response's own
// framing, never guessed. Qt Core and Network only, no widgets.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <optional>

// How one exchange ended.
enum class HttpEnd {
  Whole,     // the whole body arrived, as its framing says
  NoAnswer,  // no response: unknown host, refused, failed secure connection,
             // no connection in time, closed before a response head, not HTTP
  BrokeOff,  // the body ended early: the connection closed or failed, or the
             // server broke its chunked encoding
  Stalled,   // the server went silent once connected
  TooLarge,  // the body passed the size bound; `body` holds the bound's worth
  NoMemory,  // the machine had no memory left for more of the body
};

struct HttpAnswer {
  HttpEnd end = HttpEnd::NoAnswer;
  int status = 0;       // 0 until a final status line arrived
  QByteArray location;  // the Location header's value, if any
  // The body's bytes as the server sent them (a chunked body without its
  // chunk framing; a compressed body still compressed).
  QByteArray body;
  // For NoAnswer and BrokeOff: what happened, in plain words.
  QString error;
};

// Asks `url` (http or https) for its page with a GET request carrying only
// Host, "User-Agent: vb wininet" and "Connection: close", straight to the
// server (no proxy), and reads the response: the status line, the headers and
// the body, framed by Content-Length, by chunks, or by the closing of the
// connection. A 1xx interim response is passed over. https verifies the
// server's certificate and name: against the system's certificate
// authorities, or against the `trusted` ones only when they are given.
//
// Ends when the body is whole, the connection ends, nothing arrives for
// `stallTimeoutMs` (measured from the last sign of the server; 0 or less: no
// bound), or the body passes `maxBytes` (0 or less: no bound). Blocks the
// caller with a local event loop that keeps user input from the program;
// the socket is closed and gone when this returns.
HttpAnswer HttpGet(const QUrl& url, int stallTimeoutMs, qint64 maxBytes,
                   const std::optional<QList<QSslCertificate>>& trusted = std::nullopt);
