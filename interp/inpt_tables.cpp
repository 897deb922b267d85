/* The built-in tables: numeric functions, object functions, procedures and
 * named constants, in the order the lexer searches them. A row whose CFunc
 * is NULL belongs to a built-in not written yet; calling it reports so. */
#include <cmath>
#include <cstring>
#include <vector>

#include "vorn/misc_lib.h"

#include "inpt_builtins.h"
#include "inpt_prsr.h"

namespace {

// Builds the tables that tie each built-in's script name and token to its C function, parameter
// masks and result mask. A token is the row's index plus a base: 100 for numeric functions, 200
// for object functions, 800 for procedures. InptFindBuiltin relies on this to index directly, and
// InptRegisterBuiltin uses it to replace a row in place. The tables live in function-local vectors
// created on first use, and the exported pointers refer to their storage, so no row may be added
// or removed afterwards.
constexpr int N = INPT_NUMERIC_EXPR, S = INPT_STRING_EXPR, A = INPT_ANY_EXPR, L = INPT_OLST_EXPR, P = INPT_POLY_EXPR,
              V = INPT_VECTOR_EXPR, PT = INPT_POINT_EXPR, PL = INPT_PLANE_EXPR, C = INPT_CURVE_EXPR,
              SR = INPT_SURFACE_EXPR, TR = INPT_TRIVAR_EXPR, TS = INPT_TRIMSRF_EXPR, TSR = INPT_TRISRF_EXPR,
              MV = INPT_MULTIVAR_EXPR, NOV = INPT_NO_EXPR;

// Makes one complete row by value. The number of masks is not checked here, so a caller must not
// pass more than INPT_MAX_FUNC_PARAMS; InptRegisterBuiltin tests this before it calls.
InptBuiltinFuncStruct Row(const char *Name, int Token, const char *CName, void *CFunc, int NumParams,
                          std::initializer_list<int> Masks, int Result)
{
    // The braces zero the whole row, which ends the name with a zero and leaves unused masks at 0.
    InptBuiltinFuncStruct r{};
    // At most sizeof(r.Name) - 1 characters are copied, so a longer name is cut and still
    // terminated.
    std::memcpy(r.Name, Name, strnlen(Name, sizeof(r.Name) - 1));
    r.Token = Token;
    // Only the pointer is kept, so the text must live as long as the table; string literals do.
    r.CName = CName;
    r.CFunc = CFunc;
    r.NumParams = NumParams;
    int i = 0;
    for (int m : Masks)
        r.ParamMasks[i++] = m;
    r.ResultMask = Result;
    return r;
}

// The inner cast makes the compiler check f against the signature before the type is lost in void
// *. Whoever calls the function must cast back to the same type, and the table that holds the row
// tells which one that is.
#define NUMF(f) reinterpret_cast<void *>(static_cast<InptNumFuncType>(f))
#define OBJF(f) reinterpret_cast<void *>(static_cast<InptObjFuncType>(f))
#define PROCF(f) reinterpret_cast<void *>(static_cast<InptProcFuncType>(f))

// Args holds pointers to doubles. Nothing checks i, so the NumParams of a function's row must
// cover every index the function reads.
double Arg(void **Args, int i)
{
    return *static_cast<double *>(Args[i]);
}
// An argument outside -1 to 1 gives NaN. Like the other wrappers here, this one passes the
// library's result on and reports no error itself.
double FAcos(void **a)
{
    return std::acos(Arg(a, 0));
}
double FAsin(void **a)
{
    return std::asin(Arg(a, 0));
}
// The first argument is y and the second x: ATAN2(1, 0) is half of PI.
double FAtan2(void **a)
{
    return std::atan2(Arg(a, 0), Arg(a, 1));
}
double FAtan(void **a)
{
    return std::atan(Arg(a, 0));
}
double FCos(void **a)
{
    return std::cos(Arg(a, 0));
}
// Overflows to infinity for arguments a little above 709.
double FExp(void **a)
{
    return std::exp(Arg(a, 0));
}
double FAbs(void **a)
{
    return std::fabs(Arg(a, 0));
}
// Rounds towards minus infinity, so -1.5 gives -2 and not -1.
double FFloor(void **a)
{
    return std::floor(Arg(a, 0));
}
// The result takes the sign of the first argument: FMOD(-7, 3) is -1. A second argument of 0 gives
// NaN.
double FFmod(void **a)
{
    return std::fmod(Arg(a, 0), Arg(a, 1));
}
// A negative base needs a whole exponent: POWER(-8, 3) is -512, but POWER(-8, 0.5) is NaN.
double FPow(void **a)
{
    return std::pow(Arg(a, 0), Arg(a, 1));
}
// Natural logarithm, reached from scripts as LN; the script's LOG is the base 10 one below. Zero
// gives minus infinity and a negative argument NaN.
double FLog(void **a)
{
    return std::log(Arg(a, 0));
}
double FLog10(void **a)
{
    return std::log10(Arg(a, 0));
}
double FSin(void **a)
{
    return std::sin(Arg(a, 0));
}
// A negative argument gives NaN.
double FSqrt(void **a)
{
    return std::sqrt(Arg(a, 0));
}
double FRandom(void **a)
{
    return VornRandom(Arg(a, 0), Arg(a, 1));
}
double FTan(void **a)
{
    return std::tan(Arg(a, 0));
}

// Rows must stay in token order without gaps, from ACOS at 100 to TVOLUME at 129, since the lookup
// uses only the position. A new row goes at the end with the next number, and the table must stay
// below token 200, where the object functions begin. The vector is returned by reference so that
// InptRegisterBuiltin can fill in rows whose CFunc is still null.
std::vector<InptBuiltinFuncStruct> &NumTable()
{
    static std::vector<InptBuiltinFuncStruct> t = {
        Row("ACOS", 100, "acos", NUMF(FAcos), 1, {N}, N),
        Row("ASIN", 101, "asin", NUMF(FAsin), 1, {N}, N),
        Row("ATAN2", 102, "atan2", NUMF(FAtan2), 2, {N, N}, N),
        Row("ATAN", 103, "atan", NUMF(FAtan), 1, {N}, N),
        Row("COS", 104, "cos", NUMF(FCos), 1, {N}, N),
        Row("EXP", 105, "exp", NUMF(FExp), 1, {N}, N),
        Row("ABS", 106, "fabs", NUMF(FAbs), 1, {N}, N),
        Row("FLOOR", 107, "floor", NUMF(FFloor), 1, {N}, N),
        Row("FMOD", 108, "fmod", NUMF(FFmod), 2, {N, N}, N),
        Row("POWER", 109, "pow", NUMF(FPow), 2, {N, N}, N),
        Row("LN", 110, "log", NUMF(FLog), 1, {N}, N),
        Row("LOG", 111, "log10", NUMF(FLog10), 1, {N}, N),
        Row("SIN", 112, "sin", NUMF(FSin), 1, {N}, N),
        Row("SQRT", 113, "sqrt", NUMF(FSqrt), 1, {N}, N),
        Row("TAN", 114, "tan", NUMF(FTan), 1, {N}, N),
        Row("CPOLY", 115, "PolyCountPolys", nullptr, 1, {P}, N),
        Row("AREA", 116, "GetObjectArea", nullptr, 1, {P | C | SR}, N),
        Row("VOLUME", 117, "GMPolyObjectVolume", nullptr, 1, {P}, N),
        Row("TIME", 118, "DosGetTime", nullptr, 1, {N}, N),
        Row("SIZEOF", 119, "GetObjectSize", nullptr, 1, {A}, N),
        Row("MESHSIZE", 120, "GetMeshSize", nullptr, 2, {C | SR | TS | TR | TSR | MV, N}, N),
        Row("THISOBJ", 121, "ThisObjectIs", nullptr, 1, {S}, N),
        Row("RANDOM", 122, "VornRandom", NUMF(FRandom), 2, {N, N}, N),
        Row("CLNTEXEC", 123, "VornClientExecute", NUMF(InptBiClientExecute), 1, {S}, N),
        Row("DSTPTLN", 124, "DistPointLine", nullptr, 3, {PT, PT, V}, N),
        Row("DSTPTPLN", 125, "DistPointPlane", nullptr, 2, {PT, PL}, N),
        Row("DSTLNLN", 126, "DistLineLine", nullptr, 4, {PT, V, PT, V}, N),
        Row("ZCOLLIDE", 127, "ComputeZCollisions", nullptr, 4, {A, A, N, N}, N),
        Row("HAUSDRPTS", 128, "HausdorffDistByPts", nullptr, 3, {C | SR, C | SR, L}, N),
        Row("TVOLUME", 129, "EvalTrivarVolume", nullptr, 2, {TR, N}, N),
    };
    return t;
}

#include "inpt_obj_names.inc"

std::vector<InptBuiltinFuncStruct> &ObjTable()
{
    // The lambda runs once, when the vector is first needed. It gives every listed name a general
    // row, with any parameters and any result, so a name without a Set call below can still be
    // looked up.
    static std::vector<InptBuiltinFuncStruct> t = [] {
        std::vector<InptBuiltinFuncStruct> r;
        int n = static_cast<int>(sizeof(ObjFuncNames) / sizeof(ObjFuncNames[0]));
        // Position i becomes token 200 + i, so the order of ObjFuncNames fixes the tokens; a name
        // inserted in the middle would shift all later ones away from the numbers used below.
        for (int i = 0; i < n; i++)
            r.push_back(Row(ObjFuncNames[i], 200 + i, nullptr, nullptr, INPT_ANY_PARAMS, {}, A));
        // Replaces the general row but keeps its name. The token must belong to a listed name, as
        // the index is not checked: Set(337, ...) rewrites element 137.
        auto Set = [&r](int Token, const char *CName, void *CFunc, int NumParams, std::initializer_list<int> Masks,
                        int Result) {
            r[Token - 200] = Row(r[Token - 200].Name, Token, CName, CFunc, NumParams, Masks, Result);
        };
        Set(200, "IPGenPTObject", OBJF(InptBiGenPoint), 3, {N, N, N}, PT);
        Set(201, "IPGenVECObject", OBJF(InptBiGenVector), 3, {N, N, N}, V);
        Set(202, "IPGenPLANEObject", OBJF(InptBiGenPlane), 4, {N, N, N, N}, PL);
        Set(INPT_TKN_CTLPT, "InptEvalCtlPtFromParams", nullptr, INPT_ANY_PARAMS, {}, INPT_CTLPT_EXPR);
        Set(INPT_TKN_LIST, "InptEvalGenObjectList", nullptr, INPT_ANY_PARAMS, {}, L);
        Set(INPT_TKN_LOAD, "LoadObjectFromFile", nullptr, 1, {S}, A);
        Set(INPT_TKN_NTH, "GetNthList", OBJF(InptBiGetNthList), 2, {L, N}, A);
        Set(337, "GenMatObjectGeneric", OBJF(InptBiGenMatObjectGeneric), 1, {L}, INPT_MATRIX_EXPR);
        Set(INPT_TKN_NIL, "GetNilList", OBJF(InptBiGetNilList), 0, {}, L);
        Set(INPT_TKN_COORD, "GetObjectCoord", nullptr, 2, {A, N}, A);
        // With INPT_ANY_PARAMS the masks do not state a count, and the GUI listing leaves them
        // out.
        Set(INPT_TKN_COMPOSE, "GenComposedObject", nullptr, INPT_ANY_PARAMS, {C | SR | MV, C | SR | MV, N | L}, A);
        Set(397, "VornInputStdinObject", nullptr, 1, {N}, A);
        Set(415, "VornClientRead", OBJF(InptBiNoObject), 2, {N, N}, A);
        Set(416, "VornClientCursor", OBJF(InptBiNoObject), 1, {N}, L);
        Set(INPT_TKN_CONTOUR, "PolyPlaneContour", nullptr, INPT_ANY_PARAMS, {P | C | SR, PL, N, SR, L}, A);
        Set(INPT_TKN_VORNSTATE, "VornSetVornState", OBJF(InptBiVornState), 2, {S, N | V | S}, N | V | S);
        return r;
    }();
    return t;
}

std::vector<InptBuiltinFuncStruct> &ProcTable()
{
    /* Rows 835, 836 and 838 are reserved: their names are unknown here,
     * and an empty name never matches an identifier. */
    static std::vector<InptBuiltinFuncStruct> t = {
        Row("EXIT", 800, "VornExit0", PROCF(InptBiExit), 0, {}, NOV),
        Row("RESET", 801, "VornReset", PROCF(InptBiReset), 0, {}, NOV),
        Row("VIEWOBJ", 802, "VornDispViewObject", PROCF(InptBiViewObject), 1, {A}, NOV),
        Row("VIEWSET", 803, "VornDispSetCrntDisplay", PROCF(InptBiNoEffect), 1, {N}, NOV),
        Row("INCLUDE", 804, "InptPrsrFileInclude", PROCF(InptBiInclude), 1, {S}, NOV),
        Row("EXEC", 805, "VornExecOneLine", PROCF(InptBiExec), 1, {S}, NOV),
        Row("LOGFILE", 806, "VornLogPrintSetup", PROCF(InptBiLogFile), 1, {N | S}, NOV),
        Row("FREE", 807, "VornDBFreeObject", PROCF(InptBiNoEffect), 1, {A}, NOV),
        Row("ERROR", 808, "VornNonFatalError", PROCF(InptBiError), 1, {S}, NOV),
        Row("FNFREE", 809, "InptEvalFreeFunc", PROCF(InptBiFnFree), 1, {S}, NOV),
        Row("IQUERY", 810, "VornQuery", PROCF(InptBiQuery), 1, {N}, NOV),
        Row("MSLEEP", 811, "MilisecondSleep", nullptr, 1, {N}, NOV),
        Row("HELP", 812, "InptEvalPrintHelp", nullptr, 1, {S}, NOV),
        Row("VARLIST", 813, "VornDBPrintAllObjs", PROCF(InptBiVarList), 1, {N}, NOV),
        Row("IF", INPT_TKN_IF, "InptEvalIfCondition", nullptr, INPT_ANY_PARAMS, {}, NOV),
        Row("FOR", INPT_TKN_FOR, "InptEvalForLoop", nullptr, 4, {A, N, N, A}, NOV),
        Row("WHILE", INPT_TKN_WHILE, "InptEvalWhileLoop", nullptr, 2, {N, A}, NOV),
        Row("SYSTEM", 817, "DosSystem", nullptr, 1, {S}, NOV),
        Row("PRINTF", 818, "VornObjectPrintf", nullptr, 2, {S, L}, NOV),
        Row("PRINTFILE", 819, "VornObjectPrintfSetFile", nullptr, 1, {S}, NOV),
        Row("INSERTPOLY", 820, "InsertPolyToPoly", nullptr, 2, {P, P}, NOV),
        Row("SNOC", 821, "SnocList", nullptr, 2, {A, L}, NOV),
        Row("SETNAME", 822, "SetSubObjectName", nullptr, 3, {L, N, S}, NOV),
        Row("ATTRIB", 823, "SetObjectAttrib", nullptr, 3, {A, S, A}, NOV),
        Row("ATTRPROP", 824, "SetObjectAttribProp", nullptr, 3, {A, S, A}, NOV),
        Row("ATTRVPROP", 825, "SetObject2VrtcsAttribProp", nullptr, 2, {A, S}, NOV),
        Row("RMATTR", 826, "RemoveObjectAttrib", nullptr, 2, {A, S}, NOV),
        Row("CPATTR", 827, "CopyObjectAllAttribs", nullptr, 2, {A, A}, NOV),
        Row("COLOR", 828, "SetObjectAttrColor", nullptr, 2, {A & ~(N | S | L), N}, NOV),
        Row("SAVE", INPT_TKN_SAVE, "SaveObjectInFile", nullptr, 2, {S, A}, NOV),
        Row("CLNTWRITE", 830, "VornClientWrite", PROCF(InptBiClientWrite), 2, {N, A}, NOV),
        Row("CLNTCLOSE", 831, "VornClientClose", PROCF(InptBiNoEffect), 2, {N, N}, NOV),
        Row("AWIDTH", 832, "SetObjectAttrWidth", nullptr, 2, {A & ~(N | S | L), N}, NOV),
        Row("ADWIDTH", 833, "SetObjectAttrDWidth", nullptr, 2, {A & ~(N | S | L), N}, NOV),
        Row("FFCOMPAT", 834, "MakeFreeFormCompatible", nullptr, 2, {C | SR | TR, C | SR | TR}, NOV),
        Row("", 835, nullptr, nullptr, 0, {}, NOV),
        Row("", 836, nullptr, nullptr, 0, {}, NOV),
        Row("GUPDATEPARAMS", 837, "VornDBUpdateParams", nullptr, 3, {A, S, L}, NOV),
        Row("", 838, nullptr, nullptr, 0, {}, NOV),
    };
    return t;
}

// Names are unique but values are not: ON, TRUE, POLY_TYPE, BLUE and MSDOS are all 1, so a value
// cannot be turned back into a name. The E and P series interleave, En being 1100 + 2(n - 1) and
// Pn one more, so E3 is 1104 and P3 is 1105.
const InptBuiltinConstStruct Constants[] = {
    {"PI", 3.141592653589793},
    {"ON", 1},
    {"TRUE", 1},
    {"OFF", 0},
    {"FALSE", 0},
    {"COL", 1301},
    {"ROW", 1302},
    {"DEPTH", 1303},
    {"CLIENTS_ALL", 13030},
    {"KV_OPEN", -10000},
    {"KV_DISC_OPEN", -10003},
    {"KV_FLOAT", -10001},
    {"KV_PERIODIC", -10002},
    {"PARAM_NIELFOL", 1504},
    {"PARAM_CHORD", 1503},
    {"PARAM_CENTRIP", 1502},
    {"PARAM_UNIFORM", 1501},
    {"E1", 1100},
    {"E2", 1102},
    {"E3", 1104},
    {"E4", 1106},
    {"E5", 1108},
    {"E6", 1110},
    {"E7", 1112},
    {"E8", 1114},
    {"E9", 1116},
    {"P1", 1101},
    {"P2", 1103},
    {"P3", 1105},
    {"P4", 1107},
    {"P5", 1109},
    {"P6", 1111},
    {"P7", 1113},
    {"P8", 1115},
    {"P9", 1117},
    {"UNDEF_TYPE", 0},
    {"POLY_TYPE", 1},
    {"NUMERIC_TYPE", 2},
    {"POINT_TYPE", 3},
    {"VECTOR_TYPE", 4},
    {"PLANE_TYPE", 5},
    {"MATRIX_TYPE", 6},
    {"CURVE_TYPE", 7},
    {"SURFACE_TYPE", 8},
    {"STRING_TYPE", 9},
    {"CTLPT_TYPE", 11},
    {"LIST_TYPE", 10},
    {"TRIVAR_TYPE", 13},
    {"TRISRF_TYPE", 15},
    {"TRIMSRF_TYPE", 12},
    {"MODEL_TYPE", 16},
    {"MULTIVAR_TYPE", 17},
    {"VMODEL_TYPE", 18},
    {"BEZIER_TYPE", 5015},
    {"BSPLINE_TYPE", 5016},
    {"POWER_TYPE", 5014},
    {"GREGORY_TYPE", 5017},
    {"UNTRIMMED_TYPE", 5010},
    {"GEOM_CONST", 0},
    {"GEOM_LINEAR", 1},
    {"GEOM_CIRCULAR", 2},
    {"GEOM_PLANAR", 4},
    {"GEOM_SPHERICAL", 5},
    {"GEOM_SRF_OF_REV", 9},
    {"GEOM_EXTRUSION", 12},
    {"GEOM_RULED_SRF", 13},
    {"GEOM_DEVELOP_SRF", 14},
    {"GEOM_SWEEP", 15},
    {"BLACK", 0},
    {"BLUE", 1},
    {"GREEN", 2},
    {"CYAN", 3},
    {"RED", 4},
    {"MAGENTA", 5},
    {"YELLOW", 14},
    {"WHITE", 15},
    {"MSDOS", 1},
    {"SGI", 2},
    {"HP", 3},
    {"APOLLO", 4},
    {"SUN", 5},
    {"UNIX", 6},
    {"IBMOS2", 7},
    {"WINDOWS", 8},
    {"AMIGA", 9},
    {"CYGWIN", 10},
    {"MACOSX", 11},
    {"LINUX", 12},
    {"DEBUG_EXE", 0},
};

} // namespace

