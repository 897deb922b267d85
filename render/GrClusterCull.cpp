/*
 * Sorts the triangles of a large index list by facing direction, cuts the list into runs bounded
 * by a sphere and a normal cone, and at draw time leaves out the runs that face wholly away.
 * GroupTrianglesByNormal has to come first, because BuildTriangleClusters joins only neighbouring
 * triangles of one bucket. Clusters store positions in the index list and bounds of the vertex
 * positions, so they hold only while both stay unchanged. DrawIndexedCulled reads the cull state
 * from OpenGL and puts its clusters to ClusterIsCulled, where a doubtful or NaN result keeps the
 * cluster.
 */
#include "GrClusterCull.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace gr {

namespace {

const int BUCKETS_PER_SIDE = 6; /* Per cube face and axis. */
/* Angular margin against rounding in the bound (radians). */
const double ANGLE_MARGIN = 1e-3;

// Cross product of two edges, not normalised: its length is twice the triangle's area, and zero
// marks a degenerate triangle. It points to the side from which the corners run counter-clockwise.
void TriangleNormal(const std::vector<OglVertex> &V, const uint32_t *t, double n[3])
{
    const float *a = V[t[0]].Position, *b = V[t[1]].Position, *c = V[t[2]].Position;
    double u[3], w[3];
    for (int i = 0; i < 3; i++) {
        u[i] = static_cast<double>(b[i]) - a[i];
        w[i] = static_cast<double>(c[i]) - a[i];
    }
    n[0] = u[1] * w[2] - u[2] * w[1];
    n[1] = u[2] * w[0] - u[0] * w[2];
    n[2] = u[0] * w[1] - u[1] * w[0];
}

// Guards the callers' unchecked vertex lookups: the list must hold whole triangles and every index
// must lie inside V.
bool ValidTriangles(const std::vector<uint32_t> &Indices, const std::vector<OglVertex> &V)
{
    if (Indices.size() % 3 != 0)
        return false;
    for (uint32_t k : Indices)
        if (k >= V.size())
            return false;
    return true;
}

/* The 3x3 determinant of the rows r0, r1, r2 restricted to three columns. */
double Minor(const Matrix4f &M, int Skip)
{
    // Row 2, the depth row, is left out, since orientation in the window depends on x, y and w
    // alone.
    const int Rows[3] = {0, 1, 3};
    int Cols[3], n = 0;
    for (int c = 0; c < 4; c++)
        if (c != Skip)
            Cols[n++] = c;
    auto e = [&](int r, int c) { return static_cast<double>(M(Rows[r], Cols[c])); };
    return e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) - e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}

} /* namespace */

// Projects the normal onto a cube: the largest component picks one of six faces, the other two a
// cell in its 6 x 6 grid. For (0, 0, 2) the face is 4 and both cells are 3, which gives 1 + (4 * 6
// + 3) * 6 + 3 = 166.
int NormalBucket(const float nf[3])
{
    double n[3] = {nf[0], nf[1], nf[2]};
    int Major = 0;
    for (int i = 1; i < 3; i++)
        if (std::fabs(n[i]) > std::fabs(n[Major]))
            Major = i;
    double m = std::fabs(n[Major]);
    // Negated so that a NaN length also ends in bucket 0, before m is used as a divisor.
    if (!(m > 0.0) || !std::isfinite(m))
        return 0;
    int Face = 2 * Major + (n[Major] < 0 ? 1 : 0);
    double u = n[(Major + 1) % 3] / m, v = n[(Major + 2) % 3] / m; /* In [-1, 1]. */
    // At u = 1 the product is 6, one past the last cell, so the clamp puts it in cell 5.
    int iu = std::clamp(static_cast<int>((u + 1) * 0.5 * BUCKETS_PER_SIDE), 0, BUCKETS_PER_SIDE - 1);
    int iv = std::clamp(static_cast<int>((v + 1) * 0.5 * BUCKETS_PER_SIDE), 0, BUCKETS_PER_SIDE - 1);
    return 1 + (Face * BUCKETS_PER_SIDE + iu) * BUCKETS_PER_SIDE + iv;
}

namespace {

int TriangleBucket(const std::vector<OglVertex> &V, const uint32_t *t)
{
    double n[3];
    TriangleNormal(V, t, n);
    const float f[3] = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
    return NormalBucket(f);
}

} /* namespace */

