/*
 * Builds one large benchmark library and supplies the reporter and option handling that the
 * benchmark programs share. `library` reads the corpus words, and `fill` turns consecutive
 * 5,000-word spans of them into chapters for a main book and four others. One cursor is passed
 * through every `fill` call, so each chapter starts where the previous one ended. `the_library`
 * keeps the result in a function-local static, so only the first caller pays to build it. Callers
 * run `initialise` first, pass each benchmark they register to `BenchOptions::configure`, and run
 * with a `RatioReporter`, whose recorded times `print_ratio` reads afterwards.
 */
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace tessaline::bench {
namespace {

constexpr int kBooks = 5;
constexpr int kChaptersPerBook = 40;
constexpr int kWordsPerChapter = 5000;

// A missing or empty file gives no words. In that case 10,000 generated words, cycling through 977
// distinct ones, take their place, so the modulo in `chapter_text` never divides by zero.
std::vector<std::string> corpus_words() {
  std::ifstream in(shared_folder() / "corpus" / "moby-dick.txt");
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (words.empty()) {
    for (int i = 0; i < 10000; ++i) words.push_back("word" + std::to_string(i % 977));
  }
  return words;
}

// Takes 5,000 words from `start`, wrapping past the end of `words` by modulo, so a short corpus
// repeats. A blank line replaces the space after every 120th word (at i = 119, 239, …), which cuts
// the chapter into paragraphs.
std::string chapter_text(const std::vector<std::string>& words, std::size_t start) {
  std::string text;
  for (int i = 0; i < kWordsPerChapter; ++i) {
    text += words[(start + static_cast<std::size_t>(i)) % words.size()];
    text += (i + 1) % 120 == 0 ? "\n\n" : " ";
  }
  return text;
}

// Gives the record chapters with ids chapter-0 to chapter-39 and titles Chapter 1 to Chapter 40.
// `cursor` advances 5,000 per chapter, so the next book starts at word 200,000.
template <class Record>
void fill(Record& record, const std::string& id, const std::vector<std::string>& words, std::size_t& cursor) {
  record.id = id;
  record.title = "Book " + id;
  for (int c = 0; c < kChaptersPerBook; ++c) {
    record.chapters.push_back(
        {"chapter-" + std::to_string(c), "Chapter " + std::to_string(c + 1), chapter_text(words, cursor)});
    cursor += kWordsPerChapter;
  }
  record.active_id = record.chapters.front().id;
}

storage::Book library() {
  std::vector<std::string> words = corpus_words();
  std::size_t cursor = 0;
  storage::Book book;
  fill(book, "book-0", words, cursor);
  // Books 1 to 4 go into book-0's `other_books` and continue the same cursor, so the five books
  // cover words 0 to 999,999, modulo the corpus size.
  for (int b = 1; b < kBooks; ++b) {
    book.other_books.emplace_back();
    fill(book.other_books.back(), "book-" + std::to_string(b), words, cursor);
  }
  return book;
}

// The name without the options the run added ("/iterations:2", "/real_time").
std::string base_name(const benchmark::BenchmarkReporter::Run& run) {
  std::string name = run.benchmark_name();
  // Each match is erased through to the end of the name. "X/iterations:2/real_time" first loses
  // "/real_time" and then "/iterations:2", leaving "X".
  for (const char* option : {"/real_time", "/iterations:"}) {
    if (std::size_t at = name.find(option); at != std::string::npos) name.erase(at);
  }
  return name;
}

}  // namespace

std::filesystem::path shared_folder() {
  std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path();
  return (root / ".." / "shared").lexically_normal();
}

const storage::Book& the_library() {
  // Built only on the first call. C++ initialises a function-local static once, even when callers
  // race.
  static const storage::Book book = library();
  return book;
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Aggregate rows from repetitions are skipped, and so are runs that ended with an error, so an
    // errored benchmark has no entry.
    if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
    // Runs are keyed by base name, so repeated registrations of one benchmark share an entry and
    // keep the smallest adjusted real time. With the millisecond unit that `configure` sets, that
    // time is in milliseconds.
    auto [it, added] = times_.try_emplace(base_name(run), run.GetAdjustedRealTime());
    if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::print_ratio(const std::string& name, const std::string& baseline) const {
  auto a = times_.find(name);
  auto b = times_.find(baseline);
  // Prints nothing when either side has no recorded time, for example when it was filtered out or
  // errored.
  if (a == times_.end() || b == times_.end()) return;
  std::printf("%-28s %8.1f ms against %-22s %8.1f ms: ratio %.2f\n", name.c_str(), a->second, baseline.c_str(),
              b->second, a->second / b->second);
}

void BenchOptions::configure(benchmark::internal::Benchmark* b) const {
  b->Unit(benchmark::kMillisecond)->UseRealTime();
  // Short mode fixes two iterations instead of letting the library choose a count.
  if (short_run) b->Iterations(2);
}

BenchOptions initialise(int argc, char** argv) {
  BenchOptions options;
  std::vector<char*> args;
  // argv[0] and every argument except --short pass on in order. `count` is a separate variable
  // because Initialize rewrites it as it consumes the flags it recognises.
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--short") == 0) {
      options.short_run = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  return options;
}

}  // namespace tessaline::bench
