#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "base/Error.h"
#include "base/PaperCatalogue.h"
#include "document/SettingsRestoreTarget.h"
#include "document/SettingsValues.h"
#include "document/StampImage.h"
#include "layout/AddressSheet.h"
#include "layout/PreparedSheet.h"
#include "layout/PreviewComposer.h"
#include "suite/SuiteNames.h"

namespace quenby {

class Prompter;
class TextEngine;

// A tick box's three states, numbered as the settings file stores them.
enum class Tick { Clear = 0, Ticked = 1, Greyed = 2 };

// The address document: every input of the address sheet, the paper and its offsets, the
// writing direction, and the sheet prepared from the inputs last laid out, which the preview and
// the print draw from. The main window is a view of it; printing, the batch, the sender library,
// the hand-off and the key commands take the document, never the window.
//
// Setting a value raises its change at once and runs what the change sets off (a layout, the
// paper selection, the sender exchange), nested inside the call that set it; setting an equal
// value raises nothing. Start-up, the restore of the settings and the paper selection rely on
// this, as they would on the events of a window's inputs.
class AddressDocument : public QObject, public SettingsRestoreTarget {
    Q_OBJECT
public:
    static inline const QString kCaption = SuiteNames::kQuenbyCaption;
    enum OffsetColumn { Pt = 0, Py = 1, Ps = 2 };

    AddressDocument(const TextEngine& engine, Prompter& prompter, QObject* parent = nullptr);
    ~AddressDocument() override;

    // How a layout prepares the sheet: PrepareSheet, unless a test watches or replaces it.
    using SheetPreparer = std::function<PreparedSheet(const AddressSheet&, double senderOffsetMm, const TextEngine&)>;
    void setSheetPreparer(SheetPreparer preparer) { m_preparer = std::move(preparer); }

    // Where the settings and the sender files are kept; empty: nowhere, and nothing is saved.
    void setDataFolder(const QString& folder) { m_dataFolder = folder; }
    // No data folder could be had: the document keeps none, so nothing is saved while the
    // program runs, and says so once, now, with why.
    void goWithoutDataFolder(const Error& why);
    const QString& DataFolder() const { return m_dataFolder; }
    // The root of the data the companion programs share (the address book's groups, the sender
    // library), ending in "/"; fixed at start-up.
    void setSuiteRoot(const QString& root) { m_suiteRoot = root; }
    const QString& SuiteRoot() const { return m_suiteRoot; }

    // The start-up values: horizontal writing, the official postcard, every offset row "0", the
    // face list of the vertical faces with the inputs' face selected when it is there.
    void startUp(const QStringList& faces, const QString& inputFace);

    // ---- inputs ----
    const QString& Text1(int i) const { return m_text1.at(size_t(i)); }
    const QString& Text2(int i) const { return m_text2.at(size_t(i)); }
    const QString& ComboKeisyou(int i) const { return m_comboKeisyou.at(size_t(i)); }
    // The blocks' ticks, CheckS(0..2): addressee, sender, enclosure stamp; as a number for the boxes.
    Tick blockTick(int i) const { return m_blockTicks.at(size_t(i)); }
    int CheckS(int i) const { return int(blockTick(i)); }
    int direction() const { return m_direction; }                // Combo1: 0 vertical, 1 horizontal; -1 none yet
    WritingDirection writingDirection() const;                   // horizontal until one is chosen
    int paperIndex() const { return m_paper; }                   // ComboP; -1 none yet
    const PaperEntry& paper() const;
    const QStringList& faces() const { return m_faces; }         // ComboFont's entries, in list order
    int fontPosition() const { return m_fontPosition; }          // -1: no face selected
    QString ComboFont() const;
    int sizeClass() const { return m_sizeClass; }                // Option1: 0 小, 1 中, 2 大; -1 none yet
    int CheckAutoKanjiCancel() const { return int(m_kanjiNumeralsCancelled); }
    bool CheckTalrPos() const { return m_checkTalrPos; }
    const QString& ComboStm() const { return m_comboStm; }
    int LabelStmCo() const { return m_labelStmCo; }
    const QString& versionLabel() const { return m_versionLabel; }

