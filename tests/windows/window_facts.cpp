// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What Windows itself knows of a top-level window, for the window checks
// under Wine, where the window manager of the X server draws a frame of its
// own around what Windows takes for the window:
//
//   window_facts CAPTION
//
// prints, one fact a line: the window's rectangle with the frame Windows
// gives it ("window L T R B"), the client area's place and size ("client X Y
// W H"), the work area of its screen ("work L T R B") and its style's
// maximise box and sizing frame ("maximizebox 0|1", "sizingframe 0|1").
// Exits 1 when no window has that caption.

#include <windows.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const HWND window = FindWindowA(nullptr, argv[1]);
    if (!window)
        return 1;
    RECT outer;
    RECT client;
    POINT corner{0, 0};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    ClientToScreen(window, &corner);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    std::printf("window %ld %ld %ld %ld\n", outer.left, outer.top, outer.right, outer.bottom);
    std::printf("client %ld %ld %ld %ld\n", corner.x, corner.y, client.right, client.bottom);
    std::printf("work %ld %ld %ld %ld\n", monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right,
                monitor.rcWork.bottom);
    std::printf("maximizebox %d\n", (style & WS_MAXIMIZEBOX) ? 1 : 0);
    std::printf("sizingframe %d\n", (style & WS_THICKFRAME) ? 1 : 0);
    return 0;
}
