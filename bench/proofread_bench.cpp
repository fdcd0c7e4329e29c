// Proofreading the first 150,000 UTF-16 units of the corpus novel, cut into the sections the
// page sends and checked one after another as the page sends them: the spell-check pool, cold
// and on a second pass, against the single-thread check it replaced (a dictionary opened for each
// check, every suggestion worked out in turn), which is kept here as the baseline. And one
// section, and all of them, through the pool against the bare dictionary lookups of their words.
//   proofread_bench [--short] [benchmark flags]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "bench_support.h"
#include "proofreading/proof_check.h"
#include "proofreading/proof_reply.h"
#include "proofreading/spell_check_pool.h"

namespace {

using namespace tessaline::proofreading;

constexpr std::size_t kChapterUnits = 150'000;
constexpr std::size_t kSectionUnits = 8'000;
constexpr char kLanguage[] = "en_GB";

// The shared folder stands beside the project's root.
std::filesystem::path corpus_file(const char* name) {
  return std::filesystem::path(TESSALINE_SOURCE_ROOT) / ".." / "shared" / "corpus" / name;
}

std::u16string utf16(const std::string& text) {
  std::u16string units;
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = bytes == 1 ? lead : bytes == 2 ? lead & 0x1F : bytes == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < bytes; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += bytes;
    if (code < 0x10000) {
      units += static_cast<char16_t>(code);
    } else {
      units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    }
  }
  return units;
}

std::string utf8(const std::u16string& units) {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t code = units[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size()) code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

std::u16string chapter() {
  std::filesystem::path novel = corpus_file("moby-dick.txt");
  std::ifstream in(novel);
  std::stringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  if (text.empty()) {
    std::printf("No corpus novel at %s: checking generated words instead.\n", novel.c_str());
    for (int i = 0; i < 20'000; ++i) text += "sailor" + std::to_string(i % 97) + (i % 150 == 149 ? "\n\n" : " ");
  }
  std::u16string units = utf16(text);
  return units.substr(0, kChapterUnits);
}

// The later of the window's last line feed and last space (the corpus always has one).
std::size_t last_break(std::u16string_view window) {
  std::size_t newline = window.rfind(u'\n');
  std::size_t space = window.rfind(u' ');
  if (newline == std::u16string_view::npos) return space;
  return space == std::u16string_view::npos ? newline : std::max(newline, space);
}

// The page's cut: at most 8,000 units, ending just after the window's last line feed or space.
const std::vector<std::string>& sections() {
  static const std::vector<std::string> cut = [] {
    std::u16string text = chapter();
    std::vector<std::string> pieces;
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = std::min(start + kSectionUnits, text.size());
      if (end < text.size()) {
        std::u16string_view window = std::u16string_view(text).substr(start, end - start);
        end = start + last_break(window) + 1;
      }
      pieces.push_back(utf8(text.substr(start, end - start)));
      start = end;
    }
    return pieces;
  }();
  return cut;
}

// The check as it stood: a dictionary opened for the check, then every suggestion in turn.
std::string single_thread_check(const std::string& text) {
  std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::open(kLanguage);
  std::vector<ProofFinding> findings = find_proof_findings(text, *dictionary);
  return encode_proof_reply(build_proof_reply(
      text, findings, [&](const TextRange& word) { return suggestions_for(word.in(text), *dictionary); }));
}

std::string pool_check(SpellCheckPool& pool, const std::string& text) {
  std::promise<std::string> answered;
  std::future<std::string> answer = answered.get_future();
  pool.check(text, kLanguage, [] { return false; }, [&](const std::string& json) { answered.set_value(json); });
  return answer.get();
}

std::vector<std::string> pass(const std::function<std::string(const std::string&)>& check) {
  std::vector<std::string> replies;
  for (const std::string& section : sections()) replies.push_back(check(section));
  return replies;
}

void BM_SectionsSingleThread(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(pass(single_thread_check));
  state.counters["sections"] = static_cast<double>(sections().size());
}

// A pool just started: no dictionary open yet, nothing cached.
void BM_SectionsPoolCold(benchmark::State& state) {
  for (auto _ : state) {
    SpellCheckPool pool(kSpellCheckThreads, kCachedSuggestionWords);
    benchmark::DoNotOptimize(pass([&](const std::string& text) { return pool_check(pool, text); }));
  }
}

// The same sections again, as after a small edit in a chapter the page has checked before.
void BM_SectionsPoolSecondPass(benchmark::State& state) {
  SpellCheckPool pool(kSpellCheckThreads, kCachedSuggestionWords);
  pass([&](const std::string& text) { return pool_check(pool, text); });
  for (auto _ : state) benchmark::DoNotOptimize(pass([&](const std::string& text) { return pool_check(pool, text); }));
}

void BM_SectionPoolCold(benchmark::State& state) {
  for (auto _ : state) {
    SpellCheckPool pool(kSpellCheckThreads, kCachedSuggestionWords);
    benchmark::DoNotOptimize(pool_check(pool, sections().front()));
  }
}

// The bare dictionary lookups of every word of the sections, the floor a check cannot go below.
void BM_SectionsDictionaryLookups(benchmark::State& state) {
  std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::open(kLanguage);
  std::vector<std::vector<TextRange>> words;
  for (const std::string& text : sections()) {
    words.push_back(split_words(text, [&](char32_t c, WordPlace place) { return dictionary->is_word_character(c, place); }));
  }
  for (auto _ : state) {
    int unknown = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      for (const TextRange& word : words[i]) unknown += dictionary->knows(word.in(sections()[i])) ? 0 : 1;
    }
    benchmark::DoNotOptimize(unknown);
  }
}

