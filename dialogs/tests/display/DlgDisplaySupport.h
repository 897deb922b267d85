/* What the dialog tests share: the stand-in for the native GTK choosers   */
/* (TarvexTestChoosers.h), a stand-in window that carries the chooser's    */
/* "File Options" panel, and the option records put back to their defaults. */
#ifndef DLG_DISPLAY_SUPPORT_H
#define DLG_DISPLAY_SUPPORT_H

#include "TarvexTestChoosers.h"
#include "TarvexTestGui.h"
#include "VrnDspFileFormats.h"
#include "VrnDspWxDlgFile.h"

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
