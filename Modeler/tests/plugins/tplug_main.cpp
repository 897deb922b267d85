/* The test group: a plane-like function with one parameter of each scalar
   kind, and one that throws. Values live in the record's default slots. */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

// Three groups of test functions for a modeller's plug-in interface, which TplugRegister hands to
// the host one after the other. A record ties a callback to its parameter types, default slots and
// names, and the slots point at variables of this file. The callbacks read those variables
// directly, so a value stored through a slot is what the next call prints. Most callbacks look at
// CBFunc and do their main work only on event 6. TransformFunc instead acts on each call and
// leaves the chosen object in Moved for TransformChanged.
double Width = 1.0, Height = 2.5, AnimT = 0.25;
double Origin[3] = {1.0, -2.0, 0.5};
int Order = 3, Mode = 1;
bool Closed = true;
const char *NameDefault = "SPlane_3";
const char *Label = "A \"quoted\" \\ text";
// A single number follows the last entry here, while in Checks each entry carries its own.
const char *Choice = "Uniform;Chord;Centripetal:1";
const char *Checks = "U:1;V:0;W:1";
// A filter and a path joined by a comma. After the C escapes the path has single backslashes,
// C:\data\part.itd.
const char *File = "Files (*.itd),C:\\data\\part.itd";
const char *Font = "Arial";

// Each event gives one line, and event 6 adds the commit line. With the initial values that line
// starts "commit 1 x 2.5, order 3".
void PlaneFunc(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "event %d\n", FI->CBFunc);
    if (FI->CBFunc == 6)
        TarvexMdlrDllPrintf(FI, 0, "commit %g x %g, order %d, level %d\n", Width, Height, Order, FI->DependencyLevel);
}

// The exception leaves the callback uncaught, so the caller has to deal with it. Other events
// return without output.
void ThrowFunc(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc == 6)
        throw std::runtime_error("boom");
}

using tarvex_plugin::Icon;
using tarvex_plugin::Ty;

// The type, default and two name lists run in parallel and must each keep the 14 entries the count
// gives: entry 7, for example, pairs VRN_MDLR_CHOICE with Choice and "Param". Texts are stored as
// the pointer itself, numbers and flags by address.
VrnMdlrFuncTableStruct Funcs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_PLANE",
     "Plane",
     "Create a test plane",
     "Builds a <b>plane</b> from its sizes.",
     PlaneFunc,
     nullptr,
     0x1022,
     0,
     128,
     0,
     14,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_REAL), Ty(VRN_MDLR_POINT), Ty(VRN_MDLR_INTEGER),
      Ty(VRN_MDLR_CHECK_BOX), Ty(VRN_MDLR_CHOICE), Ty(VRN_MDLR_CHECK_LIST), Ty(VRN_MDLR_FILE), Ty(VRN_MDLR_FONT),
      Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_ANIM_CTRL), Ty(VRN_MDLR_END_COND), Ty(0x1)},
     {(void *)NameDefault, &Width, &Height, Origin, &Order, &Closed, (void *)Choice, (void *)Checks, (void *)File,
      (void *)Font, (void *)Label, &AnimT, &Mode, nullptr},
     {"name", "Width", "Height", "Origin", "Order", "Closed", "Param", "Dirs", "File", "Font", "Label", "Time", "End",
      "Curve"},
     {"Result", "Width", "Height", "Origin", "Order", "Closed", "Param", "Dirs", "File", "Font", "Label", "Time", "End",
      "Curve"}},
    {0,
     Icon,
     "VRN_MDLR_TEST_THROW",
     "Throw",
     "Throwing function",
     "Throws on OK.",
     ThrowFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}}};

/* The second group: a function with one parameter of each list kind, one   */
/* made from another object (for re-evaluation), one hidden from the help    */
/* list and a menu parameter.                                                */
const char *ListsName = "Lists1";
// The lists are file-scope objects because the record keeps their addresses and ListsFunc reads
// their lengths from the same objects.
TarvexMdlrDllListValsClass Nums(VRN_MDLR_NUMERIC_LIST_EXPR, 0);
TarvexMdlrDllListValsClass Pts(VRN_MDLR_PT_VEC_LIST_EXPR, 0);
TarvexMdlrDllListValsClass CtlPts(VRN_MDLR_CTLPT_LIST_EXPR, 0);
TarvexMdlrDllListValsClass Texts(VRN_MDLR_STRING_LIST_EXPR, 0);
TarvexMdlrDllListValsClass ObjNames(0x80001, 0);
TarvexMdlrDllListValsClass Rows(VRN_MDLR_TABLE_LIST_EXPR, 0);
const char *ChainName = "Chain1";
// An XPM picture: 2 by 2 pixels, 2 colours, 1 character per pixel. The two rows draw a red
// diagonal on a transparent ground.
const char *ChainIcon[] = {"2 2 2 1", "r c #FF0000", ". c None", "r.", ".r"};
double Offset = 1.0;
bool Snap = false;

void ListsFunc(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc == 6)
        TarvexMdlrDllPrintf(FI, 0, "lists %d %d %d %d %d %d\n", Nums.Length, Pts.Length, CtlPts.Length, Texts.Length,
                            ObjNames.Length, Rows.Length);
}

