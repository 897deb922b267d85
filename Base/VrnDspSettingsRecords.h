/*****************************************************************************
* The settings records of the main window. Their byte layout is a file       *
* format (hex text in the GUI configuration and scene files) and is shared   *
* with plug-ins by pointer: little-endian integers, IEEE doubles, fixed      *
* offsets (checked below), padding named and zeroed by the Init functions.   *
*****************************************************************************/
#ifndef VRN_DSP_SETTINGS_RECORDS_H
#define VRN_DSP_SETTINGS_RECORDS_H

#include <cstddef>
#include <cstdint>

#include "VrnDspRGBA.h"
#include "vrndspbasicdefs.h"

/* Configuration record, 160 bytes. Panel labels in the comments.           */
struct VrnDspConfigPropsStruct {
    VrnDspRGBAStruct High1, High2, High3; /* highlight colours, levels 1-3 */
    VrnDspRGBAStruct Slct1, Slct2, Slct3; /* selection colours */
    unsigned char Pad30[2];
    uint32_t SlctGeomTypes; /* bit t-1: kernel type t selectable */
    uint32_t SlctObjKinds; /* Geom, Camera, Light, Axes, Grid, ... */
    unsigned char AutoHglt; /* "Auto highlight" */
    unsigned char DpndAutoUpdate; /* "Auto update" of dependents */
    unsigned char CamViewSync; /* no panel control */
    unsigned char MoveOnDrag; /* "Move on drag" */
    unsigned char HgltSelection;
    unsigned char SlctHidden; /* "Selection On Hidden Objects" */
    unsigned char ShowSlctInTree;
    unsigned char Pad47;
    int32_t CollapseChildren; /* "Collapse on load:" */
    unsigned char Pad52[4];
    double AuxReal; /* no panel control */
    double CtrlrMinSize; /* "Minimal Size:" */
    double CtrlrTransp; /* "Transparency level:" */
    double CtrlrRelTess; /* "Relative Tesselation:" */
    double SlctDistance; /* "Selection distance:" */
    unsigned char FSOpenPanels;
    unsigned char FSUpdateWin;
    unsigned char Pad98[2];
    int32_t FSDisplayIndex; /* "Display Screen Index:" */
    unsigned char CtrlrAxisParallel;
    unsigned char CtrlrHideOnStart;
    unsigned char CtrlrImmediateUpd;
    unsigned char Pad107[5];
    double TolSubdiv;
    double TolNumeric;
    double TolStepSize;
    double CamTransSteps;
    unsigned char GenScriptCode;
    unsigned char AddObjHidden;
    unsigned char DelObjFromScript;
    unsigned char AutoSaveScript;
    int32_t InterpType; /* 1 the kernel's own interpreter */
    int32_t CtrlrShape; /* 0 cube, 1 sphere */
    unsigned char Pad156[4];
};

/* Grid-and-shadow record, 288 bytes.                                       */
struct VrnDspGridShadowPropsStruct {
    unsigned char Relative;
    unsigned char FixedSize; /* "Fixed Size:" */
    unsigned char Pad2[6];
    double PlaneSize;
    double Transparency;
    unsigned char PlaneOn[3]; /* XY, XZ, YZ */
    unsigned char Pad27[5];
    double PlaneRect[3][6]; /* XY, XZ, YZ: corner A, corner B */
    double PlaneOffset[3]; /* of the YZ plane along x, XZ along y, XY along z */
    /* Note the colours' own order of the planes.                           */
    VrnDspRGBAStruct PlaneColor[3]; /* XY, YZ, XZ */
    VrnDspRGBAStruct ShadowColor[3]; /* XY, YZ, XZ */
    unsigned char Pad230[2];
    double TransStep; /* also the grid-line spacing */
    double RotateStep;
    double ScalePerStep; /* ScaleTarget ^ (1 / ScaleSteps) */
    double ScaleTarget;
    int32_t ScaleSteps;
    VrnDspRGBAStruct GridColor;
    unsigned char HighlightLines;
    unsigned char Pad274[2];
    int32_t HighlightEvery;
    unsigned char SnapToGrid;
    unsigned char LightShadows; /* the panel shows it inverted */
    unsigned char Pad282[6];
};

/* Axes record, 16 bytes.                                                   */
struct VrnDspAxesPropsStruct {
    int32_t AxesIndex;
    unsigned char Visible;
    unsigned char Pad5[3];
    double Scale;
};

/* Mouse-sensitivity record, 32 bytes.                                      */
struct VrnDspMouseSensePropsStruct {
    double Sensitivity;
    double WheelSensitivity;
    double AltSensitivity;
    unsigned char SensitivityMode;
    unsigned char Pad25[7];
};

