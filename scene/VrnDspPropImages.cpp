/*
 * Turns a property set into a byte image and back, working on an array of property pointers.
 * Collect fills the array in set order, BlockOffsets lays out the blocks from the property types,
 * and WriteBlock or ReadBlock handles each block at its offset. Both directions compute the same
 * layout, so the order and types of the set define the format; changing them makes stored images
 * stop matching. Numbers are stored in the machine's own byte order.
 */
#include "VrnDspPropImages.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const std::size_t HeaderSize = 36, TypeAt = 8, NameAt = 12, ValueAt = 36;

// Header plus value part, padded to a multiple of 4: a Bool needs 36 + 1 bytes and takes 40, an
// RGBA needs 36 + 5 and takes 44, an Int takes 36 + 12 = 48, a Real 36 + 4 + 24 = 64.
std::size_t BlockSize(int Type)
{
    switch (Type) {
    case VRN_DSP_ANIM_BOOL: return 40;
    case VRN_DSP_ANIM_ENUM:
    case VRN_DSP_ANIM_INT: return 48;
    case VRN_DSP_ANIM_REAL: return 64;
    case VRN_DSP_ANIM_RGBA: return 44;
    default: return 0;
    }
}

/* Where each block starts, and the image size after the last.            */
std::size_t BlockOffsets(const VrnDspAnimatableObjectClass *const *Props, int n, std::vector<std::size_t> &At)
{
    std::size_t Off = 0;
    At.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; i++) {
        std::size_t Align = Props[i]->Type == VRN_DSP_ANIM_REAL ? 8 : 4;
        // Rounds up to the alignment: after an RGBA block ending at 44, a Real starts at (44 + 7)
        // / 8 * 8 = 48, while an Int would start at 44.
        Off = (Off + Align - 1) / Align * Align;
        At[static_cast<std::size_t>(i)] = Off;
        Off += BlockSize(Props[i]->Type);
    }
    return Off;
}

