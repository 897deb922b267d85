/*
 * Checks what a node looks like after a trip through a file. Small curves, triangles and lines are
 * wrapped in a node, written by Save or ExportToFile to a temporary file, and read back or
 * searched for text that marks the format. A shift in x shows whether the matrix was stored beside
 * the geometry or worked into the coordinates. The last tests cover descriptions and printing,
 * attributes entered as text, and a node built from damaged stored attributes. Temporary files are
 * removed by the test that made them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "SceneFileSupport.h"
#include "VrnDspAttrIds.h"
#include "VrnDspFileFormatParams.h"
#include "VrnDspNodeFiles.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSettingsRecords.h"
#include "VrnDspSetKernelAttribute.h"
#include "vorn/attribut.h"
#include "vorn/cagd_prim.h"
#include "vorn/ip_files.h"
#include "vorn/ip_xfmt.h"
#include "vorn/ip_obj.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"

namespace {

// A line from the origin to (1, 2, 3), built from its end backwards because a vertex takes its
// successor when allocated. The start vertex is left at the zero coordinates it is allocated with.
IPObjectStruct *Segment(const char *Name)
{
    IPVertexStruct *V2 = IPAllocVertex2(nullptr);
    V2->Coord[0] = 1;
    V2->Coord[1] = 2;
    V2->Coord[2] = 3;
    IPVertexStruct *V1 = IPAllocVertex2(V2);
    IPObjectStruct *PObj = IPGenPOLYLINEObject(IPAllocPolygon(0, V1, nullptr));
    IPSetObjectName(PObj, Name);
    return PObj;
}

std::string TempPath(const char *Leaf)
{
    // The process ID keeps parallel test runs apart, while the same leaf gives the same path again
    // within one run, so a test can rebuild a path instead of storing it.
    return testing::TempDir() + "/scene_" + std::to_string(getpid()) + "_" + Leaf;
}

/* Saves the node in a mode and reads the file back as a node. */
VrnDspDbObjectClass *SaveAndLoad(VrnDspDbObjectClass *n, int Mode)
{
    std::string Path = TempPath(Mode == 2 ? "mode2.vtd" : "mode1.vtd");
    FILE *f = std::fopen(Path.c_str(), "w");
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // pointer; the check is followed by an explicit return instead.
    EXPECT_NE(f, nullptr);
    if (f == nullptr)
        return nullptr;
    n->Save(f, 0, Mode);
    // Closing flushes the buffered text; reading earlier could see a file cut short.
    std::fclose(f);
    const char *Files[] = {Path.c_str()};
    IPObjectStruct *Loaded = IPGetDataFiles(Files, 1, false, false);
    std::remove(Path.c_str());
    EXPECT_NE(Loaded, nullptr);
    // The loaded object goes into the new node, and the caller deletes that node. No ID is added
    // to the name, so it can be compared with the one saved.
    return Loaded != nullptr ? new VrnDspDbObjectClass(Loaded, VRN_DSP_KIND_GEOMETRY, nullptr, false, true) : nullptr;
}

// A node with one of everything that the saves treat differently: a matrix, display properties, a
// colour, a transparency and a user attribute. The caller deletes it.
VrnDspDbObjectClass *Translated()
{
    auto *n = new VrnDspDbObjectClass(Segment("Crv"), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnMatType T;
    MatGenMatTrans(10, 0, 0, T);
    n->SetMatrix(T, false);
    n->CurrentProps.RelPtSize.Value = 0.375;
    n->CurrentProps.FFaceClr.Value = VRN_DSP_RGB(9, 99, 199);
    n->CurrentProps.DrwPts.Value = 1;
    // Weight is a plain user attribute; mode 2 keeps it and mode 1 drops it.
    AttrSetObjectIntAttrib(n->Obj, "Weight", 4);
    n->CurrentProps.ObjTransp.Value = 0.5;
    // The properties above were written straight into the node, so they are pushed to the wrapped
    // object here; the transparency read back later comes from that attribute.
    n->SyncColorTranspWithKernel(true);
    return n;
}

} // namespace

using NodeFileTest = SceneTest;

