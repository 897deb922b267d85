/*****************************************************************************
* The OpenGL 3.2 renderer: GLSL 1.50 programs on the one shared             *
* compatibility context, per-frame data in std140 uniform blocks shared by  *
* the programs, buffer-object caches with 48-byte vertices and 32-bit       *
* indices, and anti-aliasing by a multisample sRGB framebuffer resolved     *
* with one blit. Colours of the settings are sRGB; the shaders light in     *
* linear space and the sRGB framebuffer encodes what they write.            *
*                                                                            *
* The renderer makes its OpenGL objects on its first frame, with the        *
* context current, and deletes them with itself. The objects program's      *
* sources are the files "Ogl3ObjectVS.glsl" and "Ogl3ObjectFS.glsl" of the  *
* shaders directory: written from the built-in text when missing, read      *
* otherwise; a file that does not compile is logged at error level with the *
* driver's message and the built-in text is used in its place.              *
*****************************************************************************/
#ifndef GR_OGL3_RENDERER_H
#define GR_OGL3_RENDERER_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "GrClusterCull.h"
#include "GrRenderer.h"

namespace gr {

/* One buffer object: created bound to its target with Size bytes of Data */
/* (or none) and the usage hint; deleting the record deletes the name.     */
class Ogl3Buffer {
public:
    unsigned int Name = 0;
    unsigned int Target;
    std::size_t Size;
    unsigned int Usage;
    bool Pinned = false; /* Its storage is client memory (Over). */

    Ogl3Buffer(unsigned int Target, std::size_t Size, const void *Data, unsigned int Usage);
    /* A buffer over Data itself where the GL can take client memory as a   */
    /* buffer's storage (AMD_pinned_memory): nothing is copied, and Data    */
    /* must stay unchanged until the buffer is deleted and the GL has      */
    /* finished with it. A copy of Data where it cannot.                   */
    static std::unique_ptr<Ogl3Buffer> Over(unsigned int Target, std::size_t Size, const void *Data,
                                            unsigned int Usage);
    ~Ogl3Buffer();
    Ogl3Buffer(const Ogl3Buffer &) = delete;
    Ogl3Buffer &operator=(const Ogl3Buffer &) = delete;
    /* Replaces Bytes from the start (at most Size). */
    void Replace(const void *Data, std::size_t Bytes);
    /* A buffer of the same target and contents with another usage hint, */
    /* copied by the GL (no copy passes through the CPU).                */
    std::unique_ptr<Ogl3Buffer> CopyWithUsage(unsigned int Usage) const;
    /* Binds a uniform buffer to a binding point. */
    void BindBase(unsigned int Point) const;
};

/* The std140 blocks as the buffers hold them (sizes rounded to 16 bytes, */
/* as the blocks' data sizes are).                                         */
struct Ogl3TransformBlock {
    float World[16];
    float WorldInverseTranspose[16];
};
struct Ogl3AdditionalTransformBlock {
    float ZOffset, NormalCoeff, Pad[2];
};
struct Ogl3CameraBlock {
    float View[16];
    float Projection[16];
    float ZOffsetTarget[3], Pad;
};
struct Ogl3FragmentCameraBlock {
    float CameraPosition[3], Pad;
};
struct Ogl3LightBlock {
    float Ambient[4], Diffuse[4], Specular[4], Position[4];
};
struct Ogl3LightingBlock {
    Ogl3LightBlock Lights[OGL_MAX_LIGHTS];
    float AmbientIntensity[4];
    int NumLights, Pad[3];
};
/* Back*: the back faces' look where one draw shows both sides (TwoSided). */
struct Ogl3MaterialBlock {
    float MaterialColor[4];
    float MaterialFactor, SpecularPower, SpecularIntensity;
    int UseTexture;
    float BackColor[4];
    float BackFactor, BackNormalSign;
    int TwoSided;
    float Pad;
};
struct Ogl3FogBlock {
    float FogColor[4];
    float FogStartZ, FogEndZ, FogDensity;
    int FogType;
};
struct Ogl3ColorBlock {
    float Color[4];
};
static_assert(sizeof(Ogl3TransformBlock) == 128 && sizeof(Ogl3CameraBlock) == 144 && sizeof(Ogl3LightingBlock) == 544 &&
                  sizeof(Ogl3MaterialBlock) == 64 && sizeof(Ogl3FogBlock) == 32 &&
                  sizeof(Ogl3FragmentCameraBlock) == 16,
              "std140 block layouts");

/* The six buffers the renderer writes and the programs share, with the   */
/* camera matrices kept for the culling of triangle clusters.              */
struct Ogl3UniformBuffers {
    std::unique_ptr<Ogl3Buffer> WorldCamera, ScreenCamera, Fog, Lighting, WorldFragmentCamera, ScreenFragmentCamera;
    Matrix4f WorldClip = IdentityMatrix(), ScreenClip = IdentityMatrix(); /* Projection x view. */
    int FogType = 0; /* The fog block's. */

