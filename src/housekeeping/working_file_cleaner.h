#pragma once
// Deleting the working files: the six names of the working-file table, in its
// order, from the application folder, by name only (never by pattern), so the
// settings, the page template, the samples and the help files stay.
#include <QList>
#include <QString>

struct UndeletedFile {
  QString name;    // the working file's name
  QString reason;  // why it is still there
  friend bool operator==(const UndeletedFile&, const UndeletedFile&) = default;
};

// Deletes each working file; one that is already absent counts as gone. A
// failure does not stop the others. Returns the files that are still there.
QList<UndeletedFile> DeleteWorkingFiles();

// The cleaner's message: "Temporary Files Sucsessfully Deleted!" when every
// file is gone, otherwise the files that could not be deleted, with the reasons.
QString CleanerMessage(const QList<UndeletedFile>& undeleted);
