/* The file commands of the main window: geometry and scene files, the    */
/* numbered backup, recent files, view matrices, pictures of a view and   */
/* printing. The database, the views and the configuration do the work.  */
#include <cmath>
#include <cstring>

#include <sys/stat.h>
#include <wx/print.h>

#include "GrOglWindow.h"
#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspFileFormats.h"
#include "VrnDspPlatform.h"
#include "VrnDspConfig.h"
#include "VrnDspFrame.h"
#include "VrnDspSaveTarget.h"
#include "VrnDspSceneHost.h"
#include "VrnDspWxDlgFile.h"
#include "VrnDspWxDlgMessages.h"
#include "vorn/ip_files.h"

namespace {

// Menu commands are carried from a file chooser to the database or to the focused view. Loading
// and saving geometry go through one shared method each, and the commands in front of them differ
// only in the arguments they pass. Format options are worked out from the path of each file before
// the database gets them. Matrices, pictures and printing work on the focused view. A cancelled
// chooser ends its command without a message.
const char *const GeometryLoadFilter =
    "All Geometry files|*.ttd;*.vtd;*.vbd;*.igs;*.iges;*.obj;*.nc;*.cnc;*.gcode;*.stl;*.bstl|Tarvex text files "
    "(*.ttd)|*.ttd|Vorn text files (*.vtd)|*.vtd|Vorn binary files (*.vbd)|*.vbd|IGES files (*.ig{e}s)|*.igs;*.iges|"
    "OBJ files (*.obj)|*.obj|CNC files (*.(c)nc)|*.nc;*.cnc;*.gcode|STL files (*.stl)|*.stl|STL binary files "
    "(*.bstl)|*.bstl|All files (*.*)|*.*";
// The order of the entries matters: SaveGeometryFileAs hands this string and the index of the
// chosen entry to VrnDspSaveTargetOf, so both must refer to the string the chooser showed.
const char *const SceneSaveFilter =
    "Tarvex text files (*.ttd)|*.ttd|Vorn text files (*.vtd)|*.vtd|IGES files (*.igs)|*.igs|IGES files "
    "(*.iges)|*.iges|STL files (*.stl)|*.stl|OBJ files (*.obj)|*.obj|MSH files (*.msh)|*.msh|PS files "
    "(*.ps)|*.ps|EPS files (*.eps)|*.eps|VRML 2.0 files (*.wrl)|*.wrl|CNC files (*.nc)|*.nc|CNC files "
    "(*.gcode)|*.gcode";
// Offered when no single scene is given; saving all scenes is limited to these two text formats.
const char *const AllScenesSaveFilter = "Tarvex text files (*.ttd)|*.ttd|Vorn text files (*.vtd)|*.vtd";
const char *const MatrixFilter = "Vorn Matrix file (*.vmd)|*.vmd|All files (*.*)|*.*";
const char *const ImageFilter =
    "BMP file (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg|PNG file (*.png)|*.png|PCX file (*.pcx)|*.pcx|PNM file "
    "(*.pnm)|*.pnm|TIFF file (*.tiff)|*.tiff|XPM file (*.xpm)|*.xpm|ICON file (*.ico)|*.ico|Cursor file "
    "(*.cur)|*.cur|All files (*.*)|*.*";
const char *const NoViewText = "No focused graphic window was found to print.\n";

/* The wait cursor on the main window for one command.                     */
struct WaitCursor {
    wxWindow *Window;
    explicit WaitCursor(wxWindow *w) : Window(w) { Window->SetCursor(wxCursor(wxCURSOR_WAIT)); }
    // Runs on every way out of the scope, early returns included. It sets the arrow, not the
    // cursor that was there before.
    ~WaitCursor() { Window->SetCursor(wxCursor(wxCURSOR_ARROW)); }
};

/* A single-file save chooser; the chosen path, "" when cancelled.        */
std::string ChooseSavePath(wxWindow *Parent, const char *Title, const char *Filter, bool Prompt)
{
    long Style = wxFD_SAVE | wxFD_CHANGE_DIR | (Prompt ? wxFD_OVERWRITE_PROMPT : 0);
    VrnDspWxDlgFileClass Chooser(Parent, Title, Filter, Style, "", "");
    if (Chooser.Run() != wxID_OK)
        return "";
    // The string is built before the temporary buffer goes; handing out the bare pointer would
    // leave it dangling.
    return Chooser.GetPathSlashed().utf8_str().data();
}

/* The picture of a view on one page, scaled uniformly to fill it.        */
class ViewPrintoutClass : public wxPrintout {
public:
    ViewPrintoutClass(VrnDspFrameClass *Frame, gr::OglWindow *View)
        : wxPrintout("Printing..."), Frame(Frame), View(View)
    {
    }
    bool HasPage(int Page) override { return Page == 1; }
    void GetPageInfo(int *MinPage, int *MaxPage, int *FromPage, int *ToPage) override
    {
        *MinPage = *MaxPage = *FromPage = *ToPage = 1;
    }
    // A bad printer context or an empty picture returns false, which ends the print job and keeps
    // a zero w or h away from the divisions below.
    bool OnPrintPage(int) override
    {
        wxDC *Printer = GetDC();
        if (Printer == nullptr || !Printer->IsOk())
            return false;
        wxSize Page = Printer->GetSize();
        // Redraws first, so that the pixels read back show the current state.
        Frame->RefreshAll();
        int w = 0, h = 0;
        std::vector<unsigned char> Px = View->ReadPixels(&w, &h);
        if (w <= 0 || h <= 0)
            return false;
        // The last argument leaves the buffer with Px: the image neither copies nor frees it, so
        // Px must outlive Picture. wxImage expects w * h * 3 bytes.
        wxImage Picture(w, h, Px.data(), true);
        // Mirror(false) swaps top and bottom, since OpenGL delivers the bottom row first and
        // wxWidgets draws from the top.
        wxBitmap Bitmap(Picture.Mirror(false));
        // The smaller ratio keeps the whole picture on the page. A 1500 x 1000 view on a 3000 x
        // 4000 page gives min(2, 4) = 2 and covers 3000 x 2000 from the upper left corner.
        double Scale = std::min(static_cast<double>(Page.GetWidth()) / w, static_cast<double>(Page.GetHeight()) / h);
        Printer->SetUserScale(Scale, Scale);
        Printer->DrawBitmap(Bitmap, 0, 0);
        return true;
    }

private:
    VrnDspFrameClass *Frame;
    gr::OglWindow *View;
};

} // namespace

