/*
 * Builds a scene as a tree node with three folders (geometry, cameras, lights), searches and
 * measures it, and writes it out in two text forms. Save first has the scene host refresh the
 * views' set-up, then prints a header followed by the folders that have something to write.
 * Display definitions make a round trip: WriteDisplayDefsText produces the "#name_OGL_OBJ_PROPS
 * ... ##" blocks, ReadDisplayDefsFromScript cuts such blocks into DisplayDefs, and
 * ApplyStoredDisplayDefs consumes them. Reading must therefore come before applying, and the
 * writer's exact spacing is part of the contract because the reader skips fixed numbers of
 * characters.
 */
#include "VrnDspDbObjectScene.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "VrnDspAnimPropsCodec.h"
#include "VrnDspBsLog.h"
#include "VrnDspHexCodec.h"
#include "VrnDspListMembers.h"
#include "VrnDspSceneHost.h"
#include "VrnDB.h"
#include "vorn/attribut.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"
#include "vorn/mat_lib.h"

namespace {

std::string Lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool StartsWithNoCase(const char *Text, const std::string &Prefix)
{
    // Compares only as many characters as Prefix has, so an empty Prefix matches any text.
    return strncasecmp(Text, Prefix.c_str(), Prefix.size()) == 0;
}

/* The scene's own geometry. The axes hang under a geometry root for the   */
/* views but belong to the database: it loads them from the data directory */
/* and a scene file carries only their display properties, in its header.  */
std::vector<VrnDspDbObjectClass *> OwnGeometry(VrnDspDbObjectClass *Root)
{
    std::vector<VrnDspDbObjectClass *> Own;
    for (int i = 0; i < Root->NumChildren(); i++)
        if (Root->Child(i)->Kind != VRN_DSP_KIND_AXES)
            Own.push_back(Root->Child(i));
    return Own;
}

} // namespace

// Frees the objects but keeps the slots, so an index still names the same view in WinProps.
// Nulling each slot makes Save skip it and keeps the destructor, which calls this again, from
// freeing the same object twice.
void VrnDspWindowsSetupStruct::ClearAnimations()
{
    for (IPObjectStruct *&A : WinAnimProps) {
        IPFreeObject(A);
        A = nullptr;
    }
}

std::string VrnDspObjPropsText(const VrnDspOglObjPropsStruct &Props)
{
    // The codec call below is given only the property table, so Props reaches it by way of the
    // shared scratch set, whose earlier content is overwritten. Just the text is wanted here; the
    // object the codec returns is freed at once.
    VrnDspScratchObjProps().CopyFrom(Props);
    std::string Text;
    IPFreeObject(VrnDspAnimPropsToObject(VrnDspOglPropTable(), Text));
    return Text;
}

VrnDspDbObjectSceneClass::VrnDspDbObjectSceneClass(const char *Name)
    : VrnDspDbObjectClass(nullptr, VRN_DSP_KIND_SCENE, nullptr, true, false), GeomRoot(nullptr), Cameras(nullptr),
      Lights(nullptr), SceneName(Name != nullptr ? Name : "")
{
    // The camera and light folders are created without a parent; AdoptFolders links all three to
    // the scene. The folder pointers start as null in the initialiser list because the base class
    // is built before the folders exist.
    AdoptFolders(new VrnDspDbObjectClass(IPGenListObject("GeomRoot", nullptr, nullptr), VRN_DSP_KIND_GEOMETRY, this,
                                         true, false),
                 new VrnDspDbObjectCameraClass(nullptr, true, false),
                 new VrnDspDbObjectLightClass(nullptr, true, false));
    // With no default set available, the scene and its two folders keep the values their
    // constructors gave them.
    if (const VrnDspOglObjPropsStruct *Dflt = VrnDspSceneDefaultProps()) {
        CurrentProps.CopyFrom(*Dflt);
        Cameras->CurrentProps.CopyFrom(*Dflt);
        Lights->CurrentProps.CopyFrom(*Dflt);
    }
}

