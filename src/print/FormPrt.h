#pragma once

#include <QDialog>
#include <array>

#include "print/PrintCommand.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quenby {

class DesktopLauncher;
class PrinterService;
class Prompter;

// The print dialog "印刷": the printer, the paper setting that tells the printer set-up
// how to name the paper to the driver, and the copies or, for a group, the range. Made once,
// then hidden and shown again, so its lists and fields keep their state for the whole run.
// Choosing a printer makes it the program's current printer; both choices are remembered in
// the printer settings file.
class FormPrt : public QDialog {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("印刷");
    static inline const QString kNoPrinterMessage =
        QStringLiteral("プリンタが接続されていないか、プリンタドライバがインストールされていません");
    static const QStringList kFixedItems;  // "000 Auto-1", "000 Auto-2", "000 Auto-3", "000 NoSetting"
    static const QString kNote;

    FormPrt(PrinterService& printer, Prompter& prompter, DesktopLauncher& launcher, const QString& dataFolder,
            const QString& programName, QWidget* parent = nullptr);
    ~FormPrt() override;

    // The print command's mode: the copies box is enabled.
    void prepareSinglePrint();
    // Batch printing: the range replaces the copies, "すべて" selected, 1 to entryCount.
    void prepareBatchPrint(int entryCount);

    // Shows the dialog modally, the first time after the opening steps. True when printing is
    // to start, as LabelBool says.
    bool run();

    // What the dialog was left at, for the print: the paper setting, the driver's postcard paper
    // and the copies box (hidden in a group's run, where it keeps its "1").
    PrintChoice choice() const;
    // The dialog's result: 0 start printing, 1 cancelled.
    int LabelBool() const { return m_labelBool; }
    int PostcardPaperNumber() const { return m_postcardPaperNumber; }
    // The printer settings file in the data folder; the dialog neither reads nor writes it
    // without a data folder.
    QString printerSettingsPath() const;

    // Elements, by the names the rest of the program uses.
    QLabel* LabelPrt(int i) const { return m_labelPrt.at(size_t(i)); }
    QComboBox* ComboPrt() const { return m_comboPrt; }
    QLabel* LabelF1() const { return m_labelF1; }
    QPushButton* Command2() const { return m_command2; }
    QComboBox* ComboPSL() const { return m_comboPSL; }
    QLineEdit* TextPrt() const { return m_textPrt; }
    QPushButton* CommandC(int i) const { return m_commandC.at(size_t(i)); }
    QRadioButton* OptionSE(int i) const { return m_optionSE.at(size_t(i)); }
    QLineEdit* TextSE(int i) const { return m_textSE.at(size_t(i)); }
    QLabel* LabelSE() const { return m_labelSE; }
    QPushButton* CommandPrt(int i) const { return m_commandPrt.at(size_t(i)); }
    QLabel* Label1() const { return m_label1; }
    QFrame* Shape1() const { return m_shape1; }

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildElements();
    void openFirstTime();
    void choosePrinter(int index);
    void fillPaperSettings();
    void stepCopies(double by);
    void stepCopiesByKey(long long by);
    void chooseRange(bool all);
    void openProperties();
    void syncCopyButtons();
    // Writes the printer and paper setting shown into the data folder, when there is one.
    void savePrinterSettings();

    PrinterService& m_printer;
    Prompter& m_prompter;
    DesktopLauncher& m_launcher;
    QString m_dataFolder;
    QString m_programName;
    bool m_opened = false;
    bool m_printerListRead = false;  // the print system answered when the dialog first opened
    int m_labelBool = 1;
    int m_postcardPaperNumber = 0;
    int m_entryCount = 0;

    std::array<QLabel*, 3> m_labelPrt{};
    QComboBox* m_comboPrt = nullptr;
    QLabel* m_labelF1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QComboBox* m_comboPSL = nullptr;
    QLineEdit* m_textPrt = nullptr;
    std::array<QPushButton*, 2> m_commandC{};
    std::array<QRadioButton*, 2> m_optionSE{};
    std::array<QLineEdit*, 2> m_textSE{};
    QLabel* m_labelSE = nullptr;
    std::array<QPushButton*, 2> m_commandPrt{};
    QFrame* m_shape1 = nullptr;
    QLabel* m_label1 = nullptr;
};

}  // namespace quenby
