// The polygonal Booleans on pairs of small meshes made from the bytes.
//
// The first byte picks the kind. Solids: each operand a box or a
// tetrahedron with corners on a lattice of halves (so faces, edges and
// vertices meet in every degenerate way), turned by one of a few rotations;
// the union, intersection and difference must be closed and oriented, and
// their volumes must add up: V(A + B) + V(A * B) = V(A) + V(B) and
// V(A - B) = V(A) - V(A * B). Soups: triangles straight from the bytes,
// NaNs and infinities included; whatever comes out must hold finite
// coordinates only. Nothing may crash or hang.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "vorn/bool_lib.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"
#include "vorn/vrn_base.h"

#include "../vorn/bool/tests/bool_mesh_checks.h"

namespace {

using Pt = std::array<double, 3>;

class Bytes {
public:
    Bytes(const uint8_t *Data, size_t Size) : Data(Data), Size(Size) {}
    uint8_t Next() { return Size == 0 ? 0 : Data[At++ % Size]; }

private:
    const uint8_t *Data;
    size_t Size, At = 0;
};

IPPolygonStruct *Polygon(const std::vector<Pt> &P, IPPolygonStruct *Pnext)
{
    IPVertexStruct *V = nullptr;
    for (size_t i = P.size(); i-- > 0;) {
        V = IPAllocVertex2(V);
        std::memcpy(V->Coord, P[i].data(), sizeof(V->Coord));
    }
    return IPAllocPolygon(0, V, Pnext);
}

/* One of four rotations, about axes of no special direction. */
Pt Turned(const Pt &p, int Which)
{
    static const double Angles[4] = {0, 0.7, 2.1, -1.3};
    const double a = Angles[Which & 3], c = std::cos(a), s = std::sin(a);
    const Pt q{c * p[0] - s * p[1], s * p[0] + c * p[1], p[2]};
    return {q[0], c * q[1] - s * q[2], s * q[1] + c * q[2]};
}

double Lattice(Bytes &In)
{
    return 0.5 * (In.Next() % 5);
}

/* A box or a tetrahedron with outward faces; NULL when it has no volume. */
IPObjectStruct *Solid(Bytes &In, int Turn)
{
    IPPolygonStruct *Pls = nullptr;
    if (In.Next() % 2 == 0) {
        Pt Lo, Hi;
        for (int k = 0; k < 3; k++) {
            double a = Lattice(In), b = Lattice(In);
            if (a == b)
                return nullptr;
            Lo[k] = std::fmin(a, b), Hi[k] = std::fmax(a, b);
        }
        static const int Faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        for (const auto &f : Faces) {
            std::vector<Pt> P;
            for (int c : f)
                P.push_back(Turned({c & 1 ? Hi[0] : Lo[0], c & 2 ? Hi[1] : Lo[1], c & 4 ? Hi[2] : Lo[2]}, Turn));
            Pls = Polygon(P, Pls);
        }
    } else {
        Pt v[4];
        for (Pt &p : v)
            p = {Lattice(In), Lattice(In), Lattice(In)};
        const Pt u{v[1][0] - v[0][0], v[1][1] - v[0][1], v[1][2] - v[0][2]},
            w{v[2][0] - v[0][0], v[2][1] - v[0][1], v[2][2] - v[0][2]},
            h{v[3][0] - v[0][0], v[3][1] - v[0][1], v[3][2] - v[0][2]};
        const double Vol = h[0] * (u[1] * w[2] - u[2] * w[1]) + h[1] * (u[2] * w[0] - u[0] * w[2]) +
                           h[2] * (u[0] * w[1] - u[1] * w[0]);
        if (Vol == 0)
            return nullptr;
        if (Vol > 0)
            std::swap(v[1], v[2]);
        static const int Faces[4][3] = {{0, 1, 2}, {0, 3, 1}, {1, 3, 2}, {0, 2, 3}};
        for (const auto &f : Faces)
            Pls = Polygon({Turned(v[f[0]], Turn), Turned(v[f[1]], Turn), Turned(v[f[2]], Turn)}, Pls);
    }
    return IPGenPOLYObject(Pls);
}

IPObjectStruct *Soup(Bytes &In)
{
    static const double Specials[4] = {NAN, INFINITY, -INFINITY, 1e300};
    IPPolygonStruct *Pls = nullptr;
    const int n = 1 + In.Next() % 8;
    for (int t = 0; t < n; t++) {
        std::vector<Pt> P(3);
        for (Pt &p : P)
            for (double &c : p) {
                const uint8_t b = In.Next();
                c = b >= 252 ? Specials[b - 252] : 0.25 * (b % 9);
            }
        Pls = Polygon(P, Pls);
    }
    return IPGenPOLYObject(Pls);
}

double Volume(const IPObjectStruct *PObj)
{
    return PObj != nullptr ? GMPolyObjectVolume(PObj) : 0;
}

/* Every coordinate finite. */
bool Finite(const IPObjectStruct *PObj)
{
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext)
            for (double c : V->Coord)
                if (!std::isfinite(c))
                    return false;
    return true;
}

void Solids(Bytes &In)
{
    const int Turn = In.Next();
    IPObjectStruct *A = Solid(In, Turn), *B = Solid(In, Turn);
    if (A != nullptr && B != nullptr) {
        IPObjectStruct *Or = BooleanOR(A, B), *And = BooleanAND(A, B), *Sub = BooleanSUB(A, B);
        for (const IPObjectStruct *R : {Or, And, Sub})
            if (R != nullptr && !(Finite(R) && ClosedAndOriented(R)))
                std::abort();
        const double Tol = 1e-9 * (1 + Volume(A) + Volume(B));
        if (std::fabs(Volume(Or) + Volume(And) - Volume(A) - Volume(B)) > Tol ||
            std::fabs(Volume(Sub) - Volume(A) + Volume(And)) > Tol)
            std::abort();
        for (IPObjectStruct *R : {Or, And, Sub})
            IPFreeObject(R);
    }
    IPFreeObject(A);
    IPFreeObject(B);
}

void Soups(Bytes &In)
{
    IPObjectStruct *A = Soup(In), *B = Soup(In);
    for (auto Op : {BooleanOR, BooleanAND, BooleanSUB, BooleanCUT, BooleanMERGE}) {
        IPObjectStruct *R = Op(A, B);
        if (R != nullptr && Op != BooleanMERGE && !Finite(R))
            std::abort();
        IPFreeObject(R);
    }
    IPFreeObject(A);
    IPFreeObject(B);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    BoolSetFatalErrorFunc([](int) {});
    VornSetFatalErrorFunc([](const char *) {});
    BoolSetHandleCoplanarPoly(1);
    Bytes In(Data, Size);
    if (In.Next() % 2 == 0)
        Solids(In);
    else
        Soups(In);
    return 0;
}
