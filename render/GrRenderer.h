/*****************************************************************************
* The renderer interface, the scene pass common to the renderers (with     *
* the object textures it makes ready), anti-aliasing, and the fixed-       *
* function renderer with its object rendering context. The OpenGL 3.2      *
* renderer is in GrOgl3Renderer.h.                                          *
*                                                                            *
* The pass draws the nodes its scene source hands it (top-level geometry    *
* nodes, light nodes and the axes), lit by the scene's light nodes, with    *
* the grid planes of the source's grid-and-shadow record drawn between the  *
* opaque and the transparent nodes; every node's rendering cache is built,  *
* kept and made static by RenderObjectCache. All calls need the shared      *
* OpenGL context current, on the GUI thread.                                *
*****************************************************************************/
#ifndef GR_RENDERER_H
#define GR_RENDERER_H

#include <functional>
#include <memory>
#include <vector>

#include "GrCache.h"
#include "GrColour.h"
#include "GrContext.h"
#include "GrGrid.h"
#include "GrMatrix.h"
#include "GrTessellate.h"
#include "GrTexture.h"
#include "VrnDspCameraLightProps.h"
#include "VrnDspDbObject.h"
#include "VrnDspOglProps.h"
#include "VrnDspSelectionList.h"
#include "VrnDspSettingsRecords.h"

