/* Writes the import measures' mesh: a height field over a grid of
 * Cols x Rows quads, two triangles each, as binary STL, text STL and OBJ:
 *   peers_meshes Cols Rows Dir
 * gives Dir/grid.stl, Dir/grid_text.stl and Dir/grid.obj. */
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Vertices are numbered from 0 along each row, Cols + 1 to a row, and computed on demand, so the
// mesh is never held in memory.
struct GridStruct {
    int Cols, Rows;

    /* The vertex at column i, row j. */
    void Vertex(int i, int j, float V[3]) const
    {
        V[0] = static_cast<float>(i);
        V[1] = static_cast<float>(j);
        V[2] = static_cast<float>(8 * std::sin(0.05 * i) * std::cos(0.07 * j));
    }
    /* Triangle t (two a quad) as vertex indices into the (Cols + 1) x (Rows + 1) grid. */
    void Triangle(long t, long Idx[3]) const
    {
        // a and b are the quad's corners on row j, c and d those above them. With Cols = 3, t = 9
        // gives q = 4, i = 1, j = 1 and corners 5, 6, 9, 10; being odd, it is the triangle 5, 10,
        // 9.
        const long q = t / 2, i = q % Cols, j = q / Cols, a = i + j * (Cols + 1), b = a + 1, c = a + Cols + 1,
                   d = c + 1;
        if (t % 2 == 0) {
            // Both halves share the diagonal a-d and turn counter-clockwise seen from +z, so all
            // normals point up.
            Idx[0] = a, Idx[1] = b, Idx[2] = d;
        } else {
            Idx[0] = a, Idx[1] = d, Idx[2] = c;
        }
    }
    void TriangleVertices(long t, float V[3][3]) const
    {
        // Splits each index back into column (remainder) and row (quotient) by the row length Cols
        // + 1.
        long Idx[3];
        Triangle(t, Idx);
        for (int k = 0; k < 3; k++)
            Vertex(static_cast<int>(Idx[k] % (Cols + 1)), static_cast<int>(Idx[k] / (Cols + 1)), V[k]);
    }
    // The 2L makes the whole product long, so it is not formed in int.
    long Triangles() const { return 2L * Cols * Rows; }
};

// The unit cross product of the two edges leaving V[0]; its direction follows the vertex order.
void Normal(const float V[3][3], float N[3])
{
    const float a[3] = {V[1][0] - V[0][0], V[1][1] - V[0][1], V[1][2] - V[0][2]};
    const float b[3] = {V[2][0] - V[0][0], V[2][1] - V[0][1], V[2][2] - V[0][2]};
    N[0] = a[1] * b[2] - a[2] * b[1];
    N[1] = a[2] * b[0] - a[0] * b[2];
    N[2] = a[0] * b[1] - a[1] * b[0];
    const float l = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
    // A triangle without area gets a zero normal instead of a division by zero.
    for (int k = 0; k < 3; k++)
        N[k] = l > 0 ? N[k] / l : 0;
}

bool WriteBinaryStl(const GridStruct &G, FILE *F)
{
    char Header[80] = {};
    // The rest of the 80 bytes stays zero. The text must not begin with "solid", by which many
    // readers recognise a text STL.
    std::strncpy(Header, "height-field grid", sizeof Header);
    const uint32_t Count = static_cast<uint32_t>(G.Triangles());
    bool Ok = std::fwrite(Header, 1, 80, F) == 80 && std::fwrite(&Count, 4, 1, F) == 1;
    for (long t = 0; Ok && t < G.Triangles(); t++) {
        float V[3][3], N[3];
        G.TriangleVertices(t, V);
        Normal(V, N);
        const uint16_t Attr = 0;
        // Fields are written one by one, 12 + 36 + 2 = 50 bytes a triangle; a struct could bring
        // padding into the file.
        Ok = std::fwrite(N, 4, 3, F) == 3 && std::fwrite(V, 4, 9, F) == 9 && std::fwrite(&Attr, 2, 1, F) == 1;
    }
    return Ok;
}

bool WriteTextStl(const GridStruct &G, FILE *F)
{
    bool Ok = std::fprintf(F, "solid grid\n") > 0;
    // Ok ends the loop at the first failed write.
    for (long t = 0; Ok && t < G.Triangles(); t++) {
        float V[3][3], N[3];
        G.TriangleVertices(t, V);
        Normal(V, N);
        Ok = std::fprintf(F, "facet normal %g %g %g\nouter loop\n", N[0], N[1], N[2]) > 0;
        for (int k = 0; Ok && k < 3; k++)
            Ok = std::fprintf(F, "vertex %g %g %g\n", V[k][0], V[k][1], V[k][2]) > 0;
        Ok = Ok && std::fprintf(F, "endloop\nendfacet\n") > 0;
    }
    return Ok && std::fprintf(F, "endsolid grid\n") > 0;
}

bool WriteObj(const GridStruct &G, FILE *F)
{
    bool Ok = true;
    // Row by row, the order in which Triangle numbers the vertices; another order would break the
    // faces below.
    for (int j = 0; Ok && j <= G.Rows; j++)
        for (int i = 0; Ok && i <= G.Cols; i++) {
            float V[3];
            G.Vertex(i, j, V);
            Ok = std::fprintf(F, "v %g %g %g\n", V[0], V[1], V[2]) > 0;
        }
    for (long t = 0; Ok && t < G.Triangles(); t++) {
        long Idx[3];
        G.Triangle(t, Idx);
        // OBJ counts vertices from 1, Triangle from 0.
        Ok = std::fprintf(F, "f %ld %ld %ld\n", Idx[0] + 1, Idx[1] + 1, Idx[2] + 1) > 0;
    }
    return Ok;
}

bool Write(const std::string &Path, bool (*Writer)(const GridStruct &, FILE *), const GridStruct &G)
{
    FILE *F = std::fopen(Path.c_str(), "wb");
    if (F == nullptr) {
        std::perror(Path.c_str());
        return false;
    }
    const bool Ok = Writer(G, F);
    // fclose stands first so that it runs even after a failed writer, and because flushing the
    // last buffered data can itself fail.
    if (std::fclose(F) != 0 || !Ok) {
        std::fprintf(stderr, "peers_meshes: could not write %s\n", Path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong argument count becomes 0 x 0 and meets the same usage message as a size that is not
    // a number; argv[3] is read only past that test.
    const GridStruct G{argc == 4 ? std::atoi(argv[1]) : 0, argc == 4 ? std::atoi(argv[2]) : 0};
    if (G.Cols < 1 || G.Rows < 1) {
        std::fprintf(stderr, "usage: peers_meshes Cols Rows Dir\n");
        return 2;
    }
    const std::string Dir = argv[3];
    // The first failure stops the rest, leaving files already written in place. Dir must exist, as
    // fopen creates no directories.
    return Write(Dir + "/grid.stl", WriteBinaryStl, G) && Write(Dir + "/grid_text.stl", WriteTextStl, G) &&
                   Write(Dir + "/grid.obj", WriteObj, G)
               ? 0
               : 1;
}
