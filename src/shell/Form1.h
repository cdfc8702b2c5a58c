#pragma once

#include <QHash>
#include <QImage>
#include <QWidget>
#include <array>

#include "layout/AddressSheet.h"
#include "layout/MeasuredText.h"
#include "layout/PreviewComposer.h"
#include "platform/Environment.h"
#include "shell/SettingsRestoreTarget.h"
#include "shell/SettingsValues.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace quenby {

class ColourSwatch;
class FaceList;
class FormatStrip;
class PictureAdjust;
class PictureMSG;
class PictureOption;
class Prompter;
class SelectAllLineEdit;
class TextEngine;

// The main window: every input of the address sheet, the scaled preview and the panels shown
// over it. Setting an input from code raises its handler at once, as a user's change does,
// and setting an equal value raises nothing; start-up and the paper selection rely on it.
class Form1 : public QWidget, public SettingsRestoreTarget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("Quenby[Vorliskアプリ]");
    static constexpr double kOuterWidthMm = 211.1;
    static constexpr double kOuterHeightMm = 151.6;

    // Runs the start-up; the window is shown by the caller.
    Form1(const Environment& environment, Prompter& prompter, const FaceList& faceList,
          const TextEngine& engine, QWidget* parent = nullptr);
    ~Form1() override;

    // Whether the command line asks for the address book's hand-over: exactly "zapp5".
    static bool isHandOffCommandLine(const QString& commandLine);
    bool handOffRequested() const { return m_handOffRequested; }

    // The inputs as the layouts and the print job read them.
    AddressSheet addressSheet() const;

    void RedrawPreview();
    // The first activation of a run without a window (the headless render): drawing starts,
    // and nothing is asked.
    void activateWithoutWindow();
    void directionSwitch(int d);
    void paperSelection();

    // Values derived from the inputs.
    float FontScale() const { return m_fontScale; }
    float PreviewScale() const { return m_previewScale; }
    double PaperWidthMm() const { return m_paperWidthMm; }
    double PaperHeightMm() const { return m_paperHeightMm; }
    bool DrawingEnabled() const { return m_drawingEnabled; }
    int LastDirection() const { return m_lastDirection; }
    PrintOffsets& printOffsets() { return m_printOffsets; }
    MeasuringSlots& measuringSlots() { return m_measuringSlots; }
    const Environment& environment() const { return m_environment; }
    const QString& DataFolder() const { return m_dataFolder; }
    const QString& SuiteRoot() const { return m_suiteRoot; }

    // What closing saves to "quen.ini", taken from the inputs.
    SettingsValues settingsValues() const;

    // The inputs that restoring "quen.ini" sets, each with its event.
    bool setTextIchi(int index, const QString& text) override;
    QStringList fontEntries() const override;
    bool selectFont(int position) override;
    bool setComboKeisyou(int index, const QString& text) override;
    bool setText1(int index, const QString& text) override;
    bool setComboStm(const QString& text) override;
    bool setDirection(int direction) override;
    bool setCheckS(int index, int tickValue) override;
    bool setLabelStmCo(int colour) override;
    bool setTextPt(int row, const QString& text) override;
    bool setTextPy(int row, const QString& text) override;
    bool setTextPs(int row, const QString& text) override;
    bool setPaper(int index) override;
    bool setCheckAutoKanjiCancel(int tickValue) override;

    // Elements, by the names the rest of the program uses.
    QLineEdit* Text1(int i) const;
    QLineEdit* Text2(int i) const;
    QComboBox* ComboKeisyou(int i) const { return m_comboKeisyou.at(size_t(i)); }
    QCheckBox* CheckS(int i) const { return m_checkS.at(size_t(i)); }
    QComboBox* Combo1() const;
    QComboBox* ComboP() const;
    QComboBox* ComboFont() const;
    QRadioButton* Option1(int i) const;
    QCheckBox* CheckAutoKanjiCancel() const;
    QCheckBox* CheckTalrPos() const;
    QComboBox* ComboStm() const { return m_comboStm; }
    ColourSwatch* LabelStmCo() const { return m_labelStmCo; }
    QLineEdit* TextIchi(int i) const;
    QLabel* LabelVVer0() const { return m_labelVVer0; }
    QToolButton* CommandOption5() const { return m_commandOption5; }
    QLabel* Picture2() const { return m_picture2; }
    QLabel* Label4() const { return m_label4; }
    QWidget* ShapeKitte() const { return m_shapeKitte; }
    QLabel* ImageNenga() const { return m_imageNenga; }
    QLabel* Image1() const { return m_image1; }
    QLabel* LabelYoko() const { return m_labelYoko; }
    PictureOption* pictureOption() const { return m_pictureOption; }
    PictureAdjust* pictureAdjust() const { return m_pictureAdjust; }
    PictureMSG* pictureMSG() const { return m_pictureMsg; }

    // The client area in millimetres of the screen.
    double clientHeightMm() const;

signals:
    // A preview was drawn into Picture2.
    void previewRedrawn();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildAddressInputs();
    void buildPreview();
    void connectEvents();
    void startUp();
    void fillFontList();
    void firstActivation();
    void fitOuterSize();

    void onAddressTextChanged(QLineEdit* input);
    void onSizeClass(int i);
    void onStampColourClicked();
    void onAdjustRowChanged(int column, int row);
    void openAdjustment();
    void copyOffsets();
    void placePreview();
    int paperIndex() const;
    void restoreSettings();
    bool setOffsetRow(int column, int row, const QString& text);
    void readSenderFile(int direction);
    void writeSenderFile(int direction);
    void saveAtClosing();

    Environment m_environment;
    QString m_dataFolder;
    QString m_suiteRoot;
    Prompter& m_prompter;
    const FaceList& m_faceList;
    PreviewComposer m_composer;
    MeasuringSlots m_measuringSlots;
    PrintOffsets m_printOffsets;

    float m_fontScale = 1.2f;
    float m_previewScale = 0;
    double m_paperWidthMm = 0;
    double m_paperHeightMm = 0;
    bool m_drawingEnabled = false;
    int m_lastDirection = 1;
    bool m_handOffRequested = false;
    bool m_outerSizeFitted = false;

    std::array<SelectAllLineEdit*, 6> m_text1{};
    std::array<SelectAllLineEdit*, 6> m_text2{};
    std::array<QComboBox*, 2> m_comboKeisyou{};
    std::array<QCheckBox*, 3> m_checkS{};
    QComboBox* m_comboStm = nullptr;
    ColourSwatch* m_labelStmCo = nullptr;
    QLabel* m_labelVVer0 = nullptr;
    QToolButton* m_commandOption5 = nullptr;
    FormatStrip* m_picture1 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_picture2 = nullptr;
    QWidget* m_shapeKitte = nullptr;
    QLabel* m_imageNenga = nullptr;
    QLabel* m_image1 = nullptr;
    QLabel* m_labelYoko = nullptr;
    PictureOption* m_pictureOption = nullptr;
    PictureAdjust* m_pictureAdjust = nullptr;
    PictureMSG* m_pictureMsg = nullptr;

    // Where the Enter key moves the focus from each address input.
    QHash<QObject*, QWidget*> m_enterOrder;
};

}  // namespace quenby