void BM_SectionDictionaryLookups(benchmark::State& state) {
  std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::open(kLanguage);
  const std::string& text = sections().front();
  std::vector<TextRange> words =
      split_words(text, [&](char32_t c, WordPlace place) { return dictionary->is_word_character(c, place); });
  for (auto _ : state) {
    int unknown = 0;
    for (const TextRange& word : words) unknown += dictionary->knows(word.in(text)) ? 0 : 1;
    benchmark::DoNotOptimize(unknown);
  }
}

// Every issue and suggestion of every section, in order, as the single-thread check gives them.
bool same_replies() {
  SpellCheckPool pool(kSpellCheckThreads, kCachedSuggestionWords);
  std::vector<std::string> expected = pass(single_thread_check);
  auto by_pool = [&](const std::string& text) { return pool_check(pool, text); };
  bool same = pass(by_pool) == expected && pass(by_pool) == expected;
  std::printf("%zu sections: replies of the pool, cold and on a second pass, %s\n", sections().size(),
              same ? "identical to the single-thread check's" : "DIFFER from the single-thread check's");
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  tessaline::bench::BenchOptions options = tessaline::bench::initialise(argc, argv);
  if (!same_replies()) return 1;
  // One pass of the baseline takes many seconds; once is enough for the ratios.
  benchmark::RegisterBenchmark("BM_SectionsSingleThread", BM_SectionsSingleThread)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
  options.configure(benchmark::RegisterBenchmark("BM_SectionsPoolCold", BM_SectionsPoolCold));
  options.configure(benchmark::RegisterBenchmark("BM_SectionsPoolSecondPass", BM_SectionsPoolSecondPass));
  options.configure(benchmark::RegisterBenchmark("BM_SectionsDictionaryLookups", BM_SectionsDictionaryLookups));
  options.configure(benchmark::RegisterBenchmark("BM_SectionPoolCold", BM_SectionPoolCold));
  options.configure(benchmark::RegisterBenchmark("BM_SectionDictionaryLookups", BM_SectionDictionaryLookups));
  tessaline::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("BM_SectionsPoolCold", "BM_SectionsSingleThread");
  reporter.print_ratio("BM_SectionsPoolSecondPass", "BM_SectionsSingleThread");
  reporter.print_ratio("BM_SectionsPoolCold", "BM_SectionsDictionaryLookups");
  reporter.print_ratio("BM_SectionPoolCold", "BM_SectionDictionaryLookups");
  return 0;
}
