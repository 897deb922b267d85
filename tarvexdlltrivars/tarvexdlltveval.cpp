/* The evaluation functions: the point of a trivariate at a parameter, the
 * gradient, the Hessian and the curvature of its scalar field there, and its
 * domain. */
#include "TarvexDllTrivars.h"
#include "TarvexDllTrivarsIcons.h"

#include <cstdio>

#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/triv_eval.h"

VrnMdlrTVEvalLclClass::VrnMdlrTVEvalLclClass(const VrnMdlrFuncTableStruct *Rec) : VrnMdlrTVOnlyLclClass(Rec)
{
    // Parameter 2 is the location (u, v, w). The point, gradient, Hessian and curvature functions
    // share this class; the domain function has no location and uses the base class.
    Bind(2, UVW);
}

namespace {

/* A list named Name of the members, each labelled, closed. */
IPObjectStruct *LabelledList(const char *Name, std::initializer_list<std::pair<IPObjectStruct *, const char *>> Members)
{
    // The list starts empty and members are appended in the order given, so the caller's order is
    // the order in the result.
    IPObjectStruct *List = IPGenListObject(Name, nullptr, nullptr);
    for (const auto &[Obj, Label] : Members)
        IPListObjectAppend(List, VrnMdlrDllNamedMember(Obj, Label));
    return List;
}

/* The gradient, Hessian and curvature calls: Eval runs on the handle of  */
/* the trivariate's field at the panel's parameters and gives the result  */
/* (NULL: the evaluation failed). No handle: nothing happens.              */
template <typename F> void WithHandle(VrnMdlrFuncInfoClass *FI, F Eval)
{
    // Null means there is nothing to evaluate in this call, and it ends without a message.
    auto *L = VrnMdlrTVParams<VrnMdlrTVEvalLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    // The prelude prepares the derivative data once and the handle carries it. Each handle must be
    // given back by the postlude, and there is no return between the two calls.
    TrivTVCurvatureStruct *H = TrivEvalTVCurvaturePrelude(L->TV.Geom);
    if (H == nullptr)
        return;
    // Eval must return an object that holds its own values, because the handle is released before
    // the result is inserted. The three callers meet this by building the object from local
    // numbers.
    IPObjectStruct *Result = Eval(H, L->UVW, L->ResultName());
    TrivEvalTVCurvaturePostlude(H);
    // The callers return NULL for any failed evaluation, so the message is printed in this one
    // place.
    if (Result == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to evaluate Trivar.");
    else
        VrnMdlrDllInsertResult(FI, Result, L->ResultName());
}

} // namespace

void VrnMdlrTrivarEval(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrTVParams<VrnMdlrTVEvalLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    // Room for the largest point type. Index 0 is the weight, and the coordinates start at 1.
    CagdRType R[CAGD_MAX_PT_SIZE];
    // A failed evaluation ends quietly here and leaves no result.
    if (TrivTVEvalToData(L->TV.Geom, L->UVW[0], L->UVW[1], L->UVW[2], R) == nullptr)
        return;
    // The point type goes along with R, since it tells how many entries are filled and whether the
    // weight counts.
    TarvexMdlrDllReportCtlptRetValue(FI, "Evaluated position", L->TV.Geom->PType, R);
    VrnMdlrDllInsertResult(FI, IPGenCTLPTObject(L->TV.Geom->PType, R), L->ResultName());
}

void VrnMdlrTrivarEvalGradient(VrnMdlrFuncInfoClass *FI)
{
    WithHandle(FI, [](const TrivTVCurvatureStruct *H, const double *UVW, const char *Name) -> IPObjectStruct * {
        // G is used only when the evaluation succeeds; otherwise NULL goes to WithHandle, which
        // reports it.
        CagdRType G[3];
        return TrivEvalGradient(H, UVW, G) ? IPGenVecObject(Name, G[0], G[1], G[2], nullptr) : nullptr;
    });
}

void VrnMdlrTrivarEvalHessian(VrnMdlrFuncInfoClass *FI)
{
    WithHandle(FI, [](const TrivTVCurvatureStruct *H, const double *UVW, const char *Name) -> IPObjectStruct * {
        CagdRType M[3][3];
        // Tested before the list is created, so a failure leaves nothing to release.
        if (!TrivEvalHessian(H, UVW, M))
            return nullptr;
        IPObjectStruct *List = IPGenListObject(Name, nullptr, nullptr);
        // Nine members, row by row. The labels count from 0: row 1, column 2 is named "12", and
        // the first member is "00".
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                // Two digits and the terminator need three characters, so the label always fits.
                char Label[8];
                std::snprintf(Label, sizeof Label, "%d%d", i, j);
                IPListObjectAppend(List, VrnMdlrDllNamedMember(IPGenNumObject(nullptr, M[i][j], nullptr), Label));
            }
        return List;
    });
}

