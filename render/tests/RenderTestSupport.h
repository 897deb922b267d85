/* Small geometry fixtures and a log recorder for the rendering tests.     */
#ifndef RENDER_TEST_SUPPORT_H
#define RENDER_TEST_SUPPORT_H

#include <string>
#include <utility>
#include <vector>

#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "vorn/ip_obj.h"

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

/* One polygon through the points, its plane from the vertices. */
inline IPPolygonStruct *MakePolygon(const PointList &Pts, IPPolygonStruct *Next)
{
    IPVertexStruct *Head = nullptr;
    for (auto it = Pts.rbegin(); it != Pts.rend(); ++it) {
        Head = IPAllocVertex2(Head);
        for (int i = 0; i < 3; i++)
            Head -> Coord[i] = (*it)[i];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, Head, Next);
    IPUpdatePolyPlane(Pl);
    return Pl;
}

inline IPObjectStruct *MakePolyObject(const char *Name, const std::vector<PointList> &Polys, int Kind = 0)
{
    IPPolygonStruct *Pl = nullptr;
    for (auto it = Polys.rbegin(); it != Polys.rend(); ++it)
        Pl = MakePolygon(*it, Pl);
    IPObjectStruct *O = IPGenPolyObject(Name, Pl, nullptr);
    IP_SET_POLY_KIND(O, Kind);
    return O;
}

/* The unit cube [-s, s]^3, each face counter-clockwise seen from outside. */
inline std::vector<PointList> CubeFaces(double s)
{
    return {
        { { -s, -s, s }, { s, -s, s }, { s, s, s }, { -s, s, s } },
        { { -s, -s, -s }, { -s, s, -s }, { s, s, -s }, { s, -s, -s } },
        { { s, -s, -s }, { s, s, -s }, { s, s, s }, { s, -s, s } },
        { { -s, -s, -s }, { -s, -s, s }, { -s, s, s }, { -s, s, -s } },
        { { -s, s, -s }, { -s, s, s }, { s, s, s }, { s, s, -s } },
        { { -s, -s, -s }, { s, -s, -s }, { s, -s, s }, { -s, -s, s } },
    };
}

inline VrnDspDbObjectClass *MakeNode(IPObjectStruct *Obj)
{
    auto *N = new VrnDspDbObjectClass(Obj, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    N -> CurrentProps.DrwSolid.Value = 1;
    N -> CurrentProps.DrwFFace.Value = 1;
    N -> CurrentProps.DrwBFace.Value = 0;
    N -> CurrentProps.DrwWrfrm.Value = 0;
    N -> CurrentProps.DrwPts.Value = 0;
    N -> CurrentProps.DrwVNrml.Value = 0;
    N -> CurrentProps.DrwPNrml.Value = 0;
    N -> CurrentProps.RvrsNrml.Value = 0;
    N -> CurrentProps.DrwSIsos.Value = 0;
    N -> CurrentProps.DrwCtMsh.Value = 0;
    return N;
}

#endif /* RENDER_TEST_SUPPORT_H */
