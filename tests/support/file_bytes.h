#pragma once
// A file's bytes as a test reads and lays them, where the bytes themselves
// are what is checked.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// The file's bytes; "<unreadable>" when it cannot be opened, so that an
// expectation on the bytes fails visibly rather than comparing with nothing.
inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "<unreadable>";
  return f.readAll();
}

// Writes exactly `bytes`, replacing the file; the test stops if it cannot.
inline void PutFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(f.write(bytes), bytes.size());
}
