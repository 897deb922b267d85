/* The toolkit for a test program of the main window or its families of   */
/* windows, once per program, with the layers' services installed as the  */
/* program's start-up installs them.                                        */
#include <wx/image.h>
#include <wx/uiaction.h>

#include "TarvexBuiltins.h"
#include "TarvexInterp.h"
#include "TarvexTestGui.h"
#include "VrnDspInterpHooks.h"
#include "VrnMdlr.h"

namespace {

class MainWindowEnvironment : public tarvex_gui::WxEnvironment {
public:
    void SetUp() override
    {
        tarvex_gui::WxEnvironment::SetUp();
        if (testing::Test::HasFatalFailure())
            return;
        wxInitAllImageHandlers();
        /* The views take the focus when the pointer rests over them: it    */
        /* waits in the screen's far corner unless a test moves it.         */
        wxUIActionSimulator().MouseMove(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1);
        VrnDspInstallInterpHooks();
        VrnMdlrClass::InstallSceneServices();
        TarvexBuiltinsRegister();
        TarvexInterpRunStartFile();
    }
};

testing::Environment *const GlblMainWindowEnv = testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

} // namespace
