/* The numeric settings built-ins read from script variables, and the
 * free-form conversion state made of them. */
#include <cmath>
#include <strings.h>

#include "vorn/ip_convert.h"

#include "bi_common.h"

namespace {

/* The innermost object named Name: numeric gives true and its value. */
bool FindSetting(const char *Name, double *Value)
{
    // Levels are searched from the deepest down to 1, so an object in an inner scope hides one of
    // the same name further out.
    for (int l = VornDBGetDepth(); l >= 1; l--)
        for (const IPObjectStruct *p = VornDBGetLevelList(l); p != nullptr; p = p->Pnext)
            if (p->ObjName != nullptr && strcasecmp(p->ObjName, Name) == 0) {
                // The first match ends the search even when it is not numeric: a string in an
                // inner level hides a number further out, and the caller gets its default.
                if (!IP_IS_NUM_OBJ(p))
                    return false;
                *Value = p->U.R;
                return true;
            }
    return false;
}

double Setting(const char *Name, double Default)
{
    double v;
    if (FindSetting(Name, &v))
        return v;
    VornNonFatalError("No numeric object name %s is defined", Name);
    return Default;
}

// A setting that is not found reads as 0, after the report made by Setting.
int IntSetting(const char *Name)
{
    return InptRound(Setting(Name, 0.0));
}

} // namespace

double GetGlobalResolution()
{
    return Setting("RESOLUTION", 20.0);
}
int GetGlobalPolyMergeCoplanar()
{
    return IntSetting("POLY_MERGE_COPLANAR");
}
int GetGlobalPolyApproxTri()
{
    return IntSetting("POLY_APPROX_TRI");
}
int GetGlobalPolyApproxUV()
{
    return IntSetting("POLY_APPROX_UV");
}
int GetGlobalPolyApproxOpt()
{
    return IntSetting("POLY_APPROX_OPT");
}
int GetGlobalFlat4Ply()
{
    return IntSetting("FLAT4PLY");
}

void InitFFCStateFromGlobals(IPFFCStateStruct *State, int PolygonsWanted, double Tolerance)
{
    const double R = GetGlobalResolution();
    *State = IPFFCState;
    // The fields below are set after the copy of the global state, which would otherwise overwrite
    // them.
    State->ComputeNrml = 1;
    const int Opt = GetGlobalPolyApproxOpt();
    State->OptimalPolygons = Opt;
    if (Opt != 0) {
        State->FineNess = R;
    } else {
        // Resolution 20.7 truncates to 20 and gives N = 40; a Tolerance of 0.5 then makes FineNess
        // 20, and one above 1e29 leaves it at 40. Low resolutions still give N = 2.
        const double t = std::trunc(GetGlobalResolution());
        const double N = std::fmax(2.0 * (std::fabs(t) < 1e9 ? t : std::copysign(1e9, t)), 2.0);
        State->FineNess = Tolerance > 1e29 ? N : InptRound(N * Tolerance);
    }
    State->DrawFFGeom = 1;
    State->DrawFFMesh = 0;
    State->FourPerFlat = GetGlobalFlat4Ply();
    State->ComputeUV = GetGlobalPolyApproxUV();
    State->CrvApproxTolSamples = R;
    State->CrvApproxMethod = Opt != 0 ? IP_CRV_APPROX_TOLERANCE : IP_CRV_APPROX_UNIFORM;
    State->DumpObjsAsPolylines = PolygonsWanted == 0;
    // Resolution 20 gives 10 isolines. The bound of 1000000 is tested before the cast, so the
    // value fits an int.
    const double Iso = std::fmax(R * 0.5, 2.0);
    for (int &n : State->NumOfIsolines)
        n = Iso < 1e6 ? static_cast<int>(Iso) : 1000000;
}
