// Feeds arbitrary bytes to the reader of "quenstmp", the stamp-text tool's settings, through a
// file as the tool reads it. Whatever the file holds, every value is one the tool can draw, and
// the settings written back read the same.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzFile.h"
#include "suite/StampSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using quenby::StampSettings;
    using quenby::StampSettingsRead;
    const QString path = quenby::fuzz::WriteInput(data, size, QStringLiteral("quenstmp"));
    const StampSettingsRead read = StampSettings::read(path);
    const StampSettings& s = read.settings;
    QUENBY_FUZZ_CHECK(read.exists);
    QUENBY_FUZZ_CHECK(!s.face.isEmpty());
    QUENBY_FUZZ_CHECK(s.lengthMm >= StampSettings::kShortest && s.lengthMm <= StampSettings::kLongest);
    QUENBY_FUZZ_CHECK(int(s.frame) >= 0 && int(s.frame) <= 3);
    QUENBY_FUZZ_CHECK(s.textColour <= 0xFFFFFF && s.backgroundColour <= 0xFFFFFF && s.frameColour <= 0xFFFFFF);
    QUENBY_FUZZ_CHECK(!s.text.isEmpty() && s.text.size() <= StampSettings::kMaxTextLines);
    for (const QString& line : s.text)
        QUENBY_FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(StampSettings::kTextMark));

    const StampSettingsRead again = StampSettings::fromLines(s.lines());
    QUENBY_FUZZ_CHECK(again.complete);
    StampSettings back = again.settings;
    // The length is written to 15 significant digits.
    QUENBY_FUZZ_CHECK(std::abs(back.lengthMm - s.lengthMm) <= 1e-12 * s.lengthMm);
    back.lengthMm = s.lengthMm;
    QUENBY_FUZZ_CHECK(back == s);
    return 0;
}
