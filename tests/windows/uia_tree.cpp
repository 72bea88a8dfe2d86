// SPDX-FileCopyrightText: 2026 Tessavorn contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The tree of a top-level window as a screen reader (Narrator, NVDA) gets it
// through UI Automation, for the accessibility checks under Wine:
//
//   uia_tree CAPTION
//
// prints, in UTF-8, one line an element of the raw view, the window first
// and each element's children after it, depth first, in their order. A line
// holds seven fields separated by tabs:
//
//   DEPTH TYPE RECTANGLE ENABLED FOCUSED NAME DESCRIPTION
//
// the depth below the window (0 for the window), the control type by its
// name (Window, Pane, Image, ...; a number where this knows none), the
// bounding rectangle in screen pixels as "X Y WIDTH HEIGHT", IsEnabled and
// HasKeyboardFocus as 1 or 0, the name and the full description. A property
// the element does not give is "?": a check that expects a value then fails
// rather than reads a default. Exits 1 when no window has that caption, 3
// when UI Automation is not there or does not answer for the window.
//
// Each property is asked for as Wine 10's UI Automation answers it, which is
// also how Windows does: the name, the control type and the rectangle
// through their own getters; IsEnabled, HasKeyboardFocus and the full
// description through GetCurrentPropertyValueEx, since Wine answers neither
// their own getters nor GetCurrentPropertyValue (E_NOTIMPL). The raw view's
// walker is made with CreateTreeWalker from the raw view's condition, since
// Wine has no RawViewWalker ready made.

#include <windows.h>

#include <ole2.h>
#include <uiautomation.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// A tab or a line break inside a text would split the line's fields.
std::string Field(BSTR text)
{
    std::string bytes = text ? Utf8(text, static_cast<int>(SysStringLen(text))) : std::string();
    for (char& c : bytes) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return bytes;
}

// The control types by the names Microsoft's documentation gives them.
struct TypeName {
    CONTROLTYPEID id;
    const char* name;
};

constexpr TypeName kTypeNames[] = {
    {UIA_ButtonControlTypeId, "Button"},
    {UIA_CalendarControlTypeId, "Calendar"},
    {UIA_CheckBoxControlTypeId, "CheckBox"},
    {UIA_ComboBoxControlTypeId, "ComboBox"},
    {UIA_EditControlTypeId, "Edit"},
    {UIA_HyperlinkControlTypeId, "Hyperlink"},
    {UIA_ImageControlTypeId, "Image"},
    {UIA_ListItemControlTypeId, "ListItem"},
    {UIA_ListControlTypeId, "List"},
    {UIA_MenuControlTypeId, "Menu"},
    {UIA_MenuBarControlTypeId, "MenuBar"},
    {UIA_MenuItemControlTypeId, "MenuItem"},
    {UIA_ProgressBarControlTypeId, "ProgressBar"},
    {UIA_RadioButtonControlTypeId, "RadioButton"},
    {UIA_ScrollBarControlTypeId, "ScrollBar"},
    {UIA_SliderControlTypeId, "Slider"},
    {UIA_SpinnerControlTypeId, "Spinner"},
    {UIA_StatusBarControlTypeId, "StatusBar"},
    {UIA_TabControlTypeId, "Tab"},
    {UIA_TabItemControlTypeId, "TabItem"},
    {UIA_TextControlTypeId, "Text"},
    {UIA_ToolBarControlTypeId, "ToolBar"},
    {UIA_ToolTipControlTypeId, "ToolTip"},
    {UIA_TreeControlTypeId, "Tree"},
    {UIA_TreeItemControlTypeId, "TreeItem"},
    {UIA_CustomControlTypeId, "Custom"},
    {UIA_GroupControlTypeId, "Group"},
    {UIA_ThumbControlTypeId, "Thumb"},
    {UIA_DataGridControlTypeId, "DataGrid"},
    {UIA_DataItemControlTypeId, "DataItem"},
    {UIA_DocumentControlTypeId, "Document"},
    {UIA_SplitButtonControlTypeId, "SplitButton"},
    {UIA_WindowControlTypeId, "Window"},
    {UIA_PaneControlTypeId, "Pane"},
    {UIA_HeaderControlTypeId, "Header"},
    {UIA_HeaderItemControlTypeId, "HeaderItem"},
    {UIA_TableControlTypeId, "Table"},
    {UIA_TitleBarControlTypeId, "TitleBar"},
    {UIA_SeparatorControlTypeId, "Separator"},
};

