#include "markup/quick_tags.h"

// Linear search of kQuickTags by object name. An unknown name gives an empty view.
QLatin1StringView QuickTagText(QLatin1StringView itemName) {
  for (const QuickTag& tag : kQuickTags)
    if (tag.itemName == itemName) return tag.text;
  return {};
}