namespace gr {

/* What a view draws: the scene database implements this. Each gatherer    */
/* appends whole entries (the pass draws every leaf below each): the        */
/* top-level geometry nodes, less those a same-named preview replaces; the  */
/* light nodes, the children of the active scene's lights folder, whose     */
/* first eight are the OpenGL lights (none: one white head light); and the  */
/* extras: the camera nodes, the previews and the list controllers. The     */
/* grid-and-shadow record (NULL: no grid planes) gets its plane rectangles  */
/* written back.                                                             */
class ISceneSource {
public:
    virtual ~ISceneSource() = default;
    virtual void GatherGeometry(std::vector<VrnDspDbObjectClass *> &Out) = 0;
    virtual void GatherLights(std::vector<VrnDspDbObjectClass *> &Out) = 0;
    virtual void GatherExtras(std::vector<VrnDspDbObjectClass *> &Out) = 0;
    /* False when the source keeps no axes; else Axes is the current axes   */
    /* node or NULL ("No axes were found to display." on the status line).  */
    virtual bool GetAxes(VrnDspDbObjectClass *&Axes) = 0;
    virtual VrnDspGridShadowPropsStruct *GridShadowProps() = 0;
    /* The active scene's box with cameras and lights; false when it has none. */
    virtual bool SceneBox(double Min[3], double Max[3]) = 0;
    /* The database's first (object) pick list, whose picked polygons are    */
    /* drawn over the scene in the selection colour; NULL: none.             */
    virtual const VrnDspSelectionListStruct *PickList() = 0;
    /* The transformation controller of the current selection (NULL: none) */
    /* and the controller-visible flag, which is off while a mouse button   */
    /* is held in a view and then hides the controller when the record's    */
    /* "Hide On Start" option is on.                                        */
    virtual VrnDspDbObjectClass *TransformController() = 0;
    virtual bool TransformControllerShown() = 0;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void RenderScene(VrnDspOglWinPropsStruct *Props, int Width, int Height, const Matrix4f &View,
                             const Matrix4f &Projection, const float Eye[3], const float Dir[3], bool Active,
                             bool Dragging, int ForceRebuild, int *PolygonCount) = 0;
};

class IOglAntiAliasing {
public:
    virtual ~IOglAntiAliasing() = default;
    virtual int GetNumPasses() const = 0;
    virtual void Resize(int Width, int Height) = 0;
    virtual void BeginPass(int Pass) = 0;
    virtual void EndPass() = 0;
    virtual void Finish() = 0;
};

class Ogl1AntiAliasing : public IOglAntiAliasing {
public:
    int Samples;
    int Width = 0, Height = 0;
    explicit Ogl1AntiAliasing(int SamplesIn) : Samples(SamplesIn) {}
    int GetNumPasses() const override { return Samples > 0 ? Samples : 1; }
    void Resize(int Width, int Height) override;
    void BeginPass(int Pass) override;
    void EndPass() override;
    void Finish() override;
    /* The jitter of a pass in pixels: the table's pair, (0, 0) elsewhere. */
    static void Jitter(int Samples, int Pass, float &x, float &y);
};

class Ogl1ObjectRenderingContext : public OglObjectRenderingContextBase {
public:
    void Begin() override;
    void End() override;
    void SetBlending(bool On) override;
    void SetScreenSpace(bool On) override { ScreenSpace = On; }
    void SetObjectTransformWithMatrix(VrnDspDbObjectClass *Node, const Matrix4f &M) override;
    void BindVertexArrays(const IOglRenderingCacheElement &) override {}
    void ApplyDrawState(VrnDspDbObjectClass *Node, const OglDrawState &State) override;
    void BeginOverlay() override;
    void DrawElement(const IOglRenderingCacheElement &Element) override;
    /* Fixed-function lighting gives back faces no colour of their own    */
    /* unlit or one-sided: the two culled passes stay.                     */
    bool DrawFacePair(VrnDspDbObjectClass *, const IOglRenderingCacheElement &,
                      const IOglRenderingCacheElement &) override
    {
        return false;
    }

private:
    /* The element's vertex colours show: off under a uniform colour and shadows. */
    bool VertexColors = false;
    unsigned int BoundTexture = 0;
    void BindTexture(unsigned int Name);
};

/* Draws the picked polygons of a pick list over the scene, without depth  */
/* test, in one colour: filled when the node is drawn solid and its object  */
/* holds polygons, else as their outlines (open for polylines).             */
class IOglSelectedPolygonsRenderer {
public:
    virtual ~IOglSelectedPolygonsRenderer() = default;
    virtual void Draw(const VrnDspSelectionListStruct *PickList, const float Rgba[4]) = 0;
};

class Ogl1SelectedPolygonsRenderer : public IOglSelectedPolygonsRenderer {
public:
    void Draw(const VrnDspSelectionListStruct *PickList, const float Rgba[4]) override;
};

/* A colour's four bytes / 255. */
void ColourToFloats(const VrnDspRGBAColourStruct &c, float Out[4]);

/* The colours of a light record / 255; black where its switch is off.     */
void LightRecordColours(const VrnDspLightPropsStruct &R, float Ambient[4], float Diffuse[4], float Specular[4]);

/* Lights the renderers use at most; further light nodes only show.       */
enum { OGL_MAX_LIGHTS = 8 };

/* The vertex order that fills a convex polygon of n vertices as one        */
/* triangle strip: 0, n-1, 1, n-2, ... (the middle vertex last when n is odd). */
std::vector<int> StripFillOrder(int n);

class OglRendererBaseClass : public IRenderer {
public:
    ~OglRendererBaseClass() override = default;
    void RenderScene(VrnDspOglWinPropsStruct *Props, int Width, int Height, const Matrix4f &View,
                     const Matrix4f &Projection, const float Eye[3], const float Dir[3], bool Active, bool Dragging,
                     int ForceRebuild, int *PolygonCount) override;
    virtual int GetApiVersion() const = 0;
    virtual void SetupLightModel() = 0;
    virtual std::unique_ptr<IOglAntiAliasing> CreateAntiAliasing(int Samples) = 0;
    virtual void ClearBuffers(const VrnDspRGBAColourStruct &Color) = 0;
    virtual void SetMatrices(const Matrix4f &View, const Matrix4f &Projection, const float Eye[3], const float Dir[3],
                             float Aspect, bool Perspective) = 0;
    virtual void SetupLights(const std::vector<VrnDspDbObjectClass *> &Lights) = 0;
    virtual void SetupDepthCue() = 0;
    virtual bool IsCompatibleCache(const IObjectRenderingCache *Cache) const = 0;
    virtual std::unique_ptr<OglRenderingCacheBase> CreateRenderingCache() = 0;
    virtual void DrawBorder(const float Rgba[4]) = 0;
    virtual void DrawBackground(bool Gradient, const VrnDspRGBAColourStruct &TopLeft,
                                const VrnDspRGBAColourStruct &TopRight, const VrnDspRGBAColourStruct &BotLeft,
                                const VrnDspRGBAColourStruct &BotRight) = 0;

