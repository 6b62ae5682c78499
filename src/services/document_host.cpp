/*
 * Keeps the one installed host in a function-local static pointer; each helper returns nullptr or
 * does nothing while none is set.
 */
#include "services/document_host.h"

namespace {
DocumentHost*& Current() {
  static DocumentHost* host = nullptr;
  return host;
}
}  // namespace

DocumentHost* Host() { return Current(); }
void SetHost(DocumentHost* host) { Current() = host; }

RichTextBox* ActiveDocument() { return Host() ? Host()->ActiveDocumentText() : nullptr; }
RichTextBox* NewestDocument() { return Host() ? Host()->NewestDocumentText() : nullptr; }
void ShowLocation(const QString& location, bool show) {
  if (Host()) Host()->ShowLocation(location, show);
}
