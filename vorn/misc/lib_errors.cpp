/* Fatal-error services of the kernel's libraries: one description table per
 * library, one hook each, and a fallback to VornFatalError with the
 * library's prefix. */
#include <atomic>
#include <cstddef>
#include <string>

#include "vorn/lib_errors.h"

namespace {

// Desc points at string literals, which live for the whole program, so Describe can hand the
// pointer out without copying and the caller must not free it.
struct ErrDescStruct {
    int Code;
    const char *Desc;
};

// Searched only by the Cagd functions. Rows are matched by Code and not by position, so their
// order is free, but if a code stood twice the first row would win. A code without a row here
// still gets a text, the generic one from the end of Describe.
const ErrDescStruct CagdErrTable[] = {
    {CAGD_ERR_180_ARC, "Arc of 180 degrees or more"},
    {CAGD_ERR_AFD_NO_SUPPORT, "Forward differencing not supported for this geometry"},
    {CAGD_ERR_ALLOC_ERR, "Memory allocation failed"},
    {CAGD_ERR_BSPLINE_NO_SUPPORT, "B-spline geometry not supported"},
    {CAGD_ERR_BZR_CRV_EXPECT, "Bezier curve expected"},
    {CAGD_ERR_BZR_SRF_EXPECT, "Bezier surface expected"},
    {CAGD_ERR_BSP_CRV_EXPECT, "B-spline curve expected"},
    {CAGD_ERR_BSP_SRF_EXPECT, "B-spline surface expected"},
    {CAGD_ERR_CRV_FAIL_CMPT, "Curve computation failed"},
    {CAGD_ERR_CRVS_INCOMPATIBLE, "Curves are incompatible"},
    {CAGD_ERR_CUBIC_EXPECTED, "Cubic geometry expected"},
    {CAGD_ERR_DEGEN_ALPHA, "Degenerate alpha value"},
    {CAGD_ERR_DIR_NOT_CONST_UV, "Direction is not a constant U or V direction"},
    {CAGD_ERR_DIR_NOT_VALID, "Invalid direction"},
    {CAGD_ERR_INDEX_NOT_IN_MESH, "Index is outside the control mesh"},
    {CAGD_ERR_KNOT_NOT_ORDERED, "Knot vector is not in ascending order"},
    {CAGD_ERR_LIN_NO_SUPPORT, "Linear geometry not supported"},
    {CAGD_ERR_NO_CROSS_PROD, "Cross product of parallel vectors"},
    {CAGD_ERR_NOT_ENOUGH_MEM, "Not enough memory"},
    {CAGD_ERR_NOT_IMPLEMENTED, "Not implemented"},
    {CAGD_ERR_NUM_KNOT_MISMATCH, "Number of knots does not match length and order"},
    {CAGD_ERR_OUT_OF_RANGE, "Value out of range"},
    {CAGD_ERR_PARSER_STACK_OV, "Parser stack overflow"},
    {CAGD_ERR_POWER_NO_SUPPORT, "Power basis geometry not supported"},
    {CAGD_ERR_PT_OR_LEN_MISMATCH, "Point type or length mismatch"},
    {CAGD_ERR_POLYNOMIAL_EXPECTED, "Polynomial geometry expected"},
    {CAGD_ERR_RATIONAL_EXPECTED, "Rational geometry expected"},
    {CAGD_ERR_SCALAR_EXPECTED, "Scalar geometry expected"},
    {CAGD_ERR_SRF_FAIL_CMPT, "Surface computation failed"},
    {CAGD_ERR_SRFS_INCOMPATIBLE, "Surfaces are incompatible"},
    {CAGD_ERR_UNDEF_CRV, "Undefined curve type"},
    {CAGD_ERR_UNDEF_SRF, "Undefined surface type"},
    {CAGD_ERR_UNDEF_GEOM, "Undefined geometry type"},
    {CAGD_ERR_UNSUPPORT_PT, "Unsupported point type"},
    {CAGD_ERR_T_NOT_IN_CRV, "Parameter is outside the curve's domain"},
    {CAGD_ERR_U_NOT_IN_SRF, "U parameter is outside the surface's domain"},
    {CAGD_ERR_V_NOT_IN_SRF, "V parameter is outside the surface's domain"},
    {CAGD_ERR_WRONG_DOMAIN, "Wrong domain"},
    {CAGD_ERR_W_NOT_SAME, "Weights differ where they must be equal"},
    {CAGD_ERR_W_ZERO, "Zero weight"},
    {CAGD_ERR_WRONG_CRV, "Wrong curve"},
    {CAGD_ERR_WRONG_INDEX, "Wrong index"},
    {CAGD_ERR_WRONG_ORDER, "Wrong order"},
    {CAGD_ERR_WRONG_SRF, "Wrong surface"},
    {CAGD_ERR_WRONG_PT_TYPE, "Wrong point type"},
    {CAGD_ERR_CANNOT_COMP_VEC_FIELD, "Cannot compute the vector field"},
    {CAGD_ERR_CANNOT_COMP_NORMAL, "Cannot compute the normal"},
    {CAGD_ERR_REPARAM_NOT_MONOTONE, "Reparametrisation is not monotone"},
    {CAGD_ERR_WRONG_PARAM_TYPE, "Unknown parametrization"},
    {CAGD_ERR_RATIONAL_NO_SUPPORT, "Rational geometry not supported"},
    {CAGD_ERR_NO_SOLUTION, "No solution"},
    {CAGD_ERR_TOO_COMPLEX, "Geometry too complex"},
    {CAGD_ERR_REF_LESS_ORIG, "Refined knot vector is shorter than the original"},
    {CAGD_ERR_ONLY_2D_OR_3D, "Only two or three dimensional geometry supported"},
    {CAGD_ERR_ONLY_1D_TO_3D, "Only one to three dimensional geometry supported"},
    {CAGD_ERR_ONLY_2D, "Only two dimensional geometry supported"},
    {CAGD_ERR_DOMAIN_TOO_SMALL, "Domain is too small"},
    {CAGD_ERR_PERIODIC_EXPECTED, "Periodic geometry expected"},
    {CAGD_ERR_PERIODIC_NO_SUPPORT, "Periodic geometry not supported"},
    {CAGD_ERR_OPEN_EC_EXPECTED, "Open end conditions expected"},
    {CAGD_ERR_POLYGON_EXPECTED, "Polygon expected"},
    {CAGD_ERR_POLYSTRIP_EXPECTED, "Polygonal strip expected"},
    {CAGD_ERR_SWEEP_AXIS_TOO_COMPLEX, "Sweep axis too complex"},
    {CAGD_ERR_INVALID_CONIC_COEF, "Invalid conic coefficients"},
    {CAGD_ERR_HYPERBOLA_NO_SUPPORT, "Hyperbolas not supported"},
    {CAGD_ERR_WRONG_DERIV_ORDER, "Wrong derivative order"},
    {CAGD_ERR_NO_TOL_TEST_FUNC, "No tolerance test function"},
    {CAGD_ERR_NO_KV_FOUND, "No knot vector found"},
    {CAGD_ERR_WRONG_LENGTH, "Wrong length"},
    {CAGD_ERR_WRONG_KNOT_VECTOR, "Wrong knot vector"},
    {CAGD_ERR_UNDEFINED_ERROR, "Undefined error"},
    {CAGD_ERR_INVALID_PTS, "Control points not finite, or all weights zero"},
};

// Shared by the nine other libraries that the macro below defines and by MiscDescribeError, so
// rewording a row changes the message of all of them at once.
const ErrDescStruct LibErrTable[] = {
    {LIB_ERR_UNDEFINED, "Undefined error"},
    {LIB_ERR_OUT_OF_MEMORY, "Out of memory"},
    {LIB_ERR_WRONG_ORDER, "Wrong order"},
    {LIB_ERR_UNDEF_GEOM, "Undefined geometry type"},
    {LIB_ERR_WRONG_PT_TYPE, "Wrong point type"},
    {LIB_ERR_WRONG_LENGTH, "Wrong length"},
    {LIB_ERR_WRONG_KNOT_VECTOR, "Wrong knot vector"},
    {LIB_ERR_PARAM_OUT_DOMAIN, "Parameter is outside the domain"},
    {LIB_ERR_DIR_NOT_VALID, "Invalid direction"},
    {LIB_ERR_INCOMPATIBLE, "Incompatible geometry"},
    {LIB_ERR_RATIONAL_NO_SUPPORT, "Rational geometry not supported"},
    {LIB_ERR_POWER_NO_SUPPORT, "Power basis geometry not supported"},
    {LIB_ERR_WRONG_DIM, "Wrong dimension"},
    {LIB_ERR_NULL_ARGUMENT, "Missing (NULL) argument"},
    {LIB_ERR_INVALID_INDEX, "Index out of range"},
    {LIB_ERR_WRONG_OBJ_TYPE, "Wrong object type"},
    {LIB_ERR_NOT_IMPLEMENTED, "Not implemented"},
    {LIB_ERR_ZERO_LENGTH_VEC, "Zero length vector"},
    {LIB_ERR_DEGENERATE, "Degenerate geometry"},
    {LIB_ERR_TRIM_SEG_NOT_SHARED, "Trimming segment refers to a surface outside the model"},
    {LIB_ERR_FILE_ERROR, "File error"},
    {LIB_ERR_NO_SOLUTION, "No solution"},
};

// Linear search for Code. Taking the table as an array reference lets N be deduced from it, so a
// new row is picked up with no size to update; a plain pointer would lose the length and not
// compile in the range loop.
template <std::size_t N> const char *Describe(const ErrDescStruct (&Table)[N], int Code)
{
    for (const ErrDescStruct &e : Table)
        if (e.Code == Code)
            return e.Desc;
    // Unknown codes get a text instead of null, so ReportFallback can append the result unchecked.
    // The wording equals that of the tables' own undefined-error rows, so the text alone does not
    // tell the two cases apart.
    return "Undefined error";
}

// Reporting state of one library: the prefix of its fallback message and its current hook, where
// null means that no hook is set. The hook is atomic so that one thread can swap it while another
// is reporting.
struct LibStruct {
    const char *Prefix;
    std::atomic<VornLibFatalErrorFuncType> Func{nullptr};
};

// The macro below builds these names by pasting Glbl in front of its Lib argument, so each
// variable must keep the exact spelling of its library. The prefix is independent of that name:
// errors of IP are printed under PRSR_LIB.
LibStruct GlblIP{"PRSR_LIB"}, GlblGeom{"GEOM_LIB"}, GlblCagd{"CAGD_LIB"}, GlblSymb{"SYMB_LIB"}, GlblTrim{"TRIM_LIB"},
    GlblTriv{"TRIV_LIB"}, GlblTrng{"TRNG_LIB"}, GlblUser{"USER_LIB"}, GlblMvar{"MVAR_LIB"}, GlblMdl{"MDL_LIB"};
// Kept apart from the LibStruct objects because this hook takes a second argument, the extra text,
// and so has a different function type.
std::atomic<VornMiscFatalErrorFuncType> GlblMiscFunc{nullptr};

// Builds one line and passes it to VornFatalError. For example, Prefix "CAGD_LIB" and the text for
// CAGD_ERR_UNDEF_CRV give "CAGD_LIB fatal error: Undefined curve type" and a newline. Extra
// follows the description with no separator, so a caller that wants a space must supply it, as in
// " (config.cfg)".
void ReportFallback(const char *Prefix, const char *Desc, const char *Extra)
{
    // Prefix is converted first because two plain character pointers cannot be joined with +.
    std::string Msg = std::string(Prefix) + " fatal error: " + Desc;
    // Null means no extra text; appending a null pointer to a std::string would be undefined
    // behaviour.
    if (Extra != nullptr)
        Msg += Extra;
    Msg += "\n";
    // The pointer refers to the local string and dies with this call, so a receiver that wants to
    // keep the text has to copy it.
    VornFatalError(Msg.c_str());
}

// A hook replaces the fallback completely: it receives the bare code, and Desc is used only when
// no hook is set. If the hook or VornFatalError returns, control goes back to the code that raised
// the error.
void Report(LibStruct &Lib, const char *Desc, int Code)
{
    // Loaded once into a local so that the null test and the call see the same pointer, even if
    // another thread clears the hook in between.
    VornLibFatalErrorFuncType f = Lib.Func.load();
    if (f != nullptr)
        f(Code);
    else
        ReportFallback(Lib.Prefix, Desc, nullptr);
}

} // namespace

