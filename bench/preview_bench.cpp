// The preview of a 5 MB document, from the command to the page loaded, beside
// the same web engine loading the same file directly; and the command's own
// work, the write of the working file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include "app/mainer.h"
#include "controls/rich_text_box.h"
#include "controls/web_view.h"
#include "editor/document_window.h"
#include "editor/file_commands.h"
#include "page_generator.h"
#include "preview/preview_command.h"
#include "preview/preview_window.h"
#include "services/app_folder.h"
#include "services/scripted_questions.h"
#include "services/working_files.h"

namespace {

constexpr qsizetype kDocumentBytes = 5 * 1024 * 1024;

void WaitIdle(const WebView& view) {
  while (view.Busy()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The running program with one document window holding the 5 MB page.
struct Program {
  QTemporaryDir dir;
  ScriptedQuestions questions;
  Mainer* main = nullptr;
  Program() {
    AppFolder::Set(dir.path());
    SetQuestions(&questions);
    main = new Mainer;
    main->Load();
    main->showMaximized();
    QApplication::setActiveWindow(main);
    NewestDocumentWindow()->rtb1()->SetText(GeneratePage(kDocumentBytes, false));
    QCoreApplication::processEvents();
  }
};

Program& TheProgram() {
  static Program* program = new Program;
  return *program;
}

void PreviewCommandToLoaded(benchmark::State& state) {
  Program& p = TheProgram();
  QMdiSubWindow* document = NewestDocumentWindow();
  for (auto _ : state) {
    state.PauseTiming();
    p.main->MdiArea()->setActiveSubWindow(document);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    PreviewCommand();
    WaitIdle(*PreviewWindow(false)->brwWebBrowser());
  }
  state.SetBytesProcessed(state.iterations() * kDocumentBytes);
}

void PreviewFileWrite(benchmark::State& state) {
  Program& p = TheProgram();
  p.main->MdiArea()->setActiveSubWindow(NewestDocumentWindow());
  for (auto _ : state) WritePreviewFile();
  state.SetBytesProcessed(state.iterations() * kDocumentBytes);
}

// The same engine, the same file, the same size of view: no program around it.
void EngineLoadsTheFile(benchmark::State& state) {
  Program& p = TheProgram();
  p.main->MdiArea()->setActiveSubWindow(NewestDocumentWindow());
  WritePreviewFile();
  const QString file = p.dir.filePath(QStringLiteral("direct.html"));
  QFile::remove(file);
  QFile::copy(WorkingFilePath(WorkingFile::Preview), file);
  WebView view;
  const frmBrowser* preview = PreviewWindow(false);
  view.resize(preview ? preview->brwWebBrowser()->size() : QSize(1000, 700));
  view.show();
  for (auto _ : state) {
    view.Navigate(file);
    WaitIdle(view);
  }
  state.SetBytesProcessed(state.iterations() * kDocumentBytes);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("BM_PreviewCommand/lines-5MB", PreviewCommandToLoaded)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_PreviewEngineLoad/lines-5MB", EngineLoadsTheFile)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("BM_PreviewFileWrite/lines-5MB", PreviewFileWrite)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();

}  // namespace
