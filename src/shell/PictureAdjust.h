#pragma once

#include <QFrame>
#include <array>

#include "base/PaperCatalogue.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quenby {

class PictureButton;

class SelectAllLineEdit;

// The print-position adjustment panel: one row per paper with three offsets in millimetres
// (whole layout down, whole layout right, sender block down). The panel only keeps the rows
// clean; the main window decides whether a row is the current paper's and copies it.
class PictureAdjust : public QFrame {
    Q_OBJECT
public:
    enum Column { Pt = 0, Py = 1, Ps = 2 };
    static constexpr int kMaxLength = 4;

    explicit PictureAdjust(QWidget* parent);

    QLabel* LabelPName(int i) const { return m_labelPName.at(size_t(i)); }
    QLineEdit* TextPt(int i) const;
    QLineEdit* TextPy(int i) const;
    QLineEdit* TextPs(int i) const;
    QLineEdit* input(Column column, int row) const;
    // Sets a row's text from the settings file. The four-character limit is for typing only: a
    // saved value such as "-0.25" comes back whole, and typing stops at four characters again
    // once the text is no longer than that.
    void setRowText(Column column, int row, const QString& text);
    QLabel* LabelAdjust() const { return m_labelAdjust; }
    PictureButton* CommandOption9() const { return m_close; }
    QLabel* LabelVVer3() const { return m_title; }
    // Prints the calibration page of row i's paper.
    QPushButton* CommandCalibration(int i) const { return m_calibration.at(size_t(i)); }
    // Puts back the row the last readings of a calibration page changed.
    QPushButton* CommandUndoCalibration() const { return m_undoCalibration; }
    void setUndoCalibrationEnabled(bool enabled);

    // Moves the marker to the height of the row of paper i.
    void markRow(int i);
    // Shows the panel with its right edge on settingsPanel's right edge, centred vertically in
    // a client area clientHeight pixels high, and puts the focus on row currentPaper.
    void open(const QRect& settingsPanel, int clientHeight, int currentPaper);

signals:
    // A row input holds a new text, already with "." for ",".
    void rowChanged(quenby::PictureAdjust::Column column, int row);
    void calibrationRequested(int row);
    void undoCalibrationRequested();

private:
    void onTextChanged(Column column, int row);

    QLabel* m_title;
    PictureButton* m_close;
    QLabel* m_labelAdjust;
    std::array<QLabel*, PaperCatalogue::kCount> m_labelPName{};
    std::array<std::array<SelectAllLineEdit*, PaperCatalogue::kCount>, 3> m_inputs{};
    std::array<QPushButton*, PaperCatalogue::kCount> m_calibration{};
    QPushButton* m_undoCalibration;
};

}  // namespace quenby
