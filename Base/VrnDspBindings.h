/*****************************************************************************
* Key, mouse and gesture bindings: the key codes of the binding table, its  *
* columns (modifier bits and the window bit), and the parser of binding     *
* strings. The table itself and the gesture entries live in the             *
* configuration (VrnDspConfigClass); the installers, which need the action  *
* names, live with the actions in the main window's layer.                  *
*                                                                            *
* A binding string is modifier letters, '-' and a key ("CS-a", "F-Esc",     *
* "M-DL", "TM-R"), or a key alone ("d"). Letters before the first '-'      *
* (any case): A Alt, C Control, S Shift, T Tab, F named or function key, M  *
* mouse event; others are ignored. The key is the text after the last '-'. *
*****************************************************************************/
#ifndef VRN_DSP_BINDINGS_H
#define VRN_DSP_BINDINGS_H

#include <string>

class VrnDspConfigClass;

/* Rows of the binding table: 0 to 127 characters (letters in lower case), */
/* then mouse events, function keys and named keys.                         */
enum {
    VRN_DSP_KEY_MOUSE_R = 129, /* C: click (+1), D: double click (+2). */
    VRN_DSP_KEY_MOUSE_M = 132,
    VRN_DSP_KEY_MOUSE_L = 135,
    VRN_DSP_KEY_MOUSE_LAST = 137,
    VRN_DSP_KEY_F1 = 138,
    VRN_DSP_KEY_F12 = 149,
    VRN_DSP_KEY_BKSP = 158,
    VRN_DSP_KEY_CAPS_LOCK = 171,
    VRN_DSP_KEY_PRNT = 172
};

/* The windows a binding applies to, as the configuration names them.      */
enum VrnDspBindingWindowType {
    VRN_DSP_BIND_HIERARCHY = 0,
    VRN_DSP_BIND_OPENGL = 1,
    VRN_DSP_BIND_TXT = 2,
    VRN_DSP_BIND_ANIMAN = 3
};

/* Modifier bits of a column; the window bit is ORed to them.               */
enum { VRN_DSP_BIND_MOD_ALT = 1, VRN_DSP_BIND_MOD_CONTROL = 2, VRN_DSP_BIND_MOD_SHIFT = 4, VRN_DSP_BIND_MOD_TAB = 8 };

/* One configured binding: its string, window kind and action name.        */
struct VrnDspKeyBindingTripleStruct {
    std::string Key, Window, Action;
};

/* The window type of a configured name ("OPENGL", "HIERARCHY", "TXT",     */
/* "ANIMAN", any case), or -1.                                             */
int VrnDspBindingWindowTypeByName(const std::string &Name);
/* The window bit of a type: 0x40 tree, 0 views, 0x20 text, 0x80 animation */
/* manager; any other type adds none.                                       */
int VrnDspBindingWindowBit(int WindowType);

/* Stores ActionId in Cfg's table for the string in that window and        */
/* returns true. An empty string logs "Config's empty binding information */
/* detected." and returns false; so does a string whose key is no          */
/* character the table has (nothing, or a byte above 127), with its own   */
/* message. Unknown function-key names and mouse letters are logged and    */
/* bound to F1, L or DL as the messages say.                               */
bool VrnDspParseBindingString(VrnDspConfigClass *Cfg, const char *Binding, int WindowType, int ActionId);

/* The first binding of the global configuration that binds ActionName in */
/* WindowType (-1: any window), or NULL.                                    */
const VrnDspKeyBindingTripleStruct *VrnDspConfigFindKeyBinding(const char *ActionName, int WindowType);

/* The label a scene-tree menu item gives its binding: " [%c%c%c:%s]" with */
/* 'C', 'A' and 'S' for the modifiers it holds ('-' for one it lacks) and  */
/* the key's name (a function key as "F12").                                */
std::string VrnDspBindingMenuSuffix(const VrnDspKeyBindingTripleStruct &Binding);

/* The key label of the bindings help page ("SC" then "F12 ", "Esc ", "DL", */
/* "a"...) for a table cell.                                                */
std::string VrnDspBindingLabel(int Key, int Column);

#endif /* VRN_DSP_BINDINGS_H */
