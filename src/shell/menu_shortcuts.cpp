#include "shell/menu_shortcuts.h"

#include <array>

namespace tessaline::shell {
namespace {

constexpr auto kControlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

struct Binding {
  MenuCommand command;
  Shortcut shortcut;
  KeyTurn turn;
};

// A command's first binding is the one its menu item shows.
constexpr std::array kBindings{
    Binding{MenuCommand::Quit, {GDK_KEY_q, GDK_CONTROL_MASK}, KeyTurn::BeforePage},
    Binding{MenuCommand::Undo, {GDK_KEY_z, GDK_CONTROL_MASK}, KeyTurn::PageDeclined},
    Binding{MenuCommand::Redo, {GDK_KEY_z, kControlShift}, KeyTurn::PageDeclined},
    Binding{MenuCommand::Redo, {GDK_KEY_y, GDK_CONTROL_MASK}, KeyTurn::PageDeclined},
    Binding{MenuCommand::Cut, {GDK_KEY_x, GDK_CONTROL_MASK}, KeyTurn::WebView},
    Binding{MenuCommand::Copy, {GDK_KEY_c, GDK_CONTROL_MASK}, KeyTurn::WebView},
    Binding{MenuCommand::Paste, {GDK_KEY_v, GDK_CONTROL_MASK}, KeyTurn::WebView},
    Binding{MenuCommand::SelectAll, {GDK_KEY_a, GDK_CONTROL_MASK}, KeyTurn::WebView},
};

// Caps Lock, Num Lock and the mouse buttons do not change what a shortcut means.
constexpr auto kShortcutModifiers =
    static_cast<GdkModifierType>(GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);

}  // namespace

std::optional<Shortcut> shown_shortcut(MenuCommand command) {
  for (const Binding& binding : kBindings) {
    if (binding.command == command) return binding.shortcut;
  }
  return std::nullopt;
}

std::optional<MenuCommand> shortcut_command(guint keyval, GdkModifierType state, KeyTurn turn) {
  // Shift turns "z" into "Z"; the binding names the key by its lower-case symbol.
  guint key = gdk_keyval_to_lower(keyval);
  auto modifiers = static_cast<GdkModifierType>(state & kShortcutModifiers);
  for (const Binding& binding : kBindings) {
    if (binding.turn == turn && binding.shortcut.keyval == key && binding.shortcut.modifiers == modifiers) {
      return binding.command;
    }
  }
  return std::nullopt;
}

}  // namespace tessaline::shell
