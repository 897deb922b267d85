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

class VrnDspDbObjTransCtrlrClass : public VrnDspDbObjectClass {
public:
    int Mode;
    std::vector<VrnDspDbObjectClass *> Targets;

    explicit VrnDspDbObjTransCtrlrClass(const std::vector<VrnDspDbObjectClass *> &Targets);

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
