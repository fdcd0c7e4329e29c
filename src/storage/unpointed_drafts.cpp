#include "storage/unpointed_drafts.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "storage/file_operations.h"
#include "storage/manuscript_folder.h"
#include "storage/revision_reader.h"
#include "storage/save_pointer.h"
#include "storage/utf8.h"

namespace tessaline::storage {
namespace {

// A staged revision nests its folders at most this deep ("books", a book, "deleted");
// anything deeper is not a save's own.
constexpr int deepest_folder = 3;

// Whether nothing in the folder could be the writer's: every file in it is empty. A book
// file is written only after every chapter file is whole, so a draft that is not whole
// holds at most chapter files, and the empty ones of a new book hold nothing.
bool holds_no_text(FileSystem& fs, const std::filesystem::path& folder, int depth = 0) {
  std::vector<std::string> names;
  if (depth > deepest_folder || fs.list(folder, names) != 0) return false;
  return std::ranges::all_of(names, [&](const std::string& name) {
    std::filesystem::path entry = folder / name;
    if (fs.is_folder(entry)) return holds_no_text(fs, entry, depth + 1);
    std::string bytes;
    return fs.read_file(entry, bytes) == 0 && bytes.empty();
  });
}

Status point_at(FileSystem& fs, const std::filesystem::path& folder, std::uint64_t revision) {
  if (Status pointed = replace_save_pointer(fs, folder, revision); !pointed) return pointed;
  return flush_folder(fs, folder);
}

// The revision a "CURRENT.tmp" written in full names, when that revision is whole.
std::optional<std::uint64_t> finished_pointer(FileSystem& fs, const std::filesystem::path& folder) {
  std::string text;
  if (fs.read_file(folder / pointer_staging_name, text) != 0) return std::nullopt;
  std::optional<std::uint64_t> revision = parse_save_pointer(text);
  if (!revision || !read_revision(fs, folder / revision_folder_name(*revision), *revision)) return std::nullopt;
  return revision;
}

// The only draft of a first save: published when whole, cleared when it holds nothing.
Outcome<Drafts> settle_first_draft(FileSystem& fs, const std::filesystem::path& folder, const std::string& name) {
  std::filesystem::path draft = folder / name;
  std::filesystem::path first = folder / revision_folder_name(1);
  if (read_revision(fs, draft, 1)) {
    if (draft != first) {
      if (Status moved = os_status(fs.rename(draft, first)); !moved) return fail(moved.error());
      if (Status flushed = flush_folder(fs, folder); !flushed) return fail(flushed.error());
    }
    if (Status pointed = point_at(fs, folder, 1); !pointed) return fail(pointed.error());
    return Drafts::published;
  }
  if (!holds_no_text(fs, draft)) return Drafts::kept;
  if (Status removed = os_status(fs.remove_all(draft)); !removed) return fail(removed.error());
  if (Status flushed = flush_folder(fs, folder); !flushed) return fail(flushed.error());
  return Drafts::cleared;
}

}  // namespace

bool is_draft_name(const std::string& name) {
  return is_valid_utf8(name) && (name == staging_name || name.starts_with(revision_prefix));
}

Outcome<Drafts> settle_unpointed_drafts(FileSystem& fs, const std::filesystem::path& folder,
                                        const std::vector<std::string>& names) {
  if (std::optional<std::uint64_t> revision = finished_pointer(fs, folder)) {
    if (Status pointed = point_at(fs, folder, *revision); !pointed) return fail(pointed.error());
    return Drafts::published;
  }
  std::vector<std::string> drafts;
  std::ranges::copy_if(names, std::back_inserter(drafts), is_draft_name);
  // Only a first save leaves a draft without a pointer: revision 1, or its staging folder.
  // More drafts than that mean saves the pointer once named, so the writer's text is at stake.
  bool first_save = drafts.size() == 1 && (drafts[0] == staging_name || drafts[0] == revision_folder_name(1));
  if (!first_save) return Drafts::kept;
  return settle_first_draft(fs, folder, drafts[0]);
}

}  // namespace tessaline::storage
