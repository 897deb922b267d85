#include <GL/glew.h>

#include "GrRenderer.h"
#include "vorn/ip_obj.h"

namespace gr {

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

void Ogl1SelectedPolygonsRenderer::Draw(const VrnDspSelectionListStruct *PickList, const float Rgba[4])
{
    if (PickList == nullptr)
        return;
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    for (const VrnDspSelectionRecordStruct *Rec : PickList -> Records) {
        if (Rec == nullptr || Rec -> Node == nullptr || Rec -> SubElement == nullptr ||
            Rec -> SubElement -> PVertex == nullptr)
            continue;
        std::vector<float> Pts;
        const IPPolygonStruct *Pl = Rec -> SubElement;
        for (const IPVertexStruct *V = Pl -> PVertex; V != nullptr; V = V -> Pnext) {
            for (int i = 0; i < 3; i++)
                Pts.push_back(static_cast<float>(V -> Coord[i]));
            if (V -> Pnext == Pl -> PVertex)
                break;
        }
        int n = static_cast<int>(Pts.size() / 3);
        VrnDspDbObjectClass *Node = Rec -> Node;
        const IPObjectStruct *Obj = Node -> Obj;
        bool Polygons = Obj != nullptr && IP_IS_POLY_OBJ(Obj) && IP_IS_POLYGON_OBJ(Obj);
        glPushMatrix();
        VrnMatType K;
        if (Node -> GetObjectMatrix(K)) {
            Matrix4f N;
            MatrixFromVornMat(N, K);
            Matrix4f T = TransposeMatrix(N);
            glMultMatrixf(T.m);
        }
        glColor3f(Rgba[0], Rgba[1], Rgba[2]);
        if (Node -> GetDrwSolid() && Polygons) {
            glBegin(GL_TRIANGLE_STRIP);
            for (int k : StripFillOrder(n))
                glVertex3fv(&Pts[3 * k]);
            glEnd();
        }
        else {
            glBegin(GL_LINE_STRIP);
            for (int k = 0; k < n; k++)
                glVertex3fv(&Pts[3 * k]);
            if (Polygons)
                glVertex3fv(&Pts[0]);
            glEnd();
        }
        glPopMatrix();
    }
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
}

}   /* namespace gr */
