/*****************************************************************************
* The signature of every host callback-table operation, in slot order:      *
*   X(Slot, Name, Result, (Parameters), (Arguments), Export, Host)           *
* Export tells how the plug-in API library reaches the slot:                *
*   FWD   its export forwards unchanged (registration check, hook, slot);   *
*   BARE  forwards without the registration check and the hook;             *
*   OWN   its export adds logic of its own and is written by hand;          *
*   NONE  no export; only the host reaches the slot.                        *
* Host tells who carries the operation out:                                 *
*   CORE  the modeller itself: VrnMdlrCore::Name, declared from this list,  *
*         so a missing or drifted definition fails to link;                 *
*   GUI   the main window, through a pure virtual of the host services.    *
* The host table, the host services interface and the library's exports are *
* all generated from this one list, so their signatures cannot drift.       *
*****************************************************************************/
#ifndef VRN_MDLR_CALL_BACK_SIGS_H
#define VRN_MDLR_CALL_BACK_SIGS_H

#include "VrnMdlrFuncInfo.h"
#include "VrnMdlrFuncTable.h"
#include "VrnMdlrThread.h"
#include "vorn/cagd_types.h"
#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"
#include "vorn/vrn_base.h"

/* Fixes the contract between plug-ins and the modeller: a call leaves the plug-in through a
   library export, passes through a numbered table slot and ends in a core function or in a virtual
   of the main window. Slot 0 takes a plug-in's function table, and the other slots take an FI
   pointer. The types declared first cross the boundary only as pointers, while the function types
   let the host call back into the plug-in. The three records spell out data whose layout both
   sides must share. Nothing runs here: the list yields code only where it is expanded with a macro
   of the user's own. */
struct VrnDspOglObjPropsStruct;
/* Slot 49 returns a pointer to this type, while the width and height travel separately through two
   int pointers. A declaration without a body is enough for that, because a pointer can be passed
   on without knowing what it points to. Code that reads a member, takes sizeof or creates an
   object of the type has to include its definition first, or it does not compile. */
struct VrnDspOglWinPropsStruct;
/* The const in the signatures shows the direction. Slots 106, 110 and 111 read the record through
   a const pointer, while 108 and 109 take a writable one named Out, so the caller supplies the
   storage and needs the full definition. The setters take a whole record and not single fields, so
   to change one value, fetch the record first, alter it and hand it back. Slot 108 reports through
   its bool whether it succeeded; 109 returns void and gives no such signal. */
struct VrnDspCameraPropsStruct;
/* Follows the camera pattern with fewer slots: 112 adds a light from a const record, 113 fills a
   record the caller provides, and 114 hands one back by name. Slot 112 returns a name-like const
   char * where 114 returns a bool, so the two results cannot be tested in the same way. Unlike
   slot 111 for cameras, slot 114 has no Steps parameter. */
struct VrnDspLightPropsStruct;
/* Slots 134, 135 and 136 all take the map through a non-const pointer, so code that holds only a
   const map cannot call them without a cast. Slot 135 returns a bare unsigned char pointer, which
   carries no length. The colour entries kept in such maps are five bytes each with no padding, so
   in a row of them entry 3 starts 15 bytes after entry 0; stepping by 4, as for ordinary RGBA
   data, would read the wrong bytes. */
struct VrnDspColorMapStruct;
/* One event type serves three routes: slot 91 hands an event to the host, handlers pushed through
   slot 80 receive one, and so do processors registered through slot 82. The pointer is non-const
   on all three, so a receiver is able to change the event it is given. A new member therefore
   concerns senders and receivers alike, and both sides have to be rebuilt with the same
   definition. */
struct VrnMdlrGenericEventStruct;
/* Reaches plug-ins only as the argument of a key handler. It is declared at file scope ahead of
   the function types on purpose: a struct first named inside a parameter list would be a
   different, local type in some contexts, and handlers written against the real one would then not
   match. */
struct VrnMdlrKeyEventStruct;
/* The mouse counterpart of the key event, kept as a separate type so that a key handler cannot be
   pushed as a mouse handler by mistake: the two function types differ in their argument, and the
   compiler rejects the mix-up at slots 76 and 78 without a cast. */
struct VrnMdlrMouseEventStruct;
/* Slot 44 leads from a kernel object to its database object and returns it by pointer. The word
   class matters as well as the name: MSVC puts struct or class into the linked name of a function,
   so a declaration here that disagrees with the definition can make a CORE function fail to link
   although both sides look the same. */
class VrnDspDbObjectClass;
/* Passed as Names to slots 23, 24 and 25, which share one parameter list and differ in what they
   fetch. Each takes a list of names and returns a single IPObjectStruct pointer, so several
   results have to come back under that one object. Because the three signatures are identical, the
   compiler does not notice when one slot is called in place of another. */
class TarvexMdlrDllListValsClass;
namespace gr {
/* The declaration has to stand inside the namespace block, since C++ does not allow a qualified
   name such as gr::OglOffscreenWindow to be introduced by a forward declaration. Without it the
   types in slots 122 and 123 would be unknown wherever the list is expanded. Slot 122 hands the
   window out and 123 takes it back; do not use delete on the pointer while only this declaration
   is visible, because the destructor of an incomplete type is not known and the behaviour is
   undefined if it has one that does work. */
class OglOffscreenWindow;
}

