#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "platform/text/FaceList.h"
#include "platform/core/KeyCommandChannel.h"
#include "platform/text/PangoTextEngine.h"
#include "shell/Form1.h"
#include "support/RecordingLauncher.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedPrompter.h"

namespace quenby {

// The screen faces a test chooses, in the order given.
class FixedFaceList : public FaceList {
public:
    explicit FixedFaceList(QStringList faces) : m_faces(std::move(faces)) {}
    QStringList faces() const override { return m_faces; }

private:
    QStringList m_faces;
};

// A main window started in temporary folders with a scripted prompter, the real text engine and
// a small face list in which the inputs' face has a vertical form.
class Form1Harness : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    Environment environment(const QString& commandLine = QString()) const
    {
        Environment env;
        env.programFolder = m_folder.filePath(QStringLiteral("Quenby"));
        env.programName = QStringLiteral("quenby");
        env.appDataFolder = m_folder.filePath(QStringLiteral("data"));
        env.driveRoot = m_folder.path() + QLatin1Char('/');
        env.commandLine = commandLine;
        return env;
    }

    Form1& start(const QString& commandLine = QString())
    {
        m_form = std::make_unique<Form1>(environment(commandLine), prompter, faces, engine, printer, launcher, channel);
        return *m_form;
    }

    // Shows the window and waits until it is the active window, which is its first activation.
    void activate(Form1& form)
    {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QTemporaryDir m_folder;
    ScriptedPrompter prompter;
    FixedFaceList faces{{QStringLiteral("IPAMincho"), QStringLiteral("@IPAMincho"), QStringLiteral("DejaVu Sans")}};
    PangoTextEngine engine;
    RecordingPrinter printer;
    RecordingLauncher launcher;
    KeyCommandChannel* channel = nullptr;  // the window's key-command channel; none unless a test sets one
    std::unique_ptr<Form1> m_form;
};

}  // namespace quenby
