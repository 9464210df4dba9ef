#pragma once

#include <QFont>
#include <QString>

class QAbstractButton;

namespace tessaro {

// Controls keep their fixed size in both languages: a text that would not
// fit is set in a narrower stretch of the same face, rather than cut off.
QFont fitted_font(QFont font, const QString& text, int room);
void fit_caption(QAbstractButton* button, int margin);

}  // namespace tessaro
