#pragma once

#include <QHash>
#include <QMap>
#include <QImage>
#include <QWidget>
#include <array>

#include <memory>
#include <optional>

#include "document/AddressDocument.h"
#include "document/DocumentStartUp.h"
#include "document/StampImage.h"
#include "platform/core/Environment.h"
#include "shell/AddressInputsBinder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quenby {

class BatchPanel;
class CalibrationAdjustment;

class ColourSwatch;
class CompanionCommands;
class HoverHighlight;
struct Error;
class DesktopLauncher;
class FaceList;
class FormPrt;
class PictureButton;
class PrinterService;
class PrintNotice;
class FormatStrip;
class GroupHandOff;
class KeyCommandChannel;
class KeyCommandLink;
class KeyboardHandler;
class PictureAdjust;
class PictureMSG;
class PictureCom;
class PictureOption;
class PictureS;
class Prompter;
class SenderPanel;
class StampOverlay;
class TextEngine;
class Toolbar;

// The main window, a view of the address document: every input of the address sheet, the
// scaled preview and the panels shown over it. Each input is bound to the document, so a user's
// change sets the document and the document's changes show in the inputs; the window adds only
// what is seen: where things stand, which pictures show, the focus and the keys. The toolbar,
// the stamp overlay, the batch panel and the sender panel are parts of their own that it
// composes; it runs their commands.
class Form1 : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = AddressDocument::kCaption;
    static constexpr double kOuterWidthMm = 211.1;
    static constexpr double kOuterHeightMm = 151.6;

    // Runs the start-up; the window is shown by the caller. channel: where companion programs
    // send their key commands; none, and the window hears none.
    Form1(const Environment& environment, Prompter& prompter, const FaceList& faceList, const TextEngine& engine,
          PrinterService& printer, DesktopLauncher& launcher, KeyCommandChannel* channel = nullptr,
          QWidget* parent = nullptr);
    ~Form1() override;

    AddressDocument& document() { return *m_document; }
    KeyboardHandler& keyboardHandler() { return *m_keyboard; }
    const AddressDocument& document() const { return *m_document; }

    bool handOffRequested() const { return m_startUp.handOffRequested; }
    // The address book's hand-over, taken over at start-up when the command line asked for it.
    GroupHandOff& groupHandOff();
    // The take-over found no version marker: the program ends at once, without showing this
    // window and without saving anything.
    bool endsAtStartUp() const { return m_endsAtStartUp; }
    // Another window of the program held the key-command channel when this one started (the
    // two were started at the same moment): that one stays, this one need not open.
    bool anotherWindowListens() const { return m_anotherWindowListens; }
    const Environment& environment() const { return m_environment; }

    // Elements, by the names the rest of the program uses.
    QLineEdit* Text1(int i) const;
    QLineEdit* Text2(int i) const;
    QComboBox* ComboKeisyou(int i) const { return m_inputs.ComboKeisyou.at(size_t(i)); }
    QCheckBox* CheckS(int i) const { return m_inputs.CheckS.at(size_t(i)); }
    QComboBox* Combo1() const;
    QComboBox* ComboP() const;
    QComboBox* ComboFont() const;
    QRadioButton* Option1(int i) const;
    QCheckBox* CheckAutoKanjiCancel() const;
    QCheckBox* CheckTalrPos() const;
    QComboBox* ComboStm() const { return m_inputs.ComboStm; }
    ColourSwatch* LabelStmCo() const { return m_inputs.LabelStmCo; }
    QLabel* LabelVVer0() const { return m_labelVVer0; }
    // The picture buttons of the command table by their index; null for one not on this window.
    PictureButton* CommandOption(int index) const;
    // The hover highlight: the container in use and its shape (null until first used).
    int HighlightIndex() const;
    QWidget* ShapeCMask(int k) const;
    // The print dialog, made at the first print.
    FormPrt* formPrt() const { return m_formPrt.get(); }
    // The print dialog, made now if no print has made it yet; the single and the group print
    // share it, so its choices stay for the whole run.
    FormPrt& printDialog();
    // While held, a newly prepared sheet is not drawn into Picture2: a group print loads entry
    // after entry, and only the last one need be seen. Releasing draws it once.
    void holdPreview(bool held);

    // The print command: the folding advice for the square envelope no. 2, the print dialog,
    // then the current address to the printer.
    void printCommand();
    // A row's button of the adjustment panel: the print dialog, the paper's calibration page,
    // then the readings typed into the calibration dialog added to the row; and their undo.
    void printCalibration(int paper);
    void undoCalibration();
    QLabel* Picture2() const { return m_picture2; }
    QLabel* Label4() const { return m_label4; }
    QWidget* ShapeKitte() const { return m_shapeKitte; }
    QLabel* ImageNenga() const { return m_imageNenga; }
    QLabel* Image1() const;
    QLabel* LabelYoko() const { return m_labelYoko; }
    // The line that says a print has gone to the printer.
    PrintNotice* printNotice() const { return m_printNotice; }
    PictureOption* pictureOption() const { return m_pictureOption; }
    PictureAdjust* pictureAdjust() const { return m_pictureAdjust; }
    PictureMSG* pictureMSG() const { return m_pictureMsg; }
    PictureCom* pictureCom() const;
    // The sender library: its save and recall buttons right of the sender block, and its panel.
    PictureButton* CommandS(int i) const;
    PictureS* pictureS() const;

    // The client area in millimetres of the screen.
    double clientHeightMm() const;

