/*
 * Draws a view's frame from the scene source's nodes. RenderScene sets the OpenGL state, matrices
 * and lights, then draws background, objects and border once per anti-aliasing pass. RenderObjects
 * spreads the visible leaves over four lists and draws the opaque ones, the grid, then the
 * transparent ones. For each leaf DrawObject settles colour and texture, gets a cache from
 * RenderObjectCache and passes it to DrawElements. WinProps, Lights and GridParams are members
 * filled on the way down and read further on, so the drawing methods rely on RenderScene having
 * run first.
 */
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GrRenderer.h"
#include "VrnDspBsLog.h"
#include "VrnDspDbObjectLight.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"

namespace gr {

namespace {

const int ATTR_VISIBILITY = 65, ATTR_SORT_KEY = 167, ATTR_TRANSPARENCY = 573;
// Compared with UnchangedFrames, which goes up on each unchanged draw of a node. A view with four
// anti-aliasing passes draws the node four times a frame and so reaches 60 after 15 frames.
const int UNCHANGED_FRAMES_TO_STATIC = 60;

// M is written only when the result is true; a caller must supply its own fallback otherwise.
bool HasObjectMatrix(const VrnDspDbObjectClass *Node, Matrix4f &M)
{
    VrnMatType K;
    if (!Node->GetObjectMatrix(K))
        return false;
    MatrixFromVornMat(M, K);
    return true;
}

/* The configuration record of the pass, its defaults without one. */
const VrnDspConfigPropsStruct &ConfigOrDefaults(const VrnDspConfigPropsStruct *Config)
{
    // Static because a reference to it is returned; the lambda fills it once, on first use.
    static const VrnDspConfigPropsStruct Defaults = [] {
        VrnDspConfigPropsStruct d;
        VrnDspConfigPropsInit(&d);
        return d;
    }();
    return Config != nullptr ? *Config : Defaults;
}

} /* namespace */

void ColourToFloats(const VrnDspRGBAColourStruct &c, float Out[4])
{
    Out[0] = c.Red / 255.0f;
    Out[1] = c.Green / 255.0f;
    Out[2] = c.Blue / 255.0f;
    Out[3] = c.Alpha / 255.0f;
}

void LightRecordColours(const VrnDspLightPropsStruct &R, float Ambient[4], float Diffuse[4], float Specular[4])
{
    const struct {
        const VrnDspRGBAStruct &c;
        unsigned char On;
        float *Out;
    } Parts[3] = {
        {R.Ambient, R.AmbientOn, Ambient}, {R.Diffuse, R.DiffuseOn, Diffuse}, {R.Specular, R.SpecularOn, Specular}};
    for (const auto &P : Parts) {
        const unsigned char b[4] = {P.c.R, P.c.G, P.c.B, P.c.A};
        // Alpha follows the switch too, so a part that is off comes out as four zeros.
        for (int i = 0; i < 4; i++)
            P.Out[i] = P.On ? b[i] / 255.0f : 0.0f;
    }
}

// The result indexes the AntiAliasing array, whose six slots match the indices 0 to 5 given here.
int AntiAliasingIndex(int Samples)
{
    switch (Samples) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 12: return 4;
    case 16: return 5;
    default: return 0;
    }
}

IOglAntiAliasing *OglRendererBaseClass::GetAntiAliasing(int Samples)
{
    int i = AntiAliasingIndex(Samples);
    // Each kind is made on first use and then kept. Slot 0 is made with 0 samples whatever was
    // asked: a setting of 3 has index 0 and gets the plain object, not one of three passes.
    if (!AntiAliasing[i])
        AntiAliasing[i] = CreateAntiAliasing(i == 0 ? 0 : Samples);
    return AntiAliasing[i].get();
}