/* Functions plug-ins hand over; the host calls them (their meaning is the  */
/* host's): script interpreters, event handlers, idle and animation steps.  */
typedef int (*VrnMdlrInterpExecFuncType)(const char *Text);
/* Handed over through slot 76. The Data pointer given there is not a parameter of this type, so
   the handler's only argument is the event. It is a plain function pointer: a free function, a
   static member or a lambda without captures fits, while a non-static member function does not. No
   calling convention is written, so host and plug-in must be built with the same default one. The
   matching pop, slot 77, has no export and takes no function, so it cannot name the handler to
   remove. */
typedef int (*VrnMdlrKeyEventFuncType)(VrnMdlrKeyEventStruct *Event);
/* Goes in through slot 78 together with an event mask, a modifier mask and an Owner pointer. None
   of these is passed on as an argument here, so a handler that serves several pushes cannot tell
   them apart by its parameters. The address points into the plug-in's own code, so the plug-in
   must stay loaded as long as the host may still call it. */
typedef int (*VrnMdlrMouseEventFuncType)(VrnMdlrMouseEventStruct *Event);
/* Slot 80 takes this handler along with Keep, two ints and a double, which the handler does not
   receive as arguments. It differs from the processor type below only in its int result, and that
   is enough to make the two incompatible: a function returning void cannot be pushed through slot
   80 without a cast, and calling it through such a cast is undefined behaviour. */
typedef int (*VrnMdlrGenericEventFuncType)(VrnMdlrGenericEventStruct *Event);
/* Registered through slot 82 with a Kind, and not pushed, so it has no matching pop slot among the
   entries. The void result means a processor has no return value with which to answer the host;
   whatever it wants to pass back has to go through the event, which it may write to because the
   pointer is not const. */
typedef void (*VrnMdlrGenericProcessorFuncType)(VrnMdlrGenericEventStruct *Event);
/* Slot 88 both adds and removes such a function, depending on its Remove flag. The void result
   gives the function no way to say that it has finished, so ending the idle work takes another
   call with Remove set. Data is untyped here and at registration alike, so the function must cast
   it to the type that was really handed over; a mismatch compiles without a warning. Whatever Data
   points to has to outlive the registration, since only the address is handed over. */
typedef void (*VrnMdlrIdleFuncType)(void *Data);
/* Slot 121 takes this function with an Add flag that selects between adding and removing. The only
   argument is the time as a double: there is no FI and no data pointer, so the function has to
   reach any state it needs through static or global storage of the plug-in. Keep the pointer that
   was added, because apart from FI it is all that slot 121 is given to tell which function to take
   off. */
typedef void (*VrnMdlrAnimUpdateFuncType)(double Time);

/* The pick result record returned by value through slot 83: all zero    */
/* when nothing with a kernel object was hit.                              */
struct VrnMdlrPickResultStruct {
    /* This is the member to test for a miss: the record is then all zero, so Obj is null, whereas
       Flag 0 or a position at the origin can just as well belong to a real hit. The object stays
       the host's, so the plug-in must not free it. The record itself is different: its address is
       passed in as Result, the first argument of slot 83, ahead of FI. That is the one slot with
       an FI where FI does not come first. */
    IPObjectStruct *Obj; /* The host's object. */
    /* A miss leaves 0 here as well, and so may a hit that names no polygon, so the number says
       nothing until Obj has been found to be non-null. With 8-byte pointers the field sits at
       offset 8, right behind Obj. */
    int Element; /* The polygon picked, when the pick names one. */
    /* One byte at offset 12, followed by three bytes of padding so that the doubles start at 16;
       with 8-byte pointers the whole record takes 64 bytes. Both sides of slot 83 rely on this
       layout. An int added after Flag, for example, would land at 16, push Position to 24 and grow
       the record to 72 bytes, so a host built that way would write 8 bytes past the end of the 64
       a plug-in built earlier had set aside. */
    unsigned char Flag; /* 1: the hit lies on a polyline. */
    /* Three doubles stored in the record itself and not behind a pointer, so copying the struct
       copies the point, and the copy stays valid after later picks. On a miss they read as the
       origin, which is a possible point in the scene too; decide by Obj and not by these values. */
    double Position[3];
    /* The number of meaningful entries depends on the kind of object. A hit on a curve at T = 0.25
       gives 0.25, 0, 0, and a hit on a surface at U = 0.25, V = 0 gives the same three numbers.
       The array alone therefore cannot tell how many parameters there are; take the kind from Obj
       and then read one, two or three entries. */
    double Params[3]; /* T, UV or UVW; the rest 0. */
};

/* The host's system-properties record (slot 45), refreshed by each call:  */
/* the relative point size of the calling function's panel, and the       */
/* settings AppAuxiliaryDir and TarvexTestingPath as paths, a relative one */
/* resolved against the program's directory ("" when not set).            */
struct VrnMdlrSystemPropsStruct {
    /* Belongs to the function whose FI was passed, although the record is shared: when a second
       function calls slot 45, the value the first one sees through its pointer may change. Read it
       right after the call, or copy it. The slot returns void *, so the caller casts to this
       struct and the compiler cannot check that both sides agree on the order double, pointer,
       pointer. */
    double RelPtSize;
    /* Copying the struct copies this pointer and not the characters behind it, so a plug-in that
       needs the path later should copy the text, since the next call refreshes the record. The
       const tells the plug-in not to write into the host's string, and it is not the plug-in's to
       free. */
    const char *AuxiliaryDir;
    /* Comes from a setting of its own, so one directory may be set while the other is not; check
       each before building a file name from it. The same rule on keeping the text holds as for
       AuxiliaryDir. With 8-byte pointers the record ends here at 24 bytes, and a new member
       belongs after this one so that the offsets 0, 8 and 16 stay as existing plug-ins know them. */
    const char *TestingDir;
};

