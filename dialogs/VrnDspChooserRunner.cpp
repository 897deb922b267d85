#include "VrnDspChooserRunner.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "VrnDspPlatform.h"
#include "VrnDspWxDlg.h"

namespace {

class ToolkitRunnerClass : public VrnDspChooserRunnerClass {
public:
    int Run(wxDialog &Chooser) override
    {
        if (VrnDspNonInteractive()) {
            VrnDspNonInteractiveNote(VrnDspDlgNarrow(Chooser.GetTitle()).c_str(), "");
            return wxID_CANCEL;
        }
        return Chooser.ShowModal();
    }

    wxString SelectedFile(const wxFileDialog &Chooser) override { return Chooser.GetCurrentlySelectedFilename(); }

    wxArrayString ChosenFiles(const wxFileDialog &Chooser) override
    {
        wxArrayString Paths;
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

VrnDspChooserRunnerClass *VrnDspSetChooserRunner(VrnDspChooserRunnerClass *Runner)
{
    VrnDspChooserRunnerClass *Old = GlblRunner;
    GlblRunner = Runner != nullptr ? Runner : &GlblToolkitRunner;
    return Old;
}
