// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/start.h"

#include "app/accessibility.h"
#include "app/platform/native_style.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's own texts (the field's edit menu, the buttons of a message box) in
// German like the rest of the window: Qt's installed translations where the
// system has them, else the copy bound into the program where the build
// bound one in (on Windows, where Qt is linked in). Without either the
// program runs with Qt's English texts. The translator lives as long as the
// application, whose child it is, and is installed once.
void InstallQtTexts(QCoreApplication& application)
{
    const QString name = QStringLiteral("qtbase_de");
    if (application.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* texts = new QTranslator(&application);
    texts->setObjectName(name);
    if (texts->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || texts->load(name, QStringLiteral(":/translations")))
        QCoreApplication::installTranslator(texts);
    else
        delete texts;
}

} // namespace

std::unique_ptr<Tfnform> StartMainWindow()
{
    // Before the window's widgets are first asked for their accessible
    // objects, which may happen as soon as they exist.
    InstallAccessibility();
    // Ties the window to its installed desktop entry, whose icon and name the
    // desktop then shows for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("tessavorn"));
    // The same icon on the window itself, for the window managers that show
    // a window's own icon (_NET_WM_ICON on X11) and Qt's title bar on
    // Wayland. Qt draws it through its SVG plugin; without the plugin the
    // window has no icon of its own.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tessavorn.svg")));
    InstallQtTexts(*QCoreApplication::instance());
    // Before the first widget, which takes the style there is then.
    UseNativeStyle();
    return std::make_unique<Tfnform>();
}
