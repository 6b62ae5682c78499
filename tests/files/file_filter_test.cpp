/*
 * Tests the document file filter: one bar-separated string of alternating labels and
 * semicolon-separated patterns, and the list of FilterEntry values it parses into. ParseFilter and
 * FormatFilter must round-trip that list. WithEntry inserts an entry at a position. FilterMatches
 * decides whether a name fits an entry's patterns regardless of case. ToDialogNameFilters turns
 * entries into QFileDialog "label (patterns)" strings. The shared kMatchCases table drives both
 * the matching test and the last test, which checks through real files that QDir's own wildcard
 * matching of the dialog patterns picks the same names as FilterMatches.
 */
#include "files/file_filter.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The string ends with a bar and one blank after "*.*". The parse cases show that parsing drops
// both, so FormatFilter must add them back for the round trip to hold.
const QString kExpectedFilter = QStringLiteral(
    "Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|Cgi Page|*.cgi|Active server page|*.asp; "
    "*.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|Java Scripts|*.js; *.jav; *.java|Perl Scripts|*.pl; "
    "*.pm|PHP Files|*.php; *.php3|SQL Files|*.sql|Quistel Files|*.qdat|All Files|*.*| ");

TEST(FileFilter, DocumentFilterIsExact) { EXPECT_EQ(QString(kDocumentFilter), kExpectedFilter); }