// Clones the three folders, so the copy shares no nodes with Src. Of the views' set-up only the
// camera records are carried over; layout code, window texts and animations start empty, as do the
// add folder, the display definitions and the active flag. The animations are owned pointers, so
// copying them plainly would free them twice.
VrnDspDbObjectSceneClass::VrnDspDbObjectSceneClass(const VrnDspDbObjectSceneClass &Src)
    : VrnDspDbObjectClass(Src, nullptr), GeomRoot(nullptr), Cameras(nullptr), Lights(nullptr), SceneName(Src.SceneName)
{
    AdoptFolders(Src.GeomRoot->Clone(), new VrnDspDbObjectCameraClass(*Src.Cameras),
                 new VrnDspDbObjectLightClass(*Src.Lights));
    Windows.Cameras = Src.Windows.Cameras;
}

void VrnDspDbObjectSceneClass::AdoptFolders(VrnDspDbObjectClass *Geom, VrnDspDbObjectCameraClass *Cams,
                                            VrnDspDbObjectLightClass *Lts)
{
    GeomRoot = Geom;
    Cameras = Cams;
    Lights = Lts;
    // The order is fixed here: geometry, cameras, lights. Root has to be set through each whole
    // subtree, since cloned folders arrive with descendants that must point to this scene and not
    // to the one they were copied from.
    for (VrnDspDbObjectClass *F :
         {GeomRoot, static_cast<VrnDspDbObjectClass *>(Cameras), static_cast<VrnDspDbObjectClass *>(Lights)}) {
        Children.Append(F);
        F->Parent = this;
        F->SetRootInSubtree(this);
    }
}

VrnDspDbObjectSceneClass::~VrnDspDbObjectSceneClass() = default;

VrnDspDbObjectSceneClass *VrnDspDbObjectSceneClass::CloneScene() const
{
    return new VrnDspDbObjectSceneClass(*this);
}

void VrnDspDbObjectSceneClass::Print(int Indent, bool PrintMatrix)
{
    TarvexLogWarnPrintf("%sSCENE OBJECT: \"%s\"\n", std::string(Indent, ' ').c_str(), SceneName.c_str());
    GeomRoot->Print(Indent + 4, PrintMatrix);
    Cameras->Print(Indent + 4, PrintMatrix);
    Lights->Print(Indent + 4, PrintMatrix);
}

VrnDspDbObjectClass *VrnDspDbObjectSceneClass::FindObjectByName(const char *Name, bool SuffixPass)
{
    if (Name == nullptr)
        return nullptr;
    // "Geometry" is the name the root is shown under, while its object is called "GeomRoot", so it
    // is matched ahead of the tree search. A node that is itself named "Geometry" is not reached
    // by this function.
    if (strcasecmp(Name, "Geometry") == 0)
        return GeomRoot;
    std::vector<VrnDspDbObjectClass *> All;
    GeomRoot->CollectAll(All);
    for (VrnDspDbObjectClass *n : All)
        if (strcasecmp(n->GetName(), Name) == 0)
            return n;
    if (!SuffixPass)
        return nullptr;
    // Second pass: the ID part is cut off and the rest is used as a prefix. "Box_#12" becomes
    // "Box", which matches "box_#7" but also "Boxer"; the first hit in collection order wins. A
    // name without "_#" is used whole.
    const char *Hash = std::strstr(Name, "_#");
    std::string Base = Hash != nullptr ? std::string(Name, Hash) : std::string(Name);
    for (VrnDspDbObjectClass *n : All)
        if (StartsWithNoCase(n->GetName(), Base))
            return n;
    return nullptr;
}

