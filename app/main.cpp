#include "application.h"
#include "fnform.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    Tfnform form;
    fnform = &form;
    form.show();
    return application.exec();
}
