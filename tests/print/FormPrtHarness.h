#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "print/FormPrt.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedPrompter.h"

namespace quenby {

// A print dialog over a recording printer with two printers: "Office" (the default) with A4
// and two postcard papers, and "PDF" with A4 alone; a scripted prompter, a recording desktop
// and a temporary data folder.
class FormPrtHarness : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        printer.removeAllPrinters();
        printer.addPrinter(QStringLiteral("Office"),
                           {RecordingPrinter::a4(), RecordingPrinter::postcard(43),
                            {300, QStringLiteral("はがき（フチなし）"), QStringLiteral("custom_100x148mm_100x148mm"), 100,
                             148, {}}});
        printer.addPrinter(QStringLiteral("PDF"), {RecordingPrinter::a4()});
        printer.setDefaultPrinter(QStringLiteral("Office"));
        printer.clearLog();
    }

    QString dataFolder() const { return m_folder.path(); }
    QString settingsPath() const { return dataFolder() + QStringLiteral("/zrprtquenby"); }

    FormPrt& form()
    {
        if (!m_form)
            m_form = std::make_unique<FormPrt>(printer, prompter, launcher, withoutDataFolder ? QString() : dataFolder(),
                                               QStringLiteral("quenby"));
        return *m_form;
    }

    // Shows the dialog modally and does `whileShown` inside it, which should close it. A dialog
    // left open is cancelled after a while, and the test fails.
    bool run(const std::function<void(FormPrt&)>& whileShown)
    {
        FormPrt& dialog = form();
        bool closedByTest = true;
        QTimer::singleShot(0, &dialog, [&] { whileShown(dialog); });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &dialog, [&] {
            closedByTest = false;
            dialog.reject();
        });
        guard.start(10000);
        const bool start = dialog.run();
        EXPECT_TRUE(closedByTest) << "the dialog was left open";
        EXPECT_FALSE(dialog.isVisible());
        return start;
    }

    static void clickStart(FormPrt& dialog) { QTest::mouseClick(dialog.CommandPrt(0), Qt::LeftButton); }
    static void clickCancel(FormPrt& dialog) { QTest::mouseClick(dialog.CommandPrt(1), Qt::LeftButton); }

    static QStringList items(const QComboBox* combo)
    {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts.append(combo->itemText(i));
        return texts;
    }

    RecordingPrinter printer;
    ScriptedPrompter prompter;
    bool withoutDataFolder = false;  // the dialog is made with no data folder
    RecordingLauncher launcher;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<FormPrt> m_form;
};

}  // namespace quenby
