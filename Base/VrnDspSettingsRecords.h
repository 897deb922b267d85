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

/* Configuration record, 160 bytes. Panel labels in the comments.           */
struct VrnDspConfigPropsStruct {
    VrnDspRGBAStruct High1, High2, High3; /* highlight colours, levels 1-3 */
    VrnDspRGBAStruct Slct1, Slct2, Slct3; /* selection colours */
    unsigned char Pad30[2];
    uint32_t PickGeomTypes; /* bit t-1: kernel type t selectable */
    uint32_t PickNodeKinds; /* Geom, Camera, Light, Axes, Grid, ... */
    unsigned char AutoHighlight; /* "Auto highlight" */
    unsigned char AutoUpdate; /* "Auto update" of dependents */
    unsigned char Flag42; /* no panel control */
    unsigned char MoveOnDrag; /* "Move on drag" */
    unsigned char HighlightSelection;
    unsigned char SelectHidden; /* "Selection On Hidden Objects" */
    unsigned char ShowSelectionInTree;
    unsigned char Pad47;
    int32_t CollapseOnLoad; /* "Collapse on load:" */
    unsigned char Pad52[4];
    double Value56; /* no panel control */
    double CtrlMinSize; /* "Minimal Size:" */
    double CtrlTransparency; /* "Transparency level:" */
    double CtrlRelTess; /* "Relative Tesselation:" */
    double PickTolerance; /* "Selection distance:" */
    unsigned char FullScrnOpenPanels;
    unsigned char FullScrnUpdateWin;
    unsigned char Pad98[2];
    int32_t FullScrnScreenIndex; /* "Display Screen Index:" */
    unsigned char CtrlAxisParallel;
    unsigned char CtrlHideOnStart;
    unsigned char CtrlImmediateUpdate;
    unsigned char Pad107[5];
    double TolSubdiv;
    double TolNumeric;
    double TolStepSize;
    double CameraTransitionSteps;
    unsigned char GenerateScriptCode;
    unsigned char AddObjectsHidden;
    unsigned char DeleteFromScript;
    unsigned char AutoSaveScript;
    int32_t InterpType; /* 1 the kernel's own interpreter */
    int32_t CtrlShape; /* 0 cube, 1 sphere */
    unsigned char Pad156[4];
};

/* Grid-and-shadow record, 288 bytes.                                       */
struct VrnDspGridShadowPropsStruct {
    unsigned char Relative;
    unsigned char FixedSizeOn; /* "Fixed Size:" */
    unsigned char Pad2[6];
    double FixedSize;
    double Transparency;
    unsigned char PlaneXY, PlaneXZ, PlaneYZ;
    unsigned char Pad27[5];
    double RectXY[6], RectXZ[6], RectYZ[6]; /* corner A, corner B */
    double TransYZ, TransXZ, TransXY;
    VrnDspRGBAStruct ClrXY, ClrYZ, ClrXZ;
    VrnDspRGBAStruct ShadowXY, ShadowYZ, ShadowXZ;
    unsigned char Pad230[2];
    double TransStep; /* also the grid-line spacing */
    double RotateStep;
    double ScaleStepFactor; /* ScaleFactor ^ (1 / ScaleSteps) */
    double ScaleFactor;
    int32_t ScaleSteps;
    VrnDspRGBAStruct GridClr;
    unsigned char DrawGrid;
    unsigned char Pad274[2];
    int32_t GridMajorPeriod;
    unsigned char SnapToGrid;
    unsigned char ShadowsFromLights; /* the panel shows it inverted */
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
static_assert(offsetof(VrnDspConfigPropsStruct, PickGeomTypes) == 32);
static_assert(offsetof(VrnDspConfigPropsStruct, PickNodeKinds) == 36);
static_assert(offsetof(VrnDspConfigPropsStruct, AutoHighlight) == 40);
static_assert(offsetof(VrnDspConfigPropsStruct, ShowSelectionInTree) == 46);
static_assert(offsetof(VrnDspConfigPropsStruct, CollapseOnLoad) == 48);
static_assert(offsetof(VrnDspConfigPropsStruct, Value56) == 56);
static_assert(offsetof(VrnDspConfigPropsStruct, PickTolerance) == 88);
static_assert(offsetof(VrnDspConfigPropsStruct, FullScrnOpenPanels) == 96);
static_assert(offsetof(VrnDspConfigPropsStruct, FullScrnScreenIndex) == 100);
static_assert(offsetof(VrnDspConfigPropsStruct, CtrlAxisParallel) == 104);
static_assert(offsetof(VrnDspConfigPropsStruct, TolSubdiv) == 112);
static_assert(offsetof(VrnDspConfigPropsStruct, CameraTransitionSteps) == 136);
static_assert(offsetof(VrnDspConfigPropsStruct, GenerateScriptCode) == 144);
static_assert(offsetof(VrnDspConfigPropsStruct, InterpType) == 148);
static_assert(offsetof(VrnDspConfigPropsStruct, CtrlShape) == 152);

static_assert(sizeof(VrnDspGridShadowPropsStruct) == 288);
static_assert(offsetof(VrnDspGridShadowPropsStruct, FixedSize) == 8);
static_assert(offsetof(VrnDspGridShadowPropsStruct, Transparency) == 16);
static_assert(offsetof(VrnDspGridShadowPropsStruct, PlaneXY) == 24);
static_assert(offsetof(VrnDspGridShadowPropsStruct, RectXY) == 32);
static_assert(offsetof(VrnDspGridShadowPropsStruct, RectXZ) == 80);
static_assert(offsetof(VrnDspGridShadowPropsStruct, RectYZ) == 128);
static_assert(offsetof(VrnDspGridShadowPropsStruct, TransYZ) == 176);
static_assert(offsetof(VrnDspGridShadowPropsStruct, TransXY) == 192);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ClrXY) == 200);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ShadowXZ) == 225);
static_assert(offsetof(VrnDspGridShadowPropsStruct, TransStep) == 232);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ScaleStepFactor) == 248);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ScaleSteps) == 264);
static_assert(offsetof(VrnDspGridShadowPropsStruct, GridClr) == 268);
static_assert(offsetof(VrnDspGridShadowPropsStruct, DrawGrid) == 273);
static_assert(offsetof(VrnDspGridShadowPropsStruct, GridMajorPeriod) == 276);
static_assert(offsetof(VrnDspGridShadowPropsStruct, SnapToGrid) == 280);
static_assert(offsetof(VrnDspGridShadowPropsStruct, ShadowsFromLights) == 281);

static_assert(sizeof(VrnDspAxesPropsStruct) == 16);
static_assert(offsetof(VrnDspAxesPropsStruct, Scale) == 8);
static_assert(sizeof(VrnDspMouseSensePropsStruct) == 32);
static_assert(offsetof(VrnDspMouseSensePropsStruct, SensitivityMode) == 24);

/* Write the defaults into every field and zero the padding; return Rec.    */
VrnDspConfigPropsStruct *VrnDspConfigPropsInit(VrnDspConfigPropsStruct *Rec);
VrnDspGridShadowPropsStruct *VrnDspGridShadowPropsInit(VrnDspGridShadowPropsStruct *Rec);
VrnDspAxesPropsStruct *VrnDspAxesPropsInit(VrnDspAxesPropsStruct *Rec);
VrnDspMouseSensePropsStruct *VrnDspMouseSensePropsInit(VrnDspMouseSensePropsStruct *Rec);

/* The node-kind bits the configuration keeps after reading a stored record. */
#define VRN_DSP_PICK_NODE_KINDS_MASK 0x4ba

#endif /* VRN_DSP_SETTINGS_RECORDS_H */
