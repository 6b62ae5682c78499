/*
 * Drives the program's real main window from a script of actions and prints what the script asks
 * for. Each script line names an action in a static table. RunLine looks the action up and runs
 * it, then settles the event queue, waits for busy web views and checks the scripted question
 * queue for failures. Actions find windows and controls by object name, searching the visible
 * top-level widgets and then the main window's MDI area, and they write escaped results to out_.
 * Every failure goes through fail(), which writes to err_ and returns false, so Run stops at the
 * first failing line with exit code 1. Queued answers left unused at the end also give 1.
 */
#include "driver.h"

#include <QApplication>
#include <QPointer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

#include "services/app_folder.h"
#include "app/mainer.h"
#include "services/document_host.h"
#include "controls/clipboard.h"
#include "controls/rich_text_box.h"
#include "controls/web_engine_setup.h"
#include "controls/web_view.h"
#include "files/text_file.h"
#include "preview/preview_window.h"

// The sandbox is switched off only when the effective user is root. The Chromium flags are set
// only when the variable is empty, so flags the caller already exported replace this whole list
// rather than adding to it.
void PrepareHeadlessWebEngine() {
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-gpu --disable-background-networking --disable-component-update --disable-sync "
            "--no-first-run --disable-quic");
  // The engine's note of its start-up parameters is no news to a script or a test.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
  PrepareWebEngine();
}

// Each character is handled once, so escaping the backslash keeps the output unambiguous. A real
// line feed becomes the two characters \n, while a backslash followed by n becomes \\n. Tabs and
// every other character pass through unchanged.
QString EscapeForDump(const QString& text) {
  QString out;
  // Each escape adds one character, so the input length is a lower bound for the output.
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == u'\\') out += QStringLiteral("\\\\");
    else if (c == u'\r') out += QStringLiteral("\\r");
    else if (c == u'\n') out += QStringLiteral("\\n");
    else out += c;
  }
  return out;
}

// If the folder exists, even with a single entry, it is left untouched. Otherwise the regular
// files directly beside the executable are copied into it; subfolders are not copied.
void PrepareAppFolder(const QString& dir) {
  QDir target(dir);
  // QDir reads the disk when asked, so isEmpty below sees the folder that mkpath just made.
  if (!target.exists()) QDir().mkpath(dir);
  if (!target.isEmpty()) return;
  const QDir install(QCoreApplication::applicationDirPath());
  for (const QFileInfo& f : install.entryInfoList(QDir::Files)) {
    // Executables stay behind, so the program and its tools are never copied into the folder.
    if (f.isExecutable()) continue;
    const QString name = f.fileName();
    // The settings file is skipped, as is any file whose name begins with "temp".
    if (name == QString::fromUtf16(kSettingsFileName) || name.startsWith(QStringLiteral("temp"))) continue;
    QFile::copy(f.absoluteFilePath(), target.filePath(name));
  }
}

namespace {

// Wraps the escaped text in double quotes, so a value with a line break still prints on one line.
QString Quoted(const QString& s) { return u'"' + EscapeForDump(s) + u'"'; }

// WINDOW.CONTROL: a top-level window by its name (or a window inside the main
// window), then a control in it by its name.
QWidget* FindControl(const QString& path) {
  // The split is at the first dot, so "A.B.C" looks for a window named "A" and a control named
  // "B.C". A missing dot or a leading dot gives null.
  const qsizetype dot = path.indexOf(u'.');
  if (dot <= 0) return nullptr;
  const QString windowName = path.left(dot), controlName = path.mid(dot + 1);
  QList<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == windowName && w->isVisible()) windows << w;
  // The main window is searched only when no visible top-level window has the name. The active
  // child window comes first, then any descendant of the main window with that name, visible or
  // not. A window listed twice does no harm, because the first match returns.
  if (windows.isEmpty()) {
    if (auto* main = dynamic_cast<Mainer*>(Host())) {
      if (QMdiSubWindow* active = main->MdiArea()->currentSubWindow(); active && active->objectName() == windowName)
        windows << active;
      for (QWidget* w : main->findChildren<QWidget*>(windowName)) windows << w;
    }
  }
  // findChild searches the whole subtree, and the first window that holds a matching control wins.
  for (QWidget* w : windows) {
    if (QWidget* c = w->findChild<QWidget*>(controlName)) return c;
  }
  return nullptr;
}

