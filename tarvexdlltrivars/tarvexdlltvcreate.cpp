/* The constructors: trivariates ruled between surfaces, extruded, blended
 * from two trivariates, through or near a list of surfaces, as Boolean sums
 * of one or six surfaces, of revolution, as algebraic sums of a curve and a
 * surface, and fitted to a volume file. */
#include "TarvexDllTrivars.h"
#include "TarvexDllTrivarsIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_obj.h"
#include "vorn/mvar_lib.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

// Builds trivariates from the curves, surfaces, trivariates or volume file named on a panel, one
// function per construction. Each function works with its own local-data class, whose constructor
// binds numbered panel parameters to fields; the function reads those fields, stops when a needed
// input is absent, calls the kernel, then inserts the result or writes a status line. Extrusion
// and revolution go through PerSurface, so they also take chains and lists of surfaces. The record
// table near the end ties each string id to its function and parameter list, and its parameter
// order must agree with the numbers used in the constructors.
VrnMdlrTrivarCreateRuledLclClass::VrnMdlrTrivarCreateRuledLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf1);
    BindGeom(2, Srf2);
}

VrnMdlrTrivarCreateExtrudeLclClass::VrnMdlrTrivarCreateExtrudeLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Obj);
    // The whole three-component array is bound under the single parameter number 2, matching the
    // one vector entry in the record.
    Bind(2, Vec);
}

VrnMdlrTrivarCreate2TVsMorphingLclClass::VrnMdlrTrivarCreate2TVsMorphingLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, TV1);
    BindGeom(2, TV2);
    Bind(3, Blend);
}

VrnMdlrTrivarCreateFromSrfsLclClass::VrnMdlrTrivarCreateFromSrfsLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    Bind(1, Interpolate);
    // The list is created by BindList, not bound to an existing field, and the type given here is
    // the same 0x80080 that the record gives its second parameter. The function later uses the
    // returned pointer for the count of names, the reset and the fetch.
    Srfs = BindList(2, 0x80080);
    Bind(3, OtherOrder);
    Bind(4, EndCond);
    Bind(5, Param);
    // The record has a seventh parameter, the refine button, which carries no value and so has no
    // field. A press is recognised in FromSrfsSelection by the widget number instead.
    Bind(6, Selection);
}

VrnMdlrTrivarCreateBoolOneLclClass::VrnMdlrTrivarCreateBoolOneLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf);
}

VrnMdlrTrivarCreateBoolSumLclClass::VrnMdlrTrivarCreateBoolSumLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // Panel numbers start at 1 and the array at 0, so Srfs[0] is parameter 1 and the two caps,
    // Srfs[4] and Srfs[5], are parameters 5 and 6.
    for (int i = 0; i < 6; i++)
        BindGeom(i + 1, Srfs[i]);
}

VrnMdlrTrivarCreateRevLclClass::VrnMdlrTrivarCreateRevLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Obj);
    Bind(2, Rational);
    Bind(3, MinAngle);
    Bind(4, MaxAngle);
}

VrnMdlrTrivarCreateAlgebraicCrvSrfLclClass::VrnMdlrTrivarCreateAlgebraicCrvSrfLclClass(
    const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Crv);
    BindGeom(2, Srf);
    Bind(3, Sum);
    Bind(4, Swung);
}

VrnMdlrTrivarCreateLoadFileLclClass::VrnMdlrTrivarCreateLoadFileLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // Both strings are heap duplicates, not pointers to the literals, because the destructor
    // passes them to VornFree.
    File.Filter = VornStrdup("RE:Volumetric Data Sets (*.vol)|*.vol|All files (*.*)|*.*");
    File.FileName = VornStrdup("");
    Bind(1, File);
    Bind(2, DataType);
    // One pass binds the size and the order of the same axis: d = 0 takes parameters 3 and 6, d =
    // 2 takes 5 and 8. Sizes thus fill 3 to 5 and orders 6 to 8.
    for (int d = 0; d < 3; d++) {
        Bind(3 + d, Dims[d]);
        Bind(6 + d, Orders[d]);
    }
}

