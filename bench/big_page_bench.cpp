// Big pages in the real document window, shown offscreen: opening and
// colouring, the first key after opening, keys at the start, the middle and
// the end, Ctrl+Z at the end, cut and paste of the whole page, for every shape
// of page (many short lines, long lines, one line, one giant tag, one line of
// "a") up to 50 MB. Every row reports the median of its iterations as the
// counter "median_ms" (the machine is shared; the mean is kept too).
//
// `--memory` measures memory instead: each page is opened in a fresh process
// of this program (`--memory-probe FILE`), which reports its peak memory over
// what it held before reading, per byte of file.
#include "big_page_bench.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "controls/rich_text_box.h"
#include "editor/document_window.h"
#include "files/text_file.h"
#include "page_generator.h"
#include "syntax/syntax.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

constexpr qsizetype kMB = 1024 * 1024;

// The bytes of a page as its file holds them, made once.
const QByteArray& PageBytes(const std::string& shape, qsizetype bytes) {
  static std::map<std::pair<std::string, qsizetype>, QByteArray> cache;
  QByteArray& b = cache[{shape, bytes}];
  if (b.isEmpty()) b = GenerateShape(shape, bytes).toLatin1();
  return b;
}

std::string Label(qsizetype bytes) {
  return bytes >= kMB ? std::to_string(bytes / kMB) + "MB" : std::to_string(bytes / 1024) + "KB";
}

Form1& Window() {
  static Form1* w = [] {
    auto* f = new Form1;
    f->resize(1000, 700);
    f->show();
    QApplication::setActiveWindow(f);
    f->rtb1()->setFocus();
    QCoreApplication::processEvents();
    return f;
  }();
  return *w;
}

void Paint(RichTextBox* box) {
  box->viewport()->update();
  QCoreApplication::processEvents();
}

// Lets the window finish what opening started: relaying and painting the
// scroll bars and the frame takes the event loop a few rounds.
void Settle() {
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
}

// What opening a file does after reading it: decode, put in, colour, paint.
// The window then settles (its scroll bars and frame relaid and painted, as
// the event loop does before anybody can type): that is opening too.
void Open(RichTextBox* box, const QByteArray& bytes) {
  QString text = DecodeText(bytes);
  box->SetText(std::move(text));
  ColorDocument(box);
  Paint(box);
  Settle();
}

// The page in the window now, so that rows on the same page open it once.
std::pair<std::string, qsizetype>& Loaded() {
  static std::pair<std::string, qsizetype> loaded;
  return loaded;
}

RichTextBox* Ensure(const std::string& shape, qsizetype bytes) {
  RichTextBox* box = Window().rtb1();
  if (Loaded() != std::pair{shape, bytes}) {
    box->SetText(QString());
    Open(box, PageBytes(shape, bytes));
    Loaded() = {shape, bytes};
  }
  return box;
}

RichTextBox* Fresh() {
  Loaded() = {};
  RichTextBox* box = Window().rtb1();
  box->SetText(QString());
  Paint(box);
  return box;
}

void Report(benchmark::State& state, std::vector<double>& seconds) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000.0;
}

void OpenPage(benchmark::State& state, std::string shape, qsizetype bytes) {
  const QByteArray& data = PageBytes(shape, bytes);
  std::vector<double> times;
  for (auto _ : state) {
    RichTextBox* box = Fresh();
    const auto t0 = Clock::now();
    Open(box, data);
    times.push_back(Seconds(t0));
    state.SetIterationTime(times.back());
  }
  Report(state, times);
}

void FirstKey(benchmark::State& state, std::string shape, qsizetype bytes) {
  const QByteArray& data = PageBytes(shape, bytes);
  std::vector<double> times;
  for (auto _ : state) {
    RichTextBox* box = Fresh();
    Open(box, data);
    const auto t0 = Clock::now();
    QTest::keyClick(box, 'x');
    Paint(box);
    times.push_back(Seconds(t0));
    state.SetIterationTime(times.back());
  }
  Report(state, times);
}