// The program's other top-level windows of that name (the designer, the
// cleaner), shown or hidden, in the order they were made.
QList<QWidget*> TopLevelWindows(const QString& name) {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isWindow()) found << w;
  return found;
}

// The main window's child windows on the screen, in creation order (a hidden
// preview window is not among them).
QList<QMdiSubWindow*> ShownChildWindows(Mainer* main) {
  QList<QMdiSubWindow*> shown;
  // Creation order keeps the numbers of "dump windows" and "activate" in step with each other.
  for (QMdiSubWindow* w : main->MdiArea()->subWindowList(QMdiArea::CreationOrder))
    if (!w->isHidden()) shown << w;
  return shown;
}

// An open window by name: a top-level window, or a child window of the main window.
QWidget* OpenWindow(Mainer* main, const QString& name) {
  // Without this check, an unnamed window could match an empty name.
  if (name.isEmpty()) return nullptr;
  // Visible top-level windows are tried before the main window's child windows.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) return w;
  for (QMdiSubWindow* w : main->MdiArea()->subWindowList())
    if (w->objectName() == name && w->isVisible()) return w;
  return nullptr;
}

// The first cast that succeeds decides the result. A widget of any other type gives an empty
// string, the same as an empty control.
QString ControlText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* r = qobject_cast<RichTextBox*>(w)) return r->Text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
  if (auto* v = qobject_cast<WebView*>(w)) return v->LocationURL();
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items.join(u'\n');
  }
  return {};
}

// A picture of the window once what it shows has settled: a web view draws
// its page some time after the load has ended, so the window is taken again
// until two pictures a short while apart agree (or a few seconds have passed).
QPixmap SettledGrab(QWidget* w) {
  // With 200 ms steps and a 5000 ms cap, there are at most about 25 extra grabs. A window that
  // holds no web view returns its first grab at once.
  constexpr int kSettleStepMs = 200;
  constexpr int kSettleMaxMs = 5000;
  QPixmap last = w->grab();
  bool showsPage = false;
  // Only web views inside this window count; a page in another window does not delay the grab.
  for (const WebView* v : WebView::All()) showsPage = showsPage || w->isAncestorOf(v);
  if (!showsPage) return last;
  const QDeadlineTimer deadline(kSettleMaxMs);
  while (!deadline.hasExpired()) {
    // A local event loop lets the page paint during the pause. The timer's context is the loop, so
    // its quit cannot reach a loop that no longer exists.
    QEventLoop pause;
    QTimer::singleShot(kSettleStepMs, &pause, &QEventLoop::quit);
    pause.exec();
    QPixmap now = w->grab();
    // Pixmaps are compared as images, pixel by pixel.
    if (now.toImage() == last.toImage()) break;
    last = std::move(now);
  }
  return last;
}

// The address space the process holds now (VmSize), in bytes; -1 unknown.
qint64 AddressSpaceBytes() {
  // Example: a line "VmSize:   123456 kB" gives 123456 × 1024 = 126418944 bytes. Without such a
  // line the result is -1.
  const TextFileResult status = ReadTextFile(QStringLiteral("/proc/self/status"));
  // Built once. MultilineOption lets ^ match at the start of every line of the status text, not
  // only the first.
  static const QRegularExpression line(QStringLiteral("^VmSize:\\s*(\\d+)\\s*kB"),
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(status.text);
  return m.hasMatch() ? m.captured(1).toLongLong() * 1024 : -1;
}

// With nothing focused, keys go to the main window, so they are still delivered.
QWidget* KeyTarget(Mainer* main) {
  if (QWidget* w = QApplication::focusWidget()) return w;
  return main;
}

}  // namespace

// A friend of Driver, so the actions can reach out_, main_, questions_ and fail(). The name is
// matched exactly against the first word of a line. The argument and help strings are used only by
// Help. A run returns false only after reporting through fail().
struct DriverActions {
  using Run = std::function<bool(Driver&, const QString& arg)>;
  struct Action {
    QString name;
    QString argument;  // what follows the name, for the help text; "" for none
    QString help;
    Run run;
  };

  // Queueing never fails; Run reports any answer still pending when the script ends.
  static bool Queue(Driver& d, QueuedAnswer a) {
    d.questions_.Queue(std::move(a));
    return true;
  }

