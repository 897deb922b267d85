/*
 * Defines the load option dialogs for STL, OBJ, IGES and NC files. Each constructor takes a
 * reference to its format's part of the current load record, binds one widget per field, arranges
 * them in a grid and hands that to FinishFrame with a reset action. The check-box dialogs share
 * CheckGrid, while the NC dialog builds a grid of its own for its number fields. The widgets and
 * the reset action go on using the record after the constructor ends.
 */
#include "VrnDspWxDlgLoadParams.h"

#include "VrnDspFileFormats.h"

namespace {

const char *const RescaleLabel = "Rescale [0,1]^3", *const RescaleTip = "Check to scale object.";

/* Rows x 3 cells filled row by row: a box, a 35-pixel spacer, a box (NULL  */
/* leaves the cell empty).                                                   */
wxFlexGridSizer *CheckGrid(int Rows, std::initializer_list<wxWindow *> Boxes)
{
    // Three columns, with gaps of 15 pixels between rows and 5 between columns. A row takes two
    // entries of Boxes, so the list may hold at most 2 * Rows of them.
    auto *Grid = new wxFlexGridSizer(Rows, 3, 15, 5);
    int i = 0;
    for (wxWindow *Box : Boxes) {
        // Each second entry gets the spacer in front of it. Four boxes give box, spacer, box, then
        // again box, spacer, box: six cells, which fills a grid of two rows.
        if (i++ % 2 == 1)
            Grid->Add(35, 0);
        if (Box != nullptr)
            Grid->Add(Box);
        else
            Grid->Add(35, 0);
    }
    return Grid;
}

} // namespace

VrnDspWxDlgLoadSTLFileParamsClass::VrnDspWxDlgLoadSTLFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("Loading STL File Parameters")
{
    // R refers to the record itself, not to a copy. The reset action captures it by reference and
    // stays valid after the constructor, because the capture leads to the record and not to a
    // local object.
    VrnDspLoadSTLFileParamsStruct &R = VrnDspLoadParamsCurrent().STL;
    // Ids count from 0 in each of these dialogs. That causes no clash between dialogs, since the
    // handlers are bound to the dialog that owns the box.
    FlipNormalsCtrl = Check(0, "Flip Normals", "Check to flip all vertex/plane normal in the geometry.", R.FlipNormals);
    BinaryFileCtrl = Check(1, "Binary File", "Check to enable load of a binary STL file.", R.BinaryFile);
    EndianSwapCtrl = Check(2, "Endian Swap", "Check to enable Endian swap in read binary words.", R.EndianSwap);
    RescaleCtrl = Check(3, RescaleLabel, RescaleTip, R.Rescale);
    // The reset action assigns the whole structure in place. The fields keep their addresses, so
    // the bindings still point at them when the widgets are refreshed.
    FinishFrame("Loading STL File Parameters", "A dialog for loading STL file parameters.",
                CheckGrid(2, {FlipNormalsCtrl, BinaryFileCtrl, EndianSwapCtrl, RescaleCtrl}),
                "Click to set load STL file parameters.", "Click to cancel load STL file parameters.", wxALL,
                [&R] { R = VrnDspLoadParamsDefaults().STL; });
}

VrnDspWxDlgLoadOBJFileParamsClass::VrnDspWxDlgLoadOBJFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("Loading OBJ File Parameters")
{
    VrnDspLoadOBJFileParamsStruct &R = VrnDspLoadParamsCurrent().OBJ;
    ForceNormalSmoothingCtrl =
        Check(0, "ForceNormal \nSmoothing", "Check to force normal smoothing and computation of vertex normals.",
              R.ForceNormalSmoothing);
    IgnoreFullTransparencyCtrl =
        Check(1, "Ignore Full \nTransparency", "Check to ignore full transparency request.", R.IgnoreFullTransparency);
    RescaleCtrl = Check(2, RescaleLabel, RescaleTip, R.Rescale);
    // Three boxes with one spacer take four of the six cells, so "Rescale [0,1]^3" stands alone at
    // the start of the second row.
    FinishFrame("Loading OBJ File Parameters", "A dialog for loading OBJ file parameters.",
                CheckGrid(2, {ForceNormalSmoothingCtrl, IgnoreFullTransparencyCtrl, RescaleCtrl}),
                "Click to set load OBJ file parameters.", "Click to cancel load OBJ file parameters.", wxALL,
                [&R] { R = VrnDspLoadParamsDefaults().OBJ; });
}

