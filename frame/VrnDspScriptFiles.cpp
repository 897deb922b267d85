/* Script files of the input windows: loading one into a new window,
 * writing the selected window's script, and the commands that choose the
 * files. */
#include <cstdio>
#include <fstream>

#include <wx/filedlg.h>

#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspBsLog.h"
#include "VrnDspFrame.h"
#include "VrnDspInterpRegistry.h"
#include "VrnDspPlatform.h"
#include "VrnDspWxDlgSearch.h"
#include "VrnDspWxTextEditWindow.h"

namespace {

/* A toolkit file chooser; a run without a user cancels it. */
bool ChooseFile(wxWindow *Parent, const char *Title, const wxString &Filter, long Style, std::string *Path)
{
    // Without a user the title goes to stderr, which shows which chooser was asked for, and *Path
    // stays untouched, as it does on a cancel.
    if (VrnDspNonInteractive()) {
        std::fprintf(stderr, "%s\n", Title);
        return false;
    }
    wxFileDialog Dialog(Parent, Title, wxEmptyString, wxEmptyString, Filter, Style);
    if (Dialog.ShowModal() != wxID_OK)
        return false;
    // The choice is handed on as UTF-8 with forward slashes: "C:\work\a.vrn" becomes
    // "C:/work/a.vrn".
    std::string Chosen = Dialog.GetPath().utf8_str().data();
    for (char &c : Chosen)
        if (c == '\\')
            c = '/';
    *Path = Chosen;
    return true;
}

} // namespace

// Opens the page first and loads the text into it. With script generation on, the script also gets
// a scene of its own, made active and given the display definitions stored in the file before the
// script is run, so that execution starts with that scene active.
bool VrnDspFrameClass::LoadScriptFile(const char *Path, bool Execute)
{
    VrnDspWxTextEditWindowClass *W = NewInputWindow(Path, -1);
    if (W == nullptr)
        return false;
    wxBusyCursor Wait;
    if (!W->LoadFile(Path)) {
        // The page was made before the file was read, so a failed load has to take it away again.
        CloseInputPage(W);
        TarvexLogErrPrintf("Failed to load script file \"%s\".\n", Path);
        return false;
    }
    TarvexLogInfoPrintf("Loaded script file \"%s\".\n", Path);
    if (ConfigRec.GenScriptCode != 0) {
        std::string Base = VrnDspPathBaseName(Path);
        // The last argument is false because the script's input window already exists; CreateScene
        // would otherwise open a second one. An empty base name is passed as null.
        if (VrnDspDbObjectSceneClass *Scene = CreateScene(Base.empty() ? nullptr : Base.c_str(), true, -1, false)) {
            SetActiveScene(Scene);
            Scene->ReadDisplayDefsFromScript(Path);
            Scene->ApplyStoredDisplayDefs(nullptr);
        }
    }
    if (Execute)
        W->ExecuteInMode(VrnDspWxTextEditWindowClass::MODE_ALL);
    return true;
}

// Writes the selected page as an include line, the window's text and the active scene's display
// definitions, in that order. The definitions at the end are what LoadScriptFile reads back into a
// scene.
bool VrnDspFrameClass::SaveScriptFile(const char *Path)
{
    int Page = InputNotebook != nullptr ? InputNotebook->GetSelection() : wxNOT_FOUND;
    auto *W = Page == wxNOT_FOUND
                  ? nullptr
                  : dynamic_cast<VrnDspWxTextEditWindowClass *>(InputNotebook->GetPage(static_cast<size_t>(Page)));
    if (W == nullptr || Path == nullptr) {
        TarvexLogErrPrintf("Failed to save script file \"%s\".\n", Path != nullptr ? Path : "");
        return false;
    }
    /* The include line names the start file below its first folder. */
    size_t Slash = StartFileName.find('/');
    // "scripts/lib/start.vrn" gives "lib/start.vrn"; a name without a slash is used whole.
    std::string Include = Slash == std::string::npos ? StartFileName : StartFileName.substr(Slash + 1);
    std::string Defs;
    if (DB->ActiveScene != nullptr)
        DB->ActiveScene->WriteDisplayDefsText(Defs);
    std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
    Out << "include(\"" << Include << "\");\n" << W->GetValue().utf8_str().data() << Defs;
    // Closing before the test flushes the buffer, so a write that fails only then, as on a full
    // disk, is also reported and the window is not marked as saved.
    Out.close();
    if (!Out) {
        TarvexLogErrPrintf("Failed to save script file \"%s\".\n", Path);
        return false;
    }
    W->SetSaved(true);
    return true;
}

