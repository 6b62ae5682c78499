/*
 * Builds deterministic benchmark HTML from a seeded number sequence. PageWriter draws words,
 * attribute values and block kinds from Dice and appends indented lines to one growing string
 * until the requested size is reached. GeneratePage seeds it from the byte count, so a given size
 * always yields the same text. BenchPages and GenerateShape build their pages on top of
 * GeneratePage; the tag and letters shapes are built directly.
 */
#include "page_generator.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A small fixed-seed generator; its sequence is the same everywhere.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  // Each call advances a 64-bit multiply-add state, with unsigned wraparound, and returns its top
  // 31 bits (state >> 33).
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // Takes the result modulo n, so n must be positive; every caller here passes a nonzero constant
  // or array size.
  std::uint32_t Below(std::uint32_t n) { return Next() % n; }
  template <typename T, size_t N>
  const T& Pick(const std::array<T, N>& items) {
    return items[Below(static_cast<std::uint32_t>(N))];
  }

 private:
  std::uint64_t state_;
};

constexpr std::array<const char*, 24> kWords{
    "the",   "page",  "shows", "a",      "table", "of",    "prices", "for",
    "our",   "shop",  "and",   "links",  "to",    "every", "section", "with",
    "fresh", "news",  "about", "garden", "tools", "seeds", "today",  "more"};
// Some values carry their own quotes, so generated attributes mix quoted and unquoted forms.
constexpr std::array<const char*, 6> kColours{"red", "blue", "\"#336699\"", "green", "\"navy\"",
                                              "black"};
constexpr std::array<const char*, 5> kPages{"index.htm", "\"my page.htm\"", "\"news/today.html\"",
                                            "shop.asp?id=3", "\"about us.htm\""};

class PageWriter {
 public:
  PageWriter(bool oneLine, std::uint64_t seed) : oneLine_(oneLine), dice_(seed) {}

  // In one-line mode there is no indentation and a blank replaces CR LF, so the page never
  // contains a line break.
  void Line(const QString& s) {
    if (!oneLine_) out_ += QString(depth_ * 2, u' ');
    out_ += s;
    out_ += oneLine_ ? QStringLiteral(" ") : QStringLiteral("\r\n");
  }
  // Open and Close must pair up: Open indents the lines that follow, and Close unindents before
  // writing its own line.
  void Open(const QString& s) {
    Line(s);
    ++depth_;
  }
  void Close(const QString& s) {
    --depth_;
    Line(s);
  }

  // Joins `count` words with single blanks; a count of 0 yields an empty string.
  QString Words(int count) {
    QString s;
    for (int i = 0; i < count; ++i) {
      if (i) s += u' ';
      s += QLatin1String(dice_.Pick(kWords));
    }
    return s;
  }

  // One block of body content; blocks nest a few levels deep.
  void Block(int level) {
    // Below level 3 the draw covers cases 0–8, including table (7) and div (default), which
    // recurse at level + 1. From level 3 only the flat cases 0–6 remain, so nesting stops there.
    switch (dice_.Below(level < 3 ? 9 : 7)) {
      case 0:
        Line("<p>" + Words(6 + dice_.Below(10)) + " <b>" + Words(2) + "</b> " + Words(4) +
             " <a href=" + QLatin1String(dice_.Pick(kPages)) + " target=_blank>" + Words(2) +
             "</a>.</p>");
        break;
      case 1:
        Line("<!-- " + Words(3 + dice_.Below(6)) + " -->");
        break;
      case 2:
        Line("<% Response.Write(\"" + Words(2) + "\" & i) %>");
        break;
      case 3:
        Line("<font color=" + QLatin1String(dice_.Pick(kColours)) + " size=" +
             QString::number(1 + dice_.Below(6)) + ">" + Words(3) + "</font><br>");
        break;
      case 4:
        Line("<img src=\"pic" + QString::number(dice_.Below(50)) + ".gif\" alt=\"" + Words(2) +
             "\" width=" + QString::number(16 + dice_.Below(300)) + " height=32>");
        break;
      case 5:
        Line("<%= total " + QString(dice_.Below(2) ? ">" : "<") + " 10 %> " + Words(3));
        break;
      case 6:
        Line(Words(8 + dice_.Below(12)) + ".");
        break;
      case 7: {
        Open("<table border=1 width=\"100%\" cellpadding=2>");
        // Draws 1 to 4 rows; each row's second cell holds one nested block.
        const int rows = 1 + static_cast<int>(dice_.Below(4));
        for (int r = 0; r < rows; ++r) {
          Open("<tr>");
          Line("<td width=5 nowrap>" + Words(1) + "</td>");
          Open("<td align=left>");
          Block(level + 1);
          Close("</td>");
          Close("</tr>");
        }
        Close("</table>");
        break;
      }
      default: {
        Open("<div class=\"section " + QString::number(dice_.Below(20)) + "\" id=s" +
             QString::number(dice_.Below(1000)) + ">");
        // Draws 2 to 5 nested blocks per div.
        const int inner = 2 + static_cast<int>(dice_.Below(4));
        for (int i = 0; i < inner; ++i) Block(level + 1);
        Close("</div>");
        break;
      }
    }
  }

