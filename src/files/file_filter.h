#pragma once
// The file-type list of the open and save dialogs: a filter string of
// alternating labels and patterns, its entries, matching a file name against
// an entry, and the name filters a QFileDialog needs to show the same choice.
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The document dialogs' filter string, exactly. Labels and patterns alternate,
// separated by "|"; patterns are separated by ";". The closing "| " makes no
// entry.
inline constexpr QLatin1StringView kDocumentFilter{
    "Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|Cgi Page|*.cgi|"
    "Active server page|*.asp; *.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|"
    "Java Scripts|*.js; *.jav; *.java|Perl Scripts|*.pl; *.pm|PHP Files|*.php; *.php3|"
    "SQL Files|*.sql|Quistel Files|*.qdat|All Files|*.*| "};

struct FilterEntry {
  QString label;         // as written, blanks kept (" Xml web page")
  QStringList patterns;  // trimmed, in order: "*.html", "*.htm"
  friend bool operator==(const FilterEntry&, const FilterEntry&) = default;
};

// Splits a filter string into its entries, in order. Each label is followed by
// its patterns; a label left without patterns at the end (the closing " ")
// makes no entry. Empty patterns between ";" are dropped.
QList<FilterEntry> ParseFilter(QStringView filter);

// The entries of kDocumentFilter: twelve, "Html Web Page" first, "All Files" last.
QList<FilterEntry> DocumentFilterEntries();

// A copy of `entries` with `entry` inserted so that it stands at `index`
// (0-based; clamped to the list). The designer inserts its project files
// before "All Files", the script editor its scripts after the second entry.
QList<FilterEntry> WithEntry(QList<FilterEntry> entries, qsizetype index, FilterEntry entry);

// Back to a filter string: "label|p1; p2|" for every entry, then " ".
// FormatFilter(ParseFilter(kDocumentFilter)) == kDocumentFilter.
QString FormatFilter(const QList<FilterEntry>& entries);

// Does `fileName` (a name or a path; only the part after the last "/" or "\"
// counts) match one of the entry's patterns? Letters match in either case;
// "*" is any run of characters, "?" any one character; "*.*" and "*" match
// every name, also one without a dot.
bool FilterMatches(const FilterEntry& entry, const QString& fileName);

// The entry as a QFileDialog name filter, "label (p1 p2)", whose patterns pick
// the same files as FilterMatches: "*.*" becomes "*". Meant for a dialog with
// QFileDialog::HideNameFilterDetails, which shows only the labels.
QString ToDialogNameFilter(const FilterEntry& entry);
QStringList ToDialogNameFilters(const QList<FilterEntry>& entries);
