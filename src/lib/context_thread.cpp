/*
 * Builds the app configuration on a new thread whose stack size is kContextStackBytes, waits for
 * it to finish, and returns the result. A pthread call that fails, or a thread that leaves no
 * configuration, ends in shell::fault.
 */
#include "lib/context_thread.h"

#include <pthread.h>

#include <cstring>
#include <optional>
#include <string>

#include "shell/fault.h"

namespace tessaline {
namespace {

config::AppConfig build_context_shim() { return config::generated_context(); }

// Fills the caller's optional through the void pointer. The caller joins before reading it, so the
// slot outlives the thread.
void* context_thread_main(void* result_slot) {
  auto& slot = *static_cast<std::optional<config::AppConfig>*>(result_slot);
  slot.reset();
  slot.emplace(build_context_shim());
  return nullptr;
}

[[noreturn]] void thread_fault(int error) {
  shell::fault("unable to create thread with 8MiB stack: " + std::string(std::strerror(error)) + " (os error " +
               std::to_string(error) + ")");
}

}  // namespace

config::AppConfig build_context_on_thread() {
  pthread_attr_t attributes;
  if (int error = pthread_attr_init(&attributes)) thread_fault(error);
  if (int error = pthread_attr_setstacksize(&attributes, kContextStackBytes)) thread_fault(error);
  std::optional<config::AppConfig> result;
  pthread_t thread;
  int error = pthread_create(&thread, &attributes, context_thread_main, &result);
  // The attributes are released before pthread_create's result is checked, so both paths free
  // them.
  pthread_attr_destroy(&attributes);
  if (error != 0) thread_fault(error);
  if (int joined = pthread_join(thread, nullptr)) shell::fault("failed to join the configuration thread: " + std::string(std::strerror(joined)));
  if (!result) shell::fault("the configuration thread produced no configuration");
  return std::move(*result);
}

}  // namespace tessaline