// Serves both the Chain and the Hidden record. A null CmdText is replaced by an empty string,
// since %s must not be given a null pointer.
void ChainFunc(VrnMdlrFuncInfoClass *FI)
{
    if (FI->CBFunc == 6)
        TarvexMdlrDllPrintf(FI, 0, "reeval %s level %d\n", FI->CmdText ? FI->CmdText : "", FI->DependencyLevel);
}

// Lists are passed by address like scalars. Chain's two sources start as null, and Snap has no
// callback at all: its state is just the Snap variable behind its slot.
VrnMdlrFuncTableStruct ListFuncs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_LISTS",
     "Lists",
     "Lists of each kind",
     "One list of each kind.",
     ListsFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     7,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(VRN_MDLR_LIST_NUMBERS), Ty(VRN_MDLR_LIST_VECTORS), Ty(VRN_MDLR_LIST_CTLPTS),
      Ty(VRN_MDLR_LIST_TEXTS), Ty(0x80001), Ty(VRN_MDLR_TABLE)},
     {(void *)ListsName, &Nums, &Pts, &CtlPts, &Texts, &ObjNames, &Rows},
     {"name", "Numbers", "Points", "CtlPts", "Texts", "Objects", "Rows"},
     {"Result", "Numbers", "Points", "CtlPts", "Texts", "Objects", "Rows"}},
    {0,
     ChainIcon,
     "VRN_MDLR_TEST_CHAIN",
     "Chain",
     "Made from another",
     "Offsets an <i>object</i>: <IMG SRC=\"offset.png\">",
     ChainFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     4,
     2,
     {Ty(VRN_MDLR_TEXT), Ty(0x1), Ty(0x1), Ty(VRN_MDLR_REAL)},
     {(void *)ChainName, nullptr, nullptr, &Offset},
     {"name", "Source", "Source2", "Offset"},
     {"Result", "Source", "Source2", "Offset"}},
    {0,
     Icon,
     "_VRN_MDLR_TEST_HIDDEN",
     "Hidden",
     "Not listed",
     "Internal.",
     ChainFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
    {0,
     nullptr,
     "VRN_MDLR_TEST_SNAP",
     "Snap",
     "Snap to grid",
     "A menu switch.",
     nullptr,
     nullptr,
     0x2,
     0,
     128,
     0,
     1,
     2,
     {Ty(VRN_MDLR_CHECK_BOX)},
     {&Snap},
     {"Snap"},
     {"Snap"}},
};

/* The third group: interactive transformation of the scene's SQ with a   */
/* change record; each report prints SQ's rotation about z and its scales. */
IPObjectStruct *Moved = nullptr;

// The angle comes from the first matrix row, the image of the x axis, and each scale is a row's
// length. A first row of (0, 2, 0) gives 90 degrees and scale 2. Lengths are never negative, so
// mirroring does not show. Without a matrix the report is that of the identity: 0 and 1 1 1.
void TransformChanged(VrnMdlrFuncInfoClass *FI, int Stage)
{
    VrnMatType *M = TarvexMdlrDllGetObjectMatrix(FI, Moved);
    double RotZ = 0, S[3] = {1, 1, 1};
    if (M != nullptr) {
        RotZ = std::atan2((*M)[0][1], (*M)[0][0]) * 180.0 / M_PI;
        for (int r = 0; r < 3; r++)
            S[r] = std::sqrt((*M)[r][0] * (*M)[r][0] + (*M)[r][1] * (*M)[r][1] + (*M)[r][2] * (*M)[r][2]);
    }
    std::fprintf(stderr, "TRANSFORM %d %.6f %.6f %.6f %.6f\n", Stage, RotZ, S[0], S[1], S[2]);
}

/* The context of a single action ends with the call: the record names none. */
VrnMdlrTransformChangeStruct Change = {TransformChanged, nullptr};

void TransformFunc(VrnMdlrFuncInfoClass *FI)
{
    // Moved is set before the transformation starts, because TransformChanged gets no object
    // argument and reads it from there.
    Moved = TarvexMdlrDllGetObjByName(FI, "SQ", 2, true);
    bool On = TarvexMdlrDllTempObjTransform(FI, Moved, true, &Change, false);
    TarvexMdlrDllPrintf(FI, 0, "transform %s\n", On ? "on" : "refused");
}

VrnMdlrFuncTableStruct TransformFuncs[] = {
    {0,
     Icon,
     "VRN_MDLR_TEST_TRANSFORM",
     "Transform",
     "Transform SQ",
     "Transforms the object SQ.",
     TransformFunc,
     nullptr,
     0x0,
     0,
     128,
     0,
     0,
     2,
     {},
     {},
     {},
     {}},
};

} // namespace

// The asm label sets the linker symbol, so the C++ name can differ from the entry name. It has to
// stand on this declaration, ahead of the definition.
extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    // The first group refused stops the rest and makes the result false; groups already accepted
    // are not withdrawn here. The counts 2, 4 and 1 are written by hand and must follow the
    // tables.
    return TarvexMdlrDllRegister(Funcs, 2, "Test Group", nullptr, VRN_MDLR_DLL_API_VERSION) &&
           TarvexMdlrDllRegister(ListFuncs, 4, "Test Lists Group", nullptr, VRN_MDLR_DLL_API_VERSION) &&
           TarvexMdlrDllRegister(TransformFuncs, 1, "Test Transform Group", nullptr, VRN_MDLR_DLL_API_VERSION);
}
