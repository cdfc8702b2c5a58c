// kordo.exe, the stamp-text tool (Sarvo): makes the stamp picture that Quenby places on its
// preview. See KordoCommandLine.h for its command line.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "apps/kordo/KordoCommandLine.h"
#include "apps/kordo/StampSession.h"
#include "apps/kordo/StampWindow.h"
#include "base/Error.h"
#include "platform/core/Environment.h"
#include "platform/text/FontconfigFaceList.h"
#include "platform/text/PangoTextEngine.h"
#include "suite/DataFolder.h"

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// A render prints its own one-line errors; Qt's notes about the session are noise there.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, message + QLatin1Char('\n'));
}

// "kordo.exe --render FILE.png [TEXT]": the stamp of the saved settings into a file.
int render(const quenby::DataFolder::Result& data, const quenby::KordoCommandLine& command)
{
    const quenby::StampSession session(data.path, command);
    quenby::PangoTextEngine engine;
    const QImage picture = session.render(engine);
    if (picture.isNull()) {
        print(stderr, QStringLiteral("kordo.exe: the stamp has no text to draw\n"));
        return 1;
    }
    if (const auto reason = quenby::StampPicture::writePng(command.file, picture)) {
        print(stderr, QStringLiteral("kordo.exe: %1\n")
                          .arg(quenby::Error{quenby::Error::What::WriteFile, command.file, *reason}.message()));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quenby::KordoCommandLine command = quenby::KordoCommandLine::parse(arguments);
    switch (command.action) {
    case quenby::KordoCommandLine::Action::Help:
        print(stdout, quenby::KordoCommandLine::helpText());
        return 0;
    case quenby::KordoCommandLine::Action::Version:
        print(stdout, quenby::KordoCommandLine::versionText());
        return 0;
    case quenby::KordoCommandLine::Action::Error:
        print(stderr, QStringLiteral("kordo.exe: %1\n").arg(command.error));
        return 2;
    case quenby::KordoCommandLine::Action::Render:
        // A render needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietMessages);
        break;
    case quenby::KordoCommandLine::Action::Window:
        break;
    }

    QApplication app(argc, argv);
    const quenby::Environment environment = quenby::Environment::fromSystem(QApplication::arguments());
    const quenby::DataFolder::Result data = quenby::DataFolder::determine(environment);
    if (command.action == quenby::KordoCommandLine::Action::Render) {
        if (!data.ok()) {
            print(stderr, QStringLiteral("kordo.exe: %1\n").arg(data.error->message()));
            return 1;
        }
        return render(data, command);
    }
    if (!data.ok()) {
        // Without its data folder the tool has neither its settings nor a place for the picture.
        if (qEnvironmentVariableIsEmpty(quenby::KordoCommandLine::kPressOkVariable))
            QMessageBox::critical(nullptr, quenby::StampWindow::kCaption, data.error->message());
        print(stderr, QStringLiteral("kordo.exe: %1\n").arg(data.error->message()));
        return 1;
    }
    quenby::PangoTextEngine engine;
    quenby::FontconfigFaceList faces;
    quenby::StampSession session(data.path, command);
    quenby::StampWindow window(session, engine, faces.faces());
    return window.run();
}
