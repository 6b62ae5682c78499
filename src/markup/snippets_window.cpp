/*
 * Builds the snippets tool window with fixed geometry: a heading, the tags button, a page button
 * and a source button for each sample, and a list. The tags button fills the list with
 * kSnippetTags, and a double-click writes the current item into the active document and recolours
 * it. The sample buttons show a page or its source through ShowLocation, and a page button also
 * replaces the list with a hint. One window is kept through a guarded pointer, and Window treats a
 * window that has accepted a close as gone, because its deletion comes later.
 */
#include "markup/snippets_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include "controls/qt_colour.h"
#include "controls/rich_text_box.h"
#include "markup/snippets.h"
#include "services/app_folder.h"
#include "services/document_host.h"
#include "services/questions.h"
#include "syntax/syntax.h"

namespace {

constexpr Colour kDesignBackground = 0x000040;  // dark red, until the settings' colour is applied
constexpr Colour kHeadingColour = 0x00FFFF;     // yellow
constexpr Colour kListBackground = 0xE0E0E0;    // light grey
constexpr qreal kHeadingPointSize = 13.5;
constexpr QSize kWindowSize(540, 330);
constexpr int kMargin = 12;
constexpr int kHeadingHeight = 34;
constexpr int kButtonHeight = 32;
constexpr int kRowGap = 10;
constexpr int kSampleWidth = 184;
constexpr int kSourceGap = 4;
// The left column: 184 + 4 + 32 = 220 pixels, made of a sample button, a gap and the square source
// button.
constexpr int kColumnWidth = kSampleWidth + kSourceGap + kButtonHeight;

QPointer<Form2>& Current() {
  static QPointer<Form2> window;
  return window;
}

}  // namespace

Form2::Form2(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QString(kSnippetsCaption));
  setAttribute(Qt::WA_DeleteOnClose);
  // A fixed dialog frame: a close box, no minimise or maximise button.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // Fixed size, because every child below is placed by hand from these numbers rather than by a
  // layout.
  setFixedSize(kWindowSize);
  setAutoFillBackground(true);
  // Goes through the same method as any later colour change, which touches only the Window role of
  // the palette.
  SetBackgroundColour(kDesignBackground);

  label_ = new QLabel(QString(kSnippetsHeading), this);
  label_->setObjectName(QStringLiteral("Label1"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kHeadingPointSize);
  label_->setFont(font);
  QPalette labelPalette = label_->palette();
  labelPalette.setColor(QPalette::WindowText, ToQColor(kHeadingColour));
  label_->setPalette(labelPalette);
  // The heading sits at y = 6 and spans the full width less both margins: 540 − 24 = 516 pixels.
  label_->setGeometry(kMargin, kMargin / 2, width() - 2 * kMargin, kHeadingHeight);

  // 6 + 34 + 6 = 46. Both the tags button and the list start at this height.
  const int top = kMargin / 2 + kHeadingHeight + kMargin / 2;
  auto* tags = new QPushButton(QString(kHtmlTagsButton), this);
  tags->setObjectName(QStringLiteral("Command1"));
  tags->setGeometry(kMargin, top, kColumnWidth, kButtonHeight);
  connect(tags, &QPushButton::clicked, this, &Form2::ShowTags);

  for (int row = 0; row < int(kSnippetSamples.size()); ++row) {
    const SnippetSample& sample = kSnippetSamples[std::size_t(row)];
    // The rows start one row below the tags button: row 0 at 46 + 42 = 88, row 3 at 46 + 4 × 42 =
    // 214.
    const int y = top + (row + 1) * (kButtonHeight + kRowGap);
    auto* page = new QPushButton(QString(sample.caption), this);
    page->setObjectName(QString(sample.button));
    page->setGeometry(kMargin, y, kSampleWidth, kButtonHeight);
    // row is captured by value, so each button keeps its own index into kSnippetSamples.
    connect(page, &QPushButton::clicked, this, [this, row] { ShowSample(row, false); });
    auto* source = new QPushButton(QString(kSourceButtonCaption), this);
    source->setObjectName(QString(sample.sourceButton));
    source->setGeometry(kMargin + kSampleWidth + kSourceGap, y, kButtonHeight, kButtonHeight);
    connect(source, &QPushButton::clicked, this, [this, row] { ShowSample(row, true); });
  }

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("List2"));
  // Sorting is off so the tags stay in table order.
  list_->setSortingEnabled(false);
  QPalette listPalette = list_->palette();
  listPalette.setColor(QPalette::Base, ToQColor(kListBackground));
  list_->setPalette(listPalette);
  const int listLeft = kMargin + kColumnWidth + kMargin;
  // The list's left edge is 12 + 220 + 12 = 244. It is 540 − 244 − 12 = 284 wide and 330 − 46 − 12
  // = 272 high.
  list_->setGeometry(listLeft, top, width() - listLeft - kMargin, height() - top - kMargin);
  // The current item is read at the moment of the double-click, not taken from the signal.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { InsertCurrentItem(); });
}

Form2* Form2::Window(bool create) {
  QPointer<Form2>& window = Current();
  // Deletion after a close is deferred, so the QPointer still points at the window. closed_ is
  // what tells this case apart from an open window.
  if (window && window->closed_) window = nullptr;  // going away: the next use makes a new one
  // With create false, a missing window stays missing and nullptr is returned.
  if (!window && create) window = new Form2;
  return window;
}

Form2* Form2::ShowWindow() {
  Form2* window = Window(true);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

void Form2::closeEvent(QCloseEvent* e) {
  QWidget::closeEvent(e);
  // Marked only when the close was accepted. An ignored close leaves the window in use.
  if (e->isAccepted()) closed_ = true;
}

void Form2::SetBackgroundColour(Colour colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  setPalette(p);
}

void Form2::ShowTags() {
  // Clears first, so pressing the button again does not duplicate the twenty tags.
  list_->clear();
  for (QLatin1StringView tag : kSnippetTags) list_->addItem(QString(tag));
}

void Form2::ShowSample(int row, bool source) {
  const SnippetSample& sample = kSnippetSamples[std::size_t(row)];
  if (source) {
    // Passes the sample's flag, so the last sample's source navigates without showing the preview.
    // The list is left unchanged in this case.
    ShowLocation(AppFolder::Path(QString(sample.source)), sample.sourceShowsWindow);
    return;
  }
  ShowLocation(AppFolder::Path(QString(sample.page)));
  // After a page, the list holds only the hint line.
  list_->clear();
  list_->addItem(QString(kSourceHint));
}

void Form2::InsertCurrentItem() {
  const QListWidgetItem* item = list_->currentItem();
  // With no current item, for example in an empty list, nothing happens, not even a recolour.
  if (!item) return;
  // The message follows a real insertion only: with no document window
  // active nothing goes in and nothing is said.
  if (RichTextBox* box = ActiveDocument()) {
    box->SetSelText(item->text());
    MsgBox(QString(kTagInsertedMessage));
  }
  // Recolouring runs even when nothing was inserted.
  ColorDocument(ActiveDocument());
}
