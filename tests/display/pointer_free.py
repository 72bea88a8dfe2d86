#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tessavorn contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Exits 0 when no client holds the pointer of the X display in DISPLAY.

A window manager that grabs a window's clicks synchronously (openbox does,
GrabModeSync) holds the pointer, and every button event after the press,
until it passes the click on; a window's own grab from a press lasts until
the release. Keys are not held meanwhile, so a key sent after a click can
reach the window before it. Once a grab of the pointer succeeds here, the
press and the release have gone to the window, and whatever is sent now
comes after them. The grab is let go at once.
"""
import ctypes
import ctypes.util
import sys

GRAB_MODE_ASYNC = 1
GRAB_SUCCESS = 0
CURRENT_TIME = 0
NONE = 0

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_uint, ctypes.c_int,
                             ctypes.c_int, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x11.XUngrabPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
grabbed = x11.XGrabPointer(display, x11.XDefaultRootWindow(display), 0, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC,
                           NONE, NONE, CURRENT_TIME)
if grabbed == GRAB_SUCCESS:
    x11.XUngrabPointer(display, CURRENT_TIME)
x11.XCloseDisplay(display)  # which waits for the server to have done both
sys.exit(0 if grabbed == GRAB_SUCCESS else 1)