void VrnDspFrameClass::OnSaveScriptFileAs()
{
    std::string Path;
    if (ChooseFile(this, "Please choose a file name to save script at",
                   "Vorn Script files (*.vrn)|*.vrn|All files (*.*)|*.*",
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR, &Path)) {
        wxBusyCursor Wait;
        SaveScriptFile(Path.c_str());
    }
}

// The page's title doubles as the file name. Marks are stripped first: both "part.vrn*" and
// "part.vrn (2)*" give "part.vrn".
void VrnDspFrameClass::OnSaveScriptFile()
{
    int Page = InputNotebook != nullptr ? InputNotebook->GetSelection() : wxNOT_FOUND;
    if (Page == wxNOT_FOUND) {
        TarvexLogErrPrintf("Failed to save script file.\n");
        return;
    }
    wxString Title = InputNotebook->GetPageText(static_cast<size_t>(Page));
    if (Title.EndsWith("*"))
        Title.RemoveLast();
    if (int Paren = Title.Find(" ("); Paren != wxNOT_FOUND)
        Title = Title.Left(static_cast<size_t>(Paren));
    // A title without a dot is taken as a page with no file yet, so the user is asked for a name.
    if (Title.Find('.') == wxNOT_FOUND) {
        OnSaveScriptFileAs();
        return;
    }
    std::string Path = Title.utf8_str().data();
    std::string Ask = "Are you sure you want to overwrite the existing file:\n" + Path + " ?";
    if (VrnDspMessageBox(Ask.c_str(), "Attention!", wxYES_NO | wxICON_QUESTION, this) == wxYES) {
        wxBusyCursor Wait;
        SaveScriptFile(Path.c_str());
    }
}

void VrnDspFrameClass::OnLoadScriptFile()
{
    wxString Filter;
    if (ConfigRec.InterpType == 1)
        Filter = "Vorn script files (*.vrn)|*.vrn|All files (*.*)|*.*";
    else if (const VrnDspInterpStruct *I = FindInterp(ConfigRec.InterpType); I != nullptr) {
        // The registry's extension has to bring its own dot, as only the star is added: name "Foo"
        // and extension ".foo" give "Foo script files (*.foo)|*.foo". An interpreter not found
        // leaves the filter empty.
        wxString Name = wxString::FromUTF8(I->Name != nullptr ? I->Name : "");
        wxString Ext = wxString::FromUTF8(I->Extension != nullptr ? I->Extension : "");
        Filter = Name + " script files (*" + Ext + ")|*" + Ext + "|All files (*.*)|*.*";
    }
    std::string Path;
    if (!ChooseFile(this, "Please choose a script file name to load from", Filter,
                    wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR, &Path))
        return;
    bool Execute = VrnDspMessageBox("Do you want to execute this script file after loading it?", "Attention!",
                                    wxYES_NO | wxICON_QUESTION, this) == wxYES;
    LoadScriptFile(Path.c_str(), Execute);
}

void VrnDspFrameClass::ShowSearchDialog(VrnDspWxTextEditWindowClass *Window, bool Replace)
{
    if (Replace)
        VrnDspTextWindowReplace(Window);
    else
        VrnDspTextWindowFind(Window);
}
