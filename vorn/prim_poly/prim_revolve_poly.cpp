/* Cylinder, cone, truncated cone, torus and disk: a profile in (radius, height) turned about an
 * axis, with optional flat caps. */
#include <cmath>
#include <vector>

#include "vorn/ip_obj.h"
#include "vorn/prim_lib.h"

#include "prim_poly_internal.h"

namespace {

// A right-handed orthonormal basis, U x V = W, so growing angles turn counter-clockwise when seen
// from the tip of W. The face orders below depend on that.
struct Frame {
    VrnRType Origin[3], U[3], V[3], W[3]; /* W along the axis, unit. */
};

// Returns false for an axis with zero, infinite or NaN length, and then leaves *f unset.
bool MakeFrame(const VrnVecType Center, const VrnVecType Axis, Frame *f)
{
    VrnRType Len = std::sqrt(Axis[0] * Axis[0] + Axis[1] * Axis[1] + Axis[2] * Axis[2]);
    if (!(Len > 0) || !std::isfinite(Len))
        return false;
    for (int i = 0; i < 3; i++) {
        f->Origin[i] = Center[i];
        f->W[i] = Axis[i] / Len;
    }
    /* U: the unit axis least aligned with W, made perpendicular. */
    int k = std::fabs(f->W[0]) < std::fabs(f->W[1]) ? (std::fabs(f->W[0]) < std::fabs(f->W[2]) ? 0 : 2)
                                                    : (std::fabs(f->W[1]) < std::fabs(f->W[2]) ? 1 : 2);
    // The chosen component of W is at most 1/sqrt(3) in size, so e is far from parallel to W and
    // the division by n below cannot meet zero. For W = (0,0,1), k is 1, U is (0,1,0) and V is
    // (-1,0,0).
    VrnRType e[3] = {0, 0, 0};
    e[k] = 1;
    VrnRType d = e[0] * f->W[0] + e[1] * f->W[1] + e[2] * f->W[2], n = 0;
    for (int i = 0; i < 3; i++) {
        // Takes away the part of e along W, which leaves the perpendicular part.
        f->U[i] = e[i] - d * f->W[i];
        n += f->U[i] * f->U[i];
    }
    n = std::sqrt(n);
    for (int i = 0; i < 3; i++)
        f->U[i] /= n;
    // V = W x U needs no scaling, since both are unit and perpendicular.
    f->V[0] = f->W[1] * f->U[2] - f->W[2] * f->U[1];
    f->V[1] = f->W[2] * f->U[0] - f->W[0] * f->U[2];
    f->V[2] = f->W[0] * f->U[1] - f->W[1] * f->U[0];
    return true;
}

// Cylindrical to world coordinates: r from the axis, h along it, Angle from U towards V.
void At(const Frame &f, VrnRType r, VrnRType h, VrnRType Angle, VrnRType *p)
{
    VrnRType c = std::cos(Angle), s = std::sin(Angle);
    for (int i = 0; i < 3; i++)
        p[i] = f.Origin[i] + r * (c * f.U[i] + s * f.V[i]) + h * f.W[i];
}

// r is the distance from the axis and h the signed height above the frame's origin.
struct ProfilePt {
    VrnRType r, h;
};

/* Profile points run so that the solid lies to their left in (r, h). */
IPPolygonStruct *Revolve(const Frame &f, const std::vector<ProfilePt> &Prof, int n, IPPolygonStruct *Pls)
{
    // Each pair of neighbouring profile points gives a band of n faces.
    for (std::size_t k = 0; k + 1 < Prof.size(); k++)
        for (int j = 0; j < n; j++) {
            // The last a1 is 2 * pi and not 0, so the seam closes up to rounding, not bit for bit.
            VrnRType a0 = 2 * M_PI * j / n, a1 = 2 * M_PI * (j + 1) / n, q[4][3];
            int m = 0;
            // A point on the axis is the same for a0 and a1, so it is emitted once and the face
            // becomes a triangle, as at the tip of a cone. Two neighbouring points on the axis
            // would leave two vertices; the callers' radius checks rule that out.
            if (Prof[k].r > 0)
                At(f, Prof[k].r, Prof[k].h, a1, q[m++]);
            At(f, Prof[k].r, Prof[k].h, a0, q[m++]);
            if (Prof[k + 1].r > 0)
                At(f, Prof[k + 1].r, Prof[k + 1].h, a0, q[m++]);
            At(f, Prof[k + 1].r, Prof[k + 1].h, a1, q[m++]);
            Pls = PrimPolyFromPoints(q, m, Pls);
        }
    return Pls;
}

// A single n-gon. Rising angles make the top face along W, falling ones make the bottom face
// against it.
IPPolygonStruct *Cap(const Frame &f, VrnRType r, VrnRType h, int n, bool Top, IPPolygonStruct *Pls)
{
    std::vector<VrnRType> Buf(static_cast<std::size_t>(3 * n));
    auto *Pts = reinterpret_cast<VrnRType(*)[3]>(Buf.data());
    for (int j = 0; j < n; j++)
        At(f, r, h, 2 * M_PI * (Top ? j : n - j) / n, Pts[j]);
    return PrimPolyFromPoints(Pts, n, Pls);
}

/* A cylinder, cone or frustum: base radius R0 > 0 at Center, top radius  */
/* R1 >= 0 at Center + Dir.                                                 */
IPObjectStruct *Solid(const VrnVecType Center, const VrnVecType Dir, VrnRType R0, VrnRType R1, int Caps)
{
    Frame f;
    // The negated comparisons also refuse NaN radii.
    if (!(R0 > 0) || !(R1 >= 0) || !std::isfinite(R0) || !std::isfinite(R1) || !MakeFrame(Center, Dir, &f))
        return nullptr;
    // The frame keeps only the direction of Dir, so its length is taken again as the height.
    VrnRType H = std::sqrt(Dir[0] * Dir[0] + Dir[1] * Dir[1] + Dir[2] * Dir[2]);
    int n = PrimGetResolution();
    /* Walking down the side keeps the solid on the profile's left. */
    IPPolygonStruct *Pls = Revolve(f, {{R1, H}, {R0, 0}}, n, nullptr);
    if (Caps & PRIM_CAP_BOTTOM)
        Pls = Cap(f, R0, 0, n, false, Pls);
    // With R1 of 0 the side already closes at the tip, so the top flag has no effect.
    if (R1 > 0 && (Caps & PRIM_CAP_TOP))
        Pls = Cap(f, R1, H, n, true, Pls);
    return IPGenPOLYObject(Pls);
}

} // namespace

