// The same pages in the real text control, shown offscreen: loading the text,
// colouring the whole document (engine and applying the runs, with the
// repaint), and a key typed through a real key event with the document
// window's colouring hooks, painted, at the start, the middle and the end.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "syntax/syntax.h"
#include "controls/rich_text_box.h"
#include "page_generator.h"

namespace {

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

// Lets the control paint what changed, as the event loop would.
void Paint(RichTextBox& box) {
  box.viewport()->update();
  QCoreApplication::processEvents();
}

void WidgetLoad(benchmark::State& state, const BenchPage* page) {
  RichTextBox& box = Box();
  for (auto _ : state) {
    box.SetText(page->text);
    Paint(box);
  }
}

void WidgetColourDocument(benchmark::State& state, const BenchPage* page) {
  RichTextBox& box = Box();
  for (auto _ : state) {
    state.PauseTiming();
    box.SetText(page->text);
    Paint(box);
    state.ResumeTiming();
    ColorDocument(&box);
    Paint(box);
  }
}

void WidgetKey(benchmark::State& state, const BenchPage* page, double where) {
  RichTextBox& box = Box();
  box.SetText(page->text);
  ColorDocument(&box);
  box.SetSelStart(qsizetype(double(box.TextLength()) * where));
  QTest::keyClick(&box, 'x');  // the first key after a click moves the edit point there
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
  for (const BenchPage& page : BenchPages()) {
    benchmark::RegisterBenchmark(("BM_WidgetLoad/" + page.name).c_str(), WidgetLoad, &page)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_WidgetColourDocument/" + page.name).c_str(), WidgetColourDocument, &page)
        ->Unit(benchmark::kMillisecond);
    for (const auto& [label, where] : {std::pair{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}}) {
      benchmark::RegisterBenchmark(("BM_WidgetKey/" + page.name + "/" + label).c_str(), WidgetKey, &page, where)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}();

}  // namespace
