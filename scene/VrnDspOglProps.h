/*****************************************************************************
* Display-property sets: the 78 animatable properties of an object           *
* (VrnDspOglObjPropsStruct) and the 16 of a view window                      *
* (VrnDspOglWinPropsStruct), in file order, with their by-name and by-id      *
* tables and the two global scratch sets the by-name operations work in.    *
*                                                                            *
* Names are matched exactly (case-sensitive). Int and Enum properties have   *
* the range -2147483647..2147483647, Real ones the open range of the         *
* kernel's infinity. Defaults that come from the configuration are read from *
* VrnDspGetPropDefaults when a set is built. GUI thread only: the scratch    *
* sets are single globals.                                                    *
*****************************************************************************/
#ifndef VRN_DSP_OGL_PROPS_H
#define VRN_DSP_OGL_PROPS_H

#include "VrnDspAnimatable.h"
#include "VrnDspPropDefaults.h"

/* Builds a colour from three components, with the last two members fixed at 0 and 1. The outer
   parentheses matter: braces do not protect commas in the preprocessor, so without them a default
   handed on, once expanded, to a further macro would split into five arguments. */
#define VRN_DSP_RGB(r, g, b) (VrnDspRGBAColourStruct{(r), (g), (b), 0, 1})

/* X(kind, name, default): the object properties in set order. D is the     */
/* defaults record, Poly whether the set is built for a polygon object.     */
#define VRN_DSP_OGL_OBJ_PROPS(X)                                                                                       \
    X(Enum, Shading, D.ShadingModel)                                                                                   \
    X(Bool, Visible, true)                                                                                             \
    X(Bool, LstNeedsUpd, true)                                                                                         \
    X(Bool, RbPgns, true)                                                                                              \
    X(Bool, RbPln, true)                                                                                               \
    X(Bool, RbAlws, false)                                                                                             \
    X(RGBA, BFaceClr, VRN_DSP_RGB(180, 50, 150))                                                                       \
    X(RGBA, FFaceClr, VRN_DSP_RGB(200, 0, 0))                                                                          \
    X(RGBA, IsoSClr, VRN_DSP_RGB(255, 255, 0))                                                                         \
    X(RGBA, PtsClr, VRN_DSP_RGB(55, 255, 64))                                                                          \
    X(RGBA, WireClr, VRN_DSP_RGB(255, 255, 64))                                                                        \
    X(RGBA, CtMshClr, VRN_DSP_RGB(225, 255, 180))                                                                      \
    X(RGBA, SilhClr, VRN_DSP_RGB(140, 255, 220))                                                                       \
    X(RGBA, DiscntClr, VRN_DSP_RGB(255, 235, 200))                                                                     \
    X(RGBA, BndryClr, VRN_DSP_RGB(255, 135, 215))                                                                      \
    X(RGBA, BBClr, VRN_DSP_RGB(90, 190, 220))                                                                          \
    X(RGBA, VNrmlClr, VRN_DSP_RGB(150, 190, 255))                                                                      \
    X(RGBA, PNrmlsClr, VRN_DSP_RGB(235, 215, 255))                                                                     \
    X(RGBA, ShadowClr, VRN_DSP_RGB(0, 0, 0))                                                                           \
    X(RGBA, ContoursClr, VRN_DSP_RGB(255, 255, 0))                                                                     \
    X(RGBA, IsophotesClr, VRN_DSP_RGB(255, 255, 0))                                                                    \
    X(RGBA, KnotLinesClr, VRN_DSP_RGB(55, 255, 255))                                                                   \
    X(Real, ObjTransp, 0.0)                                                                                            \
    X(Real, BBTransp, 0.0)                                                                                             \
    X(Real, RelNLen, D.NormalLength)                                                                                   \
    X(Real, RelPtSize, D.PointWidth)                                                                                   \
    X(Real, RelLnWidth, static_cast<double>(D.LineWidth))                                                              \
    X(Real, RelNumIsosU, static_cast<double>(D.NumberOfIsolinesU))                                                     \
    X(Real, RelNumIsosV, static_cast<double>(D.NumberOfIsolinesV))                                                     \
    X(Real, RelNumIsosW, static_cast<double>(D.NumberOfIsolinesW))                                                     \
    X(Real, RelPlnFnns, D.PolylineFineness)                                                                            \
    X(Real, RelPlnZOff, D.PolylineZOffset)                                                                             \
    X(Real, RelPgnFnns, D.PolygonFineness)                                                                             \
    X(Real, CntrsXDir, 0.0)                                                                                            \
    X(Real, CntrsYDir, 0.0)                                                                                            \
    X(Real, CntrsZDir, 1.0)                                                                                            \
    X(Real, CntrsNum, 10.0)                                                                                            \
    X(Real, IsophXDir, 0.0)                                                                                            \
    X(Real, IsophYDir, 0.0)                                                                                            \
    X(Real, IsophZDir, 1.0)                                                                                            \
    X(Real, IsophNum, 10.0)                                                                                            \
    X(Real, SpclPwr, 72.0)                                                                                             \
    X(Real, SpclInt, 1.0)                                                                                              \
    X(Bool, UseObjClr, true)                                                                                           \
    X(Bool, DrwBFace, D.DrawBackFace == 1)                                                                             \
    X(Bool, DrwFFace, true)                                                                                            \
    X(Bool, DrwWrfrm, D.DrawSurfaceWire == 1)                                                                          \
    X(Bool, DrwPts, false)                                                                                             \
    X(Bool, DrwSolid, D.DrawSolid == 1)                                                                                \
    X(Bool, DrwBBox, false)                                                                                            \
    X(Bool, DrwBBWrfrm, true)                                                                                          \
    X(Bool, DrwBBSolid, false)                                                                                         \
    X(Bool, DrwShdw, false)                                                                                            \
    X(Bool, DrwRflctn, false)                                                                                          \
    X(Bool, ClipPoles, false)                                                                                          \
    X(Bool, SrfsOnly, true)                                                                                            \
    X(Bool, DrwOrient, false)                                                                                          \
    X(Bool, DrwVNrml, D.DrawVerticesNormals == 1)                                                                      \
    X(Bool, DrwPNrml, D.DrawPlanesNormals == 1)                                                                        \
    X(Bool, RvrsNrml, D.FlipNormalsOrientation == 1)                                                                   \
    X(Bool, DrwIEdge, D.DrawInternal == 1)                                                                             \
    X(Bool, DrwKnotLns, !Poly && D.DrawSurfaceKnotLns == 1)                                                            \
    X(Bool, DrwSSktch, D.DrawSurfaceSktc != 0)                                                                         \
    X(Bool, DrwCtMsh, D.DrawSurfaceMesh == 1)                                                                          \
    X(Bool, DrwPgns, true)                                                                                             \
    X(Bool, DrwSIsos, !Poly && (D.NumberOfIsolinesU > 0 || D.NumberOfIsolinesV > 0 || D.NumberOfIsolinesW > 0))        \
    X(Bool, DrwBndry, D.DrawBoundary != 0)                                                                             \
    X(Bool, DrwSilh, D.DrawSilhouette != 0)                                                                            \
    X(Bool, DrwDiscnt, false)                                                                                          \
    X(Bool, DrwCont, false)                                                                                            \
    X(Bool, DrwIsoph, false)                                                                                           \
    X(Bool, TwoPlsFlt, D.Draw4PerFlat == 1)                                                                            \
    X(Bool, PgnOAprx, true)                                                                                            \
    X(Bool, PlnOAprx, true)                                                                                            \
    X(Bool, IgnrTrns, false)                                                                                           \
    X(Bool, IgnrSlct, false)                                                                                           \
    X(Bool, IgnrHglt, false)                                                                                           \
    X(Bool, BtrBlndng, false)

