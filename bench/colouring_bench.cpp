// The colouring engine's speed: a whole-document pass per page, and the work
// done per typed key (the inside-markup test and the typed-character
// decision) with the caret at the start, the middle and the end of the page.
//
// Run with `--write-pages DIR` to write the benchmark pages as DIR/<page>.html
// instead (for timing other highlighters on the same files).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstring>
#include <iostream>

#include "colouring/colour_range.h"
#include "colouring/typing_state.h"
#include "drive/driver.h"
#include "page_generator.h"

namespace {

void ColourDocument(benchmark::State& state, const BenchPage* page) {
  const SyntaxPalette palette;
  size_t runs = 0;
  for (auto _ : state) {
    RangeColouring result = ColorDocumentRuns(page->text, palette);
    runs = result.runs.size();
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * page->text.size() * 2);
  state.counters["runs"] = static_cast<double>(runs);
}

// One key as the key handling does it: UpdateTypingColor's decision (with the
// inside-markup test over the text after the caret), then ColorTypedChar.
void TypeKey(benchmark::State& state, const BenchPage* page, double where) {
  const QStringView text = page->text;
  const qsizetype caret = static_cast<qsizetype>(static_cast<double>(text.size()) * where);
  const QStringView keys = u"<a href=\"x y\">text</a> <!-- c --> <% s %>";
  SyntaxPalette palette;
  TypingState typing;
  qsizetype k = 0;
  for (auto _ : state) {
    const std::optional<Colour> atCaret =
        caret > 0 ? std::optional<Colour>(palette.TagColor) : std::nullopt;
    palette.TextColor =
        UpdatedTextColor(text.sliced(caret), caret, [&] { return atCaret; }, palette.TextColor);
    const bool inside = CaretInsideMarkup(text.sliced(caret));
    const char16_t key = keys[k].unicode();
    k = k + 1 == keys.size() ? 0 : k + 1;
    const std::optional<char16_t> before =
        caret > 0 ? std::optional<char16_t>(text[caret - 1].unicode()) : std::nullopt;
    TypedChar decision = ColorTypedChar(typing, key, before, palette);
    benchmark::DoNotOptimize(inside);
    benchmark::DoNotOptimize(decision);
  }
}

void RegisterAll() {
  for (const BenchPage& page : BenchPages()) {
    benchmark::RegisterBenchmark(("BM_ColourDocument/" + page.name).c_str(), ColourDocument, &page)
        ->Unit(benchmark::kMillisecond);
  }
  const struct {
    const char* label;
    double where;
  } carets[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}};
  for (const BenchPage& page : BenchPages()) {
    for (const auto& caret : carets) {
      benchmark::RegisterBenchmark(("BM_TypeKey/" + page.name + "/" + caret.label).c_str(), TypeKey,
                                   &page, caret.where)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

int WritePages(const char* dir) {
  if (!QDir().mkpath(QString::fromLocal8Bit(dir))) {
    std::cerr << "cannot create " << dir << "\n";
    return 1;
  }
  for (const BenchPage& page : BenchPages()) {
    QFile file(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromStdString(page.name) + ".html"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(page.text.toLatin1()) != page.text.size()) {
      std::cerr << "cannot write " << file.fileName().toStdString() << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--write-pages") == 0) return WritePages(argv[i + 1]);
  }
  // Benchmarks of the text control need an application object.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareHeadlessWebEngine();  // the preview's benchmarks load pages
  QApplication app(argc, argv);
  RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