    bool setText1(int i, const QString& text) override;
    bool setText2(int i, const QString& text);
    bool setComboKeisyou(int i, const QString& text) override;
    bool setCheckS(int i, int tickValue) override;
    bool setDirection(int direction) override;  // sets LastDirection too, as the restore does
    bool selectDirection(int direction);        // Combo1 as the user chooses it
    bool setPaper(int index) override;
    bool setFaceEntries(const QStringList& faces);
    QStringList fontEntries() const override { return m_faces; }
    bool selectFont(int position) override;
    bool setSizeClass(int i);
    bool setCheckAutoKanjiCancel(int tickValue) override;
    void setCheckTalrPos(bool ticked);
    bool setComboStm(const QString& text) override;
    bool setLabelStmCo(int colour) override;
    void setVersionLabel(const QString& text) { m_versionLabel = text; }

    // ---- whole entries ----
    // A whole addressee, as a record of a group gives it: the six lines and the two honorifics.
    // Every changed value is announced, then the sheet is laid out once.
    void loadAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics);
    // A whole sender, as the sender library recalls it: the six lines, laid out once.
    void loadSender(const std::array<QString, 6>& lines);

    // ---- offsets ----
    // The per-paper table of the adjustment panel, as typed ("," becomes ".").
    const QString& offsetRow(int column, int row) const { return m_offsetRows.at(size_t(column)).at(size_t(row)); }
    bool setOffsetRow(int column, int row, const QString& text);
    bool setTextPt(int row, const QString& text) override { return setOffsetRow(Pt, row, text); }
    bool setTextPy(int row, const QString& text) override { return setOffsetRow(Py, row, text); }
    bool setTextPs(int row, const QString& text) override { return setOffsetRow(Ps, row, text); }
    // The current paper's offsets TextIchi(0..2) as texts, and its flap length TextIchi(3).
    const QString& TextIchi(int i) const { return m_textIchi.at(size_t(i)); }
    bool setTextIchi(int i, const QString& text) override;

    // ---- values derived from the inputs ----
    float FontScale() const { return m_fontScale; }
    // The current paper's preview factor and size (240 x 332 for the square envelope no. 2).
    float PreviewScale() const { return float(paper().previewScale); }
    double PaperWidthMm() const { return paper().widthMm; }
    double PaperHeightMm() const { return paper().heightMm; }
    bool DrawingEnabled() const { return m_drawingEnabled; }
    // The direction whose sender the sender inputs hold: the current one, unless a switch could
    // not save the sender it left.
    int LastDirection() const { return m_lastDirection; }

    // The inputs as the layouts and the print job read them.
    AddressSheet addressSheet() const;
    // What closing saves to "quen.ini".
    SettingsValues settingsValues() const;

    // ---- what the preview and the print draw ----
    // The sheet prepared by the last layout; empty until drawing starts.
    const PreparedSheet& preparedSheet() const { return m_prepared; }

    // ---- the stamp-text image ----
    const StampImage& stamp() const { return m_stamp; }
    // Loads "mquen.sys" from the data folder and shows it at its start place on the paper.
    // False, and nothing changes, when there is no picture to load; a picture larger than the
    // paper is not placed either: it is reported, or, given refusal, the message is left there
    // for the caller to show when it will.
    bool placeStamp(QString* refusal = nullptr);
    void moveStamp(QPointF topLeftMm);  // on the paper
    // Hides the stamp: it is then neither shown nor printed.
    void hideStamp();

    // ---- operations ----
    // The first activation of the window: drawing starts; the New Year card asks its question
    // now, when the settings chose it. quiet: a run without a window asks nothing.
    enum class Activation { AskAsUsual, Quiet };
    void enableDrawing(Activation activation = Activation::AskAsUsual);
    // Prepares the sheet from the current inputs, once drawing is enabled, and announces it.
    void layOut();

