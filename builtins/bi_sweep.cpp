/* Cross sections swept along an axis curve, with an optional scale, axis
 * refinement, C1 refinement and error estimate: curves into surfaces
 * (SWEEPSRF, SWPSCLSRF) and surfaces into trivariates (SWEEPTV, SWPSCLTV). */
#include <algorithm>
#include <cmath>

#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_sweep.h"
#include "vorn/triv_lib.h"

#include "bi_common.h"

namespace {

// Sweeps one cross section, or a list of them, along an axis curve. All the entry points run
// ScaledSweep, and its template argument supplies the types, copy and free routines, library calls
// and result wrapper for surfaces or trivariates. The sections are copied, the axis is refined if
// asked, the sweep is made, its error is measured if asked, and the temporaries are freed. The
// plain sweeps pass no scale and zeros for refinement and C1. These attribute numbers are read
// from the axis and the frame and written to the result, in that order.
constexpr int AXIS_TOL_ATTR = 209, FRAME_KIND_ATTR = 327, SWEEP_ERR_ATTR = 552;

/* The two families of the scaled sweep: curves swept into surfaces and    */
/* surfaces swept into trivariates.                                         */
struct SrfSweep {
    using Section = CagdCrvStruct;
    using Result = CagdSrfStruct;
    // ScaledSweep compares an object's type with this before it calls Of, which reads a union
    // member without checking.
    static constexpr int SectionType = IP_OBJ_CURVE;
    static constexpr const char *BadList = "SWEEPSRF: Cross section list contains non curve object(s).";
    static Section *Of(const IPObjectStruct *PObj) { return PObj->U.Crvs; }
    // Of returns the record inside the script object, so a copy is needed before its Pnext link
    // can be changed.
    static Section *Copy(const Section *S) { return CagdCrvCopy(S); }
    static void FreeSections(Section *S) { CagdCrvFreeList(S); }
    static Result *Sweep(const Section *S, const CagdCrvStruct *Axis, const CagdCrvStruct *Scl, double Factor,
                         const void *Frame, int Kind)
    {
        return CagdSweepSrf(S, Axis, Scl, Factor, Frame, Kind);
    }
    static Result *SweepC1(const Section *S, const CagdCrvStruct *Axis, const CagdCrvStruct *Scl, double Factor,
                           const void *Frame, int Kind, int C, double Tol)
    {
        return CagdSweepSrfC1(S, Axis, Scl, Factor, Frame, Kind, C, Tol);
    }
    static CagdSrfStruct *Error(const Result *R, const Section *S, const CagdCrvStruct *Axis, const CagdCrvStruct *Scl,
                                double Factor)
    {
        return CagdSweepSrfError(R, S, Axis, Scl, Factor);
    }
    // ScaledSweep still reads the swept record after wrapping it, so the wrapper has to leave that
    // record alive.
    static IPObjectStruct *Gen(Result *R) { return IPGenSRFObject(R); }
};

// ScaledSweep uses these members by name, so they must match those of SrfSweep in name and
// parameters. The error estimate is a surface in this family too.
struct TVSweep {
    using Section = CagdSrfStruct;
    using Result = TrivTVStruct;
    static constexpr int SectionType = IP_OBJ_SURFACE;
    static constexpr const char *BadList = "SWEEPTV: Cross section list contains non surface object(s).";
    static Section *Of(const IPObjectStruct *PObj) { return PObj->U.Srfs; }
    static Section *Copy(const Section *S) { return CagdSrfCopy(S); }
    static void FreeSections(Section *S) { CagdSrfFreeList(S); }
    static Result *Sweep(const Section *S, const CagdCrvStruct *Axis, const CagdCrvStruct *Scl, double Factor,
                         const void *Frame, int Kind)
    {
        return TrivSweepTV(S, Axis, Scl, Factor, Frame, Kind);
    }
    static Result *SweepC1(const Section *S, const CagdCrvStruct *Axis, const CagdCrvStruct *Scl, double Factor,
                           const void *Frame, int Kind, int C, double Tol)
    {
        return TrivSweepTVC1(S, Axis, Scl, Factor, Frame, Kind, C, Tol);
    }
    static CagdSrfStruct *Error(const Result *R, const Section *S, const CagdCrvStruct *Axis, const CagdCrvStruct *Scl,
                                double Factor)
    {
        return TrivSweepTVError(R, S, Axis, Scl, Factor);
    }
    static IPObjectStruct *Gen(Result *R) { return IPGenTRIVARObject(R); }
};

/* The scaled sweep; Scale NULL for none. */
template <typename F>
IPObjectStruct *ScaledSweep(const IPObjectStruct *Sections, const IPObjectStruct *Axis, const IPObjectStruct *Scale,
                            const IPObjectStruct *Frame, double Refine, double C1)
{
    using Section = typename F::Section;
    // A frame argument that is neither a curve nor a vector means no frame, and the library gets a
    // null pointer.
    const bool FrameUsed = IP_IS_CRV_OBJ(Frame) || IP_IS_VEC_OBJ(Frame);
    // A curve gives 2, a vector whose attribute is 1 gives 0, and the rest give 1. FrameArg
    // carries no type of its own, so this number has to agree with what it points at.
    const int FrameKind = IP_IS_CRV_OBJ(Frame) ? 2 : AttrIDGetObjectIntAttrib(Frame, FRAME_KIND_ATTR) == 1 ? 0 : 1;
    const void *FrameArg = !FrameUsed             ? nullptr
                           : IP_IS_CRV_OBJ(Frame) ? static_cast<const void *>(Frame->U.Crvs)
                                                  : static_cast<const void *>(Frame->U.Vec);
    // The size of Refine sets the refinement and its sign asks for the error estimate: -3 refines
    // by 3 and measures, while -0.2 rounds to no refinement but still measures. The sign of C1 has
    // no effect.
    const int R = std::abs(InptRound(Refine)), C = std::abs(InptRound(C1));
    // The tolerance travels as an attribute on the axis object, and only the C1 sweep uses it. A
    // value above 1e29 is replaced by 0.01.
    double Tol = AttrIDGetObjectRealAttrib(Axis, AXIS_TOL_ATTR);
    if (Tol > 1e29)
        Tol = 0.01;

    Section *Secs = nullptr;
    if (IP_IS_OLST_OBJ(Sections)) {
        // Types are checked over the whole list first, so a bad element returns before there are
        // copies to free.
        const int n = IPListObjectLength(Sections);
        for (int i = 0; i < n; i++)
            if (IPListObjectGet(Sections, i)->ObjType != F::SectionType) {
                VornNonFatalError("%s", F::BadList);
                return nullptr;
            }
        for (int i = 0; i < n; i++) {
            Section *Copy = F::Copy(F::Of(IPListObjectGet(Sections, i)));
            // Copies are put in front of the chain, which leaves it backwards; the reversal after
            // the loop restores the list order.
            Copy->Pnext = Secs;
            Secs = Copy;
        }
        Secs = static_cast<Section *>(CagdListReverse(Secs));
    } else if (Sections->ObjType == F::SectionType)
        Secs = F::Copy(F::Of(Sections));
    else {
        VornNonFatalError("%s", F::BadList);
        return nullptr;
    }

    // The refined axis is kept in its own pointer so that it alone is freed at the end, and never
    // the curve inside the argument.
    CagdCrvStruct *Refined = R > 0 ? CagdSweepAxisRefine(Axis->U.Crvs, nullptr, R) : nullptr;
    const CagdCrvStruct *AxisCrv = Refined != nullptr ? Refined : Axis->U.Crvs;
    // One argument serves as a scale curve or a constant: the number 2 gives no curve and a factor
    // of 2, while a curve leaves the factor at 1.
    const CagdCrvStruct *SclCrv = Scale != nullptr && IP_IS_CRV_OBJ(Scale) ? Scale->U.Crvs : nullptr;
    const double Factor = Scale != nullptr && IP_IS_NUM_OBJ(Scale) ? Scale->U.R : 1.0;
    typename F::Result *Swept = C != 0 ? F::SweepC1(Secs, AxisCrv, SclCrv, Factor, FrameArg, FrameKind, C, Tol)
                                       : F::Sweep(Secs, AxisCrv, SclCrv, Factor, FrameArg, FrameKind);
    IPObjectStruct *Res = nullptr;
    if (Swept != nullptr) {
        Res = F::Gen(Swept);
        if (Refine < 0.0)
            if (CagdSrfStruct *Err = F::Error(Swept, Secs, AxisCrv, SclCrv, Factor)) {
                CagdBBoxStruct BBox;
                CagdSrfBBox(Err, &BBox);
                // Takes the largest magnitude of the error surface's first coordinate: bounds of
                // -0.04 and 0.01 give 0.04, and the attribute stores its square root, 0.2.
                const double E = std::max(std::fabs(BBox.Min[0]), std::fabs(BBox.Max[0]));
                CagdSrfFree(Err);
                AttrIDSetObjectRealAttrib(Res, SWEEP_ERR_ATTR, std::sqrt(E));
            }
    }
    // The axis and the sections are released only now because the error estimate reads them after
    // the sweep.
    CagdCrvFree(Refined);
    F::FreeSections(Secs);
    return Res;
}

} // namespace

IPObjectStruct *BiGenSweepSrfObject(void **Args)
{
    // The third argument is the frame here; in the scaled form that place holds the scale, and the
    // frame comes fourth.
    return ScaledSweep<SrfSweep>(BiObj(Args, 0), BiObj(Args, 1), nullptr, BiObj(Args, 2), 0.0, 0.0);
}

IPObjectStruct *BiGenSweepScaleSrfObject(void **Args)
{
    return ScaledSweep<SrfSweep>(BiObj(Args, 0), BiObj(Args, 1), BiObj(Args, 2), BiObj(Args, 3), BiNum(Args, 4),
                                 BiNum(Args, 5));
}

IPObjectStruct *BiGenSweepTVObject(void **Args)
{
    return ScaledSweep<TVSweep>(BiObj(Args, 0), BiObj(Args, 1), nullptr, BiObj(Args, 2), 0.0, 0.0);
}

IPObjectStruct *BiGenSweepScaleTVObject(void **Args)
{
    return ScaledSweep<TVSweep>(BiObj(Args, 0), BiObj(Args, 1), BiObj(Args, 2), BiObj(Args, 3), BiNum(Args, 4),
                                BiNum(Args, 5));
}
