/* Display variables, draw switches and the drawer hook. */
#include "ig/ig_internal.h"
#include "vorn/ig_lib.h"

// Holds the display variables and draw switches as plain globals, saves, restores and clears the
// switches as a group, and passes objects to the one registered drawer. The group operations go
// through DrawFlags, a table of pointers in the field order of IGDrawFlagsStruct, so a new switch
// has to enter the struct, the table and IG_NUM_DRAW_FLAGS together. Until a drawer is registered,
// DrawPoly does nothing.
int IGGlblFourPerFlat = 1;
VrnRType IGGlblNormalSize = 0.1;
int IGGlblLineWidth = 1;
int IGGlblNumOfIsolines[3] = {10, 10, 10};
VrnRType IGGlblPlgnFineness = 1.0;
VrnRType IGGlblPllnFineness = 1.0;
VrnRType IGGlblRelLowresFineNess = 1.0;
int IGGlblPolygonOptiApprox = 0;
int IGGlblPolylineOptiApprox = 0;
int IGGlblShadingModel = 3;
int IGGlblPolygonStrips = 0;
int IGGlblFlipNormalOrient = 0;
VrnMatType IGGlblCrntViewMat = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

int IGGlblDrawPNormal = 0;
int IGGlblDrawVNormal = 0;
int IGGlblDrawInternal = 0;
int IGGlblDrawSurfaceKnotLns = 0;
int IGGlblDrawPolygons = 1;
int IGGlblDrawStyle = IG_DRAW_STYLE_SOLID;
int IGGlblDrawSurfaceBndry = 0;
int IGGlblDrawSurfaceContours = 0;
int IGGlblDrawSurfaceDiscont = 0;
int IGGlblDrawSurfaceIsophotes = 0;
int IGGlblDrawSurfaceMesh = 0;
int IGGlblDrawSurfacePoly = 0;
int IGGlblDrawSurfaceSilh = 0;
int IGGlblDrawSurfaceWire = 0;
int IGGlblDrawSurfaceOrient = 0;

/* The switches in their saving order, matching IGDrawFlagsStruct. */
static int *const DrawFlags[IG_NUM_DRAW_FLAGS] = {
    &IGGlblDrawPNormal,          &IGGlblDrawVNormal,         &IGGlblDrawInternal,
    &IGGlblDrawSurfaceKnotLns,   &IGGlblDrawPolygons,        &IGGlblDrawStyle,
    &IGGlblDrawSurfaceBndry,     &IGGlblDrawSurfaceContours, &IGGlblDrawSurfaceDiscont,
    &IGGlblDrawSurfaceIsophotes, &IGGlblDrawSurfaceMesh,     &IGGlblDrawSurfacePoly,
    &IGGlblDrawSurfaceSilh,      &IGGlblDrawSurfaceWire,     &IGGlblDrawSurfaceOrient};

// Saving and restoring walk the struct as a run of ints starting at DrawPNormal. This check stops
// a build where the field count and the table size differ, but it cannot notice two fields in the
// wrong order.
static_assert(sizeof(IGDrawFlagsStruct) == IG_NUM_DRAW_FLAGS * sizeof(int), "one int per switch");

void IGSaveDrawFlags(IGDrawFlagsStruct *Flags)
{
    int *Dst = &Flags->DrawPNormal;
    for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
        Dst[i] = *DrawFlags[i];
}

void IGRestoreDrawFlags(const IGDrawFlagsStruct *Flags)
{
    const int *Src = &Flags->DrawPNormal;
    for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
        *DrawFlags[i] = Src[i];
}

// This is not a return to the starting values: IGGlblDrawPolygons, for one, starts at 1 and
// becomes 0 here. Save the flags first if they are needed again.
void IGClearDrawFlags(void)
{
    for (int i = 0; i < IG_NUM_DRAW_FLAGS; i++)
        *DrawFlags[i] = 0;
}

static IGDrawPolyFuncType GlblDrawPolyFunc = NULL;

// Returns the previous drawer so that the caller can put it back later; passing NULL turns drawing
// off.
IGDrawPolyFuncType IGDSetDrawPolyFunc(IGDrawPolyFuncType Func)
{
    IGDrawPolyFuncType Old = GlblDrawPolyFunc;
    GlblDrawPolyFunc = Func;
    return Old;
}

void vorn_ig::DrawPoly(IPObjectStruct *PObj)
{
    if (PObj != NULL && GlblDrawPolyFunc != NULL)
        GlblDrawPolyFunc(PObj);
}
