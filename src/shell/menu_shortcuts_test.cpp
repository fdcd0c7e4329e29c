/*
 * Checks the shortcut table from both ends: shortcut_command over letter case, locks and extra
 * modifiers, at a key's own turn and at the wrong one, and shown_shortcut for the binding Redo's
 * menu item shows.
 */
#include "shell/menu_shortcuts.h"

#include <gtest/gtest.h>

namespace tessaline::shell {
namespace {

struct Case {
  guint keyval;
  // Unsigned because OR-ing GDK mask flags gives an integer, not a GdkModifierType; the loop casts
  // it back.
  unsigned state;
  KeyTurn turn;
  std::optional<MenuCommand> command;
};

TEST(ShortcutCommand, EachKeyAtItsTurnWhateverTheLocksAndTheCase) {
  // Traced through shortcut_command: Z with Control and Shift is lowered to z with Control|Shift,
  // which is Redo; Control with Alt keeps MOD1 inside the mask, so nothing matches; Y with Control
  // and Shift has no binding at all.
  const Case cases[] = {
      {GDK_KEY_z, GDK_CONTROL_MASK, KeyTurn::PageDeclined, MenuCommand::Undo},
      {GDK_KEY_Z, GDK_CONTROL_MASK | GDK_LOCK_MASK, KeyTurn::PageDeclined, MenuCommand::Undo},
      {GDK_KEY_z, GDK_CONTROL_MASK | GDK_MOD2_MASK, KeyTurn::PageDeclined, MenuCommand::Undo},
      {GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK, KeyTurn::PageDeclined, MenuCommand::Redo},
      {GDK_KEY_y, GDK_CONTROL_MASK, KeyTurn::PageDeclined, MenuCommand::Redo},
      {GDK_KEY_q, GDK_CONTROL_MASK, KeyTurn::BeforePage, MenuCommand::Quit},
      {GDK_KEY_Q, GDK_CONTROL_MASK | GDK_LOCK_MASK, KeyTurn::BeforePage, MenuCommand::Quit},
      // Each key belongs to one turn only.
      {GDK_KEY_q, GDK_CONTROL_MASK, KeyTurn::PageDeclined, std::nullopt},
      {GDK_KEY_z, GDK_CONTROL_MASK, KeyTurn::BeforePage, std::nullopt},
      {GDK_KEY_z, 0, KeyTurn::PageDeclined, std::nullopt},
      {GDK_KEY_z, GDK_CONTROL_MASK | GDK_MOD1_MASK, KeyTurn::PageDeclined, std::nullopt},
      {GDK_KEY_Y, GDK_CONTROL_MASK | GDK_SHIFT_MASK, KeyTurn::PageDeclined, std::nullopt},
      {GDK_KEY_c, GDK_CONTROL_MASK, KeyTurn::PageDeclined, std::nullopt},
      {GDK_KEY_a, GDK_CONTROL_MASK, KeyTurn::PageDeclined, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shortcut_command(c.keyval, static_cast<GdkModifierType>(c.state), c.turn), c.command)
        << gdk_keyval_name(c.keyval) << " with state " << c.state;
  }
}

// Redo has two bindings, and the menu shows the one listed first in the table: Control+Shift+Z
// rather than Control+Y.
TEST(ShownShortcut, RedoShowsControlShiftZ) {
  std::optional<Shortcut> redo = shown_shortcut(MenuCommand::Redo);
  ASSERT_TRUE(redo);
  EXPECT_EQ(redo->keyval, GDK_KEY_z);
  EXPECT_EQ(redo->modifiers, GDK_CONTROL_MASK | GDK_SHIFT_MASK);
}

}  // namespace
}  // namespace tessaline::shell
