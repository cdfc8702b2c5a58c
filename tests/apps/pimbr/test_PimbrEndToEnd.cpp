// pimbr.exe for scripts, through the real built programs: an address file imported into a group,
// the group handed over and printed by the real "quenby zapp5 --print" into a PDF, in the
// group's order and in an order set by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/PimbrCommandLine.h"
#include "base/Cp932.h"
#include "support/PdfTools.h"

namespace quenby::pimbr {
namespace {

// The built programs sit in the build tree's Quenby folder, which the macro supplies at compile
// time.
const QString kProgramFolder = QStringLiteral(QUENBY_BINARY_DIR "/Quenby");
const QString kPimbr = kProgramFolder + QStringLiteral("/pimbr.exe");

// Pads to three digits, so nameOf(7) gives 宛先007: always five characters for 1 to 200, the length
// namesOfPages cuts out.
QString nameOf(int i)
{
    return QStringLiteral("宛先%1").arg(i, 3, 10, QLatin1Char('0'));
}

// 200 addresses with Japanese headers in CP932, and a row without name or address (line 103).
QByteArray japaneseCsv()
{
    QString text = QStringLiteral("郵便番号,住所1,住所2,氏名,敬称\r\n");
    for (int i = 1; i <= 200; ++i) {
        // Row i lands on file line i + 1; both address lines except the first are empty.
        text += QStringLiteral("100-0001,東京都千代田区千代田1-%1,,%2,様\r\n").arg(i).arg(nameOf(i));
        if (i == 101)
            text += QStringLiteral("100-0001,,,,\r\n");
    }
    // Unmappable characters would become question marks; the text above uses only characters CP932
    // holds.
    return EncodeCp932(text, Unmappable::Question);
}

// The same 200 addresses as a web mail exports them: UTF-8 with a BOM, its English header.
QByteArray webMailCsv()
{
    // English column names, the postal code without a hyphen, and the address split over three
    // columns; the name goes in Family Name.
    QString text = QStringLiteral("Given Name,Family Name,Address 1 - Postal Code,Address 1 - Region,Address 1 - City,Address 1 - Street\n");
    for (int i = 1; i <= 200; ++i)
        text += QStringLiteral("太郎,%1,1000001,東京都,千代田区,千代田1-%2\n").arg(nameOf(i)).arg(i);
    // The UTF-8 byte-order mark comes first, as that exporter writes it.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

// And as a phone exports them: one vCard 3.0 file of 200 cards.
QByteArray vCards()
{
    QString text;
    for (int i = 1; i <= 200; ++i) {
        // N holds family;given, and ADR holds ;;street;city;region;postal code;country, the vCard
        // 3.0 field order.
        text += QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:%1;太郎;;;\r\nFN:%1 太郎\r\n"
                               "ADR;TYPE=HOME:;;千代田1-%2;千代田区;東京都;100-0001;Japan\r\nEND:VCARD\r\n")
                    .arg(nameOf(i))
                    .arg(i);
    }
    return text.toUtf8();
}

// The result of one run of pimbr.exe; status stays -1 when the process did not finish in time.
struct Finished {
    int status = -1;
    QString out;
    QString err;
};

class PimbrEndToEndTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        // All of these tests start the built program, so a missing build fails here with the path
        // printed.
        ASSERT_TRUE(QFileInfo(kPimbr).isExecutable()) << kPimbr.toStdString();
        ASSERT_TRUE(QDir().mkpath(temporary.path() + QStringLiteral("/run")));
        // The runtime folder is made readable and writable by its owner only, the permissions a
        // runtime directory is expected to have.
        QFile::setPermissions(temporary.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Finished run(const QStringList& arguments)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Pointing the data home at the temporary folder puts the child's address book where
        // book() opens it.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), temporary.path() + QStringLiteral("/share"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), temporary.path() + QStringLiteral("/run"));
        // The offscreen platform lets the program run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        // The working directory is the temporary folder, so nothing the program writes there lands
        // in the source tree.
        process.setWorkingDirectory(temporary.path());
        process.start(kPimbr, arguments);
        Finished result;
        // Waits up to four minutes, since a 200-page PDF is printed by a second program.
        if (!process.waitForFinished(240000))
            return result;
        result.status = process.exitCode();
        // Output is decoded as UTF-8, matching the Japanese messages the tests look for.
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = temporary.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Opens a fresh book on the child's folders after each run, so it sees what the child saved;
    // open()'s problems are ignored.
    AddressBook book()
    {
        AddressBook opened(temporary.path() + QStringLiteral("/share/"), temporary.path() + QStringLiteral("/share/Quenby"));
        opened.open();
        return opened;
    }
    // The first name found on each page, in page order.
    QStringList namesOfPages(const QString& pdf, const QList<int>& pages)
    {
        QStringList names;
        for (int page : pages) {
            const QString text = test::PdfPageText(pdf, page);
            // The page's first occurrence of the name prefix; a page without one contributes an
            // empty string.
            const qsizetype at = text.indexOf(QStringLiteral("宛先"));
            QString name = at < 0 ? QString() : text.mid(at, 5);
            // The vertical page writes the digits full-width.
            for (QChar& c : name) {
                // Full-width digits U+FF10 to U+FF19 become ASCII: U+FF13 minus U+FF10 is 3, plus
                // '0' gives '3'.
                if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
                    c = QChar(c.unicode() - 0xFF10 + '0');
            }
            names << name;
        }
        return names;
    }

    QTemporaryDir temporary;
};

TEST_F(PimbrEndToEndTest, ImportedGroupPrintsInItsOrderAndInTheOrderSetByHand)
{
    // The import creates the group and prints its number on standard output.
    const Finished imported = run({QStringLiteral("--import"), write(QStringLiteral("住所録.csv"), japaneseCsv()), QStringLiteral("--group"), QStringLiteral("年賀状")});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_EQ(imported.out, QStringLiteral("1\n"));
    EXPECT_TRUE(imported.err.contains(QStringLiteral("住所録.csv:103:"))) << imported.err.toStdString();
    // 201 data rows less the empty one leave 200 entries.
    EXPECT_EQ(book().entryNames(1).size(), 200);

    const QString pdf = temporary.path() + QStringLiteral("/group.pdf");
    // Printing a group hands it to Quenby and writes one page per address into the named PDF.
    const Finished printed = run({QStringLiteral("--print-group"), QStringLiteral("1"), pdf});
    ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
    ASSERT_EQ(test::PdfPageCount(pdf), 200);
    // Without a hand order the pages follow folder order, which is import order.
    EXPECT_EQ(namesOfPages(pdf, {1, 2, 200}), (QStringList{nameOf(1), nameOf(2), nameOf(200)}));

    // Reversed by hand: Quenby walks the order list.
    AddressBook opened = book();
    QStringList reversed = opened.entryNames(1);
    // The reversed list is set as a hand order, so printing must walk the order list instead of
    // the folder.
    std::reverse(reversed.begin(), reversed.end());
    ASSERT_FALSE(opened.setHandOrder(1, reversed));
    const QString handPdf = temporary.path() + QStringLiteral("/hand.pdf");
    const Finished handPrinted = run({QStringLiteral("--print-group"), QStringLiteral("1"), handPdf});
    ASSERT_EQ(handPrinted.status, 0) << handPrinted.err.toStdString();
    // The order list file is written to the data folder for Quenby to read.
    EXPECT_TRUE(QFileInfo::exists(temporary.path() + QStringLiteral("/share/Quenby/zrPimbNList.sys")));
    ASSERT_EQ(test::PdfPageCount(handPdf), 200);
    // Page 1 now holds the last address and page 200 the first.
    EXPECT_EQ(namesOfPages(handPdf, {1, 2, 200}), (QStringList{nameOf(200), nameOf(199), nameOf(1)}));
}

TEST_F(PimbrEndToEndTest, EachDialectImportsAndPrintsAs200PagesInOrder)
{
    const struct {
        QString file;
        QByteArray bytes;
    } dialects[] = {
        {QStringLiteral("japanese.csv"), japaneseCsv()},
        {QStringLiteral("webmail.csv"), webMailCsv()},
        {QStringLiteral("phone.vcf"), vCards()},
    };
    // Group numbers count up across the loop, since every dialect imports into the same data
    // folder without --group.
    int group = 0;
    for (const auto& dialect : dialects) {
        SCOPED_TRACE(dialect.file.toStdString());
        const Finished imported = run({QStringLiteral("--import"), write(dialect.file, dialect.bytes)});
        ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
        // The pre-increment makes the expected numbers 1, 2 and 3, one new group per import.
        EXPECT_EQ(imported.out, QStringLiteral("%1\n").arg(++group));
        const QString pdf = temporary.path() + QLatin1Char('/') + dialect.file + QStringLiteral(".pdf");
        const Finished printed = run({QStringLiteral("--print-group"), QString::number(group), pdf});
        ASSERT_EQ(printed.status, 0) << printed.err.toStdString();
        ASSERT_EQ(test::PdfPageCount(pdf), 200);
        // Pages 1, 100 and 200 hold addresses 1, 100 and 200, so the order survives each dialect.
        EXPECT_EQ(namesOfPages(pdf, {1, 100, 200}), (QStringList{nameOf(1), nameOf(100), nameOf(200)}));
        // The city must reach the printed page whether it came from its own CSV column or from a
        // vCard field.
        EXPECT_TRUE(test::PdfPageText(pdf, 1).contains(QStringLiteral("千代田区"))) << test::PdfPageText(pdf, 1).toStdString();
    }
}

TEST_F(PimbrEndToEndTest, ImportIntoAnExistingGroupAndFailuresSayWhy)
{
    const QString csv = write(QStringLiteral("a.csv"), QByteArrayLiteral("\xEF\xBB\xBFGiven Name,Family Name,Address 1 - Postal Code,Address 1 - Region,Address 1 - City,Address 1 - Street\n"
                                                                          "太郎,山田,1000001,東京都,千代田区,千代田1-1\n"));
    // The first import creates group 友人 as number 1; the second, with the same name, goes into
    // that group instead of making a new one.
    EXPECT_EQ(run({QStringLiteral("--import"), csv, QStringLiteral("--group"), QStringLiteral("友人")}).out, QStringLiteral("1\n"));
    EXPECT_EQ(run({QStringLiteral("--import"), csv, QStringLiteral("--group"), QStringLiteral("友人")}).out, QStringLiteral("1\n"));
    const AddressBook::Loaded loaded = book().loadEntries(1);
    ASSERT_EQ(loaded.entries.size(), 2);
    // The web-mail postal code 1000001 is stored with its hyphen.
    EXPECT_EQ(loaded.entries[0].record.values[0], QStringLiteral("100-0001"));
    // Family and given name are joined with a full-width space.
    EXPECT_EQ(loaded.entries[0].record.values[4], QStringLiteral("山田　太郎"));

    const Finished missing = run({QStringLiteral("--import"), temporary.path() + QStringLiteral("/none.csv")});
    // Status 1 means a run that could not complete; the message names the missing file.
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("none.csv"))) << missing.err.toStdString();
    const Finished noGroup = run({QStringLiteral("--print-group"), QStringLiteral("9")});
    EXPECT_EQ(noGroup.status, 1);
    EXPECT_TRUE(noGroup.err.contains(QStringLiteral("グループ 9"))) << noGroup.err.toStdString();
    // Status 2 is for arguments that cannot be parsed.
    EXPECT_EQ(run({QStringLiteral("--frobnicate")}).status, 2);
    EXPECT_EQ(run({QStringLiteral("--version")}).out.left(10), QStringLiteral("pimbr.exe "));
}

