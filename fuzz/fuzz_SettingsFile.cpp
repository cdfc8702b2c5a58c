#include "FuzzFile.h"
#include "base/PaperCatalogue.h"
#include "shell/SettingsFile.h"

using namespace quenby;

namespace {

// The inputs of the main window as the restore sees them: indices must lie in their ranges
// whatever the file holds, and values an input refuses are refused as the window does.
class WindowInputs : public SettingsRestoreTarget {
public:
    bool setTextIchi(int index, const QString&) override { return inRange(index, 3); }
    QStringList fontEntries() const override
    {
        return {QStringLiteral("IPAMincho"), QStringLiteral("@IPAMincho"), QStringLiteral("メイリオ"),
                QStringLiteral("IPAGothic"), QStringLiteral("@IPAGothic"), QStringLiteral("メイリオ")};
    }
    bool selectFont(int position) override { return inRange(position, int(fontEntries().size())); }
    bool setComboKeisyou(int index, const QString&) override { return inRange(index, 2); }
    bool setText1(int index, const QString&) override { return inRange(index, 6); }
    bool setComboStm(const QString&) override { return true; }
    bool setDirection(int direction) override { return direction == 0 || direction == 1; }
    bool setCheckS(int index, int tickValue) override
    {
        QUENBY_FUZZ_CHECK(index == 0 || index == 2);
        return tickValue >= 0 && tickValue <= 2;
    }
    bool setLabelStmCo(int colour) override { return colour >= 0 && colour <= 0xFFFFFF; }
    bool setTextPt(int row, const QString&) override { return inRange(row, PaperCatalogue::kCount); }
    bool setTextPy(int row, const QString&) override { return inRange(row, PaperCatalogue::kCount); }
    bool setTextPs(int row, const QString&) override { return inRange(row, PaperCatalogue::kCount); }
    bool setPaper(int index) override { return index >= 0 && index < PaperCatalogue::kCount; }
    bool setCheckAutoKanjiCancel(int tickValue) override { return tickValue >= 0 && tickValue <= 2; }

private:
    static bool inRange(int index, int count)
    {
        QUENBY_FUZZ_CHECK(index >= 0 && index < count);
        return true;
    }
};

}  // namespace

// Any bytes as "quen.ini": the restore reads what it can and never stops.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInput(data, size, SettingsFile::fileName());
    WindowInputs inputs;
    QUENBY_FUZZ_CHECK(SettingsFile::restore(path, inputs) == SettingsFile::RestoreResult::Restored);
    return 0;
}
