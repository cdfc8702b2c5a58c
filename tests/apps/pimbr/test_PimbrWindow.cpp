// The address book's window, offscreen: groups, entries through the form and the table, the
// postal offer, orders, the hand-over to Quenby, import and export.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "apps/pimbr/AddressBook.h"
#include "apps/pimbr/EntryForm.h"
#include "apps/pimbr/GroupTableModel.h"
#include "apps/pimbr/ImportDialog.h"
#include "apps/pimbr/PimbrWindow.h"
#include "postal/PostalFixture.h"
#include "postal/PostalIndex.h"
#include "postal/PostalIndexBuilder.h"
#include "postal/PostalSources.h"
#include "suite/HandOverFile.h"
#include "support/ScriptedPrompter.h"

namespace quenby::pimbr {
namespace {

const QString kProgramFolder = QStringLiteral(QUENBY_BINARY_DIR "/Quenby");

class PimbrWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        postal::PostalIndexBuilder builder;
        // The postal index comes from a small fixture; AddJpostalJson returns a falsy value on
        // success.
        ASSERT_FALSE(postal::AddJpostalJson(test::JpostalFixture(), builder));
        QString error;
        index = postal::PostalIndex::fromBytes(builder.build(), &error);
        ASSERT_TRUE(index) << error.toStdString();
        book = std::make_unique<AddressBook>(temporary.path() + QStringLiteral("/"), dataFolder());
        ASSERT_TRUE(book->open().isEmpty());
        window = std::make_unique<PimbrWindow>(*book, prompter, kProgramFolder, index.get());
        // The starter records the program, its folder and its arguments and reports success, so no
        // program is actually started.
        window->setStarter([this](const QString& program, const QStringList& arguments, const QString& folder) {
            started << (QStringList{program, folder} + arguments);
            return true;
        });
        // Shown so that visibility checks on form widgets are meaningful.
        window->show();
    }
    QString dataFolder() const { return temporary.path() + QStringLiteral("/Quenby"); }
    // Fills the form's fields by position; index 0 is the postal code, 1 the address and 4 the
    // first name, matching the record's values.
    void fill(const QStringList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            window->form()->value(i)->setText(values[i]);
    }
    QString cell(int row, int column) const
    {
        return window->model()->index(row, column).data().toString();
    }

    QTemporaryDir temporary;
    std::unique_ptr<postal::PostalIndex> index;
    std::unique_ptr<AddressBook> book;
    ScriptedPrompter prompter;
    std::unique_ptr<PimbrWindow> window;
    QList<QStringList> started;
};

// Adding a group selects it, so the rename applies to the second group.
TEST_F(PimbrWindowTest, CaptionAndGroupsAddedRenamedAndRemovedAfterAQuestion)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pimbrel[Vorliskアプリ]"));
    ASSERT_TRUE(window->addGroup(QStringLiteral("友人")));
    ASSERT_TRUE(window->addGroup(QStringLiteral("取引先")));
    ASSERT_EQ(window->groupList()->count(), 2);
    EXPECT_EQ(window->groupList()->currentItem()->text(), QStringLiteral("取引先"));
    ASSERT_TRUE(window->renameGroup(QStringLiteral("仕事")));
    EXPECT_EQ(window->groupList()->item(1)->text(), QStringLiteral("仕事"));

    // Removing asks first; the queued No keeps the group and its folder.
    prompter.queueAnswer(Prompter::Answer::No);
    EXPECT_FALSE(window->removeGroup());
    EXPECT_TRUE(QFileInfo(book->groupFolder(2)).isDir());
    prompter.queueAnswer(Prompter::Answer::Yes);
    EXPECT_TRUE(window->removeGroup());
    EXPECT_FALSE(QFileInfo::exists(book->groupFolder(2)));
    EXPECT_EQ(window->groupList()->count(), 1);
    // With group 2 gone the window falls back to group 1.
    EXPECT_EQ(window->currentGroup(), 1);
}