// A counting sort over 217 buckets, linear in the number of triangles. Small or invalid lists are
// left as they are.
void GroupTrianglesByNormal(std::vector<uint32_t> &Indices, const std::vector<OglVertex> &Vertices)
{
    size_t NumTris = Indices.size() / 3;
    if (NumTris < OGL_CLUSTER_MIN_TRIANGLES || !ValidTriangles(Indices, Vertices))
        return;
    const int NumBuckets = 1 + 6 * BUCKETS_PER_SIDE * BUCKETS_PER_SIDE;
    std::vector<int> Bucket(NumTris);
    std::vector<size_t> Start(NumBuckets + 1, 0);
    for (size_t t = 0; t < NumTris; t++) {
        Bucket[t] = TriangleBucket(Vertices, &Indices[3 * t]);
        // Counted one slot up, so that the running sum below turns Start[b] into the first output
        // place of bucket b.
        Start[Bucket[t] + 1]++;
    }
    for (int b = 0; b < NumBuckets; b++)
        Start[b + 1] += Start[b];
    std::vector<uint32_t> Out(Indices.size());
    for (size_t t = 0; t < NumTris; t++) {
        // Taking the place also advances it, so triangles of one bucket keep their order.
        size_t d = 3 * Start[Bucket[t]]++;
        for (int c = 0; c < 3; c++)
            Out[d + c] = Indices[3 * t + c];
    }
    Indices = std::move(Out);
}

std::vector<OglTriangleCluster> BuildTriangleClusters(const std::vector<uint32_t> &Indices,
                                                      const std::vector<OglVertex> &V)
{
    std::vector<OglTriangleCluster> Clusters;
    size_t NumTris = Indices.size() / 3;
    if (NumTris < OGL_CLUSTER_MIN_TRIANGLES || !ValidTriangles(Indices, V))
        return Clusters;
    size_t t = 0;
    while (t < NumTris) {
        int b = TriangleBucket(V, &Indices[3 * t]);
        size_t End = t + 1;
        // A run ends at a change of bucket or at the size limit: 2500 triangles of one bucket
        // become clusters of 1024, 1024 and 452, with first indices 0, 3072 and 6144.
        while (End < NumTris && End - t < OGL_CLUSTER_MAX_TRIANGLES && TriangleBucket(V, &Indices[3 * End]) == b)
            End++;
        OglTriangleCluster C;
        C.FirstIndex = static_cast<uint32_t>(3 * t);
        C.IndexCount = static_cast<uint32_t>(3 * (End - t));
        double Lo[3] = {INFINITY, INFINITY, INFINITY}, Hi[3] = {-INFINITY, -INFINITY, -INFINITY};
        double Sum[3] = {0, 0, 0};
        bool Finite = true;
        for (size_t k = 3 * t; k < 3 * End; k++)
            for (int i = 0; i < 3; i++) {
                double x = V[Indices[k]].Position[i];
                Finite = Finite && std::isfinite(x);
                Lo[i] = std::min(Lo[i], x);
                Hi[i] = std::max(Hi[i], x);
            }
        for (size_t s = t; s < End; s++) {
            double n[3];
            TriangleNormal(V, &Indices[3 * s], n);
            double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            // Unit normals are summed, so each triangle counts alike towards the axis whatever its
            // area.
            if (l > 0.0 && std::isfinite(l))
                for (int i = 0; i < 3; i++)
                    Sum[i] += n[i] / l;
        }
        double SumLen = std::sqrt(Sum[0] * Sum[0] + Sum[1] * Sum[1] + Sum[2] * Sum[2]);
        // Without finite positions or a mean direction the cluster keeps its default cone angle of
        // 4, which ClusterIsCulled refuses, so it is always drawn.
        if (Finite && SumLen > 0.0) {
            double Axis[3] = {Sum[0] / SumLen, Sum[1] / SumLen, Sum[2] / SumLen}, MinCos = 1.0, R2 = 0.0;
            for (int i = 0; i < 3; i++)
                C.Centre[i] = static_cast<float>((Lo[i] + Hi[i]) / 2);
            for (size_t k = 3 * t; k < 3 * End; k++) {
                double d2 = 0;
                for (int i = 0; i < 3; i++) {
                    // Measured from the centre as stored in float, so the radius also covers the
                    // rounding of the centre.
                    double d = V[Indices[k]].Position[i] - static_cast<double>(C.Centre[i]);
                    d2 += d * d;
                }
                R2 = std::max(R2, d2);
            }
            /* Degenerate triangles draw nothing, so they do not widen the cone. */
            for (size_t s = t; s < End; s++) {
                double n[3];
                TriangleNormal(V, &Indices[3 * s], n);
                double l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                if (l > 0.0 && std::isfinite(l))
                    MinCos = std::min(MinCos, (n[0] * Axis[0] + n[1] * Axis[1] + n[2] * Axis[2]) / l);
            }
            for (int i = 0; i < 3; i++)
                C.Axis[i] = static_cast<float>(Axis[i]);
            // Slightly enlarged, so that rounding to float does not leave a vertex outside the
            // sphere.
            C.Radius = static_cast<float>(std::sqrt(R2) * (1 + 1e-5) + 1e-6);
            // The clamp keeps acos from returning NaN when rounding takes the cosine just past 1.
            C.ConeAngle = static_cast<float>(std::acos(std::clamp(MinCos, -1.0, 1.0)));
        }
        Clusters.push_back(C);
        t = End;
    }
    return Clusters;
}

