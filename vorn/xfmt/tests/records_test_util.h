// The records a compact mesh must stand for: a facet's records built here
// one at a time, and a comparison of two polygon lists bit for bit.
#ifndef RECORDS_TEST_UTIL_H
#define RECORDS_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "vorn/ip_obj.h"

namespace xfmt_test {

struct Facet {
    std::vector<double> Pts; // 3 per corner
    double N[3];
};

// The facet's records as a reader builds them: corners in file order
// (reversed when flipped), the plane from the file's normal when it has a
// length, else from the corners.
inline IPPolygonStruct *ReferencePolygon(const Facet &F, bool Flip)
{
    size_t n = F.Pts.size() / 3;
    IPVertexStruct *V = nullptr;
    for (size_t k = 0; k < n; k++) {
        size_t i = Flip ? k : n - 1 - k;
        V = IPAllocVertex2(V);
        for (int j = 0; j < 3; j++)
            V->Coord[j] = F.Pts[3 * i + j];
    }
    IPPolygonStruct *Pl = IPAllocPolygon(0, V, nullptr);
    double l = std::sqrt(F.N[0] * F.N[0] + F.N[1] * F.N[1] + F.N[2] * F.N[2]);
    if (l > 1e-30) {
        for (int j = 0; j < 3; j++)
            Pl->Plane[j] = F.N[j] * ((Flip ? -1.0 : 1.0) / l);
        Pl->Plane[3] = -(Pl->Plane[0] * V->Coord[0] + Pl->Plane[1] * V->Coord[1] + Pl->Plane[2] * V->Coord[2]);
        Pl->Tags |= IP_POLY_PLANE_TAG;
    } else
        IPUpdatePolyPlane(Pl);
    return Pl;
}

// Every field of the two lists that a reader sets or leaves, bit for bit.
inline void ExpectSameRecords(const IPPolygonStruct *Got, const IPPolygonStruct *Want)
{
    int i = 0;
    for (; Got != nullptr && Want != nullptr; Got = Got->Pnext, Want = Want->Pnext, i++) {
        SCOPED_TRACE("polygon " + std::to_string(i));
        ASSERT_EQ(Got->Tags, Want->Tags);
        EXPECT_EQ(std::memcmp(Got->Plane, Want->Plane, sizeof(Got->Plane)), 0);
        EXPECT_EQ(Got->Attr, nullptr);
        EXPECT_EQ(Got->PAux, nullptr);
        EXPECT_EQ(Got->IAux | Got->IAux2 | Got->IAux3, 0);
        const IPVertexStruct *a = Got->PVertex, *b = Want->PVertex;
        for (; a != nullptr && b != nullptr; a = a->Pnext, b = b->Pnext) {
            EXPECT_EQ(std::memcmp(a->Coord, b->Coord, sizeof(a->Coord)), 0);
            EXPECT_EQ(std::memcmp(a->Normal, b->Normal, sizeof(a->Normal)), 0);
            EXPECT_EQ(a->Tags, b->Tags);
            EXPECT_EQ(a->Attr, nullptr);
            EXPECT_EQ(a->PAdj, nullptr);
        }
        EXPECT_TRUE(a == nullptr && b == nullptr) << "vertex counts differ";
    }
    EXPECT_TRUE(Got == nullptr && Want == nullptr) << "polygon counts differ after " << i;
}

} // namespace xfmt_test

#endif /* RECORDS_TEST_UTIL_H */
