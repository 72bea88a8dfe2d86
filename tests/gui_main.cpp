// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Test entry for tests that need Qt's fonts and widgets: one QApplication for
// the whole run, the C locale for the C library and a German default for Qt,
// so that no test depends on the machine's settings by accident.
#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char* argv[])
{
    // Widget tests run without a display unless a test run says otherwise,
    // on a screen that holds the whole window. A build that names no screen
    // (the Windows one, whose static Qt has no offscreen platform) runs on
    // the platform's own.
#ifdef TESSAVORN_DESKTOP_SCREEN
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESSAVORN_DESKTOP_SCREEN);
#endif
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
