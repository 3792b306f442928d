#include "explorer_fixture.h"
#include "framework/process_control.h"

namespace {

using DefaultApplicationTest = ExplorerTest;

// Files are opened through the program starter, so the fixture sees the start instead of the
// desktop opening anything; the path reaches the opener as it stands.
TEST_F(DefaultApplicationTest, OpensThroughTheProgramStarter) {
    const std::string path = Path("doc") + "/rapport\\2024 (kopie).pdf";
    EXPECT_TRUE(fw::OpenWithDefaultApplication(path));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].program, "xdg-open");
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{path});
}

}  // namespace
