// A file system in memory that knows what a power cut would keep. Data written to a file is
// durable once the file is flushed; a creation, rename or removal once the folder that holds
// the entry is flushed. Before every call that changes something it can record each state a
// power cut at that instant may leave: every folder's entries and every file's data either
// as last flushed or as they are, in all combinations.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "storage/file_system.h"

namespace tessaline::storage::testing {

// Every path below the root, relative to it: a folder (no bytes) or a file's bytes.
using Image = std::map<std::string, std::optional<std::string>>;

class PowerCutFileSystem final : public FileSystem {
 public:
  // Serves the paths below `root`, holding `image`, all of it durable.
  explicit PowerCutFileSystem(std::filesystem::path root, const Image& image = {});

  // From now on, records the states a power cut may leave before each change.
  void record_power_cuts();
  // The states recorded so far, and those a power cut now may leave.
  std::set<Image> power_cuts();
  // What a power cut now leaves when everything not durable is lost.
  Image durable_image();

  bool exists(const std::filesystem::path& path) override;
  bool is_folder(const std::filesystem::path& path) override;
  int list(const std::filesystem::path& folder, std::vector<std::string>& names) override;
  int make_folder(const std::filesystem::path& folder) override;
  int remove_all(const std::filesystem::path& path) override;
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  int read_file(const std::filesystem::path& path, std::string& bytes) override;
  int open_for_writing(const std::filesystem::path& path, int& handle) override;
  int write(int handle, const char* data, std::size_t size, std::size_t& written) override;
  int flush(int handle) override;
  int plain_flush(int handle) override;
  void close(int handle) override;
  int create_file(const std::filesystem::path& path, int& handle) override;
  int flush_folder(const std::filesystem::path& folder) override;

 private:
  struct Node {
    bool folder = false;
    std::map<std::string, std::size_t> entries, durable_entries;
    std::string data, durable_data;
  };
  static constexpr std::size_t root_node = 0;
  static constexpr std::size_t missing = static_cast<std::size_t>(-1);

  // The node a path names, or `missing`; `parent` gets the node of the folder it is in.
  std::size_t find(const std::filesystem::path& path, std::size_t* parent = nullptr) const;
  std::size_t add_node(bool folder);
  std::size_t add_entry(std::size_t parent, const std::string& name, bool folder);
  void add_image(const Image& image);
  void unlink_all(std::size_t folder);
  int open_new(const std::filesystem::path& path, bool truncate_existing, int& handle);
  bool dirty(const Node& node) const;
  std::vector<std::size_t> dirty_nodes() const;
  Image image_of(const std::vector<bool>& kept) const;
  void image_walk(std::size_t node, const std::string& path, const std::vector<bool>& kept, Image& image) const;
  void record_locked();

  std::filesystem::path root_;
  std::vector<Node> nodes_;
  std::map<int, std::size_t> open_;
  int next_handle_ = 3;
  bool recording_ = false;
  std::set<Image> recorded_;
  std::mutex mutex_;
};

}  // namespace tessaline::storage::testing
