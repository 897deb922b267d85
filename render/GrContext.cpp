/*
 * Works out the colour, texture and model matrix with which a node's elements are drawn. The
 * setters store state in the base class, and ElementLook combines it with the element's draw
 * state, calling KindColor when neither the uniform colour nor vertex colours apply. Nothing here
 * calls OpenGL; the result goes back to the caller.
 */
#include "GrContext.h"

#include "VrnDspBsLog.h"

namespace gr {

namespace {

enum { KIND_FRONT_FACES = 0, KIND_BACK_FACES = 1, KIND_ISOLINES = 6, KIND_BOUNDING_BOX = 14 };

} /* namespace */

void KindColor(const VrnDspDbObjectClass *Node, int Kind, float Out[4])
{
    const VrnDspOglObjPropsStruct &P = Node->CurrentProps;
    const VrnDspAnimatableRGBAClass *Src = nullptr;
    switch (Kind) {
    case 0: Src = &P.FFaceClr; break;
    case 1: Src = &P.BFaceClr; break;
    case 2: Src = &P.WireClr; break;
    case 3: Src = &P.PtsClr; break;
    case 4: Src = &P.VNrmlClr; break;
    case 5: Src = &P.PNrmlsClr; break;
    case 6:
    case 16: Src = &P.IsoSClr; break;
    case 7: Src = &P.CtMshClr; break;
    case 8:
    case 15: Src = &P.SilhClr; break;
    case 9: Src = &P.BndryClr; break;
    case 10: Src = &P.DiscntClr; break;
    case 11: Src = &P.ContoursClr; break;
    case 12: Src = &P.IsophotesClr; break;
    case 13: Src = &P.KnotLinesClr; break;
    case 14: Src = &P.BBClr; break;
    default: break;
    }
    // A kind without a property of its own is drawn opaque white.
    if (Src == nullptr) {
        Out[0] = Out[1] = Out[2] = Out[3] = 1.0f;
        return;
    }
    VrnDspRGBAColourStruct c = Src->GetValue();
    /* A colour never set shows the front-face colour. */
    if (!c.IsSet && Src != &P.FFaceClr)
        c = P.FFaceClr.GetValue();
    Out[0] = c.Red / 255.0f;
    Out[1] = c.Green / 255.0f;
    Out[2] = c.Blue / 255.0f;
    // Only the bounding box has its own transparency: a value of 0.25 gives alpha 0.75, and
    // ElementLook then multiplies in the opacity.
    Out[3] = Kind == KIND_BOUNDING_BOX ? static_cast<float>(1.0 - P.BBTransp.GetValue()) : 1.0f;
}

void OglObjectRenderingContextBase::SetUniformColor(const float Rgba[4])
{
    for (int i = 0; i < 4; i++)
        Uniform[i] = Rgba[i];
}

void OglObjectRenderingContextBase::SetObjectTransform(VrnDspDbObjectClass *Node)
{
    SetObjectTransformWithMatrix(Node, IdentityMatrix());
}

// Opacity and the uniform colour are not reset, so they carry over from earlier calls.
void OglObjectRenderingContextBase::ResetState()
{
    WinProps = nullptr;
    Aspect = 1.0f;
    UniformMode = ScreenSpace = false;
    DepthOffset = 0.0f;
    Texture = 0;
    Model = IdentityMatrix();
}

void OglObjectRenderingContextBase::ComputeModel(VrnDspDbObjectClass *Node, const Matrix4f &M)
{
    VrnMatType K;
    Matrix4f N;
    // GetObjectMatrix fills K before the conversion reads it; when it returns false, K is not used
    // and M stands alone.
    Model = Node->GetObjectMatrix(K) ? (MatrixFromVornMat(N, K), MultiplyMatrices(M, N)) : M;
}

OglElementLook OglObjectRenderingContextBase::ElementLook(const VrnDspDbObjectClass *Node, const OglDrawState &S) const
{
    OglElementLook L;
    if (UniformMode && (S.Kind == KIND_FRONT_FACES || S.Kind == KIND_BACK_FACES || S.Kind == KIND_ISOLINES)) {
        for (int i = 0; i < 3; i++)
            L.Color[i] = Uniform[i];
        // Alpha is the opacity alone; the fourth component of the uniform colour is not used.
        L.Color[3] = Opacity;
        return L;
    }
    // The look keeps its default colour and no texture here, and the opacity is not applied.
    if (S.PerVertexColor) {
        L.VertexColors = true;
        if (S.Kind == KIND_FRONT_FACES && Texture != 0)
            TarvexLogPutStr("Warning: texture is enabled for a per-vertex colored object.\n", 1);
        return L;
    }
    KindColor(Node, S.Kind, L.Color);
    L.Color[3] *= Opacity;
    L.Texture = S.Kind == KIND_FRONT_FACES ? Texture : 0;
    return L;
}

} /* namespace gr */