VrnMdlrTrivarCreateLoadFileLclClass::~VrnMdlrTrivarCreateLoadFileLclClass()
{
    // The pointers released are those the structure holds at this moment, so code that replaces
    // either string must leave a VornFree-compatible allocation there.
    VornFree(File.Filter);
    VornFree(File.FileName);
}

namespace {

const char *const BuildFailed = "Failed to build Trivar.";

/* One trivariate per surface of Obj (one surface, a chain of them, or a  */
/* list of surface objects), made by Make, which reports its own failures. */
/* A single surface gives a single result; chains and lists a list, where */
/* a failure ends the chain unless GoOn. EmptyMsg: no member was made.     */
void PerSurface(VrnMdlrFuncInfoClass *FI, const IPObjectStruct *Obj, const char *Name,
                const std::function<TrivTVStruct *(const CagdSrfStruct *)> &Make, bool GoOn, const char *EmptyMsg)
{
    // Exactly one surface skips the list wrapper, so the result is a plain trivariate object. If
    // Make gives NULL nothing is inserted, and no message is added because Make has already
    // reported.
    if (IP_IS_SRF_OBJ(Obj) && Obj->U.Srfs != nullptr && Obj->U.Srfs->Pnext == nullptr) {
        if (TrivTVStruct *TV = Make(Obj->U.Srfs))
            VrnMdlrDllInsertResult(FI, IPGenTRIVARObject(TV), Name);
        return;
    }
    // A surface object with no surfaces in it passes this test too; it then walks an empty chain
    // and ends at the EmptyMsg report below.
    if (!IP_IS_SRF_OBJ(Obj) && !IP_IS_OLST_OBJ(Obj)) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Expected a surface or a list of surfaces.");
        return;
    }
    IPObjectStruct *List = IPGenListObject(Name, nullptr, nullptr);
    // Appends results in chain order. The return leaves only the current chain: with GoOn false
    // and three surfaces of which the second fails, the first result stays in the list, the third
    // surface is not tried, and a caller walking a list object still moves on to its next item.
    auto Chain = [&](const CagdSrfStruct *Srfs) {
        for (const CagdSrfStruct *Srf = Srfs; Srf != nullptr; Srf = Srf->Pnext) {
            TrivTVStruct *TV = Make(Srf);
            if (TV != nullptr)
                IPListObjectAppend(List, IPGenTRIVARObject(TV));
            else if (!GoOn)
                return;
        }
    };
    // A surface object is one chain; a list object is walked item by item until IPListObjectGet
    // returns NULL, and each item may itself hold a chain.
    if (IP_IS_SRF_OBJ(Obj))
        Chain(Obj->U.Srfs);
    else
        for (int i = 0; const IPObjectStruct *Item = IPListObjectGet(Obj, i); i++) {
            // A member of another kind stops the walk, but trivariates already made from earlier
            // members are kept and still inserted below.
            if (!IP_IS_SRF_OBJ(Item)) {
                TarvexMdlrDllStatusPrintf(FI, 0, "Expected surfaces only in the list object.");
                break;
            }
            Chain(Item->U.Srfs);
        }
    // An empty list is not handed to the host, so it has to be freed here. On the other path the
    // list goes to VrnMdlrDllInsertResult and must not be freed by this function.
    if (IPListObjectLength(List) == 0) {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", EmptyMsg);
        IPFreeObject(List);
        return;
    }
    VrnMdlrDllInsertResult(FI, List, Name);
}

