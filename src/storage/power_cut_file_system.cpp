/*
 * Models a folder tree as nodes in one vector, node 0 being the root, each holding its current
 * entries or data beside the copy last flushed. Every changing call takes the mutex and, while
 * recording, first adds every state a cut could leave through record_locked, then applies its
 * change. A file flush copies data into durable_data and a folder flush copies entries into
 * durable_entries, while image_of rebuilds a path map choosing, node by node, between the two.
 * Handles are map keys onto node indexes, counted up from 3 and never reused.
 */
#include "storage/power_cut_file_system.h"

#include <cerrno>
#include <stdexcept>

namespace tessaline::storage::testing {
namespace {

// Above this many changed folders and files a step would have too many states to try.
constexpr std::size_t most_changed = 14;

}  // namespace

PowerCutFileSystem::PowerCutFileSystem(std::filesystem::path root, const Image& image) : root_(std::move(root)) {
  // Made first so that the root_node index names it.
  add_node(true);
  add_image(image);
}

void PowerCutFileSystem::add_image(const Image& image) {
  for (const auto& [path, bytes] : image) {  // in path order, so a folder comes before its entries
    std::size_t parent = missing;
    std::filesystem::path full = root_ / path;
    // Throws when a path is already present or its folder is not, e.g. "a/b" before "a"; the map's
    // order lists "a" before "a/b".
    if (find(full, &parent) != missing || parent == missing) throw std::logic_error("bad image path " + path);
    std::size_t node = add_entry(parent, full.filename().string(), !bytes);
    if (bytes) nodes_[node].data = nodes_[node].durable_data = *bytes;
    // Copying the parent's entries makes each image entry durable at once.
    nodes_[parent].durable_entries = nodes_[parent].entries;
  }
}

std::size_t PowerCutFileSystem::find(const std::filesystem::path& path, std::size_t* parent) const {
  if (parent) *parent = missing;
  // For the root itself the relative path is ".", which the loop skips, so the answer is root_node
  // with parent missing; a path outside the root starts with ".." and answers missing.
  std::filesystem::path relative = path.lexically_normal().lexically_relative(root_);
  if (relative.empty() || *relative.begin() == "..") return missing;
  std::size_t node = root_node;
  std::size_t above = missing;
  for (const std::filesystem::path& part : relative) {
    if (part == ".") continue;
    // A missing folder or a file inside the path returns with parent still missing, e.g. "a/b/c"
    // when "a/b" is absent; only a missing last part gets its folder as parent.
    if (node == missing || !nodes_[node].folder) return missing;
    above = node;
    auto entry = nodes_[node].entries.find(part.string());
    node = entry == nodes_[node].entries.end() ? missing : entry->second;
  }
  if (parent) *parent = above;
  return node;
}

std::size_t PowerCutFileSystem::add_node(bool folder) {
  Node node;
  node.folder = folder;
  nodes_.push_back(std::move(node));
  return nodes_.size() - 1;
}

std::size_t PowerCutFileSystem::add_entry(std::size_t parent, const std::string& name, bool folder) {
  std::size_t node = add_node(folder);
  nodes_[parent].entries[name] = node;
  return node;
}

void PowerCutFileSystem::record_power_cuts() {
  std::lock_guard lock(mutex_);
  // States before this call are never added to recorded_.
  recording_ = true;
}

std::set<Image> PowerCutFileSystem::power_cuts() {
  std::lock_guard lock(mutex_);
  // Adds the states a cut right now could leave to those already recorded.
  record_locked();
  return recorded_;
}

Image PowerCutFileSystem::durable_image() {
  std::lock_guard lock(mutex_);
  // All false takes the flushed side of every node.
  return image_of(std::vector<bool>(nodes_.size(), false));
}

bool PowerCutFileSystem::dirty(const Node& node) const {
  return node.folder ? node.entries != node.durable_entries : node.data != node.durable_data;
}

// The changed nodes a power cut could still reach, through entries as they are or as flushed.
std::vector<std::size_t> PowerCutFileSystem::dirty_nodes() const {
  std::vector<std::size_t> changed;
  std::vector<bool> seen(nodes_.size(), false);
  std::vector<std::size_t> todo{root_node};
  while (!todo.empty()) {
    std::size_t node = todo.back();
    todo.pop_back();
    if (seen[node]) continue;
    seen[node] = true;
    if (dirty(nodes_[node])) changed.push_back(node);
    // Walking durable_entries too reaches a removed or renamed node that a cut could bring back;
    // seen keeps a node reached both ways from being counted twice.
    for (const auto* entries : {&nodes_[node].entries, &nodes_[node].durable_entries}) {
      for (const auto& [name, child] : *entries) todo.push_back(child);
    }
  }
  return changed;
}

void PowerCutFileSystem::record_locked() {
  std::vector<std::size_t> changed = dirty_nodes();
  // Every subset of the changed nodes is one state, so 14 changes give 16384 images per call.
  if (changed.size() > most_changed) throw std::logic_error("too many changes at once to try every power cut");
  for (std::size_t mask = 0; mask < (std::size_t{1} << changed.size()); ++mask) {
    std::vector<bool> kept(nodes_.size(), false);
    // Bit i of mask keeps changed[i] as it is; a clear bit takes its flushed side. Two changed
    // nodes give masks 0 to 3: neither, first, second, both.
    for (std::size_t bit = 0; bit < changed.size(); ++bit) kept[changed[bit]] = (mask >> bit) & 1;
    recorded_.insert(image_of(kept));
  }
}

Image PowerCutFileSystem::image_of(const std::vector<bool>& kept) const {
  Image image;
  image_walk(root_node, "", kept, image);
  return image;
}

void PowerCutFileSystem::image_walk(std::size_t node, const std::string& path, const std::vector<bool>& kept,
                                    Image& image) const {
  const Node& n = nodes_[node];
  // The root, with an empty path, is not an entry of the image.
  if (!path.empty()) image[path] = n.folder ? std::nullopt : std::optional(kept[node] ? n.data : n.durable_data);
  if (!n.folder) return;
  // Each folder picks its own side, so a file moved between two folders can appear in both, either
  // or neither.
  for (const auto& [name, child] : kept[node] ? n.entries : n.durable_entries) {
    image_walk(child, path.empty() ? name : path + "/" + name, kept, image);
  }
}

bool PowerCutFileSystem::exists(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  return find(path) != missing;
}

bool PowerCutFileSystem::is_folder(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  std::size_t node = find(path);
  return node != missing && nodes_[node].folder;
}

int PowerCutFileSystem::list(const std::filesystem::path& folder, std::vector<std::string>& names) {
  std::lock_guard lock(mutex_);
  std::size_t node = find(folder);
  if (node == missing) return ENOENT;
  if (!nodes_[node].folder) return ENOTDIR;
  names.clear();
  for (const auto& [name, child] : nodes_[node].entries) names.push_back(name);
  return 0;
}

int PowerCutFileSystem::make_folder(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  // Recording before the change captures what a cut just before this call would leave.
  if (recording_) record_locked();
  std::size_t parent = missing;
  if (find(folder, &parent) != missing) return EEXIST;
  // Also taken when a file lies on the way to the new folder.
  if (parent == missing) return ENOENT;
  add_entry(parent, folder.filename().string(), true);
  return 0;
}

// Only entries are cleared; the nodes stay in nodes_, so durable entries still reach them and a
// cut can restore the removed tree.
void PowerCutFileSystem::unlink_all(std::size_t folder) {
  for (const auto& [name, child] : nodes_[folder].entries) {
    if (nodes_[child].folder) unlink_all(child);
  }
  nodes_[folder].entries.clear();
}

int PowerCutFileSystem::remove_all(const std::filesystem::path& path) {
  std::lock_guard lock(mutex_);
  if (recording_) record_locked();
  std::size_t parent = missing;
  std::size_t node = find(path, &parent);
  // Removing an absent path counts as success.
  if (node == missing) return 0;
  if (nodes_[node].folder) unlink_all(node);
  nodes_[parent].entries.erase(path.filename().string());
  return 0;
}

int PowerCutFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::lock_guard lock(mutex_);
  if (recording_) record_locked();
  std::size_t from_parent = missing;
  std::size_t to_parent = missing;
  std::size_t node = find(from, &from_parent);
  std::size_t replaced = find(to, &to_parent);
  if (node == missing || to_parent == missing) return ENOENT;
  if (replaced != missing) {
    // A folder onto a file gives ENOTDIR, a file onto a folder EISDIR.
    if (nodes_[replaced].folder != nodes_[node].folder) return nodes_[node].folder ? ENOTDIR : EISDIR;
    if (nodes_[replaced].folder && !nodes_[replaced].entries.empty()) return ENOTEMPTY;
  }
  // Erasing before inserting keeps a rename onto its own name intact; a replaced node just loses
  // its entry.
  nodes_[from_parent].entries.erase(from.filename().string());
  nodes_[to_parent].entries[to.filename().string()] = node;
  return 0;
}