  // The order of the tests matters. "caption" is matched exactly before the "caption " prefix, and
  // the "file " and "window " prefixes come before the catch-all dot test. So "file notes.txt"
  // reads a file instead of looking for a control.
  static bool Dump(Driver& d, const QString& what) {
    // The document is fetched for every item, but only text, colours and selection fail without
    // one.
    RichTextBox* doc = ActiveDocument();
    if (what == u"text") {
      if (!doc) return d.fail(QStringLiteral("dump text: no document window is active"));
      d.out_ << EscapeForDump(doc->Text()) << '\n';
    } else if (what == u"colours") {
      if (!doc) return d.fail(QStringLiteral("dump colours: no document window is active"));
      const TextBuffer& b = doc->Buffer();
      // Prints one line per run of equal colour: start, length, colour ("-" for none). Example:
      // the colours [none, none, 3, 3, 3] print "0 2 -" and "2 3 3". Reaching i == Size closes the
      // last run. An empty buffer prints nothing.
      qsizetype start = 0;
      for (qsizetype i = 1; i <= b.Size(); ++i) {
        if (i == b.Size() || b.ColourAt(i) != b.ColourAt(start)) {
          const Colour c = b.ColourAt(start);
          d.out_ << start << ' ' << (i - start) << ' '
                 << (c == TextBuffer::kNoColour ? QStringLiteral("-") : QString::number(c)) << '\n';
          start = i;
        }
      }
    } else if (what == u"caption") {
      d.out_ << d.main_->ShownCaption() << '\n';
    } else if (what.startsWith(u"caption ")) {
      // The window name is what follows "caption ", eight characters in.
      QWidget* w = OpenWindow(d.main_.get(), what.mid(8));
      if (!w) return d.fail(QStringLiteral("dump: no open window \"%1\"").arg(what.mid(8)));
      d.out_ << w->windowTitle() << '\n';
    } else if (what == u"shown") {
      QStringList names;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != d.main_.get() && !w->objectName().isEmpty()) names << w->objectName();
      names.sort();
      for (const QString& name : names) d.out_ << name << '\n';
    } else if (what == u"windows") {
      QMdiSubWindow* active = d.main_->MdiArea()->currentSubWindow();
      // "* " marks the active child window. The list order is the numbering that "activate" uses.
      for (QMdiSubWindow* w : ShownChildWindows(d.main_.get()))
        d.out_ << (w == active ? "* " : "  ") << Quoted(w->windowTitle()) << '\n';
    } else if (what.startsWith(QStringLiteral("file "))) {
      // A missing file prints "(no file)" and succeeds, so a script can check that a file is
      // absent. Only a file that exists but cannot be read fails.
      const QString path = AppFolder::Path(what.mid(5));
      if (!QFileInfo(path).isFile()) {
        d.out_ << "(no file)\n";
      } else {
        const TextFileResult file = ReadTextFile(path);
        if (!file.ok) return d.fail(QStringLiteral("dump file: ") + file.error);
        d.out_ << EscapeForDump(file.text) << '\n';
      }
    } else if (what.startsWith(QStringLiteral("window "))) {
      const QList<QWidget*> windows = TopLevelWindows(what.mid(7));
      // No such window prints "(no window)" and still succeeds.
      if (windows.isEmpty()) d.out_ << "(no window)\n";
      for (QWidget* w : windows) {
        d.out_ << (w->isVisible() ? "shown" : "hidden") << (w->isMaximized() ? " maximised " : " ")
               << Quoted(w->windowTitle()) << '\n';
      }
    } else if (what.contains(u'.')) {
      QWidget* w = FindControl(what);
      if (!w) return d.fail(QStringLiteral("dump: no control \"%1\"").arg(what));
      // A list prints one escaped item per line. Any other control prints its text as one escaped
      // line.
      if (qobject_cast<QListWidget*>(w)) {
        const QStringList items = ControlText(w).split(u'\n');
        for (const QString& item : items) d.out_ << EscapeForDump(item) << '\n';
      } else {
        d.out_ << EscapeForDump(ControlText(w)) << '\n';
      }
    } else if (what == u"preview") {
      // The caption, whether it is on the screen, and what its view was last asked to show.
      frmBrowser* preview = PreviewWindow(false);
      // Without a preview window the action prints "none" and succeeds.
      if (!preview) {
        d.out_ << "none\n";
        return true;
      }
      d.out_ << Quoted(preview->windowTitle()) << (preview->isVisible() ? " shown" : " hidden")
             << (preview->MaximisedWhenShown() ? " maximised " : " normal ")
             << Quoted(preview->brwWebBrowser()->RequestedLocation()) << '\n';
    } else if (what == u"selection") {
      if (!doc) return d.fail(QStringLiteral("dump selection: no document window is active"));
      d.out_ << doc->SelStart() << ' ' << doc->SelLength() << '\n';
    } else if (what == u"clipboard") {
      d.out_ << EscapeForDump(ClipboardText()) << '\n';
    } else if (what == u"asked") {
      // One line per question asked so far: its kind, its quoted title and its quoted text.
      for (const AskedQuestion& q : d.questions_.Asked()) {
        d.out_ << q.kind << ' ' << Quoted(q.title) << ' ' << Quoted(q.text) << '\n';
      }
    } else {
      return d.fail(QStringLiteral("dump: unknown item \"%1\"").arg(what));
    }
    return true;
  }

  // Built on the first call and shared by RunLine and Help. The order here is the order of the
  // help text.
  static const std::vector<Action>& Table() {
    static const std::vector<Action> table = {
        {"menu", "NAME|WINDOW.NAME", "run the menu item with that item name (of the main window, or of another open window)",
         [](Driver& d, const QString& a) {
           // The main window's item is looked up first. An argument with a window part before a
           // dot replaces that result with the named window's action, so "A.B" is always resolved
           // inside window A.
           QAction* item = d.main_->MenuItem(a);
           if (const qsizetype dot = a.indexOf(u'.'); dot > 0) {
             QWidget* window = OpenWindow(d.main_.get(), a.left(dot));
             item = window ? window->findChild<QAction*>(a.mid(dot + 1)) : nullptr;
           }
           if (!item) return d.fail(QStringLiteral("menu: no item named \"%1\"").arg(a));
           if (item->menu()) return d.fail(QStringLiteral("menu: \"%1\" opens a submenu").arg(a));
           item->trigger();
           return true;
         }},
        {"key", "COMBO", "send a key to the focused widget (Ctrl+3, Shift+Return, F12, Escape)",
         [](Driver& d, const QString& a) {
           // Only the first key of a sequence is sent: "Ctrl+K, Ctrl+C" sends Ctrl+K alone.
           const QKeySequence seq = QKeySequence::fromString(a, QKeySequence::PortableText);
           if (seq.isEmpty() || seq[0].key() == Qt::Key_unknown)
             return d.fail(QStringLiteral("key: cannot read \"%1\"").arg(a));
           QTest::keyClick(KeyTarget(d.main_.get()), seq[0].key(), seq[0].keyboardModifiers());
           return true;
         }},
        {"type", "TEXT", "type the rest of the line, character by character",
         [](Driver& d, const QString& a) {
           for (QChar c : a) {
             // The key code is the character in upper case, and the text is the character itself:
             // 'a' is sent as Qt::Key_A with text "a". No Shift is sent. Only one separating space
             // is removed, so "type  x" types " x".
             const auto key = Qt::Key(c.toUpper().unicode());
             QTest::sendKeyEvent(QTest::Click, KeyTarget(d.main_.get()), key, QString(c), Qt::NoModifier);
           }
           return true;
         }},
        {"answer", "TEXT", "queue a text for the next input box",
         [](Driver& d, const QString& a) { return Queue(d, {QueuedAnswer::Text, a, 0}); }},
        {"answer-yes", "", "queue Yes for the next message box",
         [](Driver& d, const QString&) { return Queue(d, {QueuedAnswer::Yes, {}, 0}); }},
        {"answer-no", "", "queue No",
         [](Driver& d, const QString&) { return Queue(d, {QueuedAnswer::No, {}, 0}); }},
        {"answer-ok", "", "queue OK",
         [](Driver& d, const QString&) { return Queue(d, {QueuedAnswer::Ok, {}, 0}); }},
        {"answer-cancel", "", "queue Cancel (also cancels a file, font or colour dialog)",
         [](Driver& d, const QString&) { return Queue(d, {QueuedAnswer::Cancel, {}, 0}); }},
        {"choose-file", "PATH", "queue a file for the next open or save dialog",
         [](Driver& d, const QString& a) { return Queue(d, {QueuedAnswer::File, a, 0}); }},
        {"choose-font", "NAME", "queue a font face for the next font dialog",
         [](Driver& d, const QString& a) { return Queue(d, {QueuedAnswer::Font, a, 0}); }},
        {"choose-colour", "N", "queue a colour (decimal 0x00BBGGRR) for the next colour dialog",
         [](Driver& d, const QString& a) {
           bool ok = false;
           const uint n = a.toUInt(&ok);
           // The value is read as decimal and must fit in 24 bits (0 to 16777215). In 0x00BBGGRR,
           // 255 is pure red. "0xFF" fails.
           if (!ok || n > 0xFFFFFF) return d.fail(QStringLiteral("choose-colour: not a colour: \"%1\"").arg(a));
           return Queue(d, {QueuedAnswer::ColourValue, {}, n});
         }},
        {"select", "[WINDOW.CONTROL] START LENGTH", "select text in the active document (or in that text box)",
         [](Driver& d, const QString& a) {
           // An optional first word with a dot names a control, which must be a RichTextBox; any
           // other control leaves doc null and the action fails. Numbers that do not parse become
           // 0.
           QStringList parts = a.split(u' ', Qt::SkipEmptyParts);
           RichTextBox* doc = ActiveDocument();
           if (!parts.isEmpty() && parts[0].contains(u'.')) doc = qobject_cast<RichTextBox*>(FindControl(parts.takeFirst()));
           if (!doc || parts.size() != 2) return d.fail(QStringLiteral("select: needs a document and START LENGTH"));
           doc->SetSelStart(parts[0].toLongLong());
           doc->SetSelLength(parts[1].toLongLong());
           return true;
         }},
        {"activate", "N", "make the Nth window that dump windows lists (in creation order, from 1) the active one",
         [](Driver& d, const QString& a) {
           const auto windows = ShownChildWindows(d.main_.get());
           // A word that is not a number gives 0, which the range check rejects. Numbering starts
           // at 1.
           const int n = a.toInt();
           if (n < 1 || n > windows.size()) return d.fail(QStringLiteral("activate: no window %1").arg(a));
           d.main_->MdiArea()->setActiveSubWindow(windows[n - 1]);
           return true;
         }},
        {"close", "main|document|WINDOW",
         "close the main window, the active document window, or another open window by name, with its close box",
         [](Driver& d, const QString& a) {
           // "document" with no active child window falls through to a search for a window
           // literally named "document". close() sends a close event, as the close box would.
           if (a == u"main") d.main_->close();
           else if (a == u"document" && d.main_->MdiArea()->currentSubWindow())
             d.main_->MdiArea()->currentSubWindow()->close();
           else if (QWidget* w = OpenWindow(d.main_.get(), a)) w->close();
           else return d.fail(QStringLiteral("close: main, document (with one open) or an open window's name"));
           return true;
         }},
        {"click", "WINDOW.CONTROL",
         "click a button; a toolbar button by its key (Form1.Bold on the active document, frmBrowser.Back)",
         [](Driver& d, const QString& a) {
           // A missing control gives null, and the cast of null fails the action.
           auto* b = qobject_cast<QAbstractButton*>(FindControl(a));
           if (!b) return d.fail(QStringLiteral("click: no button \"%1\"").arg(a));
           b->click();
           return true;
         }},
        {"dblclick", "WINDOW.CONTROL N", "double-click item N (counted from 1) of a list",
         [](Driver& d, const QString& a) {
           // The last word is the item number. Example: "frmX.lst 3" double-clicks list->item(2).
           // Without a space, ok stays false, so the action fails once the list is found.
           const qsizetype space = a.lastIndexOf(u' ');
           const QString path = space < 0 ? a : a.left(space);
           bool ok = false;
           const int n = space < 0 ? 0 : a.mid(space + 1).toInt(&ok);
           auto* list = qobject_cast<QListWidget*>(FindControl(path));
           if (!list) return d.fail(QStringLiteral("dblclick: no list \"%1\"").arg(path));
           if (!ok || n < 1 || n > list->count())
             return d.fail(QStringLiteral("dblclick: \"%1\" has no item \"%2\"").arg(path, a.mid(space + 1)));
           QListWidgetItem* item = list->item(n - 1);
           // Scrolling first puts the item's rectangle inside the viewport, so the clicks land on
           // it.
           list->scrollToItem(item);
           const QPoint at = list->visualItemRect(item).center();
           // As the platform delivers it: press, release, double-click, release.
           QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
           QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
           QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
           return true;
         }},
        {"set", "WINDOW.CONTROL TEXT", "set the text of a text box",
         [](Driver& d, const QString& a) {
           // Everything after the first space is the text, spaces included. With no text, the box
           // is emptied.
           const qsizetype space = a.indexOf(u' ');
           const QString path = space < 0 ? a : a.left(space);
           const QString text = space < 0 ? QString() : a.mid(space + 1);
           QWidget* w = FindControl(path);
           if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
           else if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(text);
           else if (auto* r = qobject_cast<RichTextBox*>(w)) r->SetText(text);
           else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(text);
           else return d.fail(QStringLiteral("set: no text box \"%1\"").arg(path));
           return true;
         }},
        {"clipboard", "TEXT", "put a text on the clipboard",
         [](Driver&, const QString& a) {
           // An empty argument puts an empty text on the clipboard.
           SetClipboardText(a);
           return true;
         }},
        {"dump", "text|colours|selection|caption [WINDOW]|windows|shown|preview|asked|clipboard|WINDOW.CONTROL|file NAME|window NAME",
         "print what is asked for; caption WINDOW: another open window's caption; shown: the open top-level "
         "windows besides the main window, by name; preview prints the preview window's caption, shown or "
         "hidden, maximised or normal, and the location its view was last asked to show (none without the "
         "window); WINDOW.CONTROL prints a control's text (a list: its items; a web view: the address it shows); "
         "file NAME a file of the application folder, escaped as text is; window NAME each top-level window of "
         "that name: shown or hidden, maximised, caption",
         Dump},
        {"limit-memory", "BYTES", "from now on let the program take at most BYTES more memory (address space)",
         [](Driver& d, const QString& a) {
           bool ok = false;
           // Example: with 500 MB in use, "limit-memory 104857600" sets both the soft and the hard
           // limit to 600 MB. An unprivileged process cannot raise a lowered hard limit again.
           const qint64 more = a.toLongLong(&ok);
           if (!ok || more < 0) return d.fail(QStringLiteral("limit-memory: not a number of bytes: \"%1\"").arg(a));
           const qint64 now = AddressSpaceBytes();
           if (now < 0) return d.fail(QStringLiteral("limit-memory: cannot read /proc/self/status"));
           const rlimit limit{rlim_t(now + more), rlim_t(now + more)};
           if (setrlimit(RLIMIT_AS, &limit) != 0) return d.fail(QStringLiteral("limit-memory: not allowed"));
           return true;
         }},
        {"shot", "FILE", "save a PNG of the main window",
         [](Driver& d, const QString& a) {
           // A PNG that cannot be written fails the action.
           if (!SettledGrab(d.main_.get()).save(a, "PNG")) return d.fail(QStringLiteral("shot: cannot write \"%1\"").arg(a));
           return true;
         }},
        {"shot-window", "WINDOW FILE", "save a PNG of another open window",
         [](Driver& d, const QString& a) {
           // The window name is the first word and the file is the rest. Without a space, the
           // space > 0 test matches no window, so the action fails. Only top-level windows are
           // searched, not the main window's child windows.
           const qsizetype space = a.indexOf(u' ');
           const QString name = a.left(space), file = a.mid(space + 1);
           for (QWidget* w : QApplication::topLevelWidgets()) {
             if (space > 0 && w->objectName() == name && w->isVisible()) {
               if (!SettledGrab(w).save(file, "PNG")) return d.fail(QStringLiteral("shot-window: cannot write \"%1\"").arg(file));
               return true;
             }
           }
           return d.fail(QStringLiteral("shot-window: no open window \"%1\"").arg(name));
         }},
    };
    return table;
  }
};

