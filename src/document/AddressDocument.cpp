#include "document/AddressDocument.h"

#include "base/Numbers.h"
#include "document/SenderFile.h"
#include "document/SettingsFile.h"
#include "platform/core/Prompter.h"

namespace quenby {

namespace {

const QString kLandscapeRefusal = QStringLiteral("縦書き書式で横長用紙へのは印刷できません\r\n縦長で使用して下さい");
const QString kSenderOnFront = QStringLiteral("差出人を表に印刷しますか？");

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

template <typename T, typename Announce>
bool AddressDocument::assignShown(T& value, const T& wanted, Announce announce)
{
    if (value == wanted)
        return true;
    value = wanted;
    announce();
    layOut();
    return true;
}

bool AddressDocument::setText1(int i, const QString& text)
{
    if (i < 0 || i > 5)
        return false;
    const QString clean = WithoutLineBreaks(text);
    return assignShown(m_text1[size_t(i)], clean, [&] { emit text1Changed(i); });
}

bool AddressDocument::setText2(int i, const QString& text)
{
    if (i < 0 || i > 5)
        return false;
    const QString clean = WithoutLineBreaks(text);
    return assignShown(m_text2[size_t(i)], clean, [&] { emit text2Changed(i); });
}

bool AddressDocument::setComboKeisyou(int i, const QString& text)
{
    if (i < 0 || i > 1)
        return false;
    return assignShown(m_comboKeisyou[size_t(i)], text, [&] { emit comboKeisyouChanged(i); });
}

bool AddressDocument::setCheckS(int i, int tickValue)
{
    if (i < 0 || i > 2 || !IsTickValue(tickValue))
        return false;
    return assignShown(m_blockTicks[size_t(i)], Tick(tickValue), [&] { emit checkSChanged(i); });
}

void AddressDocument::loadAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics)
{
    if (assignAddressee(lines, honorifics))
        layOut();
}

void AddressDocument::loadSender(const std::array<QString, 6>& lines)
{
    if (assignSender(lines))
        layOut();
}

bool AddressDocument::assignAddressee(const std::array<QString, 6>& lines, const std::array<QString, 2>& honorifics)
{
    // Every value is taken before any is announced, so a view that answers an announcement
    // finds the whole entry in place and sets nothing back.
    std::array<bool, 6> lineChanged{};
    std::array<bool, 2> honorificChanged{};
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString clean = WithoutLineBreaks(lines[i]);
        lineChanged[i] = m_text1[i] != clean;
        m_text1[i] = clean;
    }
    for (size_t i = 0; i < honorifics.size(); ++i) {
        honorificChanged[i] = m_comboKeisyou[i] != honorifics[i];
        m_comboKeisyou[i] = honorifics[i];
    }
    bool changed = false;
    for (size_t i = 0; i < lineChanged.size(); ++i) {
        if (lineChanged[i])
            emit text1Changed(int(i));
        changed = changed || lineChanged[i];
    }
    for (size_t i = 0; i < honorificChanged.size(); ++i) {
        if (honorificChanged[i])
            emit comboKeisyouChanged(int(i));
        changed = changed || honorificChanged[i];
    }
    return changed;
}

bool AddressDocument::assignSender(const std::array<QString, 6>& lines)
{
    std::array<bool, 6> lineChanged{};
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString clean = WithoutLineBreaks(lines[i]);
        lineChanged[i] = m_text2[i] != clean;
        m_text2[i] = clean;
    }
    bool changed = false;
    for (size_t i = 0; i < lineChanged.size(); ++i) {
        if (lineChanged[i])
            emit text2Changed(int(i));
        changed = changed || lineChanged[i];
    }
    return changed;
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
    m_direction = direction;
    directionSwitch(direction);
    return true;
}

void AddressDocument::directionSwitch(int d)
{
    hideStamp();
    emit directionChanged(d);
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
    layOut();
}

bool AddressDocument::setPaper(int index)
{
    if (!PaperCatalogue::isValidIndex(index))
        return false;
    if (m_paper == index)
        return true;
    m_paper = index;
    paperSelection();
    return true;
}