void OglRendererBaseClass::RenderScene(VrnDspOglWinPropsStruct *Props, int Width, int Height, const Matrix4f &View,
                                       const Matrix4f &Projection, const float Eye[3], const float Dir[3],
                                       bool ActiveIn, bool DraggingIn, int ForceRebuild, int *PolygonCount)
{
    /* A view of no pixels (for a moment while the window is laid out) is  */
    /* drawn all the same: its caches stay current and nothing shows.      */
    WinProps = Props;
    Active = ActiveIn;
    Dragging = DraggingIn;
    glEnable(GL_DEPTH_TEST);
    // Set on each frame, not assumed: with the depth mask off, neither drawing nor a depth clear
    // would write to the buffer.
    glDepthMask(GL_TRUE);
    /* The kernel's polygons wind counter-clockwise about their outward normal. */
    glFrontFace(GL_CCW);
    SetupLightModel();
    IOglAntiAliasing *AA = GetAntiAliasing(Props->AntiAlias.GetValue());
    AA->Resize(Width, Height);
    // A height of 0 counts as 1, which avoids a division by zero: 800 by 0 gives an aspect of 800.
    float Aspect = static_cast<float>(Width) / static_cast<float>(Height < 1 ? 1 : Height);
    glViewport(0, 0, Width, Height);
    SetMatrices(View, Projection, Eye, Dir, Aspect, Props->Persp.GetValue());
    // The gatherers append, so last frame's nodes must go first. The list is gathered once and
    // serves all passes of the frame.
    Lights.clear();
    if (Scene != nullptr)
        Scene->GatherLights(Lights);
    ReportLightCount();
    SetupLights(Lights);
    SetupDepthCue();
    for (int Pass = 0; Pass < AA->GetNumPasses(); Pass++) {
        AA->BeginPass(Pass);
        DrawBackground(Props->GradientBgClr.GetValue(), Props->BgClr.GetValue(), Props->TopRightBgClr.GetValue(),
                       Props->BotLeftBgClr.GetValue(), Props->BotRightBgClr.GetValue());
        RenderObjects(View, Aspect, ForceRebuild, PolygonCount);
        static const float Inactive[4] = {0, 1, 1, 1}, ActiveClr[4] = {0, 0, 1, 1}, DragClr[4] = {1, 0, 0, 1};
        // Being inactive outranks dragging: a view that is dragged but not active still gets the
        // inactive colour.
        DrawBorder(!Active ? Inactive : Dragging ? DragClr : ActiveClr);
        AA->EndPass();
    }
    AA->Finish();
}

void OglRendererBaseClass::ReportLightCount()
{
    int n = 0;
    // The gathered nodes need not all be lights; the cast counts only those that are.
    for (VrnDspDbObjectClass *L : Lights)
        n += dynamic_cast<VrnDspDbObjectLightClass *>(L) != nullptr;
    if (n > OGL_MAX_LIGHTS && n != ReportedLights) {
        std::string Msg = "The scene has " + std::to_string(n) + " lights; the views are lit by the first " +
                          std::to_string(OGL_MAX_LIGHTS) + ".\n";
        TarvexLogPutStr(Msg.c_str(), 1);
    }
    // Stored even when nothing was logged, so going from 9 lights to 8 and back to 9 logs the
    // message again.
    ReportedLights = n;
}

