// The main window's side of the settings file and the sender files: what the restore sets,
// what closing saves, and the sender exchange of the direction switch.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/Prompter.h"
#include "shell/ColourSwatch.h"
#include "shell/Form1.h"
#include "shell/PictureAdjust.h"
#include "shell/SenderFile.h"
#include "shell/SettingsFile.h"

namespace quenby {

namespace {

// Tick values are 0 (unticked), 1 (ticked) and 2 (greyed); anything else is rejected by the
// setters.
bool IsTickValue(int value)
{
    return value >= 0 && value <= 2;
}

// TickValue maps back the same way, so a value saved from settingsValues sets the same state when
// given to SetTick again.
void SetTick(QCheckBox* box, int value)
{
    // 2 is the greyed state of a tick box; it does not count as ticked.
    box->setCheckState(value == 2 ? Qt::PartiallyChecked : value == 1 ? Qt::Checked : Qt::Unchecked);
}

int TickValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

}  // namespace

// Each setter returns false for an out-of-range index or value and leaves the widget unchanged;
// true means the value was taken.
bool Form1::setTextIchi(int index, const QString& text)
{
    if (index < 0 || index > 2)
        return false;
    TextIchi(index)->setText(text);
    return true;
}

// Entries come in list order, so a position in this list is the one selectFont expects.
QStringList Form1::fontEntries() const
{
    QStringList entries;
    for (int i = 0; i < ComboFont()->count(); ++i)
        entries << ComboFont()->itemText(i);
    return entries;
}

bool Form1::selectFont(int position)
{
    if (position < 0 || position >= ComboFont()->count())
        return false;
    ComboFont()->setCurrentIndex(position);
    return true;
}

bool Form1::setComboKeisyou(int index, const QString& text)
{
    if (index < 0 || index > 1)
        return false;
    ComboKeisyou(index)->setEditText(text);
    return true;
}

bool Form1::setText1(int index, const QString& text)
{
    if (index < 0 || index > 5)
        return false;
    Text1(index)->setText(text);
    return true;
}

// Any text is accepted here, so this setter always returns true.
bool Form1::setComboStm(const QString& text)
{
    m_comboStm->setEditText(text);
    return true;
}

// Only 0 and 1 are directions. The value is kept in m_lastDirection as well as set on the
// direction list, and settingsValues saves the kept value.
bool Form1::setDirection(int direction)
{
    if (direction != 0 && direction != 1)
        return false;
    m_lastDirection = direction;
    Combo1()->setCurrentIndex(direction);
    return true;
}

bool Form1::setCheckS(int index, int tickValue)
{
    if (index < 0 || index > 2 || !IsTickValue(tickValue))
        return false;
    SetTick(CheckS(index), tickValue);
    return true;
}

// The colour is a 24-bit RGB number, e.g. 0xFF0000 for red, so 0 to 0xFFFFFF is the valid range;
// the preview is redrawn after the swatch changes.
bool Form1::setLabelStmCo(int colour)
{
    if (colour < 0 || colour > 0xFFFFFF)
        return false;
    m_labelStmCo->setColour(colour);
    RedrawPreview();
    return true;
}

// The row must be a paper index, 0 to PaperCatalogue::kCount − 1, matching the adjustment panel's
// rows.
bool Form1::setOffsetRow(int column, int row, const QString& text)
{
    if (row < 0 || row >= PaperCatalogue::kCount)
        return false;
    m_pictureAdjust->setRowText(PictureAdjust::Column(column), row, text);
    return true;
}

bool Form1::setTextPt(int row, const QString& text)
{
    return setOffsetRow(PictureAdjust::Pt, row, text);
}

bool Form1::setTextPy(int row, const QString& text)
{
    return setOffsetRow(PictureAdjust::Py, row, text);
}

bool Form1::setTextPs(int row, const QString& text)
{
    return setOffsetRow(PictureAdjust::Ps, row, text);
}

bool Form1::setPaper(int index)
{
    if (index < 0 || index >= PaperCatalogue::kCount)
        return false;
    ComboP()->setCurrentIndex(index);
    return true;
}

bool Form1::setCheckAutoKanjiCancel(int tickValue)
{
    if (!IsTickValue(tickValue))
        return false;
    SetTick(CheckAutoKanjiCancel(), tickValue);
    return true;
}

// Collects the same fields the setters restore, so a save followed by a restore brings back the
// same window state.
SettingsValues Form1::settingsValues() const
{
    SettingsValues v;
    v.LabelVVer = m_labelVVer0->text();
    for (int i = 0; i < 3; ++i)
        v.TextIchi[size_t(i)] = TextIchi(i)->text();
    v.ComboFont = ComboFont()->currentText();
    for (int i = 0; i < 2; ++i)
        v.ComboKeisyou[size_t(i)] = ComboKeisyou(i)->currentText();
    for (int i = 0; i < 6; ++i)
        v.Text1[size_t(i)] = Text1(i)->text();
    v.ComboStm = m_comboStm->currentText();
    v.LastDirection = m_lastDirection;
    for (int i = 0; i < 3; ++i)
        v.CheckS[size_t(i)] = TickValue(CheckS(i));
    v.LabelStmCo = m_labelStmCo->colour();
    // Each paper has one adjustment row with its three texts (Pt, Py, Ps).
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        v.TextPt[size_t(i)] = m_pictureAdjust->TextPt(i)->text();
        v.TextPy[size_t(i)] = m_pictureAdjust->TextPy(i)->text();
        v.TextPs[size_t(i)] = m_pictureAdjust->TextPs(i)->text();
    }
    v.ComboP = ComboP()->currentIndex();
    v.CheckAutoKanjiCancel = TickValue(CheckAutoKanjiCancel());
    return v;
}

void Form1::restoreSettings()
{
    SettingsFile::restore(SettingsFile::path(m_dataFolder), *this);
}

// An empty result, such as a missing or unreadable file, leaves the sender lines as they were.
void Form1::readSenderFile(int direction)
{
    const auto sender = SenderFile::read(SenderFile::path(m_dataFolder, direction));
    if (!sender)
        return;
    for (int i = 0; i < 6; ++i)
        Text2(i)->setText((*sender)[size_t(i)]);
}

void Form1::writeSenderFile(int direction)
{
    SenderFile::SenderLines sender;
    for (int i = 0; i < 6; ++i)
        sender[size_t(i)] = Text2(i)->text();
    if (const auto error = SenderFile::write(SenderFile::path(m_dataFolder, direction), sender))
        m_prompter.ask(kCaption, error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
}

// The settings are saved first and the sender file second, so a failed settings save still writes
// the sender. Direction list index 0 writes file 0; any other index writes file 1.
void Form1::saveAtClosing()
{
    if (const auto error = SettingsFile::save(SettingsFile::path(m_dataFolder), settingsValues()))
        m_prompter.ask(kCaption, error->message(), Prompter::Icon::Critical, Prompter::Buttons::Ok);
    writeSenderFile(Combo1()->currentIndex() == 0 ? 0 : 1);
}

}  // namespace quenby
