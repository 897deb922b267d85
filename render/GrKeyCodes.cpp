/*
 * Translates a wxWidgets key code through named keys, then function keys, then plain ASCII; the
 * first match wins.
 */
#include "GrKeyCodes.h"

#include <cctype>

#include <wx/defs.h>

int VrnDspKeyCodeFromWx(int Code)
{
    switch (Code) {
    case WXK_BACK: return 158;
    case WXK_ESCAPE: return 159;
    case WXK_RETURN: return 160;
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE: return 161;
    case WXK_INSERT:
    case WXK_NUMPAD_INSERT: return 162;
    case WXK_HOME: return 163;
    case WXK_END: return 164;
    case WXK_LEFT: return 165;
    case WXK_RIGHT: return 166;
    case WXK_UP: return 167;
    case WXK_DOWN: return 168;
    case WXK_PAGEUP: return 169;
    case WXK_PAGEDOWN: return 170;
    case WXK_PRINT: return 172;
    default: break;
    }
    // F1 gives 138 and F12 gives 149.
    if (Code >= WXK_F1 && Code <= WXK_F12)
        return 138 + (Code - WXK_F1);
    // Backspace, Return, Escape and Delete are below 128 too, so the switch must come first.
    if (Code >= 0 && Code < 128)
        return std::tolower(Code);
    return -1;
}
