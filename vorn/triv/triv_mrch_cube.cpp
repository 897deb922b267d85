/* Iso-surfaces of trivariate scalar fields: the field sampled on a grid of
 * the unit cube, every cell cut into six tetrahedra around its main
 * diagonal (a conforming split), and the linear interpolant's zero set of
 * each tetrahedron emitted as one or two triangles. */
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "triv/triv_internal.h"
#include "vorn/ip_obj.h"
#include "vorn/lib_errors.h"
#include "vorn/mrch_cube.h"
#include "vorn/triv_eval.h"
#include "vorn/triv_lib.h"

namespace {

using Vec3 = std::array<double, 3>;

// Bounds the whole grid, not just one direction: 256 nodes each way is exactly 2^24 and still
// passes. At that size the samples alone take 128 MiB of doubles.
constexpr long long MAX_NODES = 1LL << 24;

/* Corner c of a cell has offsets (c & 1, c >> 1 & 1, c >> 2 & 1). */
const int Tets[6][4] = {{0, 1, 3, 7}, {0, 1, 5, 7}, {0, 2, 3, 7}, {0, 2, 6, 7}, {0, 4, 5, 7}, {0, 4, 6, 7}};

/* Coordinate Axis (1-based) of TV at (u, v, w), Euclidean. */
double FieldAt(const TrivTVStruct *TV, int Axis, double u, double v, double w)
{
    CagdRType R[CAGD_MAX_PT_SIZE];
    TrivTVEvalToData(TV, u, v, w, R);
    // Slot 0 holds the weight of a rational point, so dividing by it gives the Euclidean value.
    return CAGD_IS_RATIONAL_PT(TV->PType) ? R[Axis] / R[0] : R[Axis];
}

Vec3 Sub(const Vec3 &a, const Vec3 &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec3 Cross(const Vec3 &a, const Vec3 &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

double Dot(const Vec3 &a, const Vec3 &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Collects the triangles of one extraction. Tetrahedron finds where the field crosses zero and
// passes corners to Triangle, which orients them, adds normals when Grad is set and links the
// polygon into Polys. All positions are unit-cube coordinates; only Normal maps them back to the
// domain of TV.
struct Extractor {
    const TrivTVStruct *TV;
    int Axis;
    double Lo[3], Hi[3];
    vrn_triv::TVOwn Grad[3]; /* Set when vertex normals are wanted. */
    // New triangles go to the front. The struct does not free this list; the caller takes it over
    // at the end.
    IPPolygonStruct *Polys = nullptr;

    /* The unit gradient at unit-cube point P, or the zero vector. */
    Vec3 Normal(const Vec3 &P) const
    {
        double u[3];
        for (int d = 0; d < 3; d++)
            u[d] = Lo[d] + (Hi[d] - Lo[d]) * P[d];
        Vec3 g;
        // The chain rule turns a derivative by the domain parameter into one by the cube
        // coordinate: a slope of 3 over a domain 2 wide becomes 6. Without the factor, normals
        // would tilt whenever the domain's sides differ in length.
        for (int d = 0; d < 3; d++)
            g[d] = FieldAt(Grad[d].get(), Axis, u[0], u[1], u[2]) * (Hi[d] - Lo[d]);
        const double Len = std::sqrt(Dot(g, g));
        return Len > 0.0 && std::isfinite(Len) ? Vec3{g[0] / Len, g[1] / Len, g[2] / Len} : Vec3{0, 0, 0};
    }

    /* A triangle A, B, C, turned to face Up; degenerate ones are dropped. */
    void Triangle(Vec3 A, Vec3 B, Vec3 C, const Vec3 &Up)
    {
        // The cross product gives the current facing and its dot product with Up tells whether
        // that agrees. A zero in either leaves no usable orientation, so nothing is emitted.
        const Vec3 N = Cross(Sub(B, A), Sub(C, A));
        const double Side = Dot(N, Up);
        if (Dot(N, N) == 0.0 || Side == 0.0)
            return;
        if (Side < 0.0)
            std::swap(B, C);
        IPVertexStruct *Head = nullptr;
        // Each vertex is allocated in front of the previous ones, so going through C, B, A yields
        // the list A, B, C and keeps the orientation chosen above.
        for (const Vec3 *P : {&C, &B, &A}) {
            Head = IPAllocVertex2(Head);
            for (int c = 0; c < 3; c++)
                Head->Coord[c] = (*P)[c];
            // The three derivatives are set together or not at all, so testing the first is
            // enough. A vertex whose gradient vanishes is left without the normal tag.
            if (Grad[0] != nullptr) {
                const Vec3 n = Normal(*P);
                if (Dot(n, n) > 0.0) {
                    for (int c = 0; c < 3; c++)
                        Head->Normal[c] = n[c];
                    Head->Tags |= IP_VRTX_NORMAL_TAG;
                }
            }
        }
        IPPolygonStruct *Pl = IPAllocPolygon(0, Head, nullptr);
        if (!IPUpdatePolyPlane(Pl)) { /* A sliver at a sample on IsoVal. */
            IPFreePolygon(Pl);
            return;
        }
        Pl->Pnext = Polys;
        Polys = Pl;
    }

    /* The zero set of the linear interpolant of g over a tetrahedron. */
    void Tetrahedron(const Vec3 P[4], const double g[4])
    {
        // A value of exactly zero counts as negative. Every corner thus lies on one side, and a
        // tetrahedron that only touches the surface with zeros and negatives gives nothing.
        int Pos[4], Neg[4], np = 0, nn = 0;
        for (int i = 0; i < 4; i++)
            (g[i] > 0.0 ? Pos[np++] : Neg[nn++]) = i;
        if (np == 0 || nn == 0)
            return;
        // Corners a and b are always taken from opposite sides, so the denominator cannot be zero.
        // With g[a] = 3 and g[b] = -1, t is 0.75, three quarters of the way to b.
        auto Cut = [&](int a, int b) {
            const double t = g[a] / (g[a] - g[b]);
            return Vec3{P[a][0] + t * (P[b][0] - P[a][0]), P[a][1] + t * (P[b][1] - P[a][1]),
                        P[a][2] + t * (P[b][2] - P[a][2])};
        };
        // Up runs from the centroid of the non-positive corners to that of the positive ones, so
        // triangles face the growing field, the same way the gradient normals point.
        Vec3 Up{0, 0, 0};
        for (int i = 0; i < 4; i++)
            for (int c = 0; c < 3; c++)
                Up[c] += (g[i] > 0.0 ? 1.0 / np : -1.0 / nn) * P[i][c];
        // One corner apart from three cuts three edges and gives one triangle; two against two
        // cuts four edges and gives a quadrilateral, split into two.
        if (np == 1 || nn == 1) {
            const int Lone = np == 1 ? Pos[0] : Neg[0];
            const int *Others = np == 1 ? Neg : Pos;
            Triangle(Cut(Lone, Others[0]), Cut(Lone, Others[1]), Cut(Lone, Others[2]), Up);
        } else {
            // Neighbouring cuts share a corner, so the four points go around the quadrilateral in
            // order. Swapping two of them would make the halves cross.
            const Vec3 Q[4] = {Cut(Pos[0], Neg[0]), Cut(Pos[0], Neg[1]), Cut(Pos[1], Neg[1]), Cut(Pos[1], Neg[0])};
            Triangle(Q[0], Q[1], Q[2], Up);
            Triangle(Q[0], Q[2], Q[3], Up);
        }
    }
};

} // namespace

// Returns null both on error and when there is no surface to emit; only the invalid arguments
// checked here raise a fatal error. The caller owns the object.
IPObjectStruct *MCExtractIsoSurface2(const TrivTVStruct *TV, int Axis, CagdBType TrivarNormals, const VrnPtType CubeDim,
                                     int SkipFactor, CagdRType SamplingFactor, CagdRType IsoVal)
{
    if (!vrn_triv::TVOk(TV))
        return nullptr;
    if (Axis < 1 || Axis > CAGD_NUM_OF_PT_COORD(TV->PType)) {
        TrivFatalError(LIB_ERR_INVALID_INDEX);
        return nullptr;
    }
    Extractor X{TV, Axis, {}, {}, {}};
    TrivTVDomain(TV, &X.Lo[0], &X.Hi[0], &X.Lo[1], &X.Hi[1], &X.Lo[2], &X.Hi[2]);
    /* Nodes at multiples of the cell width, the last one at 1. */
    std::vector<double> Nodes[3];
    long long Count = 1;
    for (int d = 0; d < 3; d++) {
        // The cell width as a fraction of the cube: 0.1 with a skip of 2 and a sampling factor of
        // 1 gives 0.2, hence 5 cells. A skip below 1 counts as 1.
        const double Width = CubeDim == nullptr ? 0.0 : CubeDim[d] * std::max(1, SkipFactor) / SamplingFactor;
        // Written as a negation so that NaN is refused as well. The bound on 1 / Width keeps the
        // cast to an integer below in range.
        if (!(Width > 0.0) || !std::isfinite(Width) || 1.0 / Width > MAX_NODES) {
            TrivFatalError(LIB_ERR_WRONG_LENGTH);
            return nullptr;
        }
        // The small offset stops rounding noise from adding a sliver cell when the width divides 1
        // evenly. Otherwise the last cell is narrower: width 0.3 gives nodes 0, 0.3, 0.6, 0.9 and
        // 1.
        const long long Cells = std::max(1LL, static_cast<long long>(std::ceil(1.0 / Width - 1e-9)));
        Count *= Cells + 1;
        // Tested after every direction, so the product cannot overflow before it is refused.
        if (Count > MAX_NODES) {
            TrivFatalError(LIB_ERR_WRONG_LENGTH);
            return nullptr;
        }
        for (long long c = 0; c <= Cells; c++)
            Nodes[d].push_back(c == Cells ? 1.0 : c * Width);
    }
    const int L = static_cast<int>(Nodes[0].size()), M = static_cast<int>(Nodes[1].size()),
              N = static_cast<int>(Nodes[2].size());
    std::vector<double> G(static_cast<size_t>(Count));
    bool Above = false, Below = false;
    for (int k = 0; k < N; k++)
        for (int j = 0; j < M; j++)
            for (int i = 0; i < L; i++) {
                const double u = X.Lo[0] + (X.Hi[0] - X.Lo[0]) * Nodes[0][i],
                             v = X.Lo[1] + (X.Hi[1] - X.Lo[1]) * Nodes[1][j],
                             w = X.Lo[2] + (X.Hi[2] - X.Lo[2]) * Nodes[2][k];
                // The i index runs fastest, then j, then k; the cell loop below reads G with the
                // same formula.
                double &g = G[i + static_cast<size_t>(L) * (j + static_cast<size_t>(M) * k)];
                g = FieldAt(TV, Axis, u, v, w) - IsoVal;
                (g > 0.0 ? Above : Below) = true;
            }
    // When all samples are on one side there is nothing to cut, and the derivatives are never
    // computed.
    if (!Above || !Below)
        return nullptr;
    if (TrivarNormals) {
        const CagdSrfDirType Dirs[3] = {CAGD_CONST_U_DIR, CAGD_CONST_V_DIR, CAGD_CONST_W_DIR};
        for (int d = 0; d < 3; d++)
            if ((X.Grad[d] = vrn_triv::TVOwn(TrivTVDerive(TV, Dirs[d]))) == nullptr)
                return nullptr;
    }
    for (int k = 0; k + 1 < N; k++)
        for (int j = 0; j + 1 < M; j++)
            for (int i = 0; i + 1 < L; i++) {
                Vec3 P[8];
                double g[8];
                for (int c = 0; c < 8; c++) {
                    // The bits of c choose the corner: c = 5 is binary 101, so it steps in i and k
                    // but not in j.
                    const int a = i + (c & 1), b = j + (c >> 1 & 1), e = k + (c >> 2 & 1);
                    P[c] = {Nodes[0][a], Nodes[1][b], Nodes[2][e]};
                    g[c] = G[a + static_cast<size_t>(L) * (b + static_cast<size_t>(M) * e)];
                }
                // All six tetrahedra contain corners 0 and 7. Adjacent cells split their common
                // face along the same diagonal, so the pieces of surface meet across cells.
                for (const auto &T : Tets) {
                    const Vec3 TP[4] = {P[T[0]], P[T[1]], P[T[2]], P[T[3]]};
                    const double Tg[4] = {g[T[0]], g[T[1]], g[T[2]], g[T[3]]};
                    X.Tetrahedron(TP, Tg);
                }
            }
    return X.Polys != nullptr ? IPGenPOLYObject(X.Polys) : nullptr;
}
