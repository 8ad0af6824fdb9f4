// The calling command's test of the number typed.
#include "RemoteTestSupport.h"

#include "remote/RemoteMatch.h"

namespace {

using namespace ulvo;

TEST(RemoteMatch, IsNumericTakesSignedDecimalsWithBlanksAndNothingElse)
{
    for (const char *numeric : {"12", " 47520 ", "+5", "-3", "1.5", ".5", "7.", "1e3"})
        EXPECT_TRUE(IsNumeric(numeric)) << numeric;
    for (const char *other : {"", " ", "12a", "1 2", "--1", "e3", ".", "0x10", "12-34"})
        EXPECT_FALSE(IsNumeric(other)) << other;
}

} // namespace
