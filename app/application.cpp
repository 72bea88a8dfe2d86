// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

namespace {

// Qt keeps a reference to the argument count and the argument vector for the
// application's lifetime, so the program's name alone lives here.
int g_argc = 1;
char g_defaultName[] = "tessavorn";
char* g_argv[] = {g_defaultName, nullptr};

int& ProgramNameOnly(int argc, char* argv[])
{
    if (argc > 0 && argv[0])
        g_argv[0] = argv[0];
    return g_argc;
}

} // namespace

Application::Application(int argc, char* argv[]) : QApplication(ProgramNameOnly(argc, argv), g_argv) {}