/* The change record of an interactive transformation a plug-in switches  */
/* on (slot 62): the host calls Func (FI, 0) after the object moved and     */
/* Func (FI, 1) when the transformation is committed. The plug-in keeps    */
/* the record alive while the transformation is on.                         */
struct VrnMdlrTransformChangeStruct {
    /* Slot 62 takes the record as void *ChangeCB, so a pointer to some other struct would compile
       and the host would then call whatever lies in its first bytes. A drag that is then committed
       reaches the function as Func (FI, 0) after a move and Func (FI, 1) at the end, so cheap
       feedback can go under Stage 0 and costly work can wait for Stage 1. The record is best not a
       local variable of the function that switches the transformation on, because it would be gone
       when that function returns. */
    void (*Func)(VrnMdlrFuncInfoClass *FI, int Stage);
    /* Handed back to Func as its first argument, which is how the callback learns its context
       without global state. It is stored apart from the FI that slot 62 itself receives, and
       nothing in the types makes the two equal, so fill it in before switching the transformation
       on. It must stay valid as long as the record is in use. */
    VrnMdlrFuncInfoClass *FI;
};

/* A list of scene objects or of ints (growable, owned by the caller).     */
typedef void VrnMdlrObjListType;

/* Users pass their own macro as X, and the list applies it once per slot, 0 to 148. If X yields
   Result Name Parameters, slot 58 becomes bool TempDisplayEmpty(VrnMdlrFuncInfoClass * FI), and
   Name Arguments gives the call TempDisplayEmpty(FI). The inner parentheses keep each list's
   commas within one macro argument; both lists must agree in names and order. Renumbering would
   lead callers already built to another operation, so add entries at the end. Every line but the
   last needs its closing backslash. Types are checked only on expansion, so a mistake here
   surfaces in the files using the list. */
