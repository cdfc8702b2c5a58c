#include <QApplication>
#include <cstdio>
#include <cstring>

#include "platform/Environment.h"
#include "platform/FontconfigFaceList.h"
#include "platform/PangoTextEngine.h"
#include "platform/widgets/QtPrompter.h"
#include "platform/StreamPrompter.h"
#include "shell/Form1.h"
#include "shell/HeadlessRender.h"

namespace {

// A scripted run prints its own one-line errors; Qt's notes about the session are noise there.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

// "quenby --render FILE": the preview page into a file, for scripts and regression checks.
int renderWithoutWindow(const QString& file)
{
    const quenby::Environment environment = quenby::Environment::fromSystem(QApplication::arguments());
    quenby::StreamPrompter prompter(stderr);
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;
    if (const auto error = quenby::HeadlessRender::run(environment, prompter, faceList, engine, file)) {
        std::fprintf(stderr, "quenby: %s\n", error->message().toUtf8().constData());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool render = argc >= 2 && std::strcmp(argv[1], "--render") == 0;
    if (render && argc != 3) {
        std::fprintf(stderr, "usage: quenby --render FILE.png|FILE.pdf|FILE.jsonl\n");
        return 2;
    }
    // A render needs no display, so it runs on machines without one.
    if (render && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (render)
        qInstallMessageHandler(quietMessages);

    QApplication app(argc, argv);
    if (render)
        return renderWithoutWindow(QString::fromLocal8Bit(argv[2]));

    const quenby::Environment environment = quenby::Environment::fromSystem(QApplication::arguments());
    quenby::QtPrompter prompter;
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;

    quenby::Form1 form(environment, prompter, faceList, engine);
    prompter.setParentWidget(&form);
    form.show();
    // Ask for the focus: the first activation starts the drawing, and a desktop without a
    // window manager (a kiosk, a remote X session) would otherwise never give it.
    form.activateWindow();
    return app.exec();
}