    Ogl3UniformBuffers();
};

/* A linked program and its two shaders. */
class Ogl3Program {
public:
    struct Binding {
        const char *Name;
        unsigned int Index;
    };
    /* Builds the program from the sources, binding the attributes before   */
    /* linking and the blocks after; failures are logged (level 2) with the */
    /* driver's message under Title.                                        */
    Ogl3Program(const char *Title, const std::string &VertexSource, const std::string &FragmentSource,
                const std::vector<Binding> &Attributes, const std::vector<Binding> &Blocks)
    {
        Build(Title, VertexSource, FragmentSource, Attributes, Blocks);
    }
    virtual ~Ogl3Program();
    Ogl3Program(const Ogl3Program &) = delete;
    Ogl3Program &operator=(const Ogl3Program &) = delete;
    unsigned int Id() const { return Program; }
    bool Linked() const { return LinkOk; }

protected:
    Ogl3Program() = default;
    /* A shader that does not compile is replaced by its built-in source  */
    /* when one is given.                                                   */
    void Build(const char *Title, const std::string &VertexSource, const std::string &FragmentSource,
               const std::vector<Binding> &Attributes, const std::vector<Binding> &Blocks,
               const std::string &BuiltInVertex = "", const std::string &BuiltInFragment = "");

private:
    unsigned int Program = 0, Shaders[2] = {0, 0};
    bool LinkOk = false;
};

/* The objects program; its sources come from the shaders directory ("":   */
/* the built-in text only).                                                 */
class Ogl3ObjectsProgram : public Ogl3Program {
public:
    explicit Ogl3ObjectsProgram(const std::string &ShadersDir);
    /* Linked from the built-in text (the files, where read, hold it). */
    bool BuiltIn() const { return FromBuiltIn; }

private:
    bool FromBuiltIn = false;
};

/* The built-in sources of the eight programs. */
enum Ogl3ProgramKind {
    OGL3_OBJECTS,
    OGL3_GRID_PLANES,
    OGL3_GRID_LINES,
    OGL3_SELECTED_POLYGONS,
    OGL3_BORDER,
    OGL3_BACKGROUND,
    OGL3_UNLIT_OBJECTS, /* The objects program's vertex shader, unlit fragments. */
    OGL3_UNFOGGED_OBJECTS /* The same where the fog is off. */
};
std::string Ogl3ShaderSource(Ogl3ProgramKind Kind, bool Fragment);
/* A program's title in messages, attribute locations and block bindings. */
struct Ogl3ProgramLayout {
    const char *Title;
    std::vector<Ogl3Program::Binding> Attributes, Blocks;
};
const Ogl3ProgramLayout &Ogl3Layout(Ogl3ProgramKind Kind);
/* The program of a kind with its attribute locations and block bindings. */
std::unique_ptr<Ogl3Program> MakeOgl3Program(Ogl3ProgramKind Kind);

/* Multisample anti-aliasing into an sRGB framebuffer of its own: one pass, */
/* one blit to the window. Samples are clamped to what the driver offers;   */
/* a framebuffer that is not complete falls back to single sampling, and   */
/* failing that the window is drawn into directly; both are logged. Without */
/* samples a window whose framebuffer is sRGB itself is drawn into directly */
/* (the same pixels, without the blit).                                     */
class Ogl3AntiAliasing : public IOglAntiAliasing {
public:
    explicit Ogl3AntiAliasing(int Samples);
    ~Ogl3AntiAliasing() override;
    Ogl3AntiAliasing(const Ogl3AntiAliasing &) = delete;
    Ogl3AntiAliasing &operator=(const Ogl3AntiAliasing &) = delete;
    int GetNumPasses() const override { return 1; }
    void Resize(int Width, int Height) override;
    void BeginPass(int) override {}
    void EndPass() override {}
    void Finish() override;

