/* Shared body of the data-file fuzz targets: reads the bytes as a data
 * stream (text or binary); whatever is accepted is written back and must
 * read again as the same object, field by field (text: reals to the
 * written digits), else the target aborts naming the first difference.
 * Header-only so each target stays a single translation unit. */
#ifndef TARVEX_FUZZ_DATA_ROUNDTRIP_H
#define TARVEX_FUZZ_DATA_ROUNDTRIP_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace fuzz_data {

struct Mem {
    const uint8_t *p;
    size_t Left;
};

inline int MemRead(void *Data, char *Buf, int Len)
{
    auto *m = static_cast<Mem *>(Data);
    size_t n = m->Left < static_cast<size_t>(Len) ? m->Left : static_cast<size_t>(Len);
    std::memcpy(Buf, m->p, n);
    m->p += n;
    m->Left -= n;
    return static_cast<int>(n);
}

inline int StrWrite(void *Data, const char *Buf, int Len)
{
    static_cast<std::string *>(Data)->append(Buf, static_cast<size_t>(Len));
    return Len;
}

inline IPObjectStruct *ReadAll(const uint8_t *Data, size_t Size, bool Binary)
{
    Mem m{Data, Size};
    int h = IPOpenStreamFromCallBackIO(MemRead, nullptr, &m, Binary);
    IPObjectStruct *PObj = IPGetObjects(h);
    IPCloseStream(h, true);
    return PObj;
}

inline void RoundTrip(const uint8_t *Data, size_t Size, bool Binary)
{
    VornSetFatalErrorFunc([](const char *) {});
    VornSetWarningMsgFunc([](const char *) {});
    IPObjectStruct *PObj = ReadAll(Data, Size, Binary);
    if (PObj == nullptr)
        return;
    std::string Out;
    int h = IPOpenStreamFromCallBackIO(nullptr, StrWrite, &Out, Binary);
    IPPutObjectToHandler(h, PObj);
    IPCloseStream(h, true);
    IPObjectStruct *Again = ReadAll(reinterpret_cast<const uint8_t *>(Out.data()), Out.size(), Binary);
    /* The text writer keeps 14 significant digits of a real. */
    char Why[1024];
    if (Again == nullptr || !IPObjectsSameAsSaved(PObj, Again, Binary ? 0.0 : 1e-13, Why, sizeof(Why))) {
        std::fprintf(stderr, "round trip lost content: %s\n", Again == nullptr ? "nothing read back" : Why);
        std::abort();
    }
    IPFreeObject(Again);
    IPFreeObject(PObj);
}

} // namespace fuzz_data

#endif
