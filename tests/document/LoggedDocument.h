/*
 * Wraps a real AddressDocument behind the SettingsRestoreTarget interface so a restore test can
 * see the calls a restore makes, in order. Each override forwards to the document's matching
 * setter. Through log, it then appends a short name to calls, with the index or row where there is
 * one. It returns whatever the document returned, so a refused value is still logged. The engine
 * and prompter are declared before document, so they are built first and can be handed to its
 * constructor.
 */
#pragma once

#include <QStringList>
#include <gtest/gtest.h>

#include "document/AddressDocument.h"
#include "document/SettingsRestoreTarget.h"
#include "document/SettingsValues.h"
#include "platform/text/PangoTextEngine.h"
#include "support/ScriptedPrompter.h"

namespace quenby::test {

// A real address document as it stands after start-up, with the given face list, that logs
// every call the restore makes, in order, before the document takes it with its own rules.
class LoggedDocument : public SettingsRestoreTarget {
public:
    // startUp runs with no faces and an empty name, and only then does setFaceEntries put in the
    // given list, so the face entries come from the argument and not from start-up.
    explicit LoggedDocument(QStringList faces = {}) : document(engine, prompter)
    {
        document.startUp({}, QString());
        document.setFaceEntries(faces);
    }

    SettingsValues values() const { return document.settingsValues(); }
    int fontPosition() const { return document.fontPosition(); }

    bool setTextIchi(int index, const QString& text) override
    {
        return log(QStringLiteral("TextIchi(%1)").arg(index), document.setTextIchi(index, text));
    }
    QStringList fontEntries() const override { return document.fontEntries(); }
    // Logged names follow the control names rather than the setter names: selectFont logs as
    // ComboFont, setDirection as Combo1 and setPaper as ComboP.
    bool selectFont(int position) override { return log(QStringLiteral("ComboFont"), document.selectFont(position)); }
    bool setComboKeisyou(int index, const QString& text) override
    {
        return log(QStringLiteral("ComboKeisyou(%1)").arg(index), document.setComboKeisyou(index, text));
    }
    bool setText1(int index, const QString& text) override
    {
        return log(QStringLiteral("Text1(%1)").arg(index), document.setText1(index, text));
    }
    bool setComboStm(const QString& text) override { return log(QStringLiteral("ComboStm"), document.setComboStm(text)); }
    bool setDirection(int direction) override { return log(QStringLiteral("Combo1"), document.setDirection(direction)); }
    bool setCheckS(int index, int tickValue) override
    {
        // Only indices 0 and 2 are expected; a restore that touches index 1 fails the test here,
        // yet the call is still forwarded and logged.
        EXPECT_TRUE(index == 0 || index == 2) << "the sender block's tick box is never restored";
        return log(QStringLiteral("CheckS(%1)").arg(index), document.setCheckS(index, tickValue));
    }
    bool setLabelStmCo(int colour) override { return log(QStringLiteral("LabelStmCo"), document.setLabelStmCo(colour)); }
    bool setTextPt(int row, const QString& text) override
    {
        return log(QStringLiteral("TextPt(%1)").arg(row), document.setTextPt(row, text));
    }
    bool setTextPy(int row, const QString& text) override
    {
        return log(QStringLiteral("TextPy(%1)").arg(row), document.setTextPy(row, text));
    }
    bool setTextPs(int row, const QString& text) override
    {
        return log(QStringLiteral("TextPs(%1)").arg(row), document.setTextPs(row, text));
    }
    bool setPaper(int index) override { return log(QStringLiteral("ComboP"), document.setPaper(index)); }
    bool setCheckAutoKanjiCancel(int tickValue) override
    {
        return log(QStringLiteral("CheckAutoKanjiCancel"), document.setCheckAutoKanjiCancel(tickValue));
    }

    PangoTextEngine engine;
    ScriptedPrompter prompter;
    AddressDocument document;
    // One entry per forwarded call, in call order; this class never clears it.
    QStringList calls;

private:
    // Records the call whether or not the document took it, and passes the document's result
    // through unchanged.
    bool log(const QString& call, bool taken)
    {
        calls << call;
        return taken;
    }
};

}  // namespace quenby::test
