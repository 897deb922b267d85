/* A test group that asks the host for each dialog a plug-in can ask for    */
/* (slots 90 and 125 to 133) and prints what came back.                    */
#include "TarvexMdlrDll.h"
#include "TarvexTestPlugin.h"

#include <cstdlib>

namespace {

// Each table entry runs one Ask function, which puts up its dialog through the host and prints a
// flag with the value that came back. AskAll goes through the name, confirm, file, real and point
// functions and asks the other dialogs inline. Text answers end in PrintText, which shows null as
// an empty string and then frees the text, so callers pass a malloc'd string or null and must not
// use it afterwards. TplugRegister hands the table to the host.
void PrintText(VrnMdlrFuncInfoClass *FI, const char *What, bool Ok, char *Text)
{
    TarvexMdlrDllPrintf(FI, 0, "%s %d [%s]\n", What, Ok ? 1 : 0, Text != nullptr ? Text : "");
    std::free(Text);
}

void AskName(VrnMdlrFuncInfoClass *FI)
{
    // This call has no separate success flag, so a null result stands for no answer.
    char *Name = TarvexMdlrDllPopupGetString(FI, "Name the part", "Part name: ");
    PrintText(FI, "name", Name != nullptr, Name);
}

void AskConfirm(VrnMdlrFuncInfoClass *FI)
{
    TarvexMdlrDllPrintf(FI, 0, "confirm %d\n",
                        TarvexMdlrDllGetAsyncInputConfirm(FI, "Confirm Clear", "Clear the whole part?"));
}

void AskReal(VrnMdlrFuncInfoClass *FI)
{
    double Radius = 2.5;
    bool Ok = TarvexMdlrDllGetAsyncInputReal(FI, "Fillet", "Radius: ", &Radius);
    TarvexMdlrDllPrintf(FI, 0, "real %d %g\n", Ok, Radius);
}

void AskPoint(VrnMdlrFuncInfoClass *FI)
{
    double P[3] = {1, 2, 3};
    bool Ok = TarvexMdlrDllGetAsyncInputPoint(FI, "Centre", "Centre: ", P);
    TarvexMdlrDllPrintf(FI, 0, "point %d %g %g %g\n", Ok, P[0], P[1], P[2]);
}

void AskFile(VrnMdlrFuncInfoClass *FI)
{
    char *Name = nullptr;
    bool Ok = TarvexMdlrDllGetAsyncInputFileName(FI, "Load Texture from....", "RE:PNG file (*.png)|*.png", &Name);
    PrintText(FI, "file", Ok, Name);
}

void AskAll(VrnMdlrFuncInfoClass *FI)
{
    AskName(FI);
    AskConfirm(FI);
    TarvexMdlrDllPrintf(FI, 0, "error %d\n", TarvexMdlrDllGetAsyncInputErrorMessage(FI, "The part has no faces."));
    char *Label = strdup("label");
    char *Edited = Label;
    bool Ok = TarvexMdlrDllGetAsyncInputString(FI, "Edit String Content", &Edited);
    PrintText(FI, "string", Ok, Edited);
    // PrintText has already freed Edited. If the host left the pointer alone, that was Label
    // itself and a second free would corrupt the heap; if it put in another string, Label is still
    // held and is released here.
    if (Edited != Label)
        std::free(Label);
    char *Dir = nullptr;
    Ok = TarvexMdlrDllGetAsyncInputDirectory(FI, "Output folder", &Dir);
    PrintText(FI, "directory", Ok, Dir);
    int Symbol = 0;
    char *Font = nullptr;
    Ok = TarvexMdlrDllGetAsyncInputSymbol(FI, &Symbol, &Font);
    PrintText(FI, "symbol", Ok, Font);
    AskFile(FI);
    AskReal(FI);
    AskPoint(FI);
    // -1 is no colour value, so a channel the host leaves unset shows up in the print.
    int R = -1, G = -1, B = -1;
    Ok = TarvexMdlrDllGetAsyncInputColor(FI, &R, &G, &B);
    TarvexMdlrDllPrintf(FI, 0, "colour %d %d %d %d\n", Ok, R, G, B);
}

using tarvex_plugin::Icon;

#define ASK_FUNC(Id, Label, Func)                                                                                      \
    {                                                                                                                  \
        0, Icon, Id, Label, Label, Label, Func, nullptr, 0x0, 0, 128, 0, 0, 2, {}, {}, {}, {}                          \
    }

VrnMdlrFuncTableStruct Funcs[] = {
    ASK_FUNC("VRN_MDLR_TEST_ASK_ALL", "Ask", AskAll),
    ASK_FUNC("VRN_MDLR_TEST_ASK_NAME", "AskName", AskName),
    ASK_FUNC("VRN_MDLR_TEST_ASK_CONFIRM", "AskConfirm", AskConfirm),
    ASK_FUNC("VRN_MDLR_TEST_ASK_REAL", "AskReal", AskReal),
    ASK_FUNC("VRN_MDLR_TEST_ASK_POINT", "AskPoint", AskPoint),
    ASK_FUNC("VRN_MDLR_TEST_ASK_FILE", "AskFile", AskFile),
};

} // namespace

// The asm label sets the exported symbol, whatever the C++ name is.
extern "C" __attribute__((visibility("default"))) bool TplugRegister() __asm__("_VrnMdlrDllRegister");
bool TplugRegister()
{
    return TarvexMdlrDllRegister(Funcs, sizeof Funcs / sizeof Funcs[0], "Test Dialogs Group", nullptr,
                                 VRN_MDLR_DLL_API_VERSION);
}