// Defines the setter, the describer and the reporter of one library. For Lib = Cagd these are
// CagdSetFatalErrorFunc, CagdDescribeError and CagdFatalError, all working on GlblCagd. The setter
// swaps the hook in one atomic step and returns the previous one, null if there was none, so a
// caller can put it back later. Reporting looks the text up first and then lets Report choose
// between hook and fallback.
#define VORN_DEFINE_LIB_ERRORS(Lib, Table)                                                                             \
    VornLibFatalErrorFuncType Lib##SetFatalErrorFunc(VornLibFatalErrorFuncType Func)                                   \
    {                                                                                                                  \
        return Glbl##Lib.Func.exchange(Func);                                                                          \
    }                                                                                                                  \
    const char *Lib##DescribeError(int ErrCode)                                                                        \
    {                                                                                                                  \
        return Describe(Table, ErrCode);                                                                               \
    }                                                                                                                  \
    void Lib##FatalError(int ErrCode)                                                                                  \
    {                                                                                                                  \
        Report(Glbl##Lib, Lib##DescribeError(ErrCode), ErrCode);                                                       \
    }

// These expansions stand outside the unnamed namespace so that the functions are visible to other
// files. They take no semicolon, since each ends with a function body. A further library needs a
// Glbl object above as well as a line here.
VORN_DEFINE_LIB_ERRORS(IP, LibErrTable)
VORN_DEFINE_LIB_ERRORS(Geom, LibErrTable)
VORN_DEFINE_LIB_ERRORS(Cagd, CagdErrTable)
VORN_DEFINE_LIB_ERRORS(Symb, LibErrTable)
VORN_DEFINE_LIB_ERRORS(Trim, LibErrTable)
VORN_DEFINE_LIB_ERRORS(Triv, LibErrTable)
VORN_DEFINE_LIB_ERRORS(Trng, LibErrTable)
VORN_DEFINE_LIB_ERRORS(User, LibErrTable)
VORN_DEFINE_LIB_ERRORS(Mvar, LibErrTable)
VORN_DEFINE_LIB_ERRORS(Mdl, LibErrTable)

VornMiscFatalErrorFuncType MiscSetFatalErrorFunc(VornMiscFatalErrorFuncType Func)
{
    // Returns the replaced hook so that the caller can restore it; passing null brings the
    // fallback back.
    return GlblMiscFunc.exchange(Func);
}

const char *MiscDescribeError(int ErrCode)
{
    return Describe(LibErrTable, ErrCode);
}

// Follows the same hook-or-fallback choice as Report, but carries ErrStr along. A hook gets ErrStr
// unchanged, null included, and must cope with that; the fallback simply leaves a null ErrStr out.
void MiscFatalError(int ErrCode, const char *ErrStr)
{
    VornMiscFatalErrorFuncType f = GlblMiscFunc.load();
    if (f != nullptr)
        f(ErrCode, ErrStr);
    else
        ReportFallback("MISC_LIB", MiscDescribeError(ErrCode), ErrStr);
}
