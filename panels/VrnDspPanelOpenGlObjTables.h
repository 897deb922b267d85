/*****************************************************************************
* The widgets of the render-options panel by window id: its check boxes,  *
* real fields and colour swatches, each with the display property it      *
* edits and the property id a change applies.                             *
*****************************************************************************/
#ifndef VRN_DSP_PANEL_OPEN_GL_OBJ_TABLES_H
#define VRN_DSP_PANEL_OPEN_GL_OBJ_TABLES_H

#include "VrnDspOglProps.h"

/* Prop points to a member, not to a value, so one table row serves any property set it is applied
   to with the .* or ->* operator. Id is the widget and ApplyId the property, with no fixed offset
   between the two. */
struct VrnDspObjBoxStruct {
    int Id;
    const char *Label;
    VrnDspAnimatableBoolClass VrnDspOglObjPropsStruct::*Prop;
    int ApplyId;
};

/* Rows are filled by position, and the four doubles in the middle would compile in any order, so a
   swap silently changes the limits or steps. The first row reads: values from 0 to 1, steps 0.001
   and 0.005, 7 characters, property id 18. */
struct VrnDspObjRealStruct {
    int Id;
    VrnDspAnimatableRealClass VrnDspOglObjPropsStruct::*Prop;
    double Min, Max, Small, Large;
    int Chars, ApplyId;
};

/* Swatch 17001 + i.                                                          */
struct VrnDspObjSwatchStruct {
    const char *Label;
    VrnDspAnimatableRGBAClass VrnDspOglObjPropsStruct::*Prop;
    int Chars, ApplyId;
};

/* The kernel's infinity, the open end of ranges.                           */
inline constexpr double GlblObjInfinity = 2.3197171528332553e25;

using ObjP = VrnDspOglObjPropsStruct;

/* DrwFFace and DrwBFace share property id 19, so a search by ApplyId alone cannot tell them apart.
   No other property id occurs twice in the three tables, and no widget id does. */
inline const VrnDspObjBoxStruct GlblObjBoxes[] = {
    {17052, " : ", &ObjP::DrwPgns, 39},       {17037, "Solid", &ObjP::DrwSolid, 22},
    {17038, "", &ObjP::DrwWrfrm, 20},         {17045, "", &ObjP::DrwPts, 21},
    {17041, "Front", &ObjP::DrwFFace, 19},    {17040, "Back", &ObjP::DrwBFace, 19},
    {17058, "", &ObjP::DrwSIsos, 40},         {17059, "", &ObjP::DrwCtMsh, 38},
    {17063, "Poles", &ObjP::ClipPoles, 30},   {17064, "Srfs\nOnly", &ObjP::SrfsOnly, 31},
    {17066, "Orient", &ObjP::DrwOrient, 32},  {17053, "", &ObjP::DrwBndry, 41},
    {17050, "", &ObjP::DrwShdw, 27},          {17051, "Rflct", &ObjP::DrwRflctn, 28},
    {17054, "", &ObjP::DrwSilh, 42},          {17055, "", &ObjP::DrwDiscnt, 43},
    {17056, "Intrn", &ObjP::DrwIEdge, 36},    {17061, "", &ObjP::DrwCont, 44},
    {17060, "", &ObjP::DrwIsoph, 45},         {17057, "", &ObjP::DrwKnotLns, 37},
    {17042, "", &ObjP::DrwVNrml, 33},         {17043, "", &ObjP::DrwPNrml, 34},
    {17044, "Reverse", &ObjP::RvrsNrml, 35},  {17046, "", &ObjP::DrwBBox, 23},
    {17048, "Shaded", &ObjP::DrwBBSolid, 25}, {17047, "Wire", &ObjP::DrwBBWrfrm, 24},
    {17062, "", &ObjP::BtrBlndng, 70},
};

/* GlblObjInfinity stands for an open limit, while lower ends such as 1e-10, 1e-9 and 0.01 keep
   zero and negative numbers out of their rows. RelNLen is open at both ends and so may be
   negative. */
