// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessibility.h"
#include "app/application.h"
#include "app/fnform.h"

int main(int argc, char* argv[])
{
    Application application(argc, argv);
    InstallAccessibility();
    Tfnform fnform; // the program's one main window
    fnform.show();
    return application.exec();
}
