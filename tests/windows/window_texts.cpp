// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts Windows shows in the visible top-level windows of one caption,
// for the installer checks under Wine, where a dialog's controls are no X
// windows of their own and a test cannot read them otherwise:
//
//   window_texts CAPTION
//
// prints, in UTF-8, "window" for each such window (a message box shares the
// caption of the installer that shows it), then one line a visible control,
// its class and its text, "control CLASS TEXT" (line breaks in a text as
// "\n"). NSIS's pages after the first add a space to the installer's
// caption; spaces at a caption's end do not count. Exits 1 when no visible
// window has that caption.

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    if (!IsWindowVisible(control))
        return TRUE;
    wchar_t name[256] = {};
    GetClassNameW(control, name, 256);
    std::wstring text;
    for (const wchar_t c : WindowText(control)) {
        if (c == L'\n')
            text += L"\\n";
        else if (c != L'\r')
            text += c;
    }
    std::printf("control %s %s\n", Utf8(name).c_str(), Utf8(text).c_str());
    return TRUE;
}

struct Search {
    std::wstring caption;
    int found = 0;
};

std::wstring WithoutEndSpaces(std::wstring text)
{
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM search_address)
{
    auto& search = *reinterpret_cast<Search*>(search_address);
    if (!IsWindowVisible(window) || WithoutEndSpaces(WindowText(window)) != search.caption)
        return TRUE;
    ++search.found;
    std::printf("window\n");
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2)
        return 2;
    Search search{WithoutEndSpaces(argv[1])};
    EnumWindows(PrintWindow, reinterpret_cast<LPARAM>(&search));
    return search.found > 0 ? 0 : 1;
}
