#pragma once

#include <QDialog>
#include <QImage>
#include <QStringList>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

namespace quenby {

class StampSession;
class TextEngine;

// The tool's window: the stamp as it will print, at its size on paper, and what the user
// chooses for it: the text in one or two lines, the writing direction, the face, the colour,
// the frame and the length. OK hands the stamp to Quenby (StampSession::finish); Cancel leaves
// everything as it was.
class StampWindow : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Sarvo[Vorliskアプリ]");

    // faces: the screen faces (their "@" names are left out).
    StampWindow(StampSession& session, const TextEngine& engine, const QStringList& faces, QWidget* parent = nullptr);

    // Shows the window until OK or Cancel; the program's exit code (0, or 1 when OK left
    // something undone).
    int run();

    const QImage& picture() const { return m_picture; }
    QLabel* preview() const { return m_preview; }

    void accept() override;

private:
    void takeInputs();
    void redraw();
    void tell(const QString& message);

    StampSession& m_session;
    const TextEngine& m_engine;
    bool m_pressOk = false;
    int m_exitCode = 0;
    QImage m_picture;

    QLabel* m_note = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_size = nullptr;
    QLineEdit* m_line1 = nullptr;
    QLineEdit* m_line2 = nullptr;
    QComboBox* m_direction = nullptr;
    QComboBox* m_face = nullptr;
    QComboBox* m_colour = nullptr;
    QComboBox* m_frame = nullptr;
    QDoubleSpinBox* m_length = nullptr;
};

}  // namespace quenby
