// What the check flags on real prose: false alarms per 10,000 words of the corpus novel and of a
// short modern passage, by what the flagged word looks like; the planted typos and grammar slips
// it catches. Counts, not times: the same on any machine. Build it at two commits and run both
// to compare.
// A few seconds, so the short mode of bench/run changes nothing.
//   proofread_quality_bench [--short | --flags]   (--flags: every finding on the novel, one a line)
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "proofreading/proof_check.h"
#include "proofreading/spell_dictionary.h"

namespace {

using namespace tessaline::proofreading;

// The dictionary to open; main exits with status 1 when none opens.
constexpr char kLanguage[] = "en_GB";

// Returns an empty string when the file is missing or unreadable. main then reports on the modern
// passage only, and --flags lists nothing.
std::string corpus_novel() {
  std::filesystem::path novel = std::filesystem::path(TESSALINE_SOURCE_ROOT) / ".." / "shared" / "corpus" / "moby-dick.txt";
  std::ifstream in(novel);
  std::stringstream read;
  read << in.rdbuf();
  return read.str();
}

// Modern prose as writers write it: names, numbers, addresses, abbreviations, contractions.
constexpr char kModernProse[] =
    "Priya Okafor texted at 7.30am: the 5G mast by the station was down again, and the 1990s flat she rented "
    "in Whitby had no wi-fi. She wrote to priya.okafor@bbc.co.uk and read https://www.bbc.co.uk/news instead. "
    "’Tis the season, she thought; now’s the time. Her sci-fi books, a hi-fi, maps, etc. filled the hall. "
    "Capt. Okafor of Harbour Supplies Inc. ran 5km at 60mph, or so the ’90s rumour went. "
    "There was more’s the pity, and the savage’s canoe, in pell-mell heaps; okey-dokey, what a hoo-ha. "
    "She had a Ph.D. in marine biology (cf. her thesis; viz. whales) and nobody’s fool, she said so.";

// Counts words as `split_words` cuts them, with the dictionary deciding which characters belong to
// a word. This count is the denominator of the per-10,000 rates.
std::size_t word_count(const std::string& text, const SpellDictionary& dictionary) {
  return split_words(text, [&](char32_t c, WordPlace place) { return dictionary.is_word_character(c, place); })
      .size();
}

bool has_digit(std::string_view word) {
  return word.find_first_of("0123456789") != std::string_view::npos;
}

// Any byte with the high bit set counts as a letter, so every byte of a multibyte UTF-8 character,
// such as a curly apostrophe, qualifies. Only ASCII bytes go through isalpha.
bool is_letter_byte(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0; }

// The run of the text around a flagged word up to white space on either side.
std::string_view surrounding_run(std::string_view text, const TextRange& range) {
  std::size_t begin = text.find_last_of(" \n\t", range.byte_begin);
  begin = begin == std::string_view::npos ? 0 : begin + 1;
  std::size_t end = text.find_first_of(" \n\t", range.byte_end);
  if (end == std::string_view::npos) end = text.size();
  return text.substr(begin, end - begin);
}

// What a flagged word looks like, from its own letters and the characters beside it.
std::string category(std::string_view text, const ProofFinding& finding, const SpellDictionary& dictionary) {
  // Tests run in order and the first match wins. An address containing digits therefore counts as
  // an address, and a hyphenated word with a digit counts as a number.
  if (finding.kind == ProofKind::grammar) return "grammar";
  const TextRange& range = finding.range;
  std::string_view word = range.in(text);
  std::string_view run = surrounding_run(text, range);
  if (run.find("://") != std::string_view::npos || run.find('@') != std::string_view::npos ||
      run.find("www.") != std::string_view::npos) {
    return "addresses";
  }
  if (has_digit(word)) return "numbers";
  // A hyphen counts only when a letter byte lies beyond it. In "pell-mell", a flag on "pell" sees
  // '-' then 'm', and a flag on "mell" sees '-' then 'l'.
  bool hyphen_before = range.byte_begin >= 2 && text[range.byte_begin - 1] == '-' && is_letter_byte(text[range.byte_begin - 2]);
  bool hyphen_after = range.byte_end + 1 < text.size() && text[range.byte_end] == '-' && is_letter_byte(text[range.byte_end + 1]);
  if (hyphen_before || hyphen_after) return "hyphenated";
  // A stop right after the word means an abbreviation when a letter follows the stop, as after
  // "Ph" in "Ph.D.", or when the dictionary knows the word with the stop appended.
  bool stop_after = range.byte_end < text.size() && text[range.byte_end] == '.';
  bool dotted = stop_after && range.byte_end + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[range.byte_end + 1])) != 0;
  if (stop_after && (dotted || dictionary.knows(std::string(word) + "."))) return "abbreviations";
  // isupper sees only the first byte, so a word that starts with a multibyte capital is not
  // counted as capitalised.
  bool capital = std::isupper(static_cast<unsigned char>(word.front())) != 0;
  bool possessive = word.ends_with("’s") || word.ends_with("'s");
  if (capital && possessive) return "names";  // "Queequeg’s": the name is what the dictionary lacks
  // Lowercase possessives land here, next to contractions, because the capital-and-possessive case
  // above has already taken names.
  if (word.find('\'') != std::string_view::npos || word.find("’") != std::string_view::npos) return "contractions and apostrophes";
  if (capital) return "names";
  return "archaic and other";
}

