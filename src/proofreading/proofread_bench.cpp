// The bridge's whole check of one 8,000-unit section of the corpus novel (words, dictionary,
// grammar rules, suggestions, JSON), against the bare dictionary lookups of the same words.
// The check's time is what a writer waits for the marks of one section.
//   proofread_bench [--short] [benchmark flags]
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bench_support.h"
#include "proofreading/proof_check.h"
#include "proofreading/utf16_length.h"

namespace {

using namespace tessaline;
using proofreading::SpellDictionary;

constexpr std::size_t kSectionUnits = 8'000;

std::string novel() {
  std::ifstream in("/work/shared/corpus/moby-dick.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  std::size_t opening = all.find("Call me Ishmael");
  if (opening != std::string::npos) return all.substr(opening);
  std::string words;
  for (int i = 0; i < 2'000; ++i) words += "sailor" + std::to_string(i % 97) + " ";
  return words;
}

// The largest whole-word start of the novel the page would send in one call.
const std::string& section() {
  static const std::string text = [] {
    std::string all = novel();
    std::size_t end = 0;
    for (std::size_t next = all.find(' '); next != std::string::npos; next = all.find(' ', next + 1)) {
      if (proofreading::utf16_length(std::string_view(all).substr(0, next + 1)) > kSectionUnits) break;
      end = next + 1;
    }
    return all.substr(0, end);
  }();
  return text;
}

const SpellDictionary& dictionary() {
  static const std::unique_ptr<SpellDictionary> british = SpellDictionary::open("en_GB");
  return *british;
}

void BM_DictionaryLookups(benchmark::State& state) {
  std::vector<proofreading::TextRange> words = proofreading::split_words(
      section(), [](char32_t c, proofreading::WordPlace place) { return dictionary().is_word_character(c, place); });
  for (auto _ : state) {
    int unknown = 0;
    for (const auto& word : words) unknown += dictionary().knows(word.in(section())) ? 0 : 1;
    benchmark::DoNotOptimize(unknown);
  }
}

void BM_CheckSection(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(proofreading::check_text(section(), dictionary()));
  state.counters["issues"] = static_cast<double>(
      nlohmann::json::parse(proofreading::check_text(section(), dictionary()))["issues"].size());
}

}  // namespace

int main(int argc, char** argv) {
  bench::BenchOptions options = bench::initialise(argc, argv);
  options.configure(benchmark::RegisterBenchmark("BM_DictionaryLookups", BM_DictionaryLookups));
  options.configure(benchmark::RegisterBenchmark("BM_CheckSection", BM_CheckSection));
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("BM_CheckSection", "BM_DictionaryLookups");
  return 0;
}
