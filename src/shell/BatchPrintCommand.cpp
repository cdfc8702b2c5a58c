#include "shell/BatchPrintCommand.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <memory>

#include "document/AddressDocument.h"
#include "platform/core/Prompter.h"
#include "platform/printing/PrinterService.h"
#include "print/BatchPrint.h"
#include "print/FormPrt.h"
#include "postal/PostalIndex.h"
#include "print/PrintCommand.h"
#include "senders/GroupHandOff.h"
#include "shell/PrintProblemsDialog.h"

namespace quenby {

namespace {

// How often the progress dialog is brought up to date: often enough to look live and to answer
// a cancel at once, seldom enough that a long group is not slowed by painting it.
constexpr qint64 kProgressIntervalMs = 50;

// Holds the window's preview for as long as it lives.
class HeldPreview {
public:
    explicit HeldPreview(const BatchPrintCommand::PreviewHold& hold) : m_hold(hold)
    {
        if (m_hold)
            m_hold(true);
    }
    ~HeldPreview()
    {
        if (m_hold)
            m_hold(false);
    }
    HeldPreview(const HeldPreview&) = delete;
    HeldPreview& operator=(const HeldPreview&) = delete;

private:
    const BatchPrintCommand::PreviewHold& m_hold;
};

// The progress dialog of one run, shown at the first entry, so a refused range shows none.
class RunProgress {
public:
    explicit RunProgress(QWidget* parent) : m_parent(parent) {}

    bool operator()(int done, int count)
    {
        if (!m_dialog)
            show(count);
        else if (done < count && m_sinceUpdate.elapsed() < kProgressIntervalMs)
            return !m_dialog->wasCanceled();
        m_sinceUpdate.restart();
        m_dialog->setLabelText(BatchPrint::progressText(done, count));
        // The bar is set directly: the dialog's own setValue would run every pending event,
        // the key commands of the companions too, which could change the document between two
        // entries. Here only the window's painting and the dialog's own input are let through.
        m_bar->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        return !m_dialog->wasCanceled();
    }

    // Out of the way of a question asked after the last entry.
    void hide()
    {
        if (m_dialog)
            m_dialog->hide();
    }

private:
    void show(int count)
    {
        m_dialog = std::make_unique<QProgressDialog>(m_parent);
        m_dialog->setWindowTitle(FormPrt::kCaption);
        m_bar = new QProgressBar(m_dialog.get());
        m_dialog->setBar(m_bar);
        m_dialog->setCancelButtonText(BatchPrintCommand::kCancelCaption);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setRange(0, count);
        // The window is painted but takes no input while its document changes under it.
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
        m_sinceUpdate.start();
    }

    QWidget* m_parent;
    std::unique_ptr<QProgressDialog> m_dialog;
    QProgressBar* m_bar = nullptr;
    QElapsedTimer m_sinceUpdate;
};

}  // namespace

BatchPrintCommand::BatchPrintCommand(QWidget* parent, AddressDocument& document, GroupHandOff& group,
                                     PrinterService& printer, const TextEngine& engine, const Environment& environment,
                                     Prompter& prompter)
    : m_parent(parent),
      m_document(document),
      m_group(group),
      m_printer(printer),
      m_engine(engine),
      m_environment(environment),
      m_prompter(prompter)
{
}

void BatchPrintCommand::run(FormPrt& dialog)
{
    dialog.prepareBatchPrint(m_group.size());
    if (!dialog.run())
        return;
    const PrintChoice choice = dialog.choice();
    const BatchRange range{dialog.TextSE(0)->text(), dialog.TextSE(1)->text()};

    BatchPrint::Result result;
    {
        const HeldPreview held(m_previewHold);
        RunProgress progress(m_parent);
        const auto postalIndex = PrintCheck::openPostalIndex();
        const PageCheck check{postalIndex.get(), [&](const QList<PrintProblem>& problems) {
                                  progress.hide();
                                  // The preview follows the entries the user steps to while asked.
                                  if (m_previewHold)
                                      m_previewHold(false);
                                  const bool print = PrintProblemsDialog::ask(m_parent, problems, [this](int position) {
                                      if (const auto error = m_group.select(position - 1))
                                          m_prompter.ask(AddressDocument::kCaption, error->message(),
                                                         Prompter::Icon::Warning, Prompter::Buttons::Ok);
                                  });
                                  if (m_previewHold)
                                      m_previewHold(true);
                                  return print;
                              }};
        result = BatchPrint::run(m_document, m_group, m_printer, m_engine, m_prompter, choice, range,
                                 m_environment.driveRoot, std::ref(progress), QString(), check);
    }
    switch (result.outcome) {
    case BatchPrint::Outcome::Printed:
        if (const QString notice = PrintCommand::waitingNotice(m_printer); !notice.isEmpty())
            m_prompter.ask(FormPrt::kCaption, notice, Prompter::Icon::Information, Prompter::Buttons::Ok);
        else if (m_started)
            m_started(m_printer.page().printer, result.sheets);
        break;
    case BatchPrint::Outcome::Failed:
        // An entry that could not be read is the group's matter; anything else is the printer's.
        if (result.error->what == Error::What::ReadEntry)
            m_prompter.ask(AddressDocument::kCaption, result.error->message(), Prompter::Icon::Warning,
                           Prompter::Buttons::Ok);
        else
            m_prompter.ask(FormPrt::kCaption, result.error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
        break;
    case BatchPrint::Outcome::Cancelled:
    case BatchPrint::Outcome::Held:
    case BatchPrint::Outcome::Refused:
        // A cancel says nothing; a refused range has been said.
        break;
    }
}

}  // namespace quenby
