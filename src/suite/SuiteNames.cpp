/*
 * Derives the major version and the address book's marker file name from kVersion.
 */
#include "suite/SuiteNames.h"

namespace quenby {

QString SuiteNames::majorVersion()
{
    return kVersion.section(QLatin1Char('.'), 0, 0);
}

QString SuiteNames::versionMarker()
{
    return QStringLiteral("pimb") + majorVersion() + QStringLiteral("L.ini");
}

}  // namespace quenby
