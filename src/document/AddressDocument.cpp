#include "document/AddressDocument.h"

#include "base/Numbers.h"
#include "document/SenderFile.h"
#include "document/SettingsFile.h"
#include "platform/core/Prompter.h"

namespace quenby {

namespace {

// Millimetres to a tenth, as a message shows them.
QString MmText(double mm)
{
    return NumberText(double(RoundHalfEven(mm * 10)) / 10);
}

bool IsTickValue(int value)
{
    return value >= 0 && value <= 2;
}

// Pasted or handed-over text may hold line breaks, which a one-line address cannot print. A
// lone line feed stays: it is how a second column is asked for.
QString WithoutLineBreaks(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    text.remove(QLatin1Char('\r'));
    return text;
}

}  // namespace

AddressDocument::AddressDocument(const TextEngine& engine, Prompter& prompter, QObject* parent)
    : QObject(parent), m_engine(engine), m_prompter(prompter), m_composer(engine), m_preparer(&PrepareSheet), m_prepared(&engine)
{
}

AddressDocument::~AddressDocument() = default;

const PaperEntry& AddressDocument::paper() const
{
    return PaperCatalogue::entry(m_paper < 0 ? PaperCatalogue::kOfficialPostcard : m_paper);
}

WritingDirection AddressDocument::writingDirection() const
{
    return m_direction == 0 ? WritingDirection::Vertical : WritingDirection::Horizontal;
}

QString AddressDocument::ComboFont() const
{
    return m_faces.value(m_fontPosition);
}

void AddressDocument::startUp(const QStringList& faces, const QString& inputFace)
{
    const Edit edit(*this);
    selectDirection(1);
    setPaper(PaperCatalogue::kOfficialPostcard);
    for (int row = 0; row < PaperCatalogue::kCount; ++row) {
        for (int column : {Pt, Py, Ps})
            setOffsetRow(column, row, QStringLiteral("0"));
    }

    // The font list offers each face that has a vertical form, by its name without the "@",
    // sorted; equal names keep the order they came in.
    QStringList entries;
    for (const QString& face : faces) {
        if (!face.startsWith(QLatin1Char('@')))
            continue;
        const QString name = face.mid(1);
        qsizetype at = 0;
        while (at < entries.size() && QString::compare(entries[at], name, Qt::CaseInsensitive) <= 0)
            ++at;
        entries.insert(at, name);
    }
    setFaceEntries(entries);
    // When the inputs' face has no vertical form on this system it is not in the list, and the
    // list is left without a selection.
    selectFont(int(entries.indexOf(inputFace)));
}

// ---- inputs ----

template <typename T>
bool AddressDocument::assignShown(T& value, const T& wanted, Changes change)
{
    if (value == wanted)
        return true;
    const Edit edit(*this);
    value = wanted;
    noteShown(change);
    return true;
}

bool AddressDocument::setText1(int i, const QString& text)
{
    if (i < 0 || i > 5)
        return false;
    const QString clean = WithoutLineBreaks(text);
    return assignShown(m_text1[size_t(i)], clean, addresseeLine(i));
}

bool AddressDocument::setText2(int i, const QString& text)
{
    if (i < 0 || i > 5)
        return false;
    const QString clean = WithoutLineBreaks(text);
    return assignShown(m_text2[size_t(i)], clean, senderLine(i));
}

bool AddressDocument::setComboKeisyou(int i, const QString& text)
{
    if (i < 0 || i > 1)
        return false;
    return assignShown(m_comboKeisyou[size_t(i)], text, honorific(i));
}

bool AddressDocument::setCheckS(int i, int tickValue)
{
    if (i < 0 || i > 2 || !IsTickValue(tickValue))
        return false;
    return assignShown(m_blockTicks[size_t(i)], Tick(tickValue), tickBox(i));
}

void AddressDocument::loadAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics)
{
    const Edit edit(*this);
    if (assignAddressee(lines, honorifics))
        m_layoutWanted = true;
}

void AddressDocument::loadSender(const std::array<QString, 6>& lines)
{
    const Edit edit(*this);
    if (assignSender(lines))
        m_layoutWanted = true;
}

bool AddressDocument::assignAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics)
{
    Changes what;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString clean = WithoutLineBreaks(lines[i]);
        if (m_text1[i] != clean)
            what |= addresseeLine(int(i));
        m_text1[i] = clean;
    }
    for (size_t i = 0; i < honorifics.size(); ++i) {
        if (m_comboKeisyou[i] != honorifics[i])
            what |= honorific(int(i));
        m_comboKeisyou[i] = honorifics[i];
    }
    note(what);
    return bool(what);
}

