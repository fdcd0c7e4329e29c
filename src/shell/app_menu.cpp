// The application menu: the application's own menu (About, Quit) and Edit. Its accelerators are
// shown but not installed: the window answers each key at its turn (`run_shortcut`).
#include <gtk/gtk.h>

#include <optional>
#include <span>

#include "shell/menu_shortcuts.h"
#include "shell/shell_state.h"

namespace tessaline::shell {
namespace {

// The label carries an underscore mnemonic.
struct MenuEntry {
  const char* label;
  MenuCommand command;
};

// The Edit menu in its groups, a separator between each two.
constexpr MenuEntry kHistoryEntries[] = {
    {"_Undo", MenuCommand::Undo},
    {"_Redo", MenuCommand::Redo},
};
constexpr MenuEntry kClipboardEntries[] = {
    {"Cu_t", MenuCommand::Cut},
    {"_Copy", MenuCommand::Copy},
    {"_Paste", MenuCommand::Paste},
};
constexpr MenuEntry kSelectionEntries[] = {
    {"Select _All", MenuCommand::SelectAll},
};

// Joins the configured version as major.minor.patch, for example "1.2.3". The logo is released
// after the dialog call only when icon_pixbuf returned one.
void show_about(Shell& shell) {
  const auto& v = shell.config.version;
  std::string version = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
  GdkPixbuf* logo = icon_pixbuf(shell.config.default_window_icon);
  // The dialog is parented to the window when one exists.
  gtk_show_about_dialog(shell.window != nullptr ? GTK_WINDOW(shell.window) : nullptr, "program-name",
                        shell.config.product_name.c_str(), "version", version.c_str(), "title",
                        ("About " + shell.config.product_name).c_str(), "logo", logo, nullptr);
  if (logo != nullptr) g_object_unref(logo);
}

// Quit has no editing command and maps to null. run handles Quit before ever calling this.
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
  // Quit goes to the shell and everything else to the web view. Without a view, an editing command
  // does nothing.
  if (command == MenuCommand::Quit) return shell.request_quit();
  if (shell.view != nullptr) webkit_web_view_execute_editing_command(shell.view, editing_command(command));
}

// The shortcut is only set on the item's label; no accelerator group is attached.
GtkWidget* add_item(GtkMenuShell* menu, const char* label, std::optional<Shortcut> shortcut) {
  GtkWidget* item = gtk_menu_item_new_with_mnemonic(label);
  if (shortcut) {
    gtk_accel_label_set_accel(GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item))), shortcut->keyval, shortcut->modifiers);
  }
  gtk_menu_shell_append(menu, item);
  return item;
}

// Each item carries its command in its own data, so one handler serves them all.
void add_command(GtkMenuShell* menu, Shell& shell, const MenuEntry& entry) {
  GtkWidget* item = add_item(menu, entry.label, shown_shortcut(entry.command));
  // The command is stored as an int in the item's data and cast back to MenuCommand in the
  // handler.
  g_object_set_data(G_OBJECT(item), "menu-command", GINT_TO_POINTER(static_cast<int>(entry.command)));
  // The unary plus turns the captureless lambda into a plain function pointer. The Shell arrives
  // as user data, so it must outlive the menu.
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
  // About has no shortcut. It is connected swapped, so its handler receives the Shell as its only
  // argument.
  GtkWidget* about = add_item(GTK_MENU_SHELL(menu), ("_About " + name).c_str(), std::nullopt);
  g_signal_connect_swapped(about, "activate", G_CALLBACK(+[](gpointer data) { show_about(*static_cast<Shell*>(data)); }),
                           &shell);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
  // The entry holds only a pointer into this string, so the string must outlive the add_command
  // call.
  std::string quit = "_Quit " + name;
  add_command(GTK_MENU_SHELL(menu), shell, MenuEntry{quit.c_str(), MenuCommand::Quit});
  return menu;
}

GtkWidget* edit_menu(Shell& shell) {
  GtkWidget* menu = gtk_menu_new();
  // A separator goes before every group except the first, which is recognised by its data pointer.
  const std::span<const MenuEntry> groups[] = {kHistoryEntries, kClipboardEntries, kSelectionEntries};
  for (std::span<const MenuEntry> group : groups) {
    if (group.data() != kHistoryEntries) gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
    for (const MenuEntry& entry : group) add_command(GTK_MENU_SHELL(menu), shell, entry);
  }
  return menu;
}

}  // namespace

// A bar with two menus: one titled with the product name, and Edit.
GtkWidget* create_app_menu(Shell& shell) {
  GtkWidget* bar = gtk_menu_bar_new();
  add_submenu(GTK_MENU_SHELL(bar), shell.config.product_name, application_menu(shell));
  add_submenu(GTK_MENU_SHELL(bar), "Edit", edit_menu(shell));
  return bar;
}

// Returns false when this key, modifier and turn map to no command, and true once the command has
// run.
bool run_shortcut(Shell& shell, const GdkEventKey& event, KeyTurn turn) {
  std::optional<MenuCommand> command = shortcut_command(event.keyval, static_cast<GdkModifierType>(event.state), turn);
  if (!command) return false;
  run(shell, *command);
  return true;
}

}  // namespace tessaline::shell
