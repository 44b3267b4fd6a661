// The effect table's fast programs: what a line must give, and the lines the
// parser refuses with the reason it names.
#include <gtest/gtest.h>

#include <string>

#include "platform/EffectDescription.h"

namespace {

constexpr const char* kPasses =
    "param light1_color vector\n"
    "pass 1 sprite.vert unlit.frag alpha\n"
    "pass 5 sprite.vert unlit.frag add\n"
    "pass 11 sprite.vert composite.frag opaque\n"
    "pass 9 sprite.vert occlusion.frag multiply\n"
    "pass 37 sprite.vert keptlit.frag premultiplied\n";

// The error decides which way a case goes: null means the line must parse and give these needs,
// otherwise the needs are not looked at.
struct FastLine {
    const char* name;
    const char* line;
    unsigned needs;     // when parsed
    const char* error;  // a part of the reason, when refused
};

// One bad part spoils a joined need, even after a known one, and a trailing plus counts as an
// empty part. Pass 2 is refused because the passes above do not declare it.
const FastLine kLines[] = {
    {"white", "fast 1 white sprite.vert plain.frag", platform::kFastWhite, nullptr},
    {"joined", "fast 1 white+outline+bright sprite.vert plain.frag",
     platform::kFastWhite | platform::kFastOutline | platform::kFastBright, nullptr},
    {"additive", "fast 5 outline sprite.vert plain.frag", platform::kFastOutline, nullptr},
    {"premultiplied", "fast 37 bright sprite.vert plain.frag", platform::kFastBright, nullptr},
    {"unknownNeed", "fast 1 white+shiny sprite.vert plain.frag", 0, "unknown needs"},
    {"emptyNeed", "fast 1 white+ sprite.vert plain.frag", 0, "unknown needs"},
    {"undeclaredPass", "fast 2 white sprite.vert plain.frag", 0, "not declared before"},
    {"opaquePass", "fast 11 white sprite.vert plain.frag", 0, "alpha, add or premultiplied"},
    {"multiplyPass", "fast 9 white sprite.vert plain.frag", 0, "alpha, add or premultiplied"},
    {"noFragment", "fast 1 white sprite.vert", 0, "two shader files"},
};

class EffectFastLineTest : public ::testing::TestWithParam<FastLine> {};

TEST_P(EffectFastLineTest, IsTakenOrRefused) {
    const FastLine& c = GetParam();
    platform::EffectDescription description;
    std::string error;
    const bool parsed =
        platform::ParseEffectDescription(std::string(kPasses) + c.line + "\n", description, error);
    // A refusal must name both the reason and the line. The early return keeps the success checks
    // from running on it.
    if (c.error) {
        EXPECT_FALSE(parsed);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_NE(error.find("line 7"), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(parsed) << error;
    // Stops here on a wrong count, since the next lines index the first entry.
    ASSERT_EQ(description.fast.size(), 1u);
    EXPECT_EQ(description.fast[0].needs, c.needs);
    EXPECT_EQ(description.fast[0].vertexShader, "sprite.vert");
}

// The case names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Lines, EffectFastLineTest, ::testing::ValuesIn(kLines),
                         [](const ::testing::TestParamInfo<FastLine>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
