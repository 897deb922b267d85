/* A stand-in for the user at the toolkit's own choosers, for the GUI      */
/* tests: the choosers are handed to it instead of being shown.             */
#ifndef TARVEX_TEST_CHOOSERS_H
#define TARVEX_TEST_CHOOSERS_H

#include <functional>

#include <wx/choicdlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/richtext/richtextsymboldlg.h>

#include "VrnDspChooserRunner.h"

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

#endif /* TARVEX_TEST_CHOOSERS_H */