void Key(benchmark::State& state, std::string shape, qsizetype bytes, double where) {
  RichTextBox* box = Ensure(shape, bytes);
  box->SetSelStart(qsizetype(double(box->TextLength()) * where));
  QTest::keyClick(box, 'x');  // the first key after a click moves the edit point there
  Paint(box);
  const char keys[] = "<a href=\"x y\">text</a> ";
  std::size_t k = 0;
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    QTest::keyClick(box, keys[k]);
    Paint(box);
    times.push_back(Seconds(t0));
    state.SetIterationTime(times.back());
    k = (k + 1) % (sizeof keys - 1);
  }
  Report(state, times);
}

void UndoAtEnd(benchmark::State& state, std::string shape, qsizetype bytes) {
  RichTextBox* box = Ensure(shape, bytes);
  std::vector<double> times;
  for (auto _ : state) {
    box->SetSelStart(box->TextLength());
    QTest::keyClick(box, 'x');
    Paint(box);
    const auto t0 = Clock::now();
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    Paint(box);
    times.push_back(Seconds(t0));
    state.SetIterationTime(times.back());
  }
  Report(state, times);
}

// Select all, then cut (`paste` false) or cut and time the paste back.
void CutPaste(benchmark::State& state, std::string shape, qsizetype bytes, bool paste) {
  const QByteArray& data = PageBytes(shape, bytes);
  std::vector<double> times;
  for (auto _ : state) {
    RichTextBox* box = Fresh();
    Open(box, data);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    Clock::time_point t0 = Clock::now();
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    Paint(box);
    if (paste) {
      t0 = Clock::now();
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      Paint(box);
    }
    times.push_back(Seconds(t0));
    state.SetIterationTime(times.back());
  }
  Report(state, times);
}

template <typename F, typename... A>
void Add(const std::string& name, int iterations, benchmark::TimeUnit unit, F f, A... args) {
  benchmark::RegisterBenchmark(name.c_str(), f, args...)
      ->UseManualTime()
      ->Iterations(iterations)
      ->Unit(unit);
}

const bool registered = [] {
  const std::pair<const char*, double> places[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}};
  // The reference: a 1 KB page.
  for (const auto& [label, where] : places)
    Add("BM_BigKey/short-1KB/" + std::string(label), 200, benchmark::kMillisecond, Key, std::string("short"),
        qsizetype(1024), where);
  for (const qsizetype size : {5 * kMB, 20 * kMB, 50 * kMB}) {
    const int opens = size > 20 * kMB ? 3 : 5;
    for (const std::string& shape : ShapeNames()) {
      const std::string page = shape + "-" + Label(size);
      Add("BM_BigOpen/" + page, opens, benchmark::kMillisecond, OpenPage, shape, size);
      for (const auto& [label, where] : places)
        Add("BM_BigKey/" + page + "/" + label, 60, benchmark::kMillisecond, Key, shape, size, where);
      Add("BM_BigUndo/" + page, 20, benchmark::kMillisecond, UndoAtEnd, shape, size);
      Add("BM_BigFirstKey/" + page, opens, benchmark::kMillisecond, FirstKey, shape, size);
      if (shape == "short" || shape == "oneline") {
        Add("BM_BigCut/" + page, 3, benchmark::kMillisecond, CutPaste, shape, size, false);
        Add("BM_BigPaste/" + page, 3, benchmark::kMillisecond, CutPaste, shape, size, true);
      }
    }
  }
  return true;
}();

// ---------------------------------------------------------------- memory

// A value of /proc/self/status in bytes ("VmRSS", "VmHWM").
qint64 Status(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(key.size())) * 1024;
  }
  return 0;
}

void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

}  // namespace