bool AddressDocument::assignSender(const std::array<QString, 6>& lines)
{
    Changes what;
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString clean = WithoutLineBreaks(lines[i]);
        if (m_text2[i] != clean)
            what |= senderLine(int(i));
        m_text2[i] = clean;
    }
    note(what);
    return bool(what);
}

bool AddressDocument::setDirection(int direction)
{
    if (direction != 0 && direction != 1)
        return false;
    m_lastDirection = direction;
    return selectDirection(direction);
}

bool AddressDocument::selectDirection(int direction)
{
    if (direction != 0 && direction != 1)
        return false;
    if (m_direction == direction)
        return true;
    const Edit edit(*this);
    m_direction = direction;
    directionSwitch(direction);
    return true;
}

void AddressDocument::directionSwitch(int d)
{
    hideStamp();
    note(Direction);
    // The sender inputs hold the sender of LastDirection. Once the window runs, the sender of the
    // direction left behind goes to its file; then the sender of the new direction comes back.
    // When it could not be saved it stays in the inputs, so what was typed is not lost, and
    // LastDirection still names its direction, so no later save puts it in the other's file.
    bool exchange = true;
    if (m_drawingEnabled && m_lastDirection != d)
        exchange = writeSenderFile(m_lastDirection);
    else if (m_drawingEnabled)
        exchange = false;  // back to the direction whose unsaved sender the inputs still hold
    if (exchange) {
        readSenderFile(d);
        m_lastDirection = d;
    }
    m_layoutWanted = true;
}

bool AddressDocument::setPaper(int index)
{
    if (!PaperCatalogue::isValidIndex(index))
        return false;
    if (m_paper == index)
        return true;
    const Edit edit(*this);
    m_paper = index;
    paperSelection();
    return true;
}

void AddressDocument::paperSelection()
{
    // A stamp placed for one paper is not carried to another.
    hideStamp();
    note(Paper);

    // A landscape paper cannot take vertical writing: its upright form is taken in its place,
    // and the refusal is left for the window to show.
    if (paper().landscape() && m_direction == 0) {
        m_paperPrompts.landscapeRefused = true;
        m_paper = paper().uprightReplacement;
    }

    if (paper().isNewYearCard && m_drawingEnabled)
        m_paperPrompts.senderOnFront = true;

    const PaperEntry& current = paper();
    note(PaperValues);
    if (m_textIchi[3] != NumberText(current.flapMm)) {
        m_textIchi[3] = NumberText(current.flapMm);
        note(CurrentOffsets);
    }
    setSizeClass(1);
    m_layoutWanted = true;
}

void AddressDocument::answerPaperPrompts(Prompter& prompter)
{
    const Edit edit(*this);
    const PaperPrompts prompts = takePaperPrompts();
    if (prompts.landscapeRefused)
        prompter.ask(kCaption, kLandscapeRefusal, Prompter::Icon::Warning, Prompter::Buttons::Ok);
    if (prompts.senderOnFront) {
        const auto answer = prompter.ask(kCaption, kSenderOnFront, Prompter::Icon::Question, Prompter::Buttons::YesNo);
        setCheckS(1, answer == Prompter::Answer::Yes ? 1 : 0);
    }
}

bool AddressDocument::setFaceEntries(const QStringList& faces)
{
    if (m_faces == faces)
        return true;
    // A new list has no selection until one is made.
    const Edit edit(*this);
    m_faces = faces;
    m_fontPosition = -1;
    note(Faces);
    return true;
}

bool AddressDocument::selectFont(int position)
{
    if (position < 0 || position >= m_faces.size())
        return false;
    if (m_fontPosition == position)
        return true;
    const Edit edit(*this);
    m_fontPosition = position;
    noteShown(Font);
    return true;
}

bool AddressDocument::setSizeClass(int i)
{
    if (i < 0 || i > 2)
        return false;
    if (m_sizeClass == i)
        return true;
    const Edit edit(*this);
    m_sizeClass = i;
    // "大" is smaller on envelopes, whose longer lines would otherwise outgrow the paper.
    constexpr float kScales[3] = {1.0f, 1.2f, 1.4f};
    m_fontScale = (i == 2 && m_paper >= 0 && paper().isEnvelope()) ? 1.25f : kScales[i];
    noteShown(SizeClass);
    return true;
}

