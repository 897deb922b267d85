/*
 * Turns the name of a pressed handle into a mode and axes in the context, and raw drag amounts
 * into snapped ones. DispatchDrag chooses the 3D or 2D name lookup, and both set the context
 * through SetMode. FormatStatusText keeps two totals per drag: the raw one takes in the motion
 * unrounded, the shown one is the raw one after snapping. What it hands back in v and Angle is the
 * step from the previous shown total to the new one.
 */
#include "VrnDspTransCtrlr.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "VrnDspGuiUtils.h"

namespace {

struct HandleAxesStruct {
    const char *Name;
    int x, y, z;
};

/* Two-axis names come first: "TransScale_X" is a prefix of "TransScale_XY". */
const HandleAxesStruct TransHandles[] = {{"TransScale_XY", 1, 1, 0}, {"TransScale_YZ", 0, 1, 1},
                                         {"TransScale_XZ", 1, 0, 1}, {"TransScale_X", 1, 0, 0},
                                         {"TransScale_Y", 0, 1, 0},  {"TransScale_Z", 0, 0, 1}};
// Scale_XYZ has to precede Scale_X, its own prefix, or FindHandle would return the X handle for
// it.
const HandleAxesStruct ScaleHandles[] = {
    {"Scale_XYZ", 1, 1, 1}, {"Scale_X", 1, 0, 0}, {"Scale_Y", 0, 1, 0}, {"Scale_Z", 0, 0, 1}};
const HandleAxesStruct RotHandles[] = {{"ROT_X", 1, 0, 0}, {"ROT_Y", 0, 1, 0}, {"ROT_Z", 0, 0, 1}};

template <std::size_t N> const HandleAxesStruct *FindHandle(const HandleAxesStruct (&Table)[N], const char *Name)
{
    // Compares over the length of the table name, ignoring case, so a longer name such as ROT_X1
    // still finds ROT_X; the first match wins.
    for (const auto &H : Table)
        if (strncasecmp(Name, H.Name, std::strlen(H.Name)) == 0)
            return &H;
    return nullptr;
}

void AppendF(std::string &Text, const char *Fmt, char Axis, double v)
{
    char Buf[64];
    std::snprintf(Buf, sizeof(Buf), Fmt, Axis, v);
    Text += Buf;
}

} // namespace

bool VrnDspDbObjTransCtrlrClass::DispatchDrag(const IPObjectStruct *Picked, int Flags,
                                              VrnDspTransformContextStruct *Ctx)
{
    if (Picked == nullptr || Picked->ObjName == nullptr)
        return false;
    return Mode == 2 ? SelectHandle2D(Picked->ObjName, Flags, Ctx) : SelectHandle3D(Picked->ObjName, Flags, Ctx);
}

// True means a non-empty name, not a found handle: an unknown name beginning with R, S or T leaves
// the context as it was, while another first letter goes to SetMode with mode 0.
bool VrnDspDbObjTransCtrlrClass::SelectHandle3D(const char *Name, int Flags, VrnDspTransformContextStruct *Ctx)
{
    if (Name == nullptr || *Name == 0)
        return false;
    const HandleAxesStruct *H;
    switch (Name[0]) {
    case 'R':
    case 'r':
        if ((H = FindHandle(RotHandles, Name)) != nullptr)
            SetMode(Ctx, 1, Flags, H->x, H->y, H->z);
        break;
    case 'S':
    case 's':
        if ((H = FindHandle(ScaleHandles, Name)) != nullptr)
            SetMode(Ctx, 2, Flags, H->x, H->y, H->z);
        break;
    case 'T':
    case 't':
        if ((H = FindHandle(TransHandles, Name)) != nullptr) {
            // With Control a translate handle scales along its axes. The bit is taken out first,
            // as SetMode would otherwise ask for the origin and leave the mode unchanged.
            if (Flags & VRN_DSP_MOD_CONTROL)
                SetMode(Ctx, 2, Flags & ~VRN_DSP_MOD_CONTROL, H->x, H->y, H->z);
            else
                SetMode(Ctx, 3, Flags, H->x, H->y, H->z);
        }
        break;
    default: SetMode(Ctx, 0, Flags, 0, 0, 0);
    }
    return true;
}

bool VrnDspDbObjTransCtrlrClass::SelectHandle2D(const char *Name, int Flags, VrnDspTransformContextStruct *Ctx)
{
    if (Name == nullptr || *Name == 0)
        return false;
    if (std::strcmp(Name, "ROT_Z") == 0)
        SetMode(Ctx, 1, Flags, 0, 0, 1);
    else if (std::strcmp(Name, "Scale_XYZ") == 0)
        SetMode(Ctx, 2, Flags, 1, 1, 1);
    else if (std::strcmp(Name, "TransScale_X") == 0 || std::strcmp(Name, "TransScale_Y") == 0) {
        int x = Name[11] == 'X', y = !x;
        if (Flags & VRN_DSP_MOD_CONTROL)
            SetMode(Ctx, 2, Flags & ~VRN_DSP_MOD_CONTROL, x, y, 0);
        else
            SetMode(Ctx, 3, Flags, x, y, 0);
    } else if (Name[0] != 'R' && Name[0] != 'S' && Name[0] != 'T')
        SetMode(Ctx, 0, Flags, 0, 0, 0);
    return true;
}

