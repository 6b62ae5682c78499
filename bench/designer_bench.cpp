// The designer with its live preview on: one key typed into the source box
// through a real key event, which writes the whole page and tells the web
// view to show it again, then lets the window paint and the engine's news
// come in, as the event loop would between two keys. Beside it, the write of
// the page alone, so the key's cost can be set against it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

#include "controls/rich_text_box.h"
#include "controls/web_view.h"
#include "files/text_file.h"
#include "page_generator.h"
#include "preview/designer_window.h"
#include "services/app_folder.h"
#include "services/working_files.h"

namespace {

struct DesignerPage {
  std::string name;
  qsizetype bytes;
};

const std::vector<DesignerPage>& DesignerPages() {
  static const std::vector<DesignerPage> pages = {{"1KB", 1024}, {"200KB", 200 * 1024}, {"1MB", 1024 * 1024}};
  return pages;
}

QTemporaryDir& Folder() {
  static QTemporaryDir dir;
  return dir;
}

void WaitIdle(WebView* view) {
  QDeadlineTimer deadline(120000);
  while (view->Busy() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

Form3* Designer(const QString& text) {
  AppFolder::Set(Folder().path());
  Form3* w = Form3::ShowWindow();
  w->resize(1000, 700);
  QApplication::setActiveWindow(w);
  w->SetSourceText(text);
  WaitIdle(w->WebBrowser1());
  w->maper()->SetSelStart(text.size() / 2);
  return w;
}

void DesignerKey(benchmark::State& state, const DesignerPage* page) {
  Form3* w = Designer(GeneratePage(page->bytes, false));
  const char keys[] = "<a href=\"x y\">text</a> ";
  std::size_t k = 0;
  for (auto _ : state) {
    QTest::keyClick(w->maper(), keys[k]);
    QCoreApplication::processEvents();
    k = (k + 1) % (sizeof keys - 1);
  }
  WaitIdle(w->WebBrowser1());  // the last page loads before the next page size starts
}

// The page written as the designer writes it (replaced whole, not waiting for
// the disk), and as a saved document is (flushed to the disk first).
void DesignerPageWrite(benchmark::State& state, const DesignerPage* page, FlushToDisk flush) {
  AppFolder::Set(Folder().path());
  const QString text = GeneratePage(page->bytes, false);
  const QString path = WorkingFilePath(WorkingFile::DesignerPreview);
  for (auto _ : state) benchmark::DoNotOptimize(WriteTextFile(path, text, flush).ok);
}

const bool registered = [] {
  for (const DesignerPage& page : DesignerPages()) {
    benchmark::RegisterBenchmark(("BM_DesignerKey/" + page.name).c_str(), DesignerKey, &page)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_DesignerPageWrite/" + page.name).c_str(), DesignerPageWrite, &page,
                                 FlushToDisk::No)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_SavedPageWrite/" + page.name).c_str(), DesignerPageWrite, &page,
                                 FlushToDisk::Yes)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
