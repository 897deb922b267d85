/* The element loop of a node: each element of its cache, then the element's */
/* mirror images through the enabled grid planes and its planar shadows on   */
/* them, both limited to the planes' pixels by the stencil that the grid     */
/* renderer marked.                                                          */
#include <GL/glew.h>

#include "GrPlaneMatrices.h"
#include "GrRenderer.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

namespace gr {

namespace {

const int KIND_SILHOUETTE = 8, KIND_MIRRORED_SILHOUETTE = 15;

/* The node's box in world coordinates: its object's box, the object moved  */
/* by the node's matrix first; false when the object has no geometry.       */
bool WorldBox(VrnDspDbObjectClass *Node, double Min[3], double Max[3])
{
    VrnMatType K;
    IPObjectStruct *Moved = Node->GetObjectMatrix(K) ? GMTransformObject(Node->Obj, K) : nullptr;
    GMBBBoxStruct Box;
    GMBBComputeBboxObject(Moved != nullptr ? Moved : Node->Obj, &Box);
    if (Moved != nullptr)
        IPFreeObject(Moved);
    for (int i = 0; i < 3; i++) {
        if (!(Box.Min[i] <= Box.Max[i]))
            return false;
        Min[i] = Box.Min[i];
        Max[i] = Box.Max[i];
    }
    return true;
}

} /* namespace */

void OglRendererBaseClass::DrawElements(VrnDspDbObjectClass *Node, const OglRenderingCacheBase &Cache)
{
    const VrnDspOglObjPropsStruct &P = Node->CurrentProps;
    bool Mirrors = (P.DrwRflctn.GetValue() || P.DrwShdw.GetValue()) && !Node->GetIgnrTrns();
    bool BetterBlending = P.BtrBlndng.GetValue();
    bool HaveBox = false;
    double BoxMin[3], BoxMax[3];
    Context->SetObjectTransform(Node);
    /* Mirrors, shadows and the blending of translucent faces take the      */
    /* front and back faces one after the other.                           */
    bool Pairs = !Mirrors && !BetterBlending && Cache.FacePairs.size() == Cache.Elements.size();
    for (size_t k = 0; k < Cache.Elements.size(); k++) {
        const auto &E = Cache.Elements[k];
        if (Pairs && Cache.FacePairs[k]) {
            Context->BindVertexArrays(*E);
            if (Context->DrawFacePair(Node, *E, *Cache.Elements[k + 1])) {
                k++;
                continue;
            }
        }
        const OglDrawState &S = E->GetDrawState();
        Context->BindVertexArrays(*E);
        Context->ApplyDrawState(Node, S);
        if (S.Kind != KIND_MIRRORED_SILHOUETTE) {
            if (BetterBlending) {
                /* Restored as found: the transparent nodes after this one blend too. */
                GLboolean WasBlending = glIsEnabled(GL_BLEND);
                glDepthFunc(GL_ALWAYS);
                glEnable(GL_BLEND);
                glBlendEquation(GL_MAX);
                glBlendFunc(GL_ONE, GL_ONE);
                Context->DrawElement(*E);
                glDepthFunc(GL_LESS);
                glBlendEquation(GL_FUNC_ADD);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                if (!WasBlending)
                    glDisable(GL_BLEND);
            } else
                Context->DrawElement(*E);
        }
        if (Mirrors && S.Kind != KIND_SILHOUETTE) {
            DrawMirrorsAndShadows(Node, *E, HaveBox, BoxMin, BoxMax);
            Context->SetObjectTransform(Node);
        }
    }
}

void OglRendererBaseClass::DrawMirrorsAndShadows(VrnDspDbObjectClass *Node, const IOglRenderingCacheElement &E,
                                                 bool &HaveBox, double BoxMin[3], double BoxMax[3])
{
    const VrnDspOglObjPropsStruct &P = Node->CurrentProps;
    glEnable(GL_STENCIL_TEST);
    /* A mirror image winds the other way round. */
    glFrontFace(GL_CW);
    if (P.DrwRflctn.GetValue())
        for (int p = 0; p < 3; p++) {
            const OglGridPlane &Pl = GridParams.Planes[p];
            if (!Pl.Enabled)
                continue;
            int a = GridPlaneAxis(p);
            Context->SetObjectTransformWithMatrix(Node, MirrorMatrix(a, Pl.Origin[a]));
            Context->DrawElement(E);
        }
    if (P.DrwShdw.GetValue() && E.GetDrawState().CastsShadow) {
        Context->BeginOverlay();
        bool BoxChecked = false;
        for (int p = 0; p < 3; p++) {
            const OglGridPlane &Pl = GridParams.Planes[p];
            if (!Pl.Enabled)
                continue;
            int a = GridPlaneAxis(p);
            float c = Pl.Origin[a];
            if (!GridParams.LightShadows) {
                if (!Lights.empty()) {
                    Context->SetObjectTransformWithMatrix(Node, FlattenMatrix(a, c));
                    Context->DrawElement(E);
                }
                continue;
            }
            if (!BoxChecked) {
                HaveBox = HaveBox || WorldBox(Node, BoxMin, BoxMax);
                BoxChecked = true;
            }
            if (!HaveBox)
                break; /* Nothing to cast a shadow. */
            for (VrnDspDbObjectClass *LightNode : Lights) {
                auto *L = dynamic_cast<VrnDspDbObjectLightClass *>(LightNode);
                if (L == nullptr)
                    continue;
                const double *Pos = L->Props.Position;
                bool Positive = Pos[a] >= 0.0;
                /* The box wholly beyond the plane as seen from the light. */
                if (Positive ? !(c < BoxMin[a] || c < BoxMax[a]) : !(c > BoxMin[a] || c > BoxMax[a]))
                    continue;
                float Plane[4] = {0, 0, 0, 0}, Light[4];
                Plane[a] = Positive ? 1.0f : -1.0f;
                Plane[3] = Positive ? -c : c;
                for (int i = 0; i < 3; i++)
                    Light[i] = static_cast<float>(Pos[i]);
                Light[3] = 1.0f;
                Context->SetObjectTransformWithMatrix(Node, PlanarShadowMatrix(Plane, Light));
                Context->DrawElement(E);
            }
        }
    }
    glFrontFace(GL_CCW);
    glDisable(GL_STENCIL_TEST);
}

} /* namespace gr */
