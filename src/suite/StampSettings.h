#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace quenby {

struct StampSettingsRead;

// The stamp-text tool's settings as "quenstmp" keeps them. This program writes the file once
// (StampToolFiles); the tool reads it, and saves the user's last stamp back into it.
//
// Line by line (CP932, CR LF, 22 lines; blanks around the numbers are allowed):
//   1-4   empty            kept empty
//   5     "quen"           the program the stamp is made for
//   6     face             a Windows face name, substituted as this program substitutes it
//   7     length           the stamp's length in mm along its text, when no size is given
//   8     direction        0 horizontal, 1 vertical
//   9-14  0                unused, written as " 0 "
//   15    frame            0 none, 1 square, 2 rounded, 3 double
//   16    text colour      a Windows colour: red + 256 * green + 65536 * blue
//   17    background       likewise
//   18-19 16777215         unused, written as " 16777215 "
//   20    frame colour     likewise
//   21    text             "&%$#" LINE "&%$#", or "&%$#" LINE1 "&%$#" LINE2 "&%$#" for two lines;
//                          the blanks around each line are not part of it
//   22    "[TextEnd]"
// So the lines this program writes give red text "請求書在中" in a red square frame on white,
// horizontal, 20 mm long.
struct StampSettings {
    enum class Frame { None = 0, Square = 1, Rounded = 2, Double = 3 };

    static inline const QString kTextMark = QStringLiteral("&%$#");
    static constexpr quint32 kRed = 255;
    static constexpr quint32 kWhite = 16777215;
    static constexpr int kLineCount = 22;
    // A stamp is a line or two of text.
    static constexpr int kMaxTextLines = 2;

    QString caller = QStringLiteral("quen");
    QString face = QStringLiteral("ＭＳ Ｐゴシック");
    double lengthMm = 20;
    bool vertical = false;
    Frame frame = Frame::Square;
    quint32 textColour = kRed;
    quint32 backgroundColour = kWhite;
    quint32 frameColour = kRed;
    QStringList text{QStringLiteral("請求書在中")};

    bool operator==(const StampSettings&) const = default;

    // The file's lines for these settings.
    QStringList lines() const;

    // Reads the file; nothing in it stops the reading.
    static StampSettingsRead read(const QString& path);
    // The same from the file's lines.
    static StampSettingsRead fromLines(const QStringList& lines);

    // The shortest and longest stamp the tool makes, in mm.
    static constexpr double kShortest = 5;
    static constexpr double kLongest = 200;
};

struct StampSettingsRead {
    StampSettings settings;
    // False when the file was missing, short or held a value the tool cannot take; each such
    // value keeps its default.
    bool complete = false;
    bool exists = false;
};

}  // namespace quenby