TEST_F(PimbrWindowTest, AnEntryIsAddedEditedAndDeletedThroughTheFormAndTheTable)
{
    ASSERT_TRUE(window->addGroup(QStringLiteral("友人")));
    fill({QStringLiteral("100-0001"), QStringLiteral("東京都千代田区千代田1-1"), QString(), QString(), QStringLiteral("山田太郎"), QStringLiteral("花子")});
    // An empty second honorific is shown as a placeholder in the table but stored as an empty
    // string.
    window->form()->honorific(1)->setCurrentText(QString());
    ASSERT_TRUE(window->addEntry());
    ASSERT_EQ(window->model()->rowCount(), 1);
    EXPECT_EQ(cell(0, GroupTableModel::Name1), QStringLiteral("山田太郎"));
    EXPECT_EQ(cell(0, GroupTableModel::Honorific2), QStringLiteral("（なし）"));
    const auto written = AddressRecord::readFile(book->groupFolder(1) + QStringLiteral("/■000001"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->honorifics[1], QString());

    // Selecting a row loads its entry into the form; saveEntry then writes the same file back.
    window->selectRow(0);
    EXPECT_EQ(window->form()->value(4)->text(), QStringLiteral("山田太郎"));
    window->form()->value(4)->setText(QStringLiteral("山田一郎"));
    ASSERT_TRUE(window->saveEntry());
    EXPECT_EQ(AddressRecord::readFile(book->groupFolder(1) + QStringLiteral("/■000001"))->values[4], QStringLiteral("山田一郎"));

    window->selectRow(0);
    // Deleting asks first, and the question names the entry.
    prompter.queueAnswer(Prompter::Answer::Yes);
    ASSERT_TRUE(window->removeSelected());
    EXPECT_EQ(window->model()->rowCount(), 0);
    EXPECT_TRUE(book->entryNames(1).isEmpty());
    EXPECT_TRUE(prompter.questions().last().text.contains(QStringLiteral("山田一郎")));
}

TEST_F(PimbrWindowTest, APostalCodeOffersItsAddressAndAWrongOneIsMarked)
{
    EntryForm* form = window->form();
    // A full-width postal code is understood, so the form offers the address for 100-0001.
    form->value(0)->setText(QStringLiteral("１００－０００１"));
    ASSERT_TRUE(form->offerButton()->isVisible());
    EXPECT_EQ(form->offeredAddress(), QStringLiteral("東京都千代田区千代田"));
    // Taking the offer fills the address and hides the offer; the address now agrees with the
    // code, so no mismatch is shown.
    QTest::mouseClick(form->offerButton(), Qt::LeftButton);
    EXPECT_EQ(form->value(1)->text(), QStringLiteral("東京都千代田区千代田"));
    EXPECT_FALSE(form->offerButton()->isVisible());
    EXPECT_FALSE(form->mismatchLabel()->isVisible());

    // An address from another prefecture marks the mismatch; entering that address's code clears
    // it.
    form->value(1)->setText(QStringLiteral("愛知県弥富市稲元1-2"));
    EXPECT_TRUE(form->mismatchLabel()->isVisible());
    form->value(0)->setText(QStringLiteral("498-0001"));
    EXPECT_FALSE(form->mismatchLabel()->isVisible());
    // A code the index does not know offers nothing.
    form->value(0)->setText(QStringLiteral("999-9999"));
    EXPECT_FALSE(form->offerButton()->isVisible());
}

TEST_F(PimbrWindowTest, TheTableMarksAnAddressThatIsNotItsCodes)
{
    ASSERT_TRUE(window->addGroup(QStringLiteral("確認")));
    for (const auto& [code, address] : {std::pair{"100-0001", "東京都千代田区千代田1-1"}, std::pair{"100-0001", "愛知県弥富市稲元1"},
                                        std::pair{"999-9999", "どこか"}}) {
        fill({QString::fromUtf8(code), QString::fromUtf8(address), QString(), QString(), QStringLiteral("名"), QString()});
        ASSERT_TRUE(window->addEntry());
    }
    // A row counts as marked only when the address tooltip and the postal code background are both
    // set.
    const auto marked = [this](int row) {
        return window->model()->index(row, GroupTableModel::Address).data(Qt::ToolTipRole).toString() == QStringLiteral("郵便番号と住所が一致しません")
            && window->model()->index(row, GroupTableModel::PostalCode).data(Qt::BackgroundRole).isValid();
    };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));  // a code the index does not know says nothing
}

