#include "shell/menu_shortcuts.h"

#include <gtest/gtest.h>

namespace tessaline::shell {
namespace {

struct Case {
  guint keyval;
  unsigned state;
  std::optional<MenuCommand> command;
};

TEST(DeclinedKeyCommand, UndoRedoAndQuitWhateverTheLocksAndTheCase) {
  const Case cases[] = {
      {GDK_KEY_z, GDK_CONTROL_MASK, MenuCommand::Undo},
      {GDK_KEY_Z, GDK_CONTROL_MASK | GDK_LOCK_MASK, MenuCommand::Undo},
      {GDK_KEY_z, GDK_CONTROL_MASK | GDK_MOD2_MASK, MenuCommand::Undo},
      {GDK_KEY_Z, GDK_CONTROL_MASK | GDK_SHIFT_MASK, MenuCommand::Redo},
      {GDK_KEY_y, GDK_CONTROL_MASK, MenuCommand::Redo},
      {GDK_KEY_q, GDK_CONTROL_MASK, MenuCommand::Quit},
      {GDK_KEY_z, 0, std::nullopt},
      {GDK_KEY_z, GDK_CONTROL_MASK | GDK_MOD1_MASK, std::nullopt},
      {GDK_KEY_Y, GDK_CONTROL_MASK | GDK_SHIFT_MASK, std::nullopt},
      {GDK_KEY_c, GDK_CONTROL_MASK, std::nullopt},
      {GDK_KEY_a, GDK_CONTROL_MASK, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(declined_key_command(c.keyval, static_cast<GdkModifierType>(c.state)), c.command)
        << gdk_keyval_name(c.keyval) << " with state " << c.state;
  }
}

}  // namespace
}  // namespace tessaline::shell
