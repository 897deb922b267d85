/* The IGES reader's state and its converters, shared by the files that    */
/* turn curve, surface and trimming entities into kernel records. Every    */
/* curve and surface entity is converted once (memoised); users read the  */
/* cached records and copy what they hand out.                            */
#ifndef XFMT_IGES_READ_H
#define XFMT_IGES_READ_H

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "vorn/cagd_types.h"
#include "vorn/freeform_types.h"
#include "vorn/ip_types.h"
#include "vorn/ip_xfmt.h"
#include "xfmt/iges_internal.h"

namespace xfmt::iges {

/* One span of a parameter map: [T0, T1] of the file onto [S0, S1] of ours, */
/* affinely (Half = 0) or as a rational quadratic circle span of half      */
/* angle Half, whose parameter runs with the tangent of the half angle.    */
struct MapPiece {
    double T0, T1, S0, S1, Half;
};

/* Where a parameter of the file lands on our curve or surface: monotone    */
/* increasing, piecewise. Known false when the file's parametrisation     */
/* cannot be followed (model-space curves are projected then). Angle maps */
/* take parameters a full turn off their range back into it.              */
struct ParamMap {
    std::vector<MapPiece> Pieces;
    bool Known = true;
    bool Angle = false;

    static ParamMap Affine(double T0, double T1, double S0, double S1);
    /* A rational arc of Order 3 from angle A0 to A1 whose spans of equal   */
    /* angle end at the distinct knots of KV (Len + 3 knots).               */
    static ParamMap Arc(double A0, double A1, const double *KV, int Len);
    double First() const { return Pieces.front().T0; }
    double Last() const { return Pieces.back().T1; }
    bool IsAffine() const { return Known && Pieces.size() == 1 && Pieces[0].Half == 0; }
    /* Our parameter at t, and its derivative when D is given. */
    double Eval(double t, double *D = nullptr) const;
    /* The file's parameter at our s. */
    double Inverse(double s) const;
    /* The same map over the file's parameter normalised to [0, 1]. */
    ParamMap Normalised() const;
    /* The map of the curve reversed: t -> First + Last - t on both sides. */
    ParamMap Reversed(double S0, double S1) const;
    /* Whether both take [0, 1] alike (within 1e-12). */
    bool SameShape(const ParamMap &O) const;
};

/* What a curve is when it is one of the shapes an offset keeps exact. */
enum class Shape { Other, Line, Arc };

/* A converted curve: an E3 or P3 B-spline in model (or, for parameter      */
/* curves, the file's parameter) space.                                    */
struct Curve {
    CagdCrvStruct *Crv = nullptr;
    ParamMap Map;
    Shape Kind = Shape::Other;
    double Centre[3] = {0, 0, 0}, Normal[3] = {0, 0, 1}; /* Of an arc. */
    ~Curve();
};

/* What a surface is, for offsets and planes. */
enum class SrfShape { Other, Plane, Revolution, Extrusion };

/* A converted surface. A plane has no domain of its own: Srf is NULL and   */
/* its trimmed surface is built over its loops, in its frame's coordinates */
/* (the patch's u and v are the distances along E1 and E2 from Org).       */
struct Surface {
    CagdSrfStruct *Srf = nullptr;
    ParamMap U, V;
    SrfShape Kind = SrfShape::Other;
    double Org[3] = {0, 0, 0}, E1[3] = {1, 0, 0}, E2[3] = {0, 1, 0}, N[3] = {0, 0, 1};
    /* Revolutions: the axis, angles and profile; extrusions: the profile   */
    /* and the direction in Axis.                                          */
    double Axis[3] = {0, 0, 1}, SA = 0, TA = 0;
    std::shared_ptr<Curve> Profile;
    ~Surface();
};

class Reader {
public:
    Reader(const char *FileName, File &F, const IPIgesLoadParamsStruct &Prm);
    IPObjectStruct *Run();

    /* Reporting and parameters. */
    void Warn(const Entity &E, const char *Fmt, ...) __attribute__((format(printf, 3, 4)));
    Entity *Ref(long long Ptr, const Entity &From, const char *What);
    Entity *RefAt(const Entity &E, size_t i, const char *What);
    bool Reals(const Entity &E, size_t First, size_t Count, std::vector<double> &R);
    bool Int(const Entity &E, size_t i, long long &I);
    bool Matrix(const Entity &E, VrnMatType M);
    void Transform(const Entity &E, IPObjectStruct *O);
    void Color(const Entity &E, IPObjectStruct *O);
    bool Weights(const Entity &E, const std::vector<double> &W, const std::vector<double> &Pt, long long Prop3,
                 bool *Rational);

