// Saving and loading a library of 5 books × 40 chapters × 5,000 words, against a baseline
// in the same run that writes (and flushes) or reads the same files with plain POSIX calls,
// one after another, and the save against the same save with no folder flushed. Prints the
// ratios at the end.
//   storage_bench [--short] [benchmark flags]
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "storage/book_loader.h"
#include "storage/book_saver.h"
#include "storage/book_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace tessaline::storage;
using tessaline::Outcome;

using tessaline::bench::the_library;

fs::path bench_root() {
  static const fs::path root = [] {
    std::string pattern = (fs::temp_directory_path() / "storage-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return fs::path(pattern);
  }();
  return root;
}

// The files a save writes, as (path inside the revision, bytes).
std::vector<std::pair<fs::path, std::string>> revision_files(const Book& book) {
  std::vector<std::pair<fs::path, std::string>> files;
  for (const Chapter& c : book.chapters) files.emplace_back(c.id + ".md", c.content);
  for (const Manuscript& m : book.other_books) {
    for (const Chapter& c : m.chapters) files.emplace_back(fs::path("books") / m.id / (c.id + ".md"), c.content);
  }
  files.emplace_back("workspace-scribbles.json", write_book_file(book));
  return files;
}

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void write_flushed(const fs::path& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  check(fd >= 0, "open");
  check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
  check(::fsync(fd) == 0, "fsync");
  ::close(fd);
}

std::string read_whole(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  check(fd >= 0, "open");
  std::string bytes;
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return bytes;
}

// The library at the revision saved in `folder` (0 when none), ready for the next save:
// a benchmark function runs several times over one folder.
Book library_for(const fs::path& folder) {
  Book book = the_library();
  Outcome<std::optional<Book>> saved = load_saved_book(folder);
  book.revision = saved && saved.value() ? saved.value()->revision : 0;
  return book;
}

// The real file system, with every folder flush left out: what folder flushes cost a save.
class WithoutFolderFlushes final : public FileSystem {
 public:
  bool exists(const fs::path& path) override { return real_.exists(path); }
  bool is_folder(const fs::path& path) override { return real_.is_folder(path); }
  int list(const fs::path& folder, std::vector<std::string>& names) override { return real_.list(folder, names); }
  int make_folder(const fs::path& folder) override { return real_.make_folder(folder); }
  int remove_all(const fs::path& path) override { return real_.remove_all(path); }
  int rename(const fs::path& from, const fs::path& to) override { return real_.rename(from, to); }
  int read_file(const fs::path& path, std::string& bytes) override { return real_.read_file(path, bytes); }
  int open_for_writing(const fs::path& path, int& handle) override { return real_.open_for_writing(path, handle); }
  int write(int handle, const char* data, std::size_t size, std::size_t& written) override {
    return real_.write(handle, data, size, written);
  }
  int flush(int handle) override { return real_.flush(handle); }
  int plain_flush(int handle) override { return real_.plain_flush(handle); }
  void close(int handle) override { real_.close(handle); }
  int create_file(const fs::path& path, int& handle) override { return real_.create_file(path, handle); }
  int flush_folder(const fs::path&) override { return 0; }

 private:
  FileSystem& real_ = posix_file_system();
};

Outcome<Book> store_once(FileSystem& file_system, const fs::path& folder, Book& book, unsigned threads) {
  Outcome<Book> stored = store_book(file_system, folder, book, SaveOptions{threads});
  if (stored) book.revision = stored.value().revision;
  return stored;
}

void BM_StoreBook(benchmark::State& state) {
  fs::path folder = bench_root() / ("store-" + std::to_string(state.range(0)));
  Book book = library_for(folder);
  for (auto _ : state) {
    Outcome<Book> stored = store_once(posix_file_system(), folder, book, static_cast<unsigned>(state.range(0)));
    if (!stored) {
      state.SkipWithError(stored.error().c_str());
      break;
    }
  }
}

double median(std::vector<double> values) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values[values.size() / 2];
}

// What folder flushes cost a save, by threads: the medians with and without them.
std::map<std::string, std::pair<double, double>> folder_flush_medians;

