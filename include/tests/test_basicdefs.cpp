/*
 * Checks that the generic event constructor copies a payload that leaves at least one byte of its
 * fixed buffer free, and turns other sizes into an event of type -1 with zeroed data.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "vrndspbasicdefs.h"

TEST(VrnMdlrGenericEvent, CopiesPayloadAndRefusesOversize)
{
    std::vector<unsigned char> Payload(VRN_MDLR_GENERIC_EVENT_MAX_SIZE + 10);
    for (std::size_t i = 0; i < Payload.size(); i++)
        Payload[i] = static_cast<unsigned char>(i * 7 + 1);

    // The largest accepted size is one below the maximum, so the last byte stays 0.
    VrnMdlrGenericEventStruct Fits(6, Payload.data(), VRN_MDLR_GENERIC_EVENT_MAX_SIZE - 1);
    EXPECT_EQ(Fits.Type, 6);
    EXPECT_EQ(Fits.SubIndex, -1);
    for (int i = 0; i < VRN_MDLR_GENERIC_EVENT_MAX_SIZE - 1; i++)
        ASSERT_EQ(Fits.Data[i], Payload[i]) << i;
    EXPECT_EQ(Fits.Data[VRN_MDLR_GENERIC_EVENT_MAX_SIZE - 1], 0);

    for (int Size : {VRN_MDLR_GENERIC_EVENT_MAX_SIZE, VRN_MDLR_GENERIC_EVENT_MAX_SIZE + 10, -3}) {
        VrnMdlrGenericEventStruct Refused(6, Payload.data(), Size);
        EXPECT_EQ(Refused.Type, -1) << Size;
        for (int i = 0; i < VRN_MDLR_GENERIC_EVENT_MAX_SIZE; i++)
            ASSERT_EQ(Refused.Data[i], 0) << Size;
    }
    // Pins the payload's offset behind the two leading fields.
    EXPECT_EQ(offsetof(VrnMdlrGenericEventStruct, Data), 8u);
}