#define VRN_MDLR_CALLBACK_SIGS(X)                                                                                      \
    X(0, Register, bool,                                                                                               \
      (VrnMdlrFuncTableStruct * FuncTable, int NumFuncs, const char *GroupTitle, const char **GroupIcon,               \
       int ApiVersion),                                                                                                \
      (FuncTable, NumFuncs, GroupTitle, GroupIcon, ApiVersion), OWN, CORE)                                             \
    X(1, PrintLine, void, (VrnMdlrFuncInfoClass * FI, int Level, const char *Text), (FI, Level, Text), OWN, CORE)      \
    X(2, StatusPrintf, void, (VrnMdlrFuncInfoClass * FI, int Level, const char *Text), (FI, Level, Text), OWN, CORE)   \
    X(3, SIPrintf, void, (VrnMdlrFuncInfoClass * FI, const char *Text), (FI, Text), OWN, CORE)                         \
    X(4, InterpPrintf, void, (VrnMdlrFuncInfoClass * FI, int Type, const char *Text), (FI, Type, Text), OWN, CORE)     \
    X(5, RegisterInterpFunc, int,                                                                                      \
      (VrnMdlrFuncInfoClass * FI, VrnMdlrInterpExecFuncType Exec, const char *Name, const char *Prompt,                \
       const char *FileExtension),                                                                                     \
      (FI, Exec, Name, Prompt, FileExtension), FWD, GUI)                                                               \
    X(6, ReportNumericRetValue, void, (VrnMdlrFuncInfoClass * FI, const char *Name, double Value), (FI, Name, Value),  \
      FWD, CORE)                                                                                                       \
    X(7, ReportVectorRetValue, void, (VrnMdlrFuncInfoClass * FI, const char *Name, const double *Vec),                 \
      (FI, Name, Vec), BARE, CORE)                                                                                     \
    X(8, ReportCtlptRetValue, void,                                                                                    \
      (VrnMdlrFuncInfoClass * FI, const char *Name, int PointType, const double *Coords),                              \
      (FI, Name, PointType, Coords), FWD, CORE)                                                                        \
    X(9, SetMenuParameter, bool, (VrnMdlrFuncInfoClass * FI, const char *StrId, const void *Value),                    \
      (FI, StrId, Value), FWD, CORE)                                                                                   \
    X(10, GetMenuParameter, bool, (VrnMdlrFuncInfoClass * FI, const char *StrId, void *Out), (FI, StrId, Out), FWD,    \
      CORE)                                                                                                            \
    X(11, EnableMenuParameter, bool, (VrnMdlrFuncInfoClass * FI, const char *StrId, bool Enable), (FI, StrId, Enable), \
      FWD, CORE)                                                                                                       \
    X(12, GetInputParameter, int, (VrnMdlrFuncInfoClass * FI, int Index, void *Out, int Flag), (FI, Index, Out, Flag), \
      FWD, CORE)                                                                                                       \
    X(13, GetInputParameters, VrnMdlrLclDataClass *, (VrnMdlrFuncInfoClass * FI), (FI), FWD, CORE)                     \
    X(14, SetInputParameter, bool, (VrnMdlrFuncInfoClass * FI, int Index, const void *Value), (FI, Index, Value), FWD, \
      CORE)                                                                                                            \
    X(15, EnableInputParameter, bool, (VrnMdlrFuncInfoClass * FI, bool Enable, int Index, int SubIndex),               \
      (FI, Enable, Index, SubIndex), FWD, GUI)                                                                         \
    X(16, SetIntInputDomain, bool, (VrnMdlrFuncInfoClass * FI, int Min, int Max, int Index, int SubIndex),             \
      (FI, Min, Max, Index, SubIndex), FWD, GUI)                                                                       \
    X(17, SetRealInputDomain, bool, (VrnMdlrFuncInfoClass * FI, double Min, double Max, int Index, int SubIndex),      \
      (FI, Min, Max, Index, SubIndex), FWD, GUI)                                                                       \
    X(18, GetCurveParameter, bool, (VrnMdlrFuncInfoClass * FI, const char *FuncName, int Index, CagdCrvStruct **Crv),  \
      (FI, FuncName, Index, Crv), OWN, CORE)                                                                           \
    X(19, GetSurfaceParameter, bool,                                                                                   \
      (VrnMdlrFuncInfoClass * FI, const char *FuncName, int Index, CagdSrfStruct **Srf), (FI, FuncName, Index, Srf),   \
      OWN, CORE)                                                                                                       \
    X(20, GetTrivariateParameter, bool,                                                                                \
      (VrnMdlrFuncInfoClass * FI, const char *FuncName, int Index, TrivTVStruct **TV), (FI, FuncName, Index, TV), OWN, \
      CORE)                                                                                                            \
    X(21, ChangeButtonText, void, (VrnMdlrFuncInfoClass * FI, int Index, const char *Text), (FI, Index, Text), FWD,    \
      GUI)                                                                                                             \
    X(22, FetchObjNames, char **, (VrnMdlrFuncInfoClass * FI, int TypeMask), (FI, TypeMask), FWD, CORE)                \
    X(23, FetchCurveList, IPObjectStruct *,                                                                            \
      (VrnMdlrFuncInfoClass * FI, const char *FuncName, TarvexMdlrDllListValsClass *Names), (FI, FuncName, Names),     \
      FWD, CORE)                                                                                                       \
    X(24, FetchSurfaceList, IPObjectStruct *,                                                                          \
      (VrnMdlrFuncInfoClass * FI, const char *FuncName, TarvexMdlrDllListValsClass *Names), (FI, FuncName, Names),     \
      FWD, CORE)                                                                                                       \
    X(25, FetchObjectList, IPObjectStruct *,                                                                           \
      (VrnMdlrFuncInfoClass * FI, const char *FuncName, TarvexMdlrDllListValsClass *Names), (FI, FuncName, Names),     \
      FWD, CORE)                                                                                                       \
    X(26, SetListGridParams, void, (VrnMdlrFuncInfoClass * FI, int Index, int Type, const char *Titles, int Width),    \
      (FI, Index, Type, Titles, Width), FWD, GUI)                                                                      \
    X(27, GetListGridCellValue, int, (VrnMdlrFuncInfoClass * FI, int Index, int Row, int Col, void *Out),              \
      (FI, Index, Row, Col, Out), FWD, CORE)                                                                           \
    X(28, SetListEntryColor, void, (VrnMdlrFuncInfoClass * FI, int Index, int Row, int Red, int Green, int Blue),      \
      (FI, Index, Row, Red, Green, Blue), FWD, GUI)                                                                    \
    X(29, SetListPrintfFormatStr, void, (VrnMdlrFuncInfoClass * FI, int Index, const char *Format),                    \
      (FI, Index, Format), FWD, GUI)                                                                                   \
    X(30, SetListTitle, void, (VrnMdlrFuncInfoClass * FI, int Index, int Kind, int Position, const char *Title),       \
      (FI, Index, Kind, Position, Title), FWD, GUI)                                                                    \
    X(31, SetObjSelectionFilter, int, (VrnMdlrFuncInfoClass * FI, int Filter), (FI, Filter), FWD, GUI)                 \
    X(32, RefreshPanelParams, void, (VrnMdlrFuncInfoClass * FI, int Index, int Flag), (FI, Index, Flag), FWD, GUI)     \
    X(33, GetAllFilesNamesInDirectory, char **,                                                                        \
      (VrnMdlrFuncInfoClass * FI, const char *Dir, const char *Patterns, int Flags), (FI, Dir, Patterns, Flags), FWD,  \
      CORE)                                                                                                            \
    X(34, SetObjectVisible, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, bool Visible), (FI, Obj, Visible), \
      FWD, CORE)                                                                                                       \
    X(35, SetObjectSaveable, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, bool Saveable, bool Recursive),   \
      (FI, Obj, Saveable, Recursive), FWD, CORE)                                                                       \
    X(36, SetObjectSelectable, bool,                                                                                   \
      (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, bool Selectable, bool Recursive),                              \
      (FI, Obj, Selectable, Recursive), FWD, CORE)                                                                     \
    X(37, EditObjectGeometry, bool,                                                                                    \
      (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, int Mode, bool Panel, bool EditFlag),                          \
      (FI, Obj, Mode, Panel, EditFlag), FWD, CORE)                                                                     \
    X(38, SyncOGLPropsVornObj, void, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, CORE)          \
    X(39, SetObjectName, const char *, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, const char *Name),            \
      (FI, Obj, Name), FWD, CORE)                                                                                      \
    X(40, SetObjHierarchyName, void, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, const char *Name),              \
      (FI, Obj, Name), FWD, CORE)                                                                                      \
    X(41, SetObjHierarchyProp, void,                                                                                   \
      (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, int PropKind, const void *Value, bool Recursive),              \
      (FI, Obj, PropKind, Value, Recursive), FWD, GUI)                                                                 \
    X(42, GetObjectMatrix, VrnMatType *, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, CORE)      \
    X(43, SetObjectMatrix, bool,                                                                                       \
      (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, const VrnMatType *Mat, bool Compose), (FI, Obj, Mat, Compose), \
      FWD, CORE)                                                                                                       \
    X(44, GetDBObject, VrnDspDbObjectClass *, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, CORE) \
    X(45, GetTarvexSystemProps, void *, (VrnMdlrFuncInfoClass * FI), (FI), FWD, CORE)                                  \
    X(46, GetObjectOGLProps, VrnDspOglObjPropsStruct *, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj),  \
      FWD, CORE)                                                                                                       \
    X(47, GetDefaultOGLProps, VrnDspOglObjPropsStruct *, (VrnMdlrFuncInfoClass * FI), (FI), FWD, CORE)                 \
    X(48, SetTextureFromImage, int,                                                                                    \
      (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, const unsigned char *Image, int Width, int Height, int Alpha), \
      (FI, Obj, Image, Width, Height, Alpha), OWN, CORE)                                                               \
    X(49, GetWindowOGLProps, VrnDspOglWinPropsStruct *, (VrnMdlrFuncInfoClass * FI, int *Width, int *Height),          \
      (FI, Width, Height), FWD, GUI)                                                                                   \
    X(50, GetConfigProps, void *, (VrnMdlrFuncInfoClass * FI), (FI), FWD, GUI)                                         \
    X(51, GetGridShadowProps, void *, (VrnMdlrFuncInfoClass * FI), (FI), FWD, CORE)                                    \
    X(52, GetMouseSenseProps, void *, (VrnMdlrFuncInfoClass * FI), (FI), FWD, GUI)                                     \
    X(53, GetObjectPanelFuncInfo, VrnMdlrFuncInfoClass *, (VrnMdlrFuncInfoClass * FI, const char *ObjName),            \
      (FI, ObjName), FWD, GUI)                                                                                         \
    X(54, SetWrapperVisible, void, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, bool Visible),                    \
      (FI, Obj, Visible), NONE, CORE)                                                                                  \
    X(55, AddTempDisplayObject, int,                                                                                   \
      (VrnMdlrFuncInfoClass * FI, int ByPlugin, IPObjectStruct *Obj, bool Tessellate, int LineWidth, int ColourIndex,  \
       bool ControlMesh),                                                                                              \
      (FI, ByPlugin, Obj, Tessellate, LineWidth, ColourIndex, ControlMesh), OWN, CORE)                                 \
    X(56, RemoveTempDisplayObject, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, bool Release),              \
      (FI, Obj, Release), FWD, CORE)                                                                                   \
    X(57, ClearThisModelingFuncTempDisplayObjs, int, (VrnMdlrFuncInfoClass * FI, bool Release), (FI, Release), FWD,    \
      CORE)                                                                                                            \
    X(58, TempDisplayEmpty, bool, (VrnMdlrFuncInfoClass * FI), (FI), FWD, CORE)                                        \
    X(59, ClearTempDisplayObjs, int, (VrnMdlrFuncInfoClass * FI, bool Unused), (FI, Unused), FWD, CORE)                \
    X(60, FFWeight2CircRadius, double, (VrnMdlrFuncInfoClass * FI, double Weight), (FI, Weight), FWD, CORE)            \
    X(61, CircRadius2FFWeight, double, (VrnMdlrFuncInfoClass * FI, double Radius), (FI, Radius), FWD, CORE)            \
    X(62, TempObjTransform, bool,                                                                                      \
      (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, bool On, void *ChangeCB, bool Flag),                           \
      (FI, Obj, On, ChangeCB, Flag), FWD, CORE)                                                                        \
    X(63, GetObjByName, IPObjectStruct *, (VrnMdlrFuncInfoClass * FI, const char *Name, int Where, bool AsStored),     \
      (FI, Name, Where, AsStored), FWD, CORE)                                                                          \
    X(64, GetObjPolyForm, IPObjectStruct *, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, CORE)   \
    X(65, InsertModelingFuncObj, bool,                                                                                 \
      (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, bool ReplaceByName, bool NoParamString, int LineWidth,         \
       bool ClearTemp, bool PropagateNames),                                                                           \
      (FI, Obj, ReplaceByName, NoParamString, LineWidth, ClearTemp, PropagateNames), FWD, CORE)                        \
    X(66, DeleteModelingFuncObj, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, CORE)        \
    X(67, InsertModelingNewObj, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, CORE)         \
    X(68, GetSceneGeometryObjects, void,                                                                               \
      (VrnMdlrFuncInfoClass * FI, VrnMdlrObjListType * Out, bool AsStored, bool RootOnly, bool AllNodes),              \
      (FI, Out, AsStored, RootOnly, AllNodes), FWD, CORE)                                                              \
    X(69, GetSceneBBox, GMBBBoxStruct *, (VrnMdlrFuncInfoClass * FI, bool WithCamerasAndLights),                       \
      (FI, WithCamerasAndLights), FWD, CORE)                                                                           \
    X(70, InsertOneDependency, bool, (VrnMdlrFuncInfoClass * FI, const char *ObjName, const char *DependsOnName),      \
      (FI, ObjName, DependsOnName), FWD, CORE)                                                                         \
    X(71, RenameObject, bool, (VrnMdlrFuncInfoClass * FI, const char *OldName, const char *NewName),                   \
      (FI, OldName, NewName), FWD, CORE)                                                                               \
    X(72, SaveFile, bool,                                                                                              \
      (VrnMdlrFuncInfoClass * FI, const char *ObjName, const char *FileName, int FileType, bool AllScenes),            \
      (FI, ObjName, FileName, FileType, AllScenes), FWD, CORE)                                                         \
    X(73, LoadFile, int, (VrnMdlrFuncInfoClass * FI, const char *FileName), (FI, FileName), FWD, CORE)                 \
    X(74, GenTempFileName, char *, (VrnMdlrFuncInfoClass * FI, const char *FileName), (FI, FileName), FWD, CORE)       \
    X(75, SetUniqueName, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, const char *Name), (FI, Obj, Name),   \
      FWD, CORE)                                                                                                       \
    X(76, PushKeyEventFunc, int, (VrnMdlrFuncInfoClass * FI, VrnMdlrKeyEventFuncType KeyFunc, void *Data),             \
      (FI, KeyFunc, Data), OWN, GUI)                                                                                   \
    X(77, PopKeyEventFunc, void, (VrnMdlrFuncInfoClass * FI), (FI), NONE, GUI)                                         \
    X(78, PushMouseEventFunc, int,                                                                                     \
      (VrnMdlrFuncInfoClass * FI, VrnMdlrMouseEventFuncType MouseFunc, int EventMask, int ModifierMask, void *Owner),  \
      (FI, MouseFunc, EventMask, ModifierMask, Owner), OWN, GUI)                                                       \
    X(79, PopMouseEventFunc, void, (VrnMdlrFuncInfoClass * FI), (FI), NONE, GUI)                                       \
    X(80, PushGenericEventFunc, int,                                                                                   \
      (VrnMdlrFuncInfoClass * FI, VrnMdlrGenericEventFuncType GenericFunc, bool Keep, int Int1, int Int2,              \
       double Real),                                                                                                   \
      (FI, GenericFunc, Keep, Int1, Int2, Real), OWN, GUI)                                                             \
    X(81, PopGenericEventFunc, void, (VrnMdlrFuncInfoClass * FI), (FI), NONE, GUI)                                     \
    X(82, RegisterGenericEventProcessorFunc, void,                                                                     \
      (VrnMdlrFuncInfoClass * FI, VrnMdlrGenericProcessorFuncType Func, int Kind), (FI, Func, Kind), FWD, GUI)         \
    X(83, GeometricObjectSelection, VrnMdlrPickResultStruct *,                                                         \
      (VrnMdlrPickResultStruct * Result, VrnMdlrFuncInfoClass * FI, double X, double Y, int Flags),                    \
      (Result, FI, X, Y, Flags), OWN, GUI)                                                                             \
    X(84, HighlightObject, void, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj, int ColourIndex),                   \
      (FI, Obj, ColourIndex), FWD, GUI)                                                                                \
    X(85, PickGeomObjTypeMask, int, (VrnMdlrFuncInfoClass * FI, int Mask), (FI, Mask), FWD, CORE)                      \
    X(86, PickTarvexObjTypeMask, int, (VrnMdlrFuncInfoClass * FI, int Mask), (FI, Mask), FWD, CORE)                    \
    X(87, PickGeometry, IPObjectStruct *, (VrnMdlrFuncInfoClass * FI, int AttrId), (FI, AttrId), FWD, CORE)            \
    X(88, RegisterIdleFunc, int, (VrnMdlrFuncInfoClass * FI, VrnMdlrIdleFuncType Func, bool Remove, void *Data),       \
      (FI, Func, Remove, Data), FWD, GUI)                                                                              \
    X(89, PopupMenu, int, (VrnMdlrFuncInfoClass * FI, const char *Entries, int X, int Y), (FI, Entries, X, Y), FWD,    \
      GUI)                                                                                                             \
    X(90, PopupGetString, char *, (VrnMdlrFuncInfoClass * FI, const char *Title, const char *Default),                 \
      (FI, Title, Default), FWD, GUI)                                                                                  \
    X(91, PushGenericEvent, bool, (VrnMdlrFuncInfoClass * FI, VrnMdlrGenericEventStruct * Event), (FI, Event), FWD,    \
      GUI)                                                                                                             \
    X(92, QuickOkApply, bool, (VrnMdlrFuncInfoClass * FI, bool Quick), (FI, Quick), FWD, CORE)                         \
    X(93, HandleMMouseSecondaryEventModifier, double,                                                                  \
      (VrnMdlrFuncInfoClass * FI, const double *Axes, int Axis, char *Started, double *Start, int Index,               \
       bool NonNegative),                                                                                              \
      (FI, Axes, Axis, Started, Start, Index, NonNegative), FWD, CORE)                                                 \
    X(94, SetCursorPosition, void, (VrnMdlrFuncInfoClass * FI, int X, int Y), (FI, X, Y), FWD, GUI)                    \
    X(95, GetCursorPosition, void, (VrnMdlrFuncInfoClass * FI, int *X, int *Y), (FI, X, Y), FWD, GUI)                  \
    X(96, SetCursorShape, void, (VrnMdlrFuncInfoClass * FI, int Shape), (FI, Shape), FWD, GUI)                         \
    X(97, CaptureCursorFocus, void, (VrnMdlrFuncInfoClass * FI, void *Window, bool Capture), (FI, Window, Capture),    \
      FWD, GUI)                                                                                                        \
    X(98, Obj2ScrnCoords, bool, (VrnMdlrFuncInfoClass * FI, const VrnRType *Pt, VrnRType *ScrnPt, bool Normalised),    \
      (FI, Pt, ScrnPt, Normalised), FWD, GUI)                                                                          \
    X(99, Scrn2ObjCoords, bool, (VrnMdlrFuncInfoClass * FI, const VrnRType *ScrnPt, VrnRType *Pt), (FI, ScrnPt, Pt),   \
      FWD, GUI)                                                                                                        \
    X(100, GetViewDir, bool, (VrnMdlrFuncInfoClass * FI, VrnRType * Vec), (FI, Vec), FWD, GUI)                         \
    X(101, SetViewDir, bool, (VrnMdlrFuncInfoClass * FI, const VrnRType *Vec), (FI, Vec), FWD, GUI)                    \
    X(102, GetViewMat, bool, (VrnMdlrFuncInfoClass * FI, VrnMatType * Mat), (FI, Mat), FWD, GUI)                       \
    X(103, SetViewMat, bool, (VrnMdlrFuncInfoClass * FI, const VrnMatType *Mat), (FI, Mat), FWD, GUI)                  \
    X(104, GetProjMat, bool, (VrnMdlrFuncInfoClass * FI, VrnMatType * Mat), (FI, Mat), FWD, GUI)                       \
    X(105, SetProjMat, bool, (VrnMdlrFuncInfoClass * FI, const VrnMatType *Mat), (FI, Mat), FWD, GUI)                  \
    X(106, AddCamera, const char *,                                                                                    \
      (VrnMdlrFuncInfoClass * FI, const char *Name, const VrnDspCameraPropsStruct *Props), (FI, Name, Props), FWD,     \
      GUI)                                                                                                             \
    X(107, SetViewCamera, const char *, (VrnMdlrFuncInfoClass * FI, const char *Name, int Steps), (FI, Name, Steps),   \
      FWD, GUI)                                                                                                        \
    X(108, GetCameraProps, bool, (VrnMdlrFuncInfoClass * FI, const char *Name, VrnDspCameraPropsStruct *Out),          \
      (FI, Name, Out), FWD, GUI)                                                                                       \
    X(109, GetCrntViewCameraProps, void, (VrnMdlrFuncInfoClass * FI, VrnDspCameraPropsStruct * Out), (FI, Out), FWD,   \
      GUI)                                                                                                             \
    X(110, SetCrntViewCameraProps, bool, (VrnMdlrFuncInfoClass * FI, const VrnDspCameraPropsStruct *Props),            \
      (FI, Props), FWD, GUI)                                                                                           \
    X(111, SetCameraProps, const char *,                                                                               \
      (VrnMdlrFuncInfoClass * FI, const char *Name, const VrnDspCameraPropsStruct *Props, int Steps),                  \
      (FI, Name, Props, Steps), FWD, GUI)                                                                              \
    X(112, AddLight, const char *, (VrnMdlrFuncInfoClass * FI, const char *Name, const VrnDspLightPropsStruct *Props), \
      (FI, Name, Props), FWD, GUI)                                                                                     \
    X(113, GetLightProps, bool, (VrnMdlrFuncInfoClass * FI, const char *Name, VrnDspLightPropsStruct *Out),            \
      (FI, Name, Out), FWD, GUI)                                                                                       \
    X(114, SetLightProps, bool, (VrnMdlrFuncInfoClass * FI, const char *Name, const VrnDspLightPropsStruct *Props),    \
      (FI, Name, Props), FWD, GUI)                                                                                     \
    X(115, ForceAutoRedraw, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, CORE)             \
    X(116, RedrawScreen, void, (VrnMdlrFuncInfoClass * FI), (FI), FWD, CORE)                                           \
    X(117, RequestIntermediateUpdate, void, (VrnMdlrFuncInfoClass * FI, bool ClearTemps), (FI, ClearTemps), FWD, GUI)  \
    X(118, EnableIntermediateRefresh, int, (VrnMdlrFuncInfoClass * FI, int Value), (FI, Value), OWN, CORE)             \
    X(119, EnableIntermediateUpdate, bool, (VrnMdlrFuncInfoClass * FI, bool Enable), (FI, Enable), FWD, GUI)           \
    X(120, ActivateAnimation, bool, (VrnMdlrFuncInfoClass * FI, IPObjectStruct * Obj), (FI, Obj), FWD, GUI)            \
    X(121, SetAnimationUpdateFunc, bool, (VrnMdlrFuncInfoClass * FI, VrnMdlrAnimUpdateFuncType Func, bool Add),        \
      (FI, Func, Add), FWD, GUI)                                                                                       \
    X(122, CreateNewOffscreenWindow, gr::OglOffscreenWindow *, (VrnMdlrFuncInfoClass * FI), (FI), FWD, GUI)            \
    X(123, ReleaseOffscreenWindow, void, (VrnMdlrFuncInfoClass * FI, gr::OglOffscreenWindow * Window), (FI, Window),   \
      FWD, GUI)                                                                                                        \
    X(124, SelectObjects, int,                                                                                         \
      (VrnMdlrFuncInfoClass * FI, int Mode, VrnMdlrObjListType *Objects, VrnMdlrObjListType *Keys),                    \
      (FI, Mode, Objects, Keys), FWD, CORE)                                                                            \
    X(125, GetAsyncInputConfirm, bool, (VrnMdlrFuncInfoClass * FI, const char *Title, const char *Question),           \
      (FI, Title, Question), FWD, GUI)                                                                                 \
    X(126, GetAsyncInputErrorMessage, bool, (VrnMdlrFuncInfoClass * FI, const char *Message), (FI, Message), FWD, GUI) \
    X(127, GetAsyncInputString, bool, (VrnMdlrFuncInfoClass * FI, const char *Title, char **InOut),                    \
      (FI, Title, InOut), FWD, GUI)                                                                                    \
    X(128, GetAsyncInputDirectory, bool, (VrnMdlrFuncInfoClass * FI, const char *Title, char **Out), (FI, Title, Out), \
      FWD, GUI)                                                                                                        \
    X(129, GetAsyncInputSymbol, bool, (VrnMdlrFuncInfoClass * FI, int *Symbol, char **Font), (FI, Symbol, Font), FWD,  \
      GUI)                                                                                                             \
    X(130, GetAsyncInputFileName, bool,                                                                                \
      (VrnMdlrFuncInfoClass * FI, const char *Title, const char *Filter, char **Out), (FI, Title, Filter, Out), FWD,   \
      GUI)                                                                                                             \
    X(131, GetAsyncInputReal, bool, (VrnMdlrFuncInfoClass * FI, const char *Title, const char *Prompt, double *Out),   \
      (FI, Title, Prompt, Out), FWD, GUI)                                                                              \
    X(132, GetAsyncInputPoint, bool,                                                                                   \
      (VrnMdlrFuncInfoClass * FI, const char *Title, const char *Prompt, VrnRType *Out), (FI, Title, Prompt, Out),     \
      FWD, GUI)                                                                                                        \
    X(133, GetAsyncInputColor, bool, (VrnMdlrFuncInfoClass * FI, int *Red, int *Green, int *Blue),                     \
      (FI, Red, Green, Blue), FWD, GUI)                                                                                \
    X(134, GetAsyncInputMapColor, bool, (VrnMdlrFuncInfoClass * FI, VrnDspColorMapStruct * Map), (FI, Map), OWN, GUI)  \
    X(135, GetMapColorRGBFromFloat, unsigned char *,                                                                   \
      (VrnMdlrFuncInfoClass * FI, VrnDspColorMapStruct * Map, double Value), (FI, Map, Value), FWD, GUI)               \
    X(136, GetMapColorBarAsPolys, IPObjectStruct *,                                                                    \
      (VrnMdlrFuncInfoClass * FI, VrnDspColorMapStruct * Map, int Count), (FI, Map, Count), FWD, GUI)                  \
    X(137, CallFunctionById, void, (VrnMdlrFuncInfoClass * FI, int FuncId, const char *Name, bool WithoutButtons),     \
      (FI, FuncId, Name, WithoutButtons), FWD, GUI)                                                                    \
    X(138, GetFuncTableByFuncId, VrnMdlrFuncTableStruct *, (VrnMdlrFuncInfoClass * FI, int FuncId), (FI, FuncId), FWD, \
      CORE)                                                                                                            \
    X(139, GetFuncTableByStrId, VrnMdlrFuncTableStruct *, (VrnMdlrFuncInfoClass * FI, const char *StrId), (FI, StrId), \
      BARE, CORE)                                                                                                      \
    X(140, VerifyCurveDomain, bool,                                                                                    \
      (VrnMdlrFuncInfoClass * FI, const char *FuncName, const CagdCrvStruct *Crv, double T, bool Interior),            \
      (FI, FuncName, Crv, T, Interior), FWD, CORE)                                                                     \
    X(141, VerifySurfaceDomain, bool,                                                                                  \
      (VrnMdlrFuncInfoClass * FI, const char *FuncName, const CagdSrfStruct *Srf, double U, double V, bool Interior),  \
      (FI, FuncName, Srf, U, V, Interior), FWD, CORE)                                                                  \
    X(142, ParseExplicitPolyForm, MvarMVStruct *, (VrnMdlrFuncInfoClass * FI, int Dim, const char *Text),              \
      (FI, Dim, Text), FWD, CORE)                                                                                      \
    X(143, CreateAndRunNewThread, VrnMdlrThread *,                                                                     \
      (VrnMdlrFuncInfoClass * FI, bool Joinable, VrnMdlrThreadFuncType Func), (FI, Joinable, Func), FWD, CORE)         \
    X(144, CreateAndRunNewThreadWithParams, VrnMdlrThread *,                                                           \
      (VrnMdlrFuncInfoClass * FI, bool Joinable, VrnMdlrThreadUserFuncType Func, void *Param),                         \
      (FI, Joinable, Func, Param), FWD, CORE)                                                                          \
    X(145, TestDestroyThread, bool, (VrnMdlrFuncInfoClass * FI, VrnMdlrThread * Thread), (FI, Thread), FWD, CORE)      \
    X(146, StopThread, void, (VrnMdlrFuncInfoClass * FI, VrnMdlrThread * Thread), (FI, Thread), FWD, CORE)             \
    X(147, TriggerModelingFunc, void, (VrnMdlrFuncInfoClass * FI, int Event), (FI, Event), FWD, CORE)                  \
    X(148, TriggerActiveModelingFunc, int, (VrnMdlrFuncInfoClass * FI, int Event), (FI, Event), FWD, GUI)

#endif /* VRN_MDLR_CALL_BACK_SIGS_H */
