/* Isolines of a surface as polylines. */
#include "tess/tess_internal.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

// Only the first two entries of NumOfIsolines are read: the constant-u count, then the constant-v
// count. A count of zero or less adds no polylines for that direction.
IPPolygonStruct *IPSurface2Polylines(const CagdSrfStruct *Srf, const int NumOfIsolines[3], VrnRType TolSamples,
                                     int Method)
{
    vorn_tess::SrfIsoSource Src;
    if (NumOfIsolines == NULL || !Src.Init(Srf))
        return NULL;
    const vorn_tess::TessDir &UDir = Src.UDir, &VDir = Src.VDir;
    IPPolygonStruct *Plls = NULL;
    const struct {
        CagdSrfDirType Dir;
        const vorn_tess::TessDir &Across;
        int n;
    } Sets[2] = {{CAGD_CONST_U_DIR, UDir, NumOfIsolines[0]}, {CAGD_CONST_V_DIR, VDir, NumOfIsolines[1]}};
    for (const auto &S : Sets)
        for (int k = 0; k < S.n; k++) {
            // A single isoline goes to the start of the range, which also avoids dividing by n - 1
            // = 0. With n = 3 over [0, 1] the values are 0, 0.5 and 1, so both ends are included.
            CagdRType t = S.n == 1 ? S.Across.TMin : S.Across.TMin + (S.Across.TMax - S.Across.TMin) * k / (S.n - 1);
            IPPolygonStruct *Pl = vorn_tess::SrfIsoPolyline(Src, S.Dir, t, TolSamples, Method);
            Pl->Pnext = Plls;
            Plls = Pl;
        }
    // Each polyline was pushed on the head, so the reversal puts the constant-u set first, with
    // rising parameters.
    return IPReversePlList(Plls);
}

IPPolygonStruct *IPSurface2KnotPolylines(const CagdSrfStruct *Srf, VrnRType TolSamples, int Method)
{
    vorn_tess::SrfIsoSource Src;
    if (!Src.Init(Srf))
        return NULL;
    IPPolygonStruct *Plls = NULL;
    for (CagdSrfDirType Dir : {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR}) {
        const std::vector<CagdRType> &Breaks = Dir == CAGD_CONST_U_DIR ? Src.UBreaks : Src.VBreaks;
        // The first and last breaks bound the domain and are skipped: breaks 0, 0.3, 1 give one
        // polyline at 0.3. Writing k + 1 < size, not k < size - 1, keeps an empty list from
        // wrapping the unsigned size.
        for (size_t k = 1; k + 1 < Breaks.size(); k++) {
            IPPolygonStruct *Pl = vorn_tess::SrfIsoPolyline(Src, Dir, Breaks[k], TolSamples, Method);
            Pl->Pnext = Plls;
            Plls = Pl;
        }
    }
    return IPReversePlList(Plls);
}

IPPolygonStruct *IPSurface2BndryPolylines(const CagdSrfStruct *Srf, VrnRType TolSamples, int Method)
{
    vorn_tess::SrfIsoSource Src;
    if (!Src.Init(Srf))
        return NULL;
    const vorn_tess::TessDir &UDir = Src.UDir, &VDir = Src.VDir;
    /* v = VMin, u = UMax, v = VMax, u = UMin. */
    const struct {
        CagdSrfDirType Dir;
        CagdRType t;
    } Sides[4] = {{CAGD_CONST_V_DIR, VDir.TMin},
                  {CAGD_CONST_U_DIR, UDir.TMax},
                  {CAGD_CONST_V_DIR, VDir.TMax},
                  {CAGD_CONST_U_DIR, UDir.TMin}};
    IPPolygonStruct *Plls = NULL;
    // Walking the sides from last to first while pushing on the head leaves the chain in the order
    // of Sides, with no reversal needed.
    for (int k = 4; k-- > 0;) {
        IPPolygonStruct *Pl = vorn_tess::SrfIsoPolyline(Src, Sides[k].Dir, Sides[k].t, TolSamples, Method);
        Pl->Pnext = Plls;
        Plls = Pl;
    }
    return Plls;
}