/* The parameter of each surface of the from-surfaces function: the table */
/* the kernel fills, one per surface name.                                */
void FromSrfsSelection(VrnMdlrFuncInfoClass *FI, VrnMdlrTrivarCreateFromSrfsLclClass *L, const TrivTVStruct *TV,
                       const std::vector<double> &Params, IPObjectStruct **Shown)
{
    // Cuts the new trivariate at W = Selection, W being the direction in which the surfaces were
    // stacked. A NULL from the kernel is passed on as NULL, which the caller of the display step
    // tests for.
    auto Iso = [&] {
        CagdSrfStruct *Srf = TrivSrfFromTV(TV, L->Selection, CAGD_CONST_W_DIR);
        return Srf != nullptr ? IPGenSrfObject("TFSSlct", Srf, nullptr) : nullptr;
    };
    // What happens here depends on which panel widget triggered the call: a row of the list (2),
    // the selection value (6) or the refine button (7). Any other trigger leaves the selection
    // alone and only the trivariate is rebuilt.
    const int Row = FI->IntermediateWidgetMinor;
    // The row is checked against Params because it serves as its index; a negative row or one past
    // the last surface does nothing, since the later branches test for other widgets.
    if (FI->IntermediateWidgetMajor == 2 && Row >= 0 && Row < static_cast<int>(Params.size())) {
        // Picking a row copies that surface's parameter into the selection and writes it back to
        // the panel. With Params {0, 0.5, 1}, row 1 sets Selection to 0.5.
        L->Selection = Params[Row];
        VrnMdlrDllWriteParam(FI, 6, &L->Selection);
    } else if (FI->IntermediateWidgetMajor == 6)
        *Shown = Iso();
    else if (FI->IntermediateWidgetMajor == 7)
        VrnMdlrDllInsertSelection(FI, Iso(), "TFSSlct", L->Srfs, Params, L->Selection, 2);
}

} // namespace

void VrnMdlrTrivarCreateRuled(VrnMdlrFuncInfoClass *FI)
{
    // Both surfaces are needed, so the call ends without a message while either is absent. The
    // empty second lambda means that no input ranges have to be set.
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreateRuledLclClass>(
        FI, [](auto *P) { return P->Srf1.Geom != nullptr && P->Srf2.Geom != nullptr; }, [] {});
    if (L != nullptr)
        VrnMdlrTVInsertOrReport(FI, TrivRuledTV(L->Srf1.Geom, L->Srf2.Geom, 2, 2), L->ResultName(), BuildFailed);
}

void VrnMdlrTrivarCreateExtrude(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreateExtrudeLclClass>(
        FI, [](auto *P) { return P->Obj.Geom != nullptr; }, [] {});
    if (L == nullptr)
        return;
    // Make captures this vector by reference, which is valid because PerSurface runs it before
    // returning and does not keep it.
    CagdVecStruct Vec;
    for (int i = 0; i < 3; i++)
        Vec.Vec[i] = L->Vec[i];
    // GoOn is false here, so the first surface that cannot be extruded ends its chain, while
    // results made before it are still delivered.
    PerSurface(
        FI, L->Obj.Geom, L->ResultName(),
        [&](const CagdSrfStruct *Srf) {
            TrivTVStruct *TV = TrivExtrudeTV(Srf, &Vec);
            if (TV == nullptr)
                TarvexMdlrDllStatusPrintf(FI, 0, "%s", BuildFailed);
            return TV;
        },
        false, "Return is empty.");
}

void VrnMdlrTrivarCreate2TVsMorphing(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreate2TVsMorphingLclClass>(
        FI, [](auto *P) { return P->TV1.Geom != nullptr && P->TV2.Geom != nullptr; }, [] {});
    if (L == nullptr)
        return;
    // The compatibility step receives the addresses of these pointers and may alter or replace
    // what they point to. Working on copies keeps the host's input trivariates unchanged.
    TrivTVStruct *TV1 = TrivTVCopy(L->TV1.Geom), *TV2 = TrivTVCopy(L->TV2.Geom);
    // The pair must be made compatible before blending. On failure both pointers are still owned
    // here and have to be freed before leaving.
    if (!TrivMakeTVsCompatible(&TV1, &TV2, true, true, true, true, true, true)) {
        TrivTVFree(TV1);
        TrivTVFree(TV2);
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to make Trivars compatible.");
        return;
    }
    TrivTVStruct *TV = TrivTwoTVsMorphing(TV1, TV2, L->Blend);
    // The copies served only as input to the blend and are released before the result is looked
    // at, so success and failure both free them.
    TrivTVFree(TV1);
    TrivTVFree(TV2);
    VrnMdlrTVInsertOrReport(FI, TV, L->ResultName(), BuildFailed);
}

