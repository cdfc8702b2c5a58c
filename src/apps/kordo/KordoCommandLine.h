#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quenby {

// The stamp-text tool's command line:
//   kordo.exe CALLER [N]                the window; "quen 20" from Quenby's stamp button
//   kordo.exe --render FILE.png [TEXT]  the picture without a window
//   kordo.exe --help | --version
// N is the stamp's length in mm, a fifth of the paper's short side; negative for a landscape
// paper, for which the stamp is turned. Without N the length saved in "quenstmp" stands.
struct KordoCommandLine {
    enum class Action { Window, Render, Help, Version, Error };

    Action action = Action::Window;
    QString caller;
    std::optional<double> lengthMm;  // from N, without its sign
    bool turned = false;             // N was negative
    QString file;
    std::optional<QString> text;  // one or two lines, split at "\n" or "/"
    QString error;

    static KordoCommandLine parse(const QStringList& arguments);
    static QString helpText();
    static QString versionText();
    // Set (to anything but empty or "0") by the tests: the window presses OK as soon as it is
    // shown, and tells what a box would tell on standard error instead.
    static inline const char* const kPressOkVariable = "KORDO_PRESS_OK";
};

}  // namespace quenby
