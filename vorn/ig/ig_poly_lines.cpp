/* Boundary, discontinuity, silhouette, contour and isophote lines of      */
/* polygon objects.                                                         */
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "gm/gm_mesh_topo.h"
#include "ig/ig_internal.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

namespace {

using Pt3 = std::array<VrnRType, 3>;

// Finds feature lines on polygon objects and draws them as loose two-point polylines. Boundary,
// discontinuity and silhouette lines are picked from a map of edges, by how many polygons use an
// edge and how the two sides differ. Contours and isophotes instead cut each polygon's fan
// triangles at levels of a scalar, with direction and count taken from the globals that their
// setup functions fill. Either way the pieces gather in a Segments, whose Draw hands the chain to
// DrawAndFree, so it is called once, after the last Add.
struct Segments {
    IPPolygonStruct *Plls = NULL;
    void Add(const VrnRType *a, const VrnRType *b)
    {
        IPVertexStruct *B = IPAllocVertex2(NULL), *A = IPAllocVertex2(B);
        for (int c = 0; c < 3; c++) {
            A->Coord[c] = a[c];
            B->Coord[c] = b[c];
        }
        Plls = IPAllocPolygon(0, A, Plls);
    }
    void Draw()
    {
        if (Plls != NULL)
            vorn_ig::DrawAndFree(IPGenPOLYLINEObject(Plls));
    }
};

bool IsPolygons(const IPObjectStruct *PObj)
{
    return PObj != NULL && PObj->ObjType == IP_OBJ_POLY && IP_IS_POLYGON_OBJ(PObj);
}

// A zero vector gives a zero normal instead of a division by zero, and its dot product with
// anything is then 0.
void Normalized(const VrnRType *v, VrnRType *n)
{
    VrnRType l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int c = 0; c < 3; c++)
        n[c] = l > 0.0 ? v[c] / l : 0.0;
}

/* An edge's uses: the polygon and the vertex that starts it there. */
struct EdgeUse {
    // These point into the object's own polygons, so the map is good only while the object stays
    // unchanged.
    const IPPolygonStruct *Pl;
    const IPVertexStruct *From, *To;
};

/* Every edge of the object keyed by its end points (in either order). */
std::map<std::pair<Pt3, Pt3>, std::vector<EdgeUse>> EdgeMap(const IPObjectStruct *PObj)
{
    std::map<std::pair<Pt3, Pt3>, std::vector<EdgeUse>> Edges;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
        std::vector<IPVertexStruct *> R = GMPolyRing(Pl);
        // A ring of one vertex has no edge. A ring of two yields the same edge twice, once in each
        // direction, so that edge counts two uses from one polygon.
        for (size_t i = 0; i < R.size() && R.size() >= 2; i++) {
            const IPVertexStruct *a = R[i], *b = R[(i + 1) % R.size()];
            Pt3 A = {a->Coord[0], a->Coord[1], a->Coord[2]}, B = {b->Coord[0], b->Coord[1], b->Coord[2]};
            // Putting the smaller end first lets neighbours that walk the edge in opposite
            // directions meet under one key, while a and b keep each polygon's own direction. Ends
            // must match exactly: vertices that differ even in the last bit make separate edges.
            Edges[A < B ? std::make_pair(A, B) : std::make_pair(B, A)].push_back({Pl, a, b});
        }
    }
    return Edges;
}

/* The normal a polygon shows at vertex V. */
void SideNormal(const IPPolygonStruct *Pl, const IPVertexStruct *V, VrnRType *n)
{
    // The vertex's own normal is used only when its tag says it is set; otherwise the polygon's
    // plane normal stands in.
    Normalized((V->Tags & IP_VRTX_NORMAL_TAG) ? V->Normal : Pl->Plane, n);
}

// These settings hold for every object drawn until the next setup call; they start as ten lines
// along z.
VrnRType GlblContourDir[3] = {0, 0, 1}, GlblIsophoteDir[3] = {0, 0, 1};
int GlblNumContours = 10, GlblNumIsophotes = 10;

