/* Shared helpers of the data-file tests: comparisons of objects, temporary
 * files and a capture of the kernel's fatal-error hook. */
#ifndef VORN_IPFILE_TESTS_IPF_TEST_UTIL_H
#define VORN_IPFILE_TESTS_IPF_TEST_UTIL_H

#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "vorn/attribut.h"
#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/ip_files.h"
#include "vorn/ip_obj.h"

namespace ipf_test {

/* Everything the fatal-error hook received while alive. */
class FatalCapture {
public:
    FatalCapture()
    {
        Prev = VornSetFatalErrorFunc(&FatalCapture::Hook);
        Msgs().clear();
    }
    ~FatalCapture() { VornSetFatalErrorFunc(Prev); }
    static std::vector<std::string> &Msgs()
    {
        static std::vector<std::string> m;
        return m;
    }
    std::string All() const
    {
        std::string s;
        for (auto &m : Msgs())
            s += m;
        return s;
    }

private:
    static void Hook(const char *Msg) { Msgs().push_back(Msg); }
    VornFatalErrorFuncType Prev;
};

inline std::filesystem::path TempDir()
{
    return std::filesystem::temp_directory_path() / ("vorn_ipfile_" + std::to_string(::getpid()));
}

inline std::string TempPath(const std::string &Leaf)
{
    std::filesystem::create_directories(TempDir());
    return (TempDir() / Leaf).string();
}

/* The files the tests wrote go when the run ends. */
class TempDirCleanup : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::error_code Ec;
        std::filesystem::remove_all(TempDir(), Ec);
    }
};
inline const bool TempDirCleanupRegistered = [] {
    ::testing::AddGlobalTestEnvironment(new TempDirCleanup);
    return true;
}();

inline void WriteBytes(const std::string &Path, const std::string &Bytes)
{
    std::ofstream f(Path, std::ios::binary);
    f << Bytes;
}

inline std::string ReadBytes(const std::string &Path)
{
    std::ifstream f(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline IPObjectStruct *ReadFile(const std::string &Path)
{
    const char *Name = Path.c_str();
    VrnBType Flat = IPSetFlattenObjects(false);
    IPObjectStruct *PObj = IPGetDataFiles(&Name, 1, false, false);
    IPSetFlattenObjects(Flat);
    return PObj;
}

/* ---------- Structural comparison. ---------- */

inline void ExpectSameReals(const double *a, const double *b, long n, const std::string &Where)
{
    for (long i = 0; i < n; i++)
        ASSERT_EQ(a[i], b[i]) << Where << " real " << i;
}

/* Everything a data file keeps, exactly, by the kernel's structural      */
/* comparison (tested on its own against planted differences).            */
inline void ExpectSameObj(const IPObjectStruct *a, const IPObjectStruct *b, const std::string &Where)
{
    ASSERT_NE(a, nullptr) << Where;
    ASSERT_NE(b, nullptr) << Where;
    char Why[4096];
    EXPECT_TRUE(IPObjectsSameAsSaved(a, b, 0.0, Why, sizeof(Why))) << Where << Why;
}

} // namespace ipf_test

#endif /* VORN_IPFILE_TESTS_IPF_TEST_UTIL_H */
