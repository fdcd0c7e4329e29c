// The application menu's commands and the keys that stand for them: one table, which the menu
// shows and the window answers.
#pragma once

#include <gdk/gdk.h>

#include <optional>

namespace tessaline::shell {

enum class MenuCommand { Quit, Undo, Redo, Cut, Copy, Paste, SelectAll };

// Who answers a command's key.
enum class KeyTurn {
  // The shell, before the page sees it: Quit must end the application however busy the page
  // is, and the keys typed before it still reach the page first (the key fence).
  BeforePage,
  // The shell, once the page has left the key unhandled: the keys the web view has no action
  // of its own for, so that the page's own shortcuts run once.
  PageDeclined,
  // The web view itself (cut, copy, paste, select all): such a key never comes back unhandled
  // from a place it applies to, so the menu only shows it.
  WebView,
};

struct Shortcut {
  guint keyval;  // by its lower-case symbol
  GdkModifierType modifiers;
};

// The shortcut the menu shows beside `command`, if any.
std::optional<Shortcut> shown_shortcut(MenuCommand command);

// The command a key stands for at `turn`, whatever the locks and the letter case.
std::optional<MenuCommand> shortcut_command(guint keyval, GdkModifierType state, KeyTurn turn);

}  // namespace tessaline::shell
