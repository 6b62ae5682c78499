#include "preview/designer_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <utility>

#include "controls/clipboard.h"
#include "controls/rich_text_box.h"
#include "controls/web_view.h"
#include "editor/edit_commands.h"
#include "files/text_file.h"
#include "housekeeping/cleaner_window.h"
#include "markup/generators.h"
#include "markup/sentence_builder.h"
#include "preview/designer_texts.h"
#include "services/app_folder.h"
#include "services/questions.h"
#include "services/working_files.h"

namespace {

constexpr int kOpenFlags = 4096;  // only an existing file
constexpr int kSaveFlags = 2;     // ask before overwriting
constexpr int kButtonIconSize = 20;

// What the export item runs (Form3::SetExportCommand).
std::function<void(Form3&)>& ExportCommand() {
  static std::function<void(Form3&)> command;
  return command;
}

// The window's layout is given in layout units, 15 to a pixel.
constexpr int Px(int units) { return units / 15; }
constexpr QRect Place(int left, int top, int width, int height) {
  return QRect(Px(left), Px(top), Px(width), Px(height));
}
constexpr QSize kDesignSize(Px(7485), Px(6435));

// A button whose caption wraps onto more lines when it is wider than the button.
class WrappingButton : public QToolButton {
 public:
  using QToolButton::QToolButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawComplexControl(QStyle::CC_ToolButton, option);
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    p.drawItemText(rect().adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap, palette(),
                   isEnabled(), text(), QPalette::ButtonText);
  }
};

QPointer<Form3>& Current() {
  static QPointer<Form3> window;
  return window;
}

QIcon DesignerIcon() {
  QIcon icon;
  for (int size : {16, 32}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x00, 0x00, 0x40));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    p.setPen(QColor(0xff, 0xff, 0x00));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(size * 3 / 4);
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("P"));
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

Form3::Form3(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QString(kDesignerCaption));
  setWindowIcon(DesignerIcon());
  setAttribute(Qt::WA_DeleteOnClose);
  BuildControls();
  BuildMenus();
  resize(kDesignSize);
  // The start text is the window's own, not a change: no preview is written for it.
  maper_->SetText(QString(kDesignerStartText));
  connect(maper_, &RichTextBox::textChanged, this, &Form3::LivePreview);
  maper_->setFocus();  // typing goes into the source box once the window is shown
}

Form3::~Form3() = default;

Form3* Form3::Instance() {
  if (!Current()) Current() = new Form3;
  return Current();
}

Form3* Form3::Existing() { return Current(); }

void Form3::SetExportCommand(std::function<void(Form3&)> command) { ExportCommand() = std::move(command); }

Form3* Form3::ShowWindow() {
  Form3* w = Instance();
  w->show();
  w->raise();
  w->activateWindow();
  return w;
}

