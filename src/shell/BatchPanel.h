#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace quenby {

class AddressDocument;
class CompanionCommands;
class FormatStrip;
class FormPrt;
class GroupHandOff;
class PictureCom;
class PictureOption;
class PrinterService;
class Prompter;
class TextEngine;
class Toolbar;
struct Environment;

// The address book's hand-over on the window: the take-over, at start-up or while the window
// runs, and the batch panel PictureCom that shows a group entry by entry, steps through it and
// prints it or a range of it in one job.
class BatchPanel : public QObject {
    Q_OBJECT
public:
    // What of the window the panel works with.
    struct Window {
        QWidget& window;
        // The sender block, the format strip and the preview, which stay usable in front of the panel.
        QCheckBox* CheckS1;
        std::array<QLineEdit*, 6> Text2;
        FormatStrip* picture1;
        QLabel* picture2;
        // The print dialog the single and the group print share, and the preview's hold.
        std::function<FormPrt&()> printDialog;
        std::function<void(bool held)> holdPreview;
        // Told the printer's name and the sheets once the print system has taken a group.
        std::function<void(const QString& printer, int sheets)> printStarted;
    };

    // Makes the panel on the window, in front of what is made before it.
    BatchPanel(Window window, AddressDocument& document, Prompter& prompter, PrinterService& printer,
               const TextEngine& engine, const Environment& environment, CompanionCommands& companions,
               Toolbar& toolbar);
    ~BatchPanel() override;

    GroupHandOff& groupHandOff() { return *m_groupHandOff; }
    PictureCom* pictureCom() const { return m_pictureCom; }

    // Takes the address book's hand-over over at start-up. False: the program is to end at once.
    bool takeOverAtStartUp(PictureOption& settingsPanel);
    // Another start of the program with "zapp5" left a hand-over: the running window takes it,
    // once no dialog holds the window.
    void takeOverWhileRunning(PictureOption& settingsPanel);
    // Commands 31 and 32: the entry before or after the one shown.
    void step(bool forward);

private:
    void showGroup(PictureOption& settingsPanel);
    // Command 30: the group, or a range of it, printed in one job.
    void printGroup();

    Window m_window;
    AddressDocument& m_document;
    Prompter& m_prompter;
    PrinterService& m_printer;
    const TextEngine& m_engine;
    const Environment& m_environment;
    CompanionCommands& m_companions;
    std::unique_ptr<GroupHandOff> m_groupHandOff;
    PictureCom* m_pictureCom = nullptr;
};

}  // namespace quenby
