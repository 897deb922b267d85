/*****************************************************************************
* The transformation context and controller: the handle pressed chooses the  *
* transformation (rotate 1, scale 2, translate 3) and its axes; each drag    *
* step adds to the running totals, snapped by the grid-and-shadow record's   *
* steps, and yields the amount to apply now and the status text. The       *
* origin dialog that Control asks for is the main window's; until it is     *
* installed the origin stays. GUI thread only.                              *
*****************************************************************************/
#ifndef VRN_DSP_TRANS_CTRLR_H
#define VRN_DSP_TRANS_CTRLR_H

#include <string>
#include <vector>

#include "VrnDspDbObject.h"
#include "VrnDspSettingsRecords.h"
#include "vorn/geom_lib.h"

class VrnDspDbObjTransCtrlrClass;

struct VrnDspTransformContextStruct {
    double ShownAmounts[3] = {0, 0, 0};
    double RawAmounts[3] = {0, 0, 0};
    double ShownAngle = 0;
    double RawAngle = 0;
    int Mode = 0;
    unsigned char AxisX = 0, AxisY = 0, AxisZ = 0;
    unsigned char OriginSet = 0;
    unsigned char OriginFollowsCentre = 1;
    double Origin[3] = {0, 0, 0};
    double Centre[3] = {0, 0, 0};
    VrnDspDbObjTransCtrlrClass *Controller = nullptr;
};

/* Modifier bit of the Control key in event flags. */
#define VRN_DSP_MOD_CONTROL 2

/* The configuration record's controller values: shape 1 sphere, else box; */
/* the handle size, the margin around the targets and the transparency.    */
struct VrnDspTransCtrlrSettingsStruct {
    int Shape = 0;
    double Size = 1.0;
    double Margin = 0.1;
    double Transparency = 0.0;
};
VrnDspTransCtrlrSettingsStruct &VrnDspTransCtrlrSettings();

/* The handle geometry around Box: a list of parts named after their       */
/* handles ("TransScale_X" ... "ROT_Z"); Mode 2 gives the flat controller. */
IPObjectStruct *VrnDspGenTransformController(const GMBBBoxStruct &Box, int Mode, int Shape, double Size);

class VrnDspDbObjTransCtrlrClass : public VrnDspDbObjectClass {
public:
    int Mode;
    GMBBBoxStruct BBox;
    std::vector<VrnDspDbObjectClass *> Targets;

    explicit VrnDspDbObjTransCtrlrClass(const std::vector<VrnDspDbObjectClass *> &Targets);

    /* BBox of the targets in the controller's frame and the node matrix:  */
    /* one 3D target's own matrix, the world for several, the view's       */
    /* inverse for 2D.                                                      */
    void RecomputeFrame(const std::vector<VrnDspDbObjectClass *> &Targets);
    /* BBox grown by a quarter of each extent, at least half the margin. */
    GMBBBoxStruct HandleBox() const;
    /* Makes or keeps the context's controller for the targets; updates Centre. */
    static void SetTargets(VrnDspTransformContextStruct *Ctx, const std::vector<VrnDspDbObjectClass *> &Targets);
    static void ApplyToObjects(VrnDspTransformContextStruct *Ctx, const std::vector<VrnDspDbObjectClass *> &Nodes);
    static void ApplyTransparency(VrnDspTransformContextStruct *Ctx);
    /* Control on a handle: the origin dialog; the centre itself re-arms    */
    /* following the centre.                                                */
    static void AskOrigin(VrnDspTransformContextStruct *Ctx);
    /* Mouse motion (dx, dy) to the amount v (and angle) of the context's   */
    /* mode in world terms; false for no mode. P: the view matrix, c half  */
    /* the larger view side in pixels, d the sensitivity, e the view scale. */
    static bool ComputeDrag(const VrnMatType P, int *NumAxes, double *Angle, double dx, double dy, double c, double d,
                            double e, double v[3], VrnDspTransformContextStruct *Ctx);

    /* False without a handle object or name. */
    bool DispatchDrag(const IPObjectStruct *Picked, int Flags, VrnDspTransformContextStruct *Ctx);
    static bool SelectHandle3D(const char *Name, int Flags, VrnDspTransformContextStruct *Ctx);
    static bool SelectHandle2D(const char *Name, int Flags, VrnDspTransformContextStruct *Ctx);
    static void SetMode(VrnDspTransformContextStruct *Ctx, int Mode, int Flags, int x, int y, int z);
    /* Keeps the totals, snaps them, turns v / Angle into the amounts to    */
    /* apply now and returns the status text ("" on a release).             */
    static std::string FormatStatusText(int Mode, VrnDspTransformContextStruct *Ctx, int EventFlags, int NumAxes,
                                        double v[3], double *Angle, const VrnDspGridShadowPropsStruct &Snap);
};

#endif /* VRN_DSP_TRANS_CTRLR_H */
