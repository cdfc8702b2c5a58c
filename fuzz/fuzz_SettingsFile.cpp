#include <cstdio>

#include "FuzzFile.h"
#include "base/PaperCatalogue.h"
#include "document/AddressDocument.h"
#include "document/SettingsFile.h"
#include "platform/text/PangoTextEngine.h"
#include "platform/core/StreamPrompter.h"

using namespace quenby;

// Any bytes as "quen.ini", restored into the address document as at start-up: the restore reads
// what it can, never stops, and the document takes only values its inputs can hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PangoTextEngine engine;
    static std::FILE* nowhere = std::fopen("/dev/null", "w");
    static StreamPrompter prompter(nowhere);
    const QString path = fuzz::WriteInput(data, size, SettingsFile::fileName());

    AddressDocument document(engine, prompter);
    document.startUp({QStringLiteral("@IPAMincho"), QStringLiteral("@IPAGothic")}, QStringLiteral("IPAMincho"));
    QUENBY_FUZZ_CHECK(SettingsFile::restore(path, document) == SettingsFile::RestoreResult::Restored);
    QUENBY_FUZZ_CHECK(PaperCatalogue::isValidIndex(document.paperIndex()));
    QUENBY_FUZZ_CHECK(document.direction() == 0 || document.direction() == 1);
    QUENBY_FUZZ_CHECK(!(document.direction() == 0 && document.paper().landscape()));
    for (int i = 0; i < 3; ++i)
        QUENBY_FUZZ_CHECK(document.CheckS(i) >= 0 && document.CheckS(i) <= 2);
    QUENBY_FUZZ_CHECK(document.fontPosition() >= -1 && document.fontPosition() < document.faces().size());
    // What was restored saves as a whole file of the settings' lines.
    QUENBY_FUZZ_CHECK(SettingsFile::lines(document.settingsValues()).size() == 77);
    return 0;
}