void OglRendererBaseClass::RenderObjects(const Matrix4f &View, float Aspect, int ForceRebuild, int *PolygonCount)
{
    std::vector<VrnDspDbObjectClass *> Gathered;
    VrnDspGridShadowPropsStruct *GridRec = nullptr;
    const VrnDspSelectionListStruct *Picks = nullptr;
    double BoxMin[3], BoxMax[3];
    bool HasBox = false;
    if (Scene != nullptr) {
        Scene->GatherGeometry(Gathered);
        // Here the light nodes are gathered as things to draw; the Lights member, filled in
        // RenderScene, is what lights the scene.
        Scene->GatherLights(Gathered);
        Scene->GatherExtras(Gathered);
        VrnDspDbObjectClass *Axes = nullptr;
        if (Scene->GetAxes(Axes)) {
            if (Axes != nullptr)
                Gathered.push_back(Axes);
            else
                TarvexLogPutStr("No axes were found to display.", 6);
        }
        GridRec = Scene->GridShadowProps();
        Picks = Scene->PickList();
        // The box is asked for only when the record is relative. Otherwise the two arrays stay
        // unset, and HasBox makes ComputeGridParams get NULL in their place.
        HasBox = GridRec != nullptr && GridRec->Relative && Scene->SceneBox(BoxMin, BoxMax);
    }
    std::vector<VrnDspDbObjectClass *> Lists[4]; /* Opaque screen, opaque, transparent screen, transparent. */
    for (VrnDspDbObjectClass *Entry : Gathered) {
        // A hidden entry drops all leaves below it, whatever their own visibility.
        if (Entry == nullptr || Entry->Obj == nullptr || !Entry->CurrentProps.Visible.GetValue())
            continue;
        std::vector<VrnDspDbObjectClass *> Leaves;
        Entry->CollectLeaves(Leaves);
        for (VrnDspDbObjectClass *Leaf : Leaves) {
            if (!Leaf->CurrentProps.Visible.GetValue())
                continue;
            if (Leaf->Obj != nullptr) {
                double Vis = AttrIDGetRealAttrib(Leaf->Obj->AttrList, ATTR_VISIBILITY);
                // Zero or a negative value hides the leaf. Values above 1e29 do not count as a
                // visibility, and the leaf is drawn.
                if (Vis <= 1e29 && !(Vis > 0.0))
                    continue;
            }
            // A shown bounding box that is transparent is enough to move the whole leaf to the
            // blended stage.
            bool Transparent = Leaf->CurrentProps.ObjTransp.GetValue() != 0.0 ||
                               (Leaf->GetDrwBBox() && Leaf->CurrentProps.BBTransp.GetValue() != 0.0);
            // Must agree with Stage * 2 + Screen below: a transparent leaf with GetIgnrTrns set
            // goes to list 2 + 0 = 2, drawn in stage 1 with screen space on.
            Lists[(Transparent ? 2 : 0) + (Leaf->GetIgnrTrns() ? 0 : 1)].push_back(Leaf);
        }
    }
    // Needed before the first node is drawn, since RenderObjectCache passes GridParams on to the
    // cache builder.
    GridParams = ComputeGridParams(GridRec, HasBox ? BoxMin : nullptr, HasBox ? BoxMax : nullptr, View);
    if (GridRenderer)
        GridRenderer->MarkStencil(GridParams);
    for (int Stage = 0; Stage < 2; Stage++) {
        // The planes come after the opaque nodes and before the blended ones, so that transparent
        // nodes blend over them.
        if (Stage == 1 && GridRenderer)
            GridRenderer->Draw(GridParams);
        Context->Begin();
        Context->SetWindowProps(WinProps);
        Context->SetAspectRatio(Aspect);
        Context->SetBlending(Stage == 1);
        for (int Screen = 0; Screen < 2; Screen++) {
            std::vector<VrnDspDbObjectClass *> &L = Lists[Stage * 2 + Screen];
            Context->SetScreenSpace(Screen == 0);
            // Blending depends on the drawing order; the opaque stage leaves hiding to the depth
            // test and needs no sort.
            if (Stage == 1)
                SortBackToFront(L, View);
            for (VrnDspDbObjectClass *Node : L)
                DrawObject(Node, ForceRebuild, PolygonCount);
        }
        // Drawn inside the Begin and End of the opaque stage, after the loop has left screen space
        // off.
        if (Stage == 0)
            DrawTransformController();
        Context->End();
    }
    if (SelectedPolygonsRenderer && Picks != nullptr) {
        const VrnDspRGBAStruct &c = ConfigOrDefaults(Config).Slct1;
        const float Rgba[4] = {c.R / 255.0f, c.G / 255.0f, c.B / 255.0f, c.A / 255.0f};
        SelectedPolygonsRenderer->Draw(Picks, Rgba);
    }
}