/* Level lines of a per-vertex scalar over each polygon's fan triangles. */
void LevelLines(const IPObjectStruct *PObj,
                const std::function<VrnRType(const IPPolygonStruct *, const IPVertexStruct *)> &F,
                const std::vector<VrnRType> &Levels, Segments &S)
{
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != NULL; Pl = Pl->Pnext) {
        std::vector<IPVertexStruct *> R = GMPolyRing(Pl);
        // A ring of n vertices gives n - 2 triangles that share R[0], and a ring of fewer than
        // three gives none.
        for (size_t k = 1; k + 1 < R.size(); k++) {
            const IPVertexStruct *T[3] = {R[0], R[k], R[k + 1]};
            const VrnRType f[3] = {F(Pl, T[0]), F(Pl, T[1]), F(Pl, T[2])};
            for (VrnRType L : Levels) {
                VrnRType P[2][3];
                int n = 0;
                for (int e = 0; e < 3 && n < 2; e++) {
                    int a = e, b = (e + 1) % 3;
                    /* Half-open crossing test so a level through a vertex counts once. */
                    if ((f[a] < L) == (f[b] < L))
                        continue;
                    // The divisor cannot be zero here, as one end is below L and the other is not.
                    // With values 2 and 6 and L = 3, s is 0.25, a quarter of the way from a to b.
                    VrnRType s = (L - f[a]) / (f[b] - f[a]);
                    for (int c = 0; c < 3; c++)
                        P[n][c] = T[a]->Coord[c] + s * (T[b]->Coord[c] - T[a]->Coord[c]);
                    n++;
                }
                // Around a triangle the side of the level changes either twice or not at all, so n
                // is 2 or 0. A triangle lying wholly at the level has no corner below it and adds
                // no line.
                if (n == 2)
                    S.Add(P[0], P[1]);
            }
        }
    }
}

} // namespace

void IGDrawPolyBoundary(IPObjectStruct *PObj)
{
    if (!IsPolygons(PObj))
        return;
    Segments S;
    // An edge used by one polygon alone is open; edges shared by two or more are left out.
    for (const auto &[Key, Uses] : EdgeMap(PObj))
        if (Uses.size() == 1)
            S.Add(Uses[0].From->Coord, Uses[0].To->Coord);
    S.Draw();
}

void IGDrawPolyDiscontinuities(IPObjectStruct *PObj)
{
    if (!IsPolygons(PObj))
        return;
    // About 0.866. A larger angle has a smaller cosine, so a dot product below this means the
    // normals differ by more than 30 degrees.
    const VrnRType CosLimit = std::cos(30.0 * M_PI / 180.0);
    Segments S;
    for (const auto &[Key, Uses] : EdgeMap(PObj)) {
        if (Uses.size() != 2)
            continue;
        /* Compare the two sides at both ends of the edge. */
        const EdgeUse &A = Uses[0], &B = Uses[1];
        const IPVertexStruct *BAtFrom = B.To, *BAtTo = B.From; /* Opposite orientation. */
        // Exact comparison is enough, because both uses share one key and so have identical end
        // points. When both polygons walk the edge the same way, their From vertices are the ones
        // to pair.
        if (B.From->Coord[0] == A.From->Coord[0] && B.From->Coord[1] == A.From->Coord[1] &&
            B.From->Coord[2] == A.From->Coord[2]) {
            BAtFrom = B.From;
            BAtTo = B.To;
        }
        VrnRType n1[3], n2[3], n3[3], n4[3];
        SideNormal(A.Pl, A.From, n1);
        SideNormal(B.Pl, BAtFrom, n2);
        SideNormal(A.Pl, A.To, n3);
        SideNormal(B.Pl, BAtTo, n4);
        // One end over the limit is enough, so a crease that fades out along the edge is still
        // drawn. A zero normal gives 0, which is below the limit and counts as a break.
        if (n1[0] * n2[0] + n1[1] * n2[1] + n1[2] * n2[2] < CosLimit ||
            n3[0] * n4[0] + n3[1] * n4[1] + n3[2] * n4[2] < CosLimit)
            S.Add(A.From->Coord, A.To->Coord);
    }
    S.Draw();
}