bool VrnDspDbObjectSceneClass::ComputeBBox(GMBBBoxStruct *Box, bool GeometryOnly)
{
    // The box starts inside out so that the first point replaces both limits. If no leaf counts,
    // it stays that way and the function returns false.
    for (int i = 0; i < 3; i++) {
        Box->Min[i] = VORN_INFNTY;
        Box->Max[i] = -VORN_INFNTY;
    }
    std::vector<VrnDspDbObjectClass *> Leaves, More;
    GeomRoot->CollectLeaves(Leaves);
    if (!GeometryOnly) {
        Cameras->CollectLeaves(More);
        Leaves.insert(Leaves.end(), More.begin(), More.end());
        // More is reused from the cameras. Whether or not the call empties it first, the result is
        // the same, because a leaf met twice does not change a minimum or maximum.
        Lights->CollectLeaves(More);
        Leaves.insert(Leaves.end(), More.begin(), More.end());
    }
    bool Any = false;
    for (VrnDspDbObjectClass *Leaf : Leaves) {
        // Without the tag the BBox values are not valid, so such a leaf must not widen the result.
        if (Leaf->Obj == nullptr || (Leaf->Obj->Tags & IP_OBJ_BBOX_TAG) == 0)
            continue;
        VrnMatType M;
        Leaf->GetObjectMatrix(M);
        // Both transformed corners go into both limits because a matrix can swap them: an x range
        // of 1 to 3 mirrored by -1 gives -1 and -3, so the old minimum becomes the maximum.
        for (const VrnPtType *Corner : {&Leaf->Obj->BBox[0], &Leaf->Obj->BBox[1]}) {
            VrnPtType p;
            MatMultPtby4by4(p, *Corner, M);
            for (int i = 0; i < 3; i++) {
                Box->Min[i] = std::min(Box->Min[i], p[i]);
                Box->Max[i] = std::max(Box->Max[i], p[i]);
            }
        }
        Any = true;
    }
    return Any;
}

/* ---- The scene block --------------------------------------------------- */

void VrnDspDbObjectSceneClass::Save(FILE *f, int Indent, int Mode)
{
    (void)Indent;
    LastSaveMode = Mode;
    // Must come before any line is written: the layout code, window texts, animations and camera
    // records below are all taken from Windows, which may be out of date until the host refreshes
    // it.
    VrnDspGetSceneHost()->GatherWindowsSetup(Windows);
    fprintf(f, "[OBJECT\n");
    if (IsActive)
        fprintf(f, "    [%s 1]\n", "IsActiveScene");
    fprintf(f, "    [%s %d]\n", "OGL_SETUP", Windows.LayoutCode);
    for (std::size_t i = 0; i < Windows.WinProps.size(); i++)
        fprintf(f, "    [%s_WIN_%d \"%s\"]\n", "OGL_WIN_PROPS", static_cast<int>(i), Windows.WinProps[i].c_str());
    // Bounded by both vectors, since their lengths are not tied together and the loop reads the
    // same index from each.
    for (std::size_t i = 0; i < Windows.WinProps.size() && i < Windows.WinAnimProps.size(); i++) {
        if (Windows.WinAnimProps[i] == nullptr)
            continue;
        fprintf(f, "    [%s_WIN_%d \"%s\"\n", "OGL_WIN_ANIM_PROPS", static_cast<int>(i), Windows.WinProps[i].c_str());
        IPPutObjectToFile2(f, Windows.WinAnimProps[i], 8);
        fprintf(f, "    ]\n");
    }
    if (!GridShadowHex.empty())
        fprintf(f, "    [%s \"%s\"]\n", "GRID_SHADOW_PROPS", GridShadowHex.c_str());
    for (std::size_t i = 0; i < Windows.Cameras.size(); i++) {
        // The record is written as the raw bytes of the struct, so changing the members or layout
        // of VrnDspCameraPropsStruct changes the file format. The encoded text is an array that
        // this loop has to release.
        char *Hex = VrnDspHexEncode(&Windows.Cameras[i], sizeof(VrnDspCameraPropsStruct));
        fprintf(f, "    [%s_WIN_%d \"%s\"]\n", "OGL_CAMERA_PROPS", static_cast<int>(i), Hex);
        delete[] Hex;
    }
    fprintf(f, "    [%s \"%s\"]\n", "WINDOWS_MANAGER_SETUP", Windows.WindowsManager.c_str());
    fprintf(f, "    [%s \"%s\"]\n", "OGL_MANAGER_SETUP", Windows.OglManager.c_str());
    fprintf(f, "    [%s \"%s\"]\n", "SCENE_NAME", SceneName.c_str());
    fprintf(f, "    [%s %d]\n", "HierItemExpanded", ItemExpanded ? 1 : 0);
    fprintf(f, "    %s\n\n", "TARVEX_SCENE");
    // The children are saved one by one instead of through GeomRoot, so the axes stay out of the
    // block. A scene that holds only axes writes no GEOMETRY block.
    std::vector<VrnDspDbObjectClass *> Geometry = OwnGeometry(GeomRoot);
    if (!Geometry.empty()) {
        fprintf(f, "    [OBJECT [%s %d] %s\n", "HierItemExpanded", GeomRootExpanded ? 1 : 0, "GEOMETRY");
        for (VrnDspDbObjectClass *Node : Geometry)
            Node->Save(f, 8, Mode);
        fprintf(f, "    ]\n\n");
    }
    if (Cameras->NumChildren() > 0) {
        fprintf(f, "    [OBJECT [%s %d] [%s %d] %s\n", "HierItemExpanded", CamerasExpanded ? 1 : 0, "invisible",
                VrnDspInvisibleNow(Cameras), "CAMERAS");
        Cameras->Save(f, 8, Mode);
        fprintf(f, "    ]\n\n");
    }
    if (Lights->NumChildren() > 0) {
        fprintf(f, "    [OBJECT [%s %d] [%s %d] %s\n", "HierItemExpanded", LightsExpanded ? 1 : 0, "invisible",
                VrnDspInvisibleNow(Lights), "LIGHT_SOURCES");
        Lights->Save(f, 8, Mode);
        fprintf(f, "    ]\n");
    }
    fprintf(f, "]\n");
}