TEST_F(PimbrWindowTest, OrdersByCodeByNameAndByDragReachTheOrderList)
{
    ASSERT_TRUE(window->addGroup(QStringLiteral("順")));
    // Added in this order: いとう, うえだ, あべ, with codes 498, 060 and 100.
    for (const auto& [code, name] : {std::pair{"498-0001", "いとう"}, std::pair{"060-0042", "うえだ"}, std::pair{"100-0001", "あべ"}}) {
        fill({QString::fromUtf8(code), QString(), QString(), QString(), QString::fromUtf8(name), QString()});
        ASSERT_TRUE(window->addEntry());
    }
    const QStringList names = book->entryNames(1);  // いとう, うえだ, あべ
    EXPECT_FALSE(book->group(1)->handOrder);

    // Sorting by code gives 060-0042, 100-0001, 498-0001, so うえだ, あべ, いとう, and switches the group
    // to hand order.
    window->sortByPostalCode();
    EXPECT_EQ(book->entryNames(1), (QStringList{names[1], names[2], names[0]}));
    EXPECT_TRUE(book->group(1)->handOrder);
    // Sorting by reading gives あべ, いとう, うえだ.
    window->sortByReading();
    EXPECT_EQ(book->entryNames(1), (QStringList{names[2], names[0], names[1]}));

    // The last row dragged to the top, as the table's drop hands it to the model.
    GroupTableModel* model = window->model();
    std::unique_ptr<QMimeData> dragged(model->mimeData({model->index(2, 0)}));
    // Dropping before row 0 moves うえだ from the last row to the top.
    model->dropMimeData(dragged.get(), Qt::MoveAction, 0, 0, QModelIndex());
    EXPECT_EQ(book->entryNames(1), (QStringList{names[1], names[2], names[0]}));
    EXPECT_EQ(cell(0, GroupTableModel::Name1), QStringLiteral("うえだ"));
}

TEST(GroupTableModelTest, RowsMovedBeforeARowKeepTheirOrder)
{
    const QStringList names{"■1", "■2", "■3", "■4", "■5"};
    // Each case moves rows before the row at index before, counted in the original list, and gives
    // the resulting order.
    const struct {
        QList<int> rows;
        int before;
        QStringList order;
    } cases[] = {
        {{4}, 0, {"■5", "■1", "■2", "■3", "■4"}},
        {{0}, 5, {"■2", "■3", "■4", "■5", "■1"}},
        {{1, 3}, 0, {"■2", "■4", "■1", "■3", "■5"}},
        {{3, 1}, 5, {"■1", "■3", "■5", "■2", "■4"}},
        {{0, 1}, 1, {"■1", "■2", "■3", "■4", "■5"}},
        {{2}, 99, {"■1", "■2", "■4", "■5", "■3"}},
        {{7, -1}, 0, {"■1", "■2", "■3", "■4", "■5"}},
    };
    for (const auto& c : cases) {
        // A model with no book behind it, fed a folder that does not exist, is enough to test row
        // moves.
        GroupTableModel model(nullptr);
        model.setGroup(QStringLiteral("/nonexistent"), names);
        model.moveRowsBefore(c.rows, c.before);
        // Moved rows keep their original relative order whatever order they are given in: {3, 1}
        // before 5 moves ■2 and ■4 to the end. A before past the end, such as 99, means the end;
        // rows out of range are ignored; {0, 1} before 1 changes nothing.
        EXPECT_EQ(model.fileNames(), c.order) << c.before;
    }
}