void IGDrawPolySilhouette(IPObjectStruct *PObj)
{
    if (!IsPolygons(PObj))
        return;
    // The third column of the view matrix, which is (0, 0, 1) for the starting identity matrix. It
    // is not normalised, since only the signs of the products below matter.
    const VrnRType d[3] = {IGGlblCrntViewMat[0][2], IGGlblCrntViewMat[1][2], IGGlblCrntViewMat[2][2]};
    Segments S;
    for (const auto &[Key, Uses] : EdgeMap(PObj)) {
        if (Uses.size() != 2)
            continue;
        // Plane normals are used even where vertex normals exist, because the test asks which way
        // each whole polygon faces.
        VrnRType a = Uses[0].Pl->Plane[0] * d[0] + Uses[0].Pl->Plane[1] * d[1] + Uses[0].Pl->Plane[2] * d[2],
                 b = Uses[1].Pl->Plane[0] * d[0] + Uses[1].Pl->Plane[1] * d[1] + Uses[1].Pl->Plane[2] * d[2];
        // A polygon seen exactly edge-on, with product 0, counts as facing away: 0 and 1 give a
        // line, 0 and -1 do not.
        if ((a > 0.0) != (b > 0.0))
            S.Add(Uses[0].From->Coord, Uses[0].To->Coord);
    }
    S.Draw();
}

// A count of zero or less turns contours off. A zero direction does so too, since every vertex
// then has height 0 and the range is empty.
void IGDrawPolyContoursSetup(VrnRType x, VrnRType y, VrnRType z, int Num)
{
    const VrnRType v[3] = {x, y, z};
    Normalized(v, GlblContourDir);
    GlblNumContours = Num;
}

void IGDrawPolyContours(IPObjectStruct *PObj)
{
    if (!IsPolygons(PObj) || GlblNumContours <= 0)
        return;
    auto F = [](const IPPolygonStruct *, const IPVertexStruct *V) {
        return V->Coord[0] * GlblContourDir[0] + V->Coord[1] * GlblContourDir[1] + V->Coord[2] * GlblContourDir[2];
    };
    VrnRType Min = 1e300, Max = -1e300;
    for (const IPPolygonStruct *Pl = PObj->U.Pl; Pl != NULL; Pl = Pl->Pnext)
        for (const IPVertexStruct *V : GMPolyRing(Pl)) {
            Min = std::min(Min, F(Pl, V));
            Max = std::max(Max, F(Pl, V));
        }
    // Stops when all vertices are at one height, and also when there are no vertices, as Min then
    // still exceeds Max.
    if (!(Max > Min))
        return;
    std::vector<VrnRType> Levels;
    // Levels sit in the middle of equal bands, away from the extremes where a line could shrink to
    // a point. For heights 0 to 10 and five contours they are 1, 3, 5, 7 and 9.
    for (int k = 0; k < GlblNumContours; k++)
        Levels.push_back(Min + (Max - Min) * (k + 0.5) / GlblNumContours);
    Segments S;
    LevelLines(PObj, F, Levels, S);
    S.Draw();
}

void IGDrawPolyIsophotesSetup(VrnRType x, VrnRType y, VrnRType z, int Num)
{
    const VrnRType v[3] = {x, y, z};
    Normalized(v, GlblIsophoteDir);
    GlblNumIsophotes = Num;
}

void IGDrawPolyIsophotes(IPObjectStruct *PObj)
{
    if (!IsPolygons(PObj) || GlblNumIsophotes <= 0)
        return;
    // The value is the cosine of the angle between normal and direction. A polygon without vertex
    // normals has one value throughout, so no level crosses it and it shows no isophotes.
    auto F = [](const IPPolygonStruct *Pl, const IPVertexStruct *V) {
        VrnRType n[3];
        SideNormal(Pl, V, n);
        return n[0] * GlblIsophoteDir[0] + n[1] * GlblIsophoteDir[1] + n[2] * GlblIsophoteDir[2];
    };
    std::vector<VrnRType> Levels;
    // Cosines span -1 to 1, so the levels are fixed and need no pass over the vertices. Four
    // isophotes lie at -0.75, -0.25, 0.25 and 0.75.
    for (int k = 0; k < GlblNumIsophotes; k++)
        Levels.push_back(-1.0 + 2.0 * (k + 0.5) / GlblNumIsophotes);
    Segments S;
    LevelLines(PObj, F, Levels, S);
    S.Draw();
}

/* Polygons keep no knots: the knot lines come from the freeform source    */
/* (IGDrawSurface and kin with IGGlblDrawSurfaceKnotLns), so a polygon      */
/* object has none to draw.                                                  */
void IGDrawPolyKnotLines(IPObjectStruct *) {}
