/* Texture coordinates for polygons: planar over the object's two widest
 * extents, or box mapped per polygon along its plane; and their affine
 * change. They live in each vertex's "uvvals" attribute. */
#include <cmath>
#include <utility>

#include "vorn/attribut.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_convert.h"
#include "vorn/ip_obj.h"

namespace {

template <class F> void EachVertex(IPObjectStruct *PObj, F f)
{
    for (IPPolygonStruct *Pl = PObj->U.Pl; Pl != nullptr; Pl = Pl->Pnext) {
        IPVertexStruct *First = Pl->PVertex;
        for (IPVertexStruct *V = First; V != nullptr; V = V->Pnext == First ? nullptr : V->Pnext)
            f(Pl, V);
    }
}

int Dominant(const VrnRType *n)
{
    return std::fabs(n[0]) > std::fabs(n[1]) ? (std::fabs(n[0]) > std::fabs(n[2]) ? 0 : 2)
                                             : (std::fabs(n[1]) > std::fabs(n[2]) ? 1 : 2);
}

} // namespace

void GMGenUVValsForPolys(IPObjectStruct *PObj, VrnRType UScale, VrnRType VScale, VrnRType WScale, VrnBType BoxMap)
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj))
        return;
    GMBBBoxStruct BBox;
    GMBBComputeBboxObject(PObj, &BBox);
    VrnRType Size[3];
    for (int k = 0; k < 3; k++)
        Size[k] = BBox.Max[k] > BBox.Min[k] ? BBox.Max[k] - BBox.Min[k] : 1;
    /* Planar: the two widest axes, in axis order. */
    int Narrow = Size[0] <= Size[1] && Size[0] <= Size[2] ? 0 : Size[1] <= Size[2] ? 1 : 2;
    const VrnRType Scale[3] = {UScale, VScale, WScale};
    EachVertex(PObj, [&](IPPolygonStruct *Pl, IPVertexStruct *V) {
        int Drop = Narrow;
        if (BoxMap) {
            if (!(Pl->Tags & IP_POLY_PLANE_TAG))
                IPUpdatePolyPlane(Pl);
            Drop = Dominant(Pl->Plane);
        }
        int a = (Drop + 1) % 3, b = (Drop + 2) % 3;
        if (a > b)
            std::swap(a, b);
        VrnRType u = (V->Coord[a] - BBox.Min[a]) / Size[a], v = (V->Coord[b] - BBox.Min[b]) / Size[b];
        AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, u * (BoxMap ? Scale[a] : UScale), v * (BoxMap ? Scale[b] : VScale));
    });
}

void GMAffineTransUVVals(IPObjectStruct *PObj, const VrnRType Scale[2], const VrnRType Trans[2])
{
    if (PObj == nullptr || !IP_IS_POLY_OBJ(PObj))
        return;
    EachVertex(PObj, [&](IPPolygonStruct *, IPVertexStruct *V) {
        const VrnRType *uv = AttrIDGetUVAttrib(V->Attr, IP_ATTR_ID_UV);
        if (uv != nullptr)
            AttrIDSetUVAttrib(&V->Attr, IP_ATTR_ID_UV, uv[0] * Scale[0] + Trans[0], uv[1] * Scale[1] + Trans[1]);
    });
}
