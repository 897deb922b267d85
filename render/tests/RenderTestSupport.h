/* Small geometry fixtures and a log recorder for the rendering tests.     */
#ifndef RENDER_TEST_SUPPORT_H
#define RENDER_TEST_SUPPORT_H

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "vorn/ip_obj.h"

/* Takes over as the log sink on construction and puts the previous one back on destruction, so
   recorders must end in the reverse order of their creation, as locals do. Lines is declared
   before Old so that it exists by the time the sink is installed. */
struct LogRecorder : VrnDspLogSinkClass {
    std::vector<std::pair<int, std::string>> Lines;
    VrnDspLogSinkClass *Old;
    LogRecorder() : Old(TarvexLogSetSink(this)) {}
    ~LogRecorder() override { TarvexLogSetSink(Old); }
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int Level) override
    {
        Lines.emplace_back(Level, Text);
    }
    bool Has(const std::string &Part) const
    {
        for (auto &l : Lines)
            if (l.second.find(Part) != std::string::npos)
                return true;
        return false;
    }
};

typedef std::vector<std::vector<double>> PointList;

/* One polygon through the points, its plane from the vertices unless      */
/* WithPlane is off (as a file polygon without a plane entry).               */
inline IPPolygonStruct *MakePolygon(const PointList &Pts, IPPolygonStruct *Next, bool WithPlane = true)
{
    /* Each new vertex is placed in front of Head, so the points are walked from last to first to
       leave the list in their given order. No points give a null vertex list. */
    IPVertexStruct *Head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        Head = IPAllocVertex2(Head);
        for (int i = 0; i < 3; i++)
            Head->Coord[i] = (*it)[i];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, Head, Next);
    if (WithPlane)
        IPUpdatePolyPlane(Pl);
    return Pl;
}

inline IPObjectStruct *MakePolyObject(const char *Name, const std::vector<PointList> &Polys, int Kind = 0,
                                      bool WithPlanes = true)
{
    /* The polygon list is built from its end for the same reason. */
    IPPolygonStruct *Pl = nullptr;
    for (auto it = Polys.rbegin(); it != Polys.rend(); ++it)
        Pl = MakePolygon(*it, Pl, WithPlanes);
    IPObjectStruct *O = IPGenPolyObject(Name, Pl, nullptr);
    IP_SET_POLY_KIND(O, Kind);
    return O;
}

/* The unit cube [-s, s]^3, each face counter-clockwise seen from outside. */
inline std::vector<PointList> CubeFaces(double s)
{
    return {
        {{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}}, {{-s, -s, -s}, {-s, s, -s}, {s, s, -s}, {s, -s, -s}},
        {{s, -s, -s}, {s, s, -s}, {s, s, s}, {s, -s, s}}, {{-s, -s, -s}, {-s, -s, s}, {-s, s, s}, {-s, s, -s}},
        {{-s, s, -s}, {-s, s, s}, {s, s, s}, {s, s, -s}}, {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}},
    };
}

/* A sphere of radius r about the origin from nu x nv quads with outward     */
/* vertex normals; latitudes beyond +-80 degrees are left open.             */
inline IPObjectStruct *MakeSphere(double r, int nu, int nv)
{
    const double Lat = 80.0 * M_PI / 180.0;
    auto Point = [&](int i, int j, double n[3]) {
        /* Column nu takes the angle of column 0 and not 2 pi, whose sine is not exactly 0 in
           floating point; the points on both sides of the seam are thus identical. */
        double th = 2 * M_PI * (i % nu) / nu, ph = -Lat + 2 * Lat * j / nv; /* One seam. */
        n[0] = std::cos(ph) * std::cos(th);
        n[1] = std::cos(ph) * std::sin(th);
        n[2] = std::sin(ph);
    };
    IPPolygonStruct *Pl = nullptr;
    for (int i = 0; i < nu; i++)
        for (int j = 0; j < nv; j++) {
            /* Goes along the longitude first and then up in latitude, which is counter-clockwise
               seen from outside. The loop below adds the corners backwards because each vertex
               goes in front of the list. */
            const int Corner[4][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}};
            IPVertexStruct *Head = nullptr;
            for (int k = 3; k >= 0; k--) {
                double n[3];
                Point(Corner[k][0], Corner[k][1], n);
                Head = IPAllocVertex2(Head);
                for (int a = 0; a < 3; a++) {
                    Head->Coord[a] = r * n[a];
                    Head->Normal[a] = n[a];
                }
                /* Marks the normal just written as present on this vertex. */
                Head->Tags |= IP_VRTX_NORMAL_TAG;
            }
            Pl = IPAllocPolygon(0, Head, Pl);
            IPUpdatePolyPlane(Pl);
        }
    return IPGenPolyObject("sphere", Pl, nullptr);
}

/* Leaves solid front faces as the only one of these switches that draws, each set explicitly so
   that a test does not depend on the defaults. Tests delete the node and do not free its object
   separately. */
inline VrnDspDbObjectClass *MakeNode(IPObjectStruct *Obj)
{
    auto *N = new VrnDspDbObjectClass(Obj, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    N->CurrentProps.DrwSolid.Value = 1;
    N->CurrentProps.DrwFFace.Value = 1;
    N->CurrentProps.DrwBFace.Value = 0;
    N->CurrentProps.DrwWrfrm.Value = 0;
    N->CurrentProps.DrwPts.Value = 0;
    N->CurrentProps.DrwVNrml.Value = 0;
    N->CurrentProps.DrwPNrml.Value = 0;
    N->CurrentProps.RvrsNrml.Value = 0;
    N->CurrentProps.DrwSIsos.Value = 0;
    N->CurrentProps.DrwCtMsh.Value = 0;
    return N;
}

#endif /* RENDER_TEST_SUPPORT_H */
