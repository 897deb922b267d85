/*****************************************************************************
* The object rendering context: turns a node's display properties and one   *
* cache element's draw state into OpenGL state and draws the element. The   *
* scene pass brackets groups of nodes with Begin and End. The state both    *
* implementations keep (window properties, aspect ratio, screen space,     *
* opacity, uniform colour, texture, model matrix) and the colour rule of an *
* element live in gr::OglObjectRenderingContextBase.                        *
*****************************************************************************/
#ifndef GR_CONTEXT_H
#define GR_CONTEXT_H

#include "GrCache.h"
#include "GrMatrix.h"
#include "VrnDspDbObject.h"
#include "VrnDspOglProps.h"

namespace gr {

class IOglObjectRenderingContext {
public:
    virtual ~IOglObjectRenderingContext() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual void SetWindowProps(const VrnDspOglWinPropsStruct *Props) = 0;
    virtual void SetAspectRatio(float Aspect) = 0;
    virtual void SetScreenSpace(bool On) = 0;
    virtual void SetBlending(bool On) = 0;
    virtual void SetObjectTransform(VrnDspDbObjectClass *Node) = 0;
    /* The model matrix becomes M x (the node's object matrix). */
    virtual void SetObjectTransformWithMatrix(VrnDspDbObjectClass *Node, const Matrix4f &M) = 0;
    /* The element's vertex and index arrays for the draws that follow.   */
    virtual void BindVertexArrays(const IOglRenderingCacheElement &Element) = 0;
    virtual void ApplyDrawState(VrnDspDbObjectClass *Node, const OglDrawState &State) = 0;
    /* Unlit black, unculled and drawn 0.02 towards the viewer: planar shadows. */
    virtual void BeginOverlay() = 0;
    virtual void SetOpacity(float Opacity) = 0;
    virtual void SetUniformColorMode(bool On) = 0;
    virtual void SetUniformColor(const float Rgba[4]) = 0;
    /* The OpenGL texture of the node's front faces (0: none). */
    virtual void SetTexture(unsigned int Texture) = 0;
    virtual void DrawElement(const IOglRenderingCacheElement &Element) = 0;
    /* Draws a face pair of the cache (Front, then Back: see IsFacePair) in   */
    /* one pass where that gives the picture of the two culled passes; false */
    /* (nothing drawn) where it would not.                                   */
    virtual bool DrawFacePair(VrnDspDbObjectClass *Node, const IOglRenderingCacheElement &Front,
                              const IOglRenderingCacheElement &Back) = 0;
};

/* The colour of an element kind from the node's display properties.       */
void KindColor(const VrnDspDbObjectClass *Node, int Kind, float Out[4]);

/* What an element is drawn with: its colour (unused with vertex colours), */
/* whether its vertices' colours show, and its texture (0: none).           */
struct OglElementLook {
    float Color[4] = {0, 0, 0, 1};
    bool VertexColors = false;
    unsigned int Texture = 0;
};

class OglObjectRenderingContextBase : public IOglObjectRenderingContext {
public:
    void SetWindowProps(const VrnDspOglWinPropsStruct *Props) override { WinProps = Props; }
    void SetAspectRatio(float AspectIn) override { Aspect = AspectIn; }
    void SetOpacity(float OpacityIn) override { Opacity = OpacityIn; }
    void SetUniformColorMode(bool On) override { UniformMode = On; }
    void SetUniformColor(const float Rgba[4]) override;
    void SetTexture(unsigned int TextureIn) override { Texture = TextureIn; }
    void SetObjectTransform(VrnDspDbObjectClass *Node) override;

protected:
    const VrnDspOglWinPropsStruct *WinProps = nullptr;
    float Aspect = 1.0f, Opacity = 1.0f, DepthOffset = 0.0f;
    bool ScreenSpace = false, UniformMode = false;
    float Uniform[4] = {1, 1, 1, 1};
    unsigned int Texture = 0;
    Matrix4f Model = IdentityMatrix();

    /* The state Begin starts from. */
    void ResetState();
    /* The model matrix M x N of the node's object matrix N (M without one). */
    void ComputeModel(VrnDspDbObjectClass *Node, const Matrix4f &M);
    /* The colour rule: a uniform colour on faces and isolines, else the    */
    /* vertices' colours, else the kind's colour; the texture only on front */
    /* faces that are not uniformly coloured and have no vertex colours (a  */
    /* texture on vertex-coloured front faces is refused with a warning).   */
    OglElementLook ElementLook(const VrnDspDbObjectClass *Node, const OglDrawState &State) const;
};

} /* namespace gr */

#endif /* GR_CONTEXT_H */
