// The stylesheet's breakpoints and panel sizes, measured in the real web view.
import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { launchApp } from './harness.mjs';

async function withApp(body) {
  const app = await launchApp();
  try {
    await app.find('.rich-prose');
    return await body(app);
  } finally {
    await app.dispose();
  }
}

async function atWidth(app, width) {
  await app.setWindowRect({ width, height: 800 });
  await app.waitFor(`() => window.innerWidth === ${width}`, { message: `a ${width} px wide page` });
}

/** Opens a panel through its control unless it is open, and measures it. */
function measure(app, toggle, panel) {
  return app.execute(
    (toggleSelector, panelSelector) => {
      if (!document.querySelector(panelSelector)) document.querySelector(toggleSelector).click();
      return new Promise((done) =>
        requestAnimationFrame(() => {
          const element = document.querySelector(panelSelector);
          const box = element.getBoundingClientRect();
          const pane = getComputedStyle(document.querySelector('.writing-pane'));
          done({
            width: box.width,
            height: box.height,
            left: box.left,
            bottom: box.bottom,
            paneLeft: pane.marginLeft,
            paneRight: pane.marginRight,
            paneBottom: pane.marginBottom,
            prose: getComputedStyle(document.querySelector('.prose')).fontSize,
            innerHeight,
          });
        }),
      );
    },
    toggle,
    panel,
  );
}

const sidebar = (app) => measure(app, '.navigation-toggle', '.sidebar:not([hidden])');
const support = (app) => measure(app, '.coach-toggle', '.feedback-panel');

describe('workspace layout', () => {
  it('narrows the sidebar and the prose at 760 px and not at 761 px', () =>
    withApp(async (app) => {
      for (const [width, sidebarWidth, prose] of [
        [761, 252, '18px'],
        [760, 220, '17px'],
      ]) {
        await atWidth(app, width);
        const measured = await sidebar(app);
        assert.equal(measured.width, sidebarWidth, `sidebar at ${width} px`);
        assert.equal(measured.paneLeft, `${sidebarWidth}px`);
        assert.equal(measured.prose, prose, `prose at ${width} px`);
      }
    }));

  it('turns writing support into a bottom sheet at 650 px and not at 651 px', () =>
    withApp(async (app) => {
      await atWidth(app, 651);
      const side = await support(app);
      assert.equal(side.width, 340);
      assert.equal(side.paneRight, '340px');
      await atWidth(app, 650);
      const sheet = await support(app);
      assert.equal(sheet.width, 650);
      assert.equal(sheet.left, 0);
      assert.equal(sheet.bottom, sheet.innerHeight);
      assert.equal(sheet.height, Math.max(240, Math.min(sheet.innerHeight * 0.38, sheet.innerHeight - 205)));
      assert.equal(sheet.paneRight, '0px');
      assert.equal(sheet.paneBottom, `${sheet.height}px`);
    }));

  it('sizes the overview from 280 px to 380 px with the window', () =>
    withApp(async (app) => {
      await app.click('.navigation-toggle');
      await app.click('.book-overview-link .quiet-button');
      for (const [width, overviewWidth] of [
        [800, 280],
        [1000, 320],
        [1200, 380],
      ]) {
        await atWidth(app, width);
        const overview = await app.execute(() => document.querySelector('.notes-panel').getBoundingClientRect().width);
        assert.equal(overview, overviewWidth, `overview at ${width} px`);
      }
    }));
});