// The application folder is filled and set before the main window exists. Dialogs are routed to
// questions_. The main window's end-of-program hook only sets ended_, which RunLine then reports
// and honours.
Driver::Driver(const QString& appDir, QTextStream& out, QTextStream& err) : out_(out), err_(err) {
  PrepareAppFolder(appDir);
  AppFolder::Set(appDir);
  SetQuestions(&questions_);
  Mainer::EndProcess() = [this] { ended_ = true; };
  main_ = std::make_unique<Mainer>();
  main_->Load();
  // The whole screen even where no window manager maximises windows.
  if (const QScreen* screen = main_->screen()) main_->setGeometry(screen->availableGeometry());
  main_->showMaximized();
  QApplication::setActiveWindow(main_.get());
  // Lets the shown window handle its pending events before the first script line runs.
  settle();
}

Driver::~Driver() {
  // The other windows go first, as they do when the program ends, so that no
  // web page outlives the main window and the web engine. Deleting one may
  // take others with it, so each is looked at only when its turn comes.
  QList<QPointer<QWidget>> open;
  // QPointer turns null when a window is deleted along with another one, which the loop below
  // checks.
  for (QWidget* w : QApplication::topLevelWidgets()) open << w;
  for (const QPointer<QWidget>& w : open)
    if (w && !w->parentWidget() && w != main_.get()) delete w.data();
  main_.reset();
  // Unregisters the queue before the questions_ member itself is destroyed.
  SetQuestions(nullptr);
}

