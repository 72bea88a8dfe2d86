// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application.h"

#include <QIcon>
#include <QLibraryInfo>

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

Application::Application(int argc, char* argv[]) : QApplication(ProgramNameOnly(argc, argv), g_argv)
{
    // Ties the window to its installed desktop entry, whose icon and name the
    // desktop then shows for it.
    setDesktopFileName(QStringLiteral("tessavorn"));
    // The same icon on the window itself, for the window managers that show
    // a window's own icon (_NET_WM_ICON on X11) and Qt's title bar on
    // Wayland. Qt draws it through its SVG plugin; without the plugin the
    // window has no icon of its own.
    setWindowIcon(QIcon(QStringLiteral(":/tessavorn.svg")));
    // Qt's own texts (the field's edit menu, the buttons of a message box)
    // in German like the rest of the window: Qt's installed translations
    // where the system has them, else the copy bound into the program where
    // the build bound one in (on Windows, where Qt is linked in). Without
    // either the program runs with Qt's English texts.
    const QString name = QStringLiteral("qtbase_de");
    if (m_qtTexts.load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || m_qtTexts.load(name, QStringLiteral(":/translations")))
        installTranslator(&m_qtTexts);
}