TEST_F(PimbrWindowTest, PrintingHandsTheGroupOrTheAddressOverAndStartsQuenby)
{
    ASSERT_TRUE(window->addGroup(QStringLiteral("印刷")));
    for (const char* name : {"A", "B"}) {
        fill({QStringLiteral("100-0001"), QStringLiteral("東京都千代田区千代田"), QString(), QString(), QString::fromUtf8(name), QString()});
        ASSERT_TRUE(window->addEntry());
    }
    ASSERT_TRUE(window->printGroup());
    ASSERT_EQ(started.size(), 1);
    // Quenby is started from the program folder with zapp5 as its only argument.
    EXPECT_EQ(started[0], (QStringList{kProgramFolder + QStringLiteral("/quenby"), kProgramFolder, QStringLiteral("zapp5")}));
    auto handed = HandOverFile::read(dataFolder() + QStringLiteral("/pimb5.sys"));
    ASSERT_TRUE(handed);
    // Without a hand order the group is handed over in folder order, together with its first
    // address.
    EXPECT_EQ(handed->source, HandOverFile::BatchSource::GroupInFolderOrder);
    EXPECT_EQ(handed->group, QStringLiteral("1"));
    EXPECT_EQ(handed->record.values[4], QStringLiteral("A"));

    // B dragged before A: the group is now in an order of its own.
    std::unique_ptr<QMimeData> dragged(window->model()->mimeData({window->model()->index(1, 0)}));
    // Dragging B before A gives the group its own order, so the hand-over switches to the order
    // list.
    window->model()->dropMimeData(dragged.get(), Qt::MoveAction, 0, 0, QModelIndex());
    ASSERT_TRUE(window->printGroup());
    handed = HandOverFile::read(dataFolder() + QStringLiteral("/pimb5.sys"));
    EXPECT_EQ(handed->source, HandOverFile::BatchSource::GroupInListOrder);
    // The order list written for Quenby holds the two entries in the book's new order.
    EXPECT_EQ(OrderList::read(dataFolder() + QStringLiteral("/zrPimbNList.sys"), 2), book->entryNames(1));
    EXPECT_EQ(handed->record.values[4], QStringLiteral("B"));

    window->form()->clear();
    // An empty form has no address to print: nothing is handed over and Quenby is not started.
    EXPECT_FALSE(window->printAddress());
    EXPECT_EQ(started.size(), 2);
    // Row 1 is now A, since B was dragged to the top.
    window->selectRow(1);
    ASSERT_TRUE(window->printAddress());
    handed = HandOverFile::read(dataFolder() + QStringLiteral("/pimb5.sys"));
    EXPECT_EQ(handed->source, HandOverFile::BatchSource::OneAddress);
    EXPECT_EQ(handed->record.values[4], QStringLiteral("A"));
    EXPECT_EQ(started.size(), 3);
}

