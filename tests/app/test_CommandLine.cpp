/*
 * Checks CommandLine::parse against tables of argument lists, comparing the action, the file, the
 * strict flag and, outside errors, the paper index. Every Error must carry a one-line message. It
 * also checks that an unknown option is named in its error, that the help text mentions "--print
 * --strict", and the exact version text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using namespace quenby;

namespace {

TEST(CommandLine, ChoosesTheActionOrOneLineOfError)
{
    using A = CommandLine::Action;
    // The rows show the rules. The file after "--print" must end in ".pdf", also as "group.PDF"
    // for the hand-over. "--strict" counts only after "--print", before or after its file. "zapp5"
    // joins "--print" only when it comes first and is exactly lowercase, while other plain words
    // still give Window. An extra file or a second option gives an Error.
    const struct {
        QStringList arguments;
        A action;
        QString file;
        // This field defaults to false, so only the rows that give "--strict" set it.
        bool strict = false;
    } cases[] = {
        {{}, A::Window, {}},
        {{QStringLiteral("zapp5")}, A::Window, {}},
        {{QStringLiteral("--help")}, A::Help, {}},
        {{QStringLiteral("-h")}, A::Help, {}},
        {{QStringLiteral("--version")}, A::Version, {}},
        {{QStringLiteral("--render"), QStringLiteral("a b.png")}, A::Render, QStringLiteral("a b.png")},
        {{QStringLiteral("--render")}, A::Error, {}},
        {{QStringLiteral("--render"), QStringLiteral("a.png"), QStringLiteral("b.png")}, A::Error, {}},
        {{QStringLiteral("--version"), QStringLiteral("x")}, A::Error, {}},
        {{QStringLiteral("--colour")}, A::Error, {}},
        {{QStringLiteral("--print")}, A::Print, {}},
        {{QStringLiteral("--print"), QStringLiteral("job.pdf")}, A::Print, QStringLiteral("job.pdf")},
        {{QStringLiteral("--print"), QStringLiteral("job.png")}, A::Error, {}},
        {{QStringLiteral("--print"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}, A::Error, {}},
        // The hand-over printed without the window; any other mix with an option is an error,
        // while plain words still start the window, which takes over only on exactly "zapp5".
        {{QStringLiteral("zapp5"), QStringLiteral("--print")}, A::PrintGroup, {}},
        {{QStringLiteral("zapp5"), QStringLiteral("--print"), QStringLiteral("group.PDF")}, A::PrintGroup, QStringLiteral("group.PDF")},
        {{QStringLiteral("zapp5"), QStringLiteral("--print"), QStringLiteral("group.png")}, A::Error, {}},
        {{QStringLiteral("zapp5"), QStringLiteral("--print"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}, A::Error, {}},
        {{QStringLiteral("zapp5"), QStringLiteral("--render"), QStringLiteral("a.png")}, A::Error, {}},
        {{QStringLiteral("zapp5"), QStringLiteral("x.pdf"), QStringLiteral("--print")}, A::Error, {}},
        {{QStringLiteral("ZAPP5"), QStringLiteral("--print")}, A::Error, {}},
        {{QStringLiteral("zapp5"), QStringLiteral("--help")}, A::Error, {}},
        {{QStringLiteral("zapp5"), QStringLiteral("extra")}, A::Window, {}},
        {{QStringLiteral("Zapp5")}, A::Window, {}},
        // A print that the check before printing holds back when it finds something.
        {{QStringLiteral("--print"), QStringLiteral("--strict")}, A::Print, {}, true},
        {{QStringLiteral("--print"), QStringLiteral("--strict"), QStringLiteral("job.pdf")}, A::Print, QStringLiteral("job.pdf"), true},
        {{QStringLiteral("--print"), QStringLiteral("job.pdf"), QStringLiteral("--strict")}, A::Print, QStringLiteral("job.pdf"), true},
        {{QStringLiteral("zapp5"), QStringLiteral("--print"), QStringLiteral("--strict")}, A::PrintGroup, {}, true},
        {{QStringLiteral("--print"), QStringLiteral("--strict"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}, A::Error, {}},
        {{QStringLiteral("--strict")}, A::Error, {}},
        {{QStringLiteral("--strict"), QStringLiteral("--print")}, A::Error, {}},
        {{QStringLiteral("--help"), QStringLiteral("--strict")}, A::Error, {}},
    };
    // Each row is checked on its own; a failing EXPECT reports the row and the loop goes on to the
    // next.
    for (const auto& c : cases) {
        const CommandLine parsed = CommandLine::parse(c.arguments);
        // The joined arguments label a failing row in the test output.
        const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(parsed.action, c.action) << name;
        EXPECT_EQ(parsed.file, c.file) << name;
        EXPECT_EQ(parsed.strict, c.strict) << name;
        // An error must say something and fit on one line.
        if (c.action == A::Error) {
            EXPECT_FALSE(parsed.error.isEmpty()) << name;
            EXPECT_FALSE(parsed.error.contains(QLatin1Char('\n'))) << name;
        }
    }
    EXPECT_TRUE(CommandLine::parse({QStringLiteral("--colour")}).error.contains(QStringLiteral("--colour")));
    EXPECT_TRUE(CommandLine::helpText().contains(QStringLiteral("--print --strict")));
    // The version text is compared exactly, the trailing newline included.
    EXPECT_EQ(CommandLine::versionText(), QStringLiteral("Quenby 23.00\n"));
}

TEST(CommandLine, TheCalibrationPageTakesAPaperByIndexOrNameAndAnOptionalPdf)
{
    using A = CommandLine::Action;
    // Valid indices run from 0 to 14, so "15" and "-1" fail. A paper name, or the paper list's
    // whole row with its sizes, also picks a paper, while "はがき" matches none.
    const struct {
        QStringList arguments;
        A action;
        // This is set to -1 in the error rows, where it is never compared.
        int paper;
        QString file;
    } cases[] = {
        {{QStringLiteral("--calibration"), QStringLiteral("0")}, A::Calibration, 0, {}},
        {{QStringLiteral("--calibration"), QStringLiteral("14"), QStringLiteral("page.pdf")}, A::Calibration, 14, QStringLiteral("page.pdf")},
        {{QStringLiteral("--calibration"), QStringLiteral("長形４号封筒")}, A::Calibration, 2, {}},
        // The row as the paper list shows it, with its sizes.
        {{QStringLiteral("--calibration"), QStringLiteral("角形２号封筒　240 x 332        00  0.3")}, A::Calibration, 12, {}},
        {{QStringLiteral("--calibration")}, A::Error, -1, {}},
        {{QStringLiteral("--calibration"), QStringLiteral("15")}, A::Error, -1, {}},
        {{QStringLiteral("--calibration"), QStringLiteral("-1")}, A::Error, -1, {}},
        {{QStringLiteral("--calibration"), QStringLiteral("はがき")}, A::Error, -1, {}},
        {{QStringLiteral("--calibration"), QStringLiteral("0"), QStringLiteral("page.png")}, A::Error, -1, {}},
        {{QStringLiteral("--calibration"), QStringLiteral("0"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}, A::Error, -1, {}},
    };
    for (const auto& c : cases) {
        const CommandLine parsed = CommandLine::parse(c.arguments);
        const std::string name = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(parsed.action, c.action) << name;
        EXPECT_EQ(parsed.file, c.file) << name;
        if (c.action == A::Error) {
            EXPECT_FALSE(parsed.error.isEmpty()) << name;
            EXPECT_FALSE(parsed.error.contains(QLatin1Char('\n'))) << name;
        } else {
            // paperIndex is checked only when parsing succeeded.
            EXPECT_EQ(parsed.paperIndex, c.paper) << name;
        }
    }
    // The unmatched paper name is quoted in its error.
    EXPECT_TRUE(CommandLine::parse({QStringLiteral("--calibration"), QStringLiteral("はがき")}).error.contains(QStringLiteral("はがき")));
}

}  // namespace
