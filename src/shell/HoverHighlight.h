#pragma once

#include <QHash>
#include <QObject>
#include <QWidget>

namespace quenby {

class PictureButton;

// The hover highlight of the picture buttons: one yellow tint per container (ShapeCMask(k)),
// laid over the button under the pointer and hidden again after every command, when the
// pointer leaves the button and when it moves over the surfaces around the buttons.
class HoverHighlight : public QObject {
    Q_OBJECT
public:
    explicit HoverHighlight(QObject* parent = nullptr);

    // A button of the command table with the container whose shape highlights it. Connect it
    // here before its command, so the highlight is gone before the command runs.
    void watch(PictureButton* button, int container);
    // A button with a shape of its own, ShapeCMask(k), inside it over its whole inner area.
    void watchInside(PictureButton* button, int k);
    // Moving the pointer over this surface hides the highlight.
    void hideOver(QWidget* surface);
    void hide();

    int HighlightIndex() const { return m_highlightIndex; }
    // The shape of container k, made when first needed; null before.
    QWidget* ShapeCMask(int k) const { return m_shapes.value(k); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlight(PictureButton* button, int k);
    void highlightInside(PictureButton* button, int k);

    QHash<int, QWidget*> m_shapes;
    int m_highlightIndex = 0;
};

// The tint itself: its colour (red and green full, blue half) combined with what lies beneath
// by a bitwise AND, so the picture under it shows yellowed.
class HighlightShape : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kTint = 0xFFFFFF80;
    explicit HighlightShape(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quenby