void VrnMdlrTrivarEvalCurvature(VrnMdlrFuncInfoClass *FI)
{
    WithHandle(FI, [](const TrivTVCurvatureStruct *H, const double *UVW, const char *Name) -> IPObjectStruct * {
        // K1 belongs to D1 and K2 to D2: two curvature values, each with its direction.
        CagdRType K1, K2, D1[3], D2[3];
        if (!TrivEvalCurvature(H, UVW, &K1, &K2, D1, D2))
            return nullptr;
        // The leading digit of a label pairs a value with its direction: "1k" goes with "1dir",
        // "2k" with "2dir".
        return LabelledList(Name, {{IPGenNumObject(nullptr, K1, nullptr), "1k"},
                                   {IPGenNumObject(nullptr, K2, nullptr), "2k"},
                                   {IPGenVecObject(nullptr, D1[0], D1[1], D1[2], nullptr), "1dir"},
                                   {IPGenVecObject(nullptr, D2[0], D2[1], D2[2], nullptr), "2dir"}});
    });
}

void VrnMdlrTrivarEvalDomain(VrnMdlrFuncInfoClass *FI)
{
    // The base class is enough, as the record of this function has only the trivariate as a
    // parameter.
    auto *L = VrnMdlrTVParams<VrnMdlrTVOnlyLclClass>(FI, [] {});
    if (L == nullptr)
        return;
    // Minimum and maximum alternate, so direction d has its bounds at 2d and 2d + 1. V, for
    // instance, lies at 2 and 3.
    double D[6];
    if (!TrivTVDomain(L->TV.Geom, &D[0], &D[1], &D[2], &D[3], &D[4], &D[5]))
        return;
    TarvexMdlrDllStatusPrintf(FI, 0, "Evaluated domain [%f  %f] x [%f  %f] x [%f  %f]", D[0], D[1], D[2], D[3], D[4],
                              D[5]);
    // In the order of D, so that D[3] is labelled "VMax". Changing one order requires changing the
    // other.
    static const char *const Labels[6] = {"UMin", "UMax", "VMin", "VMax", "WMin", "WMax"};
    // The result is a list of six labelled numbers, so the bounds can be used further and not just
    // read from the status line.
    IPObjectStruct *List = IPGenListObject(L->ResultName(), nullptr, nullptr);
    for (int i = 0; i < 6; i++)
        IPListObjectAppend(List, VrnMdlrDllNamedMember(IPGenNumObject(nullptr, D[i], nullptr), Labels[i]));
    VrnMdlrDllInsertResult(FI, List, L->ResultName());
}

namespace {

// The position of a parameter in its record is its index, counted from 1: the trivariate is 1 and
// the location is 2, which is the index bound in VrnMdlrTVEvalLclClass. The domain record stops
// after the first.
VrnMdlrFuncTableStruct GlblTVEval[] = {
    VrnMdlrDllMakeRecord(VrnMdlrTVIconEval, "VRN_MDLR_TRIVAR_EVAL", "Evaluate Trivar", "Evaluate Trivar",
                         "Evaluate Trivar." VRN_MDLR_TV_DND_HELP, VrnMdlrTrivarEval, 0x22, "TVEval",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to evaluate"},
                          {VrnMdlrTVPtVec, "Parameter\nvalues", "Trivariate parameter location to evaluate at"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconGradient, "VRN_MDLR_TRIVAR_EVAL_GRADIENT", "Evaluate Gradient of a Trivariate",
        "Evaluate Gradient of a Trivariate",
        "Evaluate a trivariate gradient at a given parameter location." VRN_MDLR_TV_DND_HELP, VrnMdlrTrivarEvalGradient,
        0x22, "TVGradient",
        {{VrnMdlrTVParam, "Trivariate", "Trivariate to evaluate"},
         {VrnMdlrTVPtVec, "Parameter\nvalues", "Trivariate parameter location to evaluate gradient at"}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconHessian, "VRN_MDLR_TRIVAR_EVAL_HESSIAN", "Evaluate Hessian of a Trivariate",
        "Evaluate Hessian of a Trivariate",
        "Evaluate a trivariate Hessian at a given parameter location." VRN_MDLR_TV_DND_HELP, VrnMdlrTrivarEvalHessian,
        0x22, "TVHessian",
        {{VrnMdlrTVParam, "Trivariate", "Trivariate to evaluate"},
         {VrnMdlrTVPtVec, "Parameter\nvalues", "Trivariate parameter location to evaluate the Hessian at"}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconCurvature, "VRN_MDLR_TRIVAR_EVAL_CRVTR", "Evaluate Curvature of Trivariate",
                         "Evaluate Curvature of Trivariate",
                         "Evaluate the curvature of the iso-surface of a trivariate\nat a given parameter "
                         "location." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarEvalCurvature, 0x22, "TVCurvature",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to evaluate"},
                          {VrnMdlrTVPtVec, "Parameter\nvalues",
                           "Trivariate parameter location to evaluate curvature of Trivar's iso-surface"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconDomain, "VRN_MDLR_TRIVAR_EVAL_DOMAIN", "Evaluate Domain of Trivariate",
                         "Evaluate Domain of Trivariate",
                         "Evaluate a trivariate domain at a given parameter location." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarEvalDomain, 0x22, "TVDomain",
                         {{VrnMdlrTVParam, "Trivariate", "Trivariate to evaluate"}}, VrnMdlrTVResultKind),
};

} // namespace

bool VrnMdlrTVRegisterEval()
{
    // The count comes from the table itself, so a new record needs no change here.
    return TarvexMdlrDllRegister(GlblTVEval, sizeof GlblTVEval / sizeof GlblTVEval[0], "Trivar Evaluation",
                                 VrnMdlrTVIconEval, VRN_MDLR_DLL_API_VERSION);
}