// processEvents does not run deleteLater requests. The explicit DeferredDelete pass removes
// windows closed during an action before the next line searches for windows by name.
void Driver::settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns at once when no view is busy. Otherwise it polls every 10 ms until none is busy or the
// deadline passes, then settles and checks once more. The default deadline of 60000 ms reports as
// "60 seconds".
bool Driver::waitForPages() {
  auto busy = [] {
    for (const WebView* view : WebView::All())
      if (view->Busy()) return true;
    return false;
  };
  if (!busy()) return true;
  const QDeadlineTimer deadline(pageDeadlineMs_);
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!busy() || deadline.hasExpired()) loop.quit();
  });
  poll.start(kPagePollMs);
  loop.exec();
  settle();
  if (busy()) {
    return fail(QStringLiteral("a page was still loading after %1 seconds").arg(pageDeadlineMs_ / 1000));
  }
  return true;
}

// Always returns false, so callers can write "return d.fail(...)". err_ is flushed at once, so the
// message appears before later output.
bool Driver::fail(const QString& message) {
  err_ << "varnello-drive: " << message << '\n';
  err_.flush();
  return false;
}

// A trailing CR is removed, so scripts with CRLF line ends work. Blank lines and # comments
// succeed even after the program has ended. The action name is the text before the first space.
bool Driver::RunLine(const QString& raw) {
  QString line = raw;
  if (line.endsWith(u'\r')) line.chop(1);
  if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#')) return true;
  if (ended_) return fail(QStringLiteral("the program has ended; \"%1\" cannot run").arg(line));
  const qsizetype space = line.indexOf(u' ');
  const QString name = space < 0 ? line : line.left(space);
  const QString arg = space < 0 ? QString() : line.mid(space + 1);
  for (const auto& action : DriverActions::Table()) {
    if (action.name != name) continue;
    if (!action.run(*this, arg)) return false;
    settle();
    if (!waitForPages()) return false;
    if (!questions_.Failures().isEmpty()) {
      for (const QString& f : questions_.Failures()) fail(QStringLiteral("unanswered question: ") + f);
      return false;
    }
    // "program ended" is printed on the line whose action ended the program. Any later action line
    // fails at the ended_ check.
    if (ended_) out_ << "program ended\n";
    out_.flush();
    return true;
  }
  return fail(QStringLiteral("unknown action \"%1\"").arg(name));
}

// Every line is counted, blank and comment lines included, so the number in a failure message
// matches the script file.
int Driver::Run(QTextStream& script) {
  int number = 0;
  while (!script.atEnd()) {
    const QString line = script.readLine();
    ++number;
    if (!RunLine(line)) {
      fail(QStringLiteral("stopped at line %1: %2").arg(number).arg(line));
      return 1;
    }
  }
  if (!questions_.Pending().empty()) {
    fail(QStringLiteral("%1 queued answer(s) were never used").arg(questions_.Pending().size()));
    return 1;
  }
  return 0;
}

// Lists the actions in table order, each with its argument form and help text.
QString Driver::Help() {
  QString text = QStringLiteral(
      "usage: varnello-drive --app-dir DIR [--page-deadline SECONDS] [SCRIPT]\n"
      "After every action the web views load until none is busy; a page still loading after SECONDS (60)\n"
      "stops the script.\nActions, one a line:\n");
  for (const auto& a : DriverActions::Table()) {
    text += QStringLiteral("  %1 %2\n      %3\n").arg(a.name, a.argument, a.help);
  }
  return text;
}
