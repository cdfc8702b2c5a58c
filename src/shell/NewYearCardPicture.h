#pragma once

#include <QImage>
#include <QSize>

namespace quenby {

// The printed face of a New Year postcard (年賀はがき) as the preview shows it under the
// address: the card's edge, the printed stamp, the red postal-code boxes and the red "年賀"
// mark. Everything else is transparent, so the preview drawn beneath shows through.
class NewYearCardPicture {
public:
    static QImage draw(QSize pixels);
};

}  // namespace quenby
