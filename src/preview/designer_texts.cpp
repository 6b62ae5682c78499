/*
 * Builds the designer's file-type list by adding the project-file entry to the documents' list.
 */
#include "preview/designer_texts.h"

#include "files/file_filter.h"

QString DesignerFilter() {
  const QList<FilterEntry> entries = DocumentFilterEntries();
  return FormatFilter(WithEntry(entries, entries.size() - 1,
                                {QStringLiteral("quistel Prellwick project file"), {QStringLiteral("*.qprw")}}));
}