void VrnMdlrTrivarCreateFromSrfs(VrnMdlrFuncInfoClass *FI)
{
    // This runs before the parameters are read, so the evaluation below already sees the reset
    // list. Both FI and the stored data are tested, as the local data may not exist yet.
    if (FI != nullptr && FI->CBFunc == 8)
        if (auto *L = VrnMdlrDllStoredLclData<VrnMdlrTrivarCreateFromSrfsLclClass>(FI))
            L->Srfs->Reset(1);
    // The condition accepts any input because the number of surfaces needed depends on OtherOrder
    // and is checked below with a message. The range keeps parameter 3, the order, at 2 or more.
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreateFromSrfsLclClass>(
        FI, [](auto *) { return true; }, [FI] { TarvexMdlrDllSetIntInputDomain(FI, 2, VRN_MDLR_DLL_MAX_INT, 3, 0); });
    if (L == nullptr)
        return;
    // Parameter 5, the parametrization, is used only by the interpolating call below, so its
    // widget follows the Interpolate check box.
    TarvexMdlrDllEnableInputParameter(FI, L->Interpolate != 0, 5, 0);
    const int Named = L->Srfs->Length;
    // The order in the third direction needs at least as many surfaces: order 4 with three names
    // stops here, with four names it goes on. Testing the count first avoids fetching surfaces
    // that could not be used.
    if (Named < L->OtherOrder) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Need at least %d surfaces to build Trivar.", L->OtherOrder);
        return;
    }
    IPObjectStruct *Srfs = TarvexMdlrDllFetchSurfaceList(FI, "TVFromSrfs", L->Srfs);
    if (Srfs == nullptr)
        return;
    // An end condition of 0 is not passed to the kernel. It is replaced by 1 and written back, so
    // that the panel shows the value in use; as the field starts at 0, an untouched panel takes
    // this path.
    if (L->EndCond == 0) {
        L->EndCond = 1;
        VrnMdlrDllWriteParam(FI, 4, &L->EndCond);
    }
    // The kernel fills this table through a bare pointer and is not told its length, so it must be
    // sized beforehand and the fetched chain must not hold more surfaces than the list has names.
    std::vector<double> Params(static_cast<size_t>(Named), 0.0);
    const auto EC = static_cast<CagdEndConditionType>(L->EndCond);
    // Both calls fill Params, so rows can be selected in either mode; only interpolation takes the
    // parametrization as well.
    TrivTVStruct *TV = L->Interpolate
                           ? TrivTVInterpolateSrfs(Srfs->U.Srfs, L->OtherOrder, EC,
                                                   static_cast<CagdParametrizationType>(L->Param), Params.data())
                           : TrivTVFromSrfs(Srfs->U.Srfs, L->OtherOrder, EC, Params.data());
    // The fetched object belongs to this function and is freed before the result is tested, which
    // covers the failure return too.
    IPFreeObject(Srfs);
    if (TV == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", BuildFailed);
        return;
    }
    IPObjectStruct *Shown = nullptr;
    // Must come before the insertion: it cuts surfaces out of TV, which is handed over to the host
    // on the next line.
    FromSrfsSelection(FI, L, TV, Params, &Shown);
    VrnMdlrDllInsertResult(FI, IPGenTRIVARObject(TV), L->ResultName());
    if (Shown != nullptr)
        TarvexMdlrDllAddTempDisplayObject(FI, Shown, false, 2, 1, true);
}

void VrnMdlrTrivarCreateBoolOne(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreateBoolOneLclClass>(
        FI, [](auto *P) { return P->Srf.Geom != nullptr; }, [] {});
    if (L != nullptr)
        VrnMdlrTVInsertOrReport(FI, MvarTrivarBoolOne(L->Srf.Geom), L->ResultName(), BuildFailed);
}

