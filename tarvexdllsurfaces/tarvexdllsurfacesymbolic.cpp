/* The symbolic operations: derivative and integral in one direction, the
 * normal and Gaussian-curvature fields, the parabolic lines, and the sums and
 * products of two surfaces. The operations that multiply keep the kernel's
 * multiplication method at 0 for the call. */
#include "TarvexDllSurfaces.h"
#include "TarvexDllSurfacesIcons.h"

#include <string>

#include "vorn/cagd_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/mdl_lib.h"
#include "vorn/symb_lib.h"
#include "vorn/user_lib.h"

// Base for the operations on one surface. Classes that add parameters derive from it and number
// theirs from 2, because 1 is taken here.
VrnMdlrSrfSymbSrfUnaryLclClass::VrnMdlrSrfSymbSrfUnaryLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    // The number is the parameter's place in the record's list, counted from 1. A surface is bound
    // with BindGeom rather than Bind, and the operations then read it through the Geom member.
    BindGeom(1, Srf);
}

// The base constructor runs first, so the surface is already bound to parameter 1 when the
// direction is added.
VrnMdlrSrfSymbSrfDirLclClass::VrnMdlrSrfSymbSrfDirLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfSymbSrfUnaryLclClass(Rec)
{
    // Dir is later cast straight to CagdSrfDirType, so the panel's direction values have to agree
    // with that enumeration.
    Bind(2, Dir);
}

// Numbers 2 and 3 follow the order of the two check boxes in the parabolic lines' record;
// reordering them there means changing the numbers here as well.
VrnMdlrSrfSymbParabolicLinesLclClass::VrnMdlrSrfSymbParabolicLinesLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrSrfSymbSrfUnaryLclClass(Rec)
{
    Bind(2, Decompose);
    Bind(3, Euclidean);
}

// Derives from the general data class and not from the unary one, as it binds two surfaces of its
// own. Their order carries meaning: exchanging them changes the sign of a difference or a cross
// product.
VrnMdlrSrfSymbSrfBinaryLclClass::VrnMdlrSrfSymbSrfBinaryLclClass(const VrnMdlrFuncTableStruct *Rec)
    : VrnMdlrDllLclDataClass(Rec)
{
    BindGeom(1, Srf1);
    BindGeom(2, Srf2);
}

namespace {

/* The skeleton of every symbolic operation: read, compute, hand over or */
/* report Failure.                                                        */
template <class L, typename Op> void SymbOperation(VrnMdlrFuncInfoClass *FI, const char *Failure, Op Compute)
{
    // Begin comes before any parameter is read, and a false result ends the call with nothing
    // computed or reported here.
    if (!VrnMdlrDllBegin<L>(FI))
        return;
    L *P = VrnMdlrDllReadParams<L>(FI);
    if (P == nullptr)
        return;
    // Compute sees the bound parameters by reference and returns a surface, or null on failure.
    // Null is the only failure sign tested, so a new operation has to report its errors that way.
    CagdSrfStruct *Srf = Compute(*P);
    if (Srf == nullptr) {
        // The text goes in as an argument, not as the format, so a percent sign in a message would
        // be printed as it is.
        TarvexMdlrDllStatusPrintf(FI, 0, "%s", Failure);
        return;
    }
    VrnMdlrSrfInsertResult(FI, Srf, P->ResultName());
}

using Unary = VrnMdlrSrfSymbSrfUnaryLclClass;
using Binary = VrnMdlrSrfSymbSrfBinaryLclClass;
using WithDir = VrnMdlrSrfSymbSrfDirLclClass;

// Adapts a kernel function of two surfaces to the skeleton, which passes one parameter object.
// Functions such as SymbSrfAdd can thus be handed over by name.
template <typename Op> void BinaryOperation(VrnMdlrFuncInfoClass *FI, const char *Failure, Op Compute)
{
    // The object must stay a named local: its lifetime spans the whole operation, and an unnamed
    // temporary would be destroyed before the computation began.
    VrnMdlrDllBspMultScope Method;
    SymbOperation<Binary>(FI, Failure, [&](const Binary &L) { return Compute(L.Srf1.Geom, L.Srf2.Geom); });
}

} // namespace