// Mode 2 stores the matrix and the display properties beside the geometry, so the loaded node is
// displayed as before and can still be edited. The end point keeps x = 1 because the shift of 10
// stays in the matrix.
TEST_F(NodeFileTest, ModeTwoKeepsTheNodeWhole)
{
    VrnDspDbObjectClass *n = Translated();
    VrnDspDbObjectClass *Back = SaveAndLoad(n, 2);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(n->LastSaveMode, 2);
    EXPECT_EQ(Back->Obj->ObjType, IP_OBJ_POLY);
    EXPECT_TRUE(IP_IS_POLYLINE_OBJ(Back->Obj));
    EXPECT_STREQ(Back->GetName(true), "Crv");
    // Compared without a tolerance worth naming, so the numbers must be written with enough digits
    // to survive the text.
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            EXPECT_DOUBLE_EQ(Back->Matrix[i][j], n->Matrix[i][j]);
    EXPECT_DOUBLE_EQ(Back->CurrentProps.RelPtSize.Value, 0.375);
    EXPECT_EQ(Back->CurrentProps.FFaceClr.Value, VRN_DSP_RGB(9, 99, 199));
    EXPECT_TRUE(Back->CurrentProps.DrwPts.GetValue());
    // A freshly loaded node must not look edited, so its saved and current properties start out
    // equal.
    EXPECT_TRUE(Back->SavedProps.SameAs(Back->CurrentProps));
    EXPECT_EQ(AttrGetObjectIntAttrib(Back->Obj, "Weight"), 4);
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Back->Obj, VRN_DSP_ATTR_TRANSP), 0.5);
    /* The geometry itself is untouched. */
    EXPECT_DOUBLE_EQ(Back->Obj->U.Pl->PVertex->Pnext->Coord[0], 1);
    delete Back;
    delete n;
}

// Mode 1 works the matrix into the coordinates: x goes from 0 and 1 to 10 and 11. The matrix must
// then be left out of the file, or loading would shift the line a second time.
TEST_F(NodeFileTest, ModeOneBakesTheMatrixAndRestrictsAttributes)
{
    VrnDspDbObjectClass *n = Translated();
    VrnDspDbObjectClass *Back = SaveAndLoad(n, 1);
    ASSERT_NE(Back, nullptr);
    EXPECT_EQ(n->LastSaveMode, 1);
    EXPECT_STREQ(Back->GetName(true), "Crv");
    EXPECT_TRUE(MatIsUnitMatrix(Back->Matrix, 1e-12));
    const IPVertexStruct *V = Back->Obj->U.Pl->PVertex;
    EXPECT_DOUBLE_EQ(V->Coord[0], 10);
    EXPECT_DOUBLE_EQ(V->Pnext->Coord[0], 11);
    EXPECT_DOUBLE_EQ(V->Pnext->Coord[2], 3);
    // The bad-integer value is how the kernel reports an absent attribute.
    EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrGetObjectIntAttrib(Back->Obj, "Weight")));
    EXPECT_EQ(AttrIDGetObjectObjAttrib(Back->Obj, VRN_DSP_ATTR_OBJECT_MATRIX), nullptr);
    EXPECT_DOUBLE_EQ(AttrIDGetObjectRealAttrib(Back->Obj, VRN_DSP_ATTR_TRANSP), 0.5);
    /* Saving leaves the node's own object with all its attributes. */
    EXPECT_EQ(AttrGetObjectIntAttrib(n->Obj, "Weight"), 4);
    delete Back;
    delete n;
}