// Every finding is sorted into a category, grammar ones included, but the headline rate counts
// spelling findings only. `per` scales counts to 10,000 words: 2,500 words give a `per` of 4, so 3
// flags print as 12.0.
void report_false_alarms(const char* name, const std::string& text, const SpellDictionary& dictionary) {
  std::vector<ProofFinding> findings = find_proof_findings(text, dictionary);
  std::size_t words = word_count(text, dictionary);
  double per = 10'000.0 / static_cast<double>(words);
  // A map prints the categories in alphabetical order, and each line shows the rate followed by
  // the raw count.
  std::map<std::string, std::size_t> counts;
  std::size_t spelling = 0;
  for (const ProofFinding& finding : findings) {
    ++counts[category(text, finding, dictionary)];
    if (finding.kind == ProofKind::spelling) ++spelling;
  }
  std::printf("%s: %zu words, %.1f spelling flags per 10,000 words\n", name, words,
              static_cast<double>(spelling) * per);
  for (const auto& [kind, count] : counts) std::printf("  %-30s %6.1f  (%zu)\n", kind.c_str(), static_cast<double>(count) * per, count);
}

// Each typo replaces the first whole-word use of its right spelling.
struct Typo {
  const char* right;
  const char* wrong;
};
// Each right spelling must occur as a whole word in the novel. One that does not is reported and
// left out of `planted`, but the final count's denominator still includes it.
constexpr Typo kPlantedTypos[] = {
    {"received", "recieved"}, {"believe", "beleive"},     {"whale", "whael"},        {"their", "thier"},
    {"because", "becuase"},   {"which", "wich"},          {"the", "teh"},            {"separate", "seperate"},
    {"ship", "shp"},          {"harpoon", "harpon"},      {"captain", "captian"},    {"ocean", "ocaen"},
    {"strange", "strnage"},   {"beautiful", "beatiful"},  {"always", "allways"},     {"until", "untill"},
    {"friend", "freind"},     {"thought", "thougth"},     {"through", "throught"},   {"knowledge", "knowlege"},
    {"necessary", "neccessary"}, {"occasion", "ocassion"}, {"immediately", "immediatly"}, {"altogether", "alltogether"},
    {"sailor", "sialor"},     {"world", "wrold"},         {"foreign", "foriegn"},    {"height", "heigth"},
    {"water", "watre"},       {"probably", "probaly"},    {"beginning", "begining"}, {"different", "diffrent"},
    {"against", "agianst"},   {"island", "iland"},        {"whaling", "whalling"},   {"himself", "hisself"},
    {"people", "peopel"},     {"something", "somthing"},  {"interest", "intrest"},   {"really", "realy"},
    {"morning", "mornign"}, {"surprise", "suprise"},    {"library", "libary"},     {"government", "goverment"},
    {"didn’t", "didnt"},    {"cannot", "cannnot"},      {"whale’s", "whael’s"},    {"sea-captain", "sea-captian"},
    {"forecastle", "forcastle"}, {"Nantucket", "Nantuckett"}, {"monster", "monstre"}, {"leviathan", "leviathon"},
    {"harpooneer", "harpooneeer"}, {"mast-head", "mast-haed"}, {"don’t", "dont"},   {"whales", "whals"},
    {"etc.", "ect."},
};

// A position past the end, or a byte that is not a letter, is a boundary. So "the" matches in
// "the," but not in "then".
bool word_boundary(const std::string& text, std::size_t at) { return at >= text.size() || !is_letter_byte(text[at]); }

