// The writer's keyboard and the window's menu bar, as real X events through xdotool.
import { execFileSync } from 'node:child_process';
import { waitUntil } from '../harness.mjs';

const SHOTS = process.env.TESSALINE_SCREENSHOTS;

// Keys and text as the X server delivers them to the focused window.
export function keyboard(app) {
  const window = app.windowId();
  app.xdotool('windowfocus', '--sync', window);
  return {
    press: (...keys) => app.xdotool('key', '--clearmodifiers', ...keys),
    type: (text, delay = 12) => app.xdotool('type', '--delay', String(delay), text),
  };
}

// Where the menu bar's menus and their items stand in the window (DejaVu Sans under Xvfb).
const MENU = { application: [30, 12], edit: [96, 12] };
const MENU_ITEM = { about: [75, 37], quit: [75, 63], undo: [120, 37], redo: [120, 62] };

const clickAt = (app, [x, y]) => app.xdotool('mousemove', '--window', app.windowId(), String(x), String(y), 'click', '1');

// The application's windows on screen: the main window, and an open menu or dialog beside it.
export function visibleWindows(app) {
  try {
    return app.xdotool('search', '--onlyvisible', '--classname', '.').split('\n').length;
  } catch {
    return 0; // xdotool fails when it finds none
  }
}

/** Opens one of the menu bar's menus, `application` or `edit`, and leaves it open. */
export async function openMenu(app, menu) {
  const before = visibleWindows(app);
  clickAt(app, MENU[menu]);
  // An open menu is a window of its own, which holds the keyboard and the pointer.
  await waitUntil(() => visibleWindows(app) > before, { message: `the ${menu} menu to show` });
  if (SHOTS) execFileSync('import', ['-window', 'root', '-crop', '500x300+0+0', `${SHOTS}/menu-${menu}.png`], { env: app.env() });
}

export async function chooseFromMenu(app, menu, item) {
  await openMenu(app, menu);
  clickAt(app, MENU_ITEM[item]);
}
