/* STL writers (text and binary), with optional T-junction removal. */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_tri_block.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/xfmt_internal.h"

namespace {

using Pt = std::array<double, 3>;
using Tri = std::array<Pt, 3>;

// One solid on its way to a file. CollectParts builds it from one poly object, RemoveTJunctions
// may rewrite Tris in place, and the writers just read it. The corner order within a triangle
// carries its facing, so a step that rebuilds triangles has to keep that order.
struct StlPart {
    std::string Name;
    std::vector<Tri> Tris;
};

/* Fan-triangulates the polygons of every poly object, mapped by Mat. */
std::vector<StlPart> CollectParts(const IPObjectStruct *PObj, const VrnMatType Mat, bool Reverse)
{
    std::vector<StlPart> Parts;
    xfmt::ForEachPolyObject(PObj, [&](const IPObjectStruct *O) {
        if (!IP_IS_POLYGON_OBJ(O))
            return;
        StlPart P;
        P.Name = O->ObjName ? O->ObjName : "";
        IPForEachPolygon(O->U.Pl, [&](const IPPolygonStruct *Pl) {
            std::vector<Pt> Vs;
            const IPVertexStruct *V = Pl->PVertex;
            // Stops at a null link or on return to the first vertex, so open and circular vertex
            // lists both work. The body runs before the test, so a polygon must have at least one
            // vertex.
            do {
                Pt q;
                xfmt::MapPoint(Mat, V->Coord, q.data());
                Vs.push_back(q);
                V = V->Pnext;
            } while (V != nullptr && V != Pl->PVertex);
            // Fans from vertex 0: a square 0,1,2,3 gives (0,1,2) and (0,2,3). Writing i + 1 < size
            // instead of i < size - 1 keeps the unsigned arithmetic from wrapping on short lists,
            // and fewer than three vertices give no triangle. Reverse swaps the last two corners,
            // which also flips the normal TriNormal derives later.
            for (size_t i = 1; i + 1 < Vs.size(); i++)
                P.Tris.push_back(Reverse ? Tri{Vs[0], Vs[i + 1], Vs[i]} : Tri{Vs[0], Vs[i], Vs[i + 1]});
        });
        // An object without triangles is dropped here, so it takes up no number among the output
        // files.
        if (!P.Tris.empty())
            Parts.push_back(std::move(P));
    });
    return Parts;
}

Pt Sub(const Pt &a, const Pt &b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
double Dot(const Pt &a, const Pt &b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// Normalised cross product of the two edges leaving corner 0, so the direction follows the
// winding: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). A triangle without area gives the zero vector
// instead of a division by zero.
Pt TriNormal(const Tri &t)
{
    Pt u = Sub(t[1], t[0]), v = Sub(t[2], t[0]);
    Pt n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    double l = std::sqrt(Dot(n, n));
    return l > 0 ? Pt{n[0] / l, n[1] / l, n[2] / l} : Pt{0, 0, 0};
}

/* Splits every triangle edge at the vertices of other triangles that lie  */
/* inside it; a split triangle becomes a fan around its centroid, so the   */
/* new edges end at existing vertices only.                                */
void RemoveTJunctions(std::vector<Tri> &Tris)
{
    if (Tris.empty())
        return;
    Pt Lo = Tris[0][0], Hi = Lo;
    std::vector<Pt> Verts;
    for (const Tri &t : Tris)
        for (const Pt &p : t) {
            Verts.push_back(p);
            for (int j = 0; j < 3; j++)
                Lo[j] = std::min(Lo[j], p[j]), Hi[j] = std::max(Hi[j], p[j]);
        }
    // unique drops neighbours that compare equal, hence the sort first. The comparison is exact:
    // corners that differ in the last bit stay separate vertices.
    std::sort(Verts.begin(), Verts.end());
    Verts.erase(std::unique(Verts.begin(), Verts.end()), Verts.end());
    double Diag = std::sqrt(Dot(Sub(Hi, Lo), Sub(Hi, Lo)));
    // The tolerance scales with the model, 1e-8 for a diagonal of 10. The 1e-300 floor keeps Tol,
    // and through it Cell, above zero when all the points coincide; CellOf divides by Cell.
    double Tol = 1e-9 * std::max(Diag, 1e-300);
    // Sizes the grid to the vertex count: 7 vertices with a diagonal of 10 give cells of 10 /
    // cbrt(8) = 5.
    double Cell = std::max(Diag / std::cbrt(double(Verts.size()) + 1.0), Tol * 4);
    // Different cells may hash to the same key. That costs extra calls of Test but adds no wrong
    // vertex, because Test checks the geometry itself.
    auto Key = [&](int64_t i, int64_t j, int64_t k) { return (i * 73856093) ^ (j * 19349663) ^ (k * 83492791); };
    auto CellOf = [&](double x, int d) { return int64_t(std::floor((x - Lo[d]) / Cell)); };
    std::unordered_multimap<int64_t, size_t> Grid;
    for (size_t i = 0; i < Verts.size(); i++)
        Grid.emplace(Key(CellOf(Verts[i][0], 0), CellOf(Verts[i][1], 1), CellOf(Verts[i][2], 2)), i);

    std::vector<Tri> Out;
    for (const Tri &t : Tris) {
        std::vector<Pt> Loop;
        bool Split = false;
        for (int e = 0; e < 3; e++) {
            const Pt &a = t[e], &b = t[(e + 1) % 3];
            Pt d = Sub(b, a);
            double L2 = Dot(d, d);
            Loop.push_back(a);
            // An edge shorter than the tolerance has no inside to split, and skipping it keeps L2
            // from being a zero divisor in Test. Its start corner is already in Loop, so the
            // outline stays complete.
            if (L2 <= Tol * Tol)
                continue;
            std::vector<std::pair<double, size_t>> On;
            int64_t C0[3], C1[3];
            for (int j = 0; j < 3; j++) {
                // The box is widened by Tol so that a vertex just across a cell border from the
                // edge is still looked up.
                C0[j] = CellOf(std::min(a[j], b[j]) - Tol, j);
                C1[j] = CellOf(std::max(a[j], b[j]) + Tol, j);
            }
            /* Long edges over many cells: the vertex list is cheaper. */
            double NCells = double(C1[0] - C0[0] + 1) * double(C1[1] - C0[1] + 1) * double(C1[2] - C0[2] + 1);
            // Projects vertex i onto the edge, with s running from 0 at a to 1 at b. For a =
            // (0,0,0), b = (4,0,0) and vertex (1,0,0), s = 4 / 16 = 0.25, the end distances are 1
            // and 3, and the offset r is zero, so it is accepted. Vertices within Tol of either
            // end are refused, which excludes the edge's own corners.
            auto Test = [&](size_t i) {
                Pt w = Sub(Verts[i], a);
                double s = Dot(w, d) / L2;
                if (s * std::sqrt(L2) <= Tol || (1 - s) * std::sqrt(L2) <= Tol)
                    return;
                Pt r = {w[0] - s * d[0], w[1] - s * d[1], w[2] - s * d[2]};
                if (Dot(r, r) <= Tol * Tol)
                    On.emplace_back(s, i);
            };
            if (NCells > double(Verts.size())) {
                for (size_t i = 0; i < Verts.size(); i++)
                    Test(i);
            } else {
                for (int64_t i = C0[0]; i <= C1[0]; i++)
                    for (int64_t j = C0[1]; j <= C1[1]; j++)
                        for (int64_t k = C0[2]; k <= C1[2]; k++) {
                            auto R = Grid.equal_range(Key(i, j, k));
                            for (auto It = R.first; It != R.second; ++It)
                                Test(It->second);
                        }
            }
            // Sorting by s puts the points in order from a to b, as the outline needs. A vertex
            // found twice through colliding keys has the same s and index both times, so the
            // copies end up adjacent for unique to remove.
            std::sort(On.begin(), On.end());
            On.erase(std::unique(On.begin(), On.end(), [](auto &x, auto &y) { return x.second == y.second; }),
                     On.end());
            for (auto &[s, i] : On)
                Loop.push_back(Verts[i]);
            Split = Split || !On.empty();
        }
        if (!Split) {
            Out.push_back(t);
            continue;
        }
        // A fan from a corner would yield flat triangles for points on the edges meeting there;
        // the centroid lies on none of the edges of a triangle with area. One extra vertex makes
        // Loop four points long and gives four triangles, wound like the original.
        Pt c = {(t[0][0] + t[1][0] + t[2][0]) / 3, (t[0][1] + t[1][1] + t[2][1]) / 3,
                (t[0][2] + t[1][2] + t[2][2]) / 3};
        for (size_t i = 0; i < Loop.size(); i++)
            Out.push_back(Tri{c, Loop[i], Loop[(i + 1) % Loop.size()]});
    }
    Tris.swap(Out);
}

// Writes one part as an ASCII solid and reports its own failures, so the caller just has to stop.
// 17 significant digits are enough for a double to read back unchanged.
bool WriteText(const std::string &Path, const StlPart &P)
{
    FILE *f = IPOpenReplacement(Path.c_str(), "w");
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing.\n", Path.c_str());
        return false;
    }
    // Computed once, so that the solid and endsolid lines carry the same name.
    std::string Name = xfmt::OneLine(P.Name.empty() ? "vorn" : P.Name);
    std::fprintf(f, "solid %s\n", Name.c_str());
    for (const Tri &t : P.Tris) {
        Pt n = TriNormal(t);
        std::fprintf(f, "  facet normal %.17g %.17g %.17g\n    outer loop\n", n[0], n[1], n[2]);
        for (const Pt &p : t)
            std::fprintf(f, "      vertex %.17g %.17g %.17g\n", p[0], p[1], p[2]);
        std::fprintf(f, "    endloop\n  endfacet\n");
    }
    std::fprintf(f, "endsolid %s\n", Name.c_str());
    bool Ok = IPCloseReplacement(f, true);
    if (!Ok)
        VornFatalErrorPrintf("Cannot write file \"%s\".\n", Path.c_str());
    return Ok;
}

// Appends the least significant byte first whatever the host's byte order, as binary STL requires:
// 1 becomes 01 00 00 00.
void Put32(std::string &Buf, uint32_t u)
{
    char b[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
    Buf.append(b, 4);
}

// Narrows to the 32-bit float the format stores, then copies its bits: 1.0 is 0x3f800000 and goes
// out as 00 00 80 3f.
void PutFloat(std::string &Buf, double d)
{
    float f = float(d);
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Put32(Buf, u);
}

} // namespace

int IPSTLSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, int RegularTriangles,
                  int ReverseOrientation, int MultipleObjects, const char *FileName, int Messages)
{
    if (FileName == nullptr) {
        VornFatalError("No file name given.\n");
        return 0;
    }
    /* Several objects go to numbered files beside the name, which must    */
    /* still be a file: a folder of that name was not meant.               */
    struct stat St;
    if (stat(FileName, &St) == 0 && S_ISDIR(St.st_mode)) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing.\n", FileName);
        return 0;
    }
    std::vector<StlPart> Parts = CollectParts(PObj, CrntViewMat, ReverseOrientation != 0);
    // Merging comes before RemoveTJunctions, so junctions between objects are split too. The
    // merged solid keeps the first part's name.
    if (!MultipleObjects && Parts.size() > 1) {
        for (size_t i = 1; i < Parts.size(); i++)
            Parts[0].Tris.insert(Parts[0].Tris.end(), Parts[i].Tris.begin(), Parts[i].Tris.end());
        Parts.resize(1);
    }
    // With nothing to save, one empty part still produces a file holding just the solid and
    // endsolid lines.
    if (Parts.empty())
        Parts.push_back(StlPart());
    std::string Stem = xfmt::PathStem(FileName);
    for (size_t i = 0; i < Parts.size(); i++) {
        if (RegularTriangles)
            RemoveTJunctions(Parts[i].Tris);
        // A single part goes to FileName as given. With three parts the files are the stem plus
        // _1.stl, _2.stl and _3.stl; if one fails, those before it have already been written.
        std::string Path = Parts.size() == 1 ? std::string(FileName) : Stem + "_" + std::to_string(i + 1) + ".stl";
        if (!WriteText(Path, Parts[i]))
            return 0;
        if (Messages)
            VornInformationMsgPrintf("Saved %zu triangles to \"%s\".\n", Parts[i].Tris.size(), Path.c_str());
    }
    return 1;
}

