/*
 * Checks PrinterProperties::open against a RecordingLauncher, which records each program start and
 * each opened URL instead of acting on them. With no desktop dialog installed, the printer's web
 * page is opened. With a dialog installed, it is started from /usr/bin and no page is opened. An
 * empty name or a launcher that fails makes open return false.
 */
#include <gtest/gtest.h>

#include "print/PrinterProperties.h"
#include "support/RecordingLauncher.h"

namespace quenby {
namespace {

const QUrl kWebPage(QStringLiteral("http://localhost:631/printers/Office"));

TEST(PrinterProperties, TheWebPageWhenTheDesktopHasNoPrinterDialog)
{
    RecordingLauncher launcher;
    EXPECT_TRUE(PrinterProperties::open(launcher, QStringLiteral("Office"), kWebPage));
    EXPECT_TRUE(launcher.starts().isEmpty());
    EXPECT_EQ(launcher.urls(), QList<QUrl>{kWebPage});
}

TEST(PrinterProperties, TheDesktopsDialogGetsTheNameAsOneArgument)
{
    // A name that a shell would split, or a program would take for an option.
    const QString name = QStringLiteral("-x; rm -rf ~ $(id)");
    // Each case pairs the installed program with its exact expected arguments. configure-printer
    // gets "--" before the name, so the name cannot be read as an option. system-config-printer
    // gets the name joined to its option inside one argument.
    const struct {
        const char* installed;
        QStringList arguments;
    } cases[] = {
        {"configure-printer", {QStringLiteral("--"), name}},
        {"system-config-printer", {QStringLiteral("--configure-printer=") + name}},
    };
    for (const auto& c : cases) {
        RecordingLauncher launcher;
        launcher.install(QString::fromUtf8(c.installed));
        EXPECT_TRUE(PrinterProperties::open(launcher, name, kWebPage));
        ASSERT_EQ(launcher.starts().size(), 1);
        EXPECT_EQ(launcher.starts().first().program, QStringLiteral("/usr/bin/") + QString::fromUtf8(c.installed));
        EXPECT_EQ(launcher.starts().first().arguments, c.arguments);
        EXPECT_TRUE(launcher.urls().isEmpty());
    }
}

TEST(PrinterProperties, NoPrinterOpensNothingAndFailuresAreReported)
{
    RecordingLauncher launcher;
    // An empty printer name returns false and the web page is not opened.
    EXPECT_FALSE(PrinterProperties::open(launcher, QString(), kWebPage));
    EXPECT_TRUE(launcher.urls().isEmpty());
    // From here every launch fails, so the dialog start and then the page are both attempted and
    // recorded, and open still returns false.
    launcher.failEverything();
    launcher.install(QStringLiteral("system-config-printer"));
    EXPECT_FALSE(PrinterProperties::open(launcher, QStringLiteral("Office"), kWebPage));
    EXPECT_EQ(launcher.starts().size(), 1);
    EXPECT_EQ(launcher.urls().size(), 1);  // the web page was tried after the dialog
}

}  // namespace
}  // namespace quenby