int MemoryProbe(const char* path) {
  Form1& w = Window();
  RichTextBox* box = w.rtb1();
  const qint64 fileBytes = QFileInfo(QString::fromLocal8Bit(path)).size();
  malloc_trim(0);
  const qint64 base = Status("VmRSS");
  ResetPeak();
  auto t0 = Clock::now();
  {
    TextFileResult file = ReadTextFile(QString::fromLocal8Bit(path));
    box->SetText(std::move(file.text));
  }
  ColorDocument(box);
  Paint(box);
  Settle();
  const double openMs = Seconds(t0) * 1000.0;
  const qint64 openPeak = Status("VmHWM") - base;
  const qint64 held = Status("VmRSS") - base;
  t0 = Clock::now();
  QTest::keyClick(box, 'x');
  Paint(box);
  const double keyMs = Seconds(t0) * 1000.0;
  const qint64 keyPeak = Status("VmHWM") - base;
  // Select all, cut and paste, twice: what each cycle leaves held.
  qint64 cycles[2] = {0, 0};
  if (fileBytes <= 10 * kMB) {
    for (qint64& grown : cycles) {
      const qint64 before = Status("VmRSS");
      QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      Paint(box);
      grown = Status("VmRSS") - before;
    }
  }
  std::printf("%lld %lld %lld %lld %lld %lld %.1f %.2f %lld\n", (long long)fileBytes, (long long)openPeak,
              (long long)held, (long long)keyPeak, (long long)cycles[0], (long long)cycles[1], openMs, keyMs,
              (long long)box->Buffer().UndoBytes());
  return 0;
}

int MemoryTable(const char* self) {
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  std::printf("%-16s %10s %11s %11s %13s %13s %13s %10s %10s %11s\n", "page", "bytes", "open B/B", "held B/B",
              "1st key B/B", "cycle1 MB", "cycle2 MB", "undo MB", "open ms", "1st key ms");
  for (const qsizetype size : {5 * kMB, 50 * kMB}) {
    for (const std::string& shape : ShapeNames()) {
      const QString path = dir.filePath(QString::fromStdString(shape + ".html"));
      {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(GenerateShape(shape, size).toLatin1()) < 0) return 1;
      }
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QString::fromLocal8Bit(self), {QStringLiteral("--memory-probe"), path});
      if (!child.waitForFinished(30 * 60 * 1000)) {
        std::printf("%-16s did not finish\n", (shape + "-" + Label(size)).c_str());
        continue;
      }
      long long bytes = 0, open = 0, held = 0, key = 0, c1 = 0, c2 = 0, undo = 0;
      double openMs = 0, keyMs = 0;
      const QByteArray out = child.readAllStandardOutput();
      if (std::sscanf(out.constData(), "%lld %lld %lld %lld %lld %lld %lf %lf %lld", &bytes, &open, &held, &key,
                      &c1, &c2, &openMs, &keyMs, &undo) != 9 || bytes == 0) {
        std::printf("%-16s failed (exit %d)\n", (shape + "-" + Label(size)).c_str(), child.exitCode());
        continue;
      }
      const double b = double(bytes);
      std::printf("%-16s %10lld %11.2f %11.2f %13.2f %13.1f %13.1f %10.1f %10.0f %11.2f\n",
                  (shape + "-" + Label(size)).c_str(), bytes, open / b, held / b, key / b, c1 / double(kMB),
                  c2 / double(kMB), undo / double(kMB), openMs, keyMs);
      std::fflush(stdout);
      QFile::remove(path);
    }
  }
  std::printf("\nopen B/B: peak memory while reading, putting in, colouring and painting the page, over\n"
              "  what the process held before, per byte of file. held: what stays after opening.\n"
              "1st key: the peak after the first key typed at the start. cycle: memory a select-all,\n"
              "  Ctrl+X, Ctrl+V cycle leaves held (pages up to 10 MB); undo: what the undo history counts\n"
              "  after both. Each page in a fresh process.\n");
  return 0;
}