void Form3::BuildControls() {
  // Controls keep their design places; nothing is laid out again on resizing.
  auto* area = new QWidget(this);
  setCentralWidget(area);
  auto button = [&](const char* name, const QString& caption, QRect place, const QIcon& picture) {
    QToolButton* b = picture.isNull() ? new WrappingButton(area) : new QToolButton(area);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setGeometry(place);
    if (!picture.isNull()) {
      b->setIcon(picture);
      b->setIconSize(QSize(kButtonIconSize, kButtonIconSize));
      b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    return b;
  };
  QStyle* s = style();
  QToolButton* newFile =
      button("Command1", QStringLiteral("New File"), Place(0, 0, 1695, 735), s->standardIcon(QStyle::SP_FileIcon));
  QToolButton* saveAs = button("Command2", QStringLiteral("Save As..."), Place(1680, 0, 1575, 735),
                               s->standardIcon(QStyle::SP_DialogSaveButton));
  const QIcon openPicture = s->standardIcon(QStyle::SP_DirClosedIcon);
  const QIcon openPressedPicture = s->standardIcon(QStyle::SP_DirOpenIcon);
  QToolButton* open = button("Command3", QStringLiteral("Open Existing File"), Place(3240, 0, 1575, 735), openPicture);
  QToolButton* clear = button("Command4", QStringLiteral("Clear Preview Buffer"), Place(4800, 0, 1335, 735), {});
  connect(open, &QToolButton::pressed, open, [open, openPressedPicture] { open->setIcon(openPressedPicture); });
  connect(open, &QToolButton::released, open, [open, openPicture] { open->setIcon(openPicture); });

  webBrowser1_ = new WebView(area);
  webBrowser1_->setObjectName(QStringLiteral("WebBrowser1"));
  webBrowser1_->setGeometry(Place(0, 720, 11895, 3975));

  maper_ = new RichTextBox(area);
  maper_->setObjectName(QStringLiteral("maper"));
  maper_->setGeometry(Place(0, 4680, 11775, 3615));
  maper_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  maper_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  maper_->SetDefaultTextColour(kSourceTextColour);
  maper_->SetBackgroundColour(kSourceBackColour);

  connect(newFile, &QToolButton::clicked, this, &Form3::NewPage);
  connect(saveAs, &QToolButton::clicked, this, &Form3::SavePageAs);
  connect(open, &QToolButton::clicked, this, &Form3::OpenPage);
  connect(clear, &QToolButton::clicked, this, &Form3::ClearPreview);
}

QAction* Form3::AddItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> command,
                        bool separatorBefore) {
  if (separatorBefore) menu->addSeparator();
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  connect(item, &QAction::triggered, this, [command = std::move(command)] { command(); });
  items_.insert(name, item);
  return item;
}

QMenu* Form3::AddMenu(QMenu* parent, const QString& caption, const QString& name) {
  QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  items_.insert(name, menu->menuAction());
  return menu;
}

void Form3::BuildMenus() {
  QMenu* file = AddMenu(nullptr, QStringLiteral("File"), QStringLiteral("file"));
  AddItem(file, QStringLiteral("New"), QStringLiteral("dghdfh"), [this] { NewPage(); });
  AddItem(file, QStringLiteral("Save As"), QStringLiteral("saver"), [this] { SavePageAs(); });
  AddItem(file, QStringLiteral("Open"), QStringLiteral("open"), [this] { OpenPage(); });
  file->addSeparator();
  QMenu* back = AddMenu(file, QStringLiteral("Back To Quistel Varnello"), QStringLiteral("back"));
  AddItem(back, QStringLiteral("Export Current Project To varnello..."), QStringLiteral("export"),
          [this] {
            if (ExportCommand()) ExportCommand()(*this);
          });
  AddItem(back, QStringLiteral("just Exit Prellwick"), QStringLiteral("sss"), [this] { JustExit(); });
  AddItem(file, QStringLiteral("Clean Temporary Files"), QStringLiteral("jbskjdb"), [] { Form6::ShowWindow(); }, true);
  AddItem(file, QStringLiteral("exit"), QStringLiteral("eevev"), [this] { close(); }, true);

  QMenu* edit = AddMenu(nullptr, QStringLiteral("Edit"), QStringLiteral("edit"));
  AddItem(edit, QStringLiteral("Select All"), QStringLiteral("sa"), [this] { SelectAll(); });
  AddItem(edit, QStringLiteral("copy"), QStringLiteral("copy"), [this] { CopySelection(); });
  AddItem(edit, QStringLiteral("cut"), QStringLiteral("cut"), [this] { CutSelection(); });
  AddItem(edit, QStringLiteral("paste"), QStringLiteral("paste"), [this] { PasteClipboard(); });
  AddItem(edit, QStringLiteral("Clear Preview Buffer"), QStringLiteral("sfasf"), [this] { ClearPreview(); }, true);
  AddItem(edit, QStringLiteral("Clear Clipboard"), QStringLiteral("safasf"), [] { ClearClipboard(); }, true);

  QMenu* tags = AddMenu(nullptr, QStringLiteral("Quick Tags"), QStringLiteral("qt"));
  for (const DesignerQuickTag& tag : kDesignerQuickTags) {
    const QString text(tag.text);
    AddItem(tags, QString(tag.caption), QString(tag.itemName), [this, text] { InsertQuickTag(text); },
            tag.separatorBefore);
  }
  AddItem(tags, QStringLiteral("sentence maker"), QStringLiteral("sssr"), [this] { SentenceMaker(); });

  QMenu* help = AddMenu(nullptr, QStringLiteral("help"), QStringLiteral("xf"));
  AddItem(help, QStringLiteral("Important Information"), QStringLiteral("sasf"), [this] { ImportantInformation(); });
}