void VrnMdlrTrivarCreateBoolSum(VrnMdlrFuncInfoClass *FI)
{
    // The usual evaluation helper is not used here. Its steps are taken one at a time so that the
    // result of the parameter read can be left out of the decision.
    if (!VrnMdlrDllBegin<VrnMdlrTrivarCreateBoolSumLclClass>(FI))
        return;
    /* The caps are optional: a failed read of an empty cap still computes */
    /* when the four sides are there.                                       */
    auto *L = VrnMdlrDllStoredLclData<VrnMdlrTrivarCreateBoolSumLclClass>(FI);
    TarvexMdlrDllGetInputParameters(FI);
    // Only indices 0 to 3 are tested. Srfs[4] and Srfs[5] may therefore be NULL and are passed to
    // the kernel that way when a cap is not given.
    if (!std::all_of(L->Srfs, L->Srfs + 4, [](const auto &S) { return S.Geom != nullptr; }))
        return;
    VrnMdlrTVInsertOrReport(FI,
                            MvarTrivarBoolSum(L->Srfs[0].Geom, L->Srfs[1].Geom, L->Srfs[2].Geom, L->Srfs[3].Geom,
                                              L->Srfs[4].Geom, L->Srfs[5].Geom),
                            L->ResultName(), BuildFailed);
}

void VrnMdlrTrivarCreateRev(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreateRevLclClass>(
        FI, [](auto *P) { return P->Obj.Geom != nullptr; }, [] {});
    if (L == nullptr)
        return;
    // The angles are ordered in local copies, so the panel keeps what the user typed. A range
    // entered as 270 to 90 is revolved from 90 to 270.
    double Min = L->MinAngle, Max = L->MaxAngle;
    if (Max < Min)
        std::swap(Min, Max);
    // The same test PerSurface uses for its single-surface path; the two must stay in step. For
    // chains and lists it makes GoOn true, so one refused or failed surface does not keep the rest
    // from being revolved.
    const bool Single =
        IP_IS_SRF_OBJ(L->Obj.Geom) && L->Obj.Geom->U.Srfs != nullptr && L->Obj.Geom->U.Srfs->Pnext == nullptr;
    PerSurface(
        FI, L->Obj.Geom, L->ResultName(),
        [&](const CagdSrfStruct *Srf) -> TrivTVStruct * {
            // A rational surface is refused unless the Rational box is checked, because the
            // polynomial approximation is not offered for it. Polynomial surfaces pass with either
            // setting.
            if (CAGD_IS_RATIONAL_PT(Srf->PType) && !L->Rational) {
                TarvexMdlrDllStatusPrintf(FI, 0,
                                          "Requested a polynomial approximation trivariate of revolution for a "
                                          "rational input surface.  Aborted.");
                return nullptr;
            }
            // The second argument asks for the polynomial approximation, hence the negated check
            // box.
            TrivTVStruct *TV = TrivTVOfRev2(Srf, !L->Rational, Min, Max);
            if (TV == nullptr)
                TarvexMdlrDllStatusPrintf(FI, 0, "%s", BuildFailed);
            return TV;
        },
        !Single, "Returned list is empty.");
}

void VrnMdlrTrivarCreateAlgebraicCrvSrf(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreateAlgebraicCrvSrfLclClass>(
        FI, [](auto *P) { return P->Crv.Geom != nullptr && P->Srf.Geom != nullptr; }, [] {});
    if (L == nullptr)
        return;
    // With both boxes checked this only informs the user and goes on; the sum is then built, as it
    // is tested first in the call below.
    if (L->Sum && L->Swung)
        TarvexMdlrDllStatusPrintf(FI, 0, "More than one surface type requested.  Used first one.");
    // Both boxes start unchecked, so a curve and a surface alone produce this message until a
    // construction is chosen.
    if (!L->Sum && !L->Swung) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Incorrect input - no surface specification requested.");
        return;
    }
    VrnMdlrTVInsertOrReport(
        FI, L->Sum ? TrivAlgebraicSumTV(L->Crv.Geom, L->Srf.Geom) : TrivSwungAlgSumTV(L->Crv.Geom, L->Srf.Geom),
        L->ResultName(), "Failed to construct a surface.");
}

