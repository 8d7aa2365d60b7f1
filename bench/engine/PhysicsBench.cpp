// Scene queries against a world of 2,000 static boxes (a ground slab and a town of buildings)
// and 200 bodies that code steers every frame. Each benchmark iteration steps one frame (not
// timed), then runs 10,000 queries; per_query is the cost of one query.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

constexpr int kStaticBoxes = 2000;
constexpr int kBodies = 200;
constexpr int kQueries = 10000;
constexpr float kHalfWorld = 300.0f;

struct Query {
    Vector3 origin, direction;
};

class Town {
public:
    Town() {
        Log::SetStderr(false);
        _runtime = std::make_unique<Runtime>(RuntimeOptions{1.0 / 50.0, 7});
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> pos(-kHalfWorld, kHalfWorld), size(2.0f, 12.0f), height(3.0f, 30.0f);
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({2 * kHalfWorld, 1, 2 * kHalfWorld});
        for (int i = 1; i < kStaticBoxes; ++i) {
            auto* b = GameObject::Create("Building");
            const float h = height(rng);
            b->transform()->SetPosition({pos(rng), h * 0.5f, pos(rng)});
            b->AddComponent<BoxCollider>()->SetSize({size(rng), h, size(rng)});
        }
        for (int i = 0; i < kBodies; ++i) {
            auto* g = GameObject::Create("Unit");
            g->transform()->SetPosition({pos(rng), 35.0f + static_cast<float>(i % 10), pos(rng)});
            g->AddComponent<SphereCollider>()->SetRadius(1.5f);
            auto* rb = g->AddComponent<Rigidbody>();
            rb->SetUseGravity(false);
            _units.push_back(rb);
        }
        std::uniform_real_distribution<float> y(1.0f, 40.0f), unit(-1.0f, 1.0f);
        for (int i = 0; i < kQueries; ++i) {
            Vector3 d{unit(rng), unit(rng) * 0.5f, unit(rng)};
            if (glm::length(d) < 1e-3f) d = {1, 0, 0};
            _queries.push_back({{pos(rng), y(rng), pos(rng)}, glm::normalize(d)});
        }
        Frame();
    }

    // Code steers the units, then the frame runs its fixed step.
    void Frame() {
        const float t = Time::time();
        for (size_t i = 0; i < _units.size(); ++i) {
            const float a = t * 0.5f + static_cast<float>(i);
            _units[i]->SetVelocity({std::cos(a) * 20.0f, 0.0f, std::sin(a) * 20.0f});
        }
        _runtime->Step();
    }

    const std::vector<Query>& queries() const { return _queries; }
    Transform* AUnit() const { return _units.front()->transform(); }

private:
    std::unique_ptr<Runtime> _runtime;
    std::vector<Rigidbody*> _units;
    std::vector<Query> _queries;
};

void Report(benchmark::State& state, int64_t hits) {
    const double queries = static_cast<double>(state.iterations()) * kQueries;
    // Seconds per query, printed with an SI prefix (n = nanoseconds, u = microseconds).
    state.counters["per_query"] = benchmark::Counter(queries, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_ratio"] = static_cast<double>(hits) / queries;
    state.SetItemsProcessed(static_cast<int64_t>(queries));
}

// Each iteration steps one frame (not timed), then times query on every entry of the list.
template <class Fn>
void TimeQueries(benchmark::State& state, Fn&& query) {
    Town town;
    int64_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        town.Frame();
        state.ResumeTiming();
        for (const Query& q : town.queries()) hits += query(q);
    }
    Report(state, hits);
}

void BM_Raycast(benchmark::State& state) {
    RaycastHit hit;
    TimeQueries(state, [&](const Query& q) -> int64_t {
        return Physics::Raycast(q.origin, q.direction, hit, 100.0f) ? 1 : 0;
    });
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMillisecond);

void BM_RaycastUnbounded(benchmark::State& state) {
    RaycastHit hit;
    TimeQueries(state, [&](const Query& q) -> int64_t { return Physics::Raycast(q.origin, q.direction, hit) ? 1 : 0; });
}
BENCHMARK(BM_RaycastUnbounded)->Unit(benchmark::kMillisecond);

void BM_OverlapSphere(benchmark::State& state) {
    TimeQueries(state,
                [](const Query& q) { return static_cast<int64_t>(Physics::OverlapSphere(q.origin, 5.0f).size()); });
}
BENCHMARK(BM_OverlapSphere)->Unit(benchmark::kMillisecond);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
    Collider* buffer[16];
    TimeQueries(state,
                [&](const Query& q) -> int64_t { return Physics::OverlapSphereNonAlloc(q.origin, 5.0f, buffer, 16); });
}
BENCHMARK(BM_OverlapSphereNonAlloc)->Unit(benchmark::kMillisecond);

void BM_SphereCast(benchmark::State& state) {
    RaycastHit hit;
    TimeQueries(state, [&](const Query& q) -> int64_t {
        return Physics::SphereCast(q.origin, 0.5f, q.direction, hit, 100.0f) ? 1 : 0;
    });
}
BENCHMARK(BM_SphereCast)->Unit(benchmark::kMillisecond);

// Worst case for the sync: code moves a transform before every ray (a projectile that moves
// and then looks ahead), so each query first checks which colliders moved.
void BM_RaycastAfterAMove(benchmark::State& state) {
    Town town;
    int64_t hits = 0;
    RaycastHit hit;
    Transform* mover = town.AUnit();
    for (auto _ : state) {
        state.PauseTiming();
        town.Frame();
        state.ResumeTiming();
        float x = 0;
        for (const Query& q : town.queries()) {
            mover->SetPosition({x, 50.0f, 0});
            x += 0.01f;
            hits += Physics::Raycast(q.origin, q.direction, hit, 100.0f) ? 1 : 0;
        }
    }
    Report(state, hits);
}
BENCHMARK(BM_RaycastAfterAMove)->Unit(benchmark::kMillisecond);

// One frame with its fixed step: 200 steered bodies among the 2,000 boxes.
void BM_FrameWithStep(benchmark::State& state) {
    Town town;
    for (auto _ : state) town.Frame();
    state.counters["steps"] = static_cast<double>(PhysicsWorld::Current().StepCount());
}
BENCHMARK(BM_FrameWithStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
