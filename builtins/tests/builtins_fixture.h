/* The interpreter fixture with this library's built-ins installed. */
#ifndef BUILTINS_FIXTURE_H
#define BUILTINS_FIXTURE_H

#include <filesystem>
#include <string>

#include "../../interp/tests/interp_fixture.h"
#include "TarvexBuiltins.h"

class BuiltinsTest : public InterpTest {
protected:
    std::filesystem::path Dir;

    void SetUp() override
    {
        TarvexBuiltinsRegister();
        InterpTest::SetUp();
        const auto *Info = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = std::filesystem::temp_directory_path() /
              (std::string("tarvex_bi_") + Info->test_suite_name() + "_" + Info->name());
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(Dir);
        InterpTest::TearDown();
    }

    /* Runs Text and returns everything it logged at any level, without the */
    /* echo of the statements.                                              */
    std::string Out(const std::string &Text)
    {
        std::size_t From = Sink.Entries.size();
        TarvexInterpExecuteText(Text.c_str(), 1);
        std::string r;
        const std::string Echo = std::string(TarvexInterpGetPrompt(1)) + " ";
        for (std::size_t i = From; i < Sink.Entries.size(); i++)
            if (Sink.Entries[i].Text.rfind(Echo, 0) != 0)
                r += Sink.Entries[i].Text;
        return r;
    }
    std::string Path(const char *Name) const { return (Dir / Name).string(); }

    /* Makes PObj the script variable Name (the data base takes it over). */
    static void Define(const char *Name, IPObjectStruct *PObj)
    {
        IPSetObjectName(PObj, Name);
        VornDBInsertObject(PObj);
    }
};

#endif /* BUILTINS_FIXTURE_H */
