// Keys on pages of several long lines, through real key events into the text
// control shown offscreen, with the document window's colouring hooks and the
// repaint: the caret at the start, the middle and the end of the page. With
// the caret far along a line the view is scrolled far right, and every
// visible line has to be drawn from there. The "mixed" page carries Arabic,
// Hebrew, Devanagari, Chinese and emoji text in every line, so its lines go
// through text shaping rather than the monospaced fast path.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "controls/rich_text_box.h"
#include "page_generator.h"
#include "syntax/syntax.h"

namespace {

struct LongLinesPage {
  std::string name;
  int lines;
  qsizetype lineLength;
  bool mixedScripts;
};

const LongLinesPage kPages[] = {
    {"5MB-25x200k", 25, 200000, false},
    {"20MB-50x400k", 50, 400000, false},
    {"5MB-25x200k-mixed", 25, 200000, true},
};

// `lines` lines of about `lineLength` characters each, cut at blanks out of
// one generated one-line page.
QString MakePage(const LongLinesPage& shape) {
  QString page = GeneratePage(qsizetype(shape.lines) * shape.lineLength, true);
  if (shape.mixedScripts) {
    // Put words of other scripts in place of some of the English ones.
    static const QString kWords[] = {QStringLiteral("مرحبا بالعالم"), QStringLiteral("שלום עולם"),
                                     QStringLiteral("नमस्ते दुनिया"), QStringLiteral("你好世界"),
                                     QStringLiteral("😀🎉"), QStringLiteral("café")};
    int k = 0;
    page.replace(QStringLiteral(" the "), QStringLiteral(" \x01 "));
    QString mixed;
    mixed.reserve(page.size() * 2);
    for (QChar c : page) {
      if (c == QChar(1)) mixed += kWords[k++ % 6];
      else mixed += c;
    }
    page = mixed;
  }
  QString out;
  out.reserve(page.size() + shape.lines * 2);
  qsizetype from = 0;
  for (int l = 0; l < shape.lines && from < page.size(); ++l) {
    qsizetype to = l + 1 == shape.lines ? page.size() : std::min(page.size(), from + shape.lineLength);
    while (to < page.size() && page[to] != u' ') ++to;
    if (l) out += QStringLiteral("\r\n");
    out += QStringView(page).mid(from, to - from);
    from = to;
  }
  return out;
}

RichTextBox& Box() {
  static RichTextBox* box = [] {
    auto* b = new RichTextBox;
    b->resize(1000, 700);
    b->show();
    b->KeyDown = [b](RichTextBox::KeyDownArgs&) { UpdateTypingColor(b); };
    b->KeyPress = [b](RichTextBox::KeyPressArgs& k) { k.keyAscii = ColorTypedChar(b, k.keyAscii); };
    QApplication::setActiveWindow(b);
    b->setFocus();
    QCoreApplication::processEvents();
    return b;
  }();
  return *box;
}

void Paint(RichTextBox& box) {
  box.viewport()->update();
  QCoreApplication::processEvents();
}

void LongLinesKey(benchmark::State& state, const LongLinesPage* shape, double where) {
  static std::string loaded;
  RichTextBox& box = Box();
  if (loaded != shape->name) {
    box.SetText(MakePage(*shape));
    ColorDocument(&box);
    loaded = shape->name;
  }
  box.SetSelStart(qsizetype(double(box.TextLength()) * where));
  QTest::keyClick(&box, 'x');
  Paint(box);
  const char keys[] = "<a href=\"x y\">text</a> ";
  std::size_t k = 0;
  for (auto _ : state) {
    QTest::keyClick(&box, keys[k]);
    Paint(box);
    k = (k + 1) % (sizeof keys - 1);
  }
}

const bool registered = [] {
  for (const LongLinesPage& shape : kPages) {
    for (const auto& [label, where] : {std::pair{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}}) {
      benchmark::RegisterBenchmark(("BM_LongLinesKey/" + shape.name + "/" + label).c_str(), LongLinesKey,
                                   &shape, where)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
