/*
 * Assembles the section maker's table and the picture window's img tag by plain concatenation of
 * the answers, with no escaping or checks.
 */
#include "markup/section_builder.h"

QString BuildSection(const SectionAnswers& a) {
  return QStringLiteral("<table width=") + a.width + QStringLiteral(" height=") + a.height +
         QStringLiteral(" bgcolor=") + a.background + QStringLiteral(" border=") + a.borderSize +
         QStringLiteral(" bordercolor=") + a.borderColour +
         QStringLiteral("><td> <!-- section contents here --> </td></table> ");
}

// With pic.png, 40 and 30 this gives <img src="pic.png" width="40" height="30">.
QString BuildPictureTag(const QString& source, const QString& width, const QString& height) {
  return QStringLiteral("<img src=\"") + source + QStringLiteral("\" width=\"") + width +
         QStringLiteral("\" height=\"") + height + QStringLiteral("\">");
}
