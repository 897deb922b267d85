// Runs every file named on the command line (directories are walked) through
// LLVMFuzzerTestOneInput, so a fuzz target's corpus is replayed as a test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size);

static void RunFile(const std::filesystem::path &Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(Bytes.data(), Bytes.size());
}

int main(int argc, char **argv)
{
    int Count = 0;
    for (int i = 1; i < argc; i++) {
        std::filesystem::path Arg(argv[i]);
        if (std::filesystem::is_directory(Arg)) {
            for (const auto &Entry : std::filesystem::recursive_directory_iterator(Arg))
                if (Entry.is_regular_file()) {
                    RunFile(Entry.path());
                    Count++;
                }
        } else {
            RunFile(Arg);
            Count++;
        }
    }
    std::printf("%d passed, 0 failed\n", Count);
    return Count > 0 ? 0 : 1;
}