// The key is the eye-space z of each node's origin, not of its nearest or farthest point. The eye
// looks along negative z, so ascending order puts a node at -10 before one at -2, the farther one
// first.
void OglRendererBaseClass::SortBackToFront(std::vector<VrnDspDbObjectClass *> &Nodes, const Matrix4f &View)
{
    for (VrnDspDbObjectClass *Node : Nodes) {
        if (Node == nullptr || Node->Obj == nullptr)
            continue;
        float o[4] = {0, 0, 0, 1}, w[4], e[4];
        Matrix4f M;
        if (HasObjectMatrix(Node, M))
            TransformVector(w, M, o);
        else
            std::copy(o, o + 4, w);
        TransformVector(e, View, w);
        // Kept as an attribute on the object so that the comparison below can read it without
        // transforming again.
        AttrIDSetRealAttrib(&Node->Obj->AttrList, ATTR_SORT_KEY, e[2]);
    }
    std::sort(Nodes.begin(), Nodes.end(), [](VrnDspDbObjectClass *a, VrnDspDbObjectClass *b) {
        if (a == nullptr || b == nullptr || a->Obj == nullptr || b->Obj == nullptr)
            return false;
        return AttrIDGetRealAttrib(a->Obj->AttrList, ATTR_SORT_KEY) <
               AttrIDGetRealAttrib(b->Obj->AttrList, ATTR_SORT_KEY);
    });
}

void OglRendererBaseClass::DrawTransformController()
{
    VrnDspDbObjectClass *Controller = Scene != nullptr ? Scene->TransformController() : nullptr;
    // A controller can only have come from a scene, so Scene needs no check of its own here.
    // Hiding takes both the option on and the shown flag off.
    if (Controller == nullptr || (ConfigOrDefaults(Config).CtrlrHideOnStart && !Scene->TransformControllerShown()))
        return;
    std::vector<VrnDspDbObjectClass *> Leaves;
    Controller->CollectLeaves(Leaves);
    int Uncounted = 0;
    for (VrnDspDbObjectClass *Leaf : Leaves) {
        if (Leaf == nullptr)
            break;
        DrawObject(Leaf, 1, &Uncounted);
    }
}

void OglRendererBaseClass::DrawObject(VrnDspDbObjectClass *Node, int ForceRebuild, int *PolygonCount)
{
    const VrnDspOglObjPropsStruct &P = Node->CurrentProps;
    if (Node->Obj != nullptr) {
        // Values driven by a curve are copied to the object's attributes on every draw, before the
        // cache is asked for.
        if (P.FFaceClr.HasCurve()) {
            VrnDspRGBAColourStruct c = P.FFaceClr.GetValue();
            AttrIDSetObjectRGBColor(Node->Obj, c.Red, c.Green, c.Blue);
        }
        if (P.ObjTransp.HasCurve())
            AttrIDSetRealAttrib(&Node->Obj->AttrList, ATTR_TRANSPARENCY, P.ObjTransp.GetValue());
    }
    // Opacity is the complement of transparency: 0.25 gives 0.75.
    Context->SetOpacity(static_cast<float>(1.0 - P.ObjTransp.GetValue()));
    const VrnDspConfigPropsStruct &Cfg = ConfigOrDefaults(Config);
    auto Uniform = [this](const VrnDspRGBAStruct &c) {
        float f[4] = {c.R / 255.0f, c.G / 255.0f, c.B / 255.0f, c.A / 255.0f};
        Context->SetUniformColorMode(true);
        Context->SetUniformColor(f);
    };
    /* Whole-object picks set the selected flag without a selection state. */
    bool Selected = Node->SelectionState != 0 || Node->PickedWhole != 0;
    // The first match wins: selection, then highlight, then the background colour of shading 1,
    // then the node's own colours. Highlights show only in the active view, selections in every
    // view.
    if (Selected && Cfg.HgltSelection)
        Uniform(Cfg.Slct1);
    else if (Node->HighlightState != 0 && Cfg.HgltSelection && Active)
        Uniform(Node->HighlightState == 2 ? Cfg.High2 : Node->HighlightState == 3 ? Cfg.High3 : Cfg.High1);
    else if (Node->GetShading() == 1) {
        VrnDspRGBAColourStruct Bg = WinProps->BgClr.GetValue();
        // Alpha is fixed at 1 and not taken from the background colour.
        float c[4] = {Bg.Red / 255.0f, Bg.Green / 255.0f, Bg.Blue / 255.0f, 1.0f};
        Context->SetUniformColorMode(true);
        Context->SetUniformColor(c);
    } else
        Context->SetUniformColorMode(false);
    if (Node->Obj != nullptr) {
        // A curve on these settings can change the geometry with each frame. Setting the update
        // flag makes RenderObjectCache rebuild on this draw, so a node with such a curve does not
        // go static.
        if (P.RelNLen.HasCurve() || P.RelPgnFnns.HasCurve()) {
            Node->GetSetLstNeedsUpd(1);
            IGActiveFreePolyIsoAttribute(Node->Obj, 1, 0, 0, 0);
        }
        if (P.RelPtSize.HasCurve() || P.RelPlnFnns.HasCurve()) {
            Node->GetSetLstNeedsUpd(1);
            IGActiveFreePolyIsoAttribute(Node->Obj, 0, 1, 0, 0);
        }
    }
    SetupObjectTexture(Node);
    OglRenderingCacheBase *Cache = RenderObjectCache(Node, ForceRebuild);
    if (Cache == nullptr)
        return;
    DrawElements(Node, *Cache);
    // The count comes from the cache, not its builder, which may already be emptied.
    if (PolygonCount != nullptr)
        *PolygonCount += Cache->PolygonCount;
}