void VrnDspFrameClass::LoadGeometryFiles(bool IntoNewScene)
{
    VrnDspWxDlgFileClass Chooser(this, "Please choose a geometry file name to load from", GeometryLoadFilter,
                                 wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR | wxFD_MULTIPLE, "", "");
    if (Chooser.Run() != wxID_OK)
        return;
    for (const wxString &Chosen : Chooser.GetPathsSlashed()) {
        std::string Path = Chosen.utf8_str().data();
        /* Each file takes its own format's options.                       */
        VrnDspFileFormatParamsStruct Options = Chooser.FormatParams;
        VrnDspUpdateFormatParams(Options, Path, Chooser.GetWindowStyleFlag());
        WaitCursor Wait(this);
        DB->LoadScenesFile(Path.c_str(), 2, IntoNewScene ? 1 : 0, nullptr, 0, &Options);
        if (VrnDspGlblConfig != nullptr)
            VrnDspGlblConfig->AddRecentFile(Path.c_str());
    }
}

void VrnDspFrameClass::OnLoadGeomFile()
{
    LoadGeometryFiles(false);
}

void VrnDspFrameClass::OnLoadGeomFileToNewScene()
{
    LoadGeometryFiles(true);
}

// A null Scene stands for all scenes and also selects the shorter filter. The same filter string
// must serve the chooser and the lookup of the file type.
void VrnDspFrameClass::SaveGeometryFileAs(const char *Title, VrnDspDbObjectClass *Scene)
{
    bool WithObjects = Scene != nullptr;
    const char *Filter = WithObjects ? SceneSaveFilter : AllScenesSaveFilter;
    VrnDspWxDlgFileClass Chooser(this, Title, Filter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR, "", "");
    if (Chooser.Run() != wxID_OK)
        return;
    VrnDspSaveTargetStruct Target =
        VrnDspSaveTargetOf(Chooser.GetPathSlashed().utf8_str().data(), Filter, Chooser.GetFilterIndex());
    /* The chooser asked about the name as typed, not with the extension. */
    struct stat St;
    // Asks only when an extension was added and that file exists: "part" with the STL entry
    // becomes "part.stl", a name the chooser has not checked. Otherwise its own prompt has covered
    // the name.
    if (Target.Appended && stat(Target.Path.c_str(), &St) == 0 &&
        !VrnDspGetSceneHost()->Confirm({"Are you sure you want to overwrite the existing file:", Target.Path}))
        return;
    // The options follow the final path, extension included, not the name as typed.
    VrnDspUpdateFormatParams(Chooser.FormatParams, Target.Path, Chooser.GetWindowStyleFlag());
    WaitCursor Wait(this);
    DB->SaveToFile(Scene, Chooser.FormatParams.Params, Target.Path.c_str(), Target.Type);
}

void VrnDspFrameClass::OnSaveCrntSceneFileAs()
{
    SaveGeometryFileAs("Please choose a file name to save current scene at", DB->ActiveScene);
}

void VrnDspFrameClass::OnSaveAllScenesFileAs()
{
    SaveGeometryFileAs("Please choose a file name to save all scenes at", nullptr);
}

void VrnDspFrameClass::OnBackupGeomLastSave()
{
    DB->SaveLastObjectNumbered();
}

