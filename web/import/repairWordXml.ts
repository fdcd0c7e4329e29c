// Word wraps some runs of text in elements the converter does not know and drops with what
// they hold: a simple field (its shown result), a run of right-to-left or bidirectional text,
// and ruby, whose base text is the writer's words (the reading guide above it is not). Before
// conversion these are unwrapped so that their runs read as any other.

const unwrapped = /<\/?w:(?:fldSimple|dir|bdo)\b[^>]*>/g;
const rubyGuide = /<w:rt\b[^>]*>[\s\S]*?<\/w:rt>|<w:rubyPr\b[^>]*\/>|<w:rubyPr\b[^>]*>[\s\S]*?<\/w:rubyPr>/g;
// Ruby stands inside a run and holds runs of its own: the run around it is closed before the
// base's runs and opened again after them.
const rubyBounds = /<w:ruby\b[^>]*>|<\/w:ruby>/g;
const rubyBase = /<\/?w:rubyBase\b[^>]*>/g;

export function repairWordXml(xml: string): string {
  let repaired = xml.replace(unwrapped, '');
  if (repaired.includes('<w:ruby')) {
    repaired = repaired
      .replace(rubyGuide, '')
      .replace(rubyBase, '')
      .replace(rubyBounds, (tag) => (tag.startsWith('</') ? '<w:r>' : '</w:r>'));
  }
  return repaired;
}