TEST(FileFilter, TwelveEntriesInOrder) {
  // The second label keeps its leading blank. ParseFilter trims patterns (see the parse cases)
  // but, as this list requires, not labels.
  const std::vector<FilterEntry> expected = {
      {"Html Web Page", {"*.html", "*.htm"}},
      {" Xml web page", {"*.xml", "*.Xsl", "*.xsd"}},
      {"Cgi Page", {"*.cgi"}},
      {"Active server page", {"*.asp", "*.aspx"}},
      {"Shtml Page", {"*.shtml", "*.shtm"}},
      {"Dhtml Page", {"*.dhtml"}},
      {"Java Scripts", {"*.js", "*.jav", "*.java"}},
      {"Perl Scripts", {"*.pl", "*.pm"}},
      {"PHP Files", {"*.php", "*.php3"}},
      {"SQL Files", {"*.sql"}},
      {"Quistel Files", {"*.qdat"}},
      {"All Files", {"*.*"}},
  };
  const QList<FilterEntry> entries = DocumentFilterEntries();
  // ASSERT rather than EXPECT: with a count mismatch the indexed loop below could run past the end
  // of entries.
  ASSERT_EQ(entries.size(), qsizetype(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    // Entries are reported counting from one, so "entry 2" means index 1.
    EXPECT_EQ(entries[i].label, expected[i].label) << "entry " << i + 1;
    EXPECT_EQ(entries[i].patterns, expected[i].patterns) << "entry " << i + 1;
  }
}

TEST(FileFilter, ParseEdgeCases) {
  struct Case {
    const char* what;
    QString filter;
    QList<FilterEntry> entries;
  };
  // In the last case, splitting "A| *.a ;;*.b ;" on semicolons gives " *.a ", "", "*.b " and "".
  // Only "*.a" and "*.b" survive, so blanks around patterns are trimmed and empty ones dropped. A
  // closing bar, alone or followed by a blank, adds no entry.
  const std::vector<Case> cases = {
      {"empty", "", {}},
      {"closing blank only", " ", {}},
      {"no closing blank", "A|*.a", {{"A", {"*.a"}}}},
      {"closing bar and blank", "A|*.a| ", {{"A", {"*.a"}}}},
      {"blanks and empty patterns", "A| *.a ;;*.b ;|B|*.c|", {{"A", {"*.a", "*.b"}}, {"B", {"*.c"}}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseFilter(c.filter), c.entries) << c.what;
}

TEST(FileFilter, AddedEntriesGiveTheOtherWindowsLists) {
  struct Case {
    const char* what;
    qsizetype index;
    FilterEntry entry;
    QString expected;
  };
  // Index of the last entry, "All Files". With twelve entries this is 11, so the new entry lands
  // just before it.
  const qsizetype beforeAllFiles = DocumentFilterEntries().size() - 1;
  // "past the end" uses index 99 and expects the default string without its closing blank,
  // followed by "X|*.x| ". An index beyond the list therefore appends instead of failing. "first"
  // puts X ahead of every entry.
  const std::vector<Case> cases = {
      {"designer project files", beforeAllFiles, {"quistel Prellwick project file", {"*.qprw"}},
       "Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|Cgi Page|*.cgi|Active server page|*.asp; "
       "*.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|Java Scripts|*.js; *.jav; *.java|Perl Scripts|*.pl; "
       "*.pm|PHP Files|*.php; *.php3|SQL Files|*.sql|Quistel Files|*.qdat|quistel Prellwick project file|*.qprw|"
       "All Files|*.*| "},
      {"script save", 2, {"VBSCRIPT", {"*.vbs"}},
       "Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|VBSCRIPT|*.vbs|Cgi Page|*.cgi|Active server "
       "page|*.asp; *.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|Java Scripts|*.js; *.jav; *.java|Perl "
       "Scripts|*.pl; *.pm|PHP Files|*.php; *.php3|SQL Files|*.sql|Quistel Files|*.qdat|All Files|*.*| "},
      {"script open", 2, {"VBSRICPT", {"*.vbs"}},
       "Html Web Page|*.html; *.htm| Xml web page|*.xml; *.Xsl; *.xsd|VBSRICPT|*.vbs|Cgi Page|*.cgi|Active server "
       "page|*.asp; *.aspx|Shtml Page|*.shtml; *.shtm|Dhtml Page|*.dhtml|Java Scripts|*.js; *.jav; *.java|Perl "
       "Scripts|*.pl; *.pm|PHP Files|*.php; *.php3|SQL Files|*.sql|Quistel Files|*.qdat|All Files|*.*| "},
      {"first", 0, {"X", {"*.x"}}, "X|*.x|" + kExpectedFilter},
      {"past the end", 99, {"X", {"*.x"}}, kExpectedFilter.chopped(1) + "X|*.x| "},
  };
  for (const auto& c : cases) {
    const QList<FilterEntry> entries = WithEntry(DocumentFilterEntries(), c.index, c.entry);
    // Whatever the index, exactly one entry is added to the twelve.
    EXPECT_EQ(entries.size(), 13) << c.what;
    EXPECT_EQ(FormatFilter(entries), c.expected) << c.what;
    // Parsing the formatted string must give back the same list, so FormatFilter's output is
    // always valid ParseFilter input.
    EXPECT_EQ(ParseFilter(c.expected), entries) << c.what;
  }
  EXPECT_EQ(FormatFilter(DocumentFilterEntries()), kExpectedFilter);
}

// Entries by position in the document list.
enum { kHtml = 0, kXml = 1, kCgi = 2, kAsp = 3, kShtml = 4, kDhtml = 5, kJava = 6, kPerl = 7, kPhp = 8, kSql = 9,
       kQuistel = 10, kAll = 11 };

// One row of the shared table: an index into the default list, a file name, and whether
// FilterMatches must accept that name for that entry.
struct MatchCase {
  int entry;
  QString name;
  bool matches;
};

// The indices follow the order checked in TwelveEntriesInOrder. Case is ignored on both sides:
// "A.HTM" fits "*.htm" and "x.xsl" fits "*.Xsl". The whole name must fit, so "a.htm.bak" and
// "a.htmlx" fail. "*.*" accepts names without a dot, such as "README". Rows with folder parts are
// judged by how the whole name ends.
const std::vector<MatchCase> kMatchCases = {
    {kHtml, "a.html", true},        {kHtml, "A.HTM", true},          {kHtml, "Page.Html", true},
    {kHtml, "a.htmlx", false},      {kHtml, "a.shtml", false},       {kHtml, "html", false},
    {kHtml, "a.htm.bak", false},    {kHtml, "ahtm", false},          {kHtml, "site/a.htm", true},
    {kHtml, "C:\\web\\b.HTML", true}, {kHtml, "a.html/b.txt", false},
    {kXml, "x.Xsl", true},          {kXml, "x.xsl", true},           {kXml, "X.XSD", true},
    {kXml, "x.xml", true},          {kXml, "x.xs", false},           {kXml, "x.xslt", false},
    {kCgi, "run.cgi", true},        {kAsp, "a.ASPX", true},          {kAsp, "a.asp", true},
    {kAsp, "a.ashx", false},        {kShtml, "a.shtm", true},        {kShtml, "a.html", false},
    {kDhtml, "a.dhtml", true},      {kDhtml, "a.html", false},       {kJava, "a.jav", true},
    {kJava, "a.java", true},        {kJava, "a.js", true},           {kJava, "a.json", false},
    {kPerl, "a.pm", true},          {kPerl, "a.pl", true},           {kPerl, "a.p", false},
    {kPhp, "a.php3", true},         {kPhp, "a.php4", false},         {kSql, "DUMP.SQL", true},
    {kQuistel, "settings.qdat", true}, {kQuistel, "887gh7880.qdat", true}, {kQuistel, "a.dat", false},
    {kAll, "README", true},         {kAll, ".bashrc", true},         {kAll, "a.b.c", true},
    {kAll, "page.html", true},      {kAll, "dir/Makefile", true},
};

TEST(FileFilter, MatchesIgnoringCase) {
  const QList<FilterEntry> entries = DocumentFilterEntries();
  // The message names the entry's label and the file, so a failing row can be found in
  // kMatchCases.
  for (const auto& c : kMatchCases)
    EXPECT_EQ(FilterMatches(entries[c.entry], c.name), c.matches)
        << entries[c.entry].label.toStdString() << " / " << c.name.toStdString();
}

TEST(FileFilter, WildcardsInPatterns) {
  struct Case {
    QString pattern, name;
    bool matches;
  };
  // "?" stands for exactly one character ("ac.txt" fails "a?c.txt"). "*" stands for any run,
  // including none. "*.*" even accepts the empty name, so its dot is not required. A pattern is
  // anchored at the start: "yx.htm" fails "x*.htm".
  const std::vector<Case> cases = {
      {"a?c.txt", "abc.txt", true}, {"a?c.txt", "ac.txt", false}, {"*a*a*", "banana", true},
      {"*a*a*", "band", false},     {"*", "anything", true},      {"*.*", "", true},
      {"x*.htm", "X1.HTM", true},   {"x*.htm", "yx.htm", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterMatches({"label", {c.pattern}}, c.name), c.matches)
        << c.pattern.toStdString() << " / " << c.name.toStdString();
}

TEST(FileFilter, DialogNameFilters) {
  // Patterns are joined by blanks instead of "; ", and "*.*" becomes "*". The last test relies on
  // this: through QDir, "*" also shows names without a dot, such as README, which FilterMatches
  // accepts for "*.*".
  const QStringList expected = {
      "Html Web Page (*.html *.htm)", " Xml web page (*.xml *.Xsl *.xsd)", "Cgi Page (*.cgi)",
      "Active server page (*.asp *.aspx)", "Shtml Page (*.shtml *.shtm)", "Dhtml Page (*.dhtml)",
      "Java Scripts (*.js *.jav *.java)", "Perl Scripts (*.pl *.pm)", "PHP Files (*.php *.php3)",
      "SQL Files (*.sql)", "Quistel Files (*.qdat)", "All Files (*)",
  };
  EXPECT_EQ(ToDialogNameFilters(DocumentFilterEntries()), expected);
}

// The patterns of a QFileDialog name filter "label (p1 p2)": the blank-separated
// words inside the final parentheses.
QStringList DialogPatterns(const QString& nameFilter) {
  // The last "(" is used, so only the final parenthesised group counts even if a label has
  // parentheses. The mid call drops both parentheses. For "Cgi Page (*.cgi)", open is 9 and size
  // is 16, so it takes 5 characters from 10, giving "*.cgi".
  const qsizetype open = nameFilter.lastIndexOf(u'(');
  // Gives an empty list when there is no "(" or no closing ")". QDir::entryList treats empty name
  // filters as no filtering and would list every file.
  if (open < 0 || !nameFilter.endsWith(u')')) return {};
  return nameFilter.mid(open + 1, nameFilter.size() - open - 2).split(u' ', Qt::SkipEmptyParts);
}

// Through QDir's own wildcard matching, the dialog's patterns pick the same
// real files as FilterMatches.
TEST(FileFilter, DialogPatternsPickTheSameFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QSet<QString> names;
  for (const auto& c : kMatchCases) {
    // Names with a folder part are left out, since each kept name becomes one file made directly
    // in the temporary folder. The QSet drops names that several rows share, such as "a.html".
    if (c.name.contains(u'/') || c.name.contains(u'\\')) continue;
    names.insert(c.name);
  }
  for (const QString& name : names) {
    // Opening for writing creates the empty file. The QFile closes when it leaves scope at the end
    // of each pass.
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
  }
  const QDir folder(dir.path());
  for (const FilterEntry& entry : DocumentFilterEntries()) {
    const QStringList patterns = DialogPatterns(ToDialogNameFilter(entry));
    // QDir::Hidden is needed for ".bashrc", which the All Files entry accepts. Without it,
    // entryList would skip dot files and the two lists would differ.
    QStringList shown = folder.entryList(patterns, QDir::Files | QDir::Hidden, QDir::Name);
    QStringList expected;
    for (const QString& name : names)
      if (FilterMatches(entry, name)) expected.append(name);
    // Both lists are sorted the same way, because QSet iteration order is unspecified and
    // QDir::Name ordering need not match QStringList::sort.
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown, expected) << entry.label.toStdString();
  }
}

}  // namespace