int PowerCutFileSystem::read_file(const std::filesystem::path& path, std::string& bytes) {
  std::lock_guard lock(mutex_);
  std::size_t node = find(path);
  if (node == missing) return ENOENT;
  if (nodes_[node].folder) return EISDIR;
  bytes = nodes_[node].data;
  return 0;
}

// Emptying an existing file, like any write, stays undurable until flush, and a new file's entry
// until its folder is flushed.
int PowerCutFileSystem::open_new(const std::filesystem::path& path, bool truncate_existing, int& handle) {
  std::lock_guard lock(mutex_);
  if (recording_) record_locked();
  std::size_t parent = missing;
  std::size_t node = find(path, &parent);
  if (node != missing && !truncate_existing) return EEXIST;
  if (node != missing && nodes_[node].folder) return EISDIR;
  if (node == missing && parent == missing) return ENOENT;
  if (node == missing) node = add_entry(parent, path.filename().string(), false);
  nodes_[node].data.clear();
  handle = next_handle_++;
  open_[handle] = node;
  return 0;
}

int PowerCutFileSystem::open_for_writing(const std::filesystem::path& path, int& handle) {
  return open_new(path, true, handle);
}

int PowerCutFileSystem::create_file(const std::filesystem::path& path, int& handle) {
  return open_new(path, false, handle);
}

