#pragma once
// The address the web search sends the browser to.
#include <QString>

// endpoint + "/search?q=" + the text + "&ie=UTF-8&oe=UTF-8&hl=en&meta=".
// The endpoint (scheme and host, no trailing slash) is used exactly as given.
// The text is taken whole, not trimmed, and percent-encoded as UTF-8 with only
// the unreserved characters (letters, digits, "-", ".", "_", "~") left as they
// are, so "&", "#", "+", "%" and blanks in it stay inside the query text
// instead of ending it or changing its meaning. An empty text gives "q=".
QString BuildSearchAddress(const QString& endpoint, const QString& text);
