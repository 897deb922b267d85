/* G-code writer: polylines as cuts between retract-level moves. */
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "vorn/ip_files.h"
#include "vorn/attribut.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

namespace {

// Turns an object's polylines into a G-code program. Settings come first from numbered attributes,
// with a default where one is missing; then the vertices are mapped by the view matrix and
// gathered in Paths. Only after that is the file opened and the paths written in order, each
// reached from the end of the one before by a slow bridging cut or a rapid move. OutputType 1
// travels with M5 in force, the others at the retract height, and 2 adds accumulated lengths as E
// words.
double RealOr(const IPObjectStruct *PObj, IPAttrNumType Id, double Dflt)
{
    double R = AttrIDGetObjectRealAttrib(PObj, Id);
    return VORN_ATTR_IS_BAD_REAL(R) ? Dflt : R;
}

} // namespace

int IPNCGCodeSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, const char *FileName, int Messages,
                      int Metric, int OutputType)
{
    if (FileName == nullptr || PObj == nullptr) {
        VornFatalError("No file name or object given.\n");
        return 0;
    }
    const double Feed = RealOr(PObj, 418, 10.0), BridgeFeed = Feed * RealOr(PObj, 408, 0.25),
                 XYGap = RealOr(PObj, 419, 0.1), ZGap = RealOr(PObj, 420, 5.0), Retract = RealOr(PObj, 424, 50.0);
    int Rev = AttrIDGetObjectIntAttrib(PObj, 425);
    // A missing attribute counts as not reversed. The sign has to reach both the points and the
    // retract height, so that travel stays on the same side of the work.
    const double ZSign = (!VORN_ATTR_IS_BAD_INT(Rev) && Rev) ? -1 : 1;

    /* Free-form paths become polylines within the subdivision tolerance. */
    IPFFCStateStruct State = IPFFCState;
    // The default of -1 leaves the copied state as it is; a tolerance of 2 is held to 0.5.
    const double SubdivTol = RealOr(PObj, 426, -1);
    if (SubdivTol > 0) {
        State.CrvApproxMethod = IP_CRV_APPROX_TOLERANCE;
        State.CrvApproxTolSamples = std::fmin(SubdivTol, 0.5);
    }
    std::vector<std::vector<std::array<double, 3>>> Paths;
    xfmt::ForEachPolyObject(
        PObj,
        [&](const IPObjectStruct *O) {
            bool Closed = IP_IS_POLYGON_OBJ(O);
            for (const IPPolygonStruct *Pl = O->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
                std::vector<std::array<double, 3>> Path;
                const IPVertexStruct *V = Pl->PVertex;
                if (V == nullptr)
                    continue;
                // Ends on a null link or on return to the first vertex, so open and circular lists
                // are both walked once.
                do {
                    std::array<double, 3> q;
                    xfmt::MapPoint(CrntViewMat, V->Coord, q.data());
                    q[2] *= ZSign;
                    Path.push_back(q);
                    V = V->Pnext;
                } while (V != nullptr && V != Pl->PVertex);
                // A triangle gets a fourth point equal to its first; two points stay open, since
                // closing them would only retrace the cut.
                if (Closed && Path.size() > 2)
                    Path.push_back(Path[0]);
                Paths.push_back(std::move(Path));
            }
        },
        &State);

    FILE *f = IPOpenReplacement(FileName, "w");
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing.\n", FileName);
        return 0;
    }
    // Metric picks just the unit word; the coordinates are not rescaled.
    std::fprintf(f, "(vorn tool path: %zu paths)\n%s\nG90\nG17\n", Paths.size(), Metric ? "G21" : "G20");
    const double RetractZ = Retract * ZSign;
    if (OutputType != 1)
        std::fprintf(f, "G0 Z%.12g\n", RetractZ);
    if (OutputType == 0)
        std::fprintf(f, "M3\n");
    double E = 0;
    const std::array<double, 3> *Last = nullptr;
    for (const auto &Path : Paths) {
        if (Path.empty())
            continue;
        const auto &s = Path[0];
        // With the default gaps, a start 0.05 away in XY and 2 in Z is bridged, but one 6 away in
        // Z is not.
        bool Bridge = Last != nullptr && std::hypot(s[0] - (*Last)[0], s[1] - (*Last)[1]) <= XYGap &&
                      std::fabs(s[2] - (*Last)[2]) <= ZGap;
        if (Bridge) {
            std::fprintf(f, "G1 X%.12g Y%.12g Z%.12g F%.12g\n", s[0], s[1], s[2], BridgeFeed);
        } else if (OutputType == 1) {
            std::fprintf(f, "M5\nG0 X%.12g Y%.12g Z%.12g\nM3\n", s[0], s[1], s[2]);
        } else {
            // The first path needs no lift, as the header has already moved to the retract height.
            if (Last != nullptr)
                std::fprintf(f, "G0 Z%.12g\n", RetractZ);
            std::fprintf(f, "G0 X%.12g Y%.12g\nG1 Z%.12g F%.12g\n", s[0], s[1], s[2], Feed);
        }
        for (size_t i = 1; i < Path.size(); i++) {
            const auto &q = Path[i], &r = Path[i - 1];
            std::fprintf(f, "G1 X%.12g Y%.12g Z%.12g", q[0], q[1], q[2]);
            if (OutputType == 2) {
                // E is a running total over all paths: cuts of 3 and then 4 give E3 and E7.
                // Bridges add nothing to it.
                E += std::sqrt((q[0] - r[0]) * (q[0] - r[0]) + (q[1] - r[1]) * (q[1] - r[1]) +
                               (q[2] - r[2]) * (q[2] - r[2]));
                std::fprintf(f, " E%.12g", E);
            }
            // The feed is modal, so the first cut sets it for the whole path and replaces the
            // slower feed a bridge may have left.
            std::fprintf(f, i == 1 ? " F%.12g\n" : "\n", Feed);
        }
        Last = &Path.back();
    }
    std::fprintf(f, "%sM5\nM30\n", OutputType == 1 ? "" : ("G0 Z" + std::to_string(RetractZ) + "\n").c_str());
    bool Ok = IPCloseReplacement(f, true);
    if (!Ok)
        VornFatalErrorPrintf("Cannot write file \"%s\".\n", FileName);
    else if (Messages)
        VornInformationMsgPrintf("Saved %zu tool paths to \"%s\".\n", Paths.size(), FileName);
    return Ok;
}
