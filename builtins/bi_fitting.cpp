/* Blossoms, analytic patch fits, rigid registration, B-spline fits of
 * point clouds and shape comparison up to a similarity (BLOSSOM, ANALYFIT,
 * PTREGISTER, CBSP_FIT, FFRIGIDSIM). */
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_similar.h"
#include "vorn/fit_approx.h"
#include "vorn/gm_srf_fit.h"
#include "vorn/user_register.h"

#include "bi_common.h"
#include "bi_points.h"

namespace {

/* The blossom's values, or false after the report. */
bool ReadBlossomValues(const IPObjectStruct *PObj, std::vector<CagdRType> &Values)
{
    // Null is accepted and reported like a wrong type, because the surface branch of BLOSSOM
    // passes null for a missing inner list. An empty list is valid and gives no values.
    if (PObj == nullptr || !IP_IS_OLST_OBJ(PObj)) {
        VornNonFatalError("Expecting a LIST of numeric values.");
        return false;
    }
    const int n = IPListObjectLength(PObj);
    // Sized up front and filled in place, so after a refusal the vector holds only part of the
    // input and must not be used.
    Values.resize(n);
    for (int i = 0; i < n; i++) {
        const IPObjectStruct *e = IPListObjectGet(PObj, i);
        if (!IP_IS_NUM_OBJ(e)) {
            VornNonFatalError("Expecting a list of NUMERIC values.");
            return false;
        }
        Values[i] = e->U.R;
    }
    return true;
}

/* ANALYFIT's point lists, or false after the report. */
bool ReadFitPointList(const IPObjectStruct *PObj, BiE3Pts &Pts)
{
    if (!IP_IS_OLST_OBJ(PObj)) {
        VornNonFatalError("Input not object list object!");
        return false;
    }
    if (!BiE3PtsOfList(PObj, Pts)) {
        VornNonFatalError("Non point object found in list");
        return false;
    }
    return true;
}

/* PTREGISTER's and CBSP_FIT's point lists, or false after the report. */
bool ReadPointListAsE3(const IPObjectStruct *PObj, BiE3Pts &Pts)
{
    if (!BiE3PtsOfList(PObj, Pts)) {
        VornNonFatalError("Non point object found in list");
        return false;
    }
    return true;
}

// Views the vector's storage as an array of points without copying. This relies on each element
// having exactly the layout of VrnPtType, and the pointer is good only while the vector is alive
// and unchanged.
const VrnPtType *PtArray(const BiE3Pts &Pts)
{
    return reinterpret_cast<const VrnPtType *>(Pts.data());
}

} // namespace

IPObjectStruct *BiBlossomEvaluation(void **Args)
{
    const IPObjectStruct *FF = BiObj(Args, 0), *Vals = BiObj(Args, 1);
    CagdRType R[CAGD_MAX_PT_SIZE];
    if (IP_IS_CRV_OBJ(FF)) {
        std::vector<CagdRType> t;
        if (!ReadBlossomValues(Vals, t))
            return nullptr;
        const CagdCrvStruct *Crv = FF->U.Crvs;
        // The limit is the degree, which is Order - 1: a cubic has order 4, so three values pass
        // and four are refused.
        if (static_cast<int>(t.size()) >= Crv->Order) {
            VornNonFatalError("Blossom LIST length larger than degree.");
            return nullptr;
        }
        if (CagdCrvBlossomEvalToData(Crv, t.data(), static_cast<int>(t.size()), R, nullptr) == nullptr)
            return nullptr;
        // R holds the coordinates in the curve's own point type, so a rational curve yields a
        // rational control point.
        return IPGenCTLPTObject(Crv->PType, R);
    }
    if (IP_IS_SRF_OBJ(FF)) {
        std::vector<CagdRType> u, v;
        // A surface takes a list of two lists, the u values and then the v values. Guarding the
        // index lets a short list reach ReadBlossomValues as null and be reported there.
        const int n = IPListObjectLength(Vals);
        // The short circuit stops at the first bad list, so one call gives one message.
        if (!ReadBlossomValues(n > 0 ? IPListObjectGet(Vals, 0) : nullptr, u) ||
            !ReadBlossomValues(n > 1 ? IPListObjectGet(Vals, 1) : nullptr, v))
            return nullptr;
        const CagdSrfStruct *Srf = FF->U.Srfs;
        if (static_cast<int>(u.size()) >= Srf->UOrder || static_cast<int>(v.size()) >= Srf->VOrder) {
            VornNonFatalError("Blossom LIST length larger than degree.");
            return nullptr;
        }
        if (CagdSrfBlossomEvalToData(Srf, u.data(), static_cast<int>(u.size()), v.data(), static_cast<int>(v.size()), R,
                                     nullptr) == nullptr)
            return nullptr;
        return IPGenCTLPTObject(Srf->PType, R);
    }
    VornNonFatalError("Only curve or surface can be blossomed.");
    return nullptr;
}

