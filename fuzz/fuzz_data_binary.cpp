// Binary data-file reader on arbitrary bytes after a valid header: never
// crashes, and whatever it accepts it writes back and reads again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace {

struct Mem {
    const uint8_t *p;
    size_t Left;
};

int MemRead(void *Data, char *Buf, int Len)
{
    auto *m = static_cast<Mem *>(Data);
    size_t n = m->Left < static_cast<size_t>(Len) ? m->Left : static_cast<size_t>(Len);
    std::memcpy(Buf, m->p, n);
    m->p += n;
    m->Left -= n;
    return static_cast<int>(n);
}

int StrWrite(void *Data, const char *Buf, int Len)
{
    static_cast<std::string *>(Data)->append(Buf, static_cast<size_t>(Len));
    return Len;
}

IPObjectStruct *ReadAll(const uint8_t *Data, size_t Size, bool Binary)
{
    Mem m{Data, Size};
    int h = IPOpenStreamFromCallBackIO(MemRead, nullptr, &m, Binary);
    IPObjectStruct *PObj = IPGetObjects(h);
    IPCloseStream(h, true);
    return PObj;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    VornSetFatalErrorFunc([](const char *) {});
    VornSetWarningMsgFunc([](const char *) {});
    /* The header is fixed so that mutations spend themselves on the tokens. */
    std::string In("VRNB\x01\x00\x00\x00", 8);
    In.append(reinterpret_cast<const char *>(Data), Size);
    IPObjectStruct *PObj = ReadAll(reinterpret_cast<const uint8_t *>(In.data()), In.size(), true);
    if (PObj == nullptr)
        return 0;
    std::string Out;
    int h = IPOpenStreamFromCallBackIO(nullptr, StrWrite, &Out, true);
    IPPutObjectToHandler(h, PObj);
    IPCloseStream(h, true);
    IPObjectStruct *Again = ReadAll(reinterpret_cast<const uint8_t *>(Out.data()), Out.size(), true);
    if (Again == nullptr || Again->ObjType != PObj->ObjType)
        std::abort();
    IPFreeObject(Again);
    IPFreeObject(PObj);
    return 0;
}
