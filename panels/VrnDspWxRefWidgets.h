/*****************************************************************************
* Bound widgets: toolkit controls that carry the animatable display         *
* property they show. A Ctrl-Left-Click on one opens the property-animation *
* dialog for that property (the press never reaches the control), and its  *
* tooltip, taken from the tooltip table, tells when the property is        *
* animated. The property belongs to the property set the panel edits and   *
* must outlive the control; a bound widget never writes it: the panel reads *
* the control in its own handlers. GUI thread only.                         *
*****************************************************************************/
#ifndef VRN_DSP_WX_REF_WIDGETS_H
#define VRN_DSP_WX_REF_WIDGETS_H

#include <type_traits>
#include <utility>

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>

#include "VrnDspAnimEventHandler.h"
#include "VrnDspPanelWidgets.h"
#include "VrnDspWxRealSpinCtrl.h"

class VrnDspAnimatableObjectClass;

class VrnDspWxRefWidgetClass {
public:
    explicit VrnDspWxRefWidgetClass(VrnDspAnimatableObjectClass *Property) : Property(Property) {}
    VrnDspAnimatableObjectClass *Property; /* not owned */
};

/* Takes every handler pushed on Control off it again and releases each.  */
void VrnDspPopPushedHandlers(wxWindow *Control);
/* A real field's range becomes the range of the property it shows: an    */
/* integer property's truncated toward zero, a real property's as it is;   */
/* other kinds keep theirs.                                                 */
void VrnDspCopyRangeToProperty(const VrnDspWxRealSpinCtrlClass &Field, VrnDspAnimatableObjectClass *Property);

/* Control built from its own arguments, then bound to Property. */
template <typename Control> class VrnDspWxRefWidget : public Control, public VrnDspWxRefWidgetClass {
public:
    template <typename... Args>
    explicit VrnDspWxRefWidget(VrnDspAnimatableObjectClass *Property, Args &&...ControlArgs)
        : Control(std::forward<Args>(ControlArgs)...), VrnDspWxRefWidgetClass(Property)
    {
        /* The handler applies the tooltip table and the animation hint.   */
        new VrnDspAnimEventHandlerClass(this, Property);
        if constexpr (std::is_base_of_v<VrnDspWxRealSpinCtrlClass, Control>)
            VrnDspCopyRangeToProperty(*this, Property);
    }
    ~VrnDspWxRefWidget() override { VrnDspPopPushedHandlers(this); }
};

using VrnDspWxRefBitmapButton = VrnDspWxRefWidget<VrnDspWxBitmapButton>;
using VrnDspWxRefRealSpinCtrl = VrnDspWxRefWidget<VrnDspWxRealSpinCtrlClass>;
using VrnDspWxRefCheckBox = VrnDspWxRefWidget<wxCheckBox>;
using VrnDspWxRefRadioButton = VrnDspWxRefWidget<wxRadioButton>;
using VrnDspWxRefRadioBox = VrnDspWxRefWidget<wxRadioBox>;

#endif /* VRN_DSP_WX_REF_WIDGETS_H */
