#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

#include "base/Error.h"
#include "base/PaperCatalogue.h"
#include "document/SettingsFile.h"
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
// Every edit runs what it sets off (the paper selection, the sender exchange) at once, inside the
// call, so each value reads as the edit left it when the call returns; setting an equal value
// changes nothing. What the views see comes after: an edit ends with one layout, if anything
// that is drawn changed, and one notice, changed(what), naming everything that changed. An Edit
// held over several calls makes them one edit: a restore of the settings, the start-up and a
// paper change with its question lay out once.
//
// The document asks the user nothing: what a paper selection has to say or ask (the landscape
// refusal, the New Year card's question about the sender) waits in paperPrompts() for the
// window, or whoever runs the document, to act on.
class AddressDocument : public QObject, public SettingsRestoreTarget {
    Q_OBJECT
public:
    static inline const QString kCaption = SuiteNames::kQuenbyCaption;
    enum OffsetColumn { Pt = 0, Py = 1, Ps = 2 };

    AddressDocument(const TextEngine& engine, Prompter& prompter, QObject* parent = nullptr);
    ~AddressDocument() override;

    // What an edit changed, as its notice names it. The lines, honorifics and ticks have a flag
    // each, so a view updates only the inputs named; the helpers give the flag of index i.
    enum Change : int {
        AddresseeLines = 0x3F,        // Text1(0..5): bits 0..5
        SenderLines = 0x3F << 6,      // Text2(0..5): bits 6..11
        Honorifics = 0x3 << 12,       // ComboKeisyou(0..1)
        BlockTicks = 0x7 << 14,       // CheckS(0..2)
        Direction = 1 << 17,          // Combo1
        Paper = 1 << 18,              // ComboP
        PaperValues = 1 << 19,        // the paper's size, preview factor and pictures
        Faces = 1 << 20,              // ComboFont's entries (and with them its selection)
        Font = 1 << 21,               // ComboFont's selection
        SizeClass = 1 << 22,          // Option1
        KanjiNumerals = 1 << 23,      // CheckAutoKanjiCancel
        CodeInLine = 1 << 24,         // CheckTalrPos
        StampText = 1 << 25,          // ComboStm
        StampColour = 1 << 26,        // LabelStmCo
        OffsetRows = 1 << 27,         // the adjustment panel's table
        CurrentOffsets = 1 << 28,     // TextIchi(0..3)
        SheetPrepared = 1 << 29,      // a layout prepared the sheet again: the preview is drawn anew
        Stamp = 1 << 30,              // the stamp-text image shown, hidden, moved or new
    };
    Q_DECLARE_FLAGS(Changes, Change)
    static Change addresseeLine(int i) { return Change(1 << i); }
    static Change senderLine(int i) { return Change(1 << (6 + i)); }
    static Change honorific(int i) { return Change(1 << (12 + i)); }
    static Change tickBox(int i) { return Change(1 << (14 + i)); }

    // Makes every call while it is held one edit: one layout and one notice when the outermost
    // Edit ends. Each call outside one is an edit of its own.
    class Edit {
    public:
        explicit Edit(AddressDocument& document);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;

    private:
        AddressDocument& m_document;
    };

    // What the paper selections since the last take have left to say or ask.
    struct PaperPrompts {
        bool landscapeRefused = false;  // a landscape paper in vertical writing: its upright form was taken
        bool senderOnFront = false;     // the New Year card: whether to print the sender is to be asked
        explicit operator bool() const { return landscapeRefused || senderOnFront; }
    };
    static inline const QString kLandscapeRefusal = QStringLiteral("縦書き書式で横長用紙へのは印刷できません\r\n縦長で使用して下さい");
    static inline const QString kSenderOnFront = QStringLiteral("差出人を表に印刷しますか？");
    const PaperPrompts& paperPrompts() const { return m_paperPrompts; }
    PaperPrompts takePaperPrompts() { return std::exchange(m_paperPrompts, {}); }
    // Acts on what the paper selections left, with the prompter: the refusal is shown, the
    // question asked and its answer ticks or clears the sender block, in one edit. Only a
    // caller that speaks to a user calls it; the document never does.
    void answerPaperPrompts(Prompter& prompter);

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
    // One edit: every changed value in one notice, laid out once.
    void loadAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics);
    // A whole sender, as the sender library recalls it: the six lines, one edit.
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
    // The first activation of the window: drawing starts; when the settings chose the New Year
    // card its selection runs again, and its question waits in paperPrompts(). Quiet: a run
    // without a window, which has no question to leave.
    enum class Activation { AskAsUsual, Quiet };
    void enableDrawing(Activation activation = Activation::AskAsUsual);
    // Restores "quen.ini" into the inputs as one edit; see SettingsFile::restore.
    SettingsFile::RestoreResult restoreSettings(const QString& path);

    // Holds the preview still while a batch prints: every entry it loads is laid out for the
    // print as usual, but no notice names SheetPrepared for it. When the last pause ends one
    // notice names it, if a layout ran meanwhile, so the preview then shows the entry printed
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
    // The end of an edit: everything it changed. Reading the document while answering it finds
    // the edit whole; an edit made while answering sends a notice of its own.
    void changed(quenby::AddressDocument::Changes what);

private:
    // Sets a value the preview shows. An equal value changes nothing; a new one is named in the
    // edit's notice and the edit lays out. True: the value was one the input takes.
    template <typename T>
    bool assignShown(T& value, const T& wanted, Changes change);
    // Take the values and note those that changed. True: one changed.
    bool assignAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics);
    bool assignSender(const std::array<QString, 6>& lines);
    void note(Changes what) { m_pending |= what; }
    void noteShown(Changes what)
    {
        m_pending |= what;
        m_layoutWanted = true;
    }
    void beginEdit() { ++m_editDepth; }
    // The outermost edit's end: the layout, then the notice.
    void endEdit();
    void layOut();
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
    int m_editDepth = 0;
    Changes m_pending;
    bool m_layoutWanted = false;
    PaperPrompts m_paperPrompts;
    int m_previewPauses = 0;
    bool m_preparedWhilePaused = false;
    int m_lastDirection = 1;

    PreparedSheet m_prepared;
    StampImage m_stamp;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AddressDocument::Changes)

}  // namespace quenby
