/*
 * Answers the scene layer's questions from fields a test sets beforehand, and appends what was
 * asked to vectors the test reads afterwards. Each question is recorded before its answer is
 * looked at, so a refused or cancelled one still leaves a trace. Null texts are kept as empty
 * strings, since a std::string must not be built from a null pointer.
 */
#include "TarvexTestSceneHost.h"

#include "VrnDspBsLog.h"
#include "VrnDspDbObject.h"
#include "vorn/ip_obj.h"

TarvexTestSceneHostClass::TarvexTestSceneHostClass()
{
    VrnDspConfigPropsInit(&Config);
}

void TarvexTestSceneHostClass::StatusPrint(const char *Text, int Field)
{
    StatusTexts.emplace_back(Text != nullptr ? Text : "");
    TarvexLogPutStr(Text, VRN_DSP_LOG_STATUS);
}

bool TarvexTestSceneHostClass::Confirm(const std::vector<std::string> &Lines)
{
    Confirmations.push_back(Lines);
    return ConfirmAnswer;
}

bool TarvexTestSceneHostClass::AskName(const char *Title, std::string &Name)
{
    NameTitles.emplace_back(Title != nullptr ? Title : "");
    // With no answer set, Name keeps what the caller put there and false reports a cancel.
    if (!NameAnswer)
        return false;
    Name = *NameAnswer;
    return true;
}

bool TarvexTestSceneHostClass::AskPoint(const char *Title, const char *Label, const double Centre[3],
                                        const double *Current, double Pt[3])
{
    PointAskStruct Ask{
        Title != nullptr ? Title : "", Label != nullptr ? Label : "", {Centre[0], Centre[1], Centre[2]}, std::nullopt};
    // The values are copied, so the record stays readable after the caller's array is gone; a null
    // Current stays nullopt.
    if (Current != nullptr)
        Ask.Current = std::array<double, 3>{Current[0], Current[1], Current[2]};
    PointsAsked.push_back(Ask);
    if (!PointAnswer)
        return false;
    for (int i = 0; i < 3; i++)
        Pt[i] = (*PointAnswer)[static_cast<std::size_t>(i)];
    return true;
}

bool TarvexTestSceneHostClass::SaveScriptFile(const char *Path)
{
    ScriptsSaved.emplace_back(Path != nullptr ? Path : "");
    return SaveScriptAnswer;
}

int TarvexTestSceneHostClass::RunPanelOfObject(const char *ObjName)
{
    PanelLookups.emplace_back(ObjName != nullptr ? ObjName : "");
    return 0;
}

TarvexTestSceneModellerClass::~TarvexTestSceneModellerClass()
{
    for (auto &I : Inserted)
        IPFreeObject(I.first);
}

bool TarvexTestSceneModellerClass::EditObjectParams(VrnDspDbObjectClass *Node, int Level)
{
    // The name is stored as text, so the record outlives the node.
    Reevaluated.emplace_back(Node->GetName(true), Level);
    return ReevaluateAnswer;
}

VrnDspDbObjectClass *TarvexTestSceneModellerClass::InsertObject(IPObjectStruct *PObj, int Code)
{
    // The object is taken over although no node is returned: the destructor frees it, so the
    // caller must not.
    Inserted.emplace_back(PObj, Code);
    return nullptr;
}

void TarvexTestSceneHostClass::EchoResetToScript(VrnDspDbObjectClass *Node)
{
    Record("echo-reset", Node != nullptr ? Node->GetName() : "");
}

void TarvexTestSceneHostClass::EchoObjectMatrix(VrnDspDbObjectClass *Node)
{
    Record("echo-matrix", Node != nullptr ? Node->GetName() : "");
}

void TarvexTestSceneHostClass::EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted)
{
    Record("echo-paste", Source != nullptr ? Source->GetName() : "", Pasted != nullptr ? Pasted->GetName() : "");
}
