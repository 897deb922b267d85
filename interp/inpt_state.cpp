/* VORNSTATE: named options of the interpreter and of the kernel. Each call
 * sets one option and returns its previous value. */
#include <cmath>
#include <cstring>
#include <strings.h>

#include "vorn/bool_lib.h"
#include "vorn/bsp_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_files.h"
#include "vorn/mdl_lib.h"
#include "vorn/misc_lib.h"
#include "vorn/mvar_lib.h"
#include "vorn/prim_lib.h"
#include "vorn/symb_lib.h"
#include "vorn/trim_lib.h"

#include "inpt_prsr.h"

// Holds the interpreter's option record and changes it, or the kernel libraries' settings, by
// option name. VornSetVornState finds the name in States, checks the value's type against the
// row's Kind, and only then dispatches: to an int member of GlblState, to a branch of its own, or
// to a setter from KernelInts or KernelReals. Rejected input changes nothing and is answered by a
// null pointer. InptSetCmpObjEps and InptSetDebugFuncLevel work on the same GlblState and can also
// be called directly.
InptStateStruct GlblState;

namespace {

enum StateKind { INT_STATE, NUM_STATE, VEC_STATE, STR_STATE };

/* An interpreter-kept integer option, or NULL for a kernel option. */
struct StateEntry {
    const char *Name;
    StateKind Kind;
    // Null does not always mean that the value lives in the kernel: CmpObjEps, DebugFunc,
    // FloatFrmt and BoolFreeform are also kept in GlblState, but need more than a plain int store
    // and so have branches of their own.
    int InptStateStruct::*IntField;
};

// A row with a null IntField must have either a branch in VornSetVornState or a row of the same
// name in KernelInts or KernelReals; otherwise setting it ends in VornFatalError. Kind must agree
// with the union member that the handler reads, because nothing checks the value again later.
const StateEntry States[] = {
    {"BBoxPrecise", INT_STATE, nullptr},
    {"BoolPerturb", NUM_STATE, nullptr},
    {"BoolCrvMerge", INT_STATE, &InptStateStruct::BoolCrvMerge},
    {"BoolFreeform", VEC_STATE, nullptr},
    {"BspProdMethod", INT_STATE, nullptr},
    {"CmpObjEps", NUM_STATE, nullptr},
    {"CnvxPl2Vrtcs", INT_STATE, nullptr},
    {"Coplanar", INT_STATE, nullptr},
    {"CursorKeep", INT_STATE, &InptStateStruct::CursorKeep},
    {"DebugFunc", INT_STATE, nullptr},
    {"Dependency", INT_STATE, &InptStateStruct::Dependency},
    {"DoGraphics", INT_STATE, &InptStateStruct::DoGraphics},
    {"DumpLevel", INT_STATE, &InptStateStruct::DumpLevel},
    {"EchoSource", INT_STATE, nullptr},
    {"FlatLoad", INT_STATE, &InptStateStruct::FlatLoad},
    {"FloatFrmt", STR_STATE, nullptr},
    {"FastPolys", INT_STATE, nullptr},
    {"GMEpsilon", NUM_STATE, nullptr},
    {"HierarchyVisible", INT_STATE, &InptStateStruct::HierarchyVisible},
    {"InterCrv", INT_STATE, nullptr},
    {"InterUV", INT_STATE, nullptr},
    {"LoadFont", STR_STATE, nullptr},
    {"MdlInterDscnt", INT_STATE, nullptr},
    {"MVBivarPllns", INT_STATE, nullptr},
    {"MVBivarCrnrs", INT_STATE, nullptr},
    {"MVZerosCrtPts", INT_STATE, nullptr},
    {"MvDecompose", INT_STATE, nullptr},
    {"MvDmnExt", NUM_STATE, nullptr},
    {"MVSbdvTolAction", INT_STATE, nullptr},
    {"MvDmnReduce", INT_STATE, nullptr},
    {"MvGradPrecond", INT_STATE, nullptr},
    {"MvHPlnTst", INT_STATE, nullptr},
    {"MvKantTst", INT_STATE, nullptr},
    {"MvNConeTst", INT_STATE, nullptr},
    {"MvNormalize", INT_STATE, nullptr},
    {"MvSnglrPts", INT_STATE, nullptr},
    {"ParallelRun", INT_STATE, nullptr},
    {"PolySort", INT_STATE, nullptr},
    {"PrimType", INT_STATE, nullptr},
    {"PrimRatSrfs", INT_STATE, nullptr},
    {"PropagateNames", INT_STATE, &InptStateStruct::PropagateNames},
    {"RandomInit", INT_STATE, nullptr},
    {"SrfNrmlConeOpt", INT_STATE, nullptr},
    {"SSINrmlDmn", INT_STATE, nullptr},
    {"TCrvsManage", INT_STATE, nullptr},
    {"TrimCrvs", NUM_STATE, nullptr},
    {"UVBoolean", INT_STATE, nullptr},
    {"VMdlSubdPrdc", INT_STATE, nullptr},
};

/* Kernel options set by one setter that returns the old value. */
const struct {
    const char *Name;
    // The setter's result goes back to the script as the old value, so a function listed here has
    // to set and report in one call.
    int (*Set)(int);
} KernelInts[] = {
    {"BBoxPrecise", GMBBSetBBoxPrecise},
    {"BspProdMethod", BspMultComputationMethod},
    {"CnvxPl2Vrtcs", GMConvexRaysToVertices},
    {"Coplanar", BoolSetHandleCoplanarPoly},
    {"FastPolys", CagdSrf2PolygonFast},
    {"InterUV", BoolSetParamSurfaceUVVals},
    {"MdlInterDscnt", MdlBoolSetHandleInterDiscont},
    {"MVBivarPllns", MvarMVsZeros2DPolylines},
    {"MVBivarCrnrs", MvarMVsZeros2DCornersOnly},
    {"MVZerosCrtPts", MvarMVsZerosCrtPts},
    {"MvDecompose", MvarMVDSetDecompositionMode},
    {"MVSbdvTolAction", MvarZerosSubdivTolAction},
    {"MvDmnReduce", MvarMVsZerosDomainReduction},
    {"MvGradPrecond", MvarMVsZerosGradPreconditioning},
    {"MvHPlnTst", MvarMVsZerosParallelHyperPlaneTest},
    {"MvKantTst", MvarMVsZerosKantorovichTest},
    {"MvNConeTst", MvarMVsZerosNormalConeTest},
    {"MvNormalize", MvarMVsZerosNormalizeConstraints},
    {"MvSnglrPts", MvarMVsZeros1DMergeSingularPts},
    {"ParallelRun", VornSetVornParallelExec},
    {"PolySort", BoolSetPolySortAxis},
    {"PrimType", PrimSetGeneratePrimType},
    {"PrimRatSrfs", PrimSetSurfacePrimitiveRational},
    {"SrfNrmlConeOpt", SymbNormalConeForSrfDoOptimal},
    {"SSINrmlDmn", MvarSrfSrfInterNormalizeDomain},
    {"TCrvsManage", TrimSrfSetStateTrimCrvsManagement},
    {"UVBoolean", BoolSetParamSurfaceUVVals},
    {"VMdlSubdPrdc", VMdlSetSplitPeriodicTV},
};

// The same scheme for setters that take and return a double; these values are passed on without
// rounding.
const struct {
    const char *Name;
    double (*Set)(double);
} KernelReals[] = {
    {"BoolPerturb", BoolSetPerturbAmount},
    {"GMEpsilon", GMBasicSetEps},
    {"MvDmnExt", MvarMVsZerosDmnExt},
};

/* InterCrv: the models' intersection curves on for n not 0, of type n - 1 */
/* for n above 0; the polygonal Booleans' switch gives the old value.       */
int SetInterCrv(int n)
{
    // For example, n = 3 switches the curves on with type 2, n = -1 switches them on and leaves
    // the type as it was, and n = 0 switches them off.
    MdlBoolSetOutputInterCrv(n != 0);
    if (n > 0)
        MdlBoolSetOutputInterCrvType(n - 1);
    // This call gets n itself, not the on/off flag or the type derived from it above.
    return BoolSetOutputInterCurve(n);
}

/* TrimCrvs: v <= 0 composes Euclidean trimming curves from the UV ones; */
/* |v| is the linear approximation's samples.                             */
void SetTrimCrvs(double v)
{
    TrimSetEuclidComposedFromUV(v <= 0);
    // The inner cast drops the fraction, so v = -20.7 asks for composition from UV with 20
    // samples, and v = 20.7 for 20 samples without it.
    TrimSetTrimCrvLinearApprox(static_cast<double>(static_cast<long long>(std::fabs(v))), 0);
}

// Options for which a value of the wrong type, or no value, is refused without a message. An
// unknown name is still reported, since that test comes earlier.
bool Silent(const char *Name)
{
    return strcasecmp(Name, "FlatLoad") == 0 || strcasecmp(Name, "SrfNrmlConeOpt") == 0 ||
           strcasecmp(Name, "SSINrmlDmn") == 0;
}

bool ValueFits(const StateEntry &e, const IPObjectStruct *Value)
{
    switch (e.Kind) {
    case INT_STATE:
    // Integer options accept any number here; VornSetVornState rounds it when it applies the
    // value.
    case NUM_STATE: return IP_IS_NUM_OBJ(Value);
    case VEC_STATE: return IP_IS_VEC_OBJ(Value);
    default: return IP_IS_STR_OBJ(Value);
    }
}

const char *WrongTypeMessage(StateKind Kind)
{
    switch (Kind) {
    case VEC_STATE: return "Vector state value expected";
    case STR_STATE: return "String state value expected";
    default: return "Numeric state value expected";
    }
}

/* A float format for one double: text, one conversion of e, f, g, E or G
 * (with an optional 'l') whose flags, width and precision are digits, '.',
 * '-', '+', ' ', '#' only, and "%%" escapes. Anything else could read
 * arguments that do not exist. */
bool IsSafeFloatFormat(const char *Fmt)
{
    // Traced on "%8.3lf": the flag loop passes 8, '.' and 3, the 'l' is stepped over, 'f' is
    // accepted, and the count becomes 1. "%d" fails at the 'd', while "100%%" gets to the end with
    // a count of 0 and is refused there.
    int Conversions = 0;
    for (const char *p = Fmt; *p != 0; p++) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            // Steps onto the second '%', and the loop's own increment then leaves the pair;
            // otherwise that second '%' would be taken as the start of a conversion.
            p++;
            continue;
        }
        p++;
        // strchr also finds the terminating zero of its set, so the test for the end of the string
        // must come first, or the scan would run past it. The same holds for the conversion letter
        // below.
        while (*p != 0 && std::strchr("0123456789.-+ #", *p) != nullptr)
            p++;
        if (*p == 'l')
            p++;
        if (*p == 0 || std::strchr("efgEG", *p) == nullptr)
            return false;
        Conversions++;
    }
    // Exactly one conversion: with none the number would never be printed, with two the second
    // would read a missing argument.
    return Conversions == 1;
}

} // namespace