/* ---- Display definitions ----------------------------------------------- */

void VrnDspDbObjectSceneClass::WriteDisplayDefsText(std::string &Text)
{
    // Assigns rather than appends, so whatever Text held is dropped. The reader looks for
    // "scene_ogl_obj_props" anywhere in this definition because of the "Def_" in front.
    Text = "\n#Def_Scene_OGL_OBJ_PROPS = \"" + VrnDspObjPropsText(CurrentProps) + "\";##\n";
    for (VrnDspDbObjectClass *Node : OwnGeometry(GeomRoot))
        WriteObjectDisplayDefs(Text, Node);
}

void VrnDspDbObjectSceneClass::WriteObjectDisplayDefs(std::string &Text, VrnDspDbObjectClass *Node)
{
    if (Node->Obj != nullptr) {
        std::string Name = Node->GetName();
        Text += "\n#" + Name + "_OGL_OBJ_PROPS = \"" + VrnDspObjPropsText(Node->CurrentProps) + "\";";
        // The invisible line goes before the closing "##", so the reader keeps it in the same
        // stored definition as the properties. Visible nodes write nothing, and a missing line
        // leaves the attribute unset on reading.
        if (!Node->CurrentProps.Visible.GetValue())
            Text += "\n#" + Name + "_invisible = TRUE;";
        Text += "##\n";
    }
    // A node without an object writes no definition of its own, but its children are still
    // visited.
    for (int i = 0; i < Node->NumChildren(); i++)
        WriteObjectDisplayDefs(Text, Node->Child(i));
}

void VrnDspDbObjectSceneClass::ReadDisplayDefsFromScript(const char *Path)
{
    // A null path becomes an empty one, which fails to open and ends in the return below.
    std::ifstream In(Path != nullptr ? Path : "", std::ios::binary);
    if (!In)
        return;
    std::stringstream Buf;
    Buf << In.rdbuf();
    // Lower-cases values as well as names, which is why the later searches and the comparison with
    // "true" use lower case.
    std::string Text = Lower(Buf.str());
    // Each pass erases text from the front up to or past the closing "##", so the loop ends. A
    // block with no opening '#' or no "##" stops the reading, and the definitions already stored
    // are kept.
    for (std::size_t At; (At = Text.find("ogl_obj_props")) != std::string::npos;) {
        /* The '#' opening the line: names carry '#' in their "_#" IDs. */
        std::size_t Line = Text.rfind("\n#", At);
        // The first block may begin at position 0 with no line break before it. This is also the
        // usual case after the erase below, which removes the line break in front of the next '#'.
        std::size_t Hash = Line != std::string::npos ? Line + 1 : (Text.compare(0, 1, "#") == 0 ? 0 : Line);
        if (Hash == std::string::npos)
            break;
        std::size_t End = Text.find("##", Hash);
        if (End == std::string::npos)
            break;
        DisplayDefs.push_back(Text.substr(Hash + 1, End - Hash - 1));
        // The 4 covers "##", its line break and the blank line's break that WriteObjectDisplayDefs
        // puts between blocks. The limit handles a file that ends right after "##".
        Text.erase(0, std::min(Text.size(), End + 4));
    }
}

