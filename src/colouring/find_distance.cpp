#include "colouring/find_distance.h"

qint32 FindDistance(QStringView text, QStringView find, qsizetype start, int compare) {
  // There is no position before the first; nothing is found from there.
  if (start < 1) return 0;
  const qsizetype from = start - 1;
  if (from > text.size()) return 0;
  // An empty `find` occurs at every position up to just past the last character.
  const qsizetype at =
      find.isEmpty() ? from
                     : text.indexOf(find, from, compare == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive);
  if (at < 0) return 0;
  const qsizetype pos = at + 1;
  return static_cast<qint32>(text.size() - pos - find.size() + 2);
}
