#include <QApplication>

#include "platform/Environment.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const quenby::Environment env = quenby::Environment::fromSystem(QApplication::arguments());
    Q_UNUSED(env);
    return 0;
}