/* Same X(kind, name, default) form as the object list, but the defaults refer only to D, so code
   that expands them needs a D in scope and no Poly. Of the colours only BgClr follows the
   configuration. An AntiAlias of 0 in D becomes 1, while 4 stays 4. Moving an entry changes the
   set order, and using a name twice would not compile, because each name becomes a member. */
#define VRN_DSP_OGL_WIN_PROPS(X)                                                                                       \
    X(Bool, ObjSpc, false)                                                                                             \
    X(Bool, Persp, false)                                                                                              \
    X(Real, PerspAngle, 25.0)                                                                                          \
    X(RGBA, BgClr, D.Background)                                                                                       \
    X(RGBA, TopRightBgClr, VRN_DSP_RGB(100, 135, 220))                                                                 \
    X(RGBA, BotLeftBgClr, VRN_DSP_RGB(150, 160, 234))                                                                  \
    X(RGBA, BotRightBgClr, VRN_DSP_RGB(155, 170, 230))                                                                 \
    X(RGBA, AmbntIntnsty, VRN_DSP_RGB(140, 45, 100))                                                                   \
    X(Bool, GradientBgClr, false)                                                                                      \
    X(Int, DepthCue, D.DepthCue)                                                                                       \
    X(Real, DepthCueDnsty, 1.0)                                                                                        \
    X(RGBA, DepthCueClr, VRN_DSP_RGB(0, 0, 0))                                                                         \
    X(Real, ClipPlnNear, D.ClippingPlanesMinZ)                                                                         \
    X(Real, ClipPlnFar, D.ClippingPlanesMaxZ)                                                                          \
    X(Int, AntiAlias, D.AntiAlias == 0 ? 1 : D.AntiAlias)                                                              \
    X(Int, TwoLights, 0)

