/*****************************************************************************
* Services the modeller host needs from subsystems that are not part of the *
* program yet (main window, scene database). Each has a do-nothing default; *
* the layer that provides the service installs its own implementation.      *
*****************************************************************************/
#ifndef VRN_MDLR_HOST_SERVICES_H
#define VRN_MDLR_HOST_SERVICES_H

#include <string>

class VrnMdlrFuncInfoClass;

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

    /* Runs the function with this context and opens its panel.            */
    virtual bool CallFunctionById(VrnMdlrFuncInfoClass * /* FI */, int /* FuncId */,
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
};

/* The installed services (never NULL; the defaults until one is set).      */
VrnMdlrHostServicesClass *VrnMdlrHostServices();
/* Installs Services (NULL restores the defaults); returns the previous.    */
VrnMdlrHostServicesClass *VrnMdlrSetHostServices(VrnMdlrHostServicesClass *Services);

#endif /* VRN_MDLR_HOST_SERVICES_H */