bool ClusterIsCulled(const OglTriangleCluster &C, const Matrix4f &Clip, bool CullBack, bool FrontCcw)
{
    const double HalfPi = 1.5707963267948966;
    if (!(C.ConeAngle < HalfPi))
        return false;
    /* Every point in front of the eye (w > 0), or the sign rule fails. */
    double w = Clip(3, 3), WLen = 0;
    for (int i = 0; i < 3; i++) {
        w += Clip(3, i) * static_cast<double>(C.Centre[i]);
        WLen += static_cast<double>(Clip(3, i)) * Clip(3, i);
    }
    // w is linear in the position, so its least value over the sphere is the value at the centre
    // minus the row's length times the radius.
    if (!(w - std::sqrt(WLen) * C.Radius > 0.0))
        return false;
    double A[4];
    for (int k = 0; k < 4; k++)
        A[k] = Minor(Clip, k);
    const double D[3] = {A[0], -A[1], A[2]};
    double q[3], QLen2 = 0, Dot = 0;
    for (int i = 0; i < 3; i++) {
        // q is the vector D + A3 p at the cluster's centre; a normal's dot product with it has the
        // sign of the orientation.
        q[i] = D[i] + A[3] * C.Centre[i];
        QLen2 += q[i] * q[i];
        Dot += q[i] * C.Axis[i];
    }
    // Across the sphere q moves by at most Spread. If that reaches QLen, q could take any
    // direction and nothing can be concluded.
    double QLen = std::sqrt(QLen2), Spread = std::fabs(A[3]) * C.Radius;
    if (!(QLen > Spread) || !std::isfinite(QLen))
        return false;
    /* Positive orientation is counter-clockwise in the window. The culled */
    /* sign: back faces are clockwise when counter-clockwise is front.     */
    bool CulledIsCcw = CullBack != FrontCcw;
    double Phi = std::acos(std::clamp((CulledIsCcw ? Dot : -Dot) / QLen, -1.0, 1.0));
    double Beta = std::asin(std::min(1.0, Spread / QLen));
    // Phi is the angle from the axis to the culled direction, Beta the most q can turn within the
    // sphere. Angles of 0.5, 0.4 and 0.2 sum to 1.101 with the margin, below 1.5708, so the
    // cluster goes; with Phi at 1.0 the sum is 1.601 and it stays.
    return Phi + C.ConeAngle + Beta + ANGLE_MARGIN < HalfPi;
}

void DrawIndexedCulled(int ModeIn, int Count, const void *Indices, const std::vector<OglTriangleCluster> &Clusters,
                       const Matrix4f &Clip)
{
    const GLenum Mode = static_cast<GLenum>(ModeIn);
    if (Clusters.empty() || !glIsEnabled(GL_CULL_FACE)) {
        glDrawElements(Mode, Count, GL_UNSIGNED_INT, Indices);
        return;
    }
    GLint CullMode = GL_BACK, Front = GL_CCW;
    glGetIntegerv(GL_CULL_FACE_MODE, &CullMode);
    glGetIntegerv(GL_FRONT_FACE, &Front);
    if (CullMode == GL_FRONT_AND_BACK)
        return;
    // The run of kept clusters not yet drawn, counted in indices. Clusters follow each other
    // without gaps in the list, so adding up the counts is enough to extend it.
    uint32_t RunStart = 0, RunCount = 0;
    auto Flush = [&]() {
        if (RunCount > 0)
            glDrawElements(
                Mode, static_cast<GLsizei>(RunCount), GL_UNSIGNED_INT,
                reinterpret_cast<const void *>(reinterpret_cast<uintptr_t>(Indices) + RunStart * sizeof(uint32_t)));
        // Reset so that the next kept cluster starts a new run at its own first index.
        RunCount = 0;
    };
    for (const OglTriangleCluster &C : Clusters) {
        if (ClusterIsCulled(C, Clip, CullMode == GL_BACK, Front == GL_CCW)) {
            Flush();
            continue;
        }
        if (RunCount == 0)
            RunStart = C.FirstIndex;
        RunCount += C.IndexCount;
    }
    // Draws the run that reaches the end of the list, which no culled cluster has closed.
    Flush();
}

} /* namespace gr */
