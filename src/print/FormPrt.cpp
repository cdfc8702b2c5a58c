/*
 * Drives the print dialog. The constructor wires the elements built by buildElements to their
 * slots, run opens the dialog modally, and done records the result, normalises the copies box and
 * saves the choices. Only the first run reads the printer list and the saved settings file; later
 * runs reuse the lists and fields as they were left. Choosing a printer makes it the print
 * service's current printer and refills the paper settings from that printer's papers, so the
 * paper list follows the printer shown. prepareSinglePrint and prepareBatchPrint switch between
 * the copies row and the range row.
 */
#include "print/FormPrt.h"
#include "print/PaperSettingItems.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <cmath>

#include "base/HalfWidth.h"
#include "base/Numbers.h"
#include "platform/printing/PrinterService.h"
#include "platform/core/Prompter.h"
#include "print/PrinterProperties.h"
#include "print/PrinterSettingsFile.h"

namespace quenby {

FormPrt::FormPrt(PrinterService& printer, Prompter& prompter, DesktopLauncher& launcher, const QString& dataFolder,
                 const QString& programName, QWidget* parent)
    : QDialog(parent),
      m_printer(printer),
      m_prompter(prompter),
      m_launcher(launcher),
      m_dataFolder(dataFolder),
      m_programName(programName)
{
    // Must come first: the connections below use the element pointers, which stay null until
    // buildElements has run.
    buildElements();
    // Every selection of a printer, whether by the user or by openFirstTime, goes through
    // choosePrinter, which also refills the paper list.
    connect(m_comboPrt, &QComboBox::currentIndexChanged, this, &FormPrt::choosePrinter);
    connect(m_command2, &QPushButton::clicked, this, &FormPrt::openProperties);
    connect(m_commandC[0], &QPushButton::clicked, this, [this] { stepCopies(+1); });
    connect(m_commandC[1], &QPushButton::clicked, this, [this] { stepCopies(-2); });
    // Toggled fires both for the button turning off and for the one turning on; acting only on
    // "on" makes chooseRange run once per change.
    connect(m_optionSE[0], &QRadioButton::toggled, this, [this](bool on) { if (on) chooseRange(true); });
    connect(m_optionSE[1], &QRadioButton::toggled, this, [this](bool on) { if (on) chooseRange(false); });
    connect(m_commandPrt[0], &QPushButton::clicked, this, &QDialog::accept);
    connect(m_commandPrt[1], &QPushButton::clicked, this, &QDialog::reject);
}

FormPrt::~FormPrt() = default;

QString FormPrt::printerSettingsPath() const
{
    return PrinterSettingsFile::path(m_dataFolder, m_programName);
}

void FormPrt::prepareSinglePrint()
{
    // A batch run leaves the range in place of the copies; a single page asks for copies again.
    for (QWidget* range : {static_cast<QWidget*>(m_labelSE), static_cast<QWidget*>(m_optionSE[0]),
                           static_cast<QWidget*>(m_optionSE[1]), static_cast<QWidget*>(m_textSE[0]),
                           static_cast<QWidget*>(m_textSE[1])})
        range->hide();
    for (QWidget* copies : {static_cast<QWidget*>(m_textPrt), static_cast<QWidget*>(m_commandC[0]),
                            static_cast<QWidget*>(m_commandC[1])})
        copies->show();
    // The box starts disabled from buildElements; syncCopyButtons then makes the arrow buttons
    // follow its enabled state.
    m_textPrt->setEnabled(true);
    syncCopyButtons();
}

void FormPrt::prepareBatchPrint(int entryCount)
{
    m_entryCount = entryCount;
    // Each entry prints once: copies asked for a single page before must not multiply a group.
    m_textPrt->setText(QStringLiteral("1"));
    for (QWidget* copies : {static_cast<QWidget*>(m_textPrt), static_cast<QWidget*>(m_commandC[0]),
                            static_cast<QWidget*>(m_commandC[1])})
        copies->hide();
    for (QWidget* range : {static_cast<QWidget*>(m_labelSE), static_cast<QWidget*>(m_optionSE[0]),
                           static_cast<QWidget*>(m_optionSE[1]), static_cast<QWidget*>(m_textSE[0]),
                           static_cast<QWidget*>(m_textSE[1])})
        range->show();
    // "すべて" shares its grid cell with the copies heading, so raising it keeps it drawn on top.
    m_optionSE[0]->raise();
    // If "すべて" is already checked, setChecked emits no toggled signal, so chooseRange is called
    // directly to refill the range; otherwise the signal calls it. With entryCount 12 the range
    // reads 1 to 12.
    if (m_optionSE[0]->isChecked())
        chooseRange(true);
    else
        m_optionSE[0]->setChecked(true);
}

PrintChoice FormPrt::choice() const
{
    PrintChoice choice;
    choice.paperSettingIndex = m_comboPSL->currentIndex();
    choice.paperSettingText = m_comboPSL->currentText();
    choice.postcardPaperNumber = m_postcardPaperNumber;
    choice.copiesText = m_textPrt->text();
    return choice;
}

bool FormPrt::run()
{
    if (!m_opened)
        openFirstTime();
    exec();
    // done sets m_labelBool to 0 on accept and to 1 otherwise, so true means printing is to start.
    return m_labelBool == 0;
}

void FormPrt::openFirstTime()
{
    m_opened = true;
    // The service's current printer is the fallback; a settings file that reads replaces it with
    // the saved printer and paper setting.
    QString preferredPrinter = m_printer.currentPrinter();
    QString preferredSetting;
    const auto saved = m_dataFolder.isEmpty() ? std::nullopt : PrinterSettingsFile::read(printerSettingsPath());
    if (saved) {
        preferredPrinter = saved->printer;
        preferredSetting = saved->paperSetting;
    }

    const PrinterList printers = m_printer.printers();
    // Kept so that savePrinterSettings does not overwrite the saved choice with empty lists when
    // the print system answered with an error.
    m_printerListRead = !printers.error.has_value();
    {
        // Filling the list selects its first item; the printer is chosen once, below.
        const QSignalBlocker quiet(m_comboPrt);
        m_comboPrt->clear();
        m_comboPrt->addItems(printers.names);
        // Leaving the index at -1 makes the selection below always a change, so
        // currentIndexChanged fires and choosePrinter runs even when index 0 is chosen.
        m_comboPrt->setCurrentIndex(-1);
    }
    // A saved printer that is no longer listed falls back to the current printer; if that is
    // missing too, findText gives -1 and the first item is taken.
    if (!printers.names.contains(preferredPrinter))
        preferredPrinter = m_printer.currentPrinter();

    if (m_comboPrt->count() > 0) {
        const int index = m_comboPrt->findText(preferredPrinter, Qt::MatchExactly);
        m_comboPrt->setCurrentIndex(index >= 0 ? index : 0);
    } else {
        m_prompter.ask(kCaption, kNoPrinterMessage, Prompter::Icon::Critical, Prompter::Buttons::Ok);
    }

    const int setting = m_comboPSL->findText(preferredSetting, Qt::MatchExactly);
    // Without a saved setting, or with one this printer's list does not offer, the first item is
    // selected.
    m_comboPSL->setCurrentIndex(setting >= 0 && !preferredSetting.isEmpty() ? setting : 0);
    m_label1->setText(kNote);
}

void FormPrt::choosePrinter(int index)
{
    // An index of -1 comes from a cleared or empty list and has no printer to choose.
    if (index < 0)
        return;
    const QString name = m_comboPrt->itemText(index);
    // The service is only asked when the name differs from its current printer.
    if (name != m_printer.currentPrinter() && !m_printer.setCurrentPrinter(name)) {
        // Removed since the list was filled: printing must not go to a printer other than the
        // one shown, so the list shows the current printer again.
        m_prompter.ask(kCaption, Error{Error::What::NoPrinter, name, QString()}.message(),
                       Prompter::Icon::Warning, Prompter::Buttons::Ok);
        const QSignalBlocker quiet(m_comboPrt);
        // Blocked so that this reset does not re-enter choosePrinter; the paper list is then
        // refilled below for the printer now shown.
        m_comboPrt->setCurrentIndex(m_comboPrt->findText(m_printer.currentPrinter(), Qt::MatchExactly));
    }
    fillPaperSettings();
}

void FormPrt::fillPaperSettings()
{
    // A driver that fails to answer contributes no papers; the fixed items remain.
    const PaperSettingItems offered = PaperSettingItems::of(m_printer.papers(m_printer.currentPrinter()).papers);
    m_comboPSL->clear();
    m_comboPSL->addItems(offered.items);
    m_comboPSL->setCurrentIndex(0);
    m_postcardPaperNumber = offered.postcardPaperNumber;
}

void FormPrt::stepCopies(double by)
{
    // Reads the box as it stands and clamps results below 1 to "1"; a box holding "3" with by +1
    // becomes "4".
    const double copies = NumericValue(m_textPrt->text()) + by;
    m_textPrt->setText(copies < 1 ? QStringLiteral("1") : NumberText(copies));
    m_textPrt->setFocus();
}

void FormPrt::stepCopiesByKey(long long by)
{
    // Keys use the box's integer reading; totals of 0 or less become "1", so Down on "1" leaves
    // "1".
    const long long copies = IntegerOfText(m_textPrt->text()) + by;
    m_textPrt->setText(copies <= 0 ? QStringLiteral("1") : NumberText(double(copies)));
}

bool FormPrt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_textPrt && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            stepCopiesByKey(key == Qt::Key_Up ? 1 : -1);
            // Returning true consumes Up and Down, so the line edit never receives them itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FormPrt::chooseRange(bool all)
{
    // With "すべて" the boxes are disabled and reset to the whole span; with "範囲指定" they keep what
    // they held and become editable.
    for (QLineEdit* box : m_textSE)
        box->setEnabled(!all);
    if (all) {
        m_textSE[0]->setText(QStringLiteral("1"));
        m_textSE[1]->setText(NumberText(m_entryCount));
    }
}

void FormPrt::openProperties()
{
    const QString printer = m_comboPrt->currentText();
    if (printer.isEmpty())
        return;
    if (!PrinterProperties::open(m_launcher, printer, m_printer.webPage(printer)))
        m_prompter.ask(kCaption, QStringLiteral("プリンタ「%1」のプロパティを開けませんでした。").arg(printer),
                       Prompter::Icon::Warning, Prompter::Buttons::Ok);
}

void FormPrt::done(int result)
{
    // "印刷開始" accepts; "キャンセル", Esc and the close box all reject.
    m_labelBool = result == QDialog::Accepted ? 0 : 1;
    // Full-width digits are converted first; a value reading below 1 is replaced by "1" before
    // choice() reads the box.
    const QString copies = ToHalfWidth(m_textPrt->text());
    m_textPrt->setText(NumericValue(copies) < 1 ? QStringLiteral("1") : copies);
    // Runs on accept and on cancel alike, before the base class closes the dialog.
    savePrinterSettings();
    QDialog::done(result);
}

void FormPrt::savePrinterSettings()
{
    // Without a data folder the choices are not kept; start-up has said so.
    if (m_dataFolder.isEmpty())
        return;
    const QString path = printerSettingsPath();
    // Without the printer list the lists are empty, not chosen: the saved choice stays.
    if (!m_printerListRead)
        return;
    if (const auto error = PrinterSettingsFile::write(path, {m_comboPrt->currentText(), m_comboPSL->currentText()})) {
        m_prompter.ask(kCaption,
                       QStringLiteral("プリンタ設定ファイル「%1」を保存できませんでした。\r\n（%2）")
                           .arg(QDir::toNativeSeparators(path), *error),
                       Prompter::Icon::Warning, Prompter::Buttons::Ok);
    }
}

void FormPrt::syncCopyButtons()
{
    for (QPushButton* button : m_commandC)
        button->setEnabled(m_textPrt->isEnabled());
}

void FormPrt::showEvent(QShowEvent* event)
{
    syncCopyButtons();
    // The dialog is hidden and shown again, so it is recentred on its screen each time it opens.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void FormPrt::resizeEvent(QResizeEvent* event)
{
    syncCopyButtons();
    QDialog::resizeEvent(event);
}

}  // namespace quenby
