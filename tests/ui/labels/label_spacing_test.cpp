// Labels over units that stand close together are stacked so that none prints over another.
#include "ui/labels/label_spacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

using Box = LabelSpacing::Box;

struct Case {
    std::string name;
    std::vector<Box> boxes;
    std::vector<float> raises;
};

TEST(LabelSpacingTest, OverlappingLabelsAreStackedAndOthersKeepTheirPlace) {
    const std::vector<Case> cases = {
        {"apart", {{0, 0, 1, 2}, {5, 0, 1, 2}}, {0, 0}},
        {"side by side but narrow", {{0, 0, 1, 0.9f}, {2, 0, 1, 0.9f}}, {0, 0}},
        {"one over the other", {{0, 0, 1, 2}, {1, 0, 1, 2}}, {0, 1}},
        {"three on one spot", {{0, 0, 1, 2}, {0, 0, 1, 2}, {0, 0, 1, 2}}, {0, 1, 2}},
        // The label lower on the screen keeps its place, whatever the order they come in.
        {"the lower stays", {{0, 0.5f, 1, 2}, {0.5f, 0, 1, 2}}, {0.5f, 0}},
        // A lifted label lifts the next one in its way, and one that meets both goes over both.
        {"pushed on", {{0, 0, 1, 2}, {0, 0.2f, 1, 2}, {3, 1.1f, 1, 2}}, {0, 0.8f, 0.9f}},
        {"over two", {{0, 0, 1, 2}, {3, 0.1f, 1, 2}, {1.5f, 0.2f, 1, 2}}, {0, 0.9f, 1.8f}},
        {"just touching", {{0, 0, 1, 2}, {4, 0, 1, 2}, {0, 1, 1, 2}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<float> raises = LabelSpacing::Raises(c.boxes);
        ASSERT_EQ(raises.size(), c.raises.size()) << c.name;
        for (std::size_t i = 0; i < raises.size(); ++i)
            EXPECT_NEAR(raises[i], c.raises[i], 1e-5f) << c.name << " " << i;
    }
}

TEST(LabelSpacingTest, WidthCountsLettersNotBytesOrTags) {
    EXPECT_FLOAT_EQ(LabelSpacing::GuessWidth("Ab", 10), LabelSpacing::GuessWidth("Ñó", 10));
    EXPECT_FLOAT_EQ(LabelSpacing::GuessWidth("<color=#ff0000>Lv. 4</color>", 10),
                    LabelSpacing::GuessWidth("Lv. 4", 10));
    EXPECT_FLOAT_EQ(LabelSpacing::GuessWidth("Wolf", 20), 2 * LabelSpacing::GuessWidth("Wolf", 10));
    EXPECT_FLOAT_EQ(LabelSpacing::GuessWidth("", 30), 0);
}

}  // namespace
}  // namespace greyfen