static_assert(sizeof(VrnDspConfigPropsStruct) == 160);
static_assert(offsetof(VrnDspConfigPropsStruct, Slct3) == 25);
static_assert(offsetof(VrnDspConfigPropsStruct, SlctGeomTypes) == 32);
static_assert(offsetof(VrnDspConfigPropsStruct, SlctObjKinds) == 36);
static_assert(offsetof(VrnDspConfigPropsStruct, AutoHglt) == 40);
static_assert(offsetof(VrnDspConfigPropsStruct, ShowSlctInTree) == 46);
static_assert(offsetof(VrnDspConfigPropsStruct, CollapseChildren) == 48);
static_assert(offsetof(VrnDspConfigPropsStruct, AuxReal) == 56);
static_assert(offsetof(VrnDspConfigPropsStruct, SlctDistance) == VRN_MDLR_CONFIG_SELECT_DISTANCE_OFFSET);
static_assert(offsetof(VrnDspConfigPropsStruct, FSOpenPanels) == 96);
static_assert(offsetof(VrnDspConfigPropsStruct, FSDisplayIndex) == 100);
static_assert(offsetof(VrnDspConfigPropsStruct, CtrlrAxisParallel) == 104);
static_assert(offsetof(VrnDspConfigPropsStruct, TolSubdiv) == VRN_MDLR_CONFIG_TOLERANCES_OFFSET);
static_assert(offsetof(VrnDspConfigPropsStruct, CamTransSteps) == 136);
static_assert(offsetof(VrnDspConfigPropsStruct, GenScriptCode) == 144);
static_assert(offsetof(VrnDspConfigPropsStruct, InterpType) == 148);
static_assert(offsetof(VrnDspConfigPropsStruct, CtrlrShape) == 152);

static_assert(sizeof(VrnDspGridShadowPropsStruct) == 288);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneSize) == 8);
static_assert(offsetof(VrnDspGridShadowPropsStruct, Transparency) == 16);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneOn) == 24);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneRect) == 32);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneRect[1]) == 80);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneRect[2]) == 128);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneOffset) == 176);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneColor) == 200);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ShadowColor) == 215);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ShadowColor[2]) == 225);
static_assert(offsetof(VrnDspGridShadowPropsStruct, TransStep) == 232);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ScalePerStep) == 248);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ScaleSteps) == 264);
static_assert(offsetof(VrnDspGridShadowPropsStruct, GridColor) == 268);
static_assert(offsetof(VrnDspGridShadowPropsStruct, HighlightLines) == 273);
static_assert(offsetof(VrnDspGridShadowPropsStruct, HighlightEvery) == 276);
static_assert(offsetof(VrnDspGridShadowPropsStruct, SnapToGrid) == 280);
static_assert(offsetof(VrnDspGridShadowPropsStruct, LightShadows) == 281);

static_assert(sizeof(VrnDspAxesPropsStruct) == 16);
static_assert(offsetof(VrnDspAxesPropsStruct, Scale) == 8);
static_assert(sizeof(VrnDspMouseSensePropsStruct) == 32);
static_assert(offsetof(VrnDspMouseSensePropsStruct, SensitivityMode) == 24);

/* Write the defaults into every field and zero the padding; return Rec.    */
VrnDspConfigPropsStruct *VrnDspConfigPropsInit(VrnDspConfigPropsStruct *Rec);
VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsInit(VrnDspGridShadowPropsStruct *Rec);
VrnDspAxesPropsStruct *VrnDspAxesPropsInit(VrnDspAxesPropsStruct *Rec);
VrnDspMouseSensePropsStruct *VrnDspMouseSensePropsInit(VrnDspMouseSensePropsStruct *Rec);

/* A record read from text: every number outside its range (NaN, negative */
/* factors and sizes, unknown enumerations) takes its default; a mouse     */
/* factor of 0 stays, the views refuse it. Returns Rec.                    */
VrnDspConfigPropsStruct *VrnDspConfigPropsSanitize(VrnDspConfigPropsStruct *Rec);
VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsSanitize(VrnDspGridShadowPropsStruct *Rec);
VrnDspAxesPropsStruct *VrnDspAxesPropsSanitize(VrnDspAxesPropsStruct *Rec);
VrnDspMouseSensePropsStruct *VrnDspMouseSensePropsSanitize(VrnDspMouseSensePropsStruct *Rec);

/* The node-kind bits the configuration keeps after reading a stored record. */
#define VRN_DSP_PICK_NODE_KINDS_MASK 0x4ba

#endif /* VRN_DSP_SETTINGS_RECORDS_H */
