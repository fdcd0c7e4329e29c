// The application menu: the application's own menu (About, Quit) and Edit. Its accelerators are
// shown but not installed: a key reaches the page first, and only a key the page leaves
// unhandled comes back to the menu (`run_declined_key`), so the page's own shortcuts run once.
#include <gtk/gtk.h>

#include <span>

#include "shell/menu_shortcuts.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

struct MenuEntry {
  const char* label;
  MenuCommand command;
  guint key;
  GdkModifierType modifiers;
};

// The Edit menu in its groups, a separator between each two.
constexpr MenuEntry kHistoryEntries[] = {
    {"_Undo", MenuCommand::Undo, GDK_KEY_z, GDK_CONTROL_MASK},
    {"_Redo", MenuCommand::Redo, GDK_KEY_z, kControlShift},
};
constexpr MenuEntry kClipboardEntries[] = {
    {"Cu_t", MenuCommand::Cut, GDK_KEY_x, GDK_CONTROL_MASK},
    {"_Copy", MenuCommand::Copy, GDK_KEY_c, GDK_CONTROL_MASK},
    {"_Paste", MenuCommand::Paste, GDK_KEY_v, GDK_CONTROL_MASK},
};
constexpr MenuEntry kSelectionEntries[] = {
    {"Select _All", MenuCommand::SelectAll, GDK_KEY_a, GDK_CONTROL_MASK},
};

void show_about(Shell& shell) {
  const auto& v = shell.config.version;
  std::string version = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  GdkPixbuf* logo = icon_pixbuf(shell.config.default_window_icon);
  gtk_show_about_dialog(shell.window != nullptr ? GTK_WINDOW(shell.window) : nullptr, "program-name",
                        shell.config.product_name.c_str(), "version", version.c_str(), "title",
                        ("About " + shell.config.product_name).c_str(), "logo", logo, nullptr);
  if (logo != nullptr) g_object_unref(logo);
}

const char* editing_command(MenuCommand command) {
  switch (command) {
    case MenuCommand::Undo: return WEBKIT_EDITING_COMMAND_UNDO;
    case MenuCommand::Redo: return WEBKIT_EDITING_COMMAND_REDO;
    case MenuCommand::Cut: return WEBKIT_EDITING_COMMAND_CUT;
    case MenuCommand::Copy: return WEBKIT_EDITING_COMMAND_COPY;
    case MenuCommand::Paste: return WEBKIT_EDITING_COMMAND_PASTE;
    case MenuCommand::SelectAll: return WEBKIT_EDITING_COMMAND_SELECT_ALL;
    case MenuCommand::Quit: break;
  }
  return nullptr;
}

void run(Shell& shell, MenuCommand command) {
  // Quit closes the window as its close button does: the page saves first, and a failed save
  // keeps the window open with its failure on screen.
  if (command == MenuCommand::Quit) return shell.request_close();
  if (shell.view != nullptr) webkit_web_view_execute_editing_command(shell.view, editing_command(command));
}

GtkWidget* add_item(GtkMenuShell* menu, const char* label, guint key, GdkModifierType modifiers) {
  GtkWidget* item = gtk_menu_item_new_with_mnemonic(label);
  if (key != 0) gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item))), key, modifiers);
  gtk_menu_shell_append(menu, item);
  return item;
}

// Each item carries its command in its own data, so one handler serves them all.
void add_command(GtkMenuShell* menu, Shell& shell, const MenuEntry& entry) {
  GtkWidget* item = add_item(menu, entry.label, entry.key, entry.modifiers);
  g_object_set_data(G_OBJECT(item), "menu-command", GINT_TO_POINTER(static_cast<int>(entry.command)));
  g_signal_connect(item, "activate", G_CALLBACK(+[](GtkMenuItem* activated, gpointer data) {
                     auto command = static_cast<MenuCommand>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(activated), "menu-command")));
                     run(*static_cast<Shell*>(data), command);
                   }),
                   &shell);
}

void add_submenu(GtkMenuShell* bar, const std::string& title, GtkWidget* menu) {
  GtkWidget* top = gtk_menu_item_new_with_label(title.c_str());
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(top), menu);
  gtk_menu_shell_append(bar, top);
}

GtkWidget* application_menu(Shell& shell) {
  GtkWidget* menu = gtk_menu_new();
  const std::string& name = shell.config.product_name;
  GtkWidget* about = add_item(GTK_MENU_SHELL(menu), ("_About " + name).c_str(), 0, GdkModifierType{});
  g_signal_connect_swapped(about, "activate", G_CALLBACK(+[](gpointer data) { show_about(*static_cast<Shell*>(data)); }),
                           &shell);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
  std::string quit = "_Quit " + name;
  add_command(GTK_MENU_SHELL(menu), shell, MenuEntry{quit.c_str(), MenuCommand::Quit, GDK_KEY_q, GDK_CONTROL_MASK});
  return menu;
}

GtkWidget* edit_menu(Shell& shell) {
  GtkWidget* menu = gtk_menu_new();
  const std::span<const MenuEntry> groups[] = {kHistoryEntries, kClipboardEntries, kSelectionEntries};
  for (std::span<const MenuEntry> group : groups) {
    if (group.data() != kHistoryEntries) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    for (const MenuEntry& entry : group) add_command(GTK_MENU_SHELL(menu), shell, entry);
  }
  return menu;
}

}  // namespace

GtkWidget* create_app_menu(Shell& shell) {
  GtkWidget* bar = gtk_menu_bar_new();
  add_submenu(GTK_MENU_SHELL(bar), shell.config.product_name, application_menu(shell));
  add_submenu(GTK_MENU_SHELL(bar), "Edit", edit_menu(shell));
  return bar;
}

bool run_declined_key(Shell& shell, const GdkEventKey& event) {
  std::optional<MenuCommand> command = declined_key_command(event.keyval, static_cast<GdkModifierType>(event.state));
  if (!command) return false;
  run(shell, *command);
  return true;
}

}  // namespace tessaline::shell