    int Samples;
    unsigned int Framebuffer = 0, ColorBuffer = 0, DepthStencilBuffer = 0;
    int AllocatedWidth = 0, AllocatedHeight = 0, Width = 0, Height = 0;

private:
    bool Direct = false; /* The window is drawn into. */
    bool Checked = false; /* Whether the window's encoding was asked. */
    bool Allocate(int w, int h);
};

/* A program with its vertex array and the buffers of one fixed shape.     */
struct Ogl3Shape {
    std::unique_ptr<Ogl3Program> Program;
    unsigned int VertexArray = 0;
    std::unique_ptr<Ogl3Buffer> Vertices, Indices;

    explicit Ogl3Shape(Ogl3ProgramKind Kind);
    ~Ogl3Shape();
    Ogl3Shape(const Ogl3Shape &) = delete;
    Ogl3Shape &operator=(const Ogl3Shape &) = delete;
    /* The vertex buffer on the array: four floats of position per vertex */
    /* (attribute 0 reads the first Components), then with WithColor four  */
    /* of colour (attribute 1).                                             */
    void SetVertices(std::unique_ptr<Ogl3Buffer> Buffer, int Components, bool WithColor);
};

class Ogl3BorderRenderer {
public:
    Ogl3BorderRenderer();
    virtual ~Ogl3BorderRenderer() = default;
    virtual void Draw(const float Rgba[4]);

private:
    Ogl3Shape Shape;
    Ogl3Buffer Color;
};

class Ogl3BackgroundRenderer {
public:
    Ogl3BackgroundRenderer();
    virtual ~Ogl3BackgroundRenderer() = default;
    /* Corner colours in 0..1 sRGB; the quad interpolates them linearised. */
    virtual void Draw(const float TopLeft[4], const float TopRight[4], const float BotLeft[4], const float BotRight[4]);

private:
    Ogl3Shape Shape;
};

class Ogl3SelectedPolygonsRenderer : public IOglSelectedPolygonsRenderer {
public:
    explicit Ogl3SelectedPolygonsRenderer(const Ogl3UniformBuffers &Shared);
    void Draw(const VrnDspSelectionListStruct *PickList, const float Rgba[4]) override;

private:
    Ogl3Shape Shape;
    Ogl3Buffer Transform;
    int Capacity = 0;
    const Ogl3UniformBuffers &Shared;
};

class Ogl3RenderingCache;

class Ogl3RenderingCacheElement : public IOglRenderingCacheElement {
public:
    const Ogl3RenderingCache *Owner;
    std::unique_ptr<Ogl3Buffer> VertexBuffer, IndexBuffer;
    int PrimitiveMode = OGL_PRIM_TRIANGLES;
    int Usage = OGL_USAGE_DYNAMIC;
    OglDrawState DrawState;
    int Count = 0;
    bool UsesSharedVertices = false;
    /* Of a large culled triangle list: the parts that may be skipped. */
    std::vector<OglTriangleCluster> Clusters;
    /* Of a wireframe over shared vertices: its segments without repeats  */
    /* in the same direction (DistinctSegments), stored in the index       */
    /* buffer after the Count of the whole list (0: none).                 */
    int DistinctCount = 0;
    /* That index buffer's storage while the cache's buffers are over its  */
    /* builder's arrays.                                                    */
    std::vector<uint32_t> BothIndices;

