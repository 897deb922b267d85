/*****************************************************************************
* Basic definitions shared by the host and the plug-ins.                     *
*                                                                            *
* VrnMdlrGenericEventStruct is the record a plug-in allocates on the heap    *
* and hands to the host's PushGenericEvent; from then on the host owns it.   *
* Its layout is shared by value with every plug-in.                          *
*****************************************************************************/
#ifndef VRN_DSP_BASIC_DEFS_H
#define VRN_DSP_BASIC_DEFS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#define VRN_MDLR_GENERIC_EVENT_MAX_SIZE 2000
/* Generic-event kinds that may have a processor: 0 to this bound - 1.       */
#define VRN_MDLR_GENERIC_EVENT_NUM_KINDS 300

/* The configuration record GetConfigProps hands out holds the three reals */
/* of "Tolerances Control" (subdivision, numeric, step size) from this byte. */
#define VRN_MDLR_CONFIG_TOLERANCES_OFFSET 112
/* ... and the selection distance (a double) from this byte.                */
#define VRN_MDLR_CONFIG_SELECT_DISTANCE_OFFSET 88

/* The object display-property record GetDefaultOGLProps and             */
/* GetObjectOGLProps hand out holds, from these bytes, the static values  */
/* of "RelPgnFnns" (a double), "PgnOAprx" and "IgnrTrns" (one byte each,  */
/* 0 or 1).                                                                 */
#define VRN_DSP_OBJ_PROP_REL_PGN_FNNS_OFFSET 2272
#define VRN_DSP_OBJ_PROP_PGN_O_APRX_OFFSET 5008
#define VRN_DSP_OBJ_PROP_IGNR_TRNS_OFFSET 5136

/* "No new value" for the get-and-set accessors of single display settings. */
#define VRN_DSP_NO_NEW_VALUE 2.14730106e30

struct VrnMdlrGenericEventStruct {
    int32_t Type;
    int32_t SubIndex;
    unsigned char Data[VRN_MDLR_GENERIC_EVENT_MAX_SIZE];

    /* Copies DataSize bytes of EventData. A payload of the full size or     */
    /* more would not fit: it is refused, the data stays zeroed and the      */
    /* kind becomes -1, which no processor serves, so the event is dropped. */
    VrnMdlrGenericEventStruct(int EventType, const void *EventData, int DataSize)
        : Type(EventType), SubIndex(-1), Data{}
    {
        if (DataSize < 0 || DataSize >= VRN_MDLR_GENERIC_EVENT_MAX_SIZE) {
            Type = -1;
            return;
        }
        if (EventData != nullptr && DataSize > 0)
            std::memcpy(Data, EventData, static_cast<std::size_t>(DataSize));
    }
};

static_assert(sizeof(VrnMdlrGenericEventStruct) == 8 + VRN_MDLR_GENERIC_EVENT_MAX_SIZE,
              "generic event record layout is shared with plug-ins");

/* What a plug-in's key handler receives: the program's key code, the key  */
/* event's character, the modifier bits (1 Alt, 2 Control, 4 Shift, 8 Tab) */
/* and the data the handler was pushed with.                                */
struct VrnMdlrKeyEventStruct {
    int KeyCode;
    uint16_t Char;
    int Modifiers;
    void *Data;
};

struct IPObjectStruct;
struct IPPolygonStruct;
namespace gr {
class OglWindow;
}

/* What a plug-in's mouse handler receives, valid during the call only.     */
/* X, Y: the pointer in the view's normalised device coordinates; Point:   */
/* the hit point, else where the pick ray crosses z = 0; UV: the hit's     */
/* parameters when it has any (else NULL); ViewMat: the view's view-times- */
/* projection matrix, InvViewMat its inverse when HasInverse is 1 (only    */
/* without a hit). EventType: the button code (1 left down, 2 left up, 4   */
/* middle down, 8 middle up, 16 right down, 32 right up, 64 any other).    */
struct VrnMdlrMouseEventStruct {
    double X, Y;
    double *Point;
    double SensPoint[3];
    float *UV;
    IPObjectStruct *Object;
    IPPolygonStruct *Polygon;
    double ViewMat[4][4];
    double InvViewMat[4][4];
    int HasInverse;
    int Modifiers;
    int EventType;
    gr::OglWindow *View;
    void *Owner;
    int Reserved;
};

/* The result of a pick at a screen position (slot 83 returns one by      */
/* value): all zero when nothing with a kernel object was hit.             */
struct IPObjectStruct;
struct VrnMdlrPickResultStruct {
    IPObjectStruct *Obj; /* The host's object. */
    int Element; /* The polygon picked, when the pick names one. */
    unsigned char Flag; /* 1: the hit lies on a polyline. */
    double Position[3];
    double Params[3]; /* T, UV or UVW; the rest 0. */
};

/* The hand-tracking record: the data of generic events of kinds 3 and 4,  */
/* up to ten entries (hands or cursors). The producer fills Pos, Type,     */
/* Angle, NumOfEvents, SpatialUIState and HandsSwapped; its completion     */
/* step the object-space, screen, snapped and picked positions; the host,  */
/* before each handler, HandlerData and the cursor and subtitle objects.   */
#define VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS 10
#define VRN_MDLR_SPATIAL_NO_CURSOR 16
struct VrnMdlrSpatialMMouseEventStruct {
    /* The producer's normalised interaction space. */
    double Pos[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS][3];
    /* The entries' screen positions, -1 .. 1 across the active view. */
    double ScrnX[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS];
    double ScrnY[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS];
    /* The entries in object space, and rounded to the translation step. */
    double ObjPos[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS][3];
    double SnapObjPos[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS][3];
    double Angle[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS]; /* Degrees. */
    /* Gesture codes: 1 grab, 2 hover, 3 hold or drag, 4 Apply, 5 Cancel, */
    /* 6 OK, ..., 16 no hand (no cursor).                                   */
    int32_t Type[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS];
    IPObjectStruct *CursorObj[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS]; /* The host's. */
    IPObjectStruct *SubtitleObj[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS];
    /* The pick at each entry's screen position. */
    VrnMdlrPickResultStruct PickResult[VRN_MDLR_SPATIAL_MMOUSE_MAX_NUM_EVENTS];
    int32_t NumOfEvents;
    /* The sender's option bytes (the spatial interface's state): 0 axis  */
    /* lock, 1 the snapped positions, 2 the receiver's second mode (the   */
    /* picked points as positions); NULL reads as all clear.               */
    const unsigned char *SpatialUIState;
    /* The receiving handler's data word (the integer it was pushed with). */
    intptr_t HandlerData;
    /* Entries 0 and 1 hold the first user's hands the other way round.   */
    unsigned char HandsSwapped;
};
static_assert(sizeof(VrnMdlrPickResultStruct) == 64 && offsetof(VrnMdlrSpatialMMouseEventStruct, ObjPos) == 400 &&
                  offsetof(VrnMdlrSpatialMMouseEventStruct, SnapObjPos) == 640 &&
                  offsetof(VrnMdlrSpatialMMouseEventStruct, Type) == 960 &&
                  offsetof(VrnMdlrSpatialMMouseEventStruct, CursorObj) == 1000 &&
                  sizeof(VrnMdlrSpatialMMouseEventStruct) < VRN_MDLR_GENERIC_EVENT_MAX_SIZE,
              "the spatial record fits a generic event's data");

#endif /* VRN_DSP_BASIC_DEFS_H */