// Calling the table function here creates the vector if nothing has done so yet. These pointers
// are set during static initialisation, so an initialiser in another source file may still find
// them null. They stay valid because registration overwrites elements and never resizes.
const InptBuiltinFuncStruct *const NumFuncTable = NumTable().data();
const InptBuiltinFuncStruct *const ObjFuncTable = ObjTable().data();
const InptBuiltinFuncStruct *const ProcFuncTable = ProcTable().data();
const InptBuiltinConstStruct *const ConstantTable = Constants;
// Taken once, like the pointers; the range checks in InptFindBuiltin depend on both being set.
const int NumFuncTableSize = static_cast<int>(NumTable().size());
const int ObjFuncTableSize = static_cast<int>(ObjTable().size());
const int ProcFuncTableSize = static_cast<int>(ProcTable().size());
const int ConstantTableSize = static_cast<int>(sizeof(Constants) / sizeof(Constants[0]));

// Turns a token into its row by subtracting the base: 105 gives element 5 of the numeric table,
// EXP. Tokens in the gaps, such as 150, give null. A row that is found may still have a null
// CFunc, so the caller has to test it before calling.
const InptBuiltinFuncStruct *InptFindBuiltin(int Token)
{
    if (Token >= 100 && Token < 100 + NumFuncTableSize)
        return &NumFuncTable[Token - 100];
    if (Token >= 200 && Token < 200 + ObjFuncTableSize)
        return &ObjFuncTable[Token - 200];
    // The name test makes the reserved tokens 835, 836 and 838 look unknown.
    if (Token >= 800 && Token < 800 + ProcFuncTableSize && ProcFuncTable[Token - 800].Name[0] != 0)
        return &ProcFuncTable[Token - 800];
    return nullptr;
}

