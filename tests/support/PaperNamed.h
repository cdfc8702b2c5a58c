#pragma once

#include <gtest/gtest.h>

#include "base/PaperCatalogue.h"

namespace quenby::test {

// The catalogue's paper of that name ("長形３号封筒横"), without the blanks that pad its column.
inline const PaperEntry& PaperNamed(const char* name)
{
    for (int i = 0; i < PaperCatalogue::kCount; ++i) {
        if (PaperCatalogue::entry(i).name.trimmed() == QString::fromUtf8(name))
            return PaperCatalogue::entry(i);
    }
    ADD_FAILURE() << "no paper named " << name;
    return PaperCatalogue::entry(0);
}

}  // namespace quenby::test
