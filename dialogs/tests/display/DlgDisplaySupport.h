/* What the dialog tests share: the chooser runner that stands in for the  */
/* native GTK choosers, a stand-in window that carries the chooser's "File */
/* Options" panel, and the option records put back to their defaults.      */
#ifndef DLG_DISPLAY_SUPPORT_H
#define DLG_DISPLAY_SUPPORT_H

#include <functional>

#include <wx/choicdlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/richtext/richtextsymboldlg.h>

#include "TarvexTestGui.h"
#include "VrnDspChooserRunner.h"
#include "VrnDspFileFormats.h"
#include "VrnDspWxDlgFile.h"

/* Answers for the native choosers as a user would: what is selected while */
/* the chooser runs, what was chosen, and, per run, the chooser's result   */
/* (Answer may fill a font or colour chooser's data first). The toolkit's  */
/* own generic dialogs (the file-type choice, the symbol picker) run for   */
/* real.                                                                    */
class StandInRunnerClass : public VrnDspChooserRunnerClass {
public:
    wxString Selection, Directory;
    wxArrayString Files;
    std::function<int(wxDialog &)> Answer;
    int NativeRuns = 0;

    StandInRunnerClass() : Old(VrnDspSetChooserRunner(this)) {}
    ~StandInRunnerClass() override { VrnDspSetChooserRunner(Old); }

    int Run(wxDialog &Chooser) override
    {
        if (dynamic_cast<wxSingleChoiceDialog *>(&Chooser) != nullptr ||
            dynamic_cast<wxSymbolPickerDialog *>(&Chooser) != nullptr)
            return Chooser.ShowModal();
        NativeRuns++;
        return Answer ? Answer(Chooser) : wxID_CANCEL;
    }
    wxString SelectedFile(const wxFileDialog &) override { return Selection; }
    wxArrayString ChosenFiles(const wxFileDialog &) override { return Files; }
    wxString ChosenDirectory(const wxDirDialog &) override { return Directory; }

private:
    VrnDspChooserRunnerClass *Old;
};

/* The window in which a test's chooser shows its "File Options" panel.    */
class ChooserStandInClass : public wxDialog {
public:
    VrnDspWxDlgFileClass Chooser;
    VrnDspWxDlgCustomFileDialogClass *Panel;

    explicit ChooserStandInClass(long Style)
        : wxDialog(nullptr, wxID_ANY, "File chooser", wxPoint(100, 100), wxDefaultSize),
          Chooser(nullptr, "Please choose a geometry file name", "*.*", Style, "", ""),
          Panel(new VrnDspWxDlgCustomFileDialogClass(this, &Chooser))
    {
        Fit();
    }
    wxWindow *OptionsButton() { return tarvex_gui::Child<wxWindow>(Panel, "File Options"); }
};

/* Every test starts from the records' defaults.                           */
inline void ResetFormatRecords()
{
    VrnDspLoadParamsCurrent() = VrnDspLoadParamsDefaults();
    VrnDspSaveParamsCurrent() = VrnDspSaveParamsDefaults();
}

#endif /* DLG_DISPLAY_SUPPORT_H */
