/*****************************************************************************
* Basic definitions shared by the host and the plug-ins.                     *
*                                                                            *
* VrnMdlrGenericEventStruct is the record a plug-in allocates on the heap    *
* and hands to the host's PushGenericEvent; from then on the host owns it.   *
* Its layout is shared by value with every plug-in.                          *
*****************************************************************************/
#ifndef VRN_DSP_BASIC_DEFS_H
#define VRN_DSP_BASIC_DEFS_H

#include <cstdint>
#include <cstring>

#define VRN_MDLR_GENERIC_EVENT_MAX_SIZE 2000
/* Generic-event kinds that may have a processor: 0 to this bound - 1.       */
#define VRN_MDLR_GENERIC_EVENT_NUM_KINDS 300

/* "No new value" for the get-and-set accessors of single display settings. */
#define VRN_DSP_NO_NEW_VALUE 2.14730106e30

struct VrnMdlrGenericEventStruct {
    int32_t Type;
    int32_t SubIndex;
    unsigned char Data[VRN_MDLR_GENERIC_EVENT_MAX_SIZE];

    /* Copies DataSize bytes of EventData. A payload of the full size or     */
    /* more would not fit: it is refused, the data stays zeroed and the      */
    /* kind becomes -1, which no processor serves, so the event is dropped. */
    VrnMdlrGenericEventStruct(int EventType, const void *EventData, int DataSize)
        : Type(EventType), SubIndex(-1), Data{}
    {
        if (DataSize < 0 || DataSize >= VRN_MDLR_GENERIC_EVENT_MAX_SIZE) {
            Type = -1;
            return;
        }
        if (EventData != nullptr && DataSize > 0)
            std::memcpy(Data, EventData, static_cast<std::size_t>(DataSize));
    }
};

static_assert(sizeof(VrnMdlrGenericEventStruct) == 8 + VRN_MDLR_GENERIC_EVENT_MAX_SIZE,
              "generic event record layout is shared with plug-ins");

#endif /* VRN_DSP_BASIC_DEFS_H */
