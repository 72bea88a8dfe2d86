// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"
#include "app/start.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    const std::unique_ptr<Tfnform> fnform = StartMainWindow(); // the program's one main window
    fnform->show();
    return application.exec();
}
