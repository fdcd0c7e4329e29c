// The standard application menu: About, and Quit as the terminate action.
#include <gtk/gtk.h>
#include <unistd.h>

#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

void show_about(GtkMenuItem*, gpointer data) {
  auto& shell = *static_cast<Shell*>(data);
  const auto& v = shell.config.version;
  std::string version = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  GdkPixbuf* logo = icon_pixbuf(shell.config.default_window_icon);
  gtk_show_about_dialog(shell.window != nullptr ? GTK_WINDOW(shell.window) : nullptr, "program-name",
                        shell.config.product_name.c_str(), "version", version.c_str(), "title",
                        ("About " + shell.config.product_name).c_str(), "logo", logo, nullptr);
  if (logo != nullptr) g_object_unref(logo);
}

// Terminate: the process ends at once, without close requests, saves or clean-up.
void terminate(GtkMenuItem*, gpointer) { _exit(0); }

GtkWidget* item(const char* label, GCallback activate, Shell& shell, GtkMenuShell* menu) {
  GtkWidget* entry = gtk_menu_item_new_with_mnemonic(label);
  g_signal_connect(entry, "activate", activate, &shell);
  gtk_menu_shell_append(menu, entry);
  return entry;
}

}  // namespace

GtkWidget* create_app_menu(Shell& shell, GtkWindow* window) {
  GtkAccelGroup* accelerators = gtk_accel_group_new();
  gtk_window_add_accel_group(window, accelerators);

  GtkWidget* menu = gtk_menu_new();
  const std::string& name = shell.config.product_name;
  item(("_About " + name).c_str(), G_CALLBACK(show_about), shell, GTK_MENU_SHELL(menu));
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
  GtkWidget* quit = item(("_Quit " + name).c_str(), G_CALLBACK(terminate), shell, GTK_MENU_SHELL(menu));
  gtk_widget_add_accelerator(quit, "activate", accelerators, GDK_KEY_q, GDK_CONTROL_MASK, GTK_ACCEL_VISIBLE);

  GtkWidget* top = gtk_menu_item_new_with_label(name.c_str());
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  GtkWidget* bar = gtk_menu_bar_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), top);
  g_object_unref(accelerators);
  return bar;
}

}  // namespace tessaline::shell
