#pragma once

#include <QString>
#include <QStringList>

namespace quenby {

// The inputs that restoring "quen.ini" sets, in the order it sets them. The main window
// implements this; each call sets its input as the user would (raising the input's event) and
// returns false when the input refuses the value, which the restore then skips without a word.
class SettingsRestoreTarget {
public:
    virtual ~SettingsRestoreTarget() = default;

    virtual bool setTextIchi(int index, const QString& text) = 0;  // index 0..2
    virtual QStringList fontEntries() const = 0;                    // ComboFont's entries, in list order
    virtual bool selectFont(int position) = 0;                      // a position in fontEntries()
    virtual bool setComboKeisyou(int index, const QString& text) = 0;  // index 0..1
    virtual bool setText1(int index, const QString& text) = 0;         // index 0..5
    virtual bool setComboStm(const QString& text) = 0;
    // Sets LastDirection, then Combo1, which runs the direction switch; 0 vertical, 1 horizontal.
    virtual bool setDirection(int direction) = 0;
    virtual bool setCheckS(int index, int tickValue) = 0;  // index 0 or 2; tick value 0..2
    virtual bool setLabelStmCo(int colour) = 0;           // 0 black or 255 red
    virtual bool setTextPt(int row, const QString& text) = 0;  // row 0..14, the catalogue index
    virtual bool setTextPy(int row, const QString& text) = 0;
    virtual bool setTextPs(int row, const QString& text) = 0;
    virtual bool setPaper(int index) = 0;  // runs the paper selection; index 0..14
    virtual bool setCheckAutoKanjiCancel(int tickValue) = 0;
};

}  // namespace quenby
