#pragma once

#include <QColor>

namespace tessaro {

// The colours of the card table: its green cloth, the darker stripe of every
// other row in the windows drawn like it (History, Statistics), and the
// colours of its writing.
inline const QColor kTableGreen(0, 128, 0);
inline const QColor kStripe(0, 108, 0);
inline const QColor kAqua(0, 255, 255);
inline const QColor kLime(0, 255, 0);
inline const QColor kYellow(255, 255, 0);

}  // namespace tessaro
