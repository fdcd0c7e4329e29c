// The application menu's commands and the keys that stand for them.
#pragma once

#include <gdk/gdk.h>

#include <optional>

namespace tessaline::shell {

enum class MenuCommand { Quit, Undo, Redo, Cut, Copy, Paste, SelectAll };

// Redo's modifiers, the same in the menu's label and in the key it answers.
inline constexpr auto kControlShift = static_cast<GdkModifierType>(GDK_CONTROL_MASK | GDK_SHIFT_MASK);

// The menu command a key stands for when the page has left that key unhandled: the keys the
// web view has no action of its own for. The web view's own keys (cut, copy, paste, select
// all) never come back unhandled from a place they apply to, so they are not repeated here.
std::optional<MenuCommand> declined_key_command(guint keyval, GdkModifierType state);

}  // namespace tessaline::shell
