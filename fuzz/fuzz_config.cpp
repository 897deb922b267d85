// Configuration reader on arbitrary bytes: never crashes, and whatever it
// reads it saves in a form that reads back to the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "vorn/vrn_config.h"

namespace {

// Loads the input through one table, saves that table over the same file, loads it again through a
// second table and compares the two sets of values. Each table only points into its own
// ValuesStruct, so that object must outlive the calls using it. A load or save that fails ends the
// run without a comparison.
void Quiet(const char *) {}

struct ValuesStruct {
    int Flag = 0, Count = 0;
    double Real = 0;
    char *Text = nullptr;
    char **List = nullptr;

    void Table(VornConfigStruct *t)
    {
        t[0] = {"Flag", "", &Flag, VORN_CFG_BOOLEAN};
        t[1] = {"Count", "", &Count, VORN_CFG_INTEGER};
        t[2] = {"Real", "", &Real, VORN_CFG_REAL};
        t[3] = {"Text", "", &Text, VORN_CFG_STRING};
        t[4] = {"List", "", &List, VORN_CFG_STR_LIST};
    }
    // Frees what the reader stored through the table's pointers; both start as NULL, the state
    // they keep if nothing is read.
    ~ValuesStruct()
    {
        VornFree(Text);
        VornConfigFreeStrList(List);
    }
};

/* A NULL text is saved as "", so the two read the same. */
bool SameText(const char *a, const char *b)
{
    return std::string(a != nullptr ? a : "") == (b != nullptr ? b : "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static const std::string Path = "/tmp/fuzz_config_" + std::to_string(getpid()) + ".cfg";
    VornSetWarningMsgFunc(Quiet);
    std::FILE *f = std::fopen(Path.c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(Data, 1, Size, f);
    std::fclose(f);

    ValuesStruct First, Second;
    VornConfigStruct t1[5], t2[5];
    First.Table(t1);
    Second.Table(t2);
    // The order matters: the save replaces the fuzz bytes, so the second load sees only what the
    // writer produced.
    if (VornConfig(Path.c_str(), t1, 5) != nullptr && VornConfigSave(Path.c_str(), t1, 5) &&
        VornConfig(Path.c_str(), t2, 5) != nullptr) {
        // Real is compared exactly, so the written digits must restore the same double.
        bool Same = First.Flag == Second.Flag && First.Count == Second.Count && First.Real == Second.Real &&
                    SameText(First.Text, Second.Text) && (First.List == nullptr) == (Second.List == nullptr);
        for (int i = 0; Same && First.List != nullptr && First.List[i] != nullptr; i++)
            Same = SameText(First.List[i], Second.List[i]);
        if (!Same)
            std::abort();
    }
    std::remove(Path.c_str());
    return 0;
}