    /* Curves (iges_curves.cpp): 100, 102, 104, 106 paths, 110, 126, 130.   */
    const Curve *CurveOf(Entity &E);
    /* Surfaces (iges_surfaces.cpp): 108, 118, 120, 122, 128, 140.         */
    const Surface *SurfaceOf(Entity &E);
    /* Trimmed surfaces (iges_trim.cpp): 143, 144 and bounded 108 planes.  */
    IPObjectStruct *Trimmed(Entity &E);
    IPObjectStruct *BoundedPlane(Entity &E);

    const char *FileName;
    File &F;
    const IPIgesLoadParamsStruct &Prm;

private:
    friend class Enter;
    std::vector<char> Busy, ObjBusy; /* Being converted; being made an object. */
    int Depth = 0;
    std::map<int, int> Unsupported; /* Type -> count. */
    std::vector<std::unique_ptr<Curve>> Crvs;
    std::vector<std::unique_ptr<Surface>> Srfs;
    std::vector<char> CrvDone, SrfDone;

    Curve *MakeCurve(Entity &E);
    Curve *Spline(const Entity &E);
    Curve *Arc(const Entity &E);
    Curve *Conic(const Entity &E);
    Curve *Composite(Entity &E);
    Curve *OffsetCurve(Entity &E);
    Surface *MakeSurface(Entity &E);
    Surface *SplineSurface(const Entity &E);
    Surface *Plane(const Entity &E);
    Surface *Ruled(Entity &E);
    Surface *Revolution(Entity &E);
    Surface *Tabulated(Entity &E);
    Surface *OffsetSurface(Entity &E);
    bool Path(const Entity &E, std::vector<double> &Pts, bool &Closed);
    IPObjectStruct *Group(Entity &E);
    IPObjectStruct *Object(Entity &E);
    IPObjectStruct *ObjectOf(Entity &E);
    void NotSupported(const Entity &E);
    void MarkReferenced(std::vector<char> &Refd);

    /* Trimming (iges_trim.cpp). */
    TrimCrvStruct *Loop(Entity &E, const Surface &S, CagdSrfStruct *Srf);
    bool LoopCurves(Entity &E, std::vector<const Curve *> &Out);
    IPObjectStruct *MakeTrimmed(Entity &E, const Surface &S, std::vector<Entity *> Outer, std::vector<Entity *> Inner,
                                bool OuterIsDomain);
};

/* Marks an entity as being converted, against reference cycles and depth. */
class Enter {
public:
    Enter(Reader &R, const Entity &E, bool AsObject = false);
    ~Enter();
    bool Ok;

private:
    Reader &R;
    std::vector<char> &Flags;
    size_t i;
};

/* Vectors of three. Unit is false (v kept) for a zero or huge vector. */
inline double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline void Cross(const double *a, const double *b, double *c)
{
    double r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    c[0] = r[0], c[1] = r[1], c[2] = r[2];
}

inline bool Unit(double *v)
{
    double L = std::sqrt(Dot(v, v));
    if (!(L > 1e-300) || !std::isfinite(L))
        return false;
    v[0] /= L, v[1] /= L, v[2] /= L;
    return true;
}

/* Matrices on converted records, with the shape data they carry. */
void MapCurve(Curve &C, const VrnMatType M);
void MapSurface(Surface &S, const VrnMatType M);
/* Copies of a converted curve, with its own record. */
std::shared_ptr<Curve> CopyCurve(const Curve &C);

/* Helpers of the converters (iges_fit.cpp). */

/* A C1 piecewise cubic B-spline of Dim (2 or 3) coordinates through F on   */
/* [a, b], split at Breaks and wherever a cubic strays more than Tol from  */
/* F; F gives the point and its derivative. NULL past MaxPieces.           */
using CurveFn = bool (*)(void *Data, double t, double P[3], double D[3]);
CagdCrvStruct *FitCurve(CurveFn Fn, void *Data, double a, double b, std::vector<double> Breaks, int Dim, double Tol);

/* The parameter (u, v) of the point of Srf nearest P, from Start (or a grid */
/* search when Start is NULL); false when it is farther than Tol.           */
bool InvertPoint(const CagdSrfStruct *Srf, const double P[3], const double *Start, double Tol, double UV[2]);

/* The size of a model for tolerances: its bounding box diagonal. */
double CrvSize(const CagdCrvStruct *Crv);
double SrfSize(const CagdSrfStruct *Srf);

} // namespace xfmt::iges

#endif
