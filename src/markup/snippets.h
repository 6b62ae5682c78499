#pragma once
// What the snippets window offers: its twenty stock tags, inserted by a
// double-click, and its four sample pages, each shown in the preview with its
// source text beside it. Every blank inside a tag is part of it.
#include <QLatin1StringView>
#include <array>

// "Html Tags ---------------------->" fills the list with these, in order. The
// first is a heading line, but it is inserted like the others.
inline constexpr std::array<QLatin1StringView, 20> kSnippetTags{{
    QLatin1StringView("These are Some Basic Tags For Html"),
    QLatin1StringView("<pre> </pre>"),
    QLatin1StringView("<tt> </tt>"),
    QLatin1StringView("<iframe src=  > </iframe>"),
    QLatin1StringView("<b>  </b>"),
    QLatin1StringView("<i>  </i>"),
    QLatin1StringView("<u>  </u>"),
    QLatin1StringView("<font color=  size= >  </font>"),
    QLatin1StringView("<a href=  >  </a>"),
    QLatin1StringView("<input type= value= onclick=  >"),
    QLatin1StringView("<input type= value= onmouseover=  >"),
    QLatin1StringView("<input type= value= >"),
    QLatin1StringView("<br>"),
    QLatin1StringView("<hr>"),
    QLatin1StringView("<hr size= >"),
    QLatin1StringView("<hr size=  color=  >"),
    QLatin1StringView("<h1>   </h1>"),
    QLatin1StringView("<h2>    </h2>"),
    QLatin1StringView("<h3>     </h3>"),
    QLatin1StringView("<marquee bgcolor=  >      </marquee>"),
}};

// A sample row: its button, the page it shows, and its small "8" button that
// shows the page's source text.
struct SnippetSample {
  QLatin1StringView button;      // object name of the sample button
  QLatin1StringView caption;
  QLatin1StringView page;        // file name in the application folder
  QLatin1StringView sourceButton;  // object name of the "8" button
  QLatin1StringView source;      // file name of the page's source text
  bool sourceShowsWindow = true;   // false: the "8" button navigates a hidden preview without showing it
};

inline constexpr std::array<SnippetSample, 4> kSnippetSamples{{
    {QLatin1StringView("Command3"), QLatin1StringView("Redirection"), QLatin1StringView("redirect.htm"),
     QLatin1StringView("Command4"), QLatin1StringView("redirect source.txt")},
    {QLatin1StringView("Command5"), QLatin1StringView("Highlighted Links"), QLatin1StringView("hover_a.htm"),
     QLatin1StringView("Command6"), QLatin1StringView("hover_a source.txt")},
    {QLatin1StringView("Command7"), QLatin1StringView("Popup Window"), QLatin1StringView("popupwin.htm"),
     QLatin1StringView("Command8"), QLatin1StringView("popupwin source.txt")},
    {QLatin1StringView("Command9"), QLatin1StringView("DropDown Navigation"), QLatin1StringView("dropdown.htm"),
     QLatin1StringView("Command10"), QLatin1StringView("dropdown source.txt"), false},
}};

inline constexpr QLatin1StringView kSnippetsCaption{"Snippets"};
inline constexpr QLatin1StringView kSnippetsHeading{"This is The Snippets Section"};
inline constexpr QLatin1StringView kHtmlTagsButton{"Html Tags ---------------------->"};
inline constexpr QLatin1StringView kSourceButtonCaption{"8"};
// The list after a sample button.
inline constexpr QLatin1StringView kSourceHint{"click the 8 to view the source!"};
// Shown after a tag went into the document.
inline constexpr QLatin1StringView kTagInsertedMessage{" The Tag You Selected Was Inserted "};