    explicit Ogl3RenderingCacheElement(const Ogl3RenderingCache *OwnerIn) : Owner(OwnerIn) {}
    const OglDrawState &GetDrawState() const override { return DrawState; }
    /* The buffer of the vertices the element draws (NULL: none). */
    const Ogl3Buffer *Vertices() const;
    void Update(const OglCacheBuilder &Builder, const OglCacheElementSource &Source, int Usage);
};

class IOgl3RenderingCache {
public:
    virtual ~IOgl3RenderingCache() = default;
    virtual const Ogl3Buffer *GetVertexBuffer() const = 0;
};

/* A dynamic cache that is not rebuilt every frame keeps its data in the    */
/* builder's arrays, its buffers over them where the GL takes client memory */
/* (Ogl3Buffer::Over): the mesh is held once, not also copied into the GL.  */
/* Otherwise, and once static, the buffers hold copies and the arrays go.  */
class Ogl3RenderingCache : public OglRenderingCacheBase, public IOgl3RenderingCache {
public:
    std::unique_ptr<Ogl3Buffer> SharedVertexBuffer;
    bool OverBuilder = false; /* The buffers are over the builder's arrays. */

    Ogl3RenderingCache() = default;
    Ogl3RenderingCache(const Ogl3RenderingCache &) = delete;
    Ogl3RenderingCache &operator=(const Ogl3RenderingCache &) = delete;
    ~Ogl3RenderingCache() override;
    int GetApiVersion() const override { return 3; }
    const Ogl3Buffer *GetVertexBuffer() const override { return SharedVertexBuffer.get(); }
    void UploadSharedVertices(int Usage) override;
    bool DrawsFromBuilder() const override { return OverBuilder; }
    void DetachFromBuilder() override;
    void MakeStatic() override;
    std::unique_ptr<IOglRenderingCacheElement> CreateElement() override;
    void UpdateElement(IOglRenderingCacheElement &Element, const OglCacheElementSource &Source, int Usage) override;
};

class Ogl3ObjectRenderingContext : public OglObjectRenderingContextBase {
public:
    Ogl3ObjectRenderingContext(const std::string &ShadersDir, const Ogl3UniformBuffers &Shared);
    ~Ogl3ObjectRenderingContext() override;
    Ogl3ObjectRenderingContext(const Ogl3ObjectRenderingContext &) = delete;
    Ogl3ObjectRenderingContext &operator=(const Ogl3ObjectRenderingContext &) = delete;
    void Begin() override;
    void End() override;
    void SetScreenSpace(bool On) override;
    void SetBlending(bool On) override;
    void SetObjectTransformWithMatrix(VrnDspDbObjectClass *Node, const Matrix4f &M) override;
    void BindVertexArrays(const IOglRenderingCacheElement &Element) override;
    void ApplyDrawState(VrnDspDbObjectClass *Node, const OglDrawState &State) override;
    void BeginOverlay() override;
    void DrawElement(const IOglRenderingCacheElement &Element) override;
    bool DrawFacePair(VrnDspDbObjectClass *Node, const IOglRenderingCacheElement &Front,
                      const IOglRenderingCacheElement &Back) override;

private:
    Ogl3ObjectsProgram Program;
    /* Shortcuts, unless TARVEX_SEPARATE_PASSES is set: face pairs in one    */
    /* draw (where the program reads the back faces' look: a shader file    */
    /* written by an older version does not) and opaque wireframes drawing  */
    /* each directed edge once.                                              */
    bool TwoSidedPasses = false, EdgesOnce = false;
    /* Draws unlit, untextured, one-sided lines with fewer fragment inputs  */
    /* (NULL: never; the objects program is not the built-in one or the    */
    /* shortcuts are off).                                                   */
    std::unique_ptr<Ogl3Program> UnlitLines;
    /* The same while the fog is off: without the position input. */
    std::unique_ptr<Ogl3Program> UnfoggedLines;
    bool Opaque() const;
    unsigned int VertexArray = 0;
    Ogl3Buffer Transform, AdditionalTransform, Material, UnlitLighting;
    const Ogl3UniformBuffers &Shared;
    /* What OpenGL and the blocks hold now, so only changes are written. */
    bool Culling = false, Lit = false;
    int CullFace = OGL_CULL_BACK;
    float LineWidth = 1.0f, NormalCoeff = 1.0f, ZOffset = 0.0f;
    Ogl3MaterialBlock MaterialNow = {};
    unsigned int BoundTexture = 0;