TEST_F(PimbrWindowTest, AGroupExportedAsCsvImportsBackThroughTheDialog)
{
    ASSERT_TRUE(window->addGroup(QStringLiteral("元")));
    // A name with a comma and a second address line test that the CSV quoting holds.
    fill({QStringLiteral("100-0001"), QStringLiteral("東京都千代田区千代田1-1"), QStringLiteral("千代田ビル3F"), QString(), QStringLiteral("山田,太郎"), QString()});
    ASSERT_TRUE(window->addEntry());
    const QString csv = temporary.path() + QStringLiteral("/out.csv");
    ASSERT_TRUE(window->exportGroup(csv));

    // The dialog imports into the same book, so the export must read back through it.
    ImportDialog dialog(*book, prompter, 0);
    ASSERT_TRUE(dialog.loadFile(csv));
    // Row one of the preview holds the field boxes and row two the address.
    EXPECT_EQ(dialog.preview()->rowCount(), 2);  // the field boxes and one address
    EXPECT_EQ(dialog.problems()->count(), 0);
    // Accepting with a new group name imports into a new group of that name.
    dialog.newGroupName()->setText(QStringLiteral("戻し"));
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(book->group(dialog.importedGroup())->name, QStringLiteral("戻し"));
    const AddressBook::Loaded back = book->loadEntries(dialog.importedGroup());
    ASSERT_EQ(back.entries.size(), 1);
    // Every value matches the original entry, comma included.
    EXPECT_EQ(back.entries[0].record.values, book->loadEntries(1).entries[0].record.values);
}

TEST_F(PimbrWindowTest, AMappingLeftWithoutNamesListsEveryRowAsAProblem)
{
    const QString csv = temporary.path() + QStringLiteral("/a.csv");
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // UTF-8 bytes of a two-column header, as the trailing comment shows, and two rows.
    file.write("\xE9\x83\xB5\xE4\xBE\xBF\xE7\x95\xAA\xE5\x8F\xB7,\xE6\xB0\x8F\xE5\x90\x8D\n100-0001,A\n100-0002,B\n");  // 郵便番号,氏名
    file.close();
    ImportDialog dialog(*book, prompter, 0);
    ASSERT_TRUE(dialog.loadFile(csv));
    // The header is mapped to postal code and full name without help.
    EXPECT_EQ(dialog.mapping(), (QList<ImportField>{ImportField::PostalCode, ImportField::FullName}));
    EXPECT_EQ(dialog.problems()->count(), 0);
    // With the name column ignored every row lacks a name, so each of the two rows is listed as a
    // problem.
    dialog.setMapping(1, ImportField::Ignore);
    ASSERT_EQ(dialog.problems()->count(), 2);
    EXPECT_TRUE(dialog.problems()->item(0)->text().startsWith(QStringLiteral("2 行目"))) << dialog.problems()->item(0)->text().toStdString();
    // A file that cannot be read is refused.
    EXPECT_FALSE(dialog.loadFile(temporary.path() + QStringLiteral("/missing.csv")));
}

TEST_F(PimbrWindowTest, ADamagedEntryIsShownAsSuchAndNamedWithItsLine)
{
    ASSERT_TRUE(window->addGroup(QStringLiteral("壊")));
    fill({QStringLiteral("100-0001"), QStringLiteral("東京都千代田区千代田"), QString(), QString(), QStringLiteral("無事"), QString()});
    ASSERT_TRUE(window->addEntry());
    QFile damaged(book->groupFolder(1) + QStringLiteral("/■000002"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("100-0001\r\n東京\r\n" + QByteArray(2 * 1024 * 1024, 'x'));
    damaged.close();
    window->showGroup(1);
    // The damaged file still takes a row, so the user sees it exists.
    ASSERT_EQ(window->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, GroupTableModel::Name1), QStringLiteral("無事"));
    // The damaged row shows its file name in the address column, and its tooltip holds the full
    // problem.
    EXPECT_TRUE(cell(1, GroupTableModel::Address).contains(QStringLiteral("■000002")));
    const QString problem = window->model()->index(1, 0).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(problem.contains(QStringLiteral("■000002")) && problem.contains(QStringLiteral(" 3 行目"))) << problem.toStdString();
    // Nothing half-true is exported from it.
    EXPECT_FALSE(window->exportGroup(temporary.path() + QStringLiteral("/out.csv")));
    EXPECT_FALSE(QFileInfo::exists(temporary.path() + QStringLiteral("/out.csv")));
    EXPECT_EQ(prompter.questions().last().text, problem);
}

}  // namespace
}  // namespace quenby::pimbr
