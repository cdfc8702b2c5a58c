/*
 * Drives the form's document directly and checks the widgets it fills: an addressee load sets the
 * address lines, names and honorific boxes, a sender load sets the sender lines, and each load
 * emits previewRedrawn exactly once.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

#include "shell/Form1Harness.h"

namespace quenby {
namespace {

using Form1LoadEntryTest = Form1Harness;

// The inputs show a loaded entry without setting anything back: one preview for the entry.
TEST_F(Form1LoadEntryTest, ALoadedAddresseeAndSenderShowInTheInputsWithOnePreviewEach)
{
    Form1& form = start();
    activate(form);
    // The spy is attached after activation, so start-up redraws are left out and the counts of 1
    // and then 2 belong to the two loads alone.
    QSignalSpy redraws(&form, &Form1::previewRedrawn);

    form.document().loadAddressee({QStringLiteral("105-0011"), QStringLiteral("東京都港区芝公園4-2-8"), QString(),
                                   QString(), QStringLiteral("山田太郎"), QStringLiteral("山田花子")},
                                  {QStringLiteral("様"), QStringLiteral("御中")});
    EXPECT_EQ(redraws.count(), 1);
    EXPECT_EQ(form.Text1(1)->text(), QStringLiteral("東京都港区芝公園4-2-8"));
    EXPECT_EQ(form.Text1(5)->text(), QStringLiteral("山田花子"));
    EXPECT_EQ(form.ComboKeisyou(1)->currentText(), QStringLiteral("御中"));

    form.document().loadSender({QStringLiteral("〒100-0001"), QStringLiteral("東京都千代田区千代田1-1"), QString(),
                                QStringLiteral("鈴木一郎"), QString(), QString()});
    EXPECT_EQ(redraws.count(), 2);
    EXPECT_EQ(form.Text2(3)->text(), QStringLiteral("鈴木一郎"));
}

}  // namespace
}  // namespace quenby
