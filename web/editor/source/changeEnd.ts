const isHighSurrogate = (unit: number) => unit >= 0xd800 && unit <= 0xdbff;

/**
 * Where the stretch that differs between two texts ends in the new one: the place for the caret
 * after the page swaps one text for the other, never inside a surrogate pair.
 */
export function changeEnd(oldText: string, newText: string): number {
  const limit = Math.min(oldText.length, newText.length);
  let prefix = 0;
  while (prefix < limit && oldText[prefix] === newText[prefix]) prefix += 1;
  let suffix = 0;
  while (suffix < limit - prefix && oldText[oldText.length - 1 - suffix] === newText[newText.length - 1 - suffix]) suffix += 1;
  const end = newText.length - suffix;
  return end > 0 && end < newText.length && isHighSurrogate(newText.charCodeAt(end - 1)) ? end + 1 : end;
}
