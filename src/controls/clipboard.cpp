/*
 * Reads and writes the system clipboard as plain text, turning each line break into CR LF on the
 * way in and each CR LF into LF on the way out.
 */
#include "controls/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "controls/line_breaks.h"

QString ClipboardText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return {};
  return NormalizeLineBreaks(data->text());
}

bool ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // A text entry that is empty counts as no text.
  return data && data->hasText() && !data->text().isEmpty();
}

void SetClipboardText(QStringView text) {
  QGuiApplication::clipboard()->setText(ToUnixLineBreaks(text));
}

void SetClipboardText(QString&& text) {
  QGuiApplication::clipboard()->setText(ToUnixLineBreaks(std::move(text)));
}

void ClearClipboard() { QGuiApplication::clipboard()->clear(); }
