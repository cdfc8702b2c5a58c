/*
 * A recording fake of the window's settings inputs for restore tests. Each setter appends its
 * name, with its index or row where it has one, to calls. If the value passes the same range check
 * the real input makes, the setter writes it into values and returns true; otherwise it returns
 * false and leaves values untouched. A test hands it to the restore code as a
 * SettingsRestoreTarget and afterwards compares values, fontPosition and calls against what the
 * restore should have done.
 */
#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include "shell/SettingsRestoreTarget.h"
#include "shell/SettingsValues.h"

namespace quenby::test {

// Stands in for the main window's inputs: starts with the start-up values, refuses what the
// window's inputs refuse (a paper outside 0..14, a tick value outside 0..2, a direction other
// than 0 or 1, a list position outside the font list) and logs every call in order.
class WindowInputs : public SettingsRestoreTarget {
public:
    // The four per-row text arrays start as "0", the adjustment inputs' start-up text, so a row
    // the restore never writes reads "0" rather than empty.
    explicit WindowInputs(QStringList faces = {}) : m_faces(std::move(faces))
    {
        values.TextIchi.fill(QStringLiteral("0"));
        values.TextPt.fill(QStringLiteral("0"));
        values.TextPy.fill(QStringLiteral("0"));
        values.TextPs.fill(QStringLiteral("0"));
    }

    SettingsValues values;
    // Stays -1 until selectFont accepts a position; a refused position leaves it and
    // values.ComboFont unchanged.
    int fontPosition = -1;
    // One entry per setter call, in call order, refused calls included, so a test can check both
    // the order of the restore and that a value was tried.
    QStringList calls;

    bool setTextIchi(int index, const QString& text) override
    {
        log(QStringLiteral("TextIchi(%1)").arg(index));
        values.TextIchi.at(size_t(index)) = text;
        return true;
    }
    QStringList fontEntries() const override { return m_faces; }
    bool selectFont(int position) override
    {
        // Logged before the range check, so a position outside m_faces is still recorded; with an
        // empty face list every position is refused.
        log(QStringLiteral("ComboFont"));
        if (position < 0 || position >= m_faces.size())
            return false;
        fontPosition = position;
        values.ComboFont = m_faces[position];
        return true;
    }
    bool setComboKeisyou(int index, const QString& text) override
    {
        log(QStringLiteral("ComboKeisyou(%1)").arg(index));
        values.ComboKeisyou.at(size_t(index)) = text;
        return true;
    }
    bool setText1(int index, const QString& text) override
    {
        log(QStringLiteral("Text1(%1)").arg(index));
        values.Text1.at(size_t(index)) = text;
        return true;
    }
    bool setComboStm(const QString& text) override
    {
        log(QStringLiteral("ComboStm"));
        values.ComboStm = text;
        return true;
    }
    bool setDirection(int direction) override
    {
        log(QStringLiteral("Combo1"));
        if (direction != 0 && direction != 1)
            return false;
        values.LastDirection = direction;
        return true;
    }
    bool setCheckS(int index, int tickValue) override
    {
        log(QStringLiteral("CheckS(%1)").arg(index));
        // EXPECT_TRUE only records a failure, so an index of 1 still goes on to be stored if its
        // tick value is in range.
        EXPECT_TRUE(index == 0 || index == 2) << "the sender block's tick box is never restored";
        if (tickValue < 0 || tickValue > 2)
            return false;
        values.CheckS.at(size_t(index)) = tickValue;
        return true;
    }
    bool setLabelStmCo(int colour) override
    {
        log(QStringLiteral("LabelStmCo"));
        // Accepts 0 through 0xFFFFFF, a 24-bit colour: 255 is taken, while 0x1000000 or any
        // negative value is refused.
        if (colour < 0 || colour > 0xFFFFFF)
            return false;
        values.LabelStmCo = colour;
        return true;
    }
    bool setTextPt(int row, const QString& text) override
    {
        log(QStringLiteral("TextPt(%1)").arg(row));
        values.TextPt.at(size_t(row)) = text;
        return true;
    }
    bool setTextPy(int row, const QString& text) override
    {
        log(QStringLiteral("TextPy(%1)").arg(row));
        values.TextPy.at(size_t(row)) = text;
        return true;
    }
    bool setTextPs(int row, const QString& text) override
    {
        log(QStringLiteral("TextPs(%1)").arg(row));
        values.TextPs.at(size_t(row)) = text;
        return true;
    }
    bool setPaper(int index) override
    {
        log(QStringLiteral("ComboP"));
        if (index < 0 || index >= PaperCatalogue::kCount)
            return false;
        values.ComboP = index;
        return true;
    }
    bool setCheckAutoKanjiCancel(int tickValue) override
    {
        log(QStringLiteral("CheckAutoKanjiCancel"));
        if (tickValue < 0 || tickValue > 2)
            return false;
        values.CheckAutoKanjiCancel = tickValue;
        return true;
    }

private:
    void log(const QString& call) { calls << call; }

    QStringList m_faces;
};

}  // namespace quenby::test