// A folder has no object of its own, so its children are written as the members of one list, and
// the mode is recorded on the folder and on both children.
TEST_F(NodeFileTest, FolderSavesItsChildrenAndRecordsTheMode)
{
    VrnDspDbObjectClass Folder(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    auto *a = new VrnDspDbObjectClass(Segment("A"), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    auto *b = new VrnDspDbObjectClass(Segment("B"), VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    Folder.AddChild(a, false);
    Folder.AddChild(b, false);
    std::string Path = TempPath("folder.vtd");
    FILE *f = std::fopen(Path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    Folder.Save(f, 2, 1);
    std::fclose(f);
    EXPECT_EQ(Folder.LastSaveMode, 1);
    EXPECT_EQ(a->LastSaveMode, 1);
    EXPECT_EQ(b->LastSaveMode, 1);
    const char *Files[] = {Path.c_str()};
    IPObjectStruct *Loaded = IPGetDataFiles(Files, 1, false, false);
    std::remove(Path.c_str());
    ASSERT_NE(Loaded, nullptr);
    ASSERT_EQ(Loaded->ObjType, IP_OBJ_LIST_OBJ);
    EXPECT_EQ(IPListObjectLength(Loaded), 2);
    // No node took this object over, so it is freed here.
    IPFreeObject(Loaded);

    // Differs from Folder in the fourth argument: without an object and not being a folder, it has
    // nothing to write and only leaves a message.
    VrnDspDbObjectClass Lonely(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    Lonely.Save(stdout, 0, 1);
    EXPECT_EQ(Sink.Count("Nothing to save, ignored.\n"), 1);
}

TEST_F(NodeFileTest, ExportChoosesTheFormatByExtension)
{
    // The extension is returned in the case it was written, but the format is chosen without
    // regard to case. A compression suffix is skipped, so Part.STL.gz counts as STL and m.Z has no
    // extension left. A dot in a directory name does not count either. A missing or unknown
    // extension selects the data format with its extension appended.
    struct {
        const char *Path, *Ext;
        VrnDspExportFormatType Format;
    } Cases[] = {{"a/b.c/Part.STL.gz", "STL", VRN_DSP_EXPORT_STL},
                 {"x.wrl", "wrl", VRN_DSP_EXPORT_VRML},
                 {"my.dir/noext", "???", VRN_DSP_EXPORT_DATA_APPEND},
                 {"a.xyz", "xyz", VRN_DSP_EXPORT_DATA_APPEND},
                 {"a.VTD", "VTD", VRN_DSP_EXPORT_DATA},
                 {"m.Z", "???", VRN_DSP_EXPORT_DATA_APPEND},
                 {"c.gcode", "gcode", VRN_DSP_EXPORT_GCODE},
                 {"p.iges", "iges", VRN_DSP_EXPORT_IGES}};
    for (auto &c : Cases) {
        EXPECT_EQ(VrnDspFileExtension(c.Path), c.Ext) << c.Path;
        EXPECT_EQ(VrnDspExportFormatOf(c.Path), c.Format) << c.Path;
    }
    // Codes start at 1100 and rise by 2 for each further dimension, with 1 added for the
    // projective kind: P3 is 1100 + 2 * 2 + 1 = 1105, and E15 is 1100 + 2 * 14 = 1128.
    for (auto [Code, Name] : {std::pair{1105, "P3"}, std::pair{1104, "E3"}, std::pair{1102, "E2"},
                              std::pair{1100, "E1"}, std::pair{1101, "P1"}, std::pair{1128, "E15"}})
        EXPECT_EQ(VrnDspPointTypeName(Code), Name) << Code;

    VrnDspDbObjectClass *n = Translated();
    std::string Plain = TempPath("exported"), Xyz = TempPath("cloud.xyz");
    ASSERT_TRUE(n->ExportToFile(Plain.c_str(), nullptr, 0));
    ASSERT_TRUE(n->ExportToFile(Xyz.c_str(), nullptr, 0));
    EXPECT_TRUE(Exists(Plain + ".vtd"));
    // An extension that is not known is kept and the data one is added after it, giving
    // cloud.xyz.vtd.
    EXPECT_TRUE(Exists(Xyz + ".vtd"));
    const std::string Written = Plain + ".vtd";
    const char *Files[] = {Written.c_str()};
    IPObjectStruct *Loaded = IPGetDataFiles(Files, 1, false, false);
    ASSERT_NE(Loaded, nullptr);
    // The export moves the points as mode 1 does, and it also writes the display properties as
    // text, which the next line looks for.
    EXPECT_DOUBLE_EQ(Loaded->U.Pl->PVertex->Coord[0], 10);
    EXPECT_NE(AttrIDGetObjectStrAttrib(Loaded, VRN_DSP_ATTR_PROPS_TEXT), nullptr);
    IPFreeObject(Loaded);
    /* The stored properties are taken off the node's object again. */
    EXPECT_EQ(AttrIDGetObjectStrAttrib(n->Obj, VRN_DSP_ATTR_PROPS_TEXT), nullptr);
    std::remove(Written.c_str());
    std::remove((Xyz + ".vtd").c_str());

    /* Exchange formats go through the kernel's writers, transformed alike. */
    {
        // Allocated from last to first, as each vertex needs its successor. The triangle has
        // corners (0, 0), (1, 0) and (0, 1), so after the shift its x range is 10 to 11.
        IPVertexStruct *V3 = IPAllocVertex2(nullptr), *V2 = IPAllocVertex2(V3), *V1 = IPAllocVertex2(V2);
        V2->Coord[0] = 1;
        V3->Coord[1] = 1;
        IPObjectStruct *Tri = IPGenPOLYObject(IPAllocPolygon(0, V1, nullptr));
        IPSetObjectName(Tri, "Tri");
        VrnDspDbObjectClass TriNode(Tri, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
        VrnMatType T;
        MatGenMatTrans(10, 0, 0, T);
        TriNode.SetMatrix(T, false);
        const std::string Stl = TempPath("p.stl");
        ASSERT_TRUE(TriNode.ExportToFile(Stl.c_str(), nullptr, 0));
        IPSTLLoadParamsStruct StlParams = IPSTLLoadDfltParams;
        IPObjectStruct *FromStl = IPSTLLoadFile(Stl.c_str(), &StlParams);
        ASSERT_NE(FromStl, nullptr);
        ASSERT_TRUE(IP_IS_POLY_OBJ(FromStl) && FromStl->U.Pl != nullptr);
        EXPECT_EQ(IPPolyListLen(FromStl->U.Pl), 1);
        double MinX = 1e30, MaxX = -1e30;
        IPVertexStruct *V = FromStl->U.Pl->PVertex;
        // Counting to three ends the walk even if the reader closes the vertex list into a ring.
        for (int i = 0; i < 3 && V != nullptr; i++, V = V->Pnext) {
            MinX = std::min(MinX, V->Coord[0]);
            MaxX = std::max(MaxX, V->Coord[0]);
        }
        EXPECT_NEAR(MinX, 10, 1e-5);
        EXPECT_NEAR(MaxX, 11, 1e-5);
        IPFreeObject(FromStl);
        std::remove(Stl.c_str());
    }
    EXPECT_FALSE(n->ExportToFile(nullptr, nullptr, 0));
    // A node marked as not to be saved is skipped, and that counts as success: the call returns
    // true although no file appears.
    n->SetSaveable(0, false);
    EXPECT_TRUE(n->ExportToFile(TempPath("skip.vtd").c_str(), nullptr, 0));
    EXPECT_FALSE(Exists(TempPath("skip.vtd")));
    delete n;

    VrnDspDbObjectClass Folder(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    // Refused before anything is written, with the name given repeated in the message.
    EXPECT_FALSE(Folder.ExportToFile("f.vtd", nullptr, 0));
    EXPECT_EQ(Sink.Count("Cannot export a hierarchy or a folder to \"f.vtd\"\n."), 1);
}

/* Every exchange format by extension, written through the kernel's writers */
/* with the node's matrix applied: each file holds its format's marker and  */
/* the moved geometry (read back where the kernel reads the format).        */
TEST_F(NodeFileTest, ExchangeExportsByExtension)
{
    // The inner call makes the last vertex and the outer one the first, giving a line from 0 to 1
    // along x.
    IPPolygonStruct *Pl = IPAllocPolygon(0, IPAllocVertex2(IPAllocVertex2(nullptr)), nullptr);
    Pl->PVertex->Coord[0] = 0;
    Pl->PVertex->Pnext->Coord[0] = 1;
    IPObjectStruct *Line = IPGenPOLYLINEObject(Pl);
    IPSetObjectName(Line, "Cut");
    VrnDspDbObjectClass Node(Line, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnMatType T;
    MatGenMatTrans(5, 0, 0, T);
    Node.SetMatrix(T, false);
    VrnDspSaveNCFileParamsStruct Inches;
    // Units 1 selects inches, which is G20 in G-code; with no record the output has G21,
    // millimetres.
    Inches.Units = 1;
    Inches.FeedRate = 33;
    // Options is an untyped pointer, so Kind has to tell which record it points to: 8 goes with
    // the NC record and 0 with none. The markers for .cnc and .gcode come from the values in
    // Inches, which shows that the record passed in was used.
    const struct {
        const char *Leaf;
        const void *Options;
        int Kind;
        const char *Marker;
    } Cases[] = {{"p.eps", nullptr, 0, "%!PS-Adobe"}, {"p.ps", nullptr, 0, "%!PS-Adobe"},
                 {"p.nc", nullptr, 0, "G21"},         {"p.cnc", &Inches, 8, "G20"},
                 {"p.gcode", &Inches, 8, "F33"},      {"p.igs", nullptr, 0, "S      1"},
                 {"p.wrl", nullptr, 0, "#VRML V2.0"}};
    for (const auto &C : Cases) {
        const std::string Path = TempPath(C.Leaf);
        ASSERT_TRUE(Node.ExportToFile(Path.c_str(), C.Options, C.Kind)) << C.Leaf;
        std::ifstream In(Path);
        std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        EXPECT_NE(Text.find(C.Marker), std::string::npos) << C.Leaf;
        std::remove(Path.c_str());
    }
    /* The IGES file reads back as the moved line. */
    const std::string Igs = TempPath("back.igs");
    ASSERT_TRUE(Node.ExportToFile(Igs.c_str(), nullptr, 0));
    IPIgesLoadParamsStruct P = IPIgesLoadDfltParams;
    IPObjectStruct *Back = IPIgesLoadFile(Igs.c_str(), &P);
    ASSERT_NE(Back, nullptr);
    GMBBBoxStruct Box;
    ASSERT_NE(GMBBComputeBboxObject(Back, &Box), nullptr);
    // The ends at 0 and 1 are moved by 5, so the box runs from 5 to 6.
    EXPECT_NEAR(Box.Min[0], 5, 1e-6);
    EXPECT_NEAR(Box.Max[0], 6, 1e-6);
    IPFreeObject(Back);
    std::remove(Igs.c_str());
}

/* An export without a record of its format reads the format's current    */
/* copy; G-code cuts curves within the configuration's subdivision tolerance. */
TEST_F(NodeFileTest, ExportsWithoutARecordUseTheCurrentCopy)
{
    CagdPtStruct Centre = {};
    // A circle of radius 10 about the origin, so a point's distance from the circle is just 10
    // less its distance from the origin.
    IPObjectStruct *Circle = IPGenCRVObject(BspCrvCreateCircle(&Centre, 10));
    IPSetObjectName(Circle, "Ring");
    VrnDspDbObjectClass Node(Circle, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    // A reference to settings shared by the whole program, so the feed rate set below is what the
    // export reads. Saved is a real copy, taken first and put back right after the export so that
    // other tests see the old values.
    VrnDspSaveNCFileParamsStruct &Current = VrnDspSaveParamsCurrent().NC;
    const VrnDspSaveNCFileParamsStruct Saved = Current;
    Current.FeedRate = 77;
    const std::string Path = TempPath("ring.nc");
    ASSERT_TRUE(Node.ExportToFile(Path.c_str(), nullptr, 0));
    Current = Saved;
    std::ifstream In(Path);
    std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    // The space and the line end are part of the search, so F770 or a longer word would not match.
    EXPECT_NE(Text.find(" F77\n"), std::string::npos) << Text;
    IPGcodeLoadParamsStruct Abs = {0, 0};
    IPObjectStruct *Back = IPNCGCodeLoadFile(Path.c_str(), &Abs);
    ASSERT_NE(Back, nullptr);
    const double Tol = VrnDspGetSceneHost()->ConfigProps()->TolSubdiv;
    int Chords = 0;
    for (const IPPolygonStruct *Pl = Back->U.Pl; Pl != nullptr; Pl = Pl->Pnext)
        for (const IPVertexStruct *V = Pl->PVertex; V != nullptr && V->Pnext != nullptr; V = V->Pnext) {
            const double *a = V->Coord, *b = V->Pnext->Coord;
            // Moves with an end off the circle, such as an approach to the start, are not chords
            // and are left out.
            if (std::hypot(a[0], a[1]) < 9.9 || std::hypot(b[0], b[1]) < 9.9)
                continue;
            Chords++;
            // A chord strays furthest from the circle at its midpoint, so 10 less the midpoint's
            // distance from the origin is the cutting error. A chord over 60 degrees would give 10
            // - 8.66 = 1.34. The small factor leaves room for rounding in the written digits.
            EXPECT_LT(10 - std::hypot((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), Tol * 1.0001);
        }
    // Without this the test would pass if every move had been skipped above.
    EXPECT_GT(Chords, 8);
    IPFreeObject(Back);
    std::remove(Path.c_str());
}

TEST_F(NodeFileTest, DescribeAndPrint)
{
    IPObjectStruct *List = IPGenListObject("Trio", nullptr, nullptr);
    for (int i = 0; i < 3; i++)
        IPListObjectAppend(List, IPGenPtObject("Pt", i, 0, 0, nullptr));
    VrnDspDbObjectClass Group(List, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    std::wstring Text = Group.Describe();
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(Text.rfind(L"Name: \"Trio\", Type: \"", 0), 0u);
    EXPECT_NE(Text.find(L"\n3 element(s) in list"), std::wstring::npos);
    VrnDspDbObjectClass Folder(nullptr, VRN_DSP_KIND_GEOMETRY, nullptr, true, true);
    EXPECT_TRUE(Folder.Describe().empty());

    VrnDspDbObjectClass *n = Translated();
    n->Print(2, false);
    // The two leading spaces come from the indent of 2, and the note about the matrix appears
    // because of the shift in x.
    EXPECT_EQ(Sink.Count("  GENERAL OBJECT \"Crv\" (1 items)\t(Contains non-unit object matrix):\n"), 1);
    n->Print(0, true);
    // The expected text ends after the first matrix entry, which a translation leaves at 1.
    EXPECT_EQ(Sink.Count("\tObject Matrix:\n\t\t    1.00000000"), 1);
    delete n;
}

TEST_F(NodeFileTest, AttributeEditingChecksTheText)
{
    IPObjectStruct *List = IPGenListObject("G", nullptr, nullptr);
    IPListObjectAppend(List, Segment("A"));
    IPListObjectAppend(List, Segment("B"));
    VrnDspDbObjectClass n(List, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    VrnDspDbObjectClass *Leaf = n.Child(0);
    // The update flag is cleared first, so finding it set later proves that the attribute call did
    // it.
    Leaf->CurrentProps.LstNeedsUpd.Value = 0;
    // The whole text must be a number; leading digits are not enough. A rejected value leaves the
    // update flag alone, so nothing is redrawn for it.
    VrnDspSetKernelAttribute(Leaf, "12abc", "Count", VRN_DSP_ATTR_TYPE_INT);
    EXPECT_EQ(Sink.Count("Cannot set integer attribute with non-integer value.\n"), 1);
    EXPECT_FALSE(Leaf->CurrentProps.LstNeedsUpd.GetValue());
    VrnDspSetKernelAttribute(Leaf, "12", "Count", VRN_DSP_ATTR_TYPE_INT);
    EXPECT_EQ(AttrGetObjectIntAttrib(Leaf->Obj, "Count"), 12);
    EXPECT_TRUE(Leaf->CurrentProps.LstNeedsUpd.GetValue());
    // Twenty digits do not fit any usual integer type; the text is refused with the same message
    // as a non-number, not clipped. Count adds up over the test, hence 2.
    VrnDspSetKernelAttribute(Leaf, "99999999999999999999", "Count", VRN_DSP_ATTR_TYPE_INT);
    EXPECT_EQ(Sink.Count("Cannot set integer attribute with non-integer value.\n"), 2);
    VrnDspSetKernelAttribute(Leaf, "1e-3", "Size", VRN_DSP_ATTR_TYPE_REAL);
    EXPECT_DOUBLE_EQ(AttrGetObjectRealAttrib(Leaf->Obj, "Size"), 0.001);
    VrnDspSetKernelAttribute(Leaf, "abc", "Size", VRN_DSP_ATTR_TYPE_REAL);
    EXPECT_EQ(Sink.Count("Cannot set float attribute with non-float value.\n"), 1);
    // The failed call leaves the value set before it in place.
    EXPECT_DOUBLE_EQ(AttrGetObjectRealAttrib(Leaf->Obj, "Size"), 0.001);
    VrnDspSetKernelAttribute(Leaf, "", "Count", 3);
    EXPECT_TRUE(VORN_ATTR_IS_BAD_INT(AttrGetObjectIntAttrib(Leaf->Obj, "Count")));
    VrnDspSetKernelAttribute(Leaf, "x", "Count", 3);
    EXPECT_EQ(Sink.Count("Cannot set unsupported attribute type.\n"), 1);

    std::string Long(20000, 'q');
    for (int i = 0; i < 2; i++)
        n.Child(i)->CurrentProps.LstNeedsUpd.Value = 0;
    // Set on a list, the attribute goes to the members, and each is flagged for an update. The
    // text of 20000 characters must arrive whole, so no fixed buffer may cut it.
    VrnDspSetKernelAttribute(&n, Long.c_str(), "MovieFile", VRN_DSP_ATTR_TYPE_STRING);
    for (int i = 0; i < 2; i++) {
        const char *s = AttrGetObjectStrAttrib(n.Child(i)->Obj, "MovieFile");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(Long, s);
        EXPECT_TRUE(n.Child(i)->CurrentProps.LstNeedsUpd.GetValue());
    }
}

TEST_F(NodeFileTest, MalformedStoredAttributesLeaveDefaults)
{
    // Each entry fails in its own way: a name without a value, an empty entry, a real number that
    // overflows, a colour with a bad third part, an integer beyond 32 bits, and an unknown name of
    // 100000 characters. The valid entry at the end must still be applied, so reading has to go on
    // past the bad ones.
    std::string Garbage =
        "Visible;;RelPtSize 1e999;FFaceClr 1,2,x;Shading 99999999999;" + std::string(100000, 'Z') + " 5;BBTransp 0.5";
    IPObjectStruct *PObj = Segment(std::string(4000, 'n').c_str());
    // The attributes are attached before the node exists because the constructor is what reads
    // them.
    AttrIDSetObjectStrAttrib(PObj, VRN_DSP_ATTR_PROPS_TEXT, Garbage.c_str());
    // These two attributes hold the wrong kind of object: a number where animations are expected,
    // and a string in place of the matrix. The node must check the type before use and keep the
    // unit matrix.
    AttrIDSetObjectObjAttrib(PObj, VRN_DSP_ATTR_ANIM_PROPS, IPGenNumObject("AnimProp", 3, nullptr), false);
    AttrIDSetObjectObjAttrib(PObj, VRN_DSP_ATTR_OBJECT_MATRIX, IPGenSTRObject("not a matrix"), false);
    AttrIDSetObjectStrAttrib(PObj, VRN_DSP_ATTR_BACK_COLOR, "12,abc");
    // Built without an object to give the values that the rejected entries must leave untouched.
    VrnDspOglObjPropsStruct Defaults(1, nullptr);
    VrnDspDbObjectClass n(PObj, VRN_DSP_KIND_GEOMETRY, nullptr, false, true);
    EXPECT_EQ(std::string(n.GetName(true)), std::string(4000, 'n'));
    EXPECT_TRUE(MatIsUnitMatrix(n.Matrix, 1e-15));
    EXPECT_DOUBLE_EQ(n.CurrentProps.RelPtSize.Value, Defaults.RelPtSize.Value);
    EXPECT_EQ(n.CurrentProps.FFaceClr.Value, Defaults.FFaceClr.Value);
    EXPECT_EQ(n.CurrentProps.Shading.Value, Defaults.Shading.Value);
    EXPECT_EQ(n.CurrentProps.BFaceClr.Value, Defaults.BFaceClr.Value);
    EXPECT_DOUBLE_EQ(n.CurrentProps.BBTransp.Value, 0.5);
    // The unknown name is reported once and in full, whatever its length.
    EXPECT_EQ(Sink.Count("Unknown property \"" + std::string(100000, 'Z') + "\" found and ignored.\n"), 1);
}