signals:
    // A preview was drawn into Picture2.
    void previewRedrawn();
    // Shift+F12, pressed or sent by the stamp-text tool: the stamp image is to be placed.
    void stampImageRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAddressInputs();
    void buildPreview();
    void bindDocument();
    void startUp();
    void installKeyCommands(KeyCommandChannel* channel, Prompter& prompter);
    void removeKeyCommands();
    void focusText1AtEnd(int i);
    void activateByCommand();
    // Another start of the program with "zapp5" left a hand-over: the running window takes it.
    void takeOverHandOffWhileRunning();
    void firstActivation();
    void fitOuterSize();
    void centreOnScreen(QSize outer);

    void onDocumentChanged(AddressDocument::Changes what);
    // ComboP as the user chooses it.
    void choosePaper(int paper);
    void onDirectionChanged(int d);
    void onPaperValuesChanged();
    void openAdjustment();
    void placePreview();
    // Draws the document's prepared sheet into Picture2 at its size in pixels.
    void RedrawPreview();
    void buildToolbar();
    void runCommand(int index, Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers);
    void toggleSettingsPanel();
    void stampCommand();
    void postalCodeCommand(Qt::MouseButton mouse, Qt::KeyboardModifiers modifiers);
    void reportError(const std::optional<Error>& error);
    void buildSenderPanel();
    void buildBatchPanel();
    void takeOverHandOff();

    Environment m_environment;
    std::unique_ptr<AddressDocument> m_document;
    DocumentStartUp::Result m_startUp;
    const FaceList& m_faceList;
    const TextEngine& m_engine;
    Prompter& m_prompter;
    PrinterService& m_printer;
    DesktopLauncher& m_launcher;
    std::unique_ptr<FormPrt> m_formPrt;
    bool m_outerSizeFitted = false;
    bool m_previewHeld = false;
    bool m_previewStale = false;  // a sheet was prepared while the preview was held

    AddressInputs m_inputs;
    QLabel* m_labelVVer0 = nullptr;
    std::unique_ptr<CompanionCommands> m_companions;
    std::unique_ptr<Toolbar> m_toolbar;
    std::unique_ptr<StampOverlay> m_stampOverlay;
    std::unique_ptr<BatchPanel> m_batchPanel;
    std::unique_ptr<SenderPanel> m_senderPanel;
    FormatStrip* m_picture1 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_picture2 = nullptr;
    QWidget* m_shapeKitte = nullptr;
    QLabel* m_imageNenga = nullptr;
    QLabel* m_labelYoko = nullptr;
    PrintNotice* m_printNotice = nullptr;
    PictureOption* m_pictureOption = nullptr;
    PictureAdjust* m_pictureAdjust = nullptr;
    std::unique_ptr<CalibrationAdjustment> m_calibration;
    PictureMSG* m_pictureMsg = nullptr;
    bool m_endsAtStartUp = false;
    bool m_anotherWindowListens = false;

    // Where the Enter key moves the focus from each address input.
    QHash<QObject*, QWidget*> m_enterOrder;

    // Declared last: the link is taken down before the handler it calls goes.
    std::unique_ptr<KeyboardHandler> m_keyboard;
    std::unique_ptr<KeyCommandLink> m_keyCommandLink;
};

}  // namespace quenby
