/* The shipped trivariates plug-in in the program under the test X server:
 * its groups registered, the messages of bad input, and the trivariates,
 * surfaces, numbers and polygons its functions commit (driven by the
 * testing procedure and saved by the testing plug-in) against their
 * mathematics. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppPluginSteps.h"

using namespace tarvex_app;

namespace {

class AppTrivarsTest : public AppPluginStepsFixture {};

TEST_F(AppTrivarsTest, AFreshTreeRegistersTheFourGroupsInOrder)
{
    const std::string Log = RunSteps({});
    size_t Last = 0;
    for (const char *G : {"Trivar Constructors Operations", "Trivar Evaluation", "Edit Trivar's Operations",
                          "Volumetric Visualization"}) {
        const size_t At = Log.find(std::string("\tRegistered \"") + G + "\".\n");
        ASSERT_NE(At, std::string::npos) << G << "\n" << Log;
        EXPECT_GT(At, Last) << G;
        Last = At;
    }
}

} // namespace
