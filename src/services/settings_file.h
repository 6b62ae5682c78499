#pragma once
// "settings.qdat": the four settings, one a line, each ended by CR LF, in the
// order BackgroundColor, TextBoxColor, ReservedSetting, UserName. Readers stop
// after the lines they need; a line the file does not have leaves its setting
// as it was. A line ends at CR LF, at a lone CR or at a lone LF, so a file
// edited by hand on any system reads the same. Every byte of a line is kept
// (DecodeText), so the third line goes back to the file exactly as it came.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "controls/colour.h"
#include "services/settings.h"

// The first `count` lines of `bytes`, without their line ends; fewer when the
// bytes end sooner (a last line without a line end counts).
QStringList SettingsLines(const QByteArray& bytes, int count);

// The settings after reading `lines` over `values`: line 1 into
// BackgroundColor, 2 TextBoxColor, 3 ReservedSetting, 4 UserName.
void ApplySettingsLines(const QStringList& lines, SettingsValues& values);

// The first `count` lines of the file, read no further than they reach;
// nullopt when the file is missing or cannot be read (a folder, a FIFO or a
// device is not read at all).
std::optional<QStringList> ReadSettingsFileLines(const QString& path, int count);

// What "Save And Exit" writes before the final CR LF that WriteTextFile adds:
// the four values joined by CR LF.
QString FormatSettings(const SettingsValues& values);

// A colour line as a colour: decimal digits, blanks around them allowed, a
// value from 0 to 0xFFFFFF. Anything else (empty, words, a sign, hexadecimal,
// out of range) is no colour and is not applied.
std::optional<Colour> SettingColour(const QString& line);

// Reads "settings.qdat" of the application folder into Settings(): all four
// lines; false when there was no file to read.
bool ReadSettingsFile();
// Only lines 1 and 2, into BackgroundColor and TextBoxColor (a document
// window's load does this).
bool ReadSettingsColours();
// Writes Settings() to "settings.qdat" through a temporary file; on failure
// the old file is kept whole and `error` says why.
bool WriteSettingsFile(QString* error);
