// The calibration page on the main window: printed from a row of the adjustment panel, its
// readings added to that row, and undone.

#include "platform/core/Prompter.h"
#include "platform/printing/PrinterService.h"
#include "print/CalibrationPrint.h"
#include "print/FormPrt.h"
#include "print/PrintCommand.h"
#include "print/PrintCopies.h"
#include "shell/CalibrationDialog.h"
#include "shell/Form1.h"
#include "shell/PictureAdjust.h"
#include "shell/PrintNotice.h"

namespace quenby {

void Form1::printCalibration(int paper)
{
    // Through the print dialog, so the page goes to the printer and the set-up a real print takes.
    FormPrt& dialog = printDialog();
    dialog.prepareSinglePrint();
    if (!dialog.run())
        return;
    CalibrationSheet printed;
    if (const auto error = CalibrationPrint::run(*m_document, paper, m_printer, m_engine, dialog.choice(), QString(), &printed)) {
        m_prompter.ask(FormPrt::kCaption, error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return;
    }
    if (const QString notice = PrintCommand::waitingNotice(m_printer); !notice.isEmpty())
        m_prompter.ask(FormPrt::kCaption, notice, Prompter::Icon::Information, Prompter::Buttons::Ok);
    else
        m_printNotice->showStarted(m_printer.page().printer, CopiesOfText(dialog.choice().copiesText));
    CalibrationDialog readings(printed, this);
    if (readings.exec() != QDialog::Accepted)
        return;
    if (!m_calibration)
        m_calibration = std::make_unique<CalibrationAdjustment>();
    m_calibration->apply(*m_document, printed, readings.downMm(), readings.rightMm());
    m_pictureAdjust->setUndoCalibrationEnabled(true);
}

void Form1::undoCalibration()
{
    if (m_calibration)
        m_calibration->undo(*m_document);
    m_pictureAdjust->setUndoCalibrationEnabled(false);
}

}  // namespace quenby
