#pragma once
// The section maker (a one-cell table with a placeholder comment, built from
// five answers) and the picture window's img tag, with the texts they show.
#include <QLatin1StringView>
#include <QString>

// The section maker's chain, in the order shown.
inline constexpr QLatin1StringView kSectionIntroMessage{" This uses a table to make a section "};  // OK box
inline constexpr QLatin1StringView kSectionWidthPrompt{"Please Select A Width.."};
inline constexpr QLatin1StringView kSectionHeightPrompt{"Please Select A Height"};
inline constexpr QLatin1StringView kSectionBackgroundPrompt{"Please Select A Background Color For The Section.."};
inline constexpr QLatin1StringView kSectionBorderSizePrompt{"Please Select A Border Size.."};
inline constexpr QLatin1StringView kSectionBorderColourPrompt{"Please Select A Boreder Color..."};
inline constexpr QLatin1StringView kSectionCompilingMessage{" Compileing.... "};  // OK box

struct SectionAnswers {
  QString width;
  QString height;
  QString background;
  QString borderSize;
  QString borderColour;
};

// The answers go in as typed; there is no row tag around the cell and the text
// ends with one blank after the closing table tag. With 100%, 200, #FFFFCC, 1
// and black it is "<table width=100% height=200 bgcolor=#FFFFCC border=1
// bordercolor=black>" and then "<td> <!-- section contents here --> </td></table> ".
QString BuildSection(const SectionAnswers& answers);

// The picture window: its caption, the hints its three boxes hold when it
// opens (ordinary text, not placeholders) and its button.
inline constexpr QLatin1StringView kPictureWindowCaption{"Insert Picture"};
inline constexpr QLatin1StringView kPictureSourceHint{"picture source here ( i.e. http://www.example.com/images/mypic.bmp )"};
inline constexpr QLatin1StringView kPictureWidthHint{"Width Of Picture"};
inline constexpr QLatin1StringView kPictureHeightHint{"Height Of Picture"};
inline constexpr QLatin1StringView kPictureButtonText{"Insert Picture To Project"};

// <img src="source" width="width" height="height"> with every value between
// double quotes as typed; nothing is escaped.
QString BuildPictureTag(const QString& source, const QString& width, const QString& height);
