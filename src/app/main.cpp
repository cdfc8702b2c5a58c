#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

#include "platform/Environment.h"
#include "platform/FontconfigFaceList.h"
#include "platform/PangoTextEngine.h"
#include "platform/StreamPrompter.h"
#include "platform/UnixKeyCommandChannel.h"
#include "platform/widgets/QtPrompter.h"
#include "shell/CommandLine.h"
#include "shell/Form1.h"
#include "shell/HeadlessRender.h"

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toUtf8().constData(), stream);
}

// A scripted run prints its own one-line errors; Qt's notes about the session are noise there.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        print(stderr, message + QLatin1Char('\n'));
}

// "quenby --render FILE": the preview page into a file, for scripts and regression checks.
int renderWithoutWindow(const QString& file)
{
    const quenby::Environment environment = quenby::Environment::fromSystem(QApplication::arguments());
    quenby::StreamPrompter prompter(stderr);
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    if (const auto error = quenby::HeadlessRender::run(environment, prompter, faceList, engine, file)) {
        print(stderr, QStringLiteral("quenby: %1\n").arg(error->message()));
        return 1;
    }
    return 0;
}

// The message boxes' buttons (はい, いいえ, キャンセル) in the program's language.
void loadQtTranslation(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quenby::CommandLine command = quenby::CommandLine::parse(arguments);
    switch (command.action) {
    case quenby::CommandLine::Action::Help:
        print(stdout, quenby::CommandLine::helpText());
        return 0;
    case quenby::CommandLine::Action::Version:
        print(stdout, quenby::CommandLine::versionText());
        return 0;
    case quenby::CommandLine::Action::Error:
        print(stderr, QStringLiteral("quenby: %1\n").arg(command.error));
        return 2;
    case quenby::CommandLine::Action::Render:
        // A render needs no display, so it runs on machines without one.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quietMessages);
        break;
    case quenby::CommandLine::Action::Window:
        break;
    }

    QApplication app(argc, argv);
    if (command.action == quenby::CommandLine::Action::Render)
        return renderWithoutWindow(command.file);

    loadQtTranslation(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/quenby.svg")));
    const quenby::Environment environment = quenby::Environment::fromSystem(QApplication::arguments());
    quenby::QtPrompter prompter;
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    quenby::UnixKeyCommandChannel channel;

    quenby::Form1 form(environment, prompter, faceList, engine, &channel);
    prompter.setParentWidget(&form);
    form.show();
    // Ask for the focus: the first activation starts the drawing, and a desktop without a
    // window manager (a kiosk, a remote X session) would otherwise never give it.
    form.activateWindow();
    return app.exec();
}
