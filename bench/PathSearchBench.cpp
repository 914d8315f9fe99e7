// Path search on a shop-sized floor grid (20 x 20, with a counter, stations and waiting
// customers) against a bare breadth-first search over the same tiles: FloorGrid::FindPath
// answers five requests per iteration, the baseline answers the same five over a plain
// array of blocked flags, ignoring step costs. The counter "ratio" is FindPath's time over
// the baseline's, both timed after the benchmark loop in alternating blocks.
#include "BenchCommon.h"

#include "core/foundation/TPoint.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSTileActor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

using Velt::TPoint;

namespace {

const int kFloorSide = 20;
const int kPathWalkerGroup = 1;

struct PathRequest {
    TPoint start;
    TPoint goal;
};

// Corner to corner both ways, across the counter, round a station and a short walk; every
// goal is free, so that both searches look for the same tile.
const PathRequest kPathRequests[] = {
    {TPoint(0, 0), TPoint(19, 19)},
    {TPoint(19, 0), TPoint(0, 19)},
    {TPoint(10, 2), TPoint(10, 18)},
    {TPoint(2, 18), TPoint(12, 10)},
    {TPoint(4, 9), TPoint(8, 10)},
};

// The shop floor: a counter across the room with gaps at both ends, three stations and a
// few customers standing about.
class ShopFloor {
public:
    ShopFloor() : grid(std::make_shared<FloorGrid>())
    {
        grid->SetSize(kFloorSide, kFloorSide);
        for (int x = 3; x <= 16; ++x) {
            Close(x, 6);
        }
        for (const TPoint& corner : {TPoint(5, 12), TPoint(12, 11), TPoint(9, 16)}) {
            for (int dx = 0; dx < 3; ++dx) {
                for (int dy = 0; dy < 2; ++dy) {
                    Close(corner.x + dx, corner.y + dy);
                }
            }
        }
        for (const TPoint& tile :
            {TPoint(1, 7), TPoint(8, 8), TPoint(17, 4), TPoint(3, 15), TPoint(15, 17)}) {
            auto customer = std::make_shared<GSTileActor>();
            customer->SetGroup(1);
            customer->SetTile(grid, tile.x, tile.y);
            customers.push_back(customer);
        }
        for (int y = 0; y < kFloorSide; ++y) {
            for (int x = 0; x < kFloorSide; ++x) {
                blocked.push_back(grid->GetTile(x, y).BlocksRoute(kPathWalkerGroup));
            }
        }
    }

    std::shared_ptr<FloorGrid> grid;
    std::vector<std::shared_ptr<GSTileActor>> customers;
    std::vector<bool> blocked;

private:
    void Close(int x, int y) { grid->GetTile(x, y).SetOffLimits(true); }
};

// A plain breadth-first search over the six neighbours: the fewest steps, no costs, no
// fallback; the start is left out of the path.
void BreadthFirstPath(const std::vector<bool>& blocked, const PathRequest& request, std::vector<TPoint>& path)
{
    static const TPoint steps[6]
        = {TPoint(0, -1), TPoint(0, 1), TPoint(1, 0), TPoint(-1, 0), TPoint(-1, -1), TPoint(1, 1)};
    const auto indexOf = [](const TPoint& p) { return p.y * kFloorSide + p.x; };
    std::vector<int> cameFrom(std::size_t(kFloorSide * kFloorSide), -1);
    const int start = indexOf(request.start);
    const int goal = indexOf(request.goal);
    cameFrom[std::size_t(start)] = start;
    std::deque<TPoint> work = {request.start};
    while (!work.empty() && cameFrom[std::size_t(goal)] < 0) {
        const TPoint at = work.front();
        work.pop_front();
        for (const TPoint& step : steps) {
            const TPoint next(at.x + step.x, at.y + step.y);
            if (next.x < 0 || next.y < 0 || next.x >= kFloorSide || next.y >= kFloorSide) {
                continue;
            }
            const int index = indexOf(next);
            if (blocked[std::size_t(index)] || cameFrom[std::size_t(index)] >= 0) {
                continue;
            }
            cameFrom[std::size_t(index)] = indexOf(at);
            work.push_back(next);
        }
    }
    path.clear();
    if (cameFrom[std::size_t(goal)] < 0) {
        return;
    }
    for (int index = goal; index != start; index = cameFrom[std::size_t(index)]) {
        path.emplace_back(index % kFloorSide, index / kFloorSide);
    }
    std::reverse(path.begin(), path.end());
}

void BM_FindPathOverBreadthFirst(benchmark::State& state)
{
    ShopFloor floor;
    std::vector<TPoint> path;
    std::size_t steps = 0;
    auto ours = [&] {
        for (const PathRequest& request : kPathRequests) {
            floor.grid->FindPath(
                path, request.start.x, request.start.y, request.goal.x, request.goal.y, kPathWalkerGroup);
            steps += path.size();
        }
        benchmark::DoNotOptimize(steps);
    };
    auto baseline = [&] {
        for (const PathRequest& request : kPathRequests) {
            BreadthFirstPath(floor.blocked, request, path);
            steps += path.size();
        }
        benchmark::DoNotOptimize(steps);
    };
    for (auto _ : state) {
        ours();
    }
    state.counters["ratio"] = TimeBestBlocks(state, ours, baseline, 8).Ratio();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(std::size(kPathRequests)));
}

} // namespace

BENCHMARK(BM_FindPathOverBreadthFirst);
