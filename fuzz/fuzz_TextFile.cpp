#include "FuzzFile.h"
#include "base/TextFile.h"

using namespace quenby;

// Any bytes read as a CP932 text file of this program: reading fails only at a line longer
// than any value, skipping a line gives the same later lines as reading it, and the lines read
// survive a save and a read as they are (the escape is one-to-one). Read whole, the file gives
// its bytes back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("input.ini"));
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const WholeFileRead whole = ReadWholeFile(path, qsizetype(size));
    QUENBY_FUZZ_CHECK(whole.exists && whole.error.isEmpty() && whole.bytes == input);
    if (size > 0)
        QUENBY_FUZZ_CHECK(!ReadWholeFile(path, qsizetype(size) - 1).error.isEmpty());

    const TextFileRead read = ReadTextFile(path, EscapedText::Unescape);
    QUENBY_FUZZ_CHECK(read.exists);
    if (qsizetype(size) <= TextFileReader::kLongestLine)
        QUENBY_FUZZ_CHECK(read.error.isEmpty());

    TextFileReader skipping(path, EscapedText::Unescape);
    if (skipping.skipLine()) {
        QUENBY_FUZZ_CHECK(!read.lines.isEmpty());
        for (qsizetype i = 1; i < read.lines.size(); ++i)
            QUENBY_FUZZ_CHECK(skipping.readLine() == read.lines[i]);
    }
    QUENBY_FUZZ_CHECK(!skipping.readLine());

    const QString copy = path + QStringLiteral(".copy");
    QUENBY_FUZZ_CHECK(!WriteTextFile(copy, read.lines, Unmappable::Escape));
    QUENBY_FUZZ_CHECK(ReadTextFile(copy, EscapedText::Unescape).lines == read.lines);
    return 0;
}
