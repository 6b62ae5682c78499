#include "web/read_url_text.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <new>

#include "files/text_file.h"

namespace {

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme();
  const bool web =
      scheme.compare(u"http", Qt::CaseInsensitive) == 0 || scheme.compare(u"https", Qt::CaseInsensitive) == 0;
  return url.isValid() && web && !url.host().isEmpty();
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "30 seconds", "1 second", "0.3 seconds".
QString Duration(int ms) {
  if (ms % 1000 == 0) {
    const int seconds = ms / 1000;
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
  }
  return QStringLiteral("%1 seconds").arg(QString::number(double(ms) / 1000.0, 'g', 3));
}

// "64 MB", "16 KB", "1000 bytes".
QString Size(qint64 bytes) {
  constexpr qint64 kKB = 1024;
  constexpr qint64 kMB = 1024 * 1024;
  if (bytes >= kMB && bytes % kMB == 0) return QStringLiteral("%1 MB").arg(bytes / kMB);
  if (bytes >= kKB && bytes % kKB == 0) return QStringLiteral("%1 KB").arg(bytes / kKB);
  return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

// Errors of the connection itself, as opposed to a status the server answered
// with (404, 500, ...), whose page is a page like any other.
bool IsTransportError(QNetworkReply::NetworkError error) {
  const int code = int(error);
  return (code > 0 && code < 100) || error == QNetworkReply::ProtocolFailure;
}

// How one request ended.
enum class HopEnd {
  Answered,  // the whole body arrived
  NoAnswer,  // no response at all: refused, unknown host, failed handshake
  BrokeOff,  // the connection ended inside the body
  Stalled,   // the server went silent
  TooLarge,  // the body reached the size bound
  NoMemory,  // the machine had no memory left for more of the body
};

struct Hop {
  HopEnd end = HopEnd::Answered;
  QByteArray body;
  int status = 0;  // 0 when no response line arrived
  QByteArray location;
  QString error;
};

// One GET request, without following redirects. Returns when the reply ends,
// when the server has been silent for the stall time, or when the body reaches
// the size bound. The reply is gone when this returns.
Hop Fetch(QNetworkAccessManager& manager, const QUrl& url, const UrlReadLimits& limits) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("vb wininet"));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

  Hop hop;
  bool stalled = false;
  bool tooLarge = false;
  bool noMemory = false;
  std::unique_ptr<QNetworkReply> reply(manager.get(request));
  QEventLoop loop;
  QTimer silence;
  silence.setSingleShot(true);

  const auto heard = [&] {
    if (limits.stallTimeoutMs > 0) silence.start(limits.stallTimeoutMs);
  };
  // Bytes are only collected here; they are decoded once, at the very end,
  // so a character split between two reads stays whole.
  // Only what has arrived is read at a time: a read asked for more sets
  // aside room for all of it first. When memory runs out the download ends
  // there, with what it has, rather than leaving the rest to pile up unread.
  const auto take = [&] {
    if (tooLarge || noMemory) return;
    try {
      const qint64 available = reply->bytesAvailable();
      if (limits.maxBytes <= 0) {
        if (available > 0) hop.body += reply->read(available);
        return;
      }
      const qint64 room = limits.maxBytes - hop.body.size();
      if (room > 0 && available > 0) hop.body += reply->read(std::min(room, available));
      if (reply->bytesAvailable() > 0) {
        tooLarge = true;
        reply->abort();
      }
    } catch (const std::bad_alloc&) {
      noMemory = true;
      reply->abort();
    }
  };

  QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, heard);
  QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &loop, heard);
  QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
    heard();
    take();
  });
  QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
    if (reply->isFinished()) return;  // ended in the same round of events
    stalled = true;
    reply->abort();
  });

  heard();
  if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  silence.stop();
  if (!stalled) take();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  hop.status = status.isValid() ? status.toInt() : 0;
  hop.location = reply->rawHeader(QByteArrayLiteral("Location"));
  hop.error = reply->errorString();
  if (stalled) {
    hop.end = HopEnd::Stalled;
  } else if (noMemory) {
    hop.end = HopEnd::NoMemory;
  } else if (tooLarge) {
    hop.end = HopEnd::TooLarge;
  } else if (hop.status == 0) {
    hop.end = HopEnd::NoAnswer;
  } else if (IsTransportError(reply->error())) {
    hop.end = HopEnd::BrokeOff;
  } else {
    hop.end = HopEnd::Answered;
  }
  return hop;
}

