/*
 * Times the layout computation alone: Screen fills a placement input for one screen size with
 * fixed text measures, and each iteration hands it with default coefficients to
 * ComputeTablePlacement.
 */
#include "table/TablePlacement.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ulvo;

PlacementInput Screen(int widthPx, int heightPx)
{
    // Every size is the pixel count times 15, so 800 pixels become 12000.
    constexpr double tpp = 15;
    PlacementInput in;
    in.ScreenWidth = widthPx * tpp;
    in.ScreenHeight = heightPx * tpp;
    in.WindowWidth = in.ScreenWidth;
    in.WindowHeight = in.ScreenHeight;
    in.InteriorWidth = in.ScreenWidth;
    // The interior is 21 pixels shorter than the screen: a height of 768 gives (768 - 21) * 15 =
    // 11205.
    in.InteriorHeight = (heightPx - 21) * tpp;
    in.MarkerWidth = 32 * tpp;
    in.MarkerHeight = 32 * tpp;
    in.Captions = {"Time", "Your Score", "Game Nbr.", "Game", "Set Nbr.", "Set Owner"};
    // Fixed measures, 100 per character wide and 225 high whatever the second argument, keep the
    // run free of any font.
    in.TextWidth = [](std::string_view text, int) { return 100.0 * text.size(); };
    in.TextHeight = [](std::string_view, int) { return 225.0; };
    return in;
}

// The whole computation of one layout run, set choice included, without touching any widget.
void BM_ComputeTablePlacement(benchmark::State &state)
{
    const PlacementInput in = Screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    LayoutCoefficients coefficients;
    for (auto _ : state) {
        TablePlacement placement = ComputeTablePlacement(in, coefficients);
        // Passing the entries' data keeps the computation from being dropped as unused.
        benchmark::DoNotOptimize(placement.Entries.data());
    }
}
BENCHMARK(BM_ComputeTablePlacement)->Args({800, 800})->Args({1024, 768})->Args({1920, 1080});

} // namespace