// Flattens the objects into one unnamed list and builds the whole file in memory before opening
// it. The size is 80 + 4 + 50 bytes per triangle, so 12 triangles make 684 bytes.
int IPSTLSaveBinaryFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, int ReverseOrientation,
                        const char *FileName, int Messages)
{
    if (FileName == nullptr) {
        VornFatalError("No file name given.\n");
        return 0;
    }
    std::vector<StlPart> Parts = CollectParts(PObj, CrntViewMat, ReverseOrientation != 0);
    // The header is exactly 80 bytes, and replace keeps that length while Head is no longer than
    // 80. Readers commonly take a leading "solid" for the text format, so Head must not start with
    // that word.
    std::string Buf(80, '\0');
    std::string Head = "vorn binary STL";
    Buf.replace(0, Head.size(), Head);
    size_t Count = 0;
    for (const StlPart &P : Parts)
        Count += P.Tris.size();
    // The count field has 32 bits, and a larger number would be cut off silently by the cast.
    if (Count > 0xffffffffu) {
        VornFatalErrorPrintf("Too many triangles for a binary STL file \"%s\".\n", FileName);
        return 0;
    }
    Put32(Buf, uint32_t(Count));
    for (const StlPart &P : Parts)
        for (const Tri &t : P.Tris) {
            Pt n = TriNormal(t);
            for (double c : n)
                PutFloat(Buf, c);
            for (const Pt &p : t)
                for (double c : p)
                    PutFloat(Buf, c);
            // The two-byte attribute field that ends a facet record: 12 floats make 48 bytes, and
            // this brings it to 50.
            Buf.append(2, '\0');
        }
    FILE *f = IPOpenReplacement(FileName, "wb");
    if (f == nullptr) {
        VornFatalErrorPrintf("Cannot open file \"%s\" for writing.\n", FileName);
        return 0;
    }
    bool Ok = std::fwrite(Buf.data(), 1, Buf.size(), f) == Buf.size();
    // The result of fwrite is handed on, so a short write also makes the save fail.
    Ok = IPCloseReplacement(f, Ok);
    if (!Ok)
        VornFatalErrorPrintf("Cannot write file \"%s\".\n", FileName);
    else if (Messages)
        VornInformationMsgPrintf("Saved %zu triangles to \"%s\".\n", Count, FileName);
    return Ok;
}
