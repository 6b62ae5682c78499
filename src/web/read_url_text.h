#pragma once
// The source retriever's download: the bytes a web server sends for an
// address, as text. Qt Core and Network only, no widgets.
#include <QString>
#include <QtGlobal>

// Bounds that keep one download from holding the program forever or filling
// its memory. A value of 0 or less switches that bound off (for maxRedirects:
// no redirect is followed).
struct UrlReadLimits {
  // A server that sends nothing for this long ends the download.
  int stallTimeoutMs = 30000;
  // A longer page is cut after this many bytes.
  qint64 maxBytes = 64LL * 1024 * 1024;
  // Redirects followed before the download stops.
  int maxRedirects = 10;
};

struct UrlText {
  // The body's bytes in the order received, decoded once with DecodeText, so
  // every byte that is not valid UTF-8 survives as U+DC80..U+DCFF.
  QString text;
  // False when no answer could be had at all: the address is not an http or
  // https address, it cannot be parsed, the host is unknown, the connection
  // was refused, no connection was made within the stall time, the secure
  // connection failed, or the server closed the connection or answered
  // something that is not HTTP before a response head. The text is then empty.
  bool opened = true;
  // False when the text is not the whole page (or, with opened false, when
  // there is none): the server went silent, closed the connection early or
  // broke its chunked encoding, the page was too large or did not fit in
  // memory, or a redirect was not followed. The text holds what arrived.
  bool complete = true;
  // When complete is false: why, in plain words, fit for a message.
  QString problem;
};

// Downloads the page at `address` (surrounding blanks ignored) with a GET
// request and returns its body, whatever the status: a server's error page is
// the source returned. Only http and https addresses (scheme in any case) are
// read; anything else, a bare host name or an empty text gives an empty result
// without any request, so a typed address can never reach a local file.
//
// The request (web/http_exchange.h) carries only Host, the user-agent
// "vb wininet" and "Connection: close", goes straight to the server (never
// through a proxy), is sent once and never again behind the caller's back,
// and neither reads from nor writes to any cache. https verifies the server
// against the system's certificate authorities. The text is the body as the
// server sent it: no compression is asked for, and a body the server
// compresses anyway stays as it came. The page is complete only when its own
// framing says so (all of its Content-Length, the last chunk, or a clean close
// when it has neither). Redirects (301, 302, 303, 307, 308) are followed as a
// browser would, to http and https addresses only.
//
// Blocks the caller until the download ends, running a local event loop that
// keeps user input from the program while its windows still repaint. Nothing
// the call creates outlives it.
UrlText ReadUrlText(const QString& address, const UrlReadLimits& limits = {});