inline const VrnDspObjRealStruct GlblObjReals[] = {
    {17017, &ObjP::ObjTransp, 0, 1, 0.001, 0.005, 7, 18},
    {17080, &ObjP::SpclPwr, 1, 128, 0.05, 0.25, 6, 68},
    {17081, &ObjP::SpclInt, 0, 1, 0.001, 0.005, 6, 69},
    {17021, &ObjP::RelNumIsosU, 0, GlblObjInfinity, 1, 1, 4, 49},
    {17022, &ObjP::RelNumIsosV, 0, GlblObjInfinity, 1, 1, 4, 50},
    {17023, &ObjP::RelNumIsosW, 0, GlblObjInfinity, 1, 1, 4, 51},
    {17025, &ObjP::RelPlnZOff, 1e-10, GlblObjInfinity, 0.00001, 0.0001, 6, 53},
    {17026, &ObjP::RelPgnFnns, 1e-9, GlblObjInfinity, 0.00001, 0.0001, 6, 54},
    {17024, &ObjP::RelPlnFnns, 1e-9, GlblObjInfinity, 0.00001, 0.0001, 6, 52},
    {17027, &ObjP::CntrsXDir, -1e30, 1e30, 0.01, 0.1, 4, 55},
    {17028, &ObjP::CntrsYDir, -1e30, 1e30, 0.01, 0.1, 4, 56},
    {17029, &ObjP::CntrsZDir, -1e30, 1e30, 0.01, 0.1, 4, 57},
    {17030, &ObjP::CntrsNum, 0, 1e30, 0, 1, 4, 58},
    {17031, &ObjP::IsophXDir, -1e30, 1e30, 0.01, 0.1, 4, 59},
    {17032, &ObjP::IsophYDir, -1e30, 1e30, 0.01, 0.1, 4, 60},
    {17033, &ObjP::IsophZDir, -1e30, 1e30, 0.01, 0.1, 4, 61},
    {17034, &ObjP::IsophNum, 0, 1e30, 0, 1, 4, 62},
    {17019, &ObjP::RelNLen, -GlblObjInfinity, GlblObjInfinity, 0.01, 0.05, 7, 46},
    {17049, &ObjP::BBTransp, 0, 1, 0.001, 0.005, 7, 26},
    {17018, &ObjP::RelPtSize, 0, GlblObjInfinity, 0.001, 0.01, 7, 47},
    {17020, &ObjP::RelLnWidth, 0.01, GlblObjInfinity, 0.1, 1, 7, 48},
};

/* The widget id follows from the position, so rows cannot be moved or inserted freely: row 0 is
   17001, row 15 is 17016, and 17017 already belongs to a real field. The property id must be read
   from the row, since rows 0 and 1 hold 3 and 2 while row 2 holds 4. With fewer than sixteen rows
   the rest would get a null Label and Prop. */
inline const VrnDspObjSwatchStruct GlblObjSwatches[16] = {
    {"Plln/Backface", &ObjP::BFaceClr, 11, 3},
    {"Frontface", &ObjP::FFaceClr, 11, 2},
    {"BBox", &ObjP::BBClr, 6, 4},
    {"Vertex", &ObjP::VNrmlClr, 6, 5},
    {"Plane", &ObjP::PNrmlsClr, 6, 6},
    {"Boundary", &ObjP::BndryClr, 8, 7},
    {"Silhouette", &ObjP::SilhClr, 8, 8},
    {"Discont", &ObjP::DiscntClr, 8, 9},
    {"Points", &ObjP::PtsClr, 6, 10},
    {"Wire", &ObjP::WireClr, 6, 11},
    {"(Iso)Crvs", &ObjP::IsoSClr, 8, 12},
    {"Ctl Mesh", &ObjP::CtMshClr, 7, 13},
    {"Shadow", &ObjP::ShadowClr, 8, 14},
    {"Contours", &ObjP::ContoursClr, 8, 15},
    {"Isophotes", &ObjP::IsophotesClr, 8, 16},
    {"KnotLns", &ObjP::KnotLinesClr, 8, 17},
};

#endif /* VRN_DSP_PANEL_OPEN_GL_OBJ_TABLES_H */
