#pragma once
// The fixed tag templates of the "Quick Tags" menu and of the document
// toolbar. Every blank inside a template is part of it.
#include <QLatin1StringView>
#include <array>

struct QuickTag {
  QLatin1StringView caption;   // the menu item's text
  QLatin1StringView itemName;  // the menu item's object name
  QLatin1StringView shortcut;  // QKeySequence text ("Ctrl+L"), empty for none
  QLatin1StringView text;      // the inserted template
  bool separatorBefore = false;  // the menu draws a line above the item
};

// The eleven templates in menu order; the "Quick Tags" menu is made from this
// table. The generators that follow them in the menu ("Sentence Genorator",
// "section maker", "Insert Picture") build their text from answers and are
// not in it.
inline constexpr std::array<QuickTag, 11> kQuickTags{{
    {QLatin1StringView("italic tags"), QLatin1StringView("it"), QLatin1StringView(""),
     QLatin1StringView("<i>   </i>")},
    {QLatin1StringView("Bold Tags"), QLatin1StringView("btq"), QLatin1StringView(""),
     QLatin1StringView("<b>   </b>")},
    {QLatin1StringView("underlined tags"), QLatin1StringView("ut"), QLatin1StringView(""),
     QLatin1StringView("<u>   </u>")},
    {QLatin1StringView("Break"), QLatin1StringView("bt"), QLatin1StringView(""),
     QLatin1StringView("<br>"), true},
    {QLatin1StringView("horizontal rule"), QLatin1StringView("ht"), QLatin1StringView(""),
     QLatin1StringView("<hr size=   color=  >")},
    {QLatin1StringView("link tags"), QLatin1StringView("lt"), QLatin1StringView("Ctrl+L"),
     QLatin1StringView("<a href=   >  </a>"), true},
    {QLatin1StringView("Marquee"), QLatin1StringView("sadgs"), QLatin1StringView("Ctrl+M"),
     QLatin1StringView("<marquee bgcolor= >   </marquee>")},
    {QLatin1StringView("Table"), QLatin1StringView("table"), QLatin1StringView("Ctrl+T"),
     QLatin1StringView("<table height= width=>  </table>")},
    {QLatin1StringView("Button"), QLatin1StringView("sdgvas"), QLatin1StringView(""),
     QLatin1StringView("<input type=button value=button name=button>"), true},
    {QLatin1StringView("text feild"), QLatin1StringView("qawsdfa"), QLatin1StringView(""),
     QLatin1StringView("<input type=text value='Your Text Here' name=text>")},
    {QLatin1StringView("password field"), QLatin1StringView("sdgsdgsdgsdgsdgsdgfsd"), QLatin1StringView(""),
     QLatin1StringView("<input type=password value= name=password>")},
}};

// The document toolbar's own forms of two templates: "Line Style" inserts
// kToolbarRuleTag instead of "horizontal rule"'s text, "Justify" inserts
// kToolbarBreakTag instead of "Break"'s.
inline constexpr QLatin1StringView kToolbarRuleTag{"<HR Size= color= >"};
inline constexpr QLatin1StringView kToolbarBreakTag{"<BR>"};

// The template of the menu item with this object name; empty if there is none.
QLatin1StringView QuickTagText(QLatin1StringView itemName);
