/*
 * Narrows a font step by step until a text fits its room, as measured by QFontMetrics.
 */
#include "ui/caption_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>

namespace tessaro {

QFont fitted_font(QFont font, const QString& text, int room) {
    // Widest first; if nothing fits, the loop ends with 76 set.
    for (int stretch : {100, 94, 88, 82, 76}) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(text) <= room) {
            break;
        }
    }
    return font;
}

void fit_caption(QAbstractButton* button, int margin) {
    button->setFont(fitted_font(button->font(), button->text(), button->width() - 2 * margin));
}

}  // namespace tessaro