VrnDspWxDlgLoadIGESFileParamsClass::VrnDspWxDlgLoadIGESFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("Loading IGES File Parameters")
{
    VrnDspLoadIGESFileParamsStruct &R = VrnDspLoadParamsCurrent().IGES;
    ClipTrimmedSrfsCtrl =
        Check(0, "Clip Trimmed Surfaces", "Check to clip oaded trimmed surfaces domain to the untrimmed zones.",
              R.ClipTrimmedSrfs);
    DumpAllCtrl = Check(1, "Dump All", "Check to dump all read geometry, including dependent geometry.", R.DumpAll);
    IgnoreGroupingCtrl = Check(2, "Ignore Grouping", "Check to ignore geometry grouping.", R.IgnoreGrouping);
    ConvertApproxCtrl = Check(3, "Convert Approx", "Check to convert approx.", R.ConvertApprox);
    RescaleCtrl = Check(4, RescaleLabel, RescaleTip, R.Rescale);
    // The closing null evens out the five boxes: six entries and three spacers fill all nine cells
    // of the three rows.
    FinishFrame(
        "Loading IGES File Parameters", "A dialog for loading IGES file parameters.",
        CheckGrid(3, {ClipTrimmedSrfsCtrl, DumpAllCtrl, IgnoreGroupingCtrl, ConvertApproxCtrl, RescaleCtrl, nullptr}),
        "Click to set load IGES file parameters.", "Click to cancel load IGES file parameters settings.", wxALL,
        [&R] { R = VrnDspLoadParamsDefaults().IGES; });
}

VrnDspWxDlgLoadNCFileParamsClass::VrnDspWxDlgLoadNCFileParamsClass()
    : VrnDspWxDlgFormatParamsClass("Loading NC File Parameters")
{
    VrnDspLoadNCFileParamsStruct &R = VrnDspLoadParamsCurrent().NC;
    // Value is a reference, so Real receives the record's own field. The Rows array may vanish
    // with the constructor while the handlers keep writing to the right place.
    struct RowStruct {
        const char *Label, *Tip;
        double &Value;
    } Rows[3] = {{"Default Feed Rate: ", "Feed rate to use during cutting motion.", R.FeedRate},
                 {"Default Spindle Speed: ", "Sets the Default Spindle Speed.", R.SpindleSpeed},
                 {"Default Tool Number: ", "Sets the Default Tool Number.", R.ToolNumber}};
    // Addresses of the members, so that the loop can set them by index. The order has to match
    // Rows, or a member would point at the widget of another field.
    VrnDspWxRealSpinCtrlClass **Fields[3] = {&FeedRateCtrl, &SpindleSpeedCtrl, &ToolNumberCtrl};
    wxStaticText *Labels[3];
    for (int i = 0; i < 3; i++) {
        // The label and its field share one tooltip, and the loop index doubles as the field's id.
        // The range passed to Real starts at 1e-05, so zero and negative numbers lie outside it
        // for all three values.
        Labels[i] = Label(Rows[i].Label, Rows[i].Tip);
        *Fields[i] = Real(i, Rows[i].Tip, Rows[i].Value, 1e-05, 1e30, 0.1, 1.0);
    }
    // The check boxes continue with ids 3 to 5, because 0 to 2 belong to the number fields above.
    ArcCentersRelativeCtrl =
        Check(3, "Arc Centers Relative", "Check to enable Arc centers relative.", R.ArcCentersRelative);
    RescaleCtrl = Check(4, RescaleLabel, RescaleTip, R.Rescale);
    ReverseZCtrl = Check(5, "Reverse Z", "Check to flip +Z with -Z, having a revised Z machine.", R.ReverseZ);
    wxCheckBox *Boxes[3] = {ArcCentersRelativeCtrl, RescaleCtrl, ReverseZCtrl};
    // Each pass of the loop below adds four cells: label, number field, spacer, check box. Three
    // passes fill the 3 x 4 grid exactly; a cell left out would shift everything after it.
    auto *Grid = new wxFlexGridSizer(3, 4, 15, 5);
    for (int i = 0; i < 3; i++) {
        Grid->Add(Labels[i], 0, wxALIGN_CENTER_VERTICAL);
        Grid->Add(*Fields[i]);
        Grid->Add(35, 0);
        Grid->Add(Boxes[i], 0, wxALIGN_CENTER_VERTICAL);
    }
    // Comes last because it ends in Finish, which shows the record in the widgets bound above.
    FinishFrame("Loading NC File Parameters", "A dialog for loading NC file parameters.", Grid,
                "Click to save load NC file parameters.", "Click to cancel load NC file parameters.", wxALL,
                [&R] { R = VrnDspLoadParamsDefaults().NC; });
}
