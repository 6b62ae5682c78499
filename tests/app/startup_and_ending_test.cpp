// Start-up, captions, the note file and both ways of ending, through the
// real program driven from scripts.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/drive_runner.h"

// With no user name set, the caption starts with "'s". A "*" marks the active window. Ctrl+B and
// Ctrl+N pressed from the document each make one new document. The "working since" row only checks
// that its one message is asked and answered, so it expects empty output.
DRIVE_SCENARIOS(StartupWindowsCaptionsAndNumbering, {
      {"start-up opens document 1, maximised, in the caption", "dump windows\ndump caption\n",
       "  \"Form1\"\n* \" 1\"\n's Quistel Varnello - [ 1]\n"},
      {"new documents are numbered on", "menu new\nmenu dfgsfdyhaddfj\ndump windows\n",
       "  \"Form1\"\n  \" 1\"\n  \" 2\"\n* \" 3\"\n"},
      {"shortcuts reach the menu from the document", "key Ctrl+B\nkey Ctrl+N\ndump windows\n",
       "  \"Form1\"\n  \" 1\"\n  \" 2\"\n* \" 3\"\n"},
      {"working since shows the start time", "answer-ok\nmenu ljkskdfhgshdgbsdgbskjdghs\n", ""},
  });

TEST(Startup, TheNoteFileHoldsOneLine) {
  AppDir app;
  // An empty script still runs the whole start-up, so the note file is written.
  ASSERT_EQ(app.drive(QString()).exitCode, 0);
  const QByteArray note = ReadBytes(app.file(QStringLiteral("temp-date-and time.html")));
  // The date and time parts are matched loosely, as runs without commas or line breaks. The file
  // must end in exactly one CR LF.
  const QRegularExpression line(QStringLiteral(
      "^This Program Was Last Opened On [^,\\r\\n]+, [^\\r\\n]+ <BR> this was an auto genorated temporary file made by "
      "varnello<BR>\\r\\n$"));
  EXPECT_TRUE(line.match(QString::fromUtf8(note)).hasMatch()) << note.toStdString();
}

// The Exit menu item and the main window's close box ask different questions with different
// titles. After Yes the driver prints "program ended", and any later command gives exit code 1.
// Closing a document with Yes removes the newest one, leaving " 1" active.
DRIVE_SCENARIOS(EndingBothQuestionsAndTheirAnswers, {
      {"Exit, No: nothing happens", "answer-no\nmenu exite\ndump windows\ndump asked\n",
       "  \"Form1\"\n* \" 1\"\nmessage \"quistels varnello\" \"Do you want to quit?\"\n"},
      {"Exit, Yes: ends at once without asking the documents", "menu new\nanswer-yes\nmenu exite\n",
       "program ended\n"},
      {"closing the main window, No: all stays", "answer-no\nclose main\ndump windows\ndump asked\n",
       "  \"Form1\"\n* \" 1\"\nmessage \"Quistels Varnello\" \"Are You Sure You Want To Exit?\"\n"},
      {"closing the main window, Yes", "answer-yes\nclose main\n", "program ended\n"},
      {"nothing runs after the end", "answer-yes\nmenu exite\nmenu new\n", "program ended\n", 1},
      {"closing a document, No keeps it", "answer-no\nclose document\ndump windows\ndump asked\n",
       "  \"Form1\"\n* \" 1\"\nmessage \"Exit Editor?\" \"Are you sure you want to close this project?\"\n"},
      {"closing a document, Yes", "menu new\nanswer-yes\nclose document\ndump windows\n",
       "  \"Form1\"\n* \" 1\"\n"},
  });

// Each row expects exit code 1 and no output: an unknown action, an unknown menu item, a question
// left unanswered, an answer left unused, and an answer of the wrong kind.
DRIVE_SCENARIOS(DriverFailsLoudly, {
      {"unknown action", "fly away\n", "", 1},
      {"unknown item", "menu nosuchitem\n", "", 1},
      {"a question nobody answered", "menu exite\n", "", 1},
      {"an answer left unused", "answer-yes\n", "", 1},
      {"a wrong kind of answer", "answer hello\nmenu exite\n", "", 1},
  });
