/*
 * Builds the save option forms for STL, OBJ, NC and MSH, all by the same steps. A constructor
 * takes a reference to its format's current record, creates controls tied to the fields, arranges
 * them in a grid, and passes the grid to FinishFrame with a function that copies the default
 * record over the current one. The grids are filled row by row, so the order of the Add calls,
 * spacers included, fixes each control's place. No enabling hooks are set here, so the options do
 * not switch each other on or off.
 */
#include "VrnDspWxDlgSaveParams.h"

#include "VrnDspFileFormats.h"

VrnDspWxDlgSaveSTLFileParamsClass::VrnDspWxDlgSaveSTLFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("Saving STL File Parameters")
{
    // R has to be a reference: with a copy, the controls and the reset below would work on a local
    // that is gone when the constructor returns.
    VrnDspSaveSTLFileParamsStruct &R = VrnDspSaveParamsCurrent().STL;
    MultipleObjectsCtrl = Check(0, "Multiple Objects",
                                "Check to save each object in a separated STL file\n\t(Using based name and running "
                                "numeric index)\nUncheck to save all objects in one STL file.",
                                R.MultipleObjects);
    RegularTrianglesCtrl = Check(1, "Regular Triangles",
                                 "Check to force regularity of the triangles,\neliminating all T junctions in the "
                                 "input, if any.",
                                 R.RegularTriangles);
    ReverseOrientationCtrl =
        Check(2, "Reverse Orientation", "Check to reverse the orientation (inside/outside) of all polygons.",
              R.ReverseOrientation);
    // Two rows of three columns, the middle one being a 35 pixel gap. The first three cells fill
    // row one, so "Reverse Orientation" lands under "Multiple Objects".
    auto *Grid = new wxFlexGridSizer(2, 3, 15, 5);
    Grid->Add(MultipleObjectsCtrl);
    Grid->Add(35, 0);
    Grid->Add(RegularTrianglesCtrl);
    Grid->Add(ReverseOrientationCtrl);
    // Capturing R by reference outlives the constructor because R itself refers to the shared
    // record, not to a local object. The assignment replaces the whole record, so a field added
    // later is reset without a change here.
    FinishFrame("Saving STL File Parameters", "A dialog for saving STL file parameters.", Grid,
                "Click to set save STL file parameters.", "Click to cancel save STL file parameters.", wxTOP | wxBOTTOM,
                [&R] { R = VrnDspSaveParamsDefaults().STL; });
}

VrnDspWxDlgSaveOBJFileParamsClass::VrnDspWxDlgSaveOBJFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("Saving OBJ File Parameters")
{
    VrnDspSaveOBJFileParamsStruct &R = VrnDspSaveParamsCurrent().OBJ;
    UniqueVerticesCtrl = Check(0, "Unique Vertices",
                               "Check to preprocess the input geometry to vertex array,\nmaking sure it has unique "
                               "vertices.",
                               R.UniqueVertices);
    SaveAsPolygonsCtrl = Check(1, "Save As Polygons",
                               "Check to save geometry as polygons,\nUncheck to save as surfaces.", R.SaveAsPolygons);
    // One row is enough here: two boxes with the gap between them.
    auto *Grid = new wxFlexGridSizer(1, 3, 15, 5);
    Grid->Add(UniqueVerticesCtrl);
    Grid->Add(35, 0);
    Grid->Add(SaveAsPolygonsCtrl);
    FinishFrame("Saving OBJFile Parameters", "A dialog for saving OBJ file parameters.", Grid,
                "Click to set save OBJ file parameters.", "Click to cancel save OBJ file parameters.", wxALL,
                [&R] { R = VrnDspSaveParamsDefaults().OBJ; });
}

