#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tavrolin::testing {

// Seed and length of a randomized event stream: TAVROLIN_SEED replays a
// stream (or is "random" for a fresh one), TAVROLIN_EVENTS sets its length.
// Without them the suite's own seed and the given length, so that a plain
// test run is the same every time.
struct RandomStream {
    std::uint64_t seed;
    std::size_t events;

    static constexpr std::uint64_t SuiteSeed = 20261218;

    static RandomStream fromEnvironment(std::size_t defaultEvents) {
        RandomStream stream{SuiteSeed, defaultEvents};
        if (const char* seed = std::getenv("TAVROLIN_SEED")) {
            if (std::string(seed) == "random") {
                stream.seed =
                    (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
            } else {
                stream.seed = std::stoull(seed);
            }
        }
        if (const char* events = std::getenv("TAVROLIN_EVENTS"))
            stream.events = std::stoull(events);
        return stream;
    }

    std::string replayHint() const {
        return "TAVROLIN_SEED=" + std::to_string(seed) +
               " TAVROLIN_EVENTS=" + std::to_string(events);
    }
};

// Shortens a failing event list by removing ever smaller runs of events for
// as long as the list still fails; stops early once the time is spent, so a
// hard case reports a longer list rather than hang. `failsAt` answers the
// index of the first failing event, or the list's size when none fails.
template <class Event>
std::vector<Event> shortestFailing(
    std::vector<Event> events, const std::function<std::size_t(const std::vector<Event>&)>& failsAt,
    std::chrono::seconds budget = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + budget;
    events.resize(failsAt(events) + 1);
    std::size_t run = std::max<std::size_t>(events.size() / 2, 1);
    while (true) {
        bool shortened = false;
        for (std::size_t start = 0; start < events.size();) {
            if (std::chrono::steady_clock::now() > deadline) return events;
            std::vector<Event> candidate(events.begin(), events.begin() + static_cast<long>(start));
            if (start + run < events.size()) {
                candidate.insert(candidate.end(), events.begin() + static_cast<long>(start + run),
                                 events.end());
            }
            const std::size_t failure = failsAt(candidate);
            if (failure < candidate.size()) {
                candidate.resize(failure + 1);
                events = std::move(candidate);
                shortened = true;
            } else {
                start += run;
            }
        }
        if (run == 1 && !shortened) break;
        if (!shortened) run /= 2;
        run = std::max<std::size_t>(std::min(run, events.size() / 2), 1);
    }
    return events;
}

}  // namespace tavrolin::testing