// Gives an existing row its function, masks and result, and returns false without changing
// anything if the token has no named row or there are too many masks. It cannot add a token: 130
// passes as numeric, but its index 30 is past the last row. It uses the table functions and not
// the exported pointers, so it also works from another file's static initialiser.
bool InptRegisterBuiltin(int Token, const char *CName, void *CFunc, int NumParams, std::initializer_list<int> Masks,
                         int ResultMask)
{
    std::vector<InptBuiltinFuncStruct> *t = Token >= 100 && Token < 200   ? &NumTable()
                                            : Token >= 200 && Token < 800 ? &ObjTable()
                                            : Token >= 800                ? &ProcTable()
                                                                          : nullptr;
    int Base = Token < 200 ? 100 : Token < 800 ? 200 : 800;
    // The null test must come first, since the later ones read through t. It also stops tokens
    // below 100, whose index would be negative.
    if (t == nullptr || Token - Base >= static_cast<int>(t->size()) || (*t)[Token - Base].Name[0] == 0 ||
        Masks.size() > INPT_MAX_FUNC_PARAMS)
        return false;
    InptBuiltinFuncStruct &r = (*t)[Token - Base];
    // Row copies the name into a new row before the assignment overwrites r, so reading r.Name
    // here is sound. The change is seen at once through the exported pointers, which refer to the
    // same element.
    r = Row(r.Name, Token, CName, CFunc, NumParams, Masks, ResultMask);
    return true;
}