// Without a focused view the file is still read and true returned; no camera changes then.
bool VrnDspFrameClass::LoadViewMatrixFile(const char *Path)
{
    VrnMatType View, Proj;
    VrnBType HasProj = false;
    gr::OglWindow *Focused = FocusedWindow(true);
    if (Path == nullptr || !IPGetMatrixFile(Path, View, Proj, &HasProj) ||
        (Focused != nullptr && !VrnDspCameraFromViewMatrix(View, *Focused->Camera))) {
        TarvexLogErrPrintf("Loading Matrix Failed!\n");
        return false;
    }
    RefreshAll();
    return true;
}

bool VrnDspFrameClass::SaveViewMatrixFile(const char *Path)
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr || Path == nullptr)
        return false;
    VrnMatType ViewMat, ProjMat;
    gr::MatrixToVornMat(ViewMat, View->ComputeViewMatrix());
    bool Persp = View->WinProps.Persp.GetValue();
    // Only a perspective view fills ProjMat; the Persp flag given to the writer tells whether that
    // matrix holds anything.
    if (Persp)
        gr::MatrixToVornMat(ProjMat, View->ComputeProjectionMatrix());
    if (IPPutMatrixFile(Path, ViewMat, ProjMat, Persp))
        return true;
    TarvexLogErrPrintf("Failed to save matrix file \"%s\".\n", Path);
    return false;
}

void VrnDspFrameClass::OnLoadMatrix()
{
    VrnDspWxDlgFileClass Chooser(this, "Please choose a file name to load matrix from", MatrixFilter,
                                 wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, "", "");
    if (Chooser.Run() == wxID_OK)
        LoadViewMatrixFile(Chooser.GetPathSlashed().utf8_str().data());
}

void VrnDspFrameClass::OnSaveMatrix()
{
    // The relative name puts the file in the current working directory, which the wxFD_CHANGE_DIR
    // style of the choosers may have moved.
    SaveViewMatrixFile("matrix.vmd");
}

void VrnDspFrameClass::OnSaveMatrixAs()
{
    std::string Path = ChooseSavePath(this, "Please choose a file name to save matrix at", MatrixFilter, false);
    if (!Path.empty())
        SaveViewMatrixFile(Path.c_str());
}

void VrnDspFrameClass::OnTestScriptFiles()
{
    std::string Name = VrnDspMainCfg().TarvexTestScriptsFile;
    // When the search finds nothing, the configured name goes to the loader unchanged.
    const char *Found = searchpath(Name.c_str());
    LoadScriptFile(Found != nullptr ? Found : Name.c_str(), true);
}

void VrnDspFrameClass::OnSaveCrntWindowAsImage()
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr) {
        TarvexLogErrPrintf("%s", NoViewText);
        return;
    }
    std::string Path = ChooseSavePath(this, "Please choose a file name to load image from", ImageFilter, false);
    // An empty path means the chooser was cancelled, which is no error.
    if (!Path.empty() && !View->SaveImage(Path.c_str()))
        TarvexLogErrPrintf("Failed to save the picture of the view into \"%s\".\n", Path.c_str());
}

void VrnDspFrameClass::OnPrintCrntWindow()
{
    gr::OglWindow *View = FocusedWindow(true);
    if (View == nullptr) {
        TarvexLogErrPrintf("%s", NoViewText);
        return;
    }
    /* The toolkit's print dialog has no place in a run without a user.  */
    if (VrnDspNonInteractive()) {
        VrnDspNonInteractiveNote("Print", "");
        return;
    }
    /* The toolkit's print job shows its dialog and stands behind the     */
    /* printer context: a context taken from the dialog alone prints      */
    /* nothing here.                                                        */
    ViewPrintoutClass Printout(this, View);
    wxPrinter Printer;
    // Print also returns false when the user cancels; GetLastError tells that from a real failure,
    // so a cancelled job logs nothing.
    if (!Printer.Print(this, &Printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR)
        TarvexLogErrPrintf("Failed to print the picture of the view.\n");
}

void VrnDspFrameClass::LoadRecentFile(const char *Path)
{
    WaitCursor Wait(this);
    if (DB->LoadScenesFile(Path, 2, 0, nullptr, 0, nullptr))
        return;
    VrnDspWxDlgConfirmClass Ask("A recently loaded file was not found:", Path,
                                "Do you want to remove it from the list?", 0);
    if (Ask.ShowModal() == wxID_OK && VrnDspGlblConfig != nullptr)
        VrnDspGlblConfig->RemoveRecentFile(Path);
}

void VrnDspFrameClass::OnLoadRecentFiles(VrnDspActionValueStruct *Value)
{
    if (Value == nullptr || VrnDspGlblConfig == nullptr)
        return;
    // A query loads nothing: the address of the list, not its text, is copied bytewise into the
    // value buffer. The strings stay with the configuration.
    if (Value->Query) {
        char **List = VrnDspGlblConfig->RcntFiles;
        std::memcpy(Value->Value, &List, sizeof(List));
        return;
    }
    // One byte longer than the value and zeroed, so a path that fills the whole buffer still ends
    // in a null byte.
    char Path[sizeof(Value->Value) + 1] = {};
    std::memcpy(Path, Value->Value, sizeof(Value->Value));
    if (*Path != 0)
        LoadRecentFile(Path);
}