void report_planted_typos(const std::string& novel, const SpellDictionary& dictionary) {
  std::string text = novel;
  std::vector<std::string> planted;
  for (const Typo& typo : kPlantedTypos) {
    std::size_t at = 0;
    // Steps forward one byte past each occurrence that fails. "the" inside "other" is passed over
    // because the byte before it is a letter.
    while ((at = text.find(typo.right, at)) != std::string::npos) {
      if ((at == 0 || word_boundary(text, at - 1)) && word_boundary(text, at + std::strlen(typo.right))) break;
      ++at;
    }
    if (at == std::string::npos) {
      std::printf("  cannot plant %s\n", typo.wrong);
      continue;
    }
    // Typos are planted in array order into the already altered text, so each later search sees
    // the earlier replacements.
    text.replace(at, std::strlen(typo.right), typo.wrong);
    planted.emplace_back(typo.wrong);
  }
  // A typo is caught when a flagged word is the typo or a piece of it ("captian" of "sea-captian").
  std::vector<std::string> flagged;
  // Only spelling findings count toward caught typos.
  for (const ProofFinding& finding : find_proof_findings(text, dictionary)) {
    if (finding.kind == ProofKind::spelling) flagged.emplace_back(finding.range.in(text));
  }
  std::size_t caught = 0;
  for (const std::string& wrong : planted) {
    bool found = false;
    // A substring test, so a flagged "captian" matches the planted "sea-captian".
    for (const std::string& word : flagged) found = found || wrong.find(word) != std::string::npos;
    if (found) {
      ++caught;
    } else {
      std::printf("  missed %s\n", wrong.c_str());
    }
  }
  // The denominator is the size of the whole array, including typos that could not be planted.
  std::printf("planted typos: %zu of %zu caught\n", caught, std::size(kPlantedTypos));
}

// Each slip as a sentence of its own; it counts as caught when a grammar finding covers it.
constexpr const char* kGrammarSlips[] = {
    "She saw the the whale.", "It was a old ship.", "A apple fell.", "He fed a elephant.", "It was fixed , then broke.",
    "Wait , then go.", "red,blue sea", "“It’s a mess ,” he admitted.", "He said,“We can talk later.”",
};

// Each slip is checked alone. Any grammar finding in the sentence counts as a catch, wherever it
// lies.
void report_grammar_slips(const SpellDictionary& dictionary) {
  std::size_t caught = 0;
  for (const char* slip : kGrammarSlips) {
    std::vector<ProofFinding> findings = find_proof_findings(slip, dictionary);
    bool found = false;
    for (const ProofFinding& finding : findings) found = found || finding.kind == ProofKind::grammar;
    if (found) {
      ++caught;
    } else {
      std::printf("  missed “%s”\n", slip);
    }
  }
  std::printf("grammar slips: %zu of %zu caught\n", caught, std::size(kGrammarSlips));
}

// One line per finding: its range offset, its kind, and the text it covers.
void list_findings(const std::string& text, const SpellDictionary& dictionary) {
  for (const ProofFinding& finding : find_proof_findings(text, dictionary)) {
    std::printf("%zu %s %s\n", finding.range.offset, finding.kind == ProofKind::spelling ? "spelling" : "grammar",
                std::string(finding.range.in(text)).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Only the first argument is tested. --short and every other argument fall through to the full
  // report.
  bool list = argc > 1 && std::strcmp(argv[1], "--flags") == 0;
  std::unique_ptr<SpellDictionary> dictionary = SpellDictionary::open(kLanguage);
  if (dictionary == nullptr) {
    std::printf("No %s dictionary.\n", kLanguage);
    return 1;
  }
  std::string novel = corpus_novel();
  // Listing comes before the empty check, so with no novel --flags prints nothing and still exits
  // 0.
  if (list) {
    list_findings(novel, *dictionary);
    return 0;
  }
  // Planting typos needs the novel, so without it only the modern passage and the grammar slips
  // are checked.
  if (novel.empty()) {
    std::printf("No corpus novel: the modern passage only.\n");
  } else {
    report_false_alarms("corpus novel", novel, *dictionary);
    report_planted_typos(novel, *dictionary);
  }
  report_false_alarms("modern prose", kModernProse, *dictionary);
  report_grammar_slips(*dictionary);
  return 0;
}