void VrnMdlrTrivarCreateLoadFile(VrnMdlrFuncInfoClass *FI)
{
    auto *L = VrnMdlrDllEvalParams<VrnMdlrTrivarCreateLoadFileLclClass>(
        FI, [](auto *) { return true; },
        [FI] {
            // The file data type, parameter 2, is limited to the six formats listed in its help
            // text, and the loop sets a minimum of 1 for the three sizes and the three orders.
            TarvexMdlrDllSetIntInputDomain(FI, 1, 6, 2, 0);
            for (int i = 3; i <= 8; i++)
                TarvexMdlrDllSetIntInputDomain(FI, 1, VRN_MDLR_DLL_MAX_INT, i, 0);
        });
    // Until a file is named there is nothing to load, and the call ends without a message.
    if (L == nullptr || L->File.FileName == nullptr || *L->File.FileName == '\0')
        return;
    for (int d = 0; d < 3; d++)
        if (L->Orders[d] > L->Dims[d]) {
            // A spline needs at least as many control points as its order in each direction. The
            // defaults, size 10 and order 2, pass, while size 3 with order 4 stops here before the
            // file is opened.
            TarvexMdlrDllStatusPrintf(FI, 0, "Volume dimension (size) cannot be smaller than order.");
            return;
        }
    // The kernel takes sizes and orders as vectors of reals, so the integers are converted
    // explicitly; braces would reject an implicit narrowing.
    const CagdVType Dims = {double(L->Dims[0]), double(L->Dims[1]), double(L->Dims[2])},
                    Orders = {double(L->Orders[0]), double(L->Orders[1]), double(L->Orders[2])};
    TrivTVStruct *TV = TrivLoadVolumeIntoTV(L->File.FileName, L->DataType, Dims, Orders);
    if (TV == nullptr)
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to load volume \"%s\".", L->File.FileName);
    else
        VrnMdlrDllInsertResult(FI, IPGenTRIVARObject(TV), L->ResultName());
}