IPObjectStruct *BiAnalyticSrfFit(void **Args)
{
    BiE3Pts Params, Pts;
    // The two lists are paired by position and must be equally long. A difference in length
    // returns null without a message, unlike a bad element.
    if (!ReadFitPointList(BiObj(Args, 0), Params) || !ReadFitPointList(BiObj(Args, 1), Pts) ||
        Params.size() != Pts.size())
        return nullptr;
    const int Flag = InptRound(BiNum(Args, 2)), Order = InptRound(BiNum(Args, 3));
    if (Order != 1 && Order != 2)
        VornNonFatalError("Invalid fit order!");
    // The bilinear fit yields four vectors and the quadric six. Out has room for the larger, and
    // Count keeps the loop below from reading entries that a bilinear fit leaves unset.
    const int n = static_cast<int>(Pts.size()), Count = Order == 1 ? 4 : 6;
    VrnPtType Out[6];
    const bool Ok = Order == 1 ? GMSrfBilinearFit(PtArray(Params), PtArray(Pts), Flag, n, Out)
                               : GMSrfQuadricFit(PtArray(Params), PtArray(Pts), Flag, n, Out);
    if (!Ok)
        return nullptr;
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    for (int i = 0; i < Count; i++)
        BiListAppend(Res, IPGenPTObject(Out[i][0], Out[i][1], Out[i][2]));
    return Res;
}

IPObjectStruct *BiRegisterPointSet(void **Args)
{
    const IPObjectStruct *Target = BiObj(Args, 1);
    const int MaxIter = InptRound(BiNum(Args, 2));
    const double Tol = BiNum(Args, 3);
    BiE3Pts Pts, Pts2;
    VrnMatType Mat;
    double Err;
    // The type of the target selects the registration. Two point sets may differ in size, as each
    // is passed with its own count.
    if (IP_IS_OLST_OBJ(Target)) {
        if (!ReadPointListAsE3(BiObj(Args, 0), Pts) || !ReadPointListAsE3(Target, Pts2))
            return nullptr;
        Err = UserRegisterTwoPointSets(static_cast<int>(Pts.size()), PtArray(Pts), static_cast<int>(Pts2.size()),
                                       PtArray(Pts2), MaxIter, Tol, nullptr, Mat);
    } else if (IP_IS_SRF_OBJ(Target)) {
        if (!ReadPointListAsE3(BiObj(Args, 0), Pts))
            return nullptr;
        Err = UserRegisterPointSetSrf(static_cast<int>(Pts.size()), PtArray(Pts), Target->U.Srfs, MaxIter, Tol, nullptr,
                                      Mat);
    } else {
        VornNonFatalError("Expecting either a points set or a surface.");
        return nullptr;
    }
    // A negative error stands for failure, and Mat is then not used.
    if (Err < 0.0)
        return nullptr;
    // Missing the tolerance is only reported. With Tol 0.01 and an error of 0.05 the script gets
    // the message and still receives the matrix.
    if (Err > Tol)
        VornNonFatalError("Failed to converge to desired tolerance.");
    return IPGenMATObject(Mat);
}

