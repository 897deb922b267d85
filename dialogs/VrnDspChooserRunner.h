/*****************************************************************************
* How the toolkit's own modal dialogs are run: the native GTK choosers      *
* (file, directory, font, colour), the symbol picker and the file-type      *
* choice. They run their own loops that no test can drive on a virtual      *
* display, so every caller runs them through the installed runner. The     *
* program's runner shows them; in a non-interactive run it prints the       *
* caption and answers Cancel without showing anything. A test installs a    *
* runner that answers as a user would (a test's runner that shows a         *
* chooser of its own must hand back what was chosen the same way).          *
*****************************************************************************/
#ifndef VRN_DSP_CHOOSER_RUNNER_H
#define VRN_DSP_CHOOSER_RUNNER_H

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxFileDialog;
class wxDirDialog;

class VrnDspChooserRunnerClass {
public:
    virtual ~VrnDspChooserRunnerClass() = default;
    /* Runs Chooser modally: 5100 when the user chose. Font and colour      */
    /* choosers hand the choice back in their data, the symbol picker in    */
    /* its symbol and font, the file-type choice in its selection.          */
    virtual int Run(wxDialog &Chooser) = 0;
    /* The file name selected in a running file chooser ("" when none).    */
    virtual wxString SelectedFile(const wxFileDialog &Chooser) = 0;
    /* After a run that returned 5100: the chosen file (all of them for a  */
    /* chooser of several) and the chosen directory.                        */
    virtual wxArrayString ChosenFiles(const wxFileDialog &Chooser) = 0;
    virtual wxString ChosenDirectory(const wxDirDialog &Chooser) = 0;
};

VrnDspChooserRunnerClass &VrnDspChooserRunner();
/* Installs Runner (NULL: the program's own); returns the previous one.    */
VrnDspChooserRunnerClass *VrnDspSetChooserRunner(VrnDspChooserRunnerClass *Runner);

#endif /* VRN_DSP_CHOOSER_RUNNER_H */
