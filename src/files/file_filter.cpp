/*
 * Turns a dialog filter string into label-and-pattern entries and back, matches file names against
 * an entry's wildcards, and builds QFileDialog name filters from entries.
 */
#include "files/file_filter.h"

#include <algorithm>

namespace {

// Case folding lets "*.Xsl" match "page.xsl".
bool SameLetter(QChar a, QChar b) { return a == b || a.toCaseFolded() == b.toCaseFolded(); }

// "*" is any run of characters (also none), "?" any one character; the rest
// match themselves in either case. Linear backtracking to the last "*".
bool WildcardMatches(QStringView pattern, QStringView name) {
  qsizetype p = 0, n = 0;
  qsizetype starP = -1, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || SameLetter(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP >= 0) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  return p == pattern.size();
}

// WildcardMatches alone would need a dot in the name to match "*.*".
bool MatchesEverything(QStringView pattern) { return pattern == u"*.*" || pattern == u"*"; }

}  // namespace

QList<FilterEntry> ParseFilter(QStringView filter) {
  QList<FilterEntry> entries;
  const auto parts = filter.split(u'|');
  // Only pairs are read: the odd part after the last "|" is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    FilterEntry entry;
    entry.label = parts[i].toString();
    for (QStringView pattern : parts[i + 1].split(u';')) {
      pattern = pattern.trimmed();
      if (!pattern.isEmpty()) entry.patterns.append(pattern.toString());
    }
    entries.append(std::move(entry));
  }
  return entries;
}

QList<FilterEntry> DocumentFilterEntries() { return ParseFilter(QString(kDocumentFilter)); }

QList<FilterEntry> WithEntry(QList<FilterEntry> entries, qsizetype index, FilterEntry entry) {
  // An index of -1 inserts first, and any index past the end appends.
  index = std::clamp<qsizetype>(index, 0, entries.size());
  entries.insert(index, std::move(entry));
  return entries;
}

QString FormatFilter(const QList<FilterEntry>& entries) {
  QString out;
  for (const FilterEntry& entry : entries) {
    out += entry.label;
    out += u'|';
    out += entry.patterns.join(u"; ");
    out += u'|';
  }
  out += u' ';
  return out;
}

bool FilterMatches(const FilterEntry& entry, const QString& fileName) {
  QStringView name(fileName);
  // lastIndexOf gives -1 when the name has no slash, so mid(0) keeps all of it.
  const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  name = name.mid(slash + 1);
  return std::any_of(entry.patterns.cbegin(), entry.patterns.cend(), [&](const QString& pattern) {
    return MatchesEverything(pattern) || WildcardMatches(pattern, name);
  });
}

QString ToDialogNameFilter(const FilterEntry& entry) {
  QStringList patterns;
  for (const QString& pattern : entry.patterns)
    patterns.append(MatchesEverything(pattern) ? QStringLiteral("*") : pattern);
  // "*.*" and "*" both become "*", which is kept once.
  patterns.removeDuplicates();
  return entry.label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QStringList ToDialogNameFilters(const QList<FilterEntry>& entries) {
  QStringList filters;
  for (const FilterEntry& entry : entries) filters.append(ToDialogNameFilter(entry));
  return filters;
}
