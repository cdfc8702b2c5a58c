#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quenby {

// The print dialog's two remembered choices.
struct PrinterSettings {
    QString printer;             // the printer's device name (ComboPrt)
    QString paperSetting;  // the chosen paper setting item ("000 Auto-1")
};

// The printer settings file: "zrprt" + the program's name in the data folder, five lines of
// CP932 text ended by CR LF: the printer, the paper setting and three empty lines.
// Each value read ends at its line's end or its first comma, as the companion programs split
// values at commas; so a comma in a name is written as "#$%&", which reading turns back.
class PrinterSettingsFile {
public:
    static QString path(const QString& dataFolder, const QString& programName);

    // The saved choices, or nothing when the file is missing or cannot be read.
    static std::optional<PrinterSettings> read(const QString& path);
    // Writes the file whole. Returns an error text, or nothing.
    [[nodiscard]] static std::optional<QString> write(const QString& path, const PrinterSettings& settings);

    static QStringList lines(const PrinterSettings& settings);
    static PrinterSettings parse(const QStringList& lines);
};

}  // namespace quenby
