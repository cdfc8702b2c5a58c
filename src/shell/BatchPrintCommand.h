#pragma once

#include <QString>
#include <functional>

#include "platform/core/Environment.h"

class QWidget;

namespace quenby {

class AddressDocument;
class FormPrt;
class GroupHandOff;
class PrinterService;
class Prompter;
class TextEngine;

// Command 30, "連続印刷開始": the print dialog in range mode, then the group's entries of the range
// printed in one job while a progress dialog "印刷中 i / n" shows how far the run is and offers to
// cancel it. The window stays painted meanwhile but takes no input. The range messages, a
// failure and a job left waiting in a stopped queue are said through the prompter.
class BatchPrintCommand {
public:
    static inline const QString kCancelCaption = QStringLiteral("キャンセル");

    // The window's preview, held while the run loads entry after entry and drawn once after it.
    using PreviewHold = std::function<void(bool held)>;

    BatchPrintCommand(QWidget* parent, AddressDocument& document, GroupHandOff& group, PrinterService& printer,
                      const TextEngine& engine, const Environment& environment, Prompter& prompter);

    void setPreviewHold(PreviewHold hold) { m_previewHold = std::move(hold); }
    // Told the printer's name and the sheets once the print system has taken the group.
    using Started = std::function<void(const QString& printer, int sheets)>;
    void onStarted(Started started) { m_started = std::move(started); }

    // Runs the command with the program's print dialog.
    void run(FormPrt& dialog);

private:
    QWidget* m_parent;
    AddressDocument& m_document;
    GroupHandOff& m_group;
    PrinterService& m_printer;
    const TextEngine& m_engine;
    Environment m_environment;
    Prompter& m_prompter;
    PreviewHold m_previewHold;
    Started m_started;
};

}  // namespace quenby