bool AddressDocument::setCheckAutoKanjiCancel(int tickValue)
{
    if (!IsTickValue(tickValue))
        return false;
    return assignShown(m_kanjiNumeralsCancelled, Tick(tickValue), KanjiNumerals);
}

void AddressDocument::setCheckTalrPos(bool ticked)
{
    // Read by the next layout; changing it draws nothing at once.
    if (m_checkTalrPos == ticked)
        return;
    const Edit edit(*this);
    m_checkTalrPos = ticked;
    note(CodeInLine);
}

bool AddressDocument::setComboStm(const QString& text)
{
    return assignShown(m_comboStm, text, StampText);
}

bool AddressDocument::setLabelStmCo(int colour)
{
    if (colour < 0 || colour > 0xFFFFFF)
        return false;
    return assignShown(m_labelStmCo, colour, StampColour);
}

// ---- offsets ----

bool AddressDocument::setOffsetRow(int column, int row, const QString& text)
{
    if (column < Pt || column > Ps || !PaperCatalogue::isValidIndex(row))
        return false;
    const QString clean = QString(text).replace(QLatin1Char(','), QLatin1Char('.'));
    QString& stored = m_offsetRows[size_t(column)][size_t(row)];
    if (stored == clean)
        return true;
    const Edit edit(*this);
    stored = clean;
    note(OffsetRows);
    if (row == m_paper)
        setTextIchi(column, clean);
    return true;
}

bool AddressDocument::setTextIchi(int i, const QString& text)
{
    if (i < 0 || i > 2)
        return false;
    if (m_textIchi[size_t(i)] == text)
        return true;
    const Edit edit(*this);
    m_textIchi[size_t(i)] = text;
    noteShown(CurrentOffsets);
    return true;
}

void AddressDocument::copyOffsets()
{
    // Part of the layout about to run: the offsets it takes need no layout of their own.
    for (int column : {Pt, Py, Ps}) {
        QString& current = m_textIchi[size_t(column)];
        if (current != offsetRow(column, m_paper)) {
            current = offsetRow(column, m_paper);
            note(CurrentOffsets);
        }
    }
}

// ---- snapshots ----

AddressSheet AddressDocument::addressSheet() const
{
    AddressSheet sheet;
    sheet.addressee = m_text1;
    sheet.sender = m_text2;
    sheet.honorifics = m_comboKeisyou;
    // Only a tick counts: a greyed box (2, from a saved file) draws nothing.
    sheet.ticked = {m_blockTicks[0] == Tick::Ticked, m_blockTicks[1] == Tick::Ticked, m_blockTicks[2] == Tick::Ticked};
    sheet.direction = writingDirection();
    sheet.paper = paper();
    sheet.face = ComboFont();
    sheet.FontScale = m_fontScale;
    sheet.kanjiNumeralsCancelled = m_kanjiNumeralsCancelled == Tick::Ticked;
    sheet.codeInLine = m_checkTalrPos;
    return sheet;
}

SettingsValues AddressDocument::settingsValues() const
{
    SettingsValues v;
    v.LabelVVer = m_versionLabel;
    for (size_t i = 0; i < 3; ++i)
        v.TextIchi[i] = m_textIchi[i];
    v.ComboFont = ComboFont();
    v.ComboKeisyou = m_comboKeisyou;
    v.Text1 = m_text1;
    v.ComboStm = m_comboStm;
    v.LastDirection = m_lastDirection;
    for (size_t i = 0; i < 3; ++i)
        v.CheckS[i] = int(m_blockTicks[i]);
    v.LabelStmCo = m_labelStmCo;
    v.TextPt = m_offsetRows[Pt];
    v.TextPy = m_offsetRows[Py];
    v.TextPs = m_offsetRows[Ps];
    v.ComboP = m_paper;
    v.CheckAutoKanjiCancel = int(m_kanjiNumeralsCancelled);
    return v;
}

// ---- operations ----

void AddressDocument::enableDrawing(Activation activation)
{
    const Edit edit(*this);
    m_drawingEnabled = true;
    if (activation == Activation::AskAsUsual && paper().isNewYearCard)
        paperSelection();
    m_layoutWanted = true;
}

SettingsFile::RestoreResult AddressDocument::restoreSettings(const QString& path)
{
    const Edit edit(*this);
    return SettingsFile::restore(path, *this);
}

AddressDocument::Edit::Edit(AddressDocument& document) : m_document(document)
{
    m_document.beginEdit();
}

