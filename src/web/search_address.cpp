/*
 * Joins the endpoint, the percent-encoded text and a fixed tail of query parameters into one
 * address.
 */
#include "web/search_address.h"

#include <QUrl>

QString BuildSearchAddress(const QString& endpoint, const QString& text) {
  return endpoint + QStringLiteral("/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(text)) +
         QStringLiteral("&ie=UTF-8&oe=UTF-8&hl=en&meta=");
}
