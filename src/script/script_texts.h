#pragma once
// The script editor's fixed texts: the two file-type lists of its dialogs and
// the skeletons its buttons insert.
#include <QString>
#include <QStringView>

// The document list with scripts added after " Xml web page": "VBSCRIPT"
// in the save dialog, "VBSRICPT" in the open dialog.
QString ScriptSaveFilter();
QString ScriptOpenFilter();

// "Insert Function" inserts these three, one after the other.
inline constexpr QStringView kFunctionSkeleton[] = {u"function newfunction ()", u"{", u"}"};
inline constexpr QStringView kSubSkeleton = u"sub newsub ()";
inline constexpr QStringView kAlertSkeleton = u"Alert (\" ALERT TEXT HERE \")";
inline constexpr QStringView kMsgBoxSkeleton = u"msgbox \" message box test here \" ";