AddressDocument::Edit::~Edit()
{
    m_document.endEdit();
}

void AddressDocument::endEdit()
{
    if (--m_editDepth > 0)
        return;
    if (std::exchange(m_layoutWanted, false))
        layOut();
    const Changes what = std::exchange(m_pending, {});
    if (what)
        emit changed(what);
}

void AddressDocument::layOut()
{
    if (!m_drawingEnabled || m_paper < 0)
        return;
    copyOffsets();
    m_prepared = m_preparer(addressSheet(), NumericValue(m_textIchi[2]), m_engine);
    if (previewPaused()) {
        m_preparedWhilePaused = true;
        return;
    }
    note(SheetPrepared);
}

AddressDocument::PreviewPause::PreviewPause(AddressDocument& document) : m_document(document)
{
    ++m_document.m_previewPauses;
}

AddressDocument::PreviewPause::~PreviewPause()
{
    if (--m_document.m_previewPauses > 0 || !m_document.m_preparedWhilePaused)
        return;
    m_document.m_preparedWhilePaused = false;
    const Edit edit(m_document);
    m_document.note(SheetPrepared);
}

void AddressDocument::composeOn(DrawingSurface& page) const
{
    m_composer.composeOn(page, {addressSheet(), m_prepared});
}

void AddressDocument::readSenderFile(int direction)
{
    if (m_dataFolder.isEmpty())
        return;
    const auto sender = SenderFile::read(SenderFile::path(m_dataFolder, direction));
    if (!sender)
        return;
    // Part of the direction switch, which lays out once the exchange is done.
    assignSender(*sender);
}

bool AddressDocument::writeSenderFile(int direction)
{
    // Without a data folder there is nowhere to keep it, which start-up has said.
    if (m_dataFolder.isEmpty())
        return true;
    SenderFile::SenderLines sender;
    for (size_t i = 0; i < 6; ++i)
        sender[i] = m_text2[i];
    if (const auto error = SenderFile::write(SenderFile::path(m_dataFolder, direction), sender)) {
        report(error->message());
        return false;
    }
    return true;
}

void AddressDocument::saveAtClosing()
{
    if (m_dataFolder.isEmpty())
        return;
    if (const auto error = SettingsFile::save(SettingsFile::path(m_dataFolder), settingsValues()))
        report(error->message());
    // The inputs hold LastDirection's sender: after a switch whose save failed, not the current
    // direction's.
    writeSenderFile(m_lastDirection);
}

void AddressDocument::goWithoutDataFolder(const Error& why)
{
    m_dataFolder.clear();
    report(why.message());
}

void AddressDocument::report(const QString& message)
{
    m_prompter.ask(kCaption, message, Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

bool AddressDocument::placeStamp(QString* refusal)
{
    if (m_dataFolder.isEmpty() || m_paper < 0)
        return false;
    // A missing or damaged picture leaves the preview as it was.
    const QString path = m_dataFolder + QLatin1Char('/') + StampImage::kFileName;
    auto loaded = StampImage::fromFile(path);
    if (!loaded)
        return false;
    // A picture larger than the paper would be drawn at metres and cannot be a stamp text; the
    // one on the preview stays.
    if (!loaded->fitsOn(PaperWidthMm(), PaperHeightMm())) {
        const QSizeF size = loaded->naturalSizeMm;
        const QString message =
            QStringLiteral("スタンプ文字画像「%1」は %2 × %3 mm あり、用紙「%4」（%5 × %6 mm）より大きいため配置できません。")
                .arg(path, MmText(size.width()), MmText(size.height()), paper().name.trimmed(), MmText(PaperWidthMm()),
                     MmText(PaperHeightMm()));
        if (refusal)
            *refusal = message;
        else
            report(message);
        return false;
    }
    m_stamp = std::move(*loaded);
    m_stamp.place = StampImage::startPlace(paper(), m_stamp.naturalSizeMm);
    m_stamp.shown = true;
    const Edit edit(*this);
    note(Stamp);
    return true;
}

void AddressDocument::moveStamp(QPointF topLeftMm)
{
    if (m_stamp.place.topLeft() == topLeftMm)
        return;
    const Edit edit(*this);
    m_stamp.place.moveTopLeft(topLeftMm);
    note(Stamp);
}

void AddressDocument::hideStamp()
{
    if (!m_stamp.shown)
        return;
    const Edit edit(*this);
    m_stamp.shown = false;
    note(Stamp);
}

}  // namespace quenby