void VrnDspDbObjectSceneClass::ApplyStoredDisplayDefs(IPObjectStruct *PObj)
{
    if (DisplayDefs.empty())
        return;
    // The trailing underscore closes the name, so "a" does not match a definition of "ab". An
    // object without a name gets the key "_".
    std::string Key = Lower(PObj == nullptr ? std::string("Scene_")
                                            : std::string(PObj->ObjName != nullptr ? PObj->ObjName : "") + "_");
    std::string PropKey = Key + "ogl_obj_props";
    /* An object's definition begins with its name, so "a" never takes "ba"'s. */
    auto It = std::find_if(DisplayDefs.begin(), DisplayDefs.end(), [&](const std::string &Def) {
        return PObj == nullptr ? Def.find(PropKey) != std::string::npos : Def.compare(0, PropKey.size(), PropKey) == 0;
    });
    if (It == DisplayDefs.end())
        return;
    // Copied before the erase, which invalidates the iterator. Removing the entry is what makes a
    // definition serve one object only; a second object of the same name needs a second entry.
    std::string Def = *It;
    DisplayDefs.erase(It);
    std::size_t P = Def.find(PropKey);
    if (P == std::string::npos || P + PropKey.size() + 4 > Def.size())
        return;
    // The 4 skips the text ' = "' after the key. For "cube_ogl_obj_props" the key is 18 characters
    // long, so the value begins at 22 and runs to the next quote, or to the end if there is none.
    std::size_t Start = P + PropKey.size() + 4;
    std::size_t Quote = Def.find('"', Start);
    std::string Value = Def.substr(Start, Quote == std::string::npos ? std::string::npos : Quote - Start);
    // The scene has no object to carry attributes, so its text is applied to its properties
    // directly. Objects get the text as an attribute instead.
    if (PObj == nullptr) {
        ApplyStoredProps(Value.c_str(), nullptr);
        return;
    }
    AttrIDSetObjectStrAttrib(PObj, VRN_DSP_ATTR_PROPS_TEXT, Value.c_str());
    std::string HiddenKey = Key + "invisible";
    std::size_t H = Def.find(HiddenKey);
    if (H != std::string::npos && H + HiddenKey.size() + 3 <= Def.size()) {
        // The 3 skips " = ", as this value is not quoted. It is read up to the semicolon, and only
        // exactly "true" hides the object.
        std::size_t VStart = H + HiddenKey.size() + 3;
        std::size_t Semi = Def.find(';', VStart);
        if (Def.compare(VStart, Semi == std::string::npos ? std::string::npos : Semi - VStart, "true") == 0)
            AttrIDSetObjectIntAttrib(PObj, VRN_DSP_ATTR_INVISIBLE, 1);
    }
    if (IP_IS_OLST_OBJ(PObj))
        for (IPObjectStruct *Member : VrnDspListMembers(PObj))
            ApplyStoredDisplayDefs(Member);
}

void VrnDspDbObjectSceneClass::DetachFromGeometryRoot(VrnDspDbObjectClass *Node)
{
    // Only direct children of the geometry root are accepted; a null, deeper or foreign node
    // leaves the scene unchanged.
    bool Found = false;
    for (int i = 0; i < GeomRoot->NumChildren() && !Found; i++)
        Found = GeomRoot->Child(i) == Node;
    if (!Found)
        return;
    if (Node->Obj != nullptr) {
        std::vector<VrnDspDbObjectClass *> Leaves;
        Node->CollectLeaves(Leaves);
        // The leaves leave the dependency records while the node is still linked into the tree;
        // Unlink comes last.
        for (VrnDspDbObjectClass *Leaf : Leaves)
            Leaf->RemoveFromDependencies();
    }
    Node->Unlink();
}
