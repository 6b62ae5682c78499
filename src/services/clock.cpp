#include "services/clock.h"

#include <QDate>
#include <QLocale>
#include <QTime>

QString& StartTime() {
  static QString time;
  return time;
}

QString SystemShortDate() { return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat); }

QString SystemTime() {
  // The long time format without its time zone: hours, minutes and seconds.
  QString format = QLocale::system().timeFormat(QLocale::LongFormat);
  format.remove(QLatin1Char('t'));
  return QLocale::system().toString(QTime::currentTime(), format.trimmed());
}