// Copies bytes with memcpy, since reading or writing through a cast T pointer would break the
// aliasing and alignment rules.
template <typename T> void Put(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof(T));
}
template <typename T> T Get(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

void WriteBlock(unsigned char *b, const VrnDspAnimatableObjectClass *P)
{
    Put<int32_t>(b + TypeAt, P->Type);
    // A short name is padded with NULs; one that fills the whole field gets no terminator, which
    // ReadBlock allows for.
    std::strncpy(reinterpret_cast<char *>(b + NameAt), P->Name, VRN_DSP_PROP_NAME_LEN);
    unsigned char *v = b + ValueAt;
    switch (P->Type) {
    case VRN_DSP_ANIM_BOOL: v[0] = static_cast<const VrnDspAnimatableBoolClass *>(P)->Value != 0 ? 1 : 0; break;
    case VRN_DSP_ANIM_ENUM: {
        auto *E = static_cast<const VrnDspAnimatableEnumClass *>(P);
        Put<int32_t>(v, E->Value), Put<int32_t>(v + 4, E->Min), Put<int32_t>(v + 8, E->Max);
        break;
    }
    case VRN_DSP_ANIM_INT: {
        auto *I = static_cast<const VrnDspAnimatableIntClass *>(P);
        Put<int32_t>(v, I->Value), Put<int32_t>(v + 4, I->Min), Put<int32_t>(v + 8, I->Max);
        break;
    }
    case VRN_DSP_ANIM_REAL: {
        auto *R = static_cast<const VrnDspAnimatableRealClass *>(P);
        // Skipping 4 bytes puts the doubles at 40, 48 and 56 of the block, all divisible by 8 like
        // the block's own start.
        Put<double>(v + 4, R->Value), Put<double>(v + 12, R->Min), Put<double>(v + 20, R->Max);
        break;
    }
    case VRN_DSP_ANIM_RGBA: {
        const VrnDspRGBAColourStruct &C = static_cast<const VrnDspAnimatableRGBAClass *>(P)->Value;
        v[0] = C.Red, v[1] = C.Green, v[2] = C.Blue, v[3] = C.Alpha, v[4] = C.IsSet;
        break;
    }
    default: break;
    }
}

void ReadBlock(const unsigned char *b, VrnDspAnimatableObjectClass *P)
{
    // One byte longer than the stored field and zeroed, so strcmp finds an end even when the name
    // fills the field.
    char Name[VRN_DSP_PROP_NAME_LEN + 1] = {};
    std::memcpy(Name, b + NameAt, VRN_DSP_PROP_NAME_LEN);
    if (Get<int32_t>(b + TypeAt) != P->Type || std::strcmp(Name, P->Name) != 0)
        return;
    const unsigned char *v = b + ValueAt;
    switch (P->Type) {
    case VRN_DSP_ANIM_BOOL: static_cast<VrnDspAnimatableBoolClass *>(P)->Value = v[0] != 0; break;
    case VRN_DSP_ANIM_ENUM: {
        auto *E = static_cast<VrnDspAnimatableEnumClass *>(P);
        int32_t x = Get<int32_t>(v), Lo = Get<int32_t>(v + 4), Hi = Get<int32_t>(v + 8);
        // The value is tested against the limits stored with it, not the property's present ones,
        // and all three are replaced together: 5 with limits 0 and 3 changes nothing.
        if (Lo <= x && x <= Hi)
            E->Value = x, E->Min = Lo, E->Max = Hi;
        break;
    }
    case VRN_DSP_ANIM_INT: {
        auto *I = static_cast<VrnDspAnimatableIntClass *>(P);
        I->Value = Get<int32_t>(v), I->Min = Get<int32_t>(v + 4), I->Max = Get<int32_t>(v + 8);
        break;
    }
    case VRN_DSP_ANIM_REAL: {
        auto *R = static_cast<VrnDspAnimatableRealClass *>(P);
        double x = Get<double>(v + 4), Lo = Get<double>(v + 12), Hi = Get<double>(v + 20);
        // Infinite limits are accepted, NaN ones are not; a refused block leaves the old limits in
        // place too.
        if (std::isfinite(x) && !std::isnan(Lo) && !std::isnan(Hi))
            R->Value = x, R->Min = Lo, R->Max = Hi;
        break;
    }
    case VRN_DSP_ANIM_RGBA: {
        VrnDspRGBAColourStruct &C = static_cast<VrnDspAnimatableRGBAClass *>(P)->Value;
        C = VrnDspRGBAColourStruct{v[0], v[1], v[2], v[3], static_cast<unsigned char>(v[4] != 0)};
        break;
    }
    default: break;
    }
}

std::vector<unsigned char> Image(const VrnDspAnimatableObjectClass *const *Props, int n)
{
    std::vector<std::size_t> At;
    // BlockOffsets also fills At for the loop below. The zero fill gives header words and padding
    // that WriteBlock skips a fixed value, so equal properties give equal images.
    std::vector<unsigned char> Out(BlockOffsets(Props, n, At), 0);
    for (int i = 0; i < n; i++)
        WriteBlock(&Out[At[static_cast<std::size_t>(i)]], Props[i]);
    return Out;
}

bool FromImage(const unsigned char *Image, std::size_t Size, VrnDspAnimatableObjectClass *const *Props, int n)
{
    std::vector<std::size_t> At;
    // The size is settled before any block is read, so false means nothing was touched. True means
    // only that the size fitted; ReadBlock may still have passed over single blocks.
    if (Image == nullptr || BlockOffsets(Props, n, At) != Size)
        return false;
    for (int i = 0; i < n; i++)
        ReadBlock(Image + At[static_cast<std::size_t>(i)], Props[i]);
    return true;
}

static_assert(HeaderSize == ValueAt);

} // namespace

std::vector<unsigned char> VrnDspWinPropsImage(const VrnDspOglWinPropsStruct &Props)
{
    const VrnDspAnimatableObjectClass *P[VRN_DSP_NUM_WIN_PROPS];
    Props.Collect(P);
    return Image(P, VRN_DSP_NUM_WIN_PROPS);
}

std::vector<unsigned char> VrnDspObjPropsImage(const VrnDspOglObjPropsStruct &Props)
{
    const VrnDspAnimatableObjectClass *P[VRN_DSP_NUM_OBJ_PROPS];
    Props.Collect(P);
    return Image(P, VRN_DSP_NUM_OBJ_PROPS);
}

bool VrnDspWinPropsFromImage(const unsigned char *Image, std::size_t Size, VrnDspOglWinPropsStruct &Props)
{
    VrnDspAnimatableObjectClass *P[VRN_DSP_NUM_WIN_PROPS];
    Props.Collect(P);
    return FromImage(Image, Size, P, VRN_DSP_NUM_WIN_PROPS);
}

bool VrnDspObjPropsFromImage(const unsigned char *Image, std::size_t Size, VrnDspOglObjPropsStruct &Props)
{
    VrnDspAnimatableObjectClass *P[VRN_DSP_NUM_OBJ_PROPS];
    Props.Collect(P);
    return FromImage(Image, Size, P, VRN_DSP_NUM_OBJ_PROPS);
}
