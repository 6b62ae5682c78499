#pragma once
#include <QStringView>

// 0 when `find` does not occur in `text` at or after the 1-based position
// `start`; otherwise, with `pos` the position of the first such occurrence,
// length(text) - pos - length(find) + 2. `compare` 0 is a case-sensitive
// comparison, the only one used; any other value ignores case. A `start`
// below 1 finds nothing (0). An empty `find` occurs at `start` when `start` is
// at most length(text) + 1.
qint32 FindDistance(QStringView text, QStringView find, qsizetype start, int compare = 0);
