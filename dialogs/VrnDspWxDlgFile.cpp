/*
 * Ties the toolkit's file chooser to an extra panel that leads to the format option dialogs. The
 * constructor registers a creator function, the toolkit calls it with the chooser as parent, and
 * the panel keeps that pointer so that it can write the chooser's FormatParams. Path queries go
 * through the chooser runner and come out with forward slashes; GetFormatParams passes the first
 * of them on to refresh the same pair.
 */
#include "VrnDspWxDlgFile.h"

#include <memory>

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/sizer.h>

#include "VrnDspBsLog.h"
#include "VrnDspChooserRunner.h"
#include "VrnDspFileFormats.h"
#include "VrnDspWxDlg.h"
#include "VrnDspWxDlgFormatParams.h"
#include "VrnDspWxDlgMessages.h"

namespace {

wxWindow *CreateFileOptions(wxWindow *Parent)
{
    // If Parent is not this chooser class, the cast gives null. The button still appears then, but
    // OnFileOptions returns at once.
    return new VrnDspWxDlgCustomFileDialogClass(Parent, dynamic_cast<VrnDspWxDlgFileClass *>(Parent));
}

wxString Slashed(wxString Path)
{
    Path.Replace("\\", "/");
    return Path;
}

} // namespace

VrnDspWxDlgFileClass::VrnDspWxDlgFileClass(wxWindow *Parent, const char *Message, const char *Wildcard, long Style,
                                           const char *DefaultDir, const char *DefaultFile)
    : wxFileDialog(Parent, VrnDspDlgText(Message), VrnDspDlgText(DefaultDir), VrnDspDlgText(DefaultFile),
                   VrnDspDlgText(Wildcard), Style, wxDefaultPosition, wxDefaultSize, "filedlg")
{
    /* The GTK chooser names itself; the name is ours. */
    SetName("filedlg");
    CentreOnParent(wxBOTH);
    // The creator is a plain function and can carry no state, so the chooser reaches the panel
    // only as the Parent argument.
    SetExtraControlCreator(&CreateFileOptions);
}

int VrnDspWxDlgFileClass::Run()
{
    return VrnDspChooserRunner().Run(*this);
}

wxArrayString VrnDspWxDlgFileClass::GetPathsSlashed() const
{
    wxArrayString Paths = VrnDspChooserRunner().ChosenFiles(*this);
    for (wxString &P : Paths)
        P = Slashed(P);
    return Paths;
}

wxString VrnDspWxDlgFileClass::GetPathSlashed() const
{
    wxArrayString Paths = GetPathsSlashed();
    return Paths.empty() ? wxString() : Paths[0];
}

VrnDspFileFormatParamsStruct *VrnDspWxDlgFileClass::GetFormatParams()
{
    // The pair is brought up to date on each call and its address is returned, so a caller that
    // keeps the pointer sees later changes too.
    VrnDspUpdateFormatParams(FormatParams, VrnDspDlgNarrow(GetPathSlashed()), GetWindowStyleFlag());
    return &FormatParams;
}

VrnDspWxDlgCustomFileDialogClass::VrnDspWxDlgCustomFileDialogClass(wxWindow *Parent, VrnDspWxDlgFileClass *Chooser)
    : wxPanel(Parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      Chooser(Chooser)
{
    auto *Row = new wxBoxSizer(wxHORIZONTAL);
    auto *Button = new wxButton(this, 0, "File Options");
    Row->Add(Button, 0, wxALIGN_CENTER | wxALL, wxSizerFlags::GetDefaultBorder());
    SetSizerAndFit(Row);
    Button->Bind(wxEVT_BUTTON, &VrnDspWxDlgCustomFileDialogClass::OnFileOptions, this);
}

void VrnDspWxDlgCustomFileDialogClass::OnFileOptions(wxCommandEvent &)
{
    if (Chooser == nullptr)
        return;
    const long Style = Chooser->GetWindowStyleFlag();
    std::string Name = VrnDspDlgNarrow(VrnDspChooserRunner().SelectedFile(*Chooser));
    size_t Slash = Name.find_last_of('/');
    // The dot is looked for only after the last slash, so a dot in a folder name does not count.
    // With "/a.b/part" the slash is at 4, the search starts at 5 and finds nothing, and the user
    // is asked for a type.
    if (Name.find('.', Slash == std::string::npos ? 0 : Slash + 1) == std::string::npos) {
        wxSingleChoiceDialog Types(wxGetTopLevelParent(this), "Please select a file type first", "File Type",
                                   VrnDspFileOptionTypes(Style));
        Types.SetSelection(0);
        if (VrnDspChooserRunner().Run(Types) != wxID_OK)
            return;
        // The chosen type text takes the place of the file name, so the extension lookup below
        // works the same way for both.
        Name = VrnDspDlgNarrow(Types.GetStringSelection());
    }
    VrnDspFileOptionsActionStruct Action = VrnDspFileOptionsFor(VrnDspFileExtension(Name), Style);
    // A message takes precedence: it is shown and no option dialog opens.
    if (!Action.Message.empty()) {
        VrnDspShowInfo(Action.Message.c_str());
        return;
    }
    if (!Action.Dialog)
        return;
    std::unique_ptr<VrnDspWxDlgFormatParamsClass> Options = VrnDspNewFormatParamsDialog(Action.Kind, Action.Save);
    bool Done = Options->ShowModal() == wxID_OK;
    // Only Ok changes the pair. Edits made in the option dialog are already in the record by then,
    // even after Cancel.
    if (Done)
        Chooser->FormatParams = {VrnDspFormatRecord(Action.Kind, Action.Save), Action.Kind};
    TarvexLogInfoPrintf("%s", VrnDspFileOptionsReport(Action.Kind, Action.Save, Done).c_str());
}
