// The core's reading of the two largest arguments the page sends, against the same JSON text
// parsed by a general parser doing nothing else:
// - save_book's `book`: a library of 5 books × 40 chapters × 5,000 words;
// - import_book's `source`: 10 MiB as a JSON array of 10,485,760 integers;
// - the request envelope around those import arguments, with its members in the bridge
//   script's order and in another order (both read in one checking pass).
//   bridge_args_bench [--short] [benchmark flags]
#include <random>

#include "bench_support.h"
#include "lib/command_args.h"
#include "lib/import_args.h"
#include "shell/envelope.h"
#include "storage/storage.h"

namespace {

using nlohmann::json;
using namespace tessaline;

// Holds the whole shared library serialised under "book". It is built once, and main builds it
// before any run starts.
const std::string& save_args() {
  static const std::string text = "{\"book\":" + storage::book_to_json(bench::the_library()) + "}";
  return text;
}

// Seed 7 makes the 10,485,760 values identical on every run. Each value is the low eight bits of
// the generator's output, so it lies between 0 and 255. The book has one empty chapter, so almost
// all of the text is `source`.
const std::string& import_args() {
  static const std::string text = [] {
    std::mt19937 random(7);
    std::string source = "[";
    for (int i = 0; i < 10 * 1024 * 1024; ++i) {
      if (i) source += ',';
      source += std::to_string(random() & 0xff);
    }
    source += "]";
    storage::Book book;
    book.title = "Imported";
    book.chapters = {{"c", "Chapter 1", ""}};
    book.active_id = "c";
    return "{\"book\":" + storage::book_to_json(book) + ",\"fileName\":\"moby-dick.txt\",\"source\":" + source + "}";
  }();
  return text;
}

// Both requests wrap the same import arguments, so `args_json` has the length of `import_args` in
// either case. One puts cmd and key before args, the other puts them after.
const std::string& import_request(bool bridge_order) {
  static const std::string ordered = R"({"cmd":"import_book","key":"k","args":)" + import_args() + "}";
  static const std::string reordered = R"({"args":)" + import_args() + R"(,"key":"k","cmd":"import_book"})";
  return bridge_order ? ordered : reordered;
}

// A handler that accepts every event: the parser's own cost.
struct NothingHandler {
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(json::number_integer_t) { return true; }
  bool number_unsigned(json::number_unsigned_t) { return true; }
  bool number_float(json::number_float_t, const json::string_t&) { return true; }
  bool string(json::string_t&) { return true; }
  bool binary(json::binary_t&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(json::string_t&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  // Returning false stops the parse at the first error, and `sax_parse` then returns false.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }
};

void BM_SaveArgsBaseline(benchmark::State& state) {
  // Builds and discards a full json tree of the save text, which is the yardstick for
  // SaveArgs/read.
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(save_args()));
}

void BM_SaveArgsRead(benchmark::State& state) {
  for (auto _ : state) {
    // A failure to read the book errors the benchmark. The reporter then keeps no time for it, so
    // its ratio line is not printed.
    CommandArgs args = CommandArgs::parse("save_book", save_args());
    auto book = args.read("book", storage::book_from_arg);
    if (!book) state.SkipWithError(book.error().c_str());
    benchmark::DoNotOptimize(book);
  }
}

void BM_ImportArgsBaseline(benchmark::State& state) {
  for (auto _ : state) {
    NothingHandler handler;
    // A handler that does nothing leaves only tokenising to time, which is the floor for reading
    // these arguments.
    benchmark::DoNotOptimize(json::sax_parse(import_args(), &handler));
  }
}

void BM_ImportArgsTree(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(import_args()));
}

void BM_ImportArgsRead(benchmark::State& state) {
  for (auto _ : state) {
    // The size check expects as many bytes as the array has elements (10 × 1024 × 1024), so a
    // partial read errors the benchmark. The book is then read through `others`.
    ImportArgs args = parse_import_args("import_book", import_args());
    auto source = read_source(args, "import_book");
    if (!source || source.value().size() != 10 * 1024 * 1024) state.SkipWithError("source not read");
    auto book = args.others.read("book", storage::book_from_arg);
    benchmark::DoNotOptimize(book);
  }
}

// Shared by both envelope benchmarks. The length check requires the args member to come out as the
// whole argument text.
void read_request(benchmark::State& state, bool bridge_order) {
  for (auto _ : state) {
    auto envelope = shell::read_envelope(import_request(bridge_order));
    if (!envelope || envelope.value().args_json.size() != import_args().size()) state.SkipWithError("not read");
    benchmark::DoNotOptimize(envelope);
  }
}

void BM_EnvelopeBridgeOrder(benchmark::State& state) { read_request(state, true); }
void BM_EnvelopeOtherOrder(benchmark::State& state) { read_request(state, false); }

}  // namespace

int main(int argc, char** argv) {
  bench::BenchOptions options = bench::initialise(argc, argv);
  options.configure(benchmark::RegisterBenchmark("SaveArgs/baseline", BM_SaveArgsBaseline));
  options.configure(benchmark::RegisterBenchmark("SaveArgs/read", BM_SaveArgsRead));
  options.configure(benchmark::RegisterBenchmark("ImportArgs/baseline", BM_ImportArgsBaseline));
  options.configure(benchmark::RegisterBenchmark("ImportArgs/tree", BM_ImportArgsTree));
  options.configure(benchmark::RegisterBenchmark("ImportArgs/read", BM_ImportArgsRead));
  options.configure(benchmark::RegisterBenchmark("Envelope/bridge-order", BM_EnvelopeBridgeOrder));
  options.configure(benchmark::RegisterBenchmark("Envelope/other-order", BM_EnvelopeOtherOrder));
  bench::RatioReporter reporter;
  // Every text is built before the first run, so no run pays for it.
  std::printf("save_book arguments: %zu bytes; import_book arguments: %zu bytes; its request: %zu bytes\n",
              save_args().size(), import_args().size(), import_request(true).size());
  // Builds the reordered request as well, because the printf above touched only the bridge order.
  import_request(false);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Ratios come from the best times the reporter kept during the run.
  reporter.print_ratio("SaveArgs/read", "SaveArgs/baseline");
  reporter.print_ratio("ImportArgs/read", "ImportArgs/baseline");
  reporter.print_ratio("ImportArgs/tree", "ImportArgs/baseline");
  // Both envelope orders are set against the SAX floor for the arguments they wrap.
  reporter.print_ratio("Envelope/bridge-order", "ImportArgs/baseline");
  reporter.print_ratio("Envelope/other-order", "ImportArgs/baseline");
  benchmark::Shutdown();
  return 0;
}
