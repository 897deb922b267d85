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
/* of "RelPgnFnns" and "ObjTransp" (doubles), "PgnOAprx" and "IgnrTrns"  */
/* (one byte each, 0 or 1).                                                 */
#define VRN_DSP_OBJ_PROP_REL_PGN_FNNS_OFFSET 2272
#define VRN_DSP_OBJ_PROP_OBJ_TRANSP_OFFSET 1472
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

/* The data of generic events of kinds 3 and 4: the spatial cursors of     */
/* hand-tracking and depth-camera plug-ins, in model space, with a second */
/* position set and the sender's mode flags (three bytes, NULL: all clear).*/
/* The host fills the shape and subtitle of each cursor and the handler's */
/* first integer before every handler sees the record.                     */
struct IPObjectStruct;
#define VRN_MDLR_SPATIAL_MAX_CURSORS 10
#define VRN_MDLR_SPATIAL_NO_CURSOR 16
struct VrnMdlrSpatialInputStruct {
    unsigned char Reserved0[400];
    double Position[VRN_MDLR_SPATIAL_MAX_CURSORS][3];
    double Position2[VRN_MDLR_SPATIAL_MAX_CURSORS][3];
    double Angle[VRN_MDLR_SPATIAL_MAX_CURSORS]; /* Degrees. */
    int32_t Kind[VRN_MDLR_SPATIAL_MAX_CURSORS]; /* 16: no cursor. */
    IPObjectStruct *Shape[VRN_MDLR_SPATIAL_MAX_CURSORS]; /* The host's. */
    IPObjectStruct *Subtitle[VRN_MDLR_SPATIAL_MAX_CURSORS];
    /* What the first cursor points at: an object of the scene (NULL when  */
    /* none) and the point on it.                                           */
    IPObjectStruct *PickObj;
    double PickPoint[3];
    unsigned char Reserved2[1720 - 1000 - 2 * sizeof(IPObjectStruct *[VRN_MDLR_SPATIAL_MAX_CURSORS]) -
                            sizeof(IPObjectStruct *) - 3 * sizeof(double)];
    int32_t NumCursors;
    int32_t Reserved3;
    int32_t HandlerInt1;
    int32_t Swapped; /* The first two cursors are a left/right pair the other way. */
    const unsigned char *ModeFlags;
};
static_assert(offsetof(VrnMdlrSpatialInputStruct, Position2) == 640 &&
              offsetof(VrnMdlrSpatialInputStruct, Angle) == 880 && offsetof(VrnMdlrSpatialInputStruct, Kind) == 960 &&
              offsetof(VrnMdlrSpatialInputStruct, Shape) == 1000 &&
              offsetof(VrnMdlrSpatialInputStruct, NumCursors) == 1720 &&
              offsetof(VrnMdlrSpatialInputStruct, HandlerInt1) == 1728 &&
              sizeof(VrnMdlrSpatialInputStruct) <= VRN_MDLR_GENERIC_EVENT_MAX_SIZE);

#endif /* VRN_DSP_BASIC_DEFS_H */
