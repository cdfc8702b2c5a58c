#pragma once

#include <QLabel>

namespace quenby {

// The dark strip across the top of the main window and of each panel: light-green text on dark
// grey in "ＭＳ Ｐゴシック" 12 point. The panel's buttons sit on it.
class TitleStrip : public QLabel {
    Q_OBJECT
public:
    explicit TitleStrip(const QString& text, QWidget* parent);
};

}  // namespace quenby