// The node owns the returned cache; callers must not delete it or keep it past a later call, which
// may replace it.
OglRenderingCacheBase *OglRendererBaseClass::RenderObjectCache(VrnDspDbObjectClass *Node, int ForceRebuild)
{
    IPObjectStruct *Obj = Node->Obj;
    if (Obj == nullptr ||
        (IP_IS_OLST_OBJ(Obj) && (Obj->U.Lst.PObjList == nullptr || Obj->U.Lst.PObjList[0] == nullptr))) {
        TarvexLogPutStr("Request to render an empty object ignored.", 6);
        return nullptr;
    }
    auto *Cache = dynamic_cast<OglRenderingCacheBase *>(Node->RenderCache);
    bool Fresh = Cache == nullptr || !IsCompatibleCache(Cache);
    if (Fresh) {
        // The new cache is made before the old one is deleted, so if making it throws, the node
        // still has a valid pointer.
        std::unique_ptr<OglRenderingCacheBase> Made = CreateRenderingCache();
        delete Node->RenderCache;
        Cache = Made.release();
        Node->RenderCache = Cache;
    }
    /* A new cache holds nothing yet, so it is built whatever the flags say. */
    if (!Fresh && !Cache->NeedsRebuild() && !Node->GetSetLstNeedsUpd(255) && ForceRebuild == 0) {
        Cache->UnchangedFrames++;
        // Returns early both before the threshold and once static, so MakeStatic runs once for
        // each stretch of unchanged draws.
        if (Cache->UnchangedFrames < UNCHANGED_FRAMES_TO_STATIC || Cache->Usage == OGL_USAGE_STATIC)
            return Cache;
        Cache->Usage = OGL_USAGE_STATIC;
        Cache->MakeStatic();
        return Cache;
    }
    // Only a set update flag frees the object's stored polygons and isolines; a rebuild forced by
    // ForceRebuild alone keeps them. The flag is cleared here so that the next draw can reuse the
    // cache.
    if (Node->GetSetLstNeedsUpd(255)) {
        Node->GetSetLstNeedsUpd(0);
        IGActiveFreePolyIsoAttribute(Obj, 1, 1, 1, 1);
    }
    // The cache may draw straight from the builder's arrays, so it must let go of them before they
    // are cleared and refilled.
    Cache->DetachFromBuilder();
    Cache->Builder.Clear();
    BuildObjectCache(Cache->Builder, Node, GridParams);
    // Copied out now because the builder may be cleared below, while DrawObject needs the count on
    // each draw.
    Cache->PolygonCount = Cache->Builder.PolygonCount;
    // A static cache that is rebuilt turns dynamic again and, with the counter reset below, must
    // earn static use anew.
    Cache->Usage = OGL_USAGE_DYNAMIC;
    Cache->Sync(OGL_USAGE_DYNAMIC);
    if (!Cache->DrawsFromBuilder())
        Cache->Builder.Clear(); /* The buffers hold copies of it. */
    Cache->UnchangedFrames = 0;
    return Cache;
}

} /* namespace gr */
