#include "FuzzFile.h"
#include "base/TextFile.h"
#include "suite/AddressRecord.h"

using namespace quenby;

// Any bytes as a group's entry file: the record's values and honorifics hold no line end CR,
// and a record written with the lossless escapes reads back as it was.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("■entry"));
    const std::optional<AddressRecord> record = AddressRecord::readFile(path);
    QUENBY_FUZZ_CHECK(record.has_value());
    for (const QString& value : record->values)
        QUENBY_FUZZ_CHECK(!value.contains(QLatin1Char('\r')));
    for (const QString& honorific : record->honorifics)
        QUENBY_FUZZ_CHECK(!honorific.contains(QLatin1Char('\r')));
    if (!record->textEnd)
        QUENBY_FUZZ_CHECK(record->honorifics[0] == AddressRecord::kDefaultHonorific
                          && record->honorifics[1] == AddressRecord::kDefaultHonorific);

    const QString again = path + QStringLiteral(".again");
    QUENBY_FUZZ_CHECK(!WriteTextFile(again, record->lines(), Unmappable::Escape));
    TextFileReader reader(again, EscapedText::Unescape);
    AddressRecord reread = AddressRecord::read(reader);
    QUENBY_FUZZ_CHECK(reread.textEnd);
    reread.textEnd = record->textEnd;
    QUENBY_FUZZ_CHECK(reread == *record);
    return 0;
}