void VrnMdlrSrfSymbDerive(VrnMdlrFuncInfoClass *FI)
{
    // No multiplication scope is opened for differentiation, nor for integration below; the
    // operation goes directly through the skeleton.
    SymbOperation<WithDir>(FI, "Failed to differentiate surface.", [](const WithDir &L) {
        return CagdSrfDerive(L.Srf.Geom, static_cast<CagdSrfDirType>(L.Dir));
    });
}

void VrnMdlrSrfSymbIntegrate(VrnMdlrFuncInfoClass *FI)
{
    SymbOperation<WithDir>(FI, "Failed to integrate surface.", [](const WithDir &L) {
        return CagdSrfIntegrate(L.Srf.Geom, static_cast<CagdSrfDirType>(L.Dir));
    });
}

void VrnMdlrSrfSymbNrmlSrf(VrnMdlrFuncInfoClass *FI)
{
    // Declared ahead of the skeleton call so that it is in force when the lambda runs, and is left
    // on every way out.
    VrnMdlrDllBspMultScope Method;
    SymbOperation<Unary>(FI, "Failed to compute the normal field of the surface.",
                         [](const Unary &L) { return SymbSrfNormalSrf(L.Srf.Geom); });
}

void VrnMdlrSrfSymbGauss(VrnMdlrFuncInfoClass *FI)
{
    VrnMdlrDllBspMultScope Method;
    SymbOperation<Unary>(FI, "Failed to compute the Gaussian curvature field of the surface.",
                         [](const Unary &L) { return SymbSrfGaussCurvature(L.Srf.Geom, false); });
}

/* The parabolic lines as a list of polylines, or the surface's elliptic  */
/* and hyperbolic pieces as a list of trimmed surfaces, with the tolerances */
/* of the host's configuration.                                             */
void VrnMdlrSrfSymbParabLines(VrnMdlrFuncInfoClass *FI)
{
    using L = VrnMdlrSrfSymbParabolicLinesLclClass;
    // The steps of the skeleton are written out here because the result is an object holding a
    // chain of polylines or trimmed surfaces, not the single surface the skeleton hands over.
    VrnMdlrDllBspMultScope Method;
    if (!VrnMdlrDllBegin<L>(FI))
        return;
    L *P = VrnMdlrDllReadParams<L>(FI);
    if (P == nullptr)
        return;
    double Tols[3];
    VrnMdlrDllConfigTolerances(FI, Tols);
    // Set before the computation. The call names no object, so the values are held by the library
    // and not by this operation.
    MdlBooleanSetTolerances(Tols[0], Tols[1], Tols[2]);
    // The choice between Euclidean and parameter space concerns lines only, so parameter 3 is
    // enabled just when no decomposition is asked for.
    TarvexMdlrDllEnableInputParameter(FI, P->Decompose == 0, 3, 0);
    // The tolerances go in as third, first, second here, unlike the plain order of the call above;
    // keep the two orders apart when editing.
    IPObjectStruct *Res = UserSrfParabolicLines(P->Srf.Geom, Tols[2], Tols[0], Tols[1], P->Euclidean, P->Decompose);
    if (Res == nullptr) {
        TarvexMdlrDllStatusPrintf(FI, 0, "Failed to compute the parabolic lines of the surface.");
        return;
    }
    // The kind is taken from the returned object and not from the Decompose flag, so the matching
    // union member is read and later cleared.
    const bool Polys = IP_IS_POLY_OBJ(Res);
    IPObjectStruct *List =
        Polys ? IPLnkListToListObject(Res->U.Pl, IP_OBJ_POLY) : IPLnkListToListObject(Res->U.TrimSrfs, IP_OBJ_TRIMSRF);
    /* The chain now belongs to the list's members. */
    if (Polys)
        Res->U.Pl = nullptr;
    else
        Res->U.TrimSrfs = nullptr;
    // Safe only after the chain has been detached: otherwise freeing the wrapper would also
    // release the geometry the list members now hold.
    IPFreeObject(Res);
    const char *Name = P->ResultName();
    // The loop ends at the first null member, so an empty list passes through without a step.
    for (int i = 0; IPObjectStruct *Member = IPListObjectGet(List, i); i++) {
        // Numbering starts at 1: a result named S with three members yields S_1, S_2 and S_3.
        // Without a name the members are left as they are.
        if (Name != nullptr)
            IPSetObjectName(Member, (std::string(Name) + "_" + std::to_string(i + 1)).c_str());
        // Replaces the two lowest bits by 1 and keeps the rest: 6 becomes 4 and then 5.
        if (Polys)
            Member->Tags = (Member->Tags & ~3) | 1;
    }
    VrnMdlrDllInsertResult(FI, List, Name);
}

