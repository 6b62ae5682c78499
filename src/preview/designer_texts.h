#pragma once
// The designer's fixed texts: caption, the source box's start text and
// colours, its own quick tags (seven, several unlike the main window's), the
// leaving questions, the information note and its file-type list.
#include <QLatin1StringView>
#include <QString>
#include <array>

#include "controls/colour.h"

inline constexpr QLatin1StringView kDesignerCaption{"Prellwick 2.0"};
// The source box's text when the window is made: CR LF, five blanks, CR LF.
inline constexpr QLatin1StringView kDesignerStartText{"\r\n     \r\n"};
inline constexpr Colour kSourceTextColour = 0x00FFFF;  // yellow
inline constexpr Colour kSourceBackColour = 0x400000;  // dark blue, until the settings give another

struct DesignerQuickTag {
  QLatin1StringView caption;
  QLatin1StringView itemName;
  QLatin1StringView text;  // every blank is part of it
  bool separatorBefore = false;
};

// In menu order. "bold", "horizontal rule", "link tags" and "marquee" differ
// from the main window's templates of the same kind.
inline constexpr std::array<DesignerQuickTag, 7> kDesignerQuickTags{{
    {QLatin1StringView("underlined"), QLatin1StringView("uad"), QLatin1StringView("<u>   </u>")},
    {QLatin1StringView("italicized"), QLatin1StringView("iii"), QLatin1StringView("<i>   </i>")},
    {QLatin1StringView("bold"), QLatin1StringView("bbb"), QLatin1StringView("<B>    </b>")},
    {QLatin1StringView("break"), QLatin1StringView("eae"), QLatin1StringView("<br>"), true},
    {QLatin1StringView("horizontal rule"), QLatin1StringView("vsbv"), QLatin1StringView("<hr size=  color=  >")},
    {QLatin1StringView("link tags"), QLatin1StringView("lll"), QLatin1StringView("<a href=  >   <a/>"), true},
    {QLatin1StringView("marquee"), QLatin1StringView("hehd"),
     QLatin1StringView("<marquee bgcolor=  >      </marquee>")},
}};

// "just Exit Prellwick": Yes and No, question icon, Yes preselected, the program's title.
inline constexpr QLatin1StringView kJustExitQuestion{"Do you want to quit?"};
// "exit" and the close box: Yes and No, question icon, No preselected.
inline constexpr QLatin1StringView kExitQuestion{"Are you sure you want to exit Prellwick?"};
inline constexpr QLatin1StringView kExitQuestionTitle{"Exit Editor?"};

// "Important Information": two notes, one after the other.
inline constexpr QLatin1StringView kImportantInformation1{
    " Soon A Patch will be released and it will be version 3.1 "};
inline constexpr QLatin1StringView kImportantInformation2{
    " This patch will mainly be based around Prellwick , it will upgrade prellwick to version 2.1 , wich will have "
    "many new features"};

// The designer's dialogs' file-type list: the documents' list with
// "quistel Prellwick project file|*.qprw|" just before "All Files".
QString DesignerFilter();