  QString Page(qsizetype bytes) {
    const QString tail = oneLine_ ? QStringLiteral("</body> </html>")
                                  : QStringLiteral("</body>\r\n</html>\r\n");
    Line("<!DOCTYPE html>");
    Open("<html>");
    Open("<head>");
    Line("<title>" + Words(3) + "</title>");
    Line("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    Close("</head>");
    // Head lines are indented inside html; this sets body to column 0 and its blocks one level in.
    depth_ = 0;
    Line("<body bgcolor=white text=\"#000000\">");
    depth_ = 1;
    while (out_.size() + tail.size() < bytes) Block(0);
    out_ += tail;
    return out_;
  }

 private:
  bool oneLine_;
  Dice dice_;
  int depth_ = 0;
  QString out_;
};

}  // namespace

QString GeneratePage(qsizetype bytes, bool oneLine) {
  // The seed depends on `bytes`, so each size draws its own sequence and repeated calls with equal
  // arguments return equal text.
  return PageWriter(oneLine, 0x5eed0000u + static_cast<std::uint64_t>(bytes)).Page(bytes);
}

const std::vector<BenchPage>& BenchPages() {
  // Built once on first call: 4 sizes × 2 shapes = 8 pages, ordered "lines-" then "oneline-"
  // within each size.
  static const std::vector<BenchPage> pages = [] {
    struct Size {
      const char* label;
      qsizetype bytes;
    };
    const Size sizes[] = {{"1KB", 1024}, {"100KB", 100 * 1024}, {"1MB", 1024 * 1024},
                          {"5MB", 5 * 1024 * 1024}};
    std::vector<BenchPage> out;
    for (const Size& size : sizes) {
      for (const bool oneLine : {false, true}) {
        BenchPage page;
        page.size = size.label;
        page.oneLine = oneLine;
        page.name = std::string(oneLine ? "oneline-" : "lines-") + size.label;
        page.text = GeneratePage(size.bytes, oneLine);
        out.push_back(std::move(page));
      }
    }
    return out;
  }();
  return pages;
}

const std::vector<std::string>& ShapeNames() {
  static const std::vector<std::string> names{"short", "long", "oneline", "tag", "letters"};
  return names;
}

QString GenerateShape(const std::string& shape, qsizetype bytes) {
  if (shape == "short") return GeneratePage(bytes, false);
  if (shape == "oneline") return GeneratePage(bytes, true);
  if (shape == "long") {
    // The one-line page broken at the blank after every line length.
    QString text = GeneratePage(bytes, true);
    const qsizetype lineLength = bytes >= 20 * 1024 * 1024 ? 400000 : 200000;
    QString out;
    out.reserve(text.size() + text.size() / lineLength * 2 + 2);
    qsizetype from = 0;
    while (from < text.size()) {
      // Cuts at the first blank at or after from + lineLength. With lineLength 200000 and the next
      // blank at 200003, that line has 200003 characters. Setting from = cut + 1 drops the blank,
      // which CR LF replaces.
      qsizetype cut = text.indexOf(u' ', std::min(text.size(), from + lineLength));
      if (cut < 0) cut = text.size();
      out += QStringView(text).sliced(from, cut - from);
      if (cut < text.size()) out += QStringLiteral("\r\n");
      from = cut + 1;
    }
    return out;
  }
  if (shape == "tag") {
    QString out;
    out.reserve(bytes + 8);
    out += QStringLiteral("<p ");
    while (out.size() + 4 < bytes) out += QStringLiteral("a=b ");
    out += u'>';
    return out;
  }
  // Any name not matched above, not only "letters", lands here.
  return QString(bytes, u'a');  // letters
}