    // Holds the preview still while a batch prints: every entry it loads is laid out for the
    // print as usual, but sheetPrepared is not raised for each one. When the last pause ends it
    // is raised once, if a layout ran meanwhile, so the preview then shows the entry printed
    // last. A batch without a window loses nothing by it; one with a window draws no preview
    // per entry.
    class PreviewPause {
    public:
        explicit PreviewPause(AddressDocument& document);
        ~PreviewPause();
        PreviewPause(const PreviewPause&) = delete;
        PreviewPause& operator=(const PreviewPause&) = delete;

    private:
        AddressDocument& m_document;
    };
    bool previewPaused() const { return m_previewPauses > 0; }
    // Draws the preview's layout of the prepared sheet on any page, as the headless render does.
    void composeOn(DrawingSurface& page) const;

    // Saves "quen.ini" and the current direction's sender, as closing does; every failure is
    // reported through the prompter and the other file is still saved. Without a data folder
    // nothing is written and nothing more is said.
    void saveAtClosing();

signals:
    void text1Changed(int i);
    void text2Changed(int i);
    void comboKeisyouChanged(int i);
    void checkSChanged(int i);
    void directionChanged(int direction);  // before the sender exchange and the redraw
    void paperChanged(int index);          // before the refusal and the question
    void paperValuesChanged();             // the paper's size and preview factor are set
    void facesChanged();
    void fontChanged();
    void sizeClassChanged();
    void checkAutoKanjiCancelChanged();
    void checkTalrPosChanged();
    void comboStmChanged();
    void labelStmCoChanged();
    void offsetRowChanged(int column, int row);
    void textIchiChanged(int i);
    void sheetPrepared();  // a layout prepared the sheet again: the preview is drawn anew
    void stampChanged();  // shown, hidden, moved or a new picture

private:
    // Sets a value the preview shows. An equal value changes nothing; a new one is announced,
    // then drawn. True: the value was one the input takes.
    template <typename T, typename Announce>
    bool assignShown(T& value, const T& wanted, Announce announce);
    // Take the values and announce those that changed, without a layout. True: one changed.
    bool assignAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics);
    bool assignSender(const std::array<QString, 6>& lines);
    void directionSwitch(int d);
    void paperSelection();
    void copyOffsets();
    void readSenderFile(int direction);
    bool writeSenderFile(int direction);
    void report(const QString& message);

    const TextEngine& m_engine;
    Prompter& m_prompter;
    PreviewComposer m_composer;
    SheetPreparer m_preparer;
    QString m_dataFolder;
    QString m_suiteRoot;

    std::array<QString, 6> m_text1;
    std::array<QString, 6> m_text2;
    std::array<QString, 2> m_comboKeisyou{QStringLiteral("様"), QStringLiteral("様")};
    std::array<Tick, 3> m_blockTicks{Tick::Ticked, Tick::Ticked, Tick::Clear};
    int m_direction = -1;
    int m_paper = -1;
    QStringList m_faces;
    int m_fontPosition = -1;
    int m_sizeClass = -1;
    Tick m_kanjiNumeralsCancelled = Tick::Clear;  // CheckAutoKanjiCancel
    bool m_checkTalrPos = false;
    QString m_comboStm;
    int m_labelStmCo = 0;
    QString m_versionLabel;
    std::array<std::array<QString, PaperCatalogue::kCount>, 3> m_offsetRows;
    std::array<QString, 4> m_textIchi;

    float m_fontScale = 1.2f;
    bool m_drawingEnabled = false;
    int m_previewPauses = 0;
    bool m_preparedWhilePaused = false;
    int m_lastDirection = 1;

    PreparedSheet m_prepared;
    StampImage m_stamp;
};

}  // namespace quenby