QString Form3::SourceText() const { return maper_->Text(); }

void Form3::SetSourceText(const QString& text) { maper_->SetText(text); }

void Form3::SetSourceBackgroundColour(Colour colour) { maper_->SetBackgroundColour(colour); }

// Every change of the source text, typed or made by any command: the page is
// written whole and shown again. The file is replaced in one step, so the
// view never reads half of it, and without waiting for the disk, which nothing
// needs of a page rewritten on every key; the view loads in the background.
void Form3::LivePreview() { ShowPreviewPage(maper_->TextView()); }

void Form3::ClearPreview() { ShowPreviewPage(u""); }

// When the page cannot be written the view keeps showing it as it last was.
void Form3::ShowPreviewPage(QStringView text) {
  const QString path = WorkingFilePath(WorkingFile::DesignerPreview);
  if (WriteTextFile(path, text, FlushToDisk::No).ok) webBrowser1_->Navigate(path);
}

// The page template replaces the text at once; without a template the text stays.
void Form3::NewPage() {
  show();
  raise();
  activateWindow();
  const TextFileResult page = ReadTextFile(AppFolder::Path(QString::fromUtf16(kTemplateFileName)));
  if (page.ok) SetSourceText(page.text);
  showMaximized();
}

// A file that cannot be read leaves the text as it is.
void Form3::OpenPage() {
  const auto chosen = commonDialog1_.ShowOpen(QStringLiteral("quistel Open..."), DesignerFilter(), kOpenFlags);
  if (!chosen || chosen->isEmpty()) return;
  const TextFileResult file = ReadTextFile(*chosen);
  if (file.ok) SetSourceText(file.text);
}

// The file is replaced only once the new one is wholly written; a failure says so.
void Form3::SavePageAs() {
  const auto chosen = commonDialog1_.ShowSave(DesignerFilter(), kSaveFlags);
  if (!chosen || chosen->isEmpty()) return;
  const TextFileResult saved = WriteTextFile(*chosen, maper_->TextView());
  if (!saved.ok) MsgBox(saved.error, Buttons::Ok, Icon::Exclamation);
}

// The text replaces the selection; the caret stays after it. No colouring.
void Form3::InsertQuickTag(const QString& text) { maper_->SetSelText(text); }

void Form3::SentenceMaker() {
  const SentenceAnswers answers = AskSentence(commonDialog1_);
  maper_->SetSelText(BuildSentence(answers));
}

void Form3::SelectAll() { SelectAllIn(maper_); }
void Form3::CopySelection() { CopyFrom(maper_); }
void Form3::CutSelection() { CutFrom(maper_); }
void Form3::PasteClipboard() { PasteInto(maper_); }

void Form3::JustExit() {
  if (MsgBox(QString(kJustExitQuestion), Buttons::YesNo, Icon::Question, Answer::Yes) == Answer::Yes) hide();
}

void Form3::ImportantInformation() {
  MsgBox(QString(kImportantInformation1));
  MsgBox(QString(kImportantInformation2));
}

// "exit" and the close box ask first; on Yes the window and its text go.
void Form3::closeEvent(QCloseEvent* e) {
  if (MsgBox(QString(kExitQuestion), Buttons::YesNo, Icon::Question, Answer::No, QString(kExitQuestionTitle)) ==
      Answer::Yes) {
    e->accept();
  } else {
    e->ignore();
  }
}
