#pragma once

#include <QString>
#include <cstring>

namespace quenby {

// The system's own words for an errno value ("No space left on device"), as a reason to show.
inline QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace quenby