void AddressDocument::paperSelection()
{
    // A stamp placed for one paper is not carried to another.
    hideStamp();
    emit paperChanged(m_paper);

    if (paper().landscape() && m_direction == 0) {
        m_prompter.ask(kCaption, kLandscapeRefusal, Prompter::Icon::Warning, Prompter::Buttons::Ok);
        // The nested selection runs in full; this one then goes on with the new paper.
        setPaper(paper().uprightReplacement);
    }

    if (paper().isNewYearCard && m_drawingEnabled) {
        const auto answer = m_prompter.ask(kCaption, kSenderOnFront, Prompter::Icon::Question, Prompter::Buttons::YesNo);
        setCheckS(1, answer == Prompter::Answer::Yes ? 1 : 0);
    }

    const PaperEntry& current = paper();
    emit paperValuesChanged();
    if (m_textIchi[3] != NumberText(current.flapMm)) {
        m_textIchi[3] = NumberText(current.flapMm);
        emit textIchiChanged(3);
        layOut();
    }
    setSizeClass(1);
    layOut();
}

bool AddressDocument::setFaceEntries(const QStringList& faces)
{
    if (m_faces == faces)
        return true;
    // A new list has no selection until one is made.
    m_faces = faces;
    m_fontPosition = -1;
    emit facesChanged();
    return true;
}

bool AddressDocument::selectFont(int position)
{
    if (position < 0 || position >= m_faces.size())
        return false;
    if (m_fontPosition == position)
        return true;
    m_fontPosition = position;
    emit fontChanged();
    layOut();
    return true;
}

bool AddressDocument::setSizeClass(int i)
{
    if (i < 0 || i > 2)
        return false;
    if (m_sizeClass == i)
        return true;
    m_sizeClass = i;
    // "大" is smaller on envelopes, whose longer lines would otherwise outgrow the paper.
    constexpr float kScales[3] = {1.0f, 1.2f, 1.4f};
    m_fontScale = (i == 2 && m_paper >= 0 && paper().isEnvelope()) ? 1.25f : kScales[i];
    emit sizeClassChanged();
    layOut();
    return true;
}

bool AddressDocument::setCheckAutoKanjiCancel(int tickValue)
{
    if (!IsTickValue(tickValue))
        return false;
    return assignShown(m_kanjiNumeralsCancelled, Tick(tickValue), [this] { emit checkAutoKanjiCancelChanged(); });
}

void AddressDocument::setCheckTalrPos(bool ticked)
{
    // Read by the next layout; changing it draws nothing at once.
    if (m_checkTalrPos == ticked)
        return;
    m_checkTalrPos = ticked;
    emit checkTalrPosChanged();
}

bool AddressDocument::setComboStm(const QString& text)
{
    return assignShown(m_comboStm, text, [this] { emit comboStmChanged(); });
}

bool AddressDocument::setLabelStmCo(int colour)
{
    if (colour < 0 || colour > 0xFFFFFF)
        return false;
    return assignShown(m_labelStmCo, colour, [this] { emit labelStmCoChanged(); });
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
    stored = clean;
    emit offsetRowChanged(column, row);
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
    m_textIchi[size_t(i)] = text;
    emit textIchiChanged(i);
    layOut();
    return true;
}

void AddressDocument::copyOffsets()
{
    for (int column : {Pt, Py, Ps})
        setTextIchi(column, offsetRow(column, m_paper));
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
    m_drawingEnabled = true;
    if (activation == Activation::AskAsUsual && paper().isNewYearCard)
        paperSelection();
    layOut();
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
    emit sheetPrepared();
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
    emit m_document.sheetPrepared();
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
    // The direction switch lays out once when the exchange is done.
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
    emit stampChanged();
    return true;
}

void AddressDocument::moveStamp(QPointF topLeftMm)
{
    if (m_stamp.place.topLeft() == topLeftMm)
        return;
    m_stamp.place.moveTopLeft(topLeftMm);
    emit stampChanged();
}

void AddressDocument::hideStamp()
{
    if (!m_stamp.shown)
        return;
    m_stamp.shown = false;
    emit stampChanged();
}

}  // namespace quenby