namespace {

/* The help of the from-surfaces function's list, after its first line.   */
#define VRN_MDLR_TV_SRFS_LIST_HELP                                                                                     \
    "1. a)ppend, i)nsert, c)opy, d)elete item, D)elete all.\n"                                                         \
    "2. Alt-up/down arrows move the selected rows.\n"                                                                  \
    "3. Alt-Left-Click to edit an item.\n"                                                                             \
    "4. Shift-Left-Click to transform the object of an item.\n"                                                        \
    "5. Right-Click to insert after the selected item.\n"                                                              \
    "6. Shift-Right-Click to insert before the selected item.\n"                                                       \
    "7. Ctrl-Right-Click to replace the selected item.\n"                                                              \
    "8. Ctrl-Left-click to (de)select rows.\n"                                                                         \
    "9. Ctrl-Left-Click to pick objects\n"                                                                             \
    "    in the graphic window (enable Grid!)\t\n"

// One record per constructor: icon, id, names, help, function, result name and parameters. A
// parameter's place in its list is the number used by Bind, by the range and enable calls and by
// the widget tests, so inserting one in the middle means renumbering all of those. In the
// from-surfaces record, for example, the selection value is sixth and the button seventh, as
// FromSrfsSelection expects.
VrnMdlrFuncTableStruct GlblTVCreate[] = {
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconRuled, "VRN_MDLR_TRIVAR_RULED", "Ruled Trivar", "Ruled Trivar",
        "Create a ruled trivariate between two surfaces." VRN_MDLR_TV_DND_HELP, VrnMdlrTrivarCreateRuled, 0x1022,
        "RuledTV",
        {{VrnMdlrTVSrfParam, "1st surface", "First surface"}, {VrnMdlrTVSrfParam, "2nd surface", "Second surface"}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconExtrude, "VRN_MDLR_TRIVAR_EXTRUDE", "Extruded Trivar", "Extruded Trivar",
                         "Create extruded Trivariate(s) from given surface(s) and a direction vector.",
                         VrnMdlrTrivarCreateExtrude, 0x1022, "ExtrudeTV",
                         {{VrnMdlrTVSrfOrListParam, "Surface", "Surface (or a surface list) to extrude"},
                          {VrnMdlrTVPtVec, "Vector", "Vector"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconMorph, "VRN_MDLR_2TVMORPHING_TRIVAR", "Trivar from two Trivariates",
                         "Trivar from two Trivariates",
                         "Create a new trivariate from two other trivariates." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarCreate2TVsMorphing, 0x1022, "TVBlnd2TVs",
                         {{VrnMdlrTVParam, "1st Trivariate", "First Trivariate"},
                          {VrnMdlrTVParam, "2nd Trivariate", "Second Trivariate"},
                          {VrnMdlrTVReal, "Blend Factor", "Blend Factor"}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconFromSrfs, "VRN_MDLR_TRIVAR_FROM_SRFS", "Trivar from Surfaces", "Trivar from Surfaces",
        "Create a new trivariate from a list of surfaces.\nSurfaces List Editing:\n\n" VRN_MDLR_TV_SRFS_LIST_HELP,
        VrnMdlrTrivarCreateFromSrfs, 0x1022, "TVFromSrfs",
        {{VrnMdlrTVCheck, "Interpolate\nSurfaces",
          "Check to interpolate the surfaces\nUncheck to approximate the surfaces"},
         {0x80080, "Surfaces|M6", "List of surfaces to fit a trivariate through.\n\n" VRN_MDLR_TV_SRFS_LIST_HELP},
         {VrnMdlrTVInt, "Other Order", "Order of trivariate in the 3rd dimension"},
         {VRN_MDLR_END_COND, "Other end\ncondition", "End Condition in the 3rd dimension"},
         {VRN_MDLR_PARAMETRIZATION, "Interpolation\nparametrization",
          "Type of curve interpolation parameterization to use"},
         {VrnMdlrTVReal, "Selection\nOther Param.",
          "Displays the third trivar parameter value of the selected isoparametric surface.\nCan also be set by "
          "user. 'Refine at Selection' will add another surface at this location"},
         {VRN_MDLR_BUTTON, "Refine at Selection",
          "Press to refine the edit and insert another surface to control at the selection parameter value."}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(VrnMdlrTVIconBoolOne, "VRN_MDLR_TRIVAR_BOOL_ONE", "Boolean One Trivar",
                         "Trivar using Boolean Sum (one Surface)",
                         "Create a new trivariate from a single surface S.\nS is divided into four patches that "
                         "serve as the four sides, and two automatically computed caps (bottom and top) complete "
                         "the six faces of the Boolean Sum." VRN_MDLR_TV_DND_HELP,
                         VrnMdlrTrivarCreateBoolOne, 0x1022, "TVBoolOne",
                         {{VrnMdlrTVSrfParam, "Input\nSurface",
                           "A single surface to parametrize its volume as a trivariate.\nThe surface, assumed closed "
                           "in one direction, is divided into four side patches, and top and bottom caps are "
                           "defined from its boundaries."}},
                         VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconBoolSum, "VRN_MDLR_TRIVAR_BOOL_SUM", "Boolean Sum Trivar", "Trivar using Boolean Sum",
        "Create a new trivariate from six surfaces organized in a\ncube-like topology.\nThe first "
        "four surfaces form the four sides and the last two, optional, the bottom and top "
        "caps." VRN_MDLR_TV_DND_HELP,
        VrnMdlrTrivarCreateBoolSum, 0x1022, "TVBoolSum",
        {{VrnMdlrTVSrfParam, "Side Input\nSurface 1", "First side surface in the Boolean sum volume"},
         {VrnMdlrTVSrfParam, "Side Input\nSurface 2", "Second side surface in the Boolean sum volume"},
         {VrnMdlrTVSrfParam, "Side Input\nSurface 3", "Third side surface in the Boolean sum volume"},
         {VrnMdlrTVSrfParam, "Side Input\nSurface 4", "Fourth side surface in the Boolean sum volume"},
         {VrnMdlrTVSrfParam, "Top Surface\nCap (optional)", "Top cap surface in the Boolean sum volume (0ptional)"},
         {VrnMdlrTVSrfParam, "Bottom Surface\nCap (optional)",
          "Bottom cap surface in the Boolean sum volume (0ptional)"}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconRev, "VRN_MDLR_TRIVAR_OF_REV", "Trivar of revolution", "Trivar of revolution",
        "Create new trivariate(s) of revolution by rotating around the Z axis the given surface(s)",
        VrnMdlrTrivarCreateRev, 0x1022, "TVOfRev",
        {{VrnMdlrTVSrfOrListParam, "Surface",
          "Surface (or a surface list) to rotate around the Z axis, creating a surface of revolution"},
         {VrnMdlrTVCheck, "Rational",
          "Check for a precise rational trivariate of revolution\nUncheck for a polynomial approximation"},
         {VrnMdlrTVReal, "Min. Angle of\nRevolution", "Minimam Angle of revolution, in degrees, default to zero."},
         {VrnMdlrTVReal, "Max. Angle of\nRevolution", "Maximal Angle of revolution, in degrees, default to 360 deg."}},
        VrnMdlrTVResultKind),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconAlgSum, "VRN_MDLR_TV_ALG_CRVSRF", "Sum/Prod/swung\nAlg. trivar",
        "An algebraic sum/product/swung of a curve and a surface, forming a trivariate",
        "Creates a trivariate as the sum/product of a curve/surface." VRN_MDLR_TV_DND_HELP,
        VrnMdlrTrivarCreateAlgebraicCrvSrf, 0x1022, "TVAlgCS",
        {{VrnMdlrTVCrvParam, "1st Curve", "The 1st curve"},
         {VrnMdlrTVSrfParam, "2nd surface", "The 2nd surface"},
         {VrnMdlrTVCheck, "Alg. Sum.\nTrivar", "Check for an algebraic sum trivariate, of a curve and a surface"},
         {VrnMdlrTVCheck, "Swung.\nnTrivar", "Check for a swung algebraic trivariate, of a curve and a surface"}},
        128),
    VrnMdlrDllMakeRecord(
        VrnMdlrTVIconLoadVol, "VRN_MDLR_LOAD_VOLUME_TRIVAR", "Volume to Trivariate", "Load volume as a Trivariate",
        "Load a volumetric data set as a Trivariate.", VrnMdlrTrivarCreateLoadFile, 0x1022, "TVLoadVol",
        {{VRN_MDLR_FILE, "File name", "File name with volume data set to load"},
         {VrnMdlrTVInt, "File data\ntype|C1",
          "Valid file data type:\n1 - Regular ASCII (separated\n    by white spaces).      \n2 - Two bytes short "
          "integer.\n3 - Four bytes long integer.\n4 - One byte (char) integer.\n5 - Four bytes float.\n6 - Eight "
          "bytes double.\n"},
         {VrnMdlrTVInt, "Volume\ndim\nin X", "Volume dimension along X"},
         {VrnMdlrTVInt, "Volume\ndim\nin Y", "Volume dimension along Y"},
         {VrnMdlrTVInt, "Volume\ndim\nin Z|C1", "Volume dimension along Z"},
         {VrnMdlrTVInt, "Triv.\nU order", "Trivariate U order to use"},
         {VrnMdlrTVInt, "Triv.\nV order", "Trivariate V order to use"},
         {VrnMdlrTVInt, "Triv.\nW order", "Trivariate W order to use"}},
        VrnMdlrTVResultKind),
};

} // namespace

bool VrnMdlrTVRegisterCreate()
{
    // The count is computed from the array, so a record added to the table is registered without
    // any change here.
    return TarvexMdlrDllRegister(GlblTVCreate, sizeof GlblTVCreate / sizeof GlblTVCreate[0],
                                 "Trivar Constructors Operations", VrnMdlrTVIconRuled, VRN_MDLR_DLL_API_VERSION);
}
