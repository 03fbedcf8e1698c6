#pragma once
// Timing two or more subjects in the same sitting: batches of each in turn, round after
// round, so that a busy moment of a shared machine falls on all of them; the medians are
// compared.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench_support {

/// Median nanoseconds per unit of each subject over `batches` rounds; a batch is `calls`
/// calls of the subject's frame(), and each call does `units` units of work.
template <class... Subjects>
std::vector<double> alternatingMedians(size_t calls, size_t units, int batches,
                                       Subjects&... subjects) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::vector<double>> per(sizeof...(Subjects));
  auto batch = [&](auto& subject, std::vector<double>& out) {
    const auto start = Clock::now();
    for (size_t c = 0; c < calls; ++c) subject.frame();
    const std::chrono::duration<double, std::nano> took = Clock::now() - start;
    out.push_back(took.count() / static_cast<double>(calls * units));
  };
  for (int round = -2; round < batches; ++round) {  // two rounds to warm caches up, untimed
    size_t k = 0;
    (batch(subjects, per[k++]), ...);
    if (round < 0)
      for (auto& p : per) p.clear();
  }
  std::vector<double> medians;
  for (auto& p : per) {
    std::sort(p.begin(), p.end());
    medians.push_back(p[p.size() / 2]);
  }
  return medians;
}

}  // namespace bench_support