void VrnDspDbObjTransCtrlrClass::SetMode(VrnDspTransformContextStruct *Ctx, int M, int Flags, int x, int y, int z)
{
    // The origin dialog replaces the mode change: with Control set, the previous mode and axes
    // stay.
    if (Flags & VRN_DSP_MOD_CONTROL)
        AskOrigin(Ctx);
    else {
        Ctx->Mode = M;
        Ctx->AxisX = static_cast<unsigned char>(x);
        Ctx->AxisY = static_cast<unsigned char>(y);
        Ctx->AxisZ = static_cast<unsigned char>(z);
    }
    ApplyTransparency(Ctx);
}

std::string VrnDspDbObjTransCtrlrClass::FormatStatusText(int M, VrnDspTransformContextStruct *Ctx, int EventFlags,
                                                         int NumAxes, double v[3], double *Angle,
                                                         const VrnDspGridShadowPropsStruct &Snap)
{
    // Starts fresh totals: rotation stores v as its reference axis, scaling starts at 1 and
    // translation at 0. The code runs on, so this event's motion is counted too.
    if (EventFlags & 0x15) {
        Ctx->ShownAngle = Ctx->RawAngle = 0;
        for (int i = 0; i < 3; i++) {
            if (M == 1) {
                Ctx->RawAmounts[i] = v[i];
                Ctx->ShownAmounts[i] = 0;
            } else
                Ctx->RawAmounts[i] = Ctx->ShownAmounts[i] = M == 2 ? 1.0 : 0.0;
        }
    } else if (EventFlags & 0x2a)
        return "";
    double PrevShown[3] = {Ctx->ShownAmounts[0], Ctx->ShownAmounts[1], Ctx->ShownAmounts[2]};
    double PrevAngle = Ctx->ShownAngle;
    bool SnapOn = Snap.SnapToGrid != 0;
    std::string Text;
    const char Axes[3] = {'X', 'Y', 'Z'};
    if (M == 1) {
        double *R = Ctx->RawAmounts;
        if (R[0] == 0 && R[1] == 0 && R[2] == 0)
            for (int i = 0; i < 3; i++)
                R[i] = v[i];
        // A negative dot product means the axis now points against the stored one, so a turn by 10
        // counts as -10 about the stored axis and v is flipped to match.
        if (v[0] * R[0] + v[1] * R[1] + v[2] * R[2] < 0) {
            for (int i = 0; i < 3; i++)
                v[i] = -v[i];
            Ctx->RawAngle -= *Angle;
        } else
            Ctx->RawAngle += *Angle;
        // With step 15 a raw 22 shows 15 and a raw 23 shows 30. Angle becomes the difference from
        // the last shown value, 0 while the same step holds.
        double r = Snap.RotateStep;
        /* Adding 0.0 turns a snapped -0 into 0 for the status text. */
        Ctx->ShownAngle = (SnapOn && r != 0 ? r * std::trunc(Ctx->RawAngle / r + 0.5) : Ctx->RawAngle) + 0.0;
        *Angle = Ctx->ShownAngle - PrevAngle;
        char Buf[64];
        std::snprintf(Buf, sizeof(Buf), "Rotate: %.4g", Ctx->ShownAngle);
        Text = Buf;
    } else if (M == 2) {
        Text = "Scale:";
        double f = Snap.ScalePerStep;
        for (int i = 0; i < 3; i++) {
            Ctx->RawAmounts[i] *= v[i];
            // Snaps to powers of f: with f 2, a raw 3 gives n 2 and the factor 4. A raw factor of
            // 0 or less has no logarithm, and f of 1 would divide by 0. v becomes the ratio to the
            // last shown factor, so going from 2 to 4 applies 2.
            if (SnapOn && f != 0 && f != 1 && Ctx->RawAmounts[i] > 0) {
                double n = std::trunc(std::log(Ctx->RawAmounts[i]) / std::log(f) + 0.5);
                Ctx->ShownAmounts[i] = std::exp(n * std::log(f));
                v[i] = Ctx->ShownAmounts[i] / PrevShown[i];
            } else
                Ctx->ShownAmounts[i] = Ctx->RawAmounts[i];
            AppendF(Text, " %c = %.4g,", Axes[i], Ctx->ShownAmounts[i]);
        }
    } else if (M == 3) {
        Text = "Translate:";
        double *R = Ctx->RawAmounts, Step = Snap.TransStep;
        for (int i = 0; i < 3; i++)
            R[i] += v[i];
        if (!SnapOn || Step == 0) {
            for (int i = 0; i < 3; i++)
                Ctx->ShownAmounts[i] = R[i];
        } else if (NumAxes == 1) {
            // A single axis may lie askew to the world axes, so the length is snapped and not the
            // coordinates: (3, 4, 0) has length 5, and a snapped length of 4 gives (2.4, 3.2, 0).
            double L = std::sqrt(R[0] * R[0] + R[1] * R[1] + R[2] * R[2]);
            double s = VrnDspRoundToStep(L, Step);
            char Buf[64];
            std::snprintf(Buf, sizeof(Buf), " (%.4g)", s);
            Text += Buf;
            for (int i = 0; i < 3; i++)
                Ctx->ShownAmounts[i] = L == 0 ? 0 : R[i] * (s / L);
        } else
            for (int i = 0; i < 3; i++)
                Ctx->ShownAmounts[i] = VrnDspRoundToStep(R[i], Step);
        for (int i = 0; i < 3; i++) {
            v[i] = Ctx->ShownAmounts[i] - PrevShown[i];
            AppendF(Text, " %c = %.4g,", Axes[i], Ctx->ShownAmounts[i]);
        }
    }
    if (!Text.empty() && Text.back() == ',')
        Text.pop_back();
    return Text;
}