IPObjectStruct *BiBspCrvFitting(void **Args)
{
    BiE3Pts Pts;
    if (!ReadPointListAsE3(BiObj(Args, 0), Pts))
        return nullptr;
    /* MaxIter, ErrorLimit, ErrorChangeLimit and Lambda, each given or left */
    /* at its default with the rest.                                        */
    static const char *const Defaults[4] = {"(MaxIter, ErrorLimit, ErrorChangeLimit, Lambda)",
                                            "(ErrorLimit, ErrorChangeLimit, Lambda)", "(ErrorChangeLimit, Lambda)",
                                            "(Lambda)"};
    // Reals in the order of the option list; the iteration count is stored among them and
    // converted back to an integer before the fit.
    double Set[4] = {10, 0.001, 1e-5, 1e-7};
    const IPObjectStruct *Opts = BiObj(Args, 3);
    for (int i = 0; i < 4; i++) {
        // Options are positional, so the first missing or non-numeric one ends the reading. Those
        // after it keep their values, and Defaults[i] names all that were left out: a list of one
        // number reports "(ErrorLimit, ErrorChangeLimit, Lambda)".
        const IPObjectStruct *e = i < IPListObjectLength(Opts) ? IPListObjectGet(Opts, i) : nullptr;
        if (e == nullptr || !IP_IS_NUM_OBJ(e)) {
            TarvexInterpPrintf("CBSP_FIT: default values selected for \"%s\".", Defaults[i]);
            break;
        }
        Set[i] = i == 0 ? InptRound(e->U.R) : e->U.R;
        // A given ErrorLimit carries the change limit with it at one hundredth, the same ratio as
        // the defaults: 0.05 gives 0.0005. A third option, read on the next pass, replaces that
        // value.
        if (i == 1)
            Set[2] = Set[1] * 0.01;
    }
    // Script types 1 and 2 become methods 0 and 1. Any other number is reported and keeps the
    // initial 1, the same method as type 2.
    int Method = 1;
    switch (InptRound(BiNum(Args, 2))) {
    case 1: Method = 0; break;
    case 2: Method = 1; break;
    default: TarvexInterpPutStr("CBSP_FIT: Invalid fit type, SDM selected.");
    }
    const IPObjectStruct *Init = BiObj(Args, 1);
    const int n = static_cast<int>(Pts.size()), MaxIter = static_cast<int>(Set[0]);
    CagdCrvStruct *Crv = nullptr;
    // A curve as the second argument is the starting point of the fit. Otherwise that argument
    // must be a list with three numbers, which are rounded and passed on in order.
    if (IP_IS_CRV_OBJ(Init))
        Crv = CagdBsplineCrvFittingWithInitCrv(PtArray(Pts), n, Init->U.Crvs, Method, MaxIter, Set[1], Set[2], Set[3]);
    else {
        int Shape[3];
        for (int i = 0; i < 3; i++) {
            const IPObjectStruct *e = i < IPListObjectLength(Init) ? IPListObjectGet(Init, i) : nullptr;
            if (e == nullptr || !IP_IS_NUM_OBJ(e)) {
                TarvexInterpPutStr("CBSP_FIT: Wrong input.");
                return nullptr;
            }
            Shape[i] = InptRound(e->U.R);
        }
        Crv = CagdBsplineCrvFitting(PtArray(Pts), n, Shape[0], Shape[1], Shape[2], Method, MaxIter, Set[1], Set[2],
                                    Set[3]);
    }
    // A fit that returns nothing prints the same text as a malformed shape list, so the message
    // alone does not tell the two apart.
    if (Crv == nullptr) {
        TarvexInterpPutStr("CBSP_FIT: Wrong input.");
        return nullptr;
    }
    return IPGenCRVObject(Crv);
}

IPObjectStruct *BiFreeformCompareUptoRigidScale2D(void **Args)
{
    const IPObjectStruct *a = BiObj(Args, 0), *b = BiObj(Args, 1);
    const double Eps = BiNum(Args, 2);
    CagdPType Trans;
    CagdRType Rot, Scale;
    // Stays false for a mixed pair or for other types, so those answer 0 just like two shapes that
    // differ, with no message.
    bool Same = false;
    if (IP_IS_CRV_OBJ(a) && IP_IS_CRV_OBJ(b))
        Same = CagdCrvsSameUptoRigidScl2D(a->U.Crvs, b->U.Crvs, Trans, &Rot, &Scale, Eps);
    else if (IP_IS_SRF_OBJ(a) && IP_IS_SRF_OBJ(b))
        Same = CagdSrfsSameUptoRigidScl2D(a->U.Srfs, b->U.Srfs, Trans, &Rot, &Scale, Eps);
    // Trans, Rot and Scale are read only after a match. The result changes type with the outcome,
    // the number 0 or a list of translation, rotation and scale, so a script has to check which it
    // received.
    if (!Same)
        return IPGenNUMValObject(0.0);
    IPObjectStruct *Res = IPGenLISTObject(nullptr);
    BiListAppend(Res, IPGenPTObject(Trans[0], Trans[1], Trans[2]));
    BiListAppend(Res, IPGenNUMValObject(Rot));
    BiListAppend(Res, IPGenNUMValObject(Scale));
    return Res;
}