    void WriteAdditionalTransform(float Offset, float Coeff);
    void WriteMaterial(const Ogl3MaterialBlock &M);
    float NormalSign(int Kind) const;
    /* The material of an element's look; Texture receives its texture. */
    Ogl3MaterialBlock MaterialFor(VrnDspDbObjectClass *Node, const OglDrawState &S, unsigned int &Texture) const;
    void BindTexture(unsigned int Name);
    /* DrawElement's draw call, with the program that is in use. */
    void DrawWithProgram(const Ogl3RenderingCacheElement &E);
};

class Ogl3GridRenderer : public IOglGridRenderer {
public:
    explicit Ogl3GridRenderer(const Ogl3UniformBuffers &Shared);
    ~Ogl3GridRenderer() override;
    Ogl3GridRenderer(const Ogl3GridRenderer &) = delete;
    Ogl3GridRenderer &operator=(const Ogl3GridRenderer &) = delete;
    void Draw(const OglGridParams &P) override;
    void MarkStencil(const OglGridParams &P) override;

private:
    /* Lines: per plane a static buffer of the minor then the major segments. */
    std::unique_ptr<Ogl3Program> LinesProgram;
    Ogl3Buffer LinesTransform, LinesColor;
    unsigned int LineArrays[3] = {0, 0, 0};
    std::unique_ptr<Ogl3Buffer> LineBuffers[3];
    int MinorCount[3] = {0, 0, 0}, MajorCount[3] = {0, 0, 0};
    bool Built = false;
    OglGridParams BuiltFrom;
    /* Planes: the unit square as a triangle strip. */
    Ogl3Shape Planes;
    Ogl3Buffer PlanesTransform, PlanesColor;
    const Ogl3UniformBuffers &Shared;

    void BuildLines(const OglGridParams &P);
    void DrawPlanes(const OglGridParams &P);
};

class OglThreeRendererClass : public OglRendererBaseClass {
public:
    /* ShadersDir: where the objects program's files live ("": none). */
    explicit OglThreeRendererClass(std::string ShadersDir = "");
    ~OglThreeRendererClass() override;
    /* Makes the OpenGL objects on the first frame, then draws it. */
    void RenderScene(VrnDspOglWinPropsStruct *Props, int Width, int Height, const Matrix4f &View,
                     const Matrix4f &Projection, const float Eye[3], const float Dir[3], bool Active, bool Dragging,
                     int ForceRebuild, int *PolygonCount) override;
    int GetApiVersion() const override { return 3; }
    void SetupLightModel() override {}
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
    /* The lighting block of the last SetupLights. */
    const Ogl3LightingBlock &GetLighting() const { return LightingNow; }

private:
    std::string ShadersDir;
    std::unique_ptr<Ogl3UniformBuffers> Buffers;
    std::unique_ptr<Ogl3BorderRenderer> Border;
    std::unique_ptr<Ogl3BackgroundRenderer> Background;
    float Eye[3] = {0, 0, 0}, ViewDir[3] = {0, 0, -1};
    Ogl3LightingBlock LightingNow = {};
    bool Ready = false, Unsupported = false;

    bool MakeParts();
};

} /* namespace gr */

#endif /* GR_OGL3_RENDERER_H */
