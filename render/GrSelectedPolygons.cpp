/* The picked polygons drawn over the scene, on both renderers. */
#include <GL/glew.h>

#include <cstring>

#include "GrOgl3Renderer.h"
#include "GrRenderer.h"
#include "vorn/ip_obj.h"

namespace gr {

// Takes indices from both ends of the ring in turn, so that a triangle strip over them fills a
// convex polygon. For n = 5 the order is 0, 4, 1, 3, 2, which gives the triangles 0-4-1, 4-1-3 and
// 1-3-2. The middle index of an odd n is added once, and n = 0 gives an empty order.
std::vector<int> StripFillOrder(int n)
{
    std::vector<int> Order;
    for (int Lo = 0, Hi = n - 1; Lo <= Hi; Lo++, Hi--) {
        Order.push_back(Lo);
        if (Hi != Lo)
            Order.push_back(Hi);
    }
    return Order;
}

namespace {

/* The picked polygon of a record in drawing order (x, y, z per point):    */
/* filled as a strip when the node is drawn solid and its object holds     */
/* polygons, else its outline, closed for polygons. False: nothing to draw. */
bool SelectedPolygonPoints(const VrnDspSelectionRecordStruct *Rec, std::vector<float> &Out, bool &Filled)
{
    Out.clear();
    if (Rec == nullptr || Rec->Node == nullptr || Rec->SubElement == nullptr || Rec->SubElement->PVertex == nullptr)
        return false;
    std::vector<const IPVertexStruct *> Chain;
    const IPPolygonStruct *Pl = Rec->SubElement;
    // The chain may end in null or lead back to its first vertex. Both end the loop, and the first
    // vertex is not taken twice.
    for (const IPVertexStruct *V = Pl->PVertex; V != nullptr; V = V->Pnext) {
        Chain.push_back(V);
        if (V->Pnext == Pl->PVertex)
            break;
    }
    const IPObjectStruct *Obj = Rec->Node->Obj;
    bool Polygons = Obj != nullptr && IP_IS_POLY_OBJ(Obj) && IP_IS_POLYGON_OBJ(Obj);
    Filled = Rec->Node->GetDrwSolid() && Polygons;
    std::vector<int> Order;
    if (Filled)
        Order = StripFillOrder(static_cast<int>(Chain.size()));
    else {
        for (int k = 0; k < static_cast<int>(Chain.size()); k++)
            Order.push_back(k);
        // Leads back to the first point: a square gives 0, 1, 2, 3, 0. Index 0 exists, as a null
        // PVertex was turned away above.
        if (Polygons)
            Order.push_back(0);
    }
    for (int k : Order)
        for (int i = 0; i < 3; i++)
            Out.push_back(static_cast<float>(Chain[static_cast<size_t>(k)]->Coord[i]));
    return true;
}

// The identity stands in when the node yields no matrix; K is read only after GetObjectMatrix has
// succeeded, since it is not set before.
Matrix4f NodeMatrix(const VrnDspDbObjectClass *Node)
{
    VrnMatType K;
    Matrix4f N = IdentityMatrix();
    if (Node->GetObjectMatrix(K))
        MatrixFromVornMat(N, K);
    return N;
}

} /* namespace */

void Ogl1SelectedPolygonsRenderer::Draw(const VrnDspSelectionListStruct *PickList, const float Rgba[4])
{
    if (PickList == nullptr)
        return;
    // The zigzag strip may face either way, so culling would drop some polygons. Without the depth
    // test the pick also shows behind nearer geometry.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    std::vector<float> Pts;
    bool Filled = false;
    // LinearColour works in place, so it gets a copy of the caller's constant colour.
    float Colour[4] = {Rgba[0], Rgba[1], Rgba[2], Rgba[3]};
    LinearColour(Colour);
    for (const VrnDspSelectionRecordStruct *Rec : PickList->Records) {
        if (!SelectedPolygonPoints(Rec, Pts, Filled))
            continue;
        glPushMatrix();
        // glMultMatrixf reads its 16 values column by column, hence the transposed matrix.
        Matrix4f T = TransposeMatrix(NodeMatrix(Rec->Node));
        glMultMatrixf(T.m);
        glColor3fv(Colour);
        glBegin(Filled ? GL_TRIANGLE_STRIP : GL_LINE_STRIP);
        for (size_t k = 0; k + 2 < Pts.size(); k += 3)
            glVertex3fv(&Pts[k]);
        glEnd();
        glPopMatrix();
    }
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

Ogl3SelectedPolygonsRenderer::Ogl3SelectedPolygonsRenderer(const Ogl3UniformBuffers &SharedIn)
    : Shape(OGL3_SELECTED_POLYGONS), Transform(GL_UNIFORM_BUFFER, 64, nullptr, GL_DYNAMIC_DRAW), Shared(SharedIn)
{
}

void Ogl3SelectedPolygonsRenderer::Draw(const VrnDspSelectionListStruct *PickList, const float Rgba[4])
{
    if (PickList == nullptr)
        return;
    glUseProgram(Shape.Program->Id());
    Transform.BindBase(0);
    Shared.WorldCamera->BindBase(1);
    glBindVertexArray(Shape.VertexArray);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    std::vector<float> Pts, Vertices;
    bool Filled = false;
    for (const VrnDspSelectionRecordStruct *Rec : PickList->Records) {
        if (!SelectedPolygonPoints(Rec, Pts, Filled))
            continue;
        int n = static_cast<int>(Pts.size() / 3);
        Vertices.clear();
        for (int k = 0; k < n; k++)
            Vertices.insert(Vertices.end(),
                            {Pts[3 * k], Pts[3 * k + 1], Pts[3 * k + 2], 1.0f, Rgba[0], Rgba[1], Rgba[2], Rgba[3]});
        // Capacity counts vertices and doubles from 32, so n = 70 leads to 128. The buffer never
        // shrinks, and later records that fit reuse it. A vertex takes 32 bytes: four floats of
        // position and four of colour.
        if (Capacity < n) {
            while (Capacity < n)
                Capacity = Capacity == 0 ? 32 : 2 * Capacity;
            Shape.SetVertices(std::make_unique<Ogl3Buffer>(GL_ARRAY_BUFFER, static_cast<std::size_t>(Capacity) * 32,
                                                           nullptr, GL_DYNAMIC_DRAW),
                              4, true);
            // The draw call below needs this vertex array, whatever binding the change of buffer
            // leaves behind.
            glBindVertexArray(Shape.VertexArray);
        }
        Matrix4f N = NodeMatrix(Rec->Node);
        // The records share one matrix buffer and one vertex buffer, so both must be refilled
        // before each draw call.
        Transform.Replace(N.m, sizeof(N.m));
        Shape.Vertices->Replace(Vertices.data(), Vertices.size() * sizeof(float));
        glDrawArrays(Filled ? GL_TRIANGLE_STRIP : GL_LINE_STRIP, 0, n);
    }
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

} /* namespace gr */