void VrnMdlrSrfSymbAdd(VrnMdlrFuncInfoClass *FI)
{
    BinaryOperation(FI, "Failed to compute the surface's addition.", SymbSrfAdd);
}

// The operands arrive in panel order, so the second surface is taken from the first.
void VrnMdlrSrfSymbSub(VrnMdlrFuncInfoClass *FI)
{
    BinaryOperation(FI, "Failed to compute the surface's difference.", SymbSrfSub);
}

void VrnMdlrSrfSymbMult(VrnMdlrFuncInfoClass *FI)
{
    BinaryOperation(FI, "Failed to compute the surface's product.", SymbSrfMult);
}

void VrnMdlrSrfSymbDotProd(VrnMdlrFuncInfoClass *FI)
{
    BinaryOperation(FI, "Failed to compute the surface's dot product.", SymbSrfDotProd);
}

void VrnMdlrSrfSymbCrossProd(VrnMdlrFuncInfoClass *FI)
{
    BinaryOperation(FI, "Failed to compute the surface's cross product.", SymbSrfCrossProd);
}

namespace {

// Fixes what the two-operand records share, above all the parameter order: first operand at 1,
// second at 2, as the binary data class binds them.
VrnMdlrFuncTableStruct BinaryRecord(const char **Icon, const char *StrId, const char *Label, const char *Tip,
                                    const char *Help, VrnMdlrFuncType Func, const char *DefName, const char *First,
                                    const char *Second)
{
    return VrnMdlrDllMakeRecord(
        Icon, StrId, Label, Tip, Help, Func, 0x22, DefName,
        {{VrnMdlrSrfSrfParam, First, "The first operand."}, {VrnMdlrSrfSrfParam, Second, "The second operand."}});
}

// Each handler reads its parameters through one data class, and its record must list them in that
// class's order: surface then direction for the derivative, for example. A mismatch would compile
// but bind the wrong fields.
VrnMdlrFuncTableStruct GlblSrfSymbolic[] = {
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconDerive, "VRN_MDLR_SRF_DERIVE", "Srf Derive", "Surface derivative/tangent field",
                         "The partial derivative of a surface in one direction, coordinate by coordinate, as a "
                         "vector field. The surface may also be dropped on the panel from the views.",
                         VrnMdlrSrfSymbDerive, 0x22, "SDerive",
                         {{VrnMdlrSrfSrfParam, "Surface to\nDerive", "The surface to differentiate."},
                          {VrnMdlrSrfDirParam, "Differentiation\ndirection", "U or V."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconIntegrate, "VRN_MDLR_SRF_INTEGRATE", "Srf Integ.", "Surface integrated field",
                         "The integral of a (piecewise) polynomial surface in one direction, coordinate by "
                         "coordinate. The surface may also be dropped on the panel from the views.",
                         VrnMdlrSrfSymbIntegrate, 0x22, "SIntegrt",
                         {{VrnMdlrSrfSrfParam, "Surface to\nIntegrate", "The surface to integrate."},
                          {VrnMdlrSrfDirParam, "Integration\ndirection", "U or V."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconNrmlSrf, "VRN_MDLR_SRF_NRML_SRF", "Srf Nrml Fld",
                         "Normal field of a given surface",
                         "The normal field N of a surface, as a vector field. The surface may also be dropped on "
                         "the panel from the views.",
                         VrnMdlrSrfSymbNrmlSrf, 0x22, "SNrmlSrf", {{VrnMdlrSrfSrfParam, "Surface", "The surface."}}),
    VrnMdlrDllMakeRecord(VrnMdlrSrfIconGauss, "VRN_MDLR_SRF_GAUSS", "Srf Guass Fld", "Gaussian curvature field",
                         "The Gaussian curvature K of a surface, as a scalar field. The surface may also be dropped "
                         "on the panel from the views.",
                         VrnMdlrSrfSymbGauss, 0x22, "SGauss", {{VrnMdlrSrfSrfParam, "Surface", "The surface."}}),
    VrnMdlrDllMakeRecord(
        VrnMdlrSrfIconParabLines, "VRN_MDLR_SRF_PARAB_LINES", "Srf Parabolics", "Surfaces Parabolic Lines",
        "The parabolic lines of a surface, where its Gaussian curvature is zero, as polylines on the surface or in "
        "its parameter space; or the surface split along them into its elliptic and hyperbolic trimmed pieces. The "
        "tolerances are those of the configuration's Tolerances Control. The surface may also be dropped on the "
        "panel from the views.",
        VrnMdlrSrfSymbParabLines, 0x22, "SParabLns",
        {{VrnMdlrSrfSrfParam, "Surface", "The surface."},
         {VrnMdlrSrfCheck, "Decompose\nSurface",
          "Split the surface along the parabolic lines into trimmed hyperbolic and elliptic regions."},
         {VrnMdlrSrfCheck, "Euclidean", "The lines in Euclidean space; unchecked: in parameter space."}},
        512),
    BinaryRecord(VrnMdlrSrfIconAdd, "VRN_MDLR_SRF_ADD", "Srf add", "Surface addition of two surfaces",
                 "The sum of two surfaces of one domain, coordinate by coordinate.", VrnMdlrSrfSymbAdd, "SSymbAdd",
                 "First surface\nto add", "Second surface\nto add"),
    BinaryRecord(VrnMdlrSrfIconSub, "VRN_MDLR_SRF_SUB", "Srf Sub", "Surface subtraction of two surfaces",
                 "The difference of two surfaces of one domain, coordinate by coordinate.", VrnMdlrSrfSymbSub,
                 "SSymbSub", "First surface\nto subtract", "Second surface\nto subtract"),
    BinaryRecord(VrnMdlrSrfIconMult, "VRN_MDLR_SRF_MULT", "Srf Mult", "Surface product of two surfaces",
                 "The product of two surfaces: coordinate by coordinate for equal dimensions; a scalar surface "
                 "scales every coordinate of the other.",
                 VrnMdlrSrfSymbMult, "SSymbMult", "First surface\nto multiply", "Second surface\nto multiply"),
    BinaryRecord(VrnMdlrSrfIconDotProd, "VRN_MDLR_SRF_DOT_PROD", "Srf Dot Prod.",
                 "Surfaces dot/inner product of two surfaces",
                 "The inner product of two vector surfaces, a scalar "
                 "field.",
                 VrnMdlrSrfSymbDotProd, "SSymbDProd", "First surface\nto dot prod.", "Second surface\nto dot prod."),
    BinaryRecord(
        VrnMdlrSrfIconCrossProd, "VRN_MDLR_SRF_CROSS_PROD", "Srf Cross Prod.", "Surfaces cross product of two surfaces",
        "The cross product of two vector surfaces in three "
        "dimensions.",
        VrnMdlrSrfSymbCrossProd, "SSymbCProd", "First surface\nto cross prod.", "Second surface\nto cross prod."),
};

} // namespace

bool VrnMdlrSrfRegisterSymbolic()
{
    // The count follows the table, ten records at present, so entries can be added without
    // touching this call.
    return TarvexMdlrDllRegister(GlblSrfSymbolic, sizeof GlblSrfSymbolic / sizeof GlblSrfSymbolic[0],
                                 "Symbolic Surfaces' Operations", VrnMdlrSrfIconGroupSymbolic,
                                 VRN_MDLR_DLL_API_VERSION);
}
