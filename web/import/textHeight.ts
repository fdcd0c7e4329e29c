// What shapes a text area's lines, copied onto the hidden box that measures text for it.
const LINE_SHAPING = [
  'font-family',
  'font-size',
  'font-style',
  'font-weight',
  'font-stretch',
  'font-variant',
  'font-feature-settings',
  'font-kerning',
  'line-height',
  'letter-spacing',
  'word-spacing',
  'tab-size',
  'text-transform',
  'text-rendering',
  'white-space',
  'overflow-wrap',
  'word-break',
  'line-break',
  'hyphens',
  'direction',
];

/** The height `text` takes when laid out in `area`'s text box, at its present width. */
export function textHeight(area: HTMLTextAreaElement, text: string): number {
  const style = getComputedStyle(area);
  const box = document.createElement('div');
  for (const property of LINE_SHAPING) box.style.setProperty(property, style.getPropertyValue(property));
  const width = area.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  Object.assign(box.style, { position: 'absolute', top: '0', left: '0', visibility: 'hidden', width: `${width}px` });
  box.textContent = text;
  area.parentElement?.append(box);
  const height = box.getBoundingClientRect().height;
  box.remove();
  return height;
}
