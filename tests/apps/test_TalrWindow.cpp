/*
 * Builds TalrWindow in this process against a fixture index and checks its search results, its
 * closing, its clipboard fallback and how it shows a missing index. SetUp points
 * QUENBY_POSTAL_INDEX at the index and XDG_DATA_HOME at the temporary folder. TearDown unsets both
 * so they do not leak into later tests in the same process. Each request is parsed from a command
 * line made of a caption, ">>>", then a code.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "TalrWindow.h"
#include "postal/PostalFixture.h"
#include "postal/PostalIndexBuilder.h"
#include "postal/PostalSources.h"
#include "support/FileBytes.h"
#include "support/TemporaryRuntimeFolder.h"

namespace quenby::talr {
namespace {

class TalrWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        postal::PostalIndexBuilder builder;
        ASSERT_FALSE(postal::AddJpostalJson(test::JpostalFixture(), builder));
        test::WriteFileBytes(m_dir.filePath(QStringLiteral("talr.idx")), builder.build());
        qputenv("QUENBY_POSTAL_INDEX", QFile::encodeName(m_dir.filePath(QStringLiteral("talr.idx"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path()));
    }
    void TearDown() override
    {
        qunsetenv("QUENBY_POSTAL_INDEX");
        qunsetenv("XDG_DATA_HOME");
    }
    // Collects column 0, the code, of every top-level result row in order.
    static QStringList codes(const TalrWindow& window)
    {
        QStringList out;
        for (int i = 0; i < window.ListResults()->topLevelItemCount(); ++i)
            out.append(window.ListResults()->topLevelItem(i)->text(0));
        return out;
    }
    QTemporaryDir m_dir;
    test::TemporaryRuntimeFolder runtime;
};

TEST_F(TalrWindowTest, TheCodePassedInIsSearchedAtOnceAndTypingSearchesAgain)
{
    // The code after ">>>" fills the search box and is searched while the window is built, with no
    // event loop needed.
    TalrWindow window(TalrWindow::Request::fromCommandLine(QStringLiteral("Quenby[Vorliskアプリ]>>>498-0001")));
    EXPECT_EQ(window.TextSearch()->text(), QStringLiteral("498-0001"));
    EXPECT_EQ(codes(window), (QStringList{QStringLiteral("498-0001"), QStringLiteral("498-0001")}));
    EXPECT_EQ(window.ListResults()->topLevelItem(1)->text(3), QStringLiteral("狐地"));

    // Each setText searches again at once. A kana reading does not find the office, but its kanji
    // name does, and that row's column 4 begins with the office marker.
    window.TextSearch()->setText(QStringLiteral("ふるかわ"));
    EXPECT_EQ(codes(window), QStringList{}) << "the office's name has no reading";
    EXPECT_EQ(window.LabelStatus()->text(), QStringLiteral("該当する郵便番号はありません"));
    window.TextSearch()->setText(QStringLiteral("古河"));
    ASSERT_EQ(codes(window), QStringList{QStringLiteral("100-8370")});
    EXPECT_TRUE(window.ListResults()->topLevelItem(0)->text(4).startsWith(QStringLiteral("［事業所］古河機械金属")));
}

TEST_F(TalrWindowTest, EscapeClosesWithoutWriting)
{
    TalrWindow window(TalrWindow::Request::fromCommandLine(QStringLiteral("Quenby[Vorliskアプリ]>>>1000001")));
    window.show();
    QTest::keyClick(window.TextSearch(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Rejected);
    // XDG_DATA_HOME is m_dir, so an answer would land as Quenby/tlrC.sys there; its absence shows
    // that Escape wrote nothing.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("Quenby/tlrC.sys"))));
}

TEST_F(TalrWindowTest, WithoutACaptionTheChoiceIsCopied)
{
    // An empty command line gives no caption. Return then copies the code, a space and the
    // address, and the window stays open. A half-width katakana reading still finds the town.
    TalrWindow window(TalrWindow::Request::fromCommandLine(QString()));
    window.show();
    window.TextSearch()->setText(QStringLiteral("ｷﾂﾈﾁ"));
    QTest::keyClick(window.TextSearch(), Qt::Key_Return);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("498-0001 愛知県弥富市狐地"));
}

TEST_F(TalrWindowTest, AMissingIndexIsSaidInTheWindow)
{
    // This overrides SetUp's index with a path that does not exist. The window says so, disables
    // the search box and lists nothing.
    qputenv("QUENBY_POSTAL_INDEX", QFile::encodeName(m_dir.filePath(QStringLiteral("none.idx"))));
    TalrWindow window(TalrWindow::Request::fromCommandLine(QStringLiteral("Quenby[Vorliskアプリ]>>>1000001")));
    EXPECT_TRUE(window.LabelStatus()->text().contains(QStringLiteral("がありません")));
    EXPECT_FALSE(window.TextSearch()->isEnabled());
    EXPECT_EQ(window.ListResults()->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace quenby::talr
