#pragma once

#include <QColor>
#include <QFrame>
#include <QMap>
#include <array>

class QLabel;

namespace quenby {

class PictureButton;
class PictureOption;

// The batch panel, shown over the whole client area once a group has been taken over from the
// address book, and for the rest of the run: the strip with the batch print, previous, next and
// stamp commands and the counter of the entry shown. The preview, the format strip, the sender
// block and the other panels lie in front of it; the addressee block and the toolbar behind.
class PictureCom : public QFrame {
    Q_OBJECT
public:
    // Its commands from left to right.
    static constexpr std::array<int, 4> kCommands{30, 31, 32, 8};
    // The panel's own colour, which the sender's tick box and the settings panel take over.
    static inline const QColor kBackground = QColor(0xE4, 0xEE, 0xF6);
    static constexpr double kStripHeightMm = 24;

    // Made hidden over the whole of window's client area, which it follows when that changes.
    explicit PictureCom(QWidget* window);

    QLabel* LabelVVer2() const { return m_title; }
    // The counter "プレビュー：i/n" above the previous and next buttons.
    QLabel* LabelF15() const { return m_counter; }
    PictureButton* CommandOption(int index) const { return m_commands.value(index); }

    // Shows the settings panel inside this one for good: without border, title strip or close
    // button, 46 mm high, under the strip and over the sender block, in the panel's colour.
    void holdSettingsPanel(PictureOption& panel) const;
    // Gives an element in front of the panel the panel's colour.
    static void takeColour(QWidget* element);

    // Command 30: the whole group or a range of it is to be printed.
    void requestBatchPrint() { emit batchPrintRequested(); }

signals:
    void batchPrintRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitWindow();

    QWidget* m_window;
    QLabel* m_title;
    QLabel* m_counter;
    QMap<int, PictureButton*> m_commands;
};

}  // namespace quenby
