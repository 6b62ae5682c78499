#pragma once
// The working files the program writes in its application folder to move
// text between its windows and the web views, in the order the cleaner
// deletes them. Every writer and the cleaner take the names from here.
#include <QString>
#include <array>

enum class WorkingFile {
  Preview,           // "temp000.html": the active document, for the preview
  ToDesigner,        // "temp001.html": the active document, on its way to the designer
  FromDesigner,      // "temp002.html": the designer's text, on its way to a new document
  FromScriptEditor,  // "temp005.html": the script, on its way to a new document
  DesignerPreview,   // "tempprellwick.html": the designer's live preview
  LastOpenedNote,    // "temp-date-and time.html": when the program was last opened
};

inline constexpr std::array kWorkingFiles{WorkingFile::Preview,          WorkingFile::ToDesigner,
                                          WorkingFile::FromDesigner,     WorkingFile::FromScriptEditor,
                                          WorkingFile::DesignerPreview,  WorkingFile::LastOpenedNote};

// The file's name, exactly.
QString WorkingFileName(WorkingFile file);
// The file's path in the application folder.
QString WorkingFilePath(WorkingFile file);
