/* Interactive work written into the active scene's script, the script
 * command of a committed modelling function, and the views' highlight of
 * the object named under the pointer. */
#include <string>

#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlr.h"
#include "vorn/mat_lib.h"

namespace {

bool HasObject(const VrnDspDbObjectClass *Node)
{
    return Node != nullptr && Node -> Obj != nullptr;
}

bool OwnMatrixMoves(const VrnDspDbObjectClass *Node)
{
    return !MatIsUnitMatrix(Node -> Matrix, 1e-12);
}

/* The window echoes go to: the active scene's, with script generation on. */
VrnDspWxTextEditWindowClass *EchoWindow(const VrnDspFrameClass *F, const VrnDspConfigPropsStruct &Cfg)
{
    return Cfg.GenerateScriptCode != 0 ? F -> ActiveInputWindow() : nullptr;
}

} // namespace

void VrnDspFrameClass::EchoRenameToScript(const char *OldName, const char *NewName)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr)
        W -> RenameInScript(OldName, NewName);
}

void VrnDspFrameClass::EchoResetToScript(VrnDspDbObjectClass *Node)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr && HasObject(Node))
        W -> RemoveMatrixStatement(Node -> GetName());
}

void VrnDspFrameClass::EchoObjectMatrix(VrnDspDbObjectClass *Node)
{
    VrnMatType Mat;
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec);
        W != nullptr && HasObject(Node) && Node -> GetObjectMatrix(Mat))
        W -> WriteObjectMatrix(Node -> GetName(), Mat);
}

void VrnDspFrameClass::HighlightNameInScript(VrnDspDbObjectClass *Node, int ColourIndex)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr && HasObject(Node))
        W -> HighlightName(Node -> GetName(), ColourIndex);
}

void VrnDspFrameClass::EchoDeleteToScript(const char *Name)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr)
        W -> DeleteObjectFromScript(Name);
}

void VrnDspFrameClass::EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec);
        W != nullptr && HasObject(Source) && HasObject(Pasted))
        W -> WriteAssignment(Pasted -> GetName(), Source -> GetName());
}

void VrnDspFrameClass::ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *FI, int InterpId)
{
    std::string Result = FI != nullptr && FI -> ResultName != nullptr ? FI -> ResultName : "";
    VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec);
    if (W == nullptr)
        return;
    VrnMdlrClass::GenScriptCommand(FI, FuncId);
    std::string Command = VrnMdlrClass::TakeSIText();
    if (Command.empty())
        return;
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(FuncId);
    W -> WriteFunctionStatement(Result.empty() ? nullptr : Result.c_str(),
                                F != nullptr && F -> ToolTip != nullptr ? F -> ToolTip : "", Command.c_str());
    for (VrnDspDbObjectSceneClass *S : DB -> Scenes) {
        VrnDspDbObjectClass *Node = Result.empty() ? nullptr : S -> FindObjectByName(Result.c_str(), false);
        if (Node == nullptr)
            continue;
        bool Moves = OwnMatrixMoves(Node);
        for (int i = 0; i < Node -> NumChildren() && !Moves; i++)
            Moves = OwnMatrixMoves(Node -> Child(i));
        if (Moves)
            EchoObjectMatrix(Node);
        break;
    }
    TarvexInterpExecuteText((Command + ";").c_str(), InterpId);
}

void VrnDspFrameClass::HighlightObject(VrnDspDbObjectClass *Node, int ColourIndex)
{
    if (OglWindows.empty() || Node == DB -> Highlighted)
        return;
    if (Node != nullptr) {
        int Type = Node -> Obj != nullptr ? Node -> Obj -> ObjType : -1;
        /* Bit t - 1 of the mask: kernel type t may be picked. */
        bool Selectable = Type < 1 || Type > 32 || (ConfigRec.PickGeomTypes & (1u << (Type - 1))) != 0;
        if (!Selectable || Node -> CurrentProps.IgnrHglt.GetValue())
            return;
    }
    if (DB -> Highlighted != nullptr)
        DB -> Highlighted -> HighlightState = 0;
    DB -> Highlighted = Node;
    if (Node != nullptr)
        Node -> HighlightState = ColourIndex;
    RefreshAll();
}
