// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Test entry for the window as the program starts it: the program's own
// application object, given Qt's options on its command line (which it must
// ignore), on an offscreen screen of a desktop's size so that a maximised
// start has room to grow. The locale is the one the test run sets.
#include "app/application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSAVORN_DESKTOP_SCREEN);

    // A style sheet that would paint every widget red, were it read.
    QTemporaryDir scratch;
    const QString sheet = scratch.filePath(QStringLiteral("red.qss"));
    QFile file(sheet);
    if (!file.open(QIODevice::WriteOnly) || file.write("* { background: red; color: red; }") < 0)
        return 1;
    file.close();

    std::vector<std::string> words = {
        argv[0],     "-reverse", "-style",           "windows",     "-stylesheet",   sheet.toStdString(),
        "-platform", "minimal",  "-qwindowgeometry", "200x100+0+0", "-qwindowtitle", "Falsch"};
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    Application application(int(words.size()), arguments.data());
    return RUN_ALL_TESTS();
}