VrnDspWxDlgSaveNCFileParamsClass::VrnDspWxDlgSaveNCFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("NC File Parameters")
{
    VrnDspSaveNCFileParamsStruct &R = VrnDspSaveParamsCurrent().NC;
    // Each row ties a label and tip to a field of the record, with its lower limit and its small
    // and large steps. The member Value is a reference, so the control built from the row reaches
    // the record's field and not the table, which is gone after the constructor. A minimum of 1e-5
    // keeps the two gaps and two rates above zero, while the retract level starts at -1e30 since a
    // Z height may be negative.
    const struct {
        const char *Label, *Tip;
        double &Value;
        double Min, Small, Large;
    } Reals[5] = {
        {"XY bridge gap: ", "Maximal XY distance to skip forcing a bridge at retract level.", R.XYBridgeGap, 1e-5, 0.1,
         1.0},
        {"Feed rate: ", "Feed rate to use during cutting motion.", R.FeedRate, 1e-5, 0.01, 0.1},
        {"Z bridge gap: ", "Maximal Z distance to skip forcing a bridge at retract level.", R.ZBridgeGap, 1e-5, 0.1,
         1.0},
        {"Bridge Relative \nFeed rate: ",
         "Relative (to cutting feedrate) feed rate\nwhile moving from one tool path to anotehr without bridging.",
         R.BridgeRelFeedRate, 1e-5, 0.01, 0.1},
        {"Retract Z Level: ", "Z retraction level for fre (non cutting) motion.", R.RetractZLevel, -1e30, 0.1, 1.0},
    };
    wxStaticText *Labels[5];
    // The index serves as table row, place in RealCtrls and control id together. The reals thus
    // take ids 0 to 4, and the controls after them go on from 5; a sixth row would collide with
    // "Reverse Z" unless those ids move up.
    for (int i = 0; i < 5; i++) {
        Labels[i] = Label(Reals[i].Label, Reals[i].Tip);
        RealCtrls[i] = Real(i, Reals[i].Tip, Reals[i].Value, Reals[i].Min, 1e30, Reals[i].Small, Reals[i].Large);
    }
    ReverseZCtrl = Check(5, "Reverse Z", "Check to flip +Z with -Z, having a revised Z machine.", R.ReverseZ);
    RetractUpFastCtrl =
        Check(6, "Retract Up Fast", "Check to enable fast retractions in the up direction.", R.RetractUpFast);
    const char *UnitsTip = "Selects between either milemeter or inches units.";
    const char *OutputTip = "Selects between CNC machining, CNC laser cutting, or 3D printing.";
    UnitsCtrl = Choice(7, {"milimeter", "inches"}, UnitsTip, R.Units);
    OutputTypeCtrl = Choice(8, {"CNC machining", "Laser cutting", "3D Printing"}, OutputTip, R.OutputType);

    // Five columns: label, field, gap, label, field. A check box takes the place of the second
    // label, and its row then needs a spacer in the fifth cell.
    auto *Grid = new wxFlexGridSizer(5, 5, 15, 5);
    const int Middle = wxALIGN_CENTER_VERTICAL;
    Grid->Add(Labels[0], 0, Middle);
    Grid->Add(RealCtrls[0]);
    Grid->Add(35, 0);
    Grid->Add(Labels[1], 0, Middle);
    Grid->Add(RealCtrls[1]);
    Grid->Add(Labels[2], 0, Middle);
    Grid->Add(RealCtrls[2], 0, Middle);
    Grid->Add(35, 0);
    Grid->Add(Labels[3], 0, Middle);
    Grid->Add(RealCtrls[3], 0, Middle);
    Grid->Add(Labels[4], 0, Middle);
    Grid->Add(RealCtrls[4]);
    Grid->Add(35, 0);
    Grid->Add(ReverseZCtrl, 0, Middle);
    // Closes the third row. Without it the "Units: " label would slip into the last column and
    // every later cell would shift by one.
    Grid->Add(35, 0);
    Grid->Add(Label("Units: ", UnitsTip), 0, Middle);
    Grid->Add(UnitsCtrl);
    Grid->Add(35, 0);
    Grid->Add(RetractUpFastCtrl, 0, Middle);
    // Closes the fourth row in the same way, so the output type starts the fifth, whose last three
    // cells stay empty.
    Grid->Add(35, 0);
    Grid->Add(Label("Output Type: ", OutputTip), 0, Middle);
    Grid->Add(OutputTypeCtrl);
    FinishFrame("Saving NC File Parameters", "A dialog for saving NC file parameters.", Grid,
                "Click to save NC file parameters.", "Click to cancel save NC file parameters.", wxTOP | wxBOTTOM,
                [&R] { R = VrnDspSaveParamsDefaults().NC; });
}

VrnDspWxDlgSaveMSHFileParamsClass::VrnDspWxDlgSaveMSHFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("MSH File Parameters")
{
    VrnDspSaveMSHFileParamsStruct &R = VrnDspSaveParamsCurrent().MSH;
    const char *SamplesTip = "Number of UVWSamples to sample, in UVW.  At least 2.";
    const char *ToleranceTip = "Tolerance of equality.";
    SamplesCtrl = Spin(0, SamplesTip, R.UVWSamples, 1, 100);
    // The lower limit of 1e-5 keeps the tolerance above zero, so the form cannot ask for exact
    // equality.
    ToleranceCtrl = Real(1, ToleranceTip, R.Tolerance, 1e-5, 1e30, 0, 1.0);
    MixedElementsCtrl = Check(2, "Mixed Elements", "Check for mixing elements.", R.MixedElements);
    QuadsCtrl =
        Check(3, "Quads",
              "Check for dividing surfaces to quads, Uncheck or dividing surfaces to two triangles per quad.", R.Quads);
    // Four columns: label, field, gap, check box. Samples and "Mixed Elements" share the first
    // row, the tolerance and "Quads" the second.
    auto *Grid = new wxFlexGridSizer(2, 4, 15, 1);
    Grid->Add(Label("UVW Samples: ", SamplesTip), 0, wxALIGN_CENTER_VERTICAL);
    Grid->Add(SamplesCtrl);
    Grid->Add(35, 0);
    Grid->Add(MixedElementsCtrl, 0, wxALIGN_CENTER_VERTICAL);
    Grid->Add(Label("Tolerance of equality: ", ToleranceTip), 0, wxALIGN_CENTER_VERTICAL);
    Grid->Add(ToleranceCtrl);
    Grid->Add(35, 0);
    Grid->Add(QuadsCtrl, 0, wxALIGN_CENTER_VERTICAL);
    // As in the other forms, the reset copies the complete default record into the current one,
    // leaving the defaults themselves unchanged.
    FinishFrame("Saving MSH File Parameters", "A dialog for saving MSH file parameters.", Grid,
                "Click to save MSH file parameters.", "Click to cancel save MSH file parameters.", wxTOP | wxBOTTOM,
                [&R] { R = VrnDspSaveParamsDefaults().MSH; });
}
