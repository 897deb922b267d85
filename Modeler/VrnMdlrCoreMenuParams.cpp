/* Table operations on menu parameters: functions registered without an
 * icon, whose value lives in a control of the function tabs. The value
 * travels to and from the main window as a 512-byte block. */
#include "VrnMdlrCoreOps.h"

#include <algorithm>
#include <cstring>

#include "VrnMdlr.h"
#include "VrnMdlrHostServices.h"

namespace {

// These values are compared with the low 16 bits of a function's Flags, so they must stay in step
// with what registration puts there.
enum { KIND_BOOL = 2, KIND_RADIO = 3, KIND_SELECTION = 4, KIND_TEXT = 5, KIND_INT = 6, KIND_REAL = 7, KIND_VECTOR = 8 };
// One less than 256, so that text and its terminating zero fit in 256 bytes.
const size_t GlblMaxText = 255;

struct BlockStruct {
    alignas(double) unsigned char Bytes[512];
};

// Higher flag bits are masked off: Flags of 0x10007 give 7, a real. A function with an icon gives
// 0, which matches no kind and takes the default branches below.
int ControlKind(const VrnMdlrFuncTableStruct *F)
{
    return F->Icon != nullptr ? 0 : static_cast<int>(F->Flags & 0xFFFF);
}

} // namespace

bool VrnMdlrCore::SetMenuParameter(VrnMdlrFuncInfoClass *, const char *StrId, const void *Value)
{
    const VrnMdlrFuncTableStruct *F = StrId != nullptr ? VrnMdlrClass::FindFuncByStrId(StrId) : nullptr;
    if (F == nullptr)
        return false;
    int Kind = ControlKind(F);
    // Zeroing matters: a null Value then sends 0 for the numeric kinds, and text needs no
    // terminator of its own.
    BlockStruct Block{};
    switch (Kind) {
    case KIND_BOOL: {
        int b = 0;
        // The caller passes a whole int but the block carries one byte. Testing against 0 first
        // keeps a value such as 256 true, where plain truncation would make it 0.
        if (Value != nullptr)
            std::memcpy(&b, Value, sizeof b);
        Block.Bytes[0] = b != 0 ? 1 : 0;
        break;
    }
    case KIND_SELECTION:
    case KIND_TEXT: {
        const char *Text = Value != nullptr ? static_cast<const char *>(Value) : "???";
        // A text of 300 characters is cut to its first 255 bytes; byte 255 stays zero and ends it.
        std::memcpy(Block.Bytes, Text, std::min(std::strlen(Text), GlblMaxText));
        break;
    }
    case KIND_REAL:
        if (Value != nullptr)
            std::memcpy(Block.Bytes, Value, sizeof(double));
        break;
    case KIND_VECTOR:
        if (Value != nullptr)
            std::memcpy(Block.Bytes, Value, 3 * sizeof(double));
        break;
    // Radio and integer controls land here along with unlisted kinds, so a non-null Value must
    // point to at least an int.
    default:
        if (Value != nullptr)
            std::memcpy(Block.Bytes, Value, sizeof(int));
        break;
    }
    return VrnMdlrHostServices().SetMenuParameterBlock(F->FuncId, Kind, Block.Bytes);
}

bool VrnMdlrCore::GetMenuParameter(VrnMdlrFuncInfoClass *, const char *StrId, void *Out)
{
    const VrnMdlrFuncTableStruct *F = StrId != nullptr ? VrnMdlrClass::FindFuncByStrId(StrId) : nullptr;
    if (F == nullptr || Out == nullptr)
        return false;
    int Kind = ControlKind(F);
    BlockStruct Block{};
    // Out is written only after the host has filled the block, so a failed read leaves the
    // caller's value as it was.
    if (!VrnMdlrHostServices().GetMenuParameterBlock(F->FuncId, Kind, Block.Bytes))
        return false;
    switch (Kind) {
    case KIND_BOOL: {
        int b = Block.Bytes[0] != 0 ? 1 : 0;
        std::memcpy(Out, &b, sizeof b);
        break;
    }
    case KIND_RADIO:
    case KIND_INT: std::memcpy(Out, Block.Bytes, sizeof(int)); break;
    case KIND_SELECTION:
    case KIND_TEXT: {
        // The length search is bounded, so a block without a zero still ends at 255 bytes. Out
        // must have room for the text plus its terminator, up to 256 bytes.
        size_t n = strnlen(reinterpret_cast<const char *>(Block.Bytes), GlblMaxText);
        std::memcpy(Out, Block.Bytes, n);
        static_cast<char *>(Out)[n] = 0;
        break;
    }
    case KIND_REAL: std::memcpy(Out, Block.Bytes, sizeof(double)); break;
    case KIND_VECTOR: std::memcpy(Out, Block.Bytes, 3 * sizeof(double)); break;
    default: break;
    }
    return true;
}

bool VrnMdlrCore::EnableMenuParameter(VrnMdlrFuncInfoClass *, const char *StrId, bool Enable)
{
    const VrnMdlrFuncTableStruct *F = StrId != nullptr ? VrnMdlrClass::FindFuncByStrId(StrId) : nullptr;
    if (F == nullptr)
        return false;
    // The host call's outcome is not passed on; true means only that StrId named a registered
    // function.
    VrnMdlrHostServices().EnableMenuParameterBlock(F->FuncId, ControlKind(F), Enable);
    return true;
}