std::string Type(IUIAutomationElement* element)
{
    CONTROLTYPEID type = 0;
    if (FAILED(element->get_CurrentControlType(&type)))
        return "?";
    for (const TypeName& known : kTypeNames) {
        if (known.id == type)
            return known.name;
    }
    return std::to_string(type);
}

std::string Name(IUIAutomationElement* element)
{
    BSTR name = nullptr;
    if (FAILED(element->get_CurrentName(&name)))
        return "?";
    std::string text = Field(name);
    SysFreeString(name);
    return text;
}

std::string Rectangle(IUIAutomationElement* element)
{
    RECT r{};
    if (FAILED(element->get_CurrentBoundingRectangle(&r)))
        return "?";
    return std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' + std::to_string(r.right - r.left) + ' '
           + std::to_string(r.bottom - r.top);
}

// The element's own value of the property, no default put in for one it
// does not give; VT_EMPTY then, or UI Automation's "not supported" object.
bool OwnValue(IUIAutomationElement* element, PROPERTYID property, VARIANT& value)
{
    VariantInit(&value);
    return SUCCEEDED(element->GetCurrentPropertyValueEx(property, TRUE, &value));
}

std::string Flag(IUIAutomationElement* element, PROPERTYID property)
{
    VARIANT value;
    if (!OwnValue(element, property, value))
        return "?";
    const std::string text = value.vt == VT_BOOL ? (value.boolVal ? "1" : "0") : "?";
    VariantClear(&value);
    return text;
}

std::string Text(IUIAutomationElement* element, PROPERTYID property)
{
    VARIANT value;
    if (!OwnValue(element, property, value))
        return "?";
    const std::string text = value.vt == VT_BSTR ? Field(value.bstrVal) : value.vt == VT_EMPTY ? "" : "?";
    VariantClear(&value);
    return text;
}

void Print(IUIAutomationElement* element, int depth)
{
    std::printf("%d\t%s\t%s\t%s\t%s\t%s\t%s\n", depth, Type(element).c_str(), Rectangle(element).c_str(),
                Flag(element, UIA_IsEnabledPropertyId).c_str(), Flag(element, UIA_HasKeyboardFocusPropertyId).c_str(),
                Name(element).c_str(), Text(element, UIA_FullDescriptionPropertyId).c_str());
}

void Walk(IUIAutomationTreeWalker* walker, IUIAutomationElement* element, int depth)
{
    Print(element, depth);
    IUIAutomationElement* child = nullptr;
    walker->GetFirstChildElement(element, &child);
    while (child) {
        Walk(walker, child, depth + 1);
        IUIAutomationElement* next = nullptr;
        walker->GetNextSiblingElement(child, &next);
        child->Release();
        child = next;
    }
}

int Tree(HWND window)
{
    IUIAutomation* automation = nullptr;
    if (FAILED(CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                                reinterpret_cast<void**>(&automation))))
        return 3;
    int result = 3;
    IUIAutomationCondition* raw = nullptr;
    IUIAutomationTreeWalker* walker = nullptr;
    IUIAutomationElement* top = nullptr;
    if (SUCCEEDED(automation->get_RawViewCondition(&raw)) && SUCCEEDED(automation->CreateTreeWalker(raw, &walker))
        && SUCCEEDED(automation->ElementFromHandle(window, &top)) && top) {
        Walk(walker, top, 0);
        result = 0;
    }
    if (top)
        top->Release();
    if (walker)
        walker->Release();
    if (raw)
        raw->Release();
    automation->Release();
    return result;
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2)
        return 2;
    const HWND window = FindWindowW(nullptr, argv[1]);
    if (!window)
        return 1;
    // UI Automation's clients live in the multithreaded apartment, so that
    // a call into the program's provider need not wait for a message loop
    // of this one.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 3;
    const int result = Tree(window);
    std::fflush(stdout);
    CoUninitialize();
    return result;
}
