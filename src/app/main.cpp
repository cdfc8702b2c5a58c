#include <QApplication>

#include "platform/Environment.h"
#include "platform/FontconfigFaceList.h"
#include "platform/PangoTextEngine.h"
#include "platform/QtPrompter.h"
#include "shell/Form1.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const quenby::Environment environment = quenby::Environment::fromSystem(QApplication::arguments());
    quenby::QtPrompter prompter;
    quenby::FontconfigFaceList faceList;
    quenby::PangoTextEngine engine;

    quenby::Form1 form(environment, prompter, faceList, engine);
    prompter.setParentWidget(&form);
    form.show();
    return app.exec();
}
