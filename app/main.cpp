#include "fnform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // One chart pixel is one screen pixel, whatever the screen's resolution.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    Tfnform form;
    fnform = &form;
    form.show();
    return application.exec();
}
