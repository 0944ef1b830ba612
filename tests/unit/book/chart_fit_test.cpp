// Fitting a chart: every point but the far outliers, each with its reach, and the place
// on the edge that marks a point outside.

#include <gtest/gtest.h>

#include <vector>

#include "book/chart_fit.h"

namespace vexlor {
namespace {

// 500 planets on a 2000 x 2000 grid: what the demo-sized map holds.
std::vector<ChartPoint> grid() {
    std::vector<ChartPoint> points;
    for (int i = 0; i < 500; ++i) points.push_back({1000.0 + (i % 25) * 80, 1000.0 + (i / 25) * 100, 0});
    return points;
}

TEST(ChartFit, LeavesOutOnlyTheFarOutliers) {
    struct Case {
        const char* what;
        std::vector<ChartPoint> extra;
        ChartBounds expected;
    };
    const ChartBounds grid_bounds{1000, 1000, 2920, 2900};
    const Case cases[] = {
        {"the grid alone: its edges stay", {}, grid_bounds},
        {"one ship far east", {{30000, 1500, 0}}, grid_bounds},
        {"one absurd position in the far corner", {{-32768, 32767, 0}}, grid_bounds},
        {"a ship just outside the grid counts", {{3500, 1500, 0}}, {1000, 1000, 3500, 2900}},
        {"an own ship's jump circle widens it", {{1000, 1000, 81}}, {919, 919, 2920, 2900}},
        {"more far points than 2%: the farthest ten go, the rest stays",
         std::vector<ChartPoint>(11, ChartPoint{20000, 1500, 0}), {1000, 1000, 20000, 2900}},
    };
    for (const Case& c : cases) {
        std::vector<ChartPoint> points = grid();
        points.insert(points.end(), c.extra.begin(), c.extra.end());
        const auto fitted = fit_chart(points);
        ASSERT_TRUE(fitted) << c.what;
        EXPECT_DOUBLE_EQ(fitted->min_x, c.expected.min_x) << c.what;
        EXPECT_DOUBLE_EQ(fitted->min_y, c.expected.min_y) << c.what;
        EXPECT_DOUBLE_EQ(fitted->max_x, c.expected.max_x) << c.what;
        EXPECT_DOUBLE_EQ(fitted->max_y, c.expected.max_y) << c.what;
    }
}

// Few points: one far point of eleven is left out; a tight cluster keeps its neighbours,
// since the spread counts as at least 100; one point alone is its own chart.
TEST(ChartFit, SmallSetsAndTightClusters) {
    std::vector<ChartPoint> few;
    for (int i = 0; i < 10; ++i) few.push_back({100.0 + i * 10, 100.0, 0});
    few.push_back({5000, 100, 0});
    EXPECT_DOUBLE_EQ(fit_chart(few)->max_x, 190);

    std::vector<ChartPoint> cluster(20, ChartPoint{500, 500, 0});
    cluster.push_back({780, 500, 0});
    EXPECT_DOUBLE_EQ(fit_chart(cluster)->max_x, 780) << "280 away is within three spreads of 100";

    const auto lone = fit_chart({{7, 8, 0}});
    ASSERT_TRUE(lone);
    EXPECT_DOUBLE_EQ(lone->min_x, 7);
    EXPECT_DOUBLE_EQ(lone->max_y, 8);
    EXPECT_FALSE(fit_chart({}));
}

TEST(ChartFit, EdgePointLiesOnTheEdgeTowardThePoint) {
    const ChartBounds b{0, 0, 100, 50};
    struct Case {
        double x, y, edge_x, edge_y;
    };
    for (const Case c : {Case{1000, 25, 100, 25}, {-1000, 25, 0, 25}, {50, 500, 50, 50}, {150, 75, 100, 50},
                         {50, -1000, 50, 0}}) {
        const ChartPoint p = edge_point(b, c.x, c.y);
        EXPECT_NEAR(p.x, c.edge_x, 1e-9) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.edge_y, 1e-9) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace vexlor
