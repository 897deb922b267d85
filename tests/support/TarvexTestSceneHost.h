/*****************************************************************************
* The headless scene host: what the main window answers, as a run with     *
* TARVEX_NONINTERACTIVE=1 answers it. No main window unless a test says so, *
* confirmations are accepted (the boxes' default), names and points asked   *
* are cancelled unless the test gives an answer, and nothing is shown but   *
* recorded here. Status texts also reach the log at the status level, as   *
* the program's status bar does. The scene modeller stand-in records what  *
* the scene layer hands up; tests of the modeller install the real one.    *
*****************************************************************************/
#ifndef TARVEX_TEST_SCENE_HOST_H
#define TARVEX_TEST_SCENE_HOST_H

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TarvexTestInstall.h"
#include "VrnDspSceneHost.h"
#include "VrnDspSceneModeller.h"
#include "VrnDspSceneMenu.h"
#include "VrnDspSettingsRecords.h"

class TarvexTestSceneHostClass : public VrnDspSceneHostClass {
public:
    TarvexTestSceneHostClass();

    bool Live = false, Frozen = false;
    int Refreshes = 0, Redraws = 0;
    double Time = 0;
    std::optional<bool> AxesVisible;
    VrnDspConfigPropsStruct Config;
    std::vector<std::string> StatusTexts;
    bool ConfirmAnswer = true;
    std::vector<std::vector<std::string>> Confirmations;
    std::optional<std::string> NameAnswer;
    std::vector<std::string> NameTitles;
    std::optional<std::array<double, 3>> PointAnswer;
    struct PointAskStruct {
        std::string Title, Label;
        std::array<double, 3> Centre;
        std::optional<std::array<double, 3>> Current;
    };
    std::vector<PointAskStruct> PointsAsked;
    int AnimationDialogs = 0;
    int SetupsGathered = 0, SetupsRestored = 0;
    std::vector<VrnDspDbObjectSceneClass *> ScenesActivated;
    /* The script saved beside a scene: recorded, and SaveScriptAnswer says */
    /* whether there was one to save.                                       */
    bool SaveScriptAnswer = false;
    std::vector<std::string> ScriptsSaved;
    /* The script-window calls, as "<call> <arguments>" ("echo-rename B C"). */
    std::vector<std::string> ScriptCalls;
    std::vector<VrnDspMenuStruct> Menus;
    std::vector<int> Actions;
    std::vector<std::pair<VrnDspDbObjectClass *, int>> TransformModes, PanelsOpened;
    void *TransformChangeRecord = nullptr;
    std::vector<int> ListsDeleted, TexturesDeleted;
    int KeyFrameListRefreshes = 0;
    std::vector<VrnDspDbObjectClass *> KeyFramesShown;
    std::vector<std::string> PanelLookups;
    std::vector<IPObjectStruct *> EditRecordsFreed;
    std::vector<VrnDspDbObjectClass *> Recentred;
    /* The nodes whose panels the scene asked to close.                    */
    std::vector<VrnDspDbObjectClass *> NodesLeft;