int PowerCutFileSystem::write(int handle, const char* data, std::size_t size, std::size_t& written) {
  std::lock_guard lock(mutex_);
  if (recording_) record_locked();
  // open_.at throws std::out_of_range for a closed or unknown handle; the whole size is always
  // reported written.
  nodes_[open_.at(handle)].data.append(data, size);
  written = size;
  return 0;
}

int PowerCutFileSystem::flush(int handle) {
  std::lock_guard lock(mutex_);
  if (recording_) record_locked();
  Node& node = nodes_[open_.at(handle)];
  // Only the data becomes durable; the file's entry needs flush_folder on its folder.
  node.durable_data = node.data;
  return 0;
}

// The model makes no difference between the two flushes.
int PowerCutFileSystem::plain_flush(int handle) { return flush(handle); }

void PowerCutFileSystem::close(int handle) {
  std::lock_guard lock(mutex_);
  // Closing changes nothing a cut could keep, so nothing is recorded.
  open_.erase(handle);
}

int PowerCutFileSystem::flush_folder(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  if (recording_) record_locked();
  std::size_t node = find(folder);
  if (node == missing) return ENOENT;
  if (!nodes_[node].folder) return ENOTDIR;
  // Makes every creation, rename and removal in this folder durable, but none in its subfolders.
  nodes_[node].durable_entries = nodes_[node].entries;
  return 0;
}

}  // namespace tessaline::storage::testing