IPObjectStruct *PrimGenCYLINObject(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius, int Caps)
{
    return Solid(Center, Dir, Radius, Radius, Caps);
}

IPObjectStruct *PrimGenCONEObject(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius, int Caps)
{
    // A top radius of 0 makes the side faces triangles that meet at Center + Dir.
    return Solid(Center, Dir, Radius, 0, Caps);
}

// Radius1 belongs to Center and must be positive; Radius2 belongs to Center + Dir and may be 0.
IPObjectStruct *PrimGenCONE2Object(const VrnVecType Center, const VrnVecType Dir, VrnRType Radius1, VrnRType Radius2,
                                   int Caps)
{
    return Solid(Center, Dir, Radius1, Radius2, Caps);
}

IPObjectStruct *PrimGenTORUSObject(const VrnVecType Center, const VrnVecType Normal, VrnRType MajorRadius,
                                   VrnRType MinorRadius)
{
    Frame f;
    // Major above minor keeps the smallest profile radius, their difference, positive, so every
    // face is a quad. It also bounds the minor radius by a finite number.
    if (!(MinorRadius > 0) || !(MajorRadius > MinorRadius) || !std::isfinite(MajorRadius) ||
        !MakeFrame(Center, Normal, &f))
        return nullptr;
    int n = PrimGetResolution();
    std::vector<ProfilePt> Prof;
    /* Clockwise in (r, h): the tube's inside stays on the left. */
    for (int i = 0; i <= n; i++) {
        // i runs through n, which repeats the first point: n + 1 points make the n segments of a
        // closed tube.
        VrnRType a = -2 * M_PI * i / n;
        Prof.push_back({MajorRadius + MinorRadius * std::cos(a), MinorRadius * std::sin(a)});
    }
    return IPGenPOLYObject(Revolve(f, Prof, n, nullptr));
}

IPObjectStruct *PrimGenPOLYDISKObject(const VrnVecType Nrml, const VrnVecType Center, VrnRType Radius)
{
    Frame f;
    if (!(Radius > 0) || !std::isfinite(Radius) || !MakeFrame(Center, Nrml, &f))
        return nullptr;
    // The disk is a top cap at height 0, so it faces along Nrml.
    return IPGenPOLYObject(Cap(f, Radius, 0, PrimGetResolution(), true, nullptr));
}
