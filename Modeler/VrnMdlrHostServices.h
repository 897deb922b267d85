/*****************************************************************************
* The services the modeller host draws on: the main window and the scene    *
* database, and every operation of the host callback table. The table's     *
* entries call the installed services' operation of the same name; the      *
* defaults do the work wherever the subsystem exists in this program (log,  *
* registry, stored parameter values, kernel, interpreter) and otherwise log *
* "<operation>: service not available.\n" and give the operation's empty    *
* result (false, 0 or NULL). A layer that provides a service (main window,  *
* panels, views, dialogs) derives from this class and installs itself.      *
*****************************************************************************/
#ifndef VRN_MDLR_HOST_SERVICES_H
#define VRN_MDLR_HOST_SERVICES_H

#include <string>

#include "VrnMdlrCallBackSigs.h"

class VrnMdlrHostServicesClass {
public:
    virtual ~VrnMdlrHostServicesClass() = default;

    /* Main window. */
    virtual bool IsFrameLive() { return false; }
    virtual void SetWaitCursor(bool /* Wait */) {}
    virtual void PopEventHandlers(VrnMdlrFuncInfoClass * /* FI */) {}
    virtual void UpdateMdlrFuncPanels() {}
    virtual void RedrawAllWindows() {}
    /* Writes and runs the committed function's script command.            */
    virtual void ReevaluateObjectGeometry(int /* FuncId */,
                                          VrnMdlrFuncInfoClass * /* FI */) {}

    /* Opens the function's panel on this context (which it then owns).    */
    virtual bool OpenFunctionPanel(VrnMdlrFuncInfoClass * /* FI */, int /* FuncId */,
                                   const char * /* ObjName */)
    {
        return false;
    }

    /* Scene database: the parameter string (attribute 350) of the object   */
    /* of that name in any scene; false when there is none.                */
    virtual bool FindObjectParamString(const char * /* Name */,
                                       std::string * /* ParamStr */)
    {
        return false;
    }

    /* Help viewer: shows an HTML page in a window of that caption and size. */
    /* False when there is no viewer.                                        */
    virtual bool ShowHtmlPage(const char * /* Caption */, int /* Width */, int /* Height */,
                              const std::string & /* Html */)
    {
        return false;
    }

    /* The callback-table operations, one per slot.                          */
#define VRN_MDLR_SERVICE_DECL(Slot, Name, Ret, Params, Args, Export) virtual Ret Name Params;
    VRN_MDLR_CALLBACK_SIGS(VRN_MDLR_SERVICE_DECL)
#undef VRN_MDLR_SERVICE_DECL
};

/* The installed services (never NULL; the defaults until one is set).      */
VrnMdlrHostServicesClass *VrnMdlrHostServices();
/* Installs Services (NULL restores the defaults); returns the previous.    */
VrnMdlrHostServicesClass *VrnMdlrSetHostServices(VrnMdlrHostServicesClass *Services);

#endif /* VRN_MDLR_HOST_SERVICES_H */
