#pragma once

#include <QString>
#include <array>

#include "base/PaperCatalogue.h"

namespace quenby {

// What the main window saves into "quen.ini" when it closes, taken from its inputs. Tick boxes
// hold their tick value (0 not ticked, 1 ticked, 2 greyed), as the file stores it.
struct SettingsValues {
    QString LabelVVer;                     // the version label's text, written as the first line
    std::array<QString, 3> TextIchi;       // the current paper's offsets, as typed
    QString ComboFont;                     // the face's name
    std::array<QString, 2> ComboKeisyou{QStringLiteral("様"), QStringLiteral("様")};
    std::array<QString, 6> Text1;          // addressee lines
    QString ComboStm;                      // enclosure-stamp text
    int LastDirection = 1;                 // 0 vertical, 1 horizontal
    std::array<int, 3> CheckS{1, 1, 0};    // addressee block, sender block, enclosure stamp
    int LabelStmCo = 0;                    // enclosure-stamp colour: 0 black, 255 red
    std::array<QString, PaperCatalogue::kCount> TextPt;  // per-paper offsets, in catalogue order
    std::array<QString, PaperCatalogue::kCount> TextPy;
    std::array<QString, PaperCatalogue::kCount> TextPs;
    int ComboP = 0;                        // paper index
    int CheckAutoKanjiCancel = 0;

    bool operator==(const SettingsValues&) const = default;
};

}  // namespace quenby
