// Shared states, at most one instance per type, handed to the commands that name them.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tessaline::shell {

class StateRegistry {
 public:
  // Keeps the first instance of a type; a later registration of the same type is ignored.
  template <class T>
  void manage(std::shared_ptr<T> state) {
    states_.try_emplace(std::type_index(typeid(T)), std::move(state));
  }

  // The registered instance, or null when the type was never registered.
  template <class T>
  std::shared_ptr<T> get() const {
    auto found = states_.find(std::type_index(typeid(T)));
    if (found == states_.end()) return nullptr;
    return std::static_pointer_cast<T>(found->second);
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace tessaline::shell