double InptSetCmpObjEps(double Eps)
{
    double Old = GlblState.CmpObjEps;
    // -VORN_INFNTY is a pure query: it returns the current value and stores nothing.
    if (Eps != -VORN_INFNTY)
        GlblState.CmpObjEps = Eps;
    return Old;
}

int InptSetDebugFuncLevel(int Level)
{
    int Old = GlblState.DebugFunc;
    // -2147483647 plays the same part here, so that level cannot be set.
    if (Level != -2147483647)
        GlblState.DebugFunc = Level;
    return Old;
}

// Sets one option and returns a new object with the result, or null when the name, type or format
// is refused. TrimCrvs also returns null after a successful set, so null alone does not prove a
// failure. LoadFont returns what the font loader reports, and RandomInit returns the value it was
// given.
IPObjectStruct *VornSetVornState(const char *Name, IPObjectStruct *Value)
{
    const StateEntry *e = nullptr;
    for (const StateEntry &s : States)
        if (strcasecmp(s.Name, Name) == 0) {
            e = &s;
            break;
        }
    if (e == nullptr) {
        TarvexInterpPrintf("Error: undefined VornState \"%s\" ignored\n", Name);
        return nullptr;
    }
    // This one test lets every branch below read U.R, U.Vec or U.Str directly, as Value is known
    // to exist and to match the row's Kind.
    if (Value == nullptr || !ValueFits(*e, Value)) {
        if (!Silent(e->Name))
            TarvexInterpPutStr(WrongTypeMessage(e->Kind));
        return nullptr;
    }
    if (e->IntField != nullptr) {
        int Old = GlblState.*(e->IntField);
        int New = InptRound(Value->U.R);
        // These two are kept as flags, so 5 is stored as 1; the other int options keep the rounded
        // number.
        if (e->IntField == &InptStateStruct::BoolCrvMerge || e->IntField == &InptStateStruct::DoGraphics)
            New = New != 0;
        GlblState.*(e->IntField) = New;
        return IPGenNUMValObject(Old);
    }
    if (strcasecmp(e->Name, "CmpObjEps") == 0)
        return IPGenNUMValObject(InptSetCmpObjEps(Value->U.R));
    if (strcasecmp(e->Name, "DebugFunc") == 0)
        return IPGenNUMValObject(InptSetDebugFuncLevel(InptRound(Value->U.R)));
    if (strcasecmp(e->Name, "EchoSource") == 0)
        return IPGenNUMValObject(InptPrsrSetEchoSource(InptRound(Value->U.R)));
    if (strcasecmp(e->Name, "FloatFrmt") == 0) {
        if (!IsSafeFloatFormat(Value->U.Str)) {
            TarvexInterpPrintf("Float format \"%s\" must hold one real conversion - ignored", Value->U.Str);
            return nullptr;
        }
        // The old text has to be taken before the assignment overwrites it. IPSetFloatFormat then
        // gets a pointer into GlblState's own string, which does not depend on how long Value
        // lives.
        IPObjectStruct *Old = IPGenSTRObject(GlblState.FloatFrmt.c_str());
        GlblState.FloatFrmt = Value->U.Str;
        IPSetFloatFormat(GlblState.FloatFrmt.c_str());
        return Old;
    }
    if (strcasecmp(e->Name, "BoolFreeform") == 0) {
        // Built before the loop replaces the three stored numbers, which are the only source of
        // the old value here.
        IPObjectStruct *Old =
            IPGenVECObject(GlblState.BoolFreeform[0], GlblState.BoolFreeform[1], GlblState.BoolFreeform[2]);
        for (int i = 0; i < 3; i++)
            GlblState.BoolFreeform[i] = Value->U.Vec[i];
        MdlBooleanSetTolerances(Value->U.Vec[0], Value->U.Vec[1], Value->U.Vec[2]);
        return Old;
    }
    if (strcasecmp(e->Name, "LoadFont") == 0)
        return IPGenNUMValObject(GMLoadTextFont(Value->U.Str));
    if (strcasecmp(e->Name, "InterCrv") == 0)
        return IPGenNUMValObject(SetInterCrv(InptRound(Value->U.R)));
    if (strcasecmp(e->Name, "RandomInit") == 0) {
        VornRandomInit(InptRound(Value->U.R));
        return IPGenNUMValObject(Value->U.R);
    }
    if (strcasecmp(e->Name, "TrimCrvs") == 0) {
        SetTrimCrvs(Value->U.R);
        return nullptr;
    }
    // The compare uses the spelling in States, not the caller's, and ignores case, so the tables
    // need only agree on the letters.
    for (const auto &k : KernelInts)
        if (strcasecmp(e->Name, k.Name) == 0)
            return IPGenNUMValObject(k.Set(InptRound(Value->U.R)));
    for (const auto &k : KernelReals)
        if (strcasecmp(e->Name, k.Name) == 0)
            return IPGenNUMValObject(k.Set(Value->U.R));
    /* Every name of the table is handled above. */
    VornFatalError("VornSetVornState: unhandled state");
    return nullptr;
}
