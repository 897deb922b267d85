/* Interactive work written into the active scene's script, the script
 * command of a committed modelling function, and the views' highlight of
 * the object named under the pointer. */
#include <string>

#include "TarvexInterp.h"
#include "VrnDB.h"
#include "VrnDspDbObject.h"
#include "VrnDspFrame.h"
#include "VrnDspUniqueNames.h"
#include "VrnDspWxTextEditWindow.h"
#include "VrnMdlr.h"
#include "vorn/mat_lib.h"

namespace {

// Carries interactive work over into the active scene's script. The echo methods share one
// pattern: EchoWindow gives the target window, or null to drop the echo, ScriptName shortens the
// names, and the window does the rest. ReevaluateObjectGeometry goes further: it generates a
// command, writes it, adds the object's matrix where there is one, and finally runs the command.
// HighlightObject stands apart, keeping the one highlighted node in DB->Highlighted without
// needing a script window.
bool HasObject(const VrnDspDbObjectClass *Node)
{
    return Node != nullptr && Node->Obj != nullptr;
}

bool OwnMatrixMoves(const VrnDspDbObjectClass *Node)
{
    // The tolerance keeps rounding noise in a unit matrix from counting as a move.
    return !MatIsUnitMatrix(Node->Matrix, 1e-12);
}

/* Scripts name objects without the scene's unique-id part ("_#000012"). */
std::string ScriptName(const char *Name)
{
    // A null name becomes an empty one. The cut needs both the separator and an id that parses:
    // "Box_#000012" gives "Box", while a name whose id does not parse stays whole.
    std::string N = Name != nullptr ? Name : "";
    size_t Sep = N.find("_#");
    return Sep != std::string::npos && VrnDspParseUniqueId(N.c_str()) >= 0 ? N.substr(0, Sep) : N;
}

/* The window echoes go to: the active scene's, with script generation on. */
VrnDspWxTextEditWindowClass *EchoWindow(const VrnDspFrameClass *F, const VrnDspConfigPropsStruct &Cfg)
{
    return Cfg.GenScriptCode != 0 ? F->ActiveInputWindow() : nullptr;
}

} // namespace

void VrnDspFrameClass::EchoRenameToScript(const char *OldName, const char *NewName)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr)
        W->RenameInScript(ScriptName(OldName).c_str(), ScriptName(NewName).c_str());
}

void VrnDspFrameClass::EchoResetToScript(VrnDspDbObjectClass *Node)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr && HasObject(Node))
        W->RemoveMatrixStatement(ScriptName(Node->GetName()).c_str());
}

void VrnDspFrameClass::EchoObjectMatrix(VrnDspDbObjectClass *Node)
{
    VrnMatType Mat;
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec);
        W != nullptr && HasObject(Node) && Node->GetObjectMatrix(Mat))
        W->WriteObjectMatrix(ScriptName(Node->GetName()).c_str(), Mat);
}

void VrnDspFrameClass::HighlightNameInScript(VrnDspDbObjectClass *Node, int ColourIndex)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr && HasObject(Node))
        W->HighlightName(ScriptName(Node->GetName()).c_str(), ColourIndex);
}

void VrnDspFrameClass::EchoDeleteToScript(const char *Name)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec); W != nullptr)
        W->DeleteObjectFromScript(ScriptName(Name).c_str());
}

void VrnDspFrameClass::EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted)
{
    if (VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec);
        W != nullptr && HasObject(Source) && HasObject(Pasted))
        W->WriteAssignment(ScriptName(Pasted->GetName()).c_str(), ScriptName(Source->GetName()).c_str());
}

void VrnDspFrameClass::ReevaluateObjectGeometry(int FuncId, VrnMdlrFuncInfoClass *FI, int InterpId)
{
    // Raw keeps the unique id, which the search through the scenes below needs; Result is the name
    // the script shows.
    std::string Raw = FI != nullptr && FI->ResultName != nullptr ? FI->ResultName : "";
    std::string Result = ScriptName(Raw.c_str());
    VrnDspWxTextEditWindowClass *W = EchoWindow(this, ConfigRec);
    if (W == nullptr)
        return;
    VrnMdlrClass::GenScriptCommand(FI, FuncId);
    std::string Command = VrnMdlrClass::TakeSIText();
    if (Command.empty())
        return;
    // Only a command that begins with the assignment is renamed. With Raw "Box_#000012", 11
    // characters, the first 14 are compared, and "Box_#000012 = f(a)" becomes "Box = f(a)".
    if (Raw != Result && Command.compare(0, Raw.size() + 3, Raw + " = ") == 0)
        Command = Result + Command.substr(Raw.size());
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncById(FuncId);
    W->WriteFunctionStatement(Result.empty() ? nullptr : Result.c_str(),
                              F != nullptr && F->ToolTip != nullptr ? F->ToolTip : "", Command.c_str());
    // The first scene that holds the object decides, and the search ends there. A matrix on the
    // node or on one of its direct children counts as a move.
    for (VrnDspDbObjectSceneClass *S : DB->Scenes) {
        VrnDspDbObjectClass *Node = Raw.empty() ? nullptr : S->FindObjectByName(Raw.c_str(), true);
        if (Node == nullptr)
            continue;
        bool Moves = OwnMatrixMoves(Node);
        for (int i = 0; i < Node->NumChildren() && !Moves; i++)
            Moves = OwnMatrixMoves(Node->Child(i));
        if (Moves)
            EchoObjectMatrix(Node);
        break;
    }
    TarvexInterpExecuteText((Command + ";").c_str(), InterpId);
}

void VrnDspFrameClass::HighlightObject(VrnDspDbObjectClass *Node, int ColourIndex)
{
    // Repeated calls for the same node end here, so a pointer resting on one object causes no
    // redraw. A node refused below also returns early and leaves the former highlight as it was.
    if (OglWindows.empty() || Node == DB->Highlighted)
        return;
    if (Node != nullptr) {
        // Type 3 tests bit 2 of the mask, value 4. A node without an object gets -1 and, like
        // types above 32, has no bit and counts as selectable.
        int Type = Node->Obj != nullptr ? Node->Obj->ObjType : -1;
        /* Bit t - 1 of the mask: kernel type t may be picked. */
        bool Selectable = Type < 1 || Type > 32 || (ConfigRec.SlctGeomTypes & (1u << (Type - 1))) != 0;
        if (!Selectable || Node->CurrentProps.IgnrHglt.GetValue())
            return;
    }
    // The old node is reset before the pointer moves on, as nothing else here remembers it. A null
    // Node thus just clears the highlight.
    if (DB->Highlighted != nullptr)
        DB->Highlighted->HighlightState = 0;
    DB->Highlighted = Node;
    if (Node != nullptr)
        Node->HighlightState = ColourIndex;
    RefreshAll();
}
