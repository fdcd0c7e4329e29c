#include "shell/menu_shortcuts.h"

#include <array>

namespace tessaline::shell {
namespace {

struct KeyBinding {
  guint keyval;
  GdkModifierType modifiers;
  MenuCommand command;
};

constexpr std::array kDeclinedKeys{
    KeyBinding{GDK_KEY_q, GDK_CONTROL_MASK, MenuCommand::Quit},
    KeyBinding{GDK_KEY_z, GDK_CONTROL_MASK, MenuCommand::Undo},
    KeyBinding{GDK_KEY_z, kControlShift, MenuCommand::Redo},
    KeyBinding{GDK_KEY_y, GDK_CONTROL_MASK, MenuCommand::Redo},
};

// Caps Lock, Num Lock and the mouse buttons do not change what a shortcut means.
constexpr auto kShortcutModifiers =
    static_cast<GdkModifierType>(GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK | GDK_META_MASK);

}  // namespace

std::optional<MenuCommand> declined_key_command(guint keyval, GdkModifierType state) {
  // Shift turns "z" into "Z"; the binding names the key by its lower-case symbol.
  guint key = gdk_keyval_to_lower(keyval);
  auto modifiers = static_cast<GdkModifierType>(state & kShortcutModifiers);
  for (const KeyBinding& binding : kDeclinedKeys) {
    if (binding.keyval == key && binding.modifiers == modifiers) return binding.command;
  }
  return std::nullopt;
}

}  // namespace tessaline::shell
