// Deterministic novel-like Markdown: paragraphs with emphasis, a heading now and then, short lists.

const VOCABULARY = (
  'the sea was grey and quiet when she walked down to the harbour with her letters under one arm ' +
  'nobody had told him that the house would be empty by morning so he waited at the window counting boats ' +
  'light fell across the table where the old maps lay folded beside a cup of cold tea and a broken pencil ' +
  'they argued about the price of rope the weather the captain and whether anyone would ever come back'
).split(' ');

function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state * 1664525 + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

function sentence(next, words) {
  const out = [];
  for (let i = 0; i < words; i += 1) {
    let word = VOCABULARY[Math.floor(next() * VOCABULARY.length)];
    const roll = next();
    if (roll < 0.02) word = `*${word}*`;
    else if (roll < 0.03) word = `**${word}**`;
    out.push(word);
  }
  out[0] = out[0].replace(/^(\**)(\w)/, (_, stars, first) => stars + first.toUpperCase());
  return `${out.join(' ')}.`;
}

/** A chapter of about `totalWords` words of Markdown. */
export function generateChapter(totalWords, seed = 7) {
  const next = random(seed);
  const blocks = [];
  let words = 0;
  let sinceHeading = 0;
  let sinceList = 0;
  while (words < totalWords) {
    if (sinceHeading >= 1500) {
      blocks.push(`## ${sentence(next, 4).slice(0, -1)}`);
      words += 5;
      sinceHeading = 0;
    } else if (sinceList >= 1000) {
      const items = 3 + Math.floor(next() * 3);
      blocks.push(Array.from({ length: items }, () => `- ${sentence(next, 6)}`).join('\n'));
      words += items * 7;
      sinceList = 0;
    } else {
      const sentences = 3 + Math.floor(next() * 4);
      const paragraph = Array.from({ length: sentences }, () => sentence(next, 8 + Math.floor(next() * 12)));
      const count = paragraph.join(' ').split(' ').length;
      blocks.push(paragraph.join(' '));
      words += count;
      sinceHeading += count;
      sinceList += count;
    }
  }
  return blocks.join('\n\n');
}
