// What the benchmarks share: the large library they work on, the short mode for CI, and the
// ratios against a baseline measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "storage/book.h"

namespace tessaline::bench {

// The shared folder beside the checkout: "../shared" from the project's root, whichever
// folder the checkout is in (found from where this source file lies).
std::filesystem::path shared_folder();

// 5 books × 40 chapters × 5,000 words of the corpus novel (generated words without it).
const storage::Book& the_library();

// Reports as the console does and keeps each benchmark's best real time (over repeated
// registrations) for `print_ratio`.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void print_ratio(const std::string& name, const std::string& baseline) const;

 private:
  std::map<std::string, double> times_;
};

// Strips "--short" (a couple of iterations each, for CI) and initialises the library.
// `configure` is applied to each benchmark the caller registers afterwards.
struct BenchOptions {
  bool short_run = false;
  void configure(benchmark::internal::Benchmark* b) const;
};
BenchOptions initialise(int argc, char** argv);

}  // namespace tessaline::bench