TEST(PimbrCommandLineTest, ParsesEachFormAndRefusesTheRest)
{
    using Action = PimbrCommandLine::Action;
    // Each argument list and the action it must parse to; any form not listed as valid is an
    // error.
    const struct {
        QStringList arguments;
        Action action;
    } cases[] = {
        {{}, Action::Window},
        {{"zapp5"}, Action::Window},
        {{"ZAPP5"}, Action::Error},
        {{"zapp5", "x"}, Action::Error},
        {{"--help"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"--import", "a.csv"}, Action::Import},
        {{"--import", "a.csv", "--group", "友人"}, Action::Import},
        {{"--import"}, Action::Error},
        {{"--import", "a.csv", "--group"}, Action::Error},
        {{"--import", "a.csv", "--group", " "}, Action::Error},
        {{"--print-group", "3"}, Action::PrintGroup},
        {{"--print-group", "3", "out.pdf"}, Action::PrintGroup},
        {{"--print-group", "-3"}, Action::Error},
        {{"--print-group", "3x"}, Action::Error},
        {{"--print-group", "3", "--strict"}, Action::Error},
        {{"--print"}, Action::Error},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PimbrCommandLine::parse(c.arguments).action, c.action) << c.arguments.join(' ').toStdString();
    // Only the zapp5 form marks a start by Quenby.
    EXPECT_TRUE(PimbrCommandLine::parse({"zapp5"}).startedByQuenby);
    const PimbrCommandLine print = PimbrCommandLine::parse({"--print-group", "012", "out.pdf"});
    // Leading zeros are accepted: "012" parses as group 12.
    EXPECT_EQ(print.groupNumber, 12);
    EXPECT_EQ(print.file, QStringLiteral("out.pdf"));
    EXPECT_EQ(PimbrCommandLine::parse({"--import", "a.csv", "--group", "友人"}).group, QStringLiteral("友人"));
}

}  // namespace
}  // namespace quenby::pimbr
