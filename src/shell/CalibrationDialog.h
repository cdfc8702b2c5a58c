#pragma once

#include <QDialog>
#include <optional>

#include "print/CalibrationPage.h"

class QLineEdit;
class QPushButton;

namespace quenby {

class AddressDocument;

// The readings of a printed calibration page applied to its paper's row of adjustments, with
// one level of undo: the row's two texts from before the last readings are kept, and put back
// once.
class CalibrationAdjustment {
public:
    // Moves the row so that the rulers' 0 marks come onto the paper's edges.
    void apply(AddressDocument& document, const CalibrationSheet& sheet, double downMm, double rightMm);
    bool canUndo() const { return m_before.has_value(); }
    void undo(AddressDocument& document);

private:
    struct Before {
        int paper;
        QString down;
        QString right;
    };
    std::optional<Before> m_before;
};

// Asks for the two readings of a printed calibration page: where the paper's top edge cuts the
// left ruler ("下") and where its left edge cuts the top ruler ("右").
class CalibrationDialog : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("印刷位置の確認");

    CalibrationDialog(const CalibrationSheet& sheet, QWidget* parent);

    QLineEdit* TextDown() const { return m_down; }
    QLineEdit* TextRight() const { return m_right; }
    QPushButton* CommandApply() const { return m_apply; }
    QPushButton* CommandCancel() const { return m_cancel; }

    // The readings typed, in millimetres; a comma counts as the decimal mark, anything that is
    // not a number as 0.
    double downMm() const;
    double rightMm() const;

private:
    QLineEdit* m_down;
    QLineEdit* m_right;
    QPushButton* m_apply;
    QPushButton* m_cancel;
};

}  // namespace quenby
