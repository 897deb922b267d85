/*****************************************************************************
* wxTarvexGenericEventClass carries one generic-event record to the GUI     *
* thread. Copies share the record: the event owns nothing, and the view     *
* that processes it deletes the record once.                                *
*****************************************************************************/
#ifndef GR_GENERIC_EVENT_H
#define GR_GENERIC_EVENT_H

#include <wx/event.h>

#include "vrndspbasicdefs.h"

class wxTarvexGenericEventClass;
wxDECLARE_EVENT(wxEVT_TARVEX_GENERIC, wxTarvexGenericEventClass);

class wxTarvexGenericEventClass : public wxEvent {
public:
    explicit wxTarvexGenericEventClass(VrnMdlrGenericEventStruct *Rec = nullptr)
        : wxEvent(-1, wxEVT_TARVEX_GENERIC), Record(Rec)
    {
    }
    wxEvent *Clone() const override { return new wxTarvexGenericEventClass(*this); }

    VrnMdlrGenericEventStruct *Record;
};

typedef void (wxEvtHandler::*wxTarvexGenericEventFunction)(wxTarvexGenericEventClass &);
#define EVT_TARVEX_GENERIC(func)                                                                                       \
    wx__DECLARE_EVT0(wxEVT_TARVEX_GENERIC, wxEVENT_HANDLER_CAST(wxTarvexGenericEventFunction, func))

#endif /* GR_GENERIC_EVENT_H */