/* Turns one list entry into a data member by pasting the kind into the class name: X(Bool,
   Visible, true) becomes a VrnDspAnimatableBoolClass called Visible. A new kind therefore needs a
   class named that way. Default is dropped, which is why the lists can be expanded in a class body
   where neither D nor Poly exists. Kind is an operand of ##, so a macro named Bool defined
   elsewhere would not alter it. */
#define VRN_DSP_PROP_MEMBER(Kind, PropName, Default) VrnDspAnimatable##Kind##Class PropName;
/* Ignores its arguments and adds one per entry, so the totals follow the lists by themselves when
   an entry is added or removed. */
#define VRN_DSP_PROP_COUNT(Kind, PropName, Default) +1

/* The leading 0 keeps the expression valid even for an empty list. The outer parentheses keep the
   sum whole: with 78 entries, twice the macro is 156, while 2 * 0 +1 +1 and so on would give 78.
   The result is an integer constant, usable as an array bound. */
#define VRN_DSP_NUM_OBJ_PROPS (0 VRN_DSP_OGL_OBJ_PROPS(VRN_DSP_PROP_COUNT))
/* Comes to 16 for the present list. A local array meant for Collect can be sized with it and then
   grows along with the list. */
#define VRN_DSP_NUM_WIN_PROPS (0 VRN_DSP_OGL_WIN_PROPS(VRN_DSP_PROP_COUNT))

/* An empty base that lets the member initialisers of the property lists   */
/* all start with a comma.                                                    */
struct VrnDspPropSetBase {};

/* Each property is a named member, so code can use one directly, as the pick test does with
   CurrentProps.Visible, or reach it generically through the VrnDspAnimatableObjectClass pointers
   of Collect and FindByName. The members and the property count both come from the one list, so
   they cannot drift apart. */
struct VrnDspOglObjPropsStruct : VrnDspPropSetBase {
    /* Members are constructed in list order, Shading first and BtrBlndng last, whatever order a
       constructor writes its initialisers in, and they are destroyed in reverse. */
    VRN_DSP_OGL_OBJ_PROPS(VRN_DSP_PROP_MEMBER)

    /* ObjType 1 (polygons) starts with DrwPgns on, DrwSIsos and DrwKnotLns off. */
    VrnDspOglObjPropsStruct(int ObjType, VrnDspDbObjectClass *Owner);
    /* A set cannot be passed or returned by value; to duplicate one, build a set and call CopyFrom
       on it. Declaring this also suppresses the implicit moves, so a set stays at one address and
       pointers to its members hold for as long as it lives. */
    VrnDspOglObjPropsStruct(const VrnDspOglObjPropsStruct &) = delete;
    /* Plain assignment between sets does not compile, so copying property values has to be spelled
       out as a CopyFrom call. */
    VrnDspOglObjPropsStruct &operator=(const VrnDspOglObjPropsStruct &) = delete;

    /* Property by property, each by its kind's assignment (the sets share  */
    /* no curve objects afterwards); returns this set.                      */
    VrnDspOglObjPropsStruct &CopyFrom(const VrnDspOglObjPropsStruct &Src);
    bool SameAs(const VrnDspOglObjPropsStruct &Other) const;
    /* The properties in set order (VRN_DSP_NUM_OBJ_PROPS of them). */
    void Collect(VrnDspAnimatableObjectClass **Out);
    /* Chosen for a const set, and gives read-only access to the properties. No array length is
       passed in either overload, so the caller must provide room for the whole set. */
    void Collect(const VrnDspAnimatableObjectClass **Out) const;
    /* The property of that exact name, or NULL. */
    VrnDspAnimatableObjectClass *FindByName(const char *Name);
    /* The owner can also be passed to the constructor; this is the way to set it on a set that
       already exists. The window set has no public counterpart. */
    void SetOwner(VrnDspDbObjectClass *Owner);
    /* Being const, it also works on a set that may not be changed, so a caller can ask before
       using WithoutAnimations, which overwrites the scratch set. */
    bool HasAnyCurve() const;
    /* Frees every property's curve. */
    void FreeCurves();

    /* Loads the scratch set from Props and drops every curve, warning per   */
    /* property; returns the scratch set.                                    */
    static VrnDspOglObjPropsStruct *WithoutAnimations(const VrnDspOglObjPropsStruct &Props);

private:
    /* D and Poly must keep these names, because the defaults in the object list refer to them.
       Some of those defaults are on only when the flag equals 1, others when it is not 0: a 2 in D
       turns DrwSilh, DrwBndry and DrwSSktch on but leaves DrwSolid off. Isoline counts of 0, 0 and
       3 give a DrwSIsos of true when Poly is false, since one count above 0 is enough, and false
       when Poly is true. */
    VrnDspOglObjPropsStruct(VrnDspDbObjectClass *Owner, const VrnDspPropDefaultsStruct &D, bool Poly);
};