// A save with its folder flushes and one without, in turn, each into a folder of its own, so
// that the other work on the machine falls on both alike.
void BM_FolderFlushCost(benchmark::State& state) {
  std::string threads = std::to_string(state.range(0));
  WithoutFolderFlushes unflushed;
  struct Side {
    FileSystem& file_system;
    fs::path folder;
    Book book;
    std::vector<double> seconds;
  };
  Side sides[] = {{posix_file_system(), bench_root() / ("flushed-" + threads), {}, {}},
                  {unflushed, bench_root() / ("unflushed-" + threads), {}, {}}};
  for (Side& side : sides) side.book = library_for(side.folder);
  for (auto _ : state) {
    for (Side& side : sides) {
      auto start = std::chrono::steady_clock::now();
      Outcome<Book> stored = store_once(side.file_system, side.folder, side.book, static_cast<unsigned>(state.range(0)));
      side.seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (!stored) return state.SkipWithError(stored.error().c_str());
    }
  }
  folder_flush_medians[threads] = {median(sides[0].seconds), median(sides[1].seconds)};
}

void print_folder_flush_cost() {
  for (const auto& [threads, medians] : folder_flush_medians) {
    std::printf("StoreBook/threads/%-3s %7.1f ms against the same without folder flushes %7.1f ms (medians, in turn): ratio %.2f\n",
                threads.c_str(), medians.first * 1000, medians.second * 1000, medians.first / medians.second);
  }
}

// Plain POSIX: the same folders and files, each written and flushed in turn, then the pointer.
void BM_BaselineWrite(benchmark::State& state) {
  Book file_copy = the_library();
  std::vector<std::pair<fs::path, std::string>> files = revision_files(file_copy);
  fs::path folder = bench_root() / "baseline-write";
  int n = 0;
  for (auto _ : state) {
    fs::path revision = folder / ("revision-" + std::to_string(++n));
    fs::create_directories(revision);
    for (const Manuscript& m : file_copy.other_books) fs::create_directories(revision / "books" / m.id);
    for (const auto& [path, bytes] : files) write_flushed(revision / path, bytes);
    write_flushed(folder / "CURRENT", std::to_string(n));
    if (n > 20) fs::remove_all(folder / ("revision-" + std::to_string(n - 20)));
  }
}

void BM_LoadSavedBook(benchmark::State& state) {
  fs::path folder = bench_root() / "load";
  if (!fs::exists(folder) && !store_book(folder, library_for(folder))) throw std::runtime_error("could not save");
  for (auto _ : state) {
    Outcome<std::optional<Book>> loaded = load_saved_book(folder);
    if (!loaded) {
      state.SkipWithError(loaded.error().c_str());
      break;
    }
    benchmark::DoNotOptimize(loaded.value());
  }
}

// Plain POSIX: read the pointer, the book file and every chapter file.
void BM_BaselineRead(benchmark::State& state) {
  fs::path folder = bench_root() / "load";  // the revision BM_LoadSavedBook saved
  std::vector<std::pair<fs::path, std::string>> files = revision_files(the_library());
  for (auto _ : state) {
    fs::path revision = folder / ("revision-" + read_whole(folder / "CURRENT"));
    std::size_t total = 0;
    for (const auto& file : files) total += read_whole(revision / file.first).size();
    benchmark::DoNotOptimize(total);
  }
}

}  // namespace

int main(int argc, char** argv) {
  tessaline::bench::BenchOptions options = tessaline::bench::initialise(argc, argv);
  auto configure = [&](benchmark::internal::Benchmark* b) { options.configure(b); };
  // Other work on the machine comes and goes: the rounds interleave each measurement with its
  // baseline, and the ratios compare the best of each.
  for (int round = 0; round < (options.short_run ? 1 : 3); ++round) {
    configure(benchmark::RegisterBenchmark("BaselineWrite", BM_BaselineWrite));
    configure(benchmark::RegisterBenchmark("StoreBook/threads", BM_StoreBook)->Arg(1)->Arg(4)->Arg(8)->Arg(16));
    configure(benchmark::RegisterBenchmark("LoadSavedBook", BM_LoadSavedBook));
    configure(benchmark::RegisterBenchmark("BaselineRead", BM_BaselineRead));
  }
  auto* folder_flush_cost = benchmark::RegisterBenchmark("FolderFlushCost/threads", BM_FolderFlushCost)->Arg(1)->Arg(8);
  configure(folder_flush_cost);
  if (!options.short_run) folder_flush_cost->Iterations(25);  // pairs enough for steady medians
  tessaline::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* threads : {"1", "4", "8", "16"}) {
    reporter.print_ratio(std::string("StoreBook/threads/") + threads, "BaselineWrite");
  }
  print_folder_flush_cost();
  reporter.print_ratio("LoadSavedBook", "BaselineRead");
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(bench_root(), ignored);
  return 0;
}
