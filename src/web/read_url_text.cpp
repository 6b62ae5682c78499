/*
 * Turns a typed address into page text. It checks that the address is http or https, asks HttpGet
 * for it, and maps each way the exchange can end onto a UrlText with a problem in plain words. A
 * redirect loops back through the same check and the same request with the resolved target,
 * counted against limits.maxRedirects. NotOpened builds a result with no text for an answer that
 * never began, and Partial decodes whatever body arrived and marks it incomplete. Duration and
 * Size write the limits out for those messages.
 */
#include "web/read_url_text.h"

#include <QByteArray>
#include <QUrl>

#include "files/text_file.h"
#include "web/http_exchange.h"

namespace {

// A bare host name such as "example.com" parses with no scheme and fails the scheme test;
// "http:foo" has the scheme but an empty host and fails the last test.
bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme();
  const bool web =
      scheme.compare(u"http", Qt::CaseInsensitive) == 0 || scheme.compare(u"https", Qt::CaseInsensitive) == 0;
  return url.isValid() && web && !url.host().isEmpty();
}

// Only these five statuses count as redirects; 300 or 304, for example, comes back as the page
// itself.
bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "30 seconds", "1 second", "0.3 seconds".
QString Duration(int ms) {
  // Whole seconds print as integers. Anything else is divided by 1000 and shown with at most three
  // significant digits: 300 gives "0.3 seconds", 12345 gives "12.3 seconds".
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
  // Only exact multiples move up a unit: 67108864 gives "64 MB" and 16384 gives "16 KB", but 1500
  // stays "1500 bytes" and is not rounded.
  if (bytes >= kMB && bytes % kMB == 0) return QStringLiteral("%1 MB").arg(bytes / kMB);
  if (bytes >= kKB && bytes % kKB == 0) return QStringLiteral("%1 KB").arg(bytes / kKB);
  return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

// The text is left empty.
UrlText NotOpened(const QString& problem) {
  UrlText result;
  result.opened = false;
  result.complete = false;
  result.problem = problem;
  return result;
}

// opened keeps its default of true, so the caller sees a page that arrived only in part.
UrlText Partial(const QByteArray& body, const QString& problem) {
  UrlText result;
  result.text = DecodeText(body);
  result.complete = false;
  result.problem = problem;
  return result;
}

}  // namespace

UrlText ReadUrlText(const QString& address, const UrlReadLimits& limits) {
  // Trimming first means an address of blanks only counts as empty.
  const QString typed = address.trimmed();
  if (typed.isEmpty()) return NotOpened(QStringLiteral("no address was given"));
  // TolerantMode lets Qt correct some malformed input, such as unencoded spaces, instead of
  // marking the URL invalid.
  QUrl url(typed, QUrl::TolerantMode);
  if (!IsWebAddress(url)) {
    return NotOpened(QStringLiteral("\"%1\" is not a web address; only addresses that start with "
                                    "http:// or https:// can be read")
                         .arg(typed));
  }

  // Redirects are followed here, one request at a time, so that every target
  // is checked before it is asked.
  int redirects = 0;
  for (;;) {
    // Every hop is a fresh request under the same stall and size bounds, so the bounds apply per
    // hop, not to the whole chain. No trusted list is passed, so https checks against the system
    // authorities.
    const HttpAnswer hop = HttpGet(url, limits.stallTimeoutMs, limits.maxBytes);
    switch (hop.end) {
      case HttpEnd::NoAnswer:
        // After a redirect, url already holds the target, so the failed target is the address
        // named in the message.
        return NotOpened(redirects == 0 ? QStringLiteral("the address could not be opened: %1").arg(hop.error)
                                        : QStringLiteral("the page redirects to %1, which could not be opened: %2")
                                              .arg(url.toDisplayString(), hop.error));
      case HttpEnd::Stalled:
        // Status 0 means no final status line came, so the first wording is used.
        return Partial(hop.body,
                       hop.status == 0
                           ? QStringLiteral("the server sent nothing for %1").arg(Duration(limits.stallTimeoutMs))
                           : QStringLiteral("the server sent nothing more for %1; the page is shown "
                                            "as far as it arrived")
                                 .arg(Duration(limits.stallTimeoutMs)));
      case HttpEnd::NoMemory:
        return Partial(hop.body, QStringLiteral("there was not enough memory for the whole page; the page is "
                                                "shown as far as it arrived"));
      case HttpEnd::TooLarge:
        // The size named comes from limits.maxBytes, not from the body, so the default bound reads
        // "64 MB".
        return Partial(
            hop.body,
            QStringLiteral("the page is larger than %1; only the first %1 are shown").arg(Size(limits.maxBytes)));
      case HttpEnd::BrokeOff:
        return Partial(hop.body, QStringLiteral("the connection ended before the whole page arrived (%1); "
                                                "the page is shown as far as it arrived")
                                     .arg(hop.error));
      case HttpEnd::Whole:
        break;
    }

    // Any other status, errors included, and a redirect without a Location header return the body
    // as the whole page.
    if (!IsRedirect(hop.status) || hop.location.isEmpty()) {
      UrlText result;
      result.text = DecodeText(hop.body);
      return result;
    }
    const QUrl target = url.resolved(QUrl(QString::fromUtf8(hop.location), QUrl::TolerantMode));
    // A redirect to a file: or ftp: address is never requested; the redirect response's own body
    // is returned instead.
    if (!IsWebAddress(target)) {
      return Partial(hop.body, QStringLiteral("the page redirects to \"%1\", which is not an http or https "
                                              "address; the redirect's own page is shown")
                                   .arg(QString::fromUtf8(hop.location)));
    }
    // The check comes before the count. With maxRedirects 10, the tenth redirect is followed and
    // the eleventh stops; with 0 or less, the first one already stops.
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