/* The settings of a view window, generated by the same macros as the object set. It declares no
   SameAs, SetOwner, HasAnyCurve or FreeCurves, so code written for both kinds of set can rely only
   on CopyFrom, Collect, FindByName and WithoutAnimations. */
struct VrnDspOglWinPropsStruct : VrnDspPropSetBase {
    /* PerspAngle, a Real entry, becomes a VrnDspAnimatableRealClass member here. Its default of
       25.0 plays no part in the declaration and takes effect only in code that expands Default. */
    VRN_DSP_OGL_WIN_PROPS(VRN_DSP_PROP_MEMBER)

    VrnDspOglWinPropsStruct();
    /* As with object sets, this rules out copies and implicit moves, so pointers into a window set
       stay valid while it lives. A table of property pointers depends on that. */
    VrnDspOglWinPropsStruct(const VrnDspOglWinPropsStruct &) = delete;
    VrnDspOglWinPropsStruct &operator=(const VrnDspOglWinPropsStruct &) = delete;

    /* Returns a reference to the target, not a new set, since sets cannot be copied; the result
       can be used directly in a further call. */
    VrnDspOglWinPropsStruct &CopyFrom(const VrnDspOglWinPropsStruct &Src);
    /* Lets code treat the properties alike without naming each one. It is not told the length of
       the caller's array, which needs VRN_DSP_NUM_WIN_PROPS entries. */
    void Collect(VrnDspAnimatableObjectClass **Out);
    /* Read-only version for a const set: the properties cannot be changed through the pointers,
       though the array itself is still written. */
    void Collect(const VrnDspAnimatableObjectClass **Out) const;
    /* Searches this set, whereas the pointers of VrnDspOglWinPropTable lead into the scratch set.
       A name outside the window list has no property to return, so test the result before using
       it. */
    VrnDspAnimatableObjectClass *FindByName(const char *Name);

    /* Loads the scratch set from Props and drops every curve, warning per   */
    /* property; returns the scratch set.                                    */
    static VrnDspOglWinPropsStruct *WithoutAnimations(const VrnDspOglWinPropsStruct &Props);

private:
    /* Takes the defaults record under the name D, which the window list's defaults use. There is
       no Poly because none of those defaults asks for it. An owner can be given only here, as the
       public constructor takes no arguments. */
    VrnDspOglWinPropsStruct(const VrnDspPropDefaultsStruct &D, VrnDspDbObjectClass *Owner);
};

/* A row ties an id to a name, not to a property object, so finding a property by its id takes a
   second step, by name, in a particular set. */
struct VrnDspOglPropIdStruct {
    /* The value -1 is reserved: it closes the table and is also the answer for an unknown name, so
       no row for a property may use it. */
    int Id;
    /* The row does not own the text. The closing row holds NULL, so a loop must test for the end
       before it compares names, as strcmp on NULL is undefined. */
    const char *Name;
};

/* 66 (id, name) pairs ended by (-1, NULL). */
extern const VrnDspOglPropIdStruct VrnDspOglPropIdTable[];

/* The id of a property name, or -1; exact, case-sensitive. */
int VrnDspOglPropIdByName(const char *Name);
/* The name of an id, or NULL. */
const char *VrnDspOglPropNameById(int Id);

/* The global scratch sets and their NULL-terminated by-name tables (73 and  */
/* 16 pointers into the scratch sets).                                       */
VrnDspOglObjPropsStruct &VrnDspScratchObjProps();
/* Hands out the one global set: two references obtained here are the same object, and a later load
   overwrites what an earlier caller left in it. Values that have to last must be copied to a set
   of the caller's own. */
VrnDspOglWinPropsStruct &VrnDspScratchWinProps();
/* The const applies to the slots: entries cannot be redirected, but the properties behind them can
   be changed. Such a change lands in the scratch set and reaches an object only when it is copied
   there. Walk the table to its NULL instead of counting up to VRN_DSP_NUM_OBJ_PROPS. */
VrnDspAnimatableObjectClass *const *VrnDspOglPropTable();
/* The pointers show whatever the window scratch set holds at the moment, so load that set with the
   wanted window's properties before reading through them. */
VrnDspAnimatableObjectClass *const *VrnDspOglWinPropTable();

/* Copies Props into the scratch set and returns the scratch property of    */
/* the id's name, or NULL for an unknown id.                                 */
VrnDspAnimatableObjectClass *VrnDspFindPropById(int Id, const VrnDspOglObjPropsStruct &Props);

#endif /* VRN_DSP_OGL_PROPS_H */