UrlText NotOpened(const QString& problem) {
  UrlText result;
  result.opened = false;
  result.complete = false;
  result.problem = problem;
  return result;
}

UrlText Partial(const QByteArray& body, const QString& problem) {
  UrlText result;
  result.text = DecodeText(body);
  result.complete = false;
  result.problem = problem;
  return result;
}

}  // namespace

UrlText ReadUrlText(const QString& address, const UrlReadLimits& limits) {
  const QString typed = address.trimmed();
  if (typed.isEmpty()) return NotOpened(QStringLiteral("no address was given"));
  QUrl url(typed, QUrl::TolerantMode);
  if (!IsWebAddress(url)) {
    return NotOpened(QStringLiteral("\"%1\" is not a web address; only addresses that start with "
                                    "http:// or https:// can be read")
                         .arg(typed));
  }

  // Straight to the server, no cache of any kind; redirects are followed here,
  // one request at a time, so that every target is checked before it is asked.
  QNetworkAccessManager manager;
  manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
  manager.setCache(nullptr);
  manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);

  int redirects = 0;
  for (;;) {
    const Hop hop = Fetch(manager, url, limits);
    switch (hop.end) {
      case HopEnd::NoAnswer:
        return NotOpened(redirects == 0 ? QStringLiteral("the address could not be opened: %1").arg(hop.error)
                                        : QStringLiteral("the page redirects to %1, which could not be opened: %2")
                                              .arg(url.toDisplayString(), hop.error));
      case HopEnd::Stalled:
        return Partial(hop.body,
                       hop.status == 0 && hop.body.isEmpty()
                           ? QStringLiteral("the server sent nothing for %1").arg(Duration(limits.stallTimeoutMs))
                           : QStringLiteral("the server sent nothing more for %1; the page is shown "
                                            "as far as it arrived")
                                 .arg(Duration(limits.stallTimeoutMs)));
      case HopEnd::NoMemory:
        return Partial(hop.body, QStringLiteral("there was not enough memory for the whole page; the page is "
                                                "shown as far as it arrived"));
      case HopEnd::TooLarge:
        return Partial(
            hop.body,
            QStringLiteral("the page is larger than %1; only the first %1 are shown").arg(Size(limits.maxBytes)));
      case HopEnd::BrokeOff:
        return Partial(hop.body, QStringLiteral("the connection ended before the whole page arrived (%1); "
                                                "the page is shown as far as it arrived")
                                     .arg(hop.error));
      case HopEnd::Answered:
        break;
    }

    if (!IsRedirect(hop.status) || hop.location.isEmpty()) {
      UrlText result;
      result.text = DecodeText(hop.body);
      return result;
    }
    const QUrl target = url.resolved(QUrl(QString::fromUtf8(hop.location), QUrl::TolerantMode));
    if (!IsWebAddress(target)) {
      return Partial(hop.body, QStringLiteral("the page redirects to \"%1\", which is not an http or https "
                                              "address; the redirect's own page is shown")
                                   .arg(QString::fromUtf8(hop.location)));
    }
    if (redirects >= limits.maxRedirects) {
      return Partial(hop.body, limits.maxRedirects <= 0
                                   ? QStringLiteral("the page redirects to %1, which is not followed; the "
                                                    "redirect's own page is shown")
                                         .arg(target.toDisplayString())
                                   : QStringLiteral("the page redirected more than %1 %2; the last "
                                                    "redirect's own page is shown")
                                         .arg(limits.maxRedirects)
                                         .arg(limits.maxRedirects == 1 ? u"time" : u"times"));
    }
    ++redirects;
    url = target;
  }
}