    IOglAntiAliasing *GetAntiAliasing(int Samples);
    void RenderObjects(const Matrix4f &View, float Aspect, int ForceRebuild, int *PolygonCount);
    void DrawObject(VrnDspDbObjectClass *Node, int ForceRebuild, int *PolygonCount);
    /* The element loop of DrawObject: every element, then its mirror images */
    /* in and its shadows on the enabled grid planes.                        */
    void DrawElements(VrnDspDbObjectClass *Node, const OglRenderingCacheBase &Cache);
    /* The node's cache, rebuilt, kept or made static; NULL for an empty object. */
    OglRenderingCacheBase *RenderObjectCache(VrnDspDbObjectClass *Node, int ForceRebuild);
    void SortBackToFront(std::vector<VrnDspDbObjectClass *> &Nodes, const Matrix4f &View);
    /* The controller's leaves, rebuilt every frame and not counted.        */
    void DrawTransformController();
    /* Makes the node's image or movie texture ready and hands its name to */
    /* the context (none without a kernel object).                         */
    void SetupObjectTexture(VrnDspDbObjectClass *Node);
    void SetSceneSource(ISceneSource *Source) { Scene = Source; }
    /* The animation that chooses the movie frames (none: not playing).    */
    void SetAnimationClock(std::function<OglAnimationClock()> ClockIn) { Clock = std::move(ClockIn); }
    /* The configuration record whose selection and highlight colours the  */
    /* pass uses (not owned); NULL: the record's defaults.                  */
    void SetConfig(const VrnDspConfigPropsStruct *Rec) { Config = Rec; }
    const OglGridParams &GetGridParams() const { return GridParams; }

protected:
    std::unique_ptr<IOglAntiAliasing> AntiAliasing[6];
    std::unique_ptr<IOglObjectRenderingContext> Context;
    std::unique_ptr<IOglGridRenderer> GridRenderer;
    std::unique_ptr<IOglSelectedPolygonsRenderer> SelectedPolygonsRenderer;
    VrnDspOglWinPropsStruct *WinProps = nullptr;
    OglGridParams GridParams;
    bool Active = false, Dragging = false;
    std::vector<VrnDspDbObjectClass *> Lights; /* The pass's light nodes. */
    ISceneSource *Scene = nullptr;
    const VrnDspConfigPropsStruct *Config = nullptr;
    std::function<OglAnimationClock()> Clock;

private:
    int ReportedLights = 0;
    /* More light nodes than the renderers use are logged once per count.  */
    void ReportLightCount();
    void DrawMirrorsAndShadows(VrnDspDbObjectClass *Node, const IOglRenderingCacheElement &Element, bool &HaveBox,
                               double BoxMin[3], double BoxMax[3]);
};

class OglOneRendererClass : public OglRendererBaseClass {
public:
    OglOneRendererClass();
    int GetApiVersion() const override { return 1; }
    void SetupLightModel() override;
    std::unique_ptr<IOglAntiAliasing> CreateAntiAliasing(int Samples) override;
    void ClearBuffers(const VrnDspRGBAColourStruct &Color) override;
    void SetMatrices(const Matrix4f &View, const Matrix4f &Projection, const float Eye[3], const float Dir[3],
                     float Aspect, bool Perspective) override;
    void SetupLights(const std::vector<VrnDspDbObjectClass *> &Lights) override;
    void SetupDepthCue() override;
    bool IsCompatibleCache(const IObjectRenderingCache *Cache) const override;
    std::unique_ptr<OglRenderingCacheBase> CreateRenderingCache() override;
    void DrawBorder(const float Rgba[4]) override;
    void DrawBackground(bool Gradient, const VrnDspRGBAColourStruct &TopLeft, const VrnDspRGBAColourStruct &TopRight,
                        const VrnDspRGBAColourStruct &BotLeft, const VrnDspRGBAColourStruct &BotRight) override;
};

/* The table index of an anti-aliasing sample count (0 for unsupported).   */
int AntiAliasingIndex(int Samples);

} /* namespace gr */

#endif /* GR_RENDERER_H */
