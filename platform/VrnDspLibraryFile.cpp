/*
 * Reads the ELF header, then walks the program headers and compares the byte range of each
 * loadable segment with the file's size. The first one that does not fit settles the answer and
 * the reason. The file is only read through stdio, so a short one gives a failed read here.
 */
#include "VrnDspLibraryFile.h"

#include <elf.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

/* Whether [Offset, Offset + Size) lies within a file of FileSize bytes.  */
bool Within(unsigned long long Offset, unsigned long long Size, unsigned long long FileSize)
{
    // Subtracting avoids the overflow that Offset + Size could have with huge header values. With
    // FileSize 100, Offset 90 and Size 20 the test is 20 <= 10, false. The left test must come
    // first, or FileSize - Offset could wrap.
    return Offset <= FileSize && Size <= FileSize - Offset;
}

} // namespace

bool VrnDspLibraryFileIsWhole(const char *Path, std::string &Why)
{
    FILE *f = std::fopen(Path, "rb");
    if (f == nullptr) {
        Why = std::strerror(errno);
        return false;
    }
    Elf64_Ehdr Hdr;
    bool Ok = true;
    if (std::fread(&Hdr, sizeof(Hdr), 1, f) == 1 && std::memcmp(Hdr.e_ident, ELFMAG, SELFMAG) == 0 &&
        Hdr.e_ident[EI_CLASS] == ELFCLASS64 && std::fseek(f, 0, SEEK_END) == 0) {
        unsigned long long FileSize = static_cast<unsigned long long>(std::ftell(f));
        if (Hdr.e_phentsize != sizeof(Elf64_Phdr) ||
            !Within(Hdr.e_phoff, static_cast<unsigned long long>(Hdr.e_phnum) * sizeof(Elf64_Phdr), FileSize)) {
            Why = "its program headers lie beyond the end of the file";
            Ok = false;
        }
        // Ok in the condition stops at the first failure, so Why keeps that reason.
        for (int i = 0; Ok && i < Hdr.e_phnum; i++) {
            Elf64_Phdr Ph;
            if (std::fseek(f, static_cast<long>(Hdr.e_phoff + i * sizeof(Ph)), SEEK_SET) != 0 ||
                std::fread(&Ph, sizeof(Ph), 1, f) != 1) {
                Why = "its program headers cannot be read";
                Ok = false;
            } else if (Ph.p_type == PT_LOAD && !Within(Ph.p_offset, Ph.p_filesz, FileSize)) {
                Why = "the file is shorter than its segments (truncated?)";
                Ok = false;
            }
        }
    }
    std::fclose(f);
    return Ok;
}
