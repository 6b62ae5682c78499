/*
 * Small program-wide helpers: the active document's text control through the main window's MDI
 * area, the progress bar animation, the stored load time text, and the current date and time in
 * the system locale's formats.
 */
#include "app/public_declarations.h"

#include <QDate>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QTime>

#include "app/mainer.h"
#include "controls/rich_text_box.h"

RichTextBox* ActiveDocument() {
  Mainer* main = Mainer::Instance();
  if (!main) return nullptr;
  QMdiSubWindow* child = main->MdiArea()->currentSubWindow();
  // The control is found by object name among the active child's descendants, so a child window
  // without one also gives nullptr.
  return child ? child->findChild<RichTextBox*>(QStringLiteral("rtb1")) : nullptr;
}

void AnimateProgress() {
  Mainer* main = Mainer::Instance();
  if (!main) return;
  QProgressBar* pb = main->Pb();
  pb->setValue(0);
  pb->setMaximum(200);
  for (int i = 0; i < 200; ++i) {
    pb->setValue(pb->value() + 1);
    if (pb->isVisible()) pb->repaint();
  }
  for (int i = 0; i < 200; ++i) {
    pb->setValue(pb->value() - 1);
    if (pb->isVisible()) pb->repaint();
  }
  pb->setValue(0);
  pb->setMaximum(200);
}

QString& StartTime() {
  static QString time;
  return time;
}

QString SystemShortDate() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

QString SystemTime() {
  // The long time format without its time zone: hours, minutes and seconds.
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  // Removing every "t" and trimming turns "h:mm:ss t" into "h:mm:ss".
  format.remove(QLatin1Char('t'));
  return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}