    bool MainWindowExists() override { return Live; }
    bool IsFrozen() override { return Frozen; }
    void SetFrozen(bool F) override { Frozen = F; }
    void RefreshPanelsAndViews() override { Refreshes++; }
    void RedrawAllViews() override { Redraws++; }
    double AnimationTime() override { return Time; }
    void SetAnimationTime(double t) override { Time = t; }
    void SetAxesVisible(bool Visible) override { AxesVisible = Visible; }
    const VrnDspConfigPropsStruct *ConfigProps() override { return &Config; }
    void StatusPrint(const char *Text, int Field) override;
    bool Confirm(const std::vector<std::string> &Lines) override;
    bool AskName(const char *Title, std::string &Name) override;
    bool AskPoint(const char *Title, const char *Label, const double Centre[3], const double *Current,
                  double Pt[3]) override;
    void EditPropAnimationDialog(VrnDspAnimatableObjectClass *) override { AnimationDialogs++; }
    void GatherWindowsSetup(VrnDspWindowsSetupStruct &) override { SetupsGathered++; }
    void RestoreWindowsSetup(const VrnDspWindowsSetupStruct &) override { SetupsRestored++; }
    void SetActiveScene(VrnDspDbObjectSceneClass *Scene) override { ScenesActivated.push_back(Scene); }
    void ClosePanelsOfNodes(const std::vector<VrnDspDbObjectClass *> &Nodes) override
    {
        NodesLeft.insert(NodesLeft.end(), Nodes.begin(), Nodes.end());
    }
    bool RecenterObject(VrnDspDbObjectClass *Node) override
    {
        Recentred.push_back(Node);
        return Node != nullptr;
    }
    std::string ScriptExtension() override { return ".vrn"; }
    bool SaveScriptFile(const char *Path) override;
    void RenameSceneInputWindow(const char *OldName, const char *NewName) override
    {
        Record("rename-window", OldName, NewName);
    }
    void CloseInputWindow(const char *SceneName) override { Record("close-window", SceneName); }
    void EchoRenameToScript(const char *OldName, const char *NewName) override
    {
        Record("echo-rename", OldName, NewName);
    }
    void EchoResetToScript(VrnDspDbObjectClass *Node) override;
    void EchoObjectMatrix(VrnDspDbObjectClass *Node) override;
    void EchoDeleteToScript(const char *Name) override { Record("echo-delete", Name); }
    void EchoPasteToScript(VrnDspDbObjectClass *Source, VrnDspDbObjectClass *Pasted) override;
    void PopupMenuAndWait(const VrnDspMenuStruct &Menu, const std::vector<VrnDspDbObjectClass *> &) override
    {
        Menus.push_back(Menu);
    }
    void DoAction(int ActionId, const std::vector<VrnDspDbObjectClass *> &) override { Actions.push_back(ActionId); }
    std::string KeyBindingSuffix(int, int) override { return ""; }
    const char *ActionTooltip(int) override { return nullptr; }
    void SetObjectTransformMode(VrnDspDbObjectClass *Node, int Mode) override
    {
        TransformModes.emplace_back(Node, Mode);
    }
    void SetTransformChangeRecord(void *Record) override { TransformChangeRecord = Record; }
    void OpenPanel(VrnDspDbObjectClass *Node, int Id) override { PanelsOpened.emplace_back(Node, Id); }
    void *InsertTreeItem(void *, VrnDspDbObjectClass *) override { return nullptr; }
    bool ActiveViewMatrix(VrnMatType) override { return false; }
    VrnDspOglWinPropsStruct *ActiveViewProps() override { return nullptr; }
    void DeleteDisplayList(int DisplayList) override { ListsDeleted.push_back(DisplayList); }
    void DeleteTexture(int TextureName) override { TexturesDeleted.push_back(TextureName); }
    void RefreshKeyFrameList(void *, VrnDspKeyFrameAnimStruct *) override { KeyFrameListRefreshes++; }
    void ShowKeyFramesOf(VrnDspDbObjectClass *Node) override { KeyFramesShown.push_back(Node); }
    int RunPanelOfObject(const char *ObjName) override;
    void FreeEditRecord(IPObjectStruct *PObj) override { EditRecordsFreed.push_back(PObj); }

private:
    void Record(const char *Call, const char *A, const char *B = nullptr)
    {
        ScriptCalls.push_back(std::string(Call) + " " + (A != nullptr ? A : "") +
                              (B != nullptr ? std::string(" ") + B : ""));
    }
};

/* Stands in for the modeller in tests of the scene layer alone: records  */
/* the re-evaluations asked (answering ReevaluateAnswer) and the objects   */
/* handed up for insertion (kept, freed with the recorder).                */
class TarvexTestSceneModellerClass : public VrnDspSceneModellerClass {
public:
    ~TarvexTestSceneModellerClass() override;
    bool ReevaluateAnswer = true;
    std::vector<std::pair<std::string, int>> Reevaluated;
    std::vector<std::pair<IPObjectStruct *, int>> Inserted;

    bool EditObjectParams(VrnDspDbObjectClass *Node, int Level) override;
    const char *FuncTooltipByStrId(const char *) override { return nullptr; }
    VrnDspDbObjectClass *InsertObject(IPObjectStruct *PObj, int Code) override;
};

/* Installs a host (and, unless given NULL, a modeller) for one scope. */
class TarvexTestSceneScope {
public:
    explicit TarvexTestSceneScope(VrnDspSceneHostClass *Host, VrnDspSceneModellerClass *Modeller = nullptr)
        : HostInstall(Host)
    {
        if (Modeller != nullptr)
            ModellerInstall.emplace(Modeller);
    }

private:
    TarvexTestInstall<VrnDspSceneHostClass, VrnDspSetSceneHost> HostInstall;
    std::optional<TarvexTestInstall<VrnDspSceneModellerClass, VrnDspSetSceneModeller>> ModellerInstall;
};

#endif /* TARVEX_TEST_SCENE_HOST_H */
