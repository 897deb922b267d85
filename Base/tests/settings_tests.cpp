/*
 * Checks that the settings records and their hex text convert into each other without loss. The
 * init functions fill a record with its defaults, the encoder turns its raw bytes into two digits
 * each, and the decoder writes them back only if length and digits fit the record. Since whole
 * records are compared byte by byte, padding counts as much as the fields, and a change of layout
 * or of a default breaks the expected images. Rejected texts are observed through a sink that
 * captures the error lines.
 */
#include "VrnDspBsLog.h"
#include "VrnDspHexCodec.h"
#include "VrnDspSettingsRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

/* Hex images of the default records, written out from the byte tables of */
/* the record layouts (fields little-endian, padding zero).                */
const char ConfigDefaultHex[] = "96F0FF000132C8FF00011964FF0001C896D70001AA5ABE00018C41A000010000FFDF0300"
                                "FFC7000001010000010101000A000000000000009A9999999999B93F9A9999999999B93F"
                                "0000000000000000000000000000F03F7B14AE47E17A943F000000000100000001000100"
                                "000000007B14AE47E17A843F3A8C30E28E79453E7B14AE47E17A843F0000000000003E40"
                                "00000000010000000000000000000000";

std::string GridDefaultHex()
{
    // The middle of the record is one run of zero bytes, built by count: 18 * 8 + 24 = 168 bytes,
    // hence 336 digits.
    return "00010000000000000000000000001440000000000000E03F0100000000000000" + std::string(2 * (18 * 8 + 24), '0') +
           "745F360001745F360001745F36000114141400011414140001141414000100009A99"
           "99999999C93F0000000000002440640625EEFB25F13F00000000000000400A000000"
           "8080400001010000050000000000000000000000";
}

class CaptureSink : public VrnDspLogSinkClass {
public:
    std::vector<std::pair<std::string, int>> Lines;
    void AppendOutputText(const char *Text, const VrnDspLogColourStruct &, int Level) override
    {
        Lines.emplace_back(Text, Level);
    }
};

// Encodes the object's own bytes, padding included, so Rec must be a plain record or array and not
// a pointer. The encoder's array is copied and then freed here with delete[].
template <class Rec> std::string Hex(const Rec &R)
{
    char *T = VrnDspHexEncode(&R, sizeof(R));
    std::string S(T);
    delete[] T;
    return S;
}

} // namespace

TEST(SettingsRecords, DefaultsEncodeToTheirHexImages)
{
    VrnDspConfigPropsStruct Cfg;
    // A byte that the init function leaves untouched would show up as EE in the image.
    std::memset(static_cast<void *>(&Cfg), 0xEE, sizeof(Cfg)); /* padding must be zeroed */
    EXPECT_EQ(VrnDspConfigPropsInit(&Cfg), &Cfg);
    EXPECT_EQ(Hex(Cfg), ConfigDefaultHex);

    VrnDspGridShadowPropsStruct Grid;
    std::memset(static_cast<void *>(&Grid), 0xEE, sizeof(Grid));
    EXPECT_EQ(VrnDspGridShadowPropsInit(&Grid), &Grid);
    EXPECT_EQ(Hex(Grid), GridDefaultHex());
    // The scale per step is the tenth root of two, about 1.0718, so ten steps double the size.
    EXPECT_DOUBLE_EQ(std::pow(Grid.ScalePerStep, 10), 2.0);

    VrnDspAxesPropsStruct Axes;
    VrnDspAxesPropsInit(&Axes);
    EXPECT_EQ(Hex(Axes), "0000000001000000000000000000F03F");
    VrnDspMouseSensePropsStruct Mouse;
    VrnDspMouseSensePropsInit(&Mouse);
    EXPECT_EQ(Hex(Mouse), "000000000000F03F000000000000F03F9A9999999999B93F"
                          "0000000000000000");
}

TEST(SettingsRecords, HexRoundTripRestoresEveryByte)
{
    VrnDspConfigPropsStruct Cfg, Back;
    VrnDspConfigPropsInit(&Cfg);
    // Values other than the defaults make sure the result comes from the text. -3.25 is exact in
    // binary, so it can be compared for equality further down.
    Cfg.High2.G = 7;
    Cfg.SlctDistance = -3.25;
    Cfg.CtrlrShape = 1;
    std::string H = Hex(Cfg);
    // 160 bytes at two digits each.
    ASSERT_EQ(H.size(), 320u);
    // Starting from zeros, Back can match Cfg only through what the decoder writes.
    std::memset(static_cast<void *>(&Back), 0, sizeof(Back));
    EXPECT_TRUE(VrnDspHexDecode(H.c_str(), "Configuration", &Back, sizeof(Back)));
    EXPECT_EQ(std::memcmp(&Cfg, &Back, sizeof(Cfg)), 0);
    EXPECT_EQ(Back.SlctDistance, -3.25);

    unsigned char Two[2] = {0x00, 0xAB}, Got[2] = {1, 1};
    EXPECT_EQ(Hex(Two), "00AB");
    /* Lower-case digits decode to the same bytes. */
    EXPECT_TRUE(VrnDspHexDecode("00ab", "Bytes", Got, 2));
    EXPECT_EQ(Got[0], 0x00);
    EXPECT_EQ(Got[1], 0xAB);
}

TEST(SettingsRecords, BadTextsAreReportedAndLeaveTheDefaults)
{
    CaptureSink Sink;
    TarvexLogSetSink(&Sink);
    VrnDspConfigPropsStruct Cfg, Def;
    VrnDspConfigPropsInit(&Cfg);
    VrnDspConfigPropsInit(&Def);
    std::string Good = Hex(Def);
    // The count found is the text's length when that is wrong. With the right length but a bad
    // digit it is the number of good digits before it: the "G" at index 10 gives 10, although the
    // text has 320 characters.
    struct Case {
        std::string Text;
        const char *Message;
    } Cases[] = {
        {Good.substr(0, 271),
         "Inconsistent decoded configuration data (Configuration) ignored. 320 expected, found 271\n"},
        {Good + "00", "Inconsistent decoded configuration data (Configuration) ignored. 320 expected, found 322\n"},
        {"", "Inconsistent decoded configuration data (Configuration) ignored. 320 expected, found 0\n"},
        {Good.substr(0, 10) + "G" + Good.substr(11),
         "Inconsistent decoded configuration data (Configuration) ignored. 320 expected, found 10\n"},
    };
    for (const Case &C : Cases) {
        Sink.Lines.clear();
        EXPECT_FALSE(VrnDspHexDecode(C.Text.c_str(), "Configuration", &Cfg, sizeof(Cfg)));
        // The target must stay as it was even when some leading digits were good, so callers can
        // set defaults first and then try to decode.
        EXPECT_EQ(std::memcmp(&Cfg, &Def, sizeof(Cfg)), 0);
        ASSERT_EQ(Sink.Lines.size(), 1u);
        EXPECT_EQ(Sink.Lines[0].first, C.Message);
        EXPECT_EQ(Sink.Lines[0].second, 2);
    }
    Sink.Lines.clear();
    // The expected digits follow from the size passed, not from the record's type: 136 * 2 = 272.
    // A null text is reported like an empty one.
    EXPECT_FALSE(VrnDspHexDecode(nullptr, "Camera Properties", &Cfg, 136));
    ASSERT_EQ(Sink.Lines.size(), 1u);
    EXPECT_EQ(Sink.Lines[0].first,
              "Inconsistent decoded configuration data (Camera Properties) ignored. 272 expected, found 0\n");
    // Sink is a local, so the log must let go of it before the test ends.
    TarvexLogSetSink(nullptr);
}
