#include "proofreading/main_thread_post.h"

#include <glib.h>

namespace tessaline::proofreading {

bool post_to_main_thread(std::function<void()> task) {
  GMainContext* context = g_main_context_default();
  if (g_main_context_is_owner(context)) {
    task();
    return true;
  }
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(
      source,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      new std::function<void()>(std::move(task)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  guint attached = g_source_attach(source, context);
  g_source_unref(source);  // the context holds it until it has run; a source it refused is freed here
  return attached != 0;
}

}  // namespace tessaline::proofreading
