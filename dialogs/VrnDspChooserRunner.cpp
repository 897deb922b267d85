/*
 * Holds the current chooser runner and the default one, which shows real dialogs. Callers fetch
 * the runner for each use, so a replacement takes effect at the next call. In a non-interactive
 * run the default notes the caption and answers Cancel, which callers handle like a user's
 * refusal.
 */
#include "VrnDspChooserRunner.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "VrnDspPlatform.h"
#include "VrnDspWxDlg.h"

namespace {

/* What a chooser says it is for: the GTK file and directory choosers keep */
/* their message apart from the window title, the colour chooser has none. */
wxString Caption(const wxDialog &Chooser)
{
    if (auto *File = dynamic_cast<const wxFileDialog *>(&Chooser); File != nullptr && !File->GetMessage().empty())
        return File->GetMessage();
    if (auto *Dir = dynamic_cast<const wxDirDialog *>(&Chooser); Dir != nullptr && !Dir->GetMessage().empty())
        return Dir->GetMessage();
    if (dynamic_cast<const wxColourDialog *>(&Chooser) != nullptr && Chooser.GetTitle().empty())
        return "Colour";
    return Chooser.GetTitle();
}

class ToolkitRunnerClass : public VrnDspChooserRunnerClass {
public:
    int Run(wxDialog &Chooser) override
    {
        if (VrnDspNonInteractive()) {
            VrnDspNonInteractiveNote(VrnDspDlgNarrow(Caption(Chooser)).c_str(), "");
            return wxID_CANCEL;
        }
        return Chooser.ShowModal();
    }

    wxString SelectedFile(const wxFileDialog &Chooser) override { return Chooser.GetCurrentlySelectedFilename(); }

    wxArrayString ChosenFiles(const wxFileDialog &Chooser) override
    {
        wxArrayString Paths;
        // wxFileDialog supports GetPath only for a single choice; with wxFD_MULTIPLE the paths
        // must come from GetPaths.
        if (Chooser.HasFlag(wxFD_MULTIPLE))
            Chooser.GetPaths(Paths);
        else
            Paths.Add(Chooser.GetPath());
        return Paths;
    }

    wxString ChosenDirectory(const wxDirDialog &Chooser) override { return Chooser.GetPath(); }
} GlblToolkitRunner;

VrnDspChooserRunnerClass *GlblRunner = &GlblToolkitRunner;

} // namespace

VrnDspChooserRunnerClass &VrnDspChooserRunner()
{
    return *GlblRunner;
}

// The runner is kept as a bare pointer and not owned, so it must outlive its installation. Passing
// the returned pointer back in restores the earlier state.
VrnDspChooserRunnerClass *VrnDspSetChooserRunner(VrnDspChooserRunnerClass *Runner)
{
    VrnDspChooserRunnerClass *Old = GlblRunner;
    GlblRunner = Runner != nullptr ? Runner : &GlblToolkitRunner;
    return Old;
}
